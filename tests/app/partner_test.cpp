/*
 * Checks how planes that steer themselves move: the partner that follows the ship, the mover
 * MoveMulti, and the choice of goals that keeps an avoider off the corners. They work on a plane's
 * steering record, whose targets and velocities are floats, and add the result to a position in
 * 16.16 fixed point. The start hook chooses the partner's mover through the pointer MovePartner
 * and sets the shared speeds partSpeed and partGlobal. Most checks allow a small tolerance,
 * because fractions are lost on the way from float to fixed point.
 */
#include "app/partner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "arcade/random.h"
#include "gameplay_fixture.h"

namespace app::gameplaytest {
namespace {

game::_player PlaneAt(int x, int y) {
    game::_player p;
    p.state = game::playerstate::kInPlay;
    p.x = FixedOf(x);
    p.y = FixedOf(y);
    return p;
}

float Length(const game::PartnerSteering& s) { return std::hypot(s.velocityX, s.velocityY); }

class PartnerTest : public GameplayTest {};

TEST_F(PartnerTest, StartHookSelectsTheFollowerAtItsSpeeds) {
    // Wrong values go in first, so the checks pass only if the hook overwrites the speeds and the
    // mover.
    partSpeed = 3;
    partGlobal = 1;
    MovePartner = &MoveAvoider;
    InitPartInfo(4);
    EXPECT_FLOAT_EQ(partSpeed, 0.7f);
    EXPECT_FLOAT_EQ(partGlobal, 160000);
    EXPECT_EQ(MovePartner, &MoveFollower);
}

struct CutCase {
    const char* name;
    float vx;
    float vy;
    float length;  // of the velocity the plane moved with
    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
};

class VelocityCutTest : public PartnerTest, public ::testing::WithParamInterface<CutCase> {};

// The cut depends on reaching 1, not on exceeding 0.7: a length of 0.95 stays 0.95, while 1 drops
// to 0.7. The length counts and not the single axis, so (0.6, 0.8) is cut as well.
TEST_P(VelocityCutTest, AVelocityOfOneOrMoreIsCutToSevenTenths) {
    const CutCase& c = GetParam();
    game::_player p = PlaneAt(100, 100);
    p.steering.velocityX = c.vx;
    p.steering.velocityY = c.vy;
    MoveSteer(p);
    EXPECT_NEAR(Length(p.steering), c.length, 1e-5);
    // The plane moves by the velocity it kept, 160000 units of 16.16 per unit of velocity.
    const double moved = std::hypot(p.x - FixedOf(100), p.y - FixedOf(100));
    // At 0.7 that is 112000 units, about 1.71 pixels a frame. The tolerance of 2 units covers the
    // fractions dropped on both axes.
    EXPECT_NEAR(moved, c.length * 160000.0, 2);
}

INSTANTIATE_TEST_SUITE_P(Speeds, VelocityCutTest,
                         ::testing::Values(CutCase{"ExactlyOne", 1, 0, 0.7f},
                                           CutCase{"Diagonal", 0.6f, 0.8f, 0.7f},
                                           CutCase{"Fast", -3, 4, 0.7f},
                                           CutCase{"JustBelowOne", 0.95f, 0, 0.95f},
                                           CutCase{"Slow", 0, -0.3f, 0.3f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PartnerTest, TheFollowerSettlesTwentyEightPixelsBelowAShipAtRest) {
    game::_player partner = PlaneAt(40, 250);
    partner.steering.targetX = kShipX;
    partner.steering.targetY = kShipY;
    float fastest = 0;
    // Long enough for the plane to come to rest, and the largest step is kept on the way, so both
    // the resting place and the top speed are checked.
    for (int frame = 0; frame < 4000; ++frame) {
        const arcade::Fixed x = partner.x;
        const arcade::Fixed y = partner.y;
        MoveFollower(partner);
        fastest = std::max(fastest,
                           std::hypot(static_cast<float>(partner.x - x), static_cast<float>(partner.y - y)));
    }
    EXPECT_NEAR(PixelOf(partner.x), kShipX, 1);
    // The y axis points up, so 28 less is below the ship.
    EXPECT_NEAR(PixelOf(partner.y), kShipY - 28, 1);
    // A velocity just under 1 escapes the cut and moves almost 160000 units, or 2.44 pixels, which
    // is the most a frame can give.
    EXPECT_LT(fastest / 65536, 2.45f);
}

TEST_F(PartnerTest, MoveMultiTakesFullStepsAndDamps) {
    game::_player p = PlaneAt(20, 20);
    p.steering.targetX = 200;
    p.steering.targetY = 20;
    MoveMulti(p);
    // 180 pixels × 0.007 = 1.26 units of 140000: far more than the partner's limit of 2.44 pixels.
    const float v = 180 * 0.007f;
    // The step uses the velocity before damping: 1.26 × 140000 = 176400 units, about 2.69 pixels.
    // Only then is the velocity multiplied by 0.77, to about 0.97, so damping first would fail
    // here.
    EXPECT_EQ(p.x, static_cast<arcade::Fixed>(static_cast<double>(v) * 140000 + FixedOf(20)));
    EXPECT_EQ(p.y, FixedOf(20));
    EXPECT_FLOAT_EQ(p.steering.velocityX, v * 0.77f);
    for (int frame = 0; frame < 300; ++frame) MoveMulti(p);
    EXPECT_NEAR(PixelOf(p.x), 200, 1);
    EXPECT_NEAR(p.steering.velocityX, 0, 0.01);
}

// A plane near one corner, and the direction in which its goal has to leave that corner.
struct CornerCase {
    const char* name;
    int x;
    int y;
    int towardX;  // the sign the goal must move by on each axis
    int towardY;
    friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }
};

class AvoiderGoalTest : public PartnerTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(AvoiderGoalTest, GoalsMoveFourteenPixelsAwayFromTheCorners) {
    const CornerCase& c = GetParam();
    // A fixed seed makes the twenty random directions the same on each run.
    arcade::Seed(7);
    for (int draw = 0; draw < 20; ++draw) {
        SCOPED_TRACE(draw);
        game::_player p = PlaneAt(c.x, c.y);
        // The goal starts at the same place in each case, so its direction can depend only on
        // where the plane is.
        p.steering.goalX = 100;
        p.steering.goalY = 100;
        PosiAvoider(p);
        const float dx = p.steering.goalX - 100;
        const float dy = p.steering.goalY - 100;
        EXPECT_NEAR(std::hypot(dx, dy), 14, 0.01);
        // The product with the sign is negative only for a move towards the corner. At the top
        // left, (10, 300), the goal may go right and down; a move along one axis alone gives 0 on
        // the other and passes.
        EXPECT_GE(dx * static_cast<float>(c.towardX), 0);
        EXPECT_GE(dy * static_cast<float>(c.towardY), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, AvoiderGoalTest,
                         ::testing::Values(CornerCase{"TopLeft", 10, 300, 1, -1},
                                           CornerCase{"TopRight", 210, 300, -1, -1},
                                           CornerCase{"BottomLeft", 10, 10, 1, 1},
                                           CornerCase{"BottomRight", 210, 10, -1, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace app::gameplaytest
