/*
 * Feeds touches and frames to the gameplay scene and checks what comes out: the ship's position,
 * the target in jikiX and jikiY, and the shot and bomb bits in the key bytes. The steering tests
 * set the target and the static touch state directly, while the button, gesture, pad and drag
 * tests go through down, move and up. The shot tests clear the key byte before each frame's call,
 * so a bit found afterwards belongs to that frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "gameplay_fixture.h"

namespace app::gameplaytest {
namespace {

using namespace std::chrono_literals;

constexpr engine::Vec2 kOpenField{200, 500};  // on no button
constexpr engine::Vec2 kOnBomb{540, 80};
constexpr engine::Vec2 kOffBomb{300, 80};
constexpr engine::Vec2 kOnCharge{540, 200};

bool Has(std::uint8_t keys, std::uint8_t bit) { return (keys & bit) != 0; }

// ---- Steering ----

using SteeringTest = GameplayTest;

// The first six steps cover 14 + 15 + 16 + 17 + 18 + 19 = 99 of the 100 pixels, so the seventh is
// cut to the last pixel instead of 20. Arrival clears touchBool, which ends the loop, and sets
// touchDist back to 14 for the next move.
TEST_F(SteeringTest, StepStartsAtFourteenGrowsByOneAndResetsOnArrival) {
    constexpr int kDistance = 100;
    jikiX = FixedOf(kShipX + kDistance);
    MainScene::touchMove = 0;  // a finger steers
    MainScene::touchBool = true;
    std::vector<int> steps;
    std::vector<float> dists;
    for (int frame = 0; frame < 10 && MainScene::touchBool; ++frame) {
        const int before = PixelOf(game::Player1->x);
        scene->steerJiki();
        steps.push_back(PixelOf(game::Player1->x) - before);
        // Read after the call, this is the length planned for the next step, so it runs one ahead
        // of the step just taken.
        dists.push_back(MainScene::touchDist);
    }
    EXPECT_EQ(steps, (std::vector<int>{14, 15, 16, 17, 18, 19, 1}));
    EXPECT_EQ(dists, (std::vector<float>{15, 16, 17, 18, 19, 20, 14}));
    EXPECT_EQ(game::Player1->x, jikiX);
    EXPECT_EQ(game::Player1->y, FixedOf(kShipY));
}

TEST_F(SteeringTest, ALiftedFingerTakesOneMoreStep) {
    jikiX = FixedOf(kShipX + 60);
    MainScene::touchBool = true;  // no finger steers any more
    // Without a steering finger the first call moves 14 of the 60 pixels and clears touchBool; the
    // second then leaves the ship where it is.
    scene->steerJiki();
    scene->steerJiki();
    EXPECT_EQ(PixelOf(game::Player1->x), kShipX + 14);
    EXPECT_FALSE(MainScene::touchBool);
}

TEST_F(SteeringTest, ShipAndTargetStayInsideTheLimits) {
    jikiX = FixedOf(400);
    jikiY = FixedOf(-50);
    MainScene::touchMove = 0;
    MainScene::touchBool = true;
    // Forty frames give the ship time to arrive, so it ends on the limits and not merely on its
    // way to the target outside them.
    for (int frame = 0; frame < 40; ++frame) scene->steerJiki();
    EXPECT_EQ(PixelOf(game::Player1->x), kTargetRight);
    EXPECT_EQ(PixelOf(game::Player1->y), kTargetBottom);
}

// ---- Shots ----

struct AutoFireCase {
    const char* name;
    std::int32_t boost;
    int period;
    friend void PrintTo(const AutoFireCase& c, std::ostream* os) { *os << c.name; }
};

class AutoFireTest : public GameplayTest, public ::testing::WithParamInterface<AutoFireCase> {};

TEST_P(AutoFireTest, FiresByItsRhythmWithoutAnyTouch) {
    storage::gameInfo->boostInUse = GetParam().boost;
    std::vector<int> fired;
    std::vector<int> expected;
    for (int frame = 0; frame < 70; ++frame) {
        arcade::IOKey1 = 0;
        scene->shotInput();
        if (Has(arcade::IOKey1, key::kShot)) fired.push_back(frame);
        // The first shot comes on frame 0 and then once per period: 0, 22, 44 and 66 without the
        // booster, 0, 16, 32, 48 and 64 with it.
        if (frame % GetParam().period == 0) expected.push_back(frame);
    }
    EXPECT_EQ(fired, expected);
}

INSTANTIATE_TEST_SUITE_P(Booster, AutoFireTest,
                         ::testing::Values(AutoFireCase{"Plain", 0, 22},
                                           AutoFireCase{"Booster", storage::kPaidStartBoost, 16}),
                         [](const auto& param) { return std::string(param.param.name); });

using ShotTest = GameplayTest;

TEST_F(ShotTest, ARunningBurstDelaysTheAutomaticShotInsteadOfSkippingIt) {
    std::vector<int> fired;
    for (int frame = 0; frame < 50; ++frame) {
        // The burst covers frames 20 to 23, around the frame on which the automatic shot falls
        // due.
        game::Player1->shotBurst = frame >= 20 && frame < 24 ? 3 : 0;
        arcade::IOKey1 = 0;
        scene->shotInput();
        if (Has(arcade::IOKey1, key::kShot)) fired.push_back(frame);
    }
    // Due at 22; the burst holds it to 24, and the rhythm goes on from there.
    EXPECT_EQ(fired, (std::vector<int>{0, 24, 46}));
}

TEST_F(ShotTest, AChargeReleaseFiresABurstThenCoolsDown) {
    scene->autoFireCounter = 1;  // no automatic shot due in this test's frames
    down(1, kOpenField);         // the steering finger
    // The first finger already steers, so this one acts on the charge button alone; with no
    // steering finger it could take over the steering as well.
    down(2, kOnCharge);
    up(2);
    ASSERT_TRUE(MainScene::touchKey1more);
    std::vector<bool> shots;
    for (int frame = 0; frame < 2 * kBurstLength + 2; ++frame) {
        arcade::IOKey1 = 0;
        scene->shotInput();
        shots.push_back(Has(arcade::IOKey1, key::kShot));
    }
    std::vector<bool> expected(2 * kBurstLength + 2, false);
    // The bound is inclusive, so the burst fills kBurstLength + 1 frames, exactly half of those
    // recorded. The other half must stay silent while the wait count runs back to 0.
    for (int i = 0; i <= kBurstLength; ++i) expected[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(shots, expected);
    EXPECT_EQ(MainScene::touchKey1wait, 0);
}

TEST_F(ShotTest, ThePartnerFiresEveryThirtyFramesAndWaitsAfterAHit) {
    game::Player2->state = game::playerstate::kInPlay;
    std::vector<int> fired;
    for (int frame = 0; frame < 100; ++frame) {
        // Only frame 40 carries a hit. Without it the shots would fall on 0, 30, 60 and 90; the
        // hit replaces the running count, which moves the third to 56 and the fourth to 86, again
        // 30 frames later.
        game::Player2->damageFlash = frame == 40 ? 60 : 0;
        arcade::IOKey2 = 0;
        scene->partnerFire();
        if (Has(arcade::IOKey2, key::kShot)) fired.push_back(frame);
    }
    // The hit at 40 sets the count to 15: the next shot is 15 frames after it.
    EXPECT_EQ(fired, (std::vector<int>{0, 30, 56, 86}));
}

struct DirectionCase {
    const char* name;
    arcade::Fixed dx;
    arcade::Fixed dy;
    int code;
    friend void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }
};

class DirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// Positive dy is up, and equal parts of both axes give a diagonal: a move of (2, -2) is down and
// right.
TEST_P(DirectionTest, EighthsOfATurnFromPlusXTowardPlusY) {
    EXPECT_EQ(DirectionOfMove(GetParam().dx, GetParam().dy), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DirectionTest,
    ::testing::Values(DirectionCase{"Right", FixedOf(3), 0, game::kDirectionRight},
                      DirectionCase{"UpRight", FixedOf(2), FixedOf(2), game::kDirectionUpRight},
                      DirectionCase{"Up", 0, FixedOf(3), game::kDirectionUp},
                      DirectionCase{"Left", -FixedOf(3), 0, game::kDirectionLeft},
                      DirectionCase{"Down", 0, -FixedOf(3), game::kDirectionDown},
                      DirectionCase{"DownRight", FixedOf(2), -FixedOf(2), game::kDirectionDownRight}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- The bomb button ----

struct BombCase {
    const char* name;
    bool shown;
    std::vector<engine::Vec2> path;  // down at the first point, moves through the others, then up
    bool bomb;
    friend void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }
};

class BombButtonTest : public GameplayTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombButtonTest, NeedsPressAndReleaseInside) {
    const BombCase& c = GetParam();
    scene->bombShown = c.shown;
    down(0, c.path.front());
    for (std::size_t i = 1; i < c.path.size(); ++i) move(0, c.path[i]);
    // Pressing and sliding must not drop the bomb; the key bit may appear only when the finger
    // lifts.
    EXPECT_FALSE(Has(arcade::IOKey1, key::kBomb));
    up(0);
    EXPECT_EQ(Has(arcade::IOKey1, key::kBomb), c.bomb);
    // The button's touch is forgotten on release whether or not a bomb was dropped, so a cancelled
    // press does not carry over to the next one.
    EXPECT_EQ(MainScene::touchBomb, nullptr);
}

// The press has to begin on the button and stay there. Leaving it cancels for the rest of that
// touch, so sliding back does not arm it again, and neither does sliding in from outside.
INSTANTIATE_TEST_SUITE_P(
    Paths, BombButtonTest,
    ::testing::Values(BombCase{"PressAndReleaseInside", true, {kOnBomb}, true},
                      BombCase{"SlideOffAndBackCancels", true, {kOnBomb, kOffBomb, kOnBomb}, false},
                      BombCase{"PressOutsideSlideIn", true, {kOffBomb, kOnBomb}, false},
                      BombCase{"HiddenButton", false, {kOnBomb}, false}),
    [](const auto& param) { return std::string(param.param.name); });

// touchMove holds the id of the steering finger, here 3, and is -1 while there is none. One finger
// can hold both roles, so a press on the button does not leave the ship without steering.
TEST_F(BombButtonTest, AFingerOnTheButtonWhileNoneSteersAlsoSteers) {
    down(3, kOnBomb);
    EXPECT_EQ(MainScene::touchMove, 3);
    EXPECT_NE(MainScene::touchBomb, nullptr);
}

// ---- The tap gesture ----

struct TapCase {
    const char* name;
    int gesture;
    std::chrono::milliseconds gap;
    bool bomb;
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

class TapGestureTest : public GameplayTest, public ::testing::WithParamInterface<TapCase> {};

// Down, up, down, up makes four events with three equal gaps between them, and the bomb comes only
// with the last. The touches land on the open field, so the bomb button cannot be what sets the
// bit.
TEST_P(TapGestureTest, FourQuickSteeringStartsAndEndsDropABomb) {
    const TapCase& c = GetParam();
    useOptions(0, 0, 0, c.gesture);
    down(0, kOpenField);
    wait(c.gap);
    up(0);
    wait(c.gap);
    down(0, kOpenField);
    wait(c.gap);
    EXPECT_FALSE(Has(arcade::IOKey1, key::kBomb));
    up(0);
    EXPECT_EQ(Has(arcade::IOKey1, key::kBomb), c.bomb);
    EXPECT_EQ(game::Player1->holdFrames, c.bomb ? 1 : 0);
}

// The limit is exclusive: three gaps of 299 ms, 897 in all, still count, while three of 300 ms,
// 900 in all, do not.
INSTANTIATE_TEST_SUITE_P(Timing, TapGestureTest,
                         ::testing::Values(TapCase{"Quick", 1, 299ms, true}, TapCase{"Slow", 1, 300ms, false},
                                           TapCase{"GestureOff", 0, 100ms, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- The pad ----

struct AnchorCase {
    const char* name;
    engine::Vec2 at;
    bool steers;
    friend void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }
};

// The pad on the right over a play margin of 100 points: 187 points square, centre (546.5, 193.5).
class PadAnchorTest : public GameplayTest, public ::testing::WithParamInterface<AnchorCase> {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // The margin is set before the options are applied, so the pad stands on top of it: half
        // of 187 is 93.5, and 100 + 93.5 gives the centre's height of 193.5.
        ui::CVDNGrp::ptPlayMargin = {0, 100};
        useOptions(1, 1, 0, 0);
    }
};

TEST_P(PadAnchorTest, OnlyATouchOnOrBelowThePadSteers) {
    const AnchorCase& c = GetParam();
    // The points in the cases are chosen around this centre and would mean nothing if the pad
    // stood elsewhere, so the test stops here when it does.
    ASSERT_FLOAT_EQ(scene->padCentre.x, 546.5f);
    ASSERT_FLOAT_EQ(scene->padCentre.y, 193.5f);
    down(0, c.at);
    EXPECT_EQ(MainScene::touchMove, c.steers ? 0 : -1);
    if (!c.steers) return;
    // Anchored where the ship is: the same point keeps the target on the ship.
    move(0, c.at);
    EXPECT_NEAR(PixelOf(jikiX), kShipX, 1);
    EXPECT_NEAR(PixelOf(jikiY), kShipY, 1);
}

// The reach goes a little past the pad's half width of 93.5: 446 is 100.5 points left of the
// centre and steers, while 436 and 657 are 110.5 away and do not. Upwards, 110.5 is too far as
// well. Downwards there is more room, and a touch 173.5 points below the centre still steers.
INSTANTIATE_TEST_SUITE_P(Places, PadAnchorTest,
                         ::testing::Values(AnchorCase{"OnTheCentre", {546, 193}, true},
                                           AnchorCase{"JustWithinReach", {446, 193}, true},
                                           AnchorCase{"BesideLeft", {436, 193}, false},
                                           AnchorCase{"BesideRight", {657, 193}, false},
                                           AnchorCase{"Above", {546, 304}, false},
                                           AnchorCase{"FarBelow", {546, 20}, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Targets ----

struct ClampCase {
    const char* name;
    int control;
    engine::Vec2 from;
    engine::Vec2 to;
    int x;  // expected target pixels; -1 leaves that axis unchecked
    int y;
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
};

class TargetClampTest : public GameplayTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(TargetClampTest, TargetsOutsideTheLimitsAreClamped) {
    const ClampCase& c = GetParam();
    useOptions(c.control, 0, 0, 0);
    down(0, c.from);
    move(0, c.to);
    if (c.x >= 0) {
        EXPECT_EQ(jikiX, FixedOf(c.x));
    }
    if (c.y >= 0) {
        EXPECT_EQ(jikiY, FixedOf(c.y));
    }
}

// A drag counts by its distance, so the 2000 point moves push the target far past a limit wherever
// the ship starts, and some of their points lie outside the window. The pad cases start near the
// centre of a left-hand pad and move well off it.
INSTANTIATE_TEST_SUITE_P(
    Moves, TargetClampTest,
    ::testing::Values(ClampCase{"DragRight", 0, {320, 100}, {2320, 100}, kTargetRight, -1},
                      ClampCase{"DragLeft", 0, {2320, 100}, {320, 100}, kTargetLeft, -1},
                      ClampCase{"DragUp", 0, {320, 100}, {320, 2100}, -1, kTargetTop},
                      ClampCase{"DragDown", 0, {320, 2100}, {320, 100}, -1, kTargetBottom},
                      ClampCase{"PadFarRight", 1, {93, 93}, {620, 93}, kTargetRight, -1},
                      ClampCase{"PadFarDown", 1, {93, 93}, {93, -400}, -1, kTargetBottom}),
    [](const auto& param) { return std::string(param.param.name); });

struct LineCase {
    const char* name;
    int shipY;
    bool raised;  // the target started above the finger's line and is held at it
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class DragLineTest : public GameplayTest, public ::testing::WithParamInterface<LineCase> {};

// The line is the finger's height times 0.3125 plus 30 pixels: 600 gives 217.5 and 300 gives
// 123.75. It holds the target only once the target has been above it, which touchLine remembers.
TEST_P(DragLineTest, OnceAboveTheFingerTheTargetKeepsThirtyPixelsAboveIt) {
    game::Player1->y = FixedOf(GetParam().shipY);
    down(0, {320, 600});
    move(0, {320, 600});  // the line is 217.5 pixels here
    move(0, {320, 300});  // and 123.75 here; the drag alone takes the target 154.7 pixels down
    // Fixed values carry 16 fraction bits, so 0xC000 is three quarters of a pixel and the sum is
    // 123.75.
    const arcade::Fixed line = FixedOf(123) + 0xC000;
    if (GetParam().raised) {
        EXPECT_TRUE(MainScene::touchLine);
        EXPECT_EQ(jikiY, line);
    } else {
        EXPECT_FALSE(MainScene::touchLine);
        EXPECT_LT(jikiY, line);
    }
}

// From 260 the target starts above 217.5; the drag alone would take it to about 105.3, so it is
// held at 123.75. From 200 it starts below the line, is not held, and goes down to about 45.3.
INSTANTIATE_TEST_SUITE_P(Starts, DragLineTest,
                         ::testing::Values(LineCase{"AboveTheLine", 260, true},
                                           LineCase{"BelowTheLine", 200, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace app::gameplaytest
