// Each of the six planes flies stage 0 of the built package from the start of a game to the stage clear,
// steered by a simple test pilot the way the host's touch steering moves the ship: it fires at the
// host's rhythm, keeps under the nearest enemy, dodges bullets, fires the charge when it is full and drops
// a bomb. The stage must end by its own script (the boss destroyed, not the time limit), with no failed
// consistency check on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "arcade/actv.h"
#include "arcade/input.h"
#include "arcade/random.h"
#include "game/fire.h"
#include "game/hit.h"
#include "game/jiki.h"
#include "package_fixture.h"

namespace game::packagetest {
namespace {

constexpr int kFrameLimit = 20000;              // a game start, the intro and a stage of the time limit
constexpr int kAutoFirePeriod = 22;             // frames between the host's automatic shots (no booster)
constexpr std::uint16_t kNoBurstControl = 0xB;  // control bits: no main shots, no charging, aura running
constexpr std::uint16_t kNoMoveControl = 0x40;
constexpr std::uint16_t kSteeringPauseLevel = 10;
constexpr std::uint16_t kInputPauseLevel = 29;
constexpr arcade::ImageAddress kBurstLength = 28;  // 16-bit, in the ship record
constexpr double kPilotStep = 5;                   // pixels a frame toward the target
constexpr double kCruiseHeight = 64;               // where the pilot keeps the ship while it hunts
constexpr double kDangerRadius = 26;               // a bullet passing closer than this is dodged
constexpr double kDodgeDistance = 28;
constexpr double kContactRadius = 36;  // enemies closer than this are kept away from
constexpr int kLookAhead = 14;         // frames of bullet flight the pilot foresees
constexpr double kBombRadius = 10;     // a bullet this close and a bomb left: bomb
constexpr int kBombByFrame = 6000;     // a bomb by this frame of play in any case
constexpr int kMinX = 10, kMaxX = 213, kMinY = 24, kMaxY = 278;  // the host's clamp of the ship
constexpr int kFramePeriod = 300;                                // frames between written frames
constexpr int kFlyOffFrames = 600;  // from the stage end to its clear: the ships fly off

double Pixels(arcade::Fixed v) { return static_cast<double>(v) / 65536.0; }
arcade::Fixed Fixed(double pixels) { return static_cast<arcade::Fixed>(std::lround(pixels * 65536.0)); }

struct Point {
    double x = 0;
    double y = 0;
};

// Enemies the ship can shoot: the target boxes of enemy tasks that stand on the playfield.
std::vector<Point> Enemies() {
    std::vector<Point> found;
    for (const HitEntry& box : HitBuf) {
        if (box.action != &HitActE || !(box.flags & hitflag::kTarget) || box.owner.kind != HitOwnerKind::Task)
            continue;
        std::int16_t x = 0, y = 0;
        if (!HitOwnerPosition(box.owner, x, y)) continue;
        const Point p{x + box.offsetX + box.width / 2.0, y + box.offsetY + box.height / 2.0};
        if (p.x >= 0 && p.x <= 224 && p.y >= 0 && p.y <= 320) found.push_back(p);
    }
    return found;
}

class TestPilot {
  public:
    int bursts = 0;
    int bombs = 0;             // bomb presses
    bool bombWentOff = false;  // told by the test, which sees the bomb stock
    int playFrames = 0;

    // This frame's input and steering of player 0, before MainLoop (the host's input step).
    void Fly() {
        _player& p = *Player1;
        if (NowGameMode != GameModeGame || arcade::NowPause > kInputPauseLevel ||
            !(p.state & playerstate::kPlaying))
            return;
        ++playFrames;
        Fire(p);
        const Point ship{Pixels(p.x), Pixels(p.y)};
        const std::vector<Point> enemies = Enemies();
        Point danger = Dodge(ship);
        for (const Point& e : enemies) {
            // Enemies hurt on contact: keep clear of them too.
            const double d = std::hypot(ship.x - e.x, ship.y - e.y);
            if (d >= kContactRadius || d == 0) continue;
            danger.x += (ship.x - e.x) / d;
            danger.y += (ship.y - e.y) / d;
        }
        Bomb(p);
        Steer(p, ship, danger, enemies);
    }

