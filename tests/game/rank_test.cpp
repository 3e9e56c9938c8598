#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "arcade/assert.h"
#include "game/boot.h"
#include "game/player.h"
#include "game/rank.h"
#include "game/seq/task.h"
#include "game/stage.h"

namespace game {
namespace {

class RankTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerStartupInit();
        difficultyStage = 0;
        NowStage = 0;
        SystemMode = kSystemGame;
        StageClearTime.fill(0);
        StageGoldGet.fill(0);
        StageAwakeEnemy.fill(0);
        StageHitEnemy.fill(0);
        GlobalWork.fill(-1);
        arcade::SetAssertObserver(
            [this](std::string_view where, std::string_view) { reports_.emplace_back(where); });
    }
    void TearDown() override { arcade::SetAssertObserver({}); }

    static void Power(std::uint16_t state, int main, int sub) {
        Player[0].state = state;
        Player[0].mainShotLevel = main;
        Player[0].subShotLevel = sub;
    }

    std::vector<std::string> reports_;
};

TEST_F(RankTest, RankFollowsTheStageScaleAndPlayerZerosPower) {
    struct Case {
        std::int32_t stage;
        std::uint16_t state;
        int main, sub;
        std::int16_t angle, rank, length;
    };
    constexpr std::uint16_t kPlay = playerstate::kInPlay;
    constexpr std::uint16_t kAway = playerstate::kFlyingInGame;  // no power term while not playing
    const std::array cases{
        Case{0, kAway, 4, 4, 9, 0, 22500},   Case{31, kPlay, 4, 4, 65, 3, 900},
        Case{31, kAway, 4, 4, 57, 2, 4900},   // v = 32, d = 60
        Case{6, kPlay, 3, 3, 21, 0, 22500},   // v = 16 is still rank 0; d = 26
        Case{6, kPlay, 4, 3, 22, 1, 22500},   // v = 18; d = 28
        Case{15, kPlay, 0, 0, 33, 0, 16900},  // d = 33
        Case{12, kPlay, 0, 0, 30, 0, 22500},  // d = 29, below the first bound 30
        Case{12, kPlay, 1, 0, 31, 0, 16900},  // d = 31
        Case{12, kPlay, 3, 3, 36, 1, 12100},  // v = 26 is rank 1; d = 41
        Case{12, kPlay, 4, 3, 37, 2, 12100},  // v = 28; d = 43
        Case{15, kPlay, 4, 4, 41, 2, 8100},   // v = 32; d = 49
        Case{24, kPlay, 3, 3, 57, 2, 3600},   // v = 40 is still rank 2; d = 64
        Case{24, kPlay, 4, 3, 58, 3, 2500},   // v = 42; d = 66
        Case{24, kPlay, 4, 4, 59, 3, 1600},   // v = 44; d = 68
    };
    for (const Case& c : cases) {
        difficultyStage = c.stage;
        Power(c.state, c.main, c.sub);
        EXPECT_EQ(RankCalc(), c.rank) << c.stage << " " << c.main << "+" << c.sub;
        EXPECT_EQ(EnemyRank, c.rank);
        EXPECT_EQ(FireAllowAngle, c.angle) << c.stage << " " << c.main << "+" << c.sub;
        EXPECT_EQ(FireAllowLength, c.length) << c.stage << " " << c.main << "+" << c.sub;
    }
}

TEST_F(RankTest, ExRankCalcLimitsItsTermsAndRunsOnlyInTheGameMachine) {
    struct Case {
        std::int32_t stage;
        int rankStep, stageStep, powerStep;
        std::int16_t angle, length;
    };
    Power(playerstate::kInPlay, 2, 1);  // p = 3
    const std::array cases{
        Case{0, 0, 0, -3, 9, 22500},       // e = c = g = 0
        Case{0, 10, -50, 100, 43, 12100},  // e 3, c 0, g 7: d = 21 + 14 + 6 = 41
        Case{31, 0, 20, 0, 75, 900},       // e 2, c 15, g 3: d = 86
        Case{12, -5, 0, 0, 24, 22500},     // e 0, c 4, g 3: d = 28
    };
    for (const Case& c : cases) {
        difficultyStage = c.stage;
        ExRankCalc(c.rankStep, c.stageStep, 12345, c.powerStep);
        EXPECT_EQ(FireAllowAngleEx, c.angle) << c.stage << " " << c.rankStep;
        EXPECT_EQ(FireAllowLengthEx, c.length) << c.stage << " " << c.rankStep;
    }
    SystemMode = kSystemIdol;
    ExRankCalc(3, 15, 0, 7);
    EXPECT_EQ(FireAllowAngleEx, cases.back().angle);
    EXPECT_EQ(FireAllowLengthEx, cases.back().length);
}

