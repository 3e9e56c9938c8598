/*
 * Checks the display's decisions as plain calculations, without a scene, a window or a package.
 * The tests pass lives, charge, positions or a bomb state and compare the answer with a table of
 * cases set around the limits. The heart, gauge, opacity and reward rules are tested on their
 * arguments alone. The bomb prices come from the shared storage::initTable, so BombTest creates
 * that table before a test and drops it after.
 */
#include "app/hud/rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/stage_reward.h"
#include "storage/init_table.h"

namespace app::hud {
namespace {

TEST(HudHearts, ShowTheShipsBesideTheOneInPlay) {
    struct Case {
        int lives;
        int shown;
    };
    // The count is lives less one, held between 0 and 5: no lives give 0 and not -1, and 9 lives
    // show the same five hearts as 6.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 4}, Case{6, 5}, Case{9, 5}}) {
        SCOPED_TRACE("lives " + std::to_string(c.lives));
        int shown = 0;
        for (int i = 0; i < kHeartCount; ++i) shown += HeartShown(i, c.lives) ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        // The hearts fill from the first.
        for (int i = 0; i < shown; ++i) EXPECT_TRUE(HeartShown(i, c.lives)) << i;
    }
}

// A character whose steps are 10, 20 and 5: thresholds 60, 260 and 350.
constexpr ChargeThresholds kThresholds{
    .first = 60, .second = 260, .third = 350, .step1 = 10, .step2 = 20, .step3 = 5};

TEST(HudGauge, GrowsInThirtyFourStepsAcrossTheThreeLevels) {
    int previous = -1;
    // Counting starts from -1, so step 0 is a change too and the 34 steps give 35 changes.
    int changes = 0;
    // Goes through every whole charge up to 390, which is 40 past the last threshold, to show that
    // the bar stays at its full step there.
    for (std::int32_t charge = 0; charge <= kThresholds.third + 40; ++charge) {
        const ChargeGauge g = ChargeGaugeOf(charge, kThresholds);
        ASSERT_GE(g.step, previous) << charge;
        ASSERT_LE(g.step - previous, 1) << "a step skipped at charge " << charge;
        if (g.step != previous) ++changes;
        previous = g.step;
    }
    EXPECT_EQ(changes, kGaugeFullStep + 1);  // 0 to 34
    EXPECT_EQ(previous, kGaugeFullStep);
}

TEST(HudGauge, LevelsChangeAtTheThresholds) {
    struct Case {
        std::int32_t charge;
        ChargeGauge gauge;
    };
    // Steps count on from the start of each level. Charge 59 gives 59/10 = 5; 259 gives 6 + 199/20
    // = 15; 349 gives 16 + 89/5 = 33; from 350 on the bar is full at 34.
    for (const Case c : {Case{0, {0, 0}}, Case{59, {5, 0}}, Case{60, {6, 1}}, Case{259, {15, 1}},
                         Case{260, {16, 2}}, Case{349, {33, 2}}, Case{350, {34, 3}}, Case{9999, {34, 3}}}) {
        SCOPED_TRACE("charge " + std::to_string(c.charge));
        EXPECT_EQ(ChargeGaugeOf(c.charge, kThresholds), c.gauge);
    }
}

TEST(HudGauge, ZeroStepsInDamagedDataNeitherDivideNorOverflowTheBar) {
    const ChargeThresholds broken{
        .first = 60, .second = 260, .third = 350, .step1 = 0, .step2 = 0, .step3 = 0};
    // A step size of zero adds nothing, so charge 100 stays at 6, the step where level 1 begins.
    EXPECT_EQ(ChargeGaugeOf(100, broken), (ChargeGauge{6, 1}));
    const ChargeThresholds tiny{.first = 60, .second = 260, .third = 350, .step1 = 1, .step2 = 1, .step3 = 1};
    // With a step size of 1 the 40 units past the second threshold would by themselves pass the
    // end of the bar, so the result is held at 34.
    EXPECT_EQ(ChargeGaugeOf(300, tiny).step, kGaugeFullStep);
}

TEST(HudOpacity, FadesNearTheShipOnly) {
    EXPECT_EQ(ProximityOpacity(0), 80);
    // Opacity rises evenly from 80 to 255 while the argument goes from 0 to 8192. Halfway, at
    // 4096, it is 80 + 87 = 167.
    EXPECT_EQ(ProximityOpacity(4096), 80 + 175 / 2);
    EXPECT_EQ(ProximityOpacity(8192), 255);
    EXPECT_EQ(ProximityOpacity(8193), 255);
    // Multiplied by 175, this value would not fit in 32 bits; it must still come out as fully
    // opaque.
    EXPECT_EQ(ProximityOpacity(1'000'000'000), 255);
}

TEST(HudOpacity, PadIsSteadyWhileNoFingerSteers) {
    // The ship is in the same place in this call and the next, so only the steering flag separates
    // 220 from 60.
    EXPECT_EQ(PadOpacity(false, 41, 41, 0), 220);
    EXPECT_EQ(PadOpacity(true, 41, 41, 0), 60);     // the ship over the left-hand pad
    EXPECT_EQ(PadOpacity(true, 182, 41, 1), 60);    // and over the right-hand one
    EXPECT_EQ(PadOpacity(true, 182, 250, 0), 200);  // far from the pad
}

// Supplies the price table that the bomb rules read through the global pointer. The table is
// dropped after each test, so its prices do not reach other tests.
class BombTest : public ::testing::Test {
  protected:
    void SetUp() override {
        storage::initTable = std::make_unique<storage::InitTable>();
        // The sign picks the currency: the first two bombs cost 300 and 600 gold, the third 5
        // rubies.
        storage::initTable->bombPrice = {300, 600, -5};
    }
    void TearDown() override { storage::initTable.reset(); }
};

TEST_F(BombTest, TheThirdBombIsPricedInRubies) {
    EXPECT_FALSE(BombPricedInRubies(0));
    EXPECT_FALSE(BombPricedInRubies(1));
    EXPECT_TRUE(BombPricedInRubies(2));
    EXPECT_EQ(BombPrice(2), -5);
    EXPECT_EQ(BombPrice(7), -5);  // beyond the table, the last price
}

TEST_F(BombTest, ButtonHidesOnceThreeWereBoughtAndTheStockIsEmpty) {
    BombState s{.stock = 0,
                .bought = 0,
                .affordable = true,
                .bombTimer = 0,
                .bombsLocked = false,
                .layerTakesTouch = true};
    for (int bought = 0; bought < 3; ++bought) {
        s.bought = bought;
        EXPECT_TRUE(BombButtonShown(s)) << bought;
    }
    // The player could still pay here, so it is the count of three purchases that hides the
    // button. A bomb in stock overrides that count.
    s.bought = 3;
    EXPECT_FALSE(BombButtonShown(s));
    s.stock = 1;
    EXPECT_TRUE(BombButtonShown(s)) << "a bomb in stock still drops";
}

TEST_F(BombTest, ButtonsHideUnderAPopupAndWhileBusy) {
    // A state in which the button shows. The cases below each spoil one condition of it, so a
    // failure points at that condition.
    const BombState ready{.stock = 2,
                          .bought = 0,
                          .affordable = true,
                          .bombTimer = 0,
                          .bombsLocked = false,
                          .layerTakesTouch = true};
    EXPECT_TRUE(BombButtonShown(ready));
    struct Case {
        const char* what;
        BombState state;
    };
    BombState underPopup = ready;
    underPopup.layerTakesTouch = false;
    BombState coolingDown = ready;
    coolingDown.bombTimer = 12;
    BombState locked = ready;
    locked.bombsLocked = true;
    BombState broke = ready;
    // The stock has to be emptied as well, because a bomb in stock needs no payment and would keep
    // the button on screen.
    broke.stock = 0;
    broke.affordable = false;
    for (const Case& c : {Case{"under a popup", underPopup}, Case{"cooling down", coolingDown},
                          Case{"locked", locked}, Case{"nothing to pay with", broke}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(BombButtonShown(c.state));
    }
    EXPECT_TRUE(ChargeButtonShown(1, 0, true));
    EXPECT_FALSE(ChargeButtonShown(1, 0, false)) << "under a popup";
    EXPECT_FALSE(ChargeButtonShown(0, 0, true)) << "no charge";
    EXPECT_FALSE(ChargeButtonShown(2, -3, true)) << "a burst cools down";
}

TEST(StageReward, CodesPayPointsRubiesOrGold) {
    // Codes of -10000 and below pay points by whole ten thousands, so -25000 gives 2. Negative
    // codes above that pay their amount in rubies, and zero or more is gold.
    EXPECT_EQ(StageRewardOf(-25000), (StageReward{RewardKind::kPoints, 2}));
    EXPECT_EQ(StageRewardOf(-10000), (StageReward{RewardKind::kPoints, 1}));
    EXPECT_EQ(StageRewardOf(-9999), (StageReward{RewardKind::kRubies, 9999}));
    EXPECT_EQ(StageRewardOf(-5), (StageReward{RewardKind::kRubies, 5}));
    EXPECT_EQ(StageRewardOf(0), (StageReward{RewardKind::kGold, 0}));
    EXPECT_EQ(StageRewardOf(300), (StageReward{RewardKind::kGold, 300}));
}

}  // namespace
}  // namespace app::hud
