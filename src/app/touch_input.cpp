// Touch to arcade input: the touch handlers of the gameplay scene, the tap gesture, the ship's target from
// a drag or the on-screen pad, and the input step of each stage-play frame (shots by rhythm or burst, the
// ship pulled toward its target, the partner's shots and steering).
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>

#include "app/main_scene.h"
#include "app/partner.h"
#include "arcade/actv.h"
#include "arcade/input.h"
#include "engine/actions/interval.h"
#include "game/boot.h"
#include "game/jiki.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/pixel.h"
#include "storage/records.h"
#include "ui/metrics.h"

namespace app {

namespace {

using game::FixedOf;
using game::PixelOf;

// The length of the first pull; steerJiki lengthens it by one pixel for each frame that falls
// short of the target.
constexpr float kStartStep = 14;  // steering step in pixels

// By the speed setting.
constexpr std::array kDragSensitivity{1.1f, 1.3f, 1.5f, 1.7f, 1.9f};
constexpr std::array kPadSizeFactor{1.0f, 1.25f, 1.5f, 1.75f, 2.0f};

// Drag control: the playfield a window's width and height of finger travel cover, and the line the
// target keeps above the finger.
constexpr float kDragWidth = 224;
constexpr float kDragHeight = 480;
constexpr float kLineRows = 320;
constexpr int kLineLead = 30;

// The pad: its design size, the target range it spans, the knob's travel and how far beside or above it
// a touch still anchors it.
constexpr float kPadDesignSize = 187;
constexpr float kPadColumns = 204;
constexpr float kPadRows = 255;
constexpr float kKnobTravel = 0.15f;
constexpr float kPadReach = 1.1f;
constexpr float kKnobReturnSeconds = 0.15f;
constexpr int kPadZ = 1;

// The tap gesture: events closer than this count toward the bomb, and the count that drops it.
constexpr auto kTapInterval = std::chrono::milliseconds(300);
constexpr std::int32_t kTapsForBomb = 2;  // the fourth event: the count exceeds this

// Automatic fire periods, and the partner's.
constexpr std::int32_t kAutoFireBoosted = 16;
constexpr std::int32_t kAutoFirePlain = 22;
constexpr std::int32_t kPartnerFirePeriod = 30;
constexpr std::int32_t kPartnerHitWait = 15;

// Above this pause level a touch does not move the target.
constexpr std::uint16_t kTargetPauseLevel = game::kJikiPauseLevel;

// Control flags that forbid a burst: no main shots, no charging, aura running.
constexpr std::uint16_t kNoBurstControls =
    game::control::kNoMainShot | game::control::kNoCharge | game::control::kAura;

constexpr arcade::Fixed kTargetMinX = FixedOf(kTargetLeft);
constexpr arcade::Fixed kTargetMaxX = FixedOf(kTargetRight);
constexpr arcade::Fixed kTargetMinY = FixedOf(kTargetBottom);
constexpr arcade::Fixed kTargetMaxY = FixedOf(kTargetTop);

constexpr float kFixedUnit = arcade::kFixedOne;

game::_player& P1() { return *game::Player1; }

bool Alive(const game::_player& p) { return (p.state & game::playerstate::kPlaying) != 0; }

bool PadControl() { return storage::userInfo->option_control != 0; }
bool TapGesture() { return storage::userInfo->option_gesture != 0; }

// The clamp bounds the stored setting before it indexes kDragSensitivity and kPadSizeFactor, which
// need an entry for each value up to kMaxOptionSpeed.
std::size_t SpeedSetting() {
    return static_cast<std::size_t>(std::clamp(storage::userInfo->option_speed, 0, storage::kMaxOptionSpeed));
}

bool IsSteering(const engine::Touch* touch) { return touch->id() == MainScene::touchMove; }

arcade::Fixed Truncated(float value) { return static_cast<arcade::Fixed>(value); }

void ClampTarget() {
    jikiX = std::clamp(jikiX, kTargetMinX, kTargetMaxX);
    jikiY = std::clamp(jikiY, kTargetMinY, kTargetMaxY);
}

// The burst length of the ship's character.
std::int32_t BurstLength(const game::_player& p) { return game::JikiDt(p.ship).holdFramesNeeded(); }

// Player1's direction code from the angle of its move toward the target.
int DirectionOfAngle(double angle) {
    // atan2 gives -pi to pi, so a runs from -127 to 127. Adding 16, half of a 32-wide octant,
    // centres each direction on its axis: an angle of -pi/2 gives -63 + 16 = -47, then 208, and
    // 208 / 32 = 6.
    const int a = static_cast<int>(angle * 255 / (2 * std::numbers::pi));
    int v = a + 16;
    if (v < 0) v += 255;
    return v / 32;
}

}  // namespace

// The same octants on a circle of 256 steps: an angle of 250 gives (250 + 16) % 256 = 10, which is
// direction 0 again. GetTrueAngle takes dy first.
int DirectionOfMove(arcade::Fixed dx, arcade::Fixed dy) {
    constexpr int kOctantHalf = 16;
    constexpr int kOctant = 32;
    const int angle = arcade::GetTrueAngle(dy, dx);
    return ((angle + kOctantHalf) % 256) / kOctant;
}

void ClampToPlayfield(game::_player& p) {
    p.x = game::WithPixel(p.x, std::clamp<int>(PixelOf(p.x), kTargetLeft, kTargetRight));
    p.y = game::WithPixel(p.y, std::clamp<int>(PixelOf(p.y), kTargetBottom, kTargetTop));
}

bool MainScene::burstAllowed() {
    const game::_player& p = P1();
    // A count of 0 means that neither a burst nor the rest after it is running.
    return touchKey1wait == 0 && !touchKey1more && (p.control & kNoBurstControls) == 0 &&
           PixelOf(p.charge) >= p.chargeThreshold1 && p.shipDisplay != game::kShipDying;
}

// Makes this touch the steering finger. With the drag control the target starts on the ship, so
// the ship does not jump to where the finger landed.
void MainScene::startSteering(engine::Touch* touch, bool followAtOnce) {
    // Set before touchContorlBegin, which puts it back to -1 when the touch is too far from the
    // pad.
    touchMove = touch->id();
    touchBool = true;
    touchDist = kStartStep;
    if (PadControl()) {
        touchContorlBegin(touch);
    } else {
        jikiX = P1().x;
        jikiY = P1().y;
        if (followAtOnce) touchMoveJiki(touch);
    }
    touchDouble();
}

void MainScene::ccTouchesBegan(const engine::TouchSet& touches) {
    if (touchPause) return;
    if (game::SystemMode == game::kSystemIdol) {
        if (arcade::CreditCheck(0, 0) != 0) {
            arcade::IOKey1 |= key::kStart;
            arcade::IOKey2 |= key::kStart;
        } else {
            constexpr std::uint8_t kAttractCredits = 3;
            arcade::NowCredit1 = kAttractCredits;
        }
        return;
    }
    if (game::SystemMode != game::kSystemGame) return;
    switch (game::NowGameMode) {
        case game::GameModeEnding:
            arcade::IOKey1 |= key::kShot;
            return;
        case game::GameModeStageDemo:
            if (game::multiMode == 0) arcade::IOKey1 |= key::kShot;
            return;
        case game::GameModeGame:
            break;
        default:
            return;
    }
    if (arcade::NowPause != 0 || !Alive(P1())) {
        if ((P1().state & game::playerstate::kContinueWait) != 0) {
            arcade::IOKey1 |= arcade::CreditCheck(0, 1) != 0 ? key::kStart : key::kShot;
        }
        return;
    }
    for (engine::Touch* touch : touches) {
        // The first free touch steers; with the tap gesture on, a further one asks for a burst,
        // which shotInput starts on its next call.
        if (touchMove < 0) {
            startSteering(touch, false);
        } else if (TapGesture() && burstAllowed()) {
            touchKey1more = true;
            touchKey1wait = 0;
        }
        // Tested apart from steering, so one touch can do both. The button acts only when the
        // finger lifts inside it.
        const engine::Vec2 at = touch->location();
        if (bombRect.contains(at) && bombButtonShown()) {
            touchBomb = touch;
        } else if (chargeRect.contains(at) && chargeButtonShown()) {
            touchTame = touch;
        }
    }
}

void MainScene::ccTouchesMoved(const engine::TouchSet& touches) {
    if (touchPause || game::SystemMode != game::kSystemGame || game::NowGameMode != game::GameModeGame ||
        !Alive(P1())) {
        return;
    }
    for (engine::Touch* touch : touches) {
        if (IsSteering(touch)) {
            touchMoveJiki(touch);
        } else if (touchMove < 0) {
            // A finger that was refused when it landed can take over steering while it moves, for
            // instance by sliding onto the pad.
            startSteering(touch, true);
        }
        // Sliding off a button drops it for good; coming back does not arm it again without a new
        // touch.
        if (touch == touchBomb && !bombRect.contains(touch->location())) touchBomb = nullptr;
        if (touch == touchTame && !chargeRect.contains(touch->location())) touchTame = nullptr;
    }
}

void MainScene::ccTouchesEnded(const engine::TouchSet& touches) {
    // NowGameMode is not tested here, so a finger lifted after play has moved to another game mode
    // still gives up steering.
    if (touchPause || game::SystemMode != game::kSystemGame) return;
    for (engine::Touch* touch : touches) {
        if (IsSteering(touch)) {
            if (Alive(P1())) touchMoveJiki(touch);
            touchMove = -1;
            touchLine = false;
            // Press and release both count, so the fourth event is the release of a second quick
            // tap.
            touchDouble();
            if (PadControl() && padKnob) {
                padKnob->runAction(engine::MoveTo::create(kKnobReturnSeconds, padCentre));
            }
        }
        if (touch == touchBomb) {
            if (bombRect.contains(touch->location())) arcade::IOKey1 |= key::kBomb;
            touchBomb = nullptr;
        }
        if (touch == touchTame) {
            if (chargeRect.contains(touch->location()) && burstAllowed()) {
                touchKey1more = true;
                touchKey1wait = 0;
            }
            touchTame = nullptr;
        }
    }
}

// A cancelled touch needs the same clean-up, or touchMove and the button pointers would keep
// naming a touch that has ended.
void MainScene::ccTouchesCancelled(const engine::TouchSet& touches) { ccTouchesEnded(touches); }

void MainScene::touchDouble() {
    if (!TapGesture()) return;
    const platform::Nanoseconds now = platform::MonotonicNow();
    // The first event after a gap sets the count to 0, the next three make it 1, 2 and 3, and 3
    // exceeds the limit.
    if (now - touchDoubleTime < kTapInterval) {
        if (++touchDoubleCount > kTapsForBomb) {
            touchDoubleCount = 0;
            arcade::IOKey1 |= key::kBomb;
            P1().control &= static_cast<std::uint16_t>(~game::control::kAura);
            ++P1().holdFrames;
            touchKey1wait = 0;
            touchKey1more = false;
        }
    } else {
        touchDoubleCount = 0;
    }
    touchDoubleTime = now;
}

void MainScene::touchMoveJiki(engine::Touch* touch) {
    if (arcade::NowPause > kTargetPauseLevel) return;
    touchBool = true;
    const engine::Size window = ui::CVDNGrp::szWindow;
    const engine::Vec2 margin = ui::CVDNGrp::ptPlayMargin;
    if (!PadControl()) {
        // f is the finger's height above the margin as a share of the playable height; at 0.5 the
        // line is 160 + 30 = 190 pixels.
        const float f = (touch->location().y - margin.y) / (window.height - margin.y);
        const arcade::Fixed line = Truncated(f * kLineRows * kFixedUnit) + FixedOf(kLineLead);
        const float s = kDragSensitivity[SpeedSetting()];
        const engine::Vec2 d = touch->delta();
        // In a window 640 wide, a drag of 64 at sensitivity 1.1 moves the target 64 * 224 * 1.1 /
        // 640, about 24.6 pixels.
        jikiX += Truncated(d.x * kDragWidth * kFixedUnit * s / window.width);
        jikiY += Truncated(d.y * kDragHeight * kFixedUnit * s / window.height);
        // The target may stay below the line until it first rises past it; from then on the line
        // holds it up until the finger lifts.
        if (touchLine) {
            jikiY = std::max(jikiY, line);
        } else if (line < jikiY) {
            touchLine = true;
        }
    } else {
        const engine::Vec2 l = touch->location();
        // The pad maps position, not travel: a touch a quarter of the way across gives kTargetLeft
        // + 51.
        jikiX = Truncated(((l.x - padOrigin.x) * kPadColumns / padSize.width + kTargetLeft) * kFixedUnit);
        jikiY = Truncated(((l.y - padOrigin.y) * kPadRows / padSize.height + kTargetBottom) * kFixedUnit);
        if (padKnob) {
            const engine::Vec2 d = l - padAnchor;
            const float angle = std::atan2(d.y, d.x);
            const float h = padHalfSize.width;
            // The knob's offset grows with the square of the distance: half a half-width out gives
            // 0.0375 h, and from one half-width on it stays at 0.15 h.
            const float r = std::min((d.x * d.x + d.y * d.y) * kKnobTravel * h / (h * h), kKnobTravel * h);
            padKnob->setPosition(padCentre + engine::Vec2{std::cos(angle) * r, std::sin(angle) * r});
        }
        // The pad follows a finger that leaves it; its picture stays.
        const auto follow = [](float at, float& origin, float& anchor, float size) {
            // Origin and anchor shift together until the edge lies under the finger, so turning
            // back moves the target at once instead of first crossing the overshoot. With origin
            // 10, size 100 and a touch at 120, the origin becomes 20.
            if (at > origin + size) {
                const float excess = at - (origin + size);
                origin += excess;
                anchor += excess;
            } else if (at < origin) {
                const float gap = origin - at;
                origin -= gap;
                anchor -= gap;
            }
        };
        follow(l.x, padOrigin.x, padAnchor.x, padSize.width);
        follow(l.y, padOrigin.y, padAnchor.y, padSize.height);
    }
    ClampTarget();
}

// Anchors the pad so that the touch stands for the target's present position; otherwise the ship
// would run off to wherever the finger landed.
void MainScene::touchContorlBegin(engine::Touch* touch) {
    const engine::Vec2 l = touch->location();
    if (std::fabs(l.x - padCentre.x) > kPadReach * padHalfSize.width ||
        l.y - padCentre.y > kPadReach * padHalfSize.height) {
        touchMove = -1;
        return;
    }
    const engine::Vec2 inPad{
        padSize.width * static_cast<float>(jikiX - kTargetMinX) / (kPadColumns * kFixedUnit),
        padSize.height * static_cast<float>(jikiY - kTargetMinY) / (kPadRows * kFixedUnit)};
    padOrigin = l - inPad;
    padAnchor = l;
}

// Can run again after a settings change, since it first removes the old sprites. The size is
// computed for either control, the position and the sprites only for the pad.
void MainScene::touchContorlInit() {
    for (engine::Sprite* sprite : {padBase, padKnob}) {
        if (sprite) sprite->removeFromParent();
    }
    // touchMoveJiki and ccTouchesEnded test padKnob, so it must be null when no pad is wanted or
    // the new sprite cannot be made.
    padBase = padKnob = nullptr;
    const ui::MenuScene* hud = headUpDisplay();
    const float scaleX = hud ? hud->scaleX() : 1;
    const float scaleY = hud ? hud->scaleY() : 1;
    const float factor = kPadSizeFactor[SpeedSetting()];
    const float side = kPadDesignSize * ui::CVDNGrp::fMenuRate * factor;
    padSize = {side * scaleX, side * scaleY};
    padHalfSize = {padSize.width * 0.5f, padSize.height * 0.5f};
    if (!PadControl()) return;

    const engine::Vec2 margin = ui::CVDNGrp::ptPlayMargin;
    const bool right = storage::userInfo->option_button != 0;
    padOrigin = {right ? ui::CVDNGrp::szWindow.width - padSize.width - margin.x : margin.x, margin.y};
    padCentre = padOrigin + engine::Vec2{padHalfSize.width, padHalfSize.height};
    for (auto [frame, slot] : {std::pair{"in_control0", &padBase}, std::pair{"in_control1", &padKnob}}) {
        auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) continue;
        sprite->setScale(scaleX * factor, scaleY * factor);
        sprite->setVisible(false);
        sprite->setPosition(padCentre);
        addChild(sprite, kPadZ);
        *slot = sprite.get();
    }
}