TEST_F(RankTest, GradeRatesStagesAndTheHitRatioOfTheRun) {
    struct Case {
        std::int8_t start;
        std::int16_t reached;
        std::int8_t now;
        std::int16_t awake, hit;  // in each position of the run
        int grade;
    };
    const std::array cases{
        Case{0, 16, 15, 10, 0, 0},   // sixteen stages: the best whatever the ratio
        Case{0, 10, 9, 100, 84, 2},  // 84 %
        Case{0, 10, 9, 100, 83, 4},  // 83 %: not 2, not 3 (8 stages and 88 %), 4 needs 7 stages
        Case{0, 8, 7, 100, 88, 3},    Case{0, 6, 5, 100, 88, 5},
        Case{0, 6, 5, 100, 87, 6},    Case{2, 3, 2, 100, 100, 12},  // one stage
        Case{2, 12, 11, 100, 84, 2},                                // ten stages from a later start
        Case{0, 0, 0, 0, 0, 13},                                    // no stage; no enemy gives a ratio of 0
        Case{0, -1, 0, 100, 100, 13},                               // reached below the start: no row
        Case{5, 9, 3, 100, 100, 9},  // a start after NowStage: ratio 0, four stages
    };
    for (const Case& c : cases) {
        StageAwakeEnemy.fill(0);
        StageHitEnemy.fill(0);
        for (int i = c.start; i <= c.now; ++i) {
            StageAwakeEnemy[static_cast<std::size_t>(i)] = c.awake;
            StageHitEnemy[static_cast<std::size_t>(i)] = c.hit;
        }
        // Positions outside the run do not count.
        if (c.now + 1 < 16) StageAwakeEnemy[static_cast<std::size_t>(c.now + 1)] = 1000;
        if (c.start > 0 && c.start <= c.now) StageAwakeEnemy[static_cast<std::size_t>(c.start - 1)] = 1000;
        Player[1].startStage = c.start;
        Player[1].stageReached = c.reached;
        NowStage = c.now;
        EXPECT_EQ(PlayerGrade(1), c.grade) << int{c.start} << "-" << c.reached << " " << c.hit;
    }
    EXPECT_EQ(PlayerGrade(4), kWorstGrade);
    EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(RankTest, MedalsOfALoop) {
    // Stage i plays layout 7 - i.
    for (std::size_t i = 0; i < 8; ++i) RandomStage[i] = static_cast<std::int8_t>(7 - i);
    struct Case {
        std::int16_t clearTime, gold, awake, hit;
        std::array<std::int32_t, 3> medals;
        std::array<std::int16_t, 3> time;
    };
    // Layouts 7, 6, ..., 0 (time limit, gold/silver items, gold/silver ratio):
    const std::array<Case, 8> cases{{
        {135 * 60 + 59, 8, 100, 86, {2, 2, 2}, {2, 1, 5}},  // 7: 135 s, 8 items, 86 %
        {136 * 60, 31, 100, 85, {0, 1, 1}, {2, 1, 6}},      // 6: 136 s, silver 30, 85 % silver
        {0, 18, 100, 80, {2, 1, 0}, {0, 0, 0}},             // 5: 19/17 items, 81 % silver
        {105 * 60, 20, 0, 0, {2, 2, 0}, {1, 4, 5}},         // 4: no enemy: counted as one
        {125 * 60, 17, 0, 1, {2, 1, 2}, {2, 0, 5}},         // 3: 1 of "1" enemy: 100 %
        {101 * 60, 24, 200, 170, {0, 1, 1}, {1, 4, 1}},     // 2: 85 %
        {59, 0, 3, 2, {2, 0, 0}, {0, 0, 0}},                // 1: 21/19 items; 66 %
        {85 * 60, 0, 10, 9, {2, 2, 2}, {1, 2, 5}},          // 0: no item needed; 90 %
    }};
    int expectedSum = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        StageClearTime[i] = cases[i].clearTime;
        StageGoldGet[i] = cases[i].gold;
        StageAwakeEnemy[i] = cases[i].awake;
        StageHitEnemy[i] = cases[i].hit;
        for (const std::int32_t m : cases[i].medals) expectedSum += m;
    }
    EXPECT_EQ(GoldSilver(), 90);  // the last stage's ratio
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(GlobalWork[3 * i + k], cases[i].medals[k]) << "stage " << i << " medal " << k;
            EXPECT_EQ(ClearTimeDisp[3 * i + k], cases[i].time[k]) << "stage " << i << " digit " << k;
        }
    }
    EXPECT_EQ(GoldPrizeCnt, expectedSum);
    EXPECT_EQ(StageAwakeEnemy[3], 1);
    EXPECT_EQ(StageAwakeEnemy[4], 1);
}

}  // namespace
}  // namespace game
