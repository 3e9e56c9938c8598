/*
 * Steers planes by adding a spring force to a velocity held in the player record and then moving
 * the 16.16 position by that velocity. Most behaviours first adjust the velocity and then hand
 * over to MoveSteer, which limits the speed and moves the plane; MoveMulti does its own move
 * without a limit. The avoiding behaviour also keeps a goal, which the Posi routines change
 * without moving the plane. Callers reach the chosen behaviour through MovePartner, and the speeds
 * and the circling phase are globals shared by all planes.
 */
#include "app/partner.h"

#include <cmath>
#include <cstdlib>

#include "arcade/fixed.h"
#include "arcade/random.h"
#include "game/pixel.h"

namespace app {

namespace {

constexpr float kStartSpeed = 0.7f;
// In 16.16 units, so a velocity of 1 moves a plane 160000 / 65536, about 2.44 pixels, per call.
constexpr float kStartGlobal = 160000.0f;
constexpr float kSpeedLimit = 1.0f;

// The follower's spring, its pull down the screen and its damping per frame.
constexpr float kFollowSpring = 0.001f;
// Balanced against the spring this rests the plane 0.028 / 0.001 = 28 pixels below its target.
constexpr float kFollowPull = 0.028f;
constexpr float kFollowDamping = 0.99f;

// The remote planes' spring, step and damping.
constexpr float kMultiSpring = 0.007f;
constexpr float kMultiGlobal = 140000.0f;
constexpr float kMultiDamping = 0.77f;

constexpr float kForwardSpring = 0.003f;
constexpr float kForwardRadius = 75.0f;
constexpr float kReverseSpring = 0.002f;
constexpr float kAvoidSpring = 0.0015f;
// Kept squared so that the distance test needs no root: offsets of 40 and 40 give 3200, which is
// outside 3136.
constexpr int kAvoidDistanceSquared = 56 * 56;
constexpr std::uint32_t kNewGoalChance = 90;  // one in this many frames
constexpr int kNearestBase = 132;
constexpr int kNearestBaseY = 36;
constexpr std::uint32_t kNearestRange = 56;
// A goal step of 14 pixels: 7/32768 of a 16.16 unit vector.
constexpr float kGoalStep = 7.0f / 32768.0f;

float PixelX(const game::_player& p) { return game::PixelOf(p.x); }
float PixelY(const game::_player& p) { return game::PixelOf(p.y); }

// 16.16 position plus velocity × step, truncated.
arcade::Fixed Advance(arcade::Fixed position, float velocity, float step) {
    // The sum is made in double because a float's 24 bits cannot hold every 16.16 position
    // exactly.
    return static_cast<arcade::Fixed>(static_cast<double>(velocity) * step + position);
}

float Unit(arcade::Fixed fixed) { return static_cast<float>(fixed) / static_cast<float>(arcade::kFixedOne); }

// A chance of one in four.
bool Coin() { return arcade::Random(4) == 0; }

int From(int base, std::uint32_t range) { return base + static_cast<int>(arcade::Random(range)); }

// The bands of the playfield PosiAvoider chooses by: the plane's row and column near an edge.
enum class Band { kLow, kEdge, kMiddle, kFarEdge, kHigh };

Band ColumnBand(int x) {
    if (x < 28) return Band::kLow;
    if (x <= 41) return Band::kEdge;
    if (x <= 181) return Band::kMiddle;
    if (x <= 195) return Band::kFarEdge;
    return Band::kHigh;
}

// One row of the direction table: the angle at each column band; the edge bands toss a coin between the
// corner's range and the middle's.
struct AvoidRow {
    int cornerLow;
    std::uint32_t cornerLowRange;
    int middle;
    std::uint32_t middleRange;
    int cornerHigh;
    std::uint32_t cornerHighRange;
};
constexpr AvoidRow kTopRow{208, 32, 160, 64, 144, 32};
constexpr AvoidRow kMiddleRow{224, 64, 0, 256, 96, 64};
constexpr AvoidRow kBottomRow{16, 32, 32, 64, 80, 32};

int AvoidAngle(const AvoidRow& row, Band column) {
    switch (column) {
        case Band::kLow:
            return From(row.cornerLow, row.cornerLowRange);
        case Band::kEdge:
            // Coin succeeds one time in four, so an edge band mostly takes the middle's range.
            return Coin() ? From(row.cornerLow, row.cornerLowRange) : From(row.middle, row.middleRange);
        case Band::kMiddle:
            return From(row.middle, row.middleRange);
        case Band::kFarEdge:
            return Coin() ? From(row.cornerHigh, row.cornerHighRange) : From(row.middle, row.middleRange);
        case Band::kHigh:
            return From(row.cornerHigh, row.cornerHighRange);
    }
    return 0;
}

const AvoidRow& AvoidRowAt(int y) {
    // Rows 213 to 239 use the top row one time in four and otherwise fall through to the middle
    // row. Rows 28 to 41 likewise use the bottom row one time in four.
    if (y >= 240 || (y > 212 && Coin())) return kTopRow;
    if (y >= 42 || (y >= 28 && !Coin())) return kMiddleRow;
    return kBottomRow;
}

}  // namespace

float partSpeed = kStartSpeed;
float partGlobal = kStartGlobal;
std::uint16_t partFrame = 0;
SteeringFunction MovePartner = &MoveFollower;

// The circling phase partFrame is left as it is.
void InitPartInfo(int) {
    partSpeed = kStartSpeed;
    partGlobal = kStartGlobal;
    MovePartner = &MoveFollower;
}

void MoveSteer(game::_player& p) {
    game::PartnerSteering& s = p.steering;
    const float speed = std::sqrt(s.velocityX * s.velocityX + s.velocityY * s.velocityY);
    // The cut goes below the limit: a velocity of (1.2, 1.6) has speed 2 and becomes (0.42, 0.56),
    // speed 0.7, while a speed of 0.9 passes unchanged. Dividing is sound here because speed is at
    // least 1.
    if (speed >= kSpeedLimit) {
        s.velocityX *= partSpeed / speed;
        s.velocityY *= partSpeed / speed;
    }
    p.x = Advance(p.x, s.velocityX, partGlobal);
    p.y = Advance(p.y, s.velocityY, partGlobal);
}

void MoveFollower(game::_player& p) {
    game::PartnerSteering& s = p.steering;
    s.velocityX += (static_cast<float>(s.targetX) - PixelX(p)) * kFollowSpring;
    s.velocityY += (static_cast<float>(s.targetY) - PixelY(p)) * kFollowSpring - kFollowPull;
    MoveSteer(p);
    // Damping follows the move, so it acts on the velocity carried into the next frame.
    s.velocityX *= kFollowDamping;
    s.velocityY *= kFollowDamping;
}

void MoveMulti(game::_player& p) {
    game::PartnerSteering& s = p.steering;
    // From rest and 10 pixels away, the velocity is 0.07, the plane moves about 0.15 pixels, and
    // 0.0539 is kept for the next call.
    const float vx = s.velocityX + (static_cast<float>(s.targetX) - PixelX(p)) * kMultiSpring;
    const float vy = s.velocityY + (static_cast<float>(s.targetY) - PixelY(p)) * kMultiSpring;
    p.x = Advance(p.x, vx, kMultiGlobal);
    p.y = Advance(p.y, vy, kMultiGlobal);
    s.velocityX = vx * kMultiDamping;
    s.velocityY = vy * kMultiDamping;
}

void MoveForwarder(game::_player& p) {
    game::PartnerSteering& s = p.steering;
    const float aheadX = static_cast<float>(s.targetX) + Unit(arcade::Cos(partFrame)) * kForwardRadius;
    // The absolute value keeps the aim point from falling below the target's y, so the path is a
    // half circle swept back and forth.
    const float aheadY =
        static_cast<float>(s.targetY) + std::fabs(Unit(arcade::Sin(partFrame))) * kForwardRadius;
    s.velocityX += (aheadX - PixelX(p)) * kForwardSpring;
    s.velocityY += (aheadY - PixelY(p)) * kForwardSpring;
    MoveSteer(p);
    // The 16-bit phase wraps to 0 after 65535. It is one counter for all callers, so two planes
    // steered this way would advance it twice a frame.
    ++partFrame;
}

void MoveReverser(game::_player& p) {
    game::PartnerSteering& s = p.steering;
    s.velocityX += (static_cast<float>(game::kPlayfieldWidth - s.targetX) - PixelX(p)) * kReverseSpring;
    s.velocityY += (static_cast<float>(s.targetY) - PixelY(p)) * kReverseSpring;
    MoveSteer(p);
}

void PosiNearest(game::_player& p) {
    // The goal falls at x 132 to 187 and y 36 to 91, both ends included.
    p.steering.goalX = static_cast<float>(From(kNearestBase, kNearestRange));
    p.steering.goalY = static_cast<float>(From(kNearestBaseY, kNearestRange));
}

void MoveAvoider(game::_player& p) {
    game::PartnerSteering& s = p.steering;
    // Player1 must exist here. The distance is measured to its ship, while the push below works
    // from the steering target.
    const int dx = game::PixelOf(p.x) - game::PixelOf(game::Player1->x);
    const int dy = game::PixelOf(p.y) - game::PixelOf(game::Player1->y);
    if (dx * dx + dy * dy >= kAvoidDistanceSquared) {
        s.velocityX += (s.goalX - PixelX(p)) * kAvoidSpring;
        s.velocityY += (s.goalY - PixelY(p)) * kAvoidSpring;
        MoveSteer(p);
        if (arcade::Random(kNewGoalChance) == 0) PosiAvoider(p);
    } else {
        s.velocityX -= (static_cast<float>(s.targetX) - PixelX(p)) * kAvoidSpring;
        s.velocityY -= (static_cast<float>(s.targetY) - PixelY(p)) * kAvoidSpring;
        MoveSteer(p);
        // The goal follows the plane during the escape, so that once clear it is not pulled back
        // to an old goal near the ship.
        s.goalX = PixelX(p);
        s.goalY = PixelY(p);
    }
}

void PosiAvoider(game::_player& p) {
    const AvoidRow& row = AvoidRowAt(game::PixelOf(p.y));
    const int angle = AvoidAngle(row, ColumnBand(game::PixelOf(p.x)));
    // The step is added to the old goal, not to the plane's position, though the plane's position
    // picks the angle. Repeated calls therefore add up.
    p.steering.goalX += static_cast<float>(arcade::Cos(angle)) * kGoalStep;
    p.steering.goalY += static_cast<float>(arcade::Sin(angle)) * kGoalStep;
}

}  // namespace app