  private:
    // The host's burst of the charge button once the charge is full, else its automatic fire.
    void Fire(const _player& p) {
        if (burstWait_ < 0) ++burstWait_;
        const bool charged = (p.charge >> 16) >= p.chargeThreshold1 && p.chargeThreshold1 > 0 &&
                             !(p.control & kNoBurstControl) && p.shipDisplay != kShipDying;
        if (charged && burstWait_ == 0 && !burstMore_) {
            burstMore_ = true;
            ++bursts;
        }
        if (burstMore_ || burstWait_ > 0) {
            const int w = ++burstWait_;
            const int length = arcade::Image().nes16(p.ship + kBurstLength);
            burstMore_ = false;
            arcade::IOKey1 |= arcade::kKeyShot;
            if (w > length || p.shipDisplay == kShipDying) burstWait_ = -length;
            return;
        }
        const int c = autoFire_++;
        if (c % kAutoFirePeriod != 0) return;
        if (p.shotBurst != 0)
            autoFire_ = c;
        else
            arcade::IOKey1 |= arcade::kKeyShot;
    }

    // The sum of the ways out of every bullet that will pass close; none when nothing threatens.
    Point Dodge(const Point& ship) {
        Point away;
        nearest_ = 1e9;
        for (const FireEntry& f : FireBuf) {
            if (f.sprite == 0) continue;
            const Point b{Pixels(f.x), Pixels(f.y)};
            const double vx = Pixels(f.vx), vy = Pixels(f.vy);
            nearest_ = std::min(nearest_, std::hypot(b.x - ship.x, b.y - ship.y));
            for (int t = 0; t <= kLookAhead; ++t) {
                const double dx = ship.x - (b.x + vx * t), dy = ship.y - (b.y + vy * t);
                const double d = std::hypot(dx, dy);
                if (d >= kDangerRadius) continue;
                // Sideways to the bullet's flight, on the side the ship already is.
                const double speed = std::hypot(vx, vy);
                double sx = speed > 0 ? -vy / speed : dx / std::max(d, 1.0);
                double sy = speed > 0 ? vx / speed : dy / std::max(d, 1.0);
                if (sx * dx + sy * dy < 0) sx = -sx, sy = -sy;
                const double weight = (kDangerRadius - d) / kDangerRadius + 1.0 / (t + 1);
                away.x += sx * weight;
                away.y += sy * weight;
                break;
            }
        }
        return away;
    }

    // A bomb is a new press: the button is let go for a frame between presses.
    void Bomb(const _player& p) {
        const bool close = nearest_ < kBombRadius;
        const bool due = !bombWentOff && playFrames >= kBombByFrame;
        const bool press =
            !bombPressed_ && p.bombs > 0 && p.bombFlag == 0 && p.bombTimer == 0 && (close || due);
        bombPressed_ = press;
        if (!press) return;
        arcade::IOKey1 |= arcade::kKeyBomb;
        ++bombs;
    }

    void Steer(_player& p, const Point& ship, const Point& away, const std::vector<Point>& enemies) {
        if (arcade::NowPause > kSteeringPauseLevel || (p.control & kNoMoveControl)) {
            JikiDirect1(kDirectionNone);
            return;
        }
        Point target{ship.x, kCruiseHeight};
        if (std::hypot(away.x, away.y) > 0) {
            const double n = std::hypot(away.x, away.y);
            target = {ship.x + away.x / n * kDodgeDistance, ship.y + away.y / n * kDodgeDistance};
        } else {
            const Point* best = nullptr;
            for (const Point& e : enemies)
                if (e.y > ship.y + 24 && (!best || std::abs(e.x - ship.x) < std::abs(best->x - ship.x)))
                    best = &e;
            target.x = best ? best->x : 112;
        }
        target.x = std::clamp(target.x, double{kMinX}, double{kMaxX});
        target.y = std::clamp(target.y, double{kMinY}, double{kMaxY});
        const double dx = target.x - ship.x, dy = target.y - ship.y;
        const double d = std::hypot(dx, dy);
        if (d < 0.5) {
            JikiDirect1(kDirectionNone);
            return;
        }
        const double step = std::min(d, kPilotStep);
        const double angle = std::atan2(dy, dx);
        p.x = std::clamp(p.x + Fixed(std::cos(angle) * step), Fixed(kMinX), Fixed(kMaxX));
        p.y = std::clamp(p.y + Fixed(std::sin(angle) * step), Fixed(kMinY), Fixed(kMaxY));
        int v = static_cast<int>(angle * 255 / (2 * std::numbers::pi)) + 16;
        if (v < 0) v += 255;
        JikiDirect1(v / 32);
    }

