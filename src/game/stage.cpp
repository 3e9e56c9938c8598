// The stage order, the start of a stage's root script and the advance after a cleared stage.
#include "game/stage.h"

#include <algorithm>

#include "arcade/assert.h"
#include "arcade/image.h"
#include "arcade/layout.h"
#include "arcade/random.h"
#include "game/mode.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/testplay.h"
#include "game/upcalls.h"

namespace game {

std::array<std::int8_t, kStagePositions> RandomStage{};
std::int8_t NowStage = 0;
std::int8_t Round = 0;
std::int32_t difficultyMode = 0;
std::int32_t difficultyStage = 0;
std::int32_t difficultyStart = 0;
std::array<std::int16_t, kStagePositions> StageClearTime{};
std::array<std::int16_t, kStagePositions> StageGoldGet{};
std::array<std::int16_t, kStagePositions> StageAwakeEnemy{};
std::array<std::int16_t, kStagePositions> StageHitEnemy{};
std::int16_t Coin1Clear = 0;

namespace {

constexpr int kDrawnPositions = 4;  // the first four positions of a loop are drawn
constexpr std::size_t kFirstLoopDraw = 0;
constexpr std::size_t kSecondLoopDraw = 8;
constexpr std::uint32_t kWordBytes = 4;
constexpr std::int32_t kLastRedraw = 23;  // positions 0-3 are drawn again up to this difficultyStage

// The difficultyStage values after which a game's eighth stage has been played.
constexpr std::array<std::int32_t, 3> kEndingStages{8, 16, 32};
constexpr std::int32_t kSecondRoundEnding = 24;
// The entry of TestPlayRankData that names the position a one-stage test puts its layout at.
constexpr std::size_t kTestRankPosition = 0;

// Positions first..first+3 get layouts first..first+3 in random order, drawn without replacement.
void DrawFour(std::size_t first) {
    std::array<std::int8_t, kDrawnPositions> pool{};
    for (int i = 0; i < kDrawnPositions; ++i)
        pool[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(first + static_cast<std::size_t>(i));
    int left = kDrawnPositions;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kDrawnPositions); ++i) {
        const auto j = static_cast<std::size_t>(arcade::Random(static_cast<std::uint32_t>(left)));
        RandomStage[first + i] = pool[j];
        std::copy(pool.begin() + static_cast<std::ptrdiff_t>(j) + 1, pool.begin() + left,
                  pool.begin() + static_cast<std::ptrdiff_t>(j));
        --left;
    }
}

void SetTestStart() {
    Round = static_cast<std::int8_t>(TestPlayData[testdata::kLoop] - 1);
    NowStage = static_cast<std::int8_t>(TestPlayData[testdata::kStage] - 1 + kStagesPerLoop * Round);
}

// A one-stage test can put one of the first four layouts at one of the first four positions.
void MoveTestLayout() {
    const int position = TestPlayRankData[kTestRankPosition];
    const int stage = TestPlayData[testdata::kStage];
    if (position < 1 || position > kDrawnPositions || stage < 1 || stage > kDrawnPositions) return;
    const auto to = static_cast<std::size_t>(position - 1);
    const auto layout = static_cast<std::int8_t>(stage - 1);
    const auto from = std::find(RandomStage.begin(), RandomStage.begin() + kDrawnPositions, layout);
    std::swap(*from, RandomStage[to]);
}

}  // namespace

void GameStageInit() {
    NowDemo = 0;
    Coin1Clear = 0;
    StageClearTime.fill(0);
    StageGoldGet.fill(0);
    StageAwakeEnemy.fill(0);
    StageHitEnemy.fill(0);
    for (std::size_t i = 0; i < kStagePositions; ++i) RandomStage[i] = static_cast<std::int8_t>(i);
    switch (TestPlayFlg) {
        case kTestPlayFull:
            SetTestStart();
            break;
        case kTestPlayOneStage:
            SetTestStart();
            MoveTestLayout();
            break;
        default:
            DrawFour(kFirstLoopDraw);
            DrawFour(kSecondLoopDraw);
            NowStage = 0;
            Round = 0;
            break;
    }
}

arcade::Actv* StageSchedAwake() {
    const arcade::ImageAddress table = arcade::layout::SequenceTable(arcade::layout::seq::kStageScripts);
    if (arcade::AssertLog(NowStage < 0 || static_cast<std::size_t>(NowStage) >= kStagePositions,
                          "StageSchedAwake", "Illegal NowStage")) {
        return nullptr;
    }
    const auto layout = static_cast<std::uint32_t>(
        static_cast<std::uint8_t>(RandomStage[static_cast<std::size_t>(NowStage)]));
    const arcade::ImageAddress script = arcade::Image().pointerAt(table + layout * kWordBytes);
    return SequenceAwake(kAwakeRoot, script);
}

int NextStage() {
    ++NowStage;
    ++difficultyStage;
    if (NowStage == kStagesPerLoop && difficultyStage <= kLastRedraw) {
        DrawFour(kFirstLoopDraw);
        NowStage = 0;
    }
    RewardBonus();
    if (std::find(kEndingStages.begin(), kEndingStages.end(), difficultyStage) != kEndingStages.end()) {
        return GameModeEnding;
    }
    if (difficultyStage == kSecondRoundEnding) {
        Round = 1;
        return GameModeEnding;
    }
    return GameModeStageInit;
}

}  // namespace game
