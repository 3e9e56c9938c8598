// The difficulty rank, the player grade and the stage medals.
#include "game/rank.h"

#include <algorithm>
#include <cstdint>

#include "arcade/assert.h"
#include "game/boot.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/stage.h"

namespace game {

std::int16_t EnemyRank = 0;
// Written by RankCalc together with FireAllowLength, which holds a squared distance.
std::int16_t FireAllowAngle = 0;
std::int16_t FireAllowLength = 0;
// The Ex pair comes from ExRankCalc, which shifts the same terms by its arguments.
std::int16_t FireAllowAngleEx = 0;
std::int16_t FireAllowLengthEx = 0;
std::int16_t GoldPrizeCnt = 0;
std::array<std::int16_t, kMedals> ClearTimeDisp{};

namespace {

// EnemyFireLength: the first pair whose bound exceeds a distance value gives the squared distance.
struct FireLength {
    std::int16_t bound;
    std::int16_t squared;
};
// Bounds rise while the distances shrink, from 150 squared to 30 squared, so a higher d allows a
// shorter distance. The order matters because the first match wins.
constexpr std::array<FireLength, 10> EnemyFireLength{{
    {30, 22500},
    {40, 16900},
    {48, 12100},
    {52, 8100},
    {58, 6400},
    {62, 4900},
    {65, 3600},
    {68, 2500},
    {72, 1600},
    {79, 900},
}};

std::int16_t FireLengthFor(std::int64_t d) {
    for (const FireLength& entry : EnemyFireLength) {
        // The bound itself is excluded: d = 30 skips the first pair and gives 16900.
        if (entry.bound > d) return entry.squared;
    }
    // From 79 up no bound exceeds d, and the shortest distance, 900, stays in force.
    return EnemyFireLength.back().squared;
}

// Upper bounds of v = 2 × (3b + c + p) for EnemyRank 0, 1 and 2; above the last, rank 3.
constexpr std::array<std::int64_t, 3> kRankBounds{16, 26, 40};

constexpr int kStagesPerRankStep = 12;  // b = difficultyStage / 12
constexpr int kStagesPerStageStep = 3;  // c = difficultyStage / 3
constexpr std::int64_t kMaxExRank = 3;
constexpr std::int64_t kMaxExStage = 15;
constexpr std::int64_t kMaxExPower = 7;

// Player 0's main-shot and sub-shot levels while its ship is under control, else 0.
std::int64_t PowerTerm() {
    const _player& p = Player[0];
    if ((p.state & playerstate::kPlaying) == 0) return 0;
    return std::int64_t{p.mainShotLevel} + p.subShotLevel;
}

// Grade rows, 0 the best: a player matches a row with at least its stages and hit ratio.
struct GradeRow {
    int stages;
    int ratio;
};
// Rows are tried from the top and the first match wins. With 8 stages and a ratio of 80, row 3
// fails on the ratio and row 4 matches, giving grade 4.
constexpr std::array<GradeRow, kWorstGrade + 1> kGrades{{
    {16, 0},
    {13, 0},
    {10, 84},
    {8, 88},
    {7, 0},
    {6, 88},
    {6, 0},
    {5, 88},
    {5, 0},
    {4, 0},
    {3, 0},
    {2, 0},
    {1, 0},
    {0, 0},
}};

// The medal bounds of one stage layout. The time's second value is kept with the table but not used.
struct MedalBounds {
    std::int16_t timeLimit;  // seconds
    std::int16_t timeSpare;
    std::int16_t goldItems;
    std::int16_t silverItems;
    std::int16_t goldRatio;  // percent
    std::int16_t silverRatio;
};
constexpr std::array<MedalBounds, kStagesPerLoop> kMedalTable{{
    {85, 91, 0, 0, 90, 85},
    {125, 131, 21, 19, 89, 84},
    {100, 106, 26, 24, 90, 85},
    {125, 126, 19, 17, 88, 83},
    {105, 111, 20, 18, 88, 83},
    {120, 126, 19, 17, 86, 81},
    {135, 141, 32, 30, 90, 85},
    {135, 141, 8, 6, 86, 81},
}};

constexpr int kFramesPerSecond = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int kMedalsPerStage = 3;

std::int16_t GoldSilverMedal(std::int64_t value, std::int16_t gold, std::int16_t silver) {
    if (value >= gold) return kMedalGold;
    if (value >= silver) return kMedalSilver;
    return 0;
}

}  // namespace

// At difficultyStage 12 with a power of 4, b = 1 and c = 4. The angle is 4 + 9 + 12 + 9 = 34, v is
// 22 and gives rank 1, and the length value 37 gives 16900.
int RankCalc() {
    const std::int64_t s = difficultyStage;
    const std::int64_t b = s / kStagesPerRankStep;
    const std::int64_t c = s / kStagesPerStageStep;
    const std::int64_t p = PowerTerm();
    FireAllowAngle = static_cast<std::int16_t>(p + 9 * b + 3 * c + 9);
    const std::int64_t v = 2 * (3 * b + c + p);
    const auto rank =
        std::find_if(kRankBounds.begin(), kRankBounds.end(), [v](std::int64_t bound) { return v <= bound; });
    // When v is above 40 the search ends past the last bound, and that position is rank 3.
    EnemyRank = static_cast<std::int16_t>(rank - kRankBounds.begin());
    FireAllowLength = FireLengthFor(2 * p + 6 + 7 * b + 4 * c);
    return EnemyRank;
}

// The arguments are offsets on the terms of RankCalc. With all of them 0 the results equal
// RankCalc's until a clamp takes effect, for instance a power of 8 cut to 7. Outside kSystemGame
// the last values stay.
void ExRankCalc(int rankStep, int stageStep, int /*spare*/, int powerStep) {
    if (SystemMode != kSystemGame) return;
    const std::int64_t s = difficultyStage;
    const std::int64_t e = std::clamp<std::int64_t>(rankStep + s / kStagesPerRankStep, 0, kMaxExRank);
    const std::int64_t c = std::clamp<std::int64_t>(stageStep + s / kStagesPerStageStep, 0, kMaxExStage);
    const std::int64_t g = std::clamp<std::int64_t>(powerStep + PowerTerm(), 0, kMaxExPower);
    FireAllowAngleEx = static_cast<std::int16_t>(9 * e + 3 * c + g + 9);
    FireAllowLengthEx = FireLengthFor(7 * e + 4 * c + 2 * g + 6);
}

int PlayerGrade(int n) {
    if (arcade::AssertLog(n < 0 || n >= kPlayers, "PlayerGrade", "Illegal player")) return kWorstGrade;
    const _player& player = Player[static_cast<std::size_t>(n)];
    const int first = player.startStage;
    const int last = NowStage;
    std::int64_t ratio = 0;
    if (first <= last) {
        std::int64_t awake = 0;
        std::int64_t hit = 0;
        // Positions outside the statistics count nothing.
        for (int i = std::max(first, 0); i <= std::min(last, static_cast<int>(kStagePositions) - 1); ++i) {
            awake += StageAwakeEnemy[static_cast<std::size_t>(i)];
            hit += StageHitEnemy[static_cast<std::size_t>(i)];
        }
        // Whole percent, rounded down: 879 hits of 1000 count as 87 and miss a bound of 88. With
        // no enemies the ratio stays 0.
        if (awake != 0) ratio = hit * 100 / awake;
    }
    // Negative while stageReached still holds its initial −1; no row matches then and the worst
    // grade is returned.
    const int stages = player.stageReached - first;
    for (std::size_t i = 0; i < kGrades.size(); ++i) {
        if (stages >= kGrades[i].stages && ratio >= kGrades[i].ratio) return static_cast<int>(i);
    }
    return kWorstGrade;
}

int GoldSilver() {
    GoldPrizeCnt = 0;
    std::int64_t ratio = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStagesPerLoop); ++i) {
        // Each position owns three consecutive words: time, gold items, hit ratio.
        const std::size_t medal = kMedalsPerStage * i;
        const int layout = RandomStage[i];
        if (arcade::AssertLog(layout < 0 || layout >= kStagesPerLoop, "GoldSilver", "Illegal stage")) {
            GlobalWork[medal] = GlobalWork[medal + 1] = GlobalWork[medal + 2] = 0;
            continue;
        }
        // Bounds belong to the layout played, while the statistics are indexed by position i.
        const MedalBounds& bounds = kMedalTable[static_cast<std::size_t>(layout)];

        // Part seconds are dropped, so a limit of 85 is still met at 5159 frames.
        const int seconds = StageClearTime[i] / kFramesPerSecond;
        // Minutes, tens and units of the seconds: 95 seconds become 1, 3, 5.
        ClearTimeDisp[medal] = static_cast<std::int16_t>(seconds / kSecondsPerMinute);
        ClearTimeDisp[medal + 1] = static_cast<std::int16_t>(seconds % kSecondsPerMinute / 10);
        ClearTimeDisp[medal + 2] = static_cast<std::int16_t>(seconds % 10);
        GlobalWork[medal] = seconds <= bounds.timeLimit ? kMedalGold : 0;

        // For layout 0 both item bounds are 0, so a count of 0 already earns gold.
        GlobalWork[medal + 1] = GoldSilverMedal(StageGoldGet[i], bounds.goldItems, bounds.silverItems);

        // Avoids a division by zero. The 1 is stored in the shared statistics, so a later
        // PlayerGrade counts it too.
        if (StageAwakeEnemy[i] == 0) StageAwakeEnemy[i] = 1;
        ratio = std::int64_t{StageHitEnemy[i]} * 100 / StageAwakeEnemy[i];
        GlobalWork[medal + 2] = GoldSilverMedal(ratio, bounds.goldRatio, bounds.silverRatio);
    }
    std::int32_t sum = 0;
    for (std::size_t m = 0; m < kMedals; ++m) sum += GlobalWork[m];
    // The sum of the medal values, not the number of medals.
    GoldPrizeCnt = static_cast<std::int16_t>(sum);
    // The ratio of the last position whose layout was legal, 0 if there was none.
    return static_cast<int>(ratio);
}

}  // namespace game
