/*
 * Checks the board BoardOf builds from a loop's first stage, the current stage and the record. The
 * reward amounts come from a global table, which SetUp fills anew for each test and TearDown
 * drops. One test stands inside a loop, the other on a loop's opening stage under three records.
 */
#include "app/indemo_board.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "storage/init_table.h"

namespace app::indemo {
namespace {

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        storage::initTable = std::make_unique<storage::InitTable>();
        auto& rewards = storage::initTable->stageReward;
        // Stage s pays s + 1 gold, except a few that pay rubies or points.
        std::iota(rewards.begin(), rewards.end(), 1);
        // Negative entries pay something other than gold: -30 reads as 30 rubies and -20000 as 2
        // points, one per 10000.
        rewards[25] = -30;
        rewards[26] = -20000;
    }
    void TearDown() override { storage::initTable.reset(); }
};

TEST_F(BoardTest, TheFourthModeShowsTheLastLoopsTitleAndStages) {
    const Board board = BoardOf(24, 26, -1);
    EXPECT_EQ(board.title, 3);
    EXPECT_EQ(board.round, 3);
    for (int c = 0; c < kStagesPerLoop; ++c) {
        const BoardPlate& plate = board.plates[static_cast<std::size_t>(c)];
        SCOPED_TRACE(c);
        EXPECT_EQ(plate.stage, 24 + c);
        EXPECT_EQ(plate.cleared, c < 2);
        EXPECT_EQ(plate.ahead, c > 2);
        EXPECT_EQ(plate.current, c == 2);
    }
    EXPECT_EQ(board.plates[1].reward, (StageReward{RewardKind::kRubies, 30}));
    EXPECT_EQ(board.reward, (StageReward{RewardKind::kPoints, 2}));
    EXPECT_EQ(board.best, 25);
}

TEST_F(BoardTest, TheFirstStageOfALoopHasNothingCleared) {
    struct Case {
        std::int32_t record;
        std::int32_t best;
    };
    for (const Case c : {Case{-1, 7}, Case{3, 7}, Case{12, 12}}) {
        SCOPED_TRACE(c.record);
        const Board board = BoardOf(8, 8, c.record);
        EXPECT_EQ(board.title, 1);
        EXPECT_EQ(board.round, 1);
        EXPECT_EQ(board.best, c.best) << "the record or the previous stage, whichever is higher";
        // A best of 7 lies before the first plate, stage 8, so no plate is marked. A record of 12
        // marks stage 12 yet clears nothing, because clearing follows the current stage.
        for (const BoardPlate& plate : board.plates) {
            EXPECT_FALSE(plate.cleared) << plate.stage;
            EXPECT_EQ(plate.best, plate.stage == c.best) << plate.stage;
        }
        EXPECT_TRUE(board.plates[0].current);
        EXPECT_EQ(board.reward, (StageReward{RewardKind::kGold, 9}));
    }
}

}  // namespace
}  // namespace app::indemo
