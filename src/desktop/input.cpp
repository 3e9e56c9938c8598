/*
 * Turns SDL events into the application's touch, back key and pause calls. Mouse, touch and key
 * events each become a finger key and a point, and the finger table decides whether the
 * application hears of them: a move or an end is passed on only for a finger whose press was
 * accepted. Everything runs from handle, apart from cancelFingers, which the owner may also call.
 */
#include "desktop/input.h"

#include <vector>

#include "app/host_info.h"
#include "app/natives.h"

namespace desktop {
namespace {

// One fixed key for the mouse, since only its left button presses and there is never more than one
// such finger.
constexpr FingerKey kMouseFinger{FingerSource::kMouse, 0};

FingerKey TouchFinger(SDL_FingerID id) { return {FingerSource::kTouch, static_cast<std::int64_t>(id)}; }
FingerKey KeyFinger(SDL_Keycode key) { return {FingerSource::kKey, static_cast<std::int64_t>(key)}; }

engine::Vec2 MousePoint(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// The in-game button a key holds a finger on, when the application shows it.
std::optional<engine::Vec2> KeyTarget(SDL_Keycode key) {
    const app::KeyFingerTargets& targets = app::GetKeyFingerTargets();
    if (key == SDLK_x) return targets.bomb;
    if (key == SDLK_z) return targets.charge;
    return std::nullopt;
}

// Asks about the key alone, not whether its button is showing, so a release is still handled after
// the button has gone.
bool IsKeyFinger(SDL_Keycode key) { return key == SDLK_x || key == SDLK_z; }

}  // namespace

bool WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            // A touch screen's fingers come as touch events too; their copies as mouse events are dropped.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                press(kMouseFinger, MousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion also arrives with no button held; the table then has no mouse finger and drag
            // does nothing.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                drag(kMouseFinger, MousePoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                lift(kMouseFinger, MousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            press(TouchFinger(event.tfinger.fingerId), touchPoint(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            drag(TouchFinger(event.tfinger.fingerId), touchPoint(event.tfinger));
            break;
        case SDL_FINGERUP:
            lift(TouchFinger(event.tfinger.fingerId), touchPoint(event.tfinger));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key);
            break;
        case SDL_WINDOWEVENT:
            // Events of another window are ignored, its close request included.
            if (event.window.windowID == m_window.sdlWindowId()) {
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                handleWindowEvent(event.window);
            }
            break;
        default:
            break;
    }
    return true;
}

void WindowInput::cancelFingers() {
    // The table is emptied before the application is told, so the button or finger release that
    // follows later finds no entry and sends no end after the cancel.
    const std::vector<Finger> fingers = m_fingers.releaseAll();
    if (fingers.empty()) return;
    std::vector<engine::TouchPoint> points;
    for (const Finger& finger : fingers) points.push_back({finger.id, finger.point});
    app::nativeTouchesCancel(points);
}

void WindowInput::press(FingerKey key, engine::Vec2 windowPoint) {
    // toLogical gives nothing for a point on a bar, and the finger is then never entered, so its
    // later moves and release are dropped as well.
    const auto point = m_window.letterbox().toLogical(windowPoint);
    if (!point) return;
    // A key that already holds a finger gets no new id, so the application sees no second begin
    // for it.
    if (const auto id = m_fingers.press(key, *point)) app::nativeTouchesBegin(*id, point->x, point->y);
}

void WindowInput::drag(FingerKey key, engine::Vec2 windowPoint) {
    // Clamped, unlike a press: a finger that is already down must keep reporting when it leaves
    // the frame.
    if (const Finger* finger = m_fingers.move(key, m_window.letterbox().toLogicalClamped(windowPoint))) {
        const engine::TouchPoint point{finger->id, finger->point};
        app::nativeTouchesMove(std::span(&point, 1));
    }
}

void WindowInput::lift(FingerKey key, engine::Vec2 windowPoint) {
    // The entry goes and its id is free before the end is sent; the clamped point lets a finger
    // lifted over a bar still end.
    if (const auto finger = m_fingers.release(key, m_window.letterbox().toLogicalClamped(windowPoint))) {
        app::nativeTouchesEnd(finger->id, finger->point.x, finger->point.y);
    }
}

void WindowInput::pressKeyFinger(SDL_Keycode key) {
    const auto target = KeyTarget(key);
    if (!target) return;
    // The target is already a logical point, so it skips the letterbox.
    if (const auto id = m_fingers.press(KeyFinger(key), *target))
        app::nativeTouchesBegin(*id, target->x, target->y);
}

void WindowInput::liftKeyFinger(SDL_Keycode key) {
    // No point is given, so the finger ends where it was pressed, even if the button has since
    // moved or gone.
    if (const auto finger = m_fingers.release(KeyFinger(key))) {
        app::nativeTouchesEnd(finger->id, finger->point.x, finger->point.y);
    }
}

void WindowInput::handleKey(const SDL_KeyboardEvent& event) {
    // A held key sends repeated key-down events; without this a held Escape would count as many
    // back presses.
    if (event.repeat != 0) return;
    const SDL_Keycode key = event.keysym.sym;
    const bool down = event.type == SDL_KEYDOWN;
    if (key == SDLK_ESCAPE && down) app::nativeBackKey();
    if (!IsKeyFinger(key)) return;
    if (down) {
        pressKeyFinger(key);
    } else {
        liftKeyFinger(key);
    }
}

void WindowInput::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m_window.updateViewport();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Fingers are cancelled before the pause, and in a multiplayer room too, where no
            // pause follows: their releases may never reach a window without the focus.
            cancelFingers();
            if (!m_paused && !app::InMultiplayerRoom()) {
                m_paused = true;
                app::nativeOnPause();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Resumes only after a pause sent from here, so each resume answers one pause; coming
            // back to a window that stayed in a room sends nothing.
            if (m_paused) {
                m_paused = false;
                app::nativeOnResume();
            }
            break;
        default:
            break;
    }
}

// Scales by the window's size, the units mouse events use, so both kinds of point can go through
// the same letterbox: 0.5 across a window 800 wide gives 400.
engine::Vec2 WindowInput::touchPoint(const SDL_TouchFingerEvent& event) const {
    // Touch positions come as fractions of the window.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window.sdlWindow(), &width, &height);
    return {event.x * static_cast<float>(width), event.y * static_cast<float>(height)};
}

}  // namespace desktop