// touchKey1wait drives the burst: positive while it fires, negative while it rests, 0 when ready.
// With a length of 8 the shot key is pressed on nine calls, w going from 1 to 9; then the count
// goes to -8 and needs eight calls to reach 0. Automatic fire goes on during the rest.
void MainScene::shotInput() {
    game::_player& p = P1();
    if (touchKey1wait < 0) ++touchKey1wait;
    if (touchKey1more || touchKey1wait > 0) {
        const std::int32_t w = ++touchKey1wait;
        if (w > 0) {
            touchKey1more = false;
            arcade::IOKey1 |= key::kShot;
            const std::int32_t length = BurstLength(p);
            if (w > length || p.shipDisplay == game::kShipDying) touchKey1wait = -length;
        }
        return;
    }
    if (game::multiMode != 0 && p.damageFlash > 0) return;
    const std::int32_t c = autoFireCounter++;
    const bool boosted = storage::gameInfo && storage::gameInfo->boostInUse != 0;
    if (c % (boosted ? kAutoFireBoosted : kAutoFirePlain) != 0) return;
    if (p.shotBurst != 0) {
        autoFireCounter = c;  // fires on the first frame the running burst leaves free
    } else {
        arcade::IOKey1 |= key::kShot;
    }
}

// Pulls the ship toward the target in growing steps. For 50 pixels they are 14, 15 and 16, which
// leaves 5, and the fourth frame lands on the target.
void MainScene::steerJiki() {
    game::_player& p = P1();
    steerStartX = PixelOf(p.x);
    steerStartY = PixelOf(p.y);
    if (!touchBool) {
        game::JikiDirect1(game::kDirectionNone);
        return;
    }
    if (arcade::NowPause > game::kJikiPauseLevel || (p.control & game::control::kNoMove) != 0) {
        // The target is put back on the ship, or the ship would dash off to the old one once
        // movement is allowed again.
        jikiX = p.x;
        jikiY = p.y;
        touchDist = kStartStep;
        game::JikiDirect1(game::kDirectionNone);
        return;
    }
    const double dx = static_cast<double>(jikiX) - p.x;
    const double dy = static_cast<double>(jikiY) - p.y;
    const double angle = std::atan2(dy, dx);
    const double q = dx * dx + dy * dy;
    const double step = static_cast<double>(touchDist) * kFixedUnit;
    if (q > step * step) {
        p.x += static_cast<arcade::Fixed>(std::cos(angle) * step);
        p.y += static_cast<arcade::Fixed>(std::sin(angle) * step);
        touchDist += 1;
        // With the finger lifted the ship takes this one step and stops short of the target.
        if (touchMove < 0) touchBool = false;
    } else {
        p.x = jikiX;
        p.y = jikiY;
        touchBool = false;
        touchDist = kStartStep;
    }
    // atan2(0, 0) is 0 and would read as direction 0, so a zero distance is caught first.
    game::JikiDirect1(q == 0 ? game::kDirectionNone : DirectionOfAngle(angle));
    ClampToPlayfield(p);
}

