// The hooks that pay: bombs bought in play, the affordability check and the stage reward, on whatever
// balance a save file held.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "case_name.h"
#include "game/stage.h"
#include "game/upcalls.h"
#include "storage/init_table.h"
#include "storage/records.h"

namespace app {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// The magnitude, 2147483648, is one more than kIntMax, so this price or reward cannot be negated
// within 32 bits.
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Each test gets fresh records in the globals the hooks work on, so one case's balances cannot
// leak into the next. The user() reference is valid only between SetUp and TearDown.
class WalletTest : public ::testing::Test {
  protected:
    void SetUp() override {
        storage::userInfo = std::make_unique<storage::UserInfo>();
        storage::initTable = std::make_unique<storage::InitTable>();
    }
    void TearDown() override {
        storage::userInfo.reset();
        storage::initTable.reset();
        // The stage number is a global that outlives the records, so it has to be put back by
        // hand.
        game::difficultyStage = 0;
    }
    storage::UserInfo& user() { return *storage::userInfo; }
};

// ---- RewardBonus ----

struct RewardCase {
    const char* name;
    // Sign and size choose the currency: a positive reward is gold, -1 to -9999 is that many
    // rubies, and -10000 or lower is one point for each full 10000.
    std::int32_t reward;
    std::int32_t gold, ruby, points;  // before; points in both counters
    std::int32_t goldAfter, rubyAfter, pointsAfter;
};

class RewardBonusTest : public WalletTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardBonusTest, PaysTheClearedStagesReward) {
    const RewardCase& c = GetParam();
    constexpr int kCleared = 4;
    storage::initTable->stageReward[kCleared] = c.reward;
    storage::initTable->stageReward[kCleared + 1] = 777;  // the stage now starting
    // The hook pays for the stage before this one, so entry 4 is due. Reading entry 5 would pay
    // 777 gold, an amount no case expects.
    game::difficultyStage = kCleared + 1;
    user().gold = c.gold;
    user().ruby = c.ruby;
    user().totalpt = user().rewardpt = c.points;

    game::RewardBonus();

    EXPECT_EQ(user().gold, c.goldAfter);
    EXPECT_EQ(user().ruby, c.rubyAfter);
    EXPECT_EQ(user().totalpt, c.pointsAfter);
    EXPECT_EQ(user().rewardpt, c.pointsAfter);
}

// -25000 gives 2 points and drops the remaining 5000, so 10 becomes 12. A payment that would pass
// a cap stops at it: kMaxGold - 100 plus 300 ends at kMaxGold. A balance already above the cap is
// neither cut down nor added to.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardBonusTest,
    ::testing::Values(
        RewardCase{"PointsByTenThousands", -25000, 10, 10, 10, 10, 10, 12},
        RewardCase{"OnePointAtTheBoundary", -10000, 10, 10, 10, 10, 10, 11},
        RewardCase{"RubiesJustAboveTheBoundary", -9999, 10, 10, 10, 10, 10009, 10},
        RewardCase{"Rubies", -5, 10, 10, 10, 10, 15, 10}, RewardCase{"Gold", 300, 10, 10, 10, 310, 10, 10},
        RewardCase{"GoldStopsAtItsCap", 300, storage::kMaxGold - 100, 0, 0, storage::kMaxGold, 0, 0},
        RewardCase{"RubiesStopAtTheirCap", -5, 0, storage::kMaxRuby - 1, 0, 0, storage::kMaxRuby, 0},
        RewardCase{"PointsStopAtTheLargestCount", -25000, 0, 0, kIntMax - 1, 0, 0, kIntMax},
        RewardCase{"BalanceLoadedAboveTheCapStays", 300, kIntMax, 0, 0, kIntMax, 0, 0},
        RewardCase{"LowestRewardIsPoints", kIntMin, 0, 0, 0, 0, 0, 214748}),
    CaseName<RewardCase>);