    int autoFire_ = 0;
    int burstWait_ = 0;
    bool burstMore_ = false;
    bool bombPressed_ = false;
    double nearest_ = 1e9;
};

class FlyThrough : public PackageMachine, public testing::WithParamInterface<int> {};

TEST_P(FlyThrough, EachPlaneClearsStageZeroWithNoReport) {
    const int character = GetParam();
    StartsGamesWith(character);
    arcade::Seed(static_cast<std::uint32_t>(7261 + character));
    TestPilot pilot;
    bool cleared = false;
    bool ended = false;
    std::uint32_t endTimer = 0;
    int endFrame = 0;
    bool heldByBomb = false;
    bool heldByCharge = false;
    int frame = 0;
    for (; frame < kFrameLimit && !cleared; ++frame) {
        pilot.Fly();
        const std::int32_t bombsBefore = Player1->bombs;
        const std::size_t costsBefore = testhooks::Hooks().costs.size();
        MainLoop();
        // A bomb uses one up, or buys one through the host when none is left.
        pilot.bombWentOff |= (Player1->bombs < bombsBefore && Player1->state == playerstate::kInPlay) ||
                             testhooks::Hooks().costs.size() > costsBefore;
        if (StageEnd && !ended) {
            ended = true;
            endTimer = GameTimer;
            endFrame = frame;
        }
        // What keeps the ships from leaving, as the play mode sees it once they should have left.
        if (ended && frame == endFrame + kFlyOffFrames) {
            heldByBomb = Player1->bombFlag != 0;
            heldByCharge = arcade::Resolve(Player1->chargeShotTask) != nullptr;
        }
        const std::vector<std::string>& calls = testhooks::Hooks().calls;
        cleared = std::find(calls.begin(), calls.end(), "RewardBonus") != calls.end();
        ASSERT_EQ(std::find(calls.begin(), calls.end(), "GameEnd"), calls.end())
            << "the game ended at frame " << frame;
        if (frame % kFramePeriod == 0)
            WriteFrame("plane" + std::to_string(character) + "-" + std::to_string(frame / kFramePeriod));
    }
    std::printf(
        "plane %d: %d frames, stage ended at %u, score %d, %d continues, %d bombs, %d charge bursts, "
        "%d of %d enemies destroyed\n",
        character, frame, endTimer, Player1->score, continues_, pilot.bombs, pilot.bursts, StageHitEnemy[0],
        StageAwakeEnemy[0]);
    ASSERT_TRUE(cleared) << "stage 0 was not cleared in " << kFrameLimit << " frames";
    EXPECT_EQ(testhooks::Hooks().banks.front(), bank::kSelect);
    EXPECT_NE(std::find(testhooks::Hooks().banks.begin(), testhooks::Hooks().banks.end(), bank::kFirstStage),
              testhooks::Hooks().banks.end())
        << "stage 0's bank was never asked for";
    EXPECT_LT(endTimer, kStageTimeLimit) << "the stage ended by its time limit, not by its script";
    EXPECT_LE(frame - endFrame, kFlyOffFrames)
        << "the ships did not fly off when the stage ended: bomb flag still set " << heldByBomb
        << ", charge shot still running " << heldByCharge;
    EXPECT_EQ(difficultyStage, 1);
    EXPECT_GT(StageHitEnemy[0], 0);
    EXPECT_GT(pilot.bursts, 0) << "the charge was never full";
    EXPECT_TRUE(pilot.bombWentOff) << "no bomb went off";
    for (const Report& r : reports_) ADD_FAILURE() << "AssertLog: " << r.location << ": " << r.message;
}

INSTANTIATE_TEST_SUITE_P(SixPlanes, FlyThrough, testing::Range(1, 7),
                         [](const testing::TestParamInfo<int>& param_info) {
                             return "character" + std::to_string(param_info.param);
                         });

}  // namespace
}  // namespace game::packagetest
