/*
 * Runs a script of commands against a game session, one line at a time. run() parses each line and
 * execute() hands the command to its overload, which returns an error text or nothing on success;
 * the first error ends the script. Game frames pass only in step(), which the waiting, tapping and
 * monkey commands call. Touches change m_fingers together with what the app is told, so the map
 * says which fingers the game believes are down.
 */
#include "drive/driver.h"

#include <json/writer.h>

#include <array>
#include <chrono>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "app/host_info.h"
#include "app/natives.h"
#include "arcade/assert.h"
#include "drive/inspect.h"
#include "engine/director.h"
#include "platform/log.h"
#include "platform/picture.h"

namespace drive {
namespace {

// Real time a frame waits at most for a server request; the HTTP client's own limits end a transfer
// well before.
constexpr std::chrono::seconds kRequestWaitLimit{120};
constexpr std::chrono::milliseconds kRequestPoll{1};

// The monkey's fingers, and what it does in a frame by a roll of a die of kMonkeyDie faces: below
// kMonkeyBackKey the back key, then below kMonkeyPressOrLift a finger goes down or up, then below
// kMonkeyMove a finger that is down moves; on the other faces nothing.
constexpr std::array kMonkeyFingers{0, 1};
// The limits below are cumulative and must rise. Out of 100 faces 2 press the back key, 10 put a
// finger down or lift it, 28 move one and 60 do nothing.
constexpr int kMonkeyDie = 100;
constexpr int kMonkeyBackKey = 2;
constexpr int kMonkeyPressOrLift = 12;
constexpr int kMonkeyMove = 40;
constexpr int kMonkeyPointTries = 8;

// A missing value becomes the JSON literal null, without quotes.
std::string Number(std::optional<std::int64_t> value) { return value ? std::to_string(*value) : "null"; }

std::string Quoted(const std::string& text) { return Json::valueToQuotedString(text.c_str()); }

// When the button is absent this is false for any point.
bool OnCloseConfirmButton(engine::Vec2 point) {
    const auto button = app::CloseConfirmButton();
    return button && button->contains(point);
}

}  // namespace

Driver::Driver(desktop::Session& session, std::ostream& out)
    : m_session(session), m_out(out), m_pacer(platform::kFramesPerSecond) {
    // The observer captures this, so the destructor has to replace it before the object goes away.
    arcade::SetAssertObserver([this](std::string_view, std::string_view) { ++m_reports; });
}

Driver::~Driver() {
    // A script that ends with fingers down leaves no touch behind it.
    std::vector<engine::TouchPoint> points;
    for (const auto& [id, point] : m_fingers) points.push_back({id, point});
    if (!points.empty()) app::nativeTouchesCancel(points);
    arcade::SetAssertObserver({});
}

bool Driver::run(std::istream& script, std::ostream& errors) {
    std::string line;
    // Lines are counted from 1, and each one counts. A line that parses to neither an error nor a
    // command does nothing, but still keeps later error messages on the right number.
    for (long number = 1; std::getline(script, line); ++number) {
        const ParsedLine parsed = ParseLine(line);
        std::optional<std::string> failure;
        if (const auto* error = std::get_if<ParseError>(&parsed)) failure = error->reason;
        if (const auto* command = std::get_if<Command>(&parsed)) failure = execute(*command);
        if (failure) {
            errors << "line " << number << ": " << *failure << std::endl;
            return false;
        }
    }
    return true;
}

std::optional<std::string> Driver::execute(const Command& command) {
    // The visit compiles only if there is an overload for each type of command, so a new command
    // needs its own.
    return std::visit([this](const auto& c) { return (*this)(c); }, command);
}

std::string Driver::stateLine() const {
    const engine::Layer* top = TopLayer();
    const app::PlayState play = app::CurrentPlayState();
    std::ostringstream line;
    line << "{\"top\":" << (top ? Quoted(ClassName(*top)) : "null") << ",\"gold\":" << Number(play.gold)
         << ",\"ruby\":" << Number(play.ruby) << ",\"score\":" << Number(play.score)
         << ",\"lives\":" << Number(play.lives) << ",\"continues\":" << Number(play.continues)
         << ",\"stage\":" << Number(play.stage) << ",\"gameMode\":" << Number(play.gameMode)
         << ",\"gameTimer\":" << Number(play.gameTimer) << ",\"participants\":" << Number(play.participants)
         << ",\"reports\":" << m_reports << ",\"missing\":[";
    // Empty before the first name and a comma afterwards, so two names give ["a","b"] and none
    // gives [].
    const char* separator = "";
    for (const platform::MissingEntry& entry : platform::Missing()) {
        line << separator << Quoted(entry.name);
        separator = ",";
    }
    line << "]}";
    return line.str();
}

// ---- Frames ----

bool Driver::waitForRequests() const {
    // A completion that is posted waits for the frame to run it.
    const auto start = std::chrono::steady_clock::now();
    // The loop ends when no request is under way or when a completion has been posted, since only
    // a frame can run that completion. It measures real time because the driver's virtual clock
    // does not move while this thread waits.
    while (app::RequestsUnderWay() > 0 && engine::Director::instance().postQueue().pending() == 0) {
        if (std::chrono::steady_clock::now() - start > kRequestWaitLimit) return false;
        std::this_thread::sleep_for(kRequestPoll);
    }
    return true;
}

// Runs one frame. The pilot acts before it, so that its input is there when the frame runs. If the
// game closes during the frame, this step still succeeds and the next one reports it.
std::optional<std::string> Driver::step() {
    if (m_closed) return "the game has closed";
    if (!waitForRequests()) {
        return "a server request had no answer in " + std::to_string(kRequestWaitLimit.count()) + " s";
    }
    if (m_pilot) PilotFrame(*this);
    m_closed = !m_session.frame();
    m_pacer.waitForNextFrame();
    return std::nullopt;
}

std::optional<std::string> Driver::frames(long count) {
    for (long i = 0; i < count; ++i) {
        // i counts the frames that were completed: a failure on the fourth step says after 3
        // frames.
        if (auto failure = step()) return "frames: " + *failure + " after " + std::to_string(i) + " frames";
    }
    return std::nullopt;
}

// The check comes before the step, so a layer that is already on top costs no frame. With a limit
// of 3 there are four checks and three frames; a limit of 0 checks once.
std::optional<std::string> Driver::until(const Until& until) {
    for (long frame = 0;; ++frame) {
        const engine::Layer* top = TopLayer();
        // The right class alone is not enough: a layer that does not take touches yet is waited
        // for, and the message on reaching the limit says so.
        if (top && ClassName(*top) == until.layerClass && TakesTouches(*top)) return std::nullopt;
        if (frame == until.limit) {
            const std::string shown =
                top ? ClassName(*top) + (TakesTouches(*top) ? "" : ", which takes no touches")
                    : std::string("none");
            return "until " + until.layerClass + ": after " + std::to_string(frame) +
                   " frames the top layer is " + shown;
        }
        if (auto failure = step()) return "until " + until.layerClass + ": " + *failure;
    }
}

// ---- Touches and keys ----

engine::Size Driver::windowSize() const { return m_session.window().logicalSize(); }

bool Driver::inWindow(engine::Vec2 point) const { return engine::Rect{{0, 0}, windowSize()}.contains(point); }

std::optional<std::string> Driver::down(int id, engine::Vec2 point) {
    if (m_fingers.contains(id)) return "finger " + std::to_string(id) + " is down already";
    if (!inWindow(point)) return "the point is outside the window";
    m_fingers[id] = point;
    app::nativeTouchesBegin(id, point.x, point.y);
    return std::nullopt;
}

std::optional<std::string> Driver::move(int id, engine::Vec2 point) {
    if (!m_fingers.contains(id)) return "finger " + std::to_string(id) + " is not down";
    if (!inWindow(point)) return "the point is outside the window";
    m_fingers[id] = point;
    const engine::TouchPoint moved{id, point};
    app::nativeTouchesMove(std::span(&moved, 1));
    return std::nullopt;
}

std::optional<std::string> Driver::up(int id) {
    const auto finger = m_fingers.find(id);
    if (finger == m_fingers.end()) return "finger " + std::to_string(id) + " is not down";
    // The point is copied before the erase, which makes the iterator invalid. The finger is lifted
    // where it was last put or moved.
    const engine::Vec2 point = finger->second;
    m_fingers.erase(finger);
    app::nativeTouchesEnd(id, point.x, point.y);
    return std::nullopt;
}

// The calls return an error text, so an empty result is success and the negation turns it into
// true. The reason is dropped.
bool Driver::fingerDown(int id, engine::Vec2 point) { return !down(id, point); }
bool Driver::fingerMove(int id, engine::Vec2 point) { return !move(id, point); }
bool Driver::fingerUp(int id) { return !up(id); }
void Driver::backKey() { app::nativeBackKey(); }

// Takes two frames, one with the finger down and one after it is lifted, so the game gets to see
// both. It fails if the script already holds finger 0. If the first frame fails, the finger stays
// in m_fingers and the destructor cancels it.
std::optional<std::string> Driver::tap(engine::Vec2 point) {
    constexpr int kTapFinger = 0;
    if (auto failure = down(kTapFinger, point)) return "tap: " + *failure;
    if (auto failure = step()) return "tap: " + *failure;
    up(kTapFinger);
    if (auto failure = step()) return "tap: " + *failure;
    return std::nullopt;
}

std::optional<std::string> Driver::operator()(const TapFrame& c) {
    const auto found = FindFrameSprite(c.frame);
    if (const auto* reason = std::get_if<std::string>(&found)) return "tap: " + *reason;
    const engine::Vec2 middle = std::get<engine::Vec2>(found);
    // down() would refuse such a point too, but this message names the frame.
    if (!inWindow(middle)) return "tap: the sprite of the frame '" + c.frame + "' is outside the window";
    return tap(middle);
}

std::optional<std::string> Driver::operator()(const Down& c) {
    if (auto failure = down(c.id, c.point)) return "down: " + *failure;
    return std::nullopt;
}

std::optional<std::string> Driver::operator()(const Move& c) {
    if (auto failure = move(c.id, c.point)) return "move: " + *failure;
    return std::nullopt;
}

std::optional<std::string> Driver::operator()(const Up& c) {
    if (auto failure = up(c.id)) return "up: " + *failure;
    return std::nullopt;
}

std::optional<std::string> Driver::operator()(const Back&) {
    backKey();
    return std::nullopt;
}

std::optional<std::string> Driver::operator()(const Background&) {
    // Leaving the foreground takes the fingers away, as on a phone.
    std::vector<engine::TouchPoint> points;
    for (const auto& [id, point] : m_fingers) points.push_back({id, point});
    // After this a later move or up for one of these fingers fails as not down, until the script
    // puts it down again.
    m_fingers.clear();
    if (!points.empty()) app::nativeTouchesCancel(points);
    app::nativeOnPause();
    return std::nullopt;
}

std::optional<std::string> Driver::operator()(const Foreground&) {
    app::nativeOnResume();
    return std::nullopt;
}

std::optional<std::string> Driver::operator()(const Pilot& c) {
    // Asking for the state the pilot is already in does not call PilotSwitched again.
    if (c.on != m_pilot) {
        m_pilot = c.on;
        PilotSwitched(c.on, *this);
    }
    return std::nullopt;
}

std::optional<std::string> Driver::operator()(const State&) {
    // The endl flushes, so a program reading the output gets the line at once.
    m_out << stateLine() << std::endl;
    return std::nullopt;
}

// ---- The monkey ----

void Driver::liftMonkeyFinger(int id) {
    const auto finger = m_fingers.find(id);
    if (finger == m_fingers.end()) return;
    if (!OnCloseConfirmButton(finger->second)) {
        up(id);
        return;
    }
    const engine::TouchPoint point{id, finger->second};
    m_fingers.erase(finger);
    app::nativeTouchesCancel(std::span(&point, 1));
}

std::optional<std::string> Driver::monkey(const Monkey& monkey) {
    std::mt19937 random(monkey.seed);
    std::vector<int> fingers;  // the monkey's own: those the script does not hold
    for (int id : kMonkeyFingers) {
        // If the script holds both fingers the list stays empty, and only the back key is left to
        // the monkey.
        if (!m_fingers.contains(id)) fingers.push_back(id);
    }
    const engine::Size size = windowSize();
    std::uniform_real_distribution<float> x(0, size.width);
    std::uniform_real_distribution<float> y(0, size.height);
    std::uniform_int_distribution<int> die(0, kMonkeyDie - 1);
    const auto pickFinger = [&]() -> std::optional<int> {
        // Without this check the upper bound, size() - 1, would wrap to a huge number for an empty
        // list.
        if (fingers.empty()) return std::nullopt;
        return fingers[std::uniform_int_distribution<std::size_t>(0, fingers.size() - 1)(random)];
    };
    // A point off the button that would confirm closing the game.
    const auto pickPoint = [&]() -> std::optional<engine::Vec2> {
        // The tries are limited so that a button covering most of the window cannot hold up the
        // loop; without a point the frame simply gets no touch.
        for (int i = 0; i < kMonkeyPointTries; ++i) {
            const engine::Vec2 point{x(random), y(random)};
            if (!OnCloseConfirmButton(point)) return point;
        }
        return std::nullopt;
    };

    for (long frame = 0; frame < monkey.frames; ++frame) {
        const int roll = die(random);
        if (roll < kMonkeyBackKey) {
            backKey();
        } else if (roll < kMonkeyPressOrLift) {
            // id is still in scope in the else branch, so a finger that is up goes down there, and
            // with no finger at all neither branch acts.
            if (const auto id = pickFinger(); id && m_fingers.contains(*id)) {
                liftMonkeyFinger(*id);
            } else if (const auto point = pickPoint(); id && point) {
                down(*id, *point);
            }
        } else if (roll < kMonkeyMove) {
            // A picked finger that is up is left alone, so fewer than 28 frames in 100 have a
            // move.
            if (const auto id = pickFinger(); id && m_fingers.contains(*id)) {
                if (const auto point = pickPoint()) move(*id, *point);
            }
        }
        // Each roll is followed by exactly one frame, including those that did nothing.
        if (auto failure = step())
            return "monkey: " + *failure + " after " + std::to_string(frame) + " frames";
    }
    // Reached only when all frames ran. After a failure the fingers stay in m_fingers and are
    // cancelled when the driver is destroyed.
    for (int id : fingers) liftMonkeyFinger(id);
    return std::nullopt;
}

// ---- Pictures ----

std::optional<std::string> Driver::shot(const Shot& shot) {
    // No frame is run for the picture, so it depends on the commands before it.
    if (!platform::WritePng(m_session.window().readPixels(), shot.file))
        return "shot: cannot write " + shot.file;
    return std::nullopt;
}

}  // namespace drive