void MainScene::partnerFire() {
    game::_player& partner = *game::Player2;
    if (!Alive(partner)) return;
    if (partner.damageFlash > 0) {
        // Counting resumes at 15 after the hit, so the next shot has to wait until the counter
        // reaches 30.
        partnerFireCounter = kPartnerHitWait;
        return;
    }
    const std::int32_t c = partnerFireCounter++;
    if (c % kPartnerFirePeriod != 0 || !Alive(P1())) return;
    if (partner.shotBurst != 0) {
        partnerFireCounter = c;
    } else {
        arcade::IOKey2 |= key::kShot;
    }
}

void MainScene::steerPartner() {
    game::_player& partner = *game::Player2;
    if (!Alive(partner)) return;
    if (arcade::NowPause > game::kJikiPauseLevel || (partner.control & game::control::kNoMove) != 0) {
        game::JikiDirect2(partner, game::kDirectionNone);
        return;
    }
    partner.steering.targetX = PixelOf(P1().x);
    partner.steering.targetY = PixelOf(P1().y);
    // MovePartner changes the position in place, so the move and its direction come from comparing
    // it with these.
    const arcade::Fixed x = partner.x;
    const arcade::Fixed y = partner.y;
    MovePartner(partner);
    const bool moved = partner.x != x || partner.y != y;
    game::JikiDirect2(partner, moved ? DirectionOfMove(partner.x - x, partner.y - y) : game::kDirectionNone);
    ClampToPlayfield(partner);
}

}  // namespace app