TEST_F(WalletTest, NoRewardOutsideTheStages) {
    // Filling the whole table makes a payment for one of these stage numbers visible. The balance
    // is not reset inside the loop, so it must stay 0 throughout.
    storage::initTable->stageReward.fill(300);
    for (const std::int32_t stage : {0, 33, -1}) {
        SCOPED_TRACE(stage);
        game::difficultyStage = stage;
        game::RewardBonus();
        EXPECT_EQ(user().gold, 0);
    }
}

// ---- UsedGoldBomb ----

struct BombCase {
    const char* name;
    std::int32_t bought;
    std::int32_t price;
    std::int32_t gold, ruby;
    std::int32_t goldAfter, rubyAfter, boughtAfter;
};

class UsedGoldBombTest : public WalletTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(UsedGoldBombTest, PaysTheBombsPriceWhenItCan) {
    const BombCase& c = GetParam();
    // The number of bombs already bought selects the price. The other entries cost 1 gold, so
    // picking the wrong one takes a different amount.
    storage::initTable->bombPrice.fill(1);
    if (c.bought < storage::kMaxGoldBombs)
        storage::initTable->bombPrice[static_cast<std::size_t>(c.bought)] = c.price;
    user().goldBombs = c.bought;
    user().gold = c.gold;
    user().ruby = c.ruby;

    game::UsedGoldBomb();

    EXPECT_EQ(user().gold, c.goldAfter);
    EXPECT_EQ(user().ruby, c.rubyAfter);
    EXPECT_EQ(user().goldBombs, c.boughtAfter);
}

// A negative price is paid in rubies, so -20 takes 50 rubies down to 30. A refused purchase leaves
// both balances and the count alone. Even a price of 0 is refused when the loaded gold is -5,
// since -5 does not cover 0.
INSTANTIATE_TEST_SUITE_P(Bombs, UsedGoldBombTest,
                         ::testing::Values(BombCase{"Gold", 0, 500, 1000, 50, 500, 50, 1},
                                           BombCase{"Rubies", 2, -20, 1000, 50, 1000, 30, 3},
                                           BombCase{"ExactGold", 1, 500, 500, 0, 0, 0, 2},
                                           BombCase{"GoldShort", 0, 500, 499, 1000, 499, 1000, 0},
                                           BombCase{"RubiesShort", 0, -20, 1000, 19, 1000, 19, 0},
                                           BombCase{"ThreeBoughtAlready", 3, 0, 1000, 1000, 1000, 1000, 3},
                                           BombCase{"LowestPriceIsNeverPaid", 0, kIntMin, kIntMax, kIntMax,
                                                    kIntMax, kIntMax, 0},
                                           BombCase{"NegativeBalanceLoaded", 0, 0, -5, 0, -5, 0, 0}),
                         CaseName<BombCase>);

// ---- CheckCost ----

struct CostCase {
    const char* name;
    std::int32_t cost, gold, ruby;
    int affordable;
};

class CheckCostTest : public WalletTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(CheckCostTest, AnswersWhetherTheBalanceCovers) {
    const CostCase& c = GetParam();
    user().gold = c.gold;
    user().ruby = c.ruby;
    EXPECT_EQ(game::CheckCost(c.cost), c.affordable);
}

// An exact balance is enough, and one currency does not stand in for the other: a cost of 101 gold
// is not covered by 100 gold and 500 rubies.
INSTANTIATE_TEST_SUITE_P(Costs, CheckCostTest,
                         ::testing::Values(CostCase{"GoldExact", 100, 100, 0, 1},
                                           CostCase{"GoldShort", 101, 100, 500, 0},
                                           CostCase{"Free", 0, 0, 0, 1}, CostCase{"RubiesExact", -5, 0, 5, 1},
                                           CostCase{"RubiesShort", -6, 500, 5, 0},
                                           CostCase{"LowestCost", kIntMin, kIntMax, kIntMax, 0},
                                           CostCase{"LargestCost", kIntMax, kIntMax, 0, 1}),
                         CaseName<CostCase>);

}  // namespace
}  // namespace app
