// The pilot: a simple player that flies the game through the driver's fingers, as a person looking at
// the screen would. It reads where the ship, the bullets, the enemies' bodies and the items are, picks
// each frame the nearby place that keeps clear of what is coming and leans toward items, and drags its
// finger to steer there (drag control). It taps the bomb button when a bullet is about to hit and the
// button is shown, and accepts every continue the game offers.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "app/main_scene.h"
#include "drive/inspect.h"
#include "drive/upcalls.h"
#include "game/boot.h"
#include "game/fire.h"
#include "game/hit.h"
#include "game/item.h"
#include "game/mode.h"
#include "game/player.h"
#include "ui/metrics.h"

namespace drive {
namespace {

constexpr int kSteeringFinger = 0;
constexpr int kButtonFinger = 1;

// The window band the steering finger keeps to: low on the screen, so that the finger line (the target
// keeps above the finger) stays under the ship.
constexpr float kBandLeft = 0.12f;
constexpr float kBandRight = 0.88f;
constexpr float kBandLow = 0.02f;
constexpr float kBandHigh = 0.10f;
// The finger is lifted and put down again at most this often, slower than the tap gesture's 300 ms.
constexpr int kReplaceFrames = 24;

// What the pilot thinks of a place, in arcade pixels: bullets within this reach count, as do bodies.
constexpr float kBulletReach = 16;
constexpr float kBodyReach = 26;
constexpr std::array kLookAhead{3, 6, 10, 15};  // frames ahead the bullets are projected
constexpr float kStep = 8;                      // spacing of the places it considers
constexpr int kStepsEachWay = 3;
constexpr float kRestY = 70;  // where it likes to wait, above the bottom edge
constexpr int kBombCooldown = 90;
constexpr int kRelayTapFrames = 40;  // between taps on the continue offer

struct Point {
    float x = 0;
    float y = 0;
};

float Distance2(Point a, Point b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float Pixels(arcade::Fixed value) { return static_cast<float>(value) / 65536.f; }

struct Moving {
    Point at;
    Point velocity;  // pixels a frame
};

// What the pilot sees this frame.
struct Sight {
    Point ship;
    std::vector<Moving> bullets;
    std::vector<Point> bodies;
    std::vector<Point> items;
};

Sight Look() {
    Sight sight;
    const game::_player& ship = *game::Player1;
    sight.ship = {Pixels(ship.x), Pixels(ship.y)};
    for (const game::FireEntry& fire : game::FireBuf) {
        if (fire.sprite == 0) continue;
        sight.bullets.push_back({{Pixels(fire.x), Pixels(fire.y)}, {Pixels(fire.vx), Pixels(fire.vy)}});
    }
    for (const game::ItemEntry& item : game::ItemBuf) {
        if (item.picture != 0) sight.items.push_back({Pixels(item.x), Pixels(item.y)});
    }
    for (const game::HitEntry& box : game::HitBuf) {
        if (box.owner.kind != game::HitOwnerKind::Task || !(box.flags & game::hitflag::kContact)) continue;
        std::int16_t x = 0, y = 0;
        if (!game::HitOwnerPosition(box.owner, x, y)) continue;
        sight.bodies.push_back({static_cast<float>(x + box.offsetX) + static_cast<float>(box.width) / 2,
                                static_cast<float>(y + box.offsetY) + static_cast<float>(box.height) / 2});
    }
    return sight;
}

// Lower is better: the danger of the bullets passing near the place in the next frames, bodies close to
// it, a pull toward items and toward the resting height, and a little toward staying put.
float Cost(const Sight& sight, Point place) {
    float cost = 0;
    for (const Moving& bullet : sight.bullets) {
        for (const int ahead : kLookAhead) {
            const Point then{bullet.at.x + bullet.velocity.x * static_cast<float>(ahead),
                             bullet.at.y + bullet.velocity.y * static_cast<float>(ahead)};
            const float d2 = Distance2(then, place);
            if (d2 < kBulletReach * kBulletReach) cost += 4000.f / static_cast<float>(ahead) / (1 + d2 / 40);
        }
    }
    for (const Point& body : sight.bodies) {
        const float d2 = Distance2(body, place);
        if (d2 < kBodyReach * kBodyReach) cost += 300.f * (1 - d2 / (kBodyReach * kBodyReach));
    }
    for (const Point& item : sight.items) cost -= 600.f / (30 + std::sqrt(Distance2(item, place)));
    cost += std::abs(place.y - kRestY) * 0.3f;
    cost += std::sqrt(Distance2(place, sight.ship)) * 0.05f;
    return cost;
}

Point ChoosePlace(const Sight& sight) {
    Point best = sight.ship;
    float bestCost = std::numeric_limits<float>::max();
    for (int i = -kStepsEachWay; i <= kStepsEachWay; ++i) {
        for (int j = -kStepsEachWay; j <= kStepsEachWay; ++j) {
            const Point place{
                std::clamp(sight.ship.x + kStep * static_cast<float>(i), static_cast<float>(app::kTargetLeft),
                           static_cast<float>(app::kTargetRight)),
                std::clamp(sight.ship.y + kStep * static_cast<float>(j),
                           static_cast<float>(app::kTargetBottom), 200.f)};
            const float cost = Cost(sight, place);
            if (cost < bestCost) {
                bestCost = cost;
                best = place;
            }
        }
    }
    return best;
}

bool AboutToBeHit(const Sight& sight) {
    for (const Moving& bullet : sight.bullets) {
        for (const int ahead : {1, 3, 5}) {
            const Point then{bullet.at.x + bullet.velocity.x * static_cast<float>(ahead),
                             bullet.at.y + bullet.velocity.y * static_cast<float>(ahead)};
            if (Distance2(then, sight.ship) < 8 * 8) return true;
        }
    }
    return false;
}

class Pilot {
  public:
    void switched(bool on, Controls& controls) {
        if (!on) lift(controls);
        m_frame = 0;
        m_bombWait = 0;
        m_relayWait = 0;
    }

    void frame(Controls& controls) {
        ++m_frame;
        if (m_buttonDown) {  // a tap lasts one frame
            controls.fingerUp(kButtonFinger);
            m_buttonDown = false;
        }
        if (m_bombWait > 0) --m_bombWait;
        const engine::Layer* top = TopLayer();
        const std::string shown = top ? ClassName(*top) : "";
        if (shown == "MainRelay") {
            lift(controls);
            acceptContinue(controls);
            return;
        }
        if (shown != "MainScene" || !playing()) {
            lift(controls);
            return;
        }
        fly(controls);
    }

  private:
    static bool playing() {
        return game::SystemMode == game::kSystemGame && game::NowGameMode == game::GameModeGame &&
               !app::MainScene::touchPause && game::Player1 &&
               (game::Player1->state & game::playerstate::kPlaying);
    }

    void fly(Controls& controls) {
        const Sight sight = Look();
        if (AboutToBeHit(sight) && m_bombWait == 0 && tap(controls, {"in_bomb0", "in_bomb1"})) {
            m_bombWait = kBombCooldown;
        }
        const engine::Size window = controls.windowSize();
        if (!m_steering) {
            if (m_frame - m_placedAt < 2) return;  // the finger was just lifted
            m_finger = {window.width * 0.5f,
                        ui::CVDNGrp::ptPlayMargin.y + window.height * (kBandLow + kBandHigh) / 2};
            m_steering = controls.fingerDown(kSteeringFinger, m_finger);
            m_placedAt = m_frame;
            return;
        }
        // Drag the target toward the chosen place: a drag of the window's width moves it more than the
        // playfield's width, so a part of the distance each frame converges without overshooting.
        const Point place = ChoosePlace(sight);
        const Point target{Pixels(game::jikiX), Pixels(game::jikiY)};
        const engine::Vec2 next{m_finger.x + (place.x - target.x) * window.width / 224.f * 0.3f,
                                m_finger.y + (place.y - target.y) * window.height / 480.f * 0.3f};
        const float low = ui::CVDNGrp::ptPlayMargin.y + window.height * kBandLow;
        const float high = ui::CVDNGrp::ptPlayMargin.y + window.height * kBandHigh;
        const bool outside = next.x < window.width * kBandLeft || next.x > window.width * kBandRight ||
                             next.y < low || next.y > high;
        if (outside) {
            if (m_frame - m_placedAt >= kReplaceFrames) lift(controls);
            return;
        }
        if (controls.fingerMove(kSteeringFinger, next)) m_finger = next;
    }

    void acceptContinue(Controls& controls) {
        if (m_relayWait > 0) {
            --m_relayWait;
            return;
        }
        if (tap(controls, {"relay_button_continue"})) m_relayWait = kRelayTapFrames;
    }

    // Puts the button finger down on the first of the frames that shows; it comes up next frame.
    bool tap(Controls& controls, std::initializer_list<const char*> frames) {
        if (m_buttonDown) return false;
        for (const char* frame : frames) {
            const auto found = FindFrameSprite(frame);
            if (const auto* point = std::get_if<engine::Vec2>(&found)) {
                m_buttonDown = controls.fingerDown(kButtonFinger, *point);
                return m_buttonDown;
            }
        }
        return false;
    }

    void lift(Controls& controls) {
        if (m_steering) {
            controls.fingerUp(kSteeringFinger);
            m_steering = false;
            m_placedAt = m_frame;
        }
    }

    long m_frame = 0;
    long m_placedAt = -1000;
    bool m_steering = false;
    bool m_buttonDown = false;
    engine::Vec2 m_finger;
    int m_bombWait = 0;
    int m_relayWait = 0;
};

Pilot g_pilot;

}  // namespace

void PilotSwitched(bool on, Controls& controls) { g_pilot.switched(on, controls); }

void PilotFrame(Controls& controls) { g_pilot.frame(controls); }

}  // namespace drive
