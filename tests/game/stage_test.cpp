/*
 * Checks how a run's order of stages is drawn and walked, on the globals of the machine fixture.
 * The tests set globals such as NowStage, Round or difficultyStage, call GameStageInit, NextStage
 * or StageSchedAwake, and read the globals back. Positions count through both loops, 0 to 7 and 8
 * to 15, and RandomStage gives the layout at each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "arcade/random.h"
#include "game/mode.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/stage.h"
#include "game/testplay.h"
#include "machine_fixture.h"

namespace game {
namespace {

using machinetest::Machine;

using StageTest = Machine;

using Order = std::array<std::int8_t, kStagePositions>;

// The draw, done again by hand: position i takes the j-th layout still in the pool.
std::array<std::int8_t, 4> DrawByHand(int first) {
    std::vector<std::int8_t> pool;
    for (int i = 0; i < 4; ++i) pool.push_back(static_cast<std::int8_t>(first + i));
    std::array<std::int8_t, 4> drawn{};
    for (std::size_t i = 0; i < 4; ++i) {
        // The bounds 4, 3, 2, 1 and their order have to match the code under test, since every
        // call moves the shared generator on. With first = 8 the pool is 8, 9, 10, 11: j = 2 takes
        // 10 and closes the gap, so j = 2 again takes 11.
        const auto j = arcade::Random(static_cast<std::uint32_t>(4 - i));
        drawn[i] = pool[j];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(j));
    }
    return drawn;
}

TEST_F(StageTest, GameStageInitDrawsTheFirstFourOfEachLoopAndClearsTheStatistics) {
    std::set<Order> orders;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Nonzero everywhere, so that a value GameStageInit leaves alone shows up below.
        StageClearTime.fill(5);
        StageGoldGet.fill(5);
        StageAwakeEnemy.fill(5);
        StageHitEnemy.fill(5);
        Coin1Clear = 1;
        NowDemo = 1;
        NowStage = 9;
        Round = 1;
        arcade::Seed(seed);
        GameStageInit();

        // The same seed replays the draw, the first loop's four before the second loop's.
        arcade::Seed(seed);
        const auto first = DrawByHand(0);
        const auto second = DrawByHand(8);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(RandomStage[i], first[i]) << seed;
            EXPECT_EQ(RandomStage[4 + i], 4 + static_cast<int>(i));
            EXPECT_EQ(RandomStage[8 + i], second[i]) << seed;
            EXPECT_EQ(RandomStage[12 + i], 12 + static_cast<int>(i));
        }
        EXPECT_TRUE(
            std::is_permutation(RandomStage.begin(), RandomStage.begin() + 4, Order{0, 1, 2, 3}.begin()));
        EXPECT_EQ(NowStage, 0);
        EXPECT_EQ(Round, 0);
        EXPECT_EQ(Coin1Clear, 0);
        EXPECT_EQ(NowDemo, 0);
        for (std::size_t i = 0; i < kStagePositions; ++i) {
            EXPECT_EQ(StageClearTime[i] | StageGoldGet[i] | StageAwakeEnemy[i] | StageHitEnemy[i], 0);
        }
        orders.insert(RandomStage);
    }
    EXPECT_GT(orders.size(), 10u);
}

TEST_F(StageTest, TestPlayStartsAtTheChosenLoopAndStage) {
    TestPlayFlg = kTestPlayFull;
    // The expected values fit a loop and a stage counted from one in the last two numbers: loop 2,
    // stage 3 is position 8 + 2 = 10.
    TestPlayData = {1, 2, 2, 3};
    GameStageInit();
    EXPECT_EQ(Round, 1);
    EXPECT_EQ(NowStage, 10);

    // One stage only: the chosen layout moves to the chosen position, the displaced one takes its place.
    TestPlayFlg = kTestPlayOneStage;
    TestPlayData = {1, 0, 1, 4};
    TestPlayRankData = {2, 0, 0, 0};
    GameStageInit();
    EXPECT_EQ(NowStage, 3);
    EXPECT_EQ(Round, 0);
    // Positions 1 and 3 trade places: 0, 1, 2, 3 becomes 0, 3, 2, 1.
    EXPECT_EQ(RandomStage[1], 3);
    EXPECT_EQ(RandomStage[3], 1);
    EXPECT_TRUE(std::is_permutation(RandomStage.begin(), RandomStage.begin() + 4, Order{0, 1, 2, 3}.begin()));
}

// Every mode plays eight stages, pays a reward after each and ends in the ending.
TEST_F(StageTest, NextStageRunsEachModeForEightStages) {
    struct Case {
        std::int32_t start;
        std::int8_t firstStage;
        std::int8_t nowAfter;
        std::int8_t roundAfter;
        bool redrawn;
    };
    for (const Case c : {Case{0, 0, 0, 0, true}, Case{8, 0, 0, 0, true}, Case{16, 0, 8, 1, false},
                         Case{24, 8, 16, 1, false}}) {
        SCOPED_TRACE(c.start);
        testhooks::ResetHooks();
        arcade::Seed(7);
        GameStageInit();
        // Set after GameStageInit, which puts NowStage and Round back to 0.
        difficultyStage = c.start;
        NowStage = c.firstStage;
        Round = c.firstStage >= 8 ? 1 : 0;
        // Mark the first four positions: a redraw writes them afresh.
        for (std::size_t i = 0; i < 4; ++i) RandomStage[i] = 9;
        for (int stage = 1; stage <= 7; ++stage) {
            EXPECT_EQ(NextStage(), GameModeStageInit);
            EXPECT_EQ(NowStage, c.firstStage + stage);
        }
        EXPECT_EQ(NextStage(), GameModeEnding);
        EXPECT_EQ(NowStage, c.nowAfter);
        EXPECT_EQ(Round, c.roundAfter);
        EXPECT_EQ(difficultyStage, c.start + 8);
        EXPECT_EQ(testhooks::TakeCalls(), std::vector<std::string>(8, "RewardBonus"));
        // This draw gives only layouts 0 to 3, so a 9 still in place proves that none was made.
        EXPECT_EQ(RandomStage[0] != 9, c.redrawn);
        if (c.redrawn) {
            EXPECT_TRUE(
                std::is_permutation(RandomStage.begin(), RandomStage.begin() + 4, Order{0, 1, 2, 3}.begin()));
        }
    }
}

TEST_F(StageTest, RewardIsPaidAfterDifficultyStageMovedOn) {
    difficultyStage = 3;
    NowStage = 3;
    std::int32_t seen = -1;
    // Runs with the reward call and so sees difficultyStage as it stands then; -1 would mean that
    // the hook never ran.
    testhooks::Hooks().after = [&seen](const std::string&) { seen = difficultyStage; };
    NextStage();
    EXPECT_EQ(seen, 4);
}

TEST_F(StageTest, StageSchedAwakeStartsTheRootScriptOfTheLayout) {
    RandomStage[5] = 11;
    NowStage = 5;
    arcade::Actv* task = StageSchedAwake();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->parent, nullptr);
    // Not run yet: the main thread stands at the script's first word.
    EXPECT_EQ(ThreadOf(*task, kMainThreadSlot).pc, machinetest::ScriptOf(machinetest::kStageScript0 + 11));

    // One past the last position, where the mode that starts at 24 leaves NowStage: no task starts
    // and one report is made.
    NowStage = 16;
    EXPECT_EQ(StageSchedAwake(), nullptr);
    EXPECT_EQ(reports_.size(), 1u);
}

}  // namespace
}  // namespace game
