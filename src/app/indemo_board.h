// What the stage intro's mission board shows in single play, apart from its nodes: the loop's title and
// round, and for each of the loop's eight stages its reward and whether it is cleared, the best reached,
// or the one about to be played.
#pragma once

#include <array>
#include <cstdint>

#include "app/stage_reward.h"

namespace app::indemo {

inline constexpr int kStagesPerLoop = 8;

struct BoardPlate {
    std::int32_t stage = 0;  // difficulty stage of the plate
    bool ahead = false;      // not reached yet (the plate's dim frame)
    bool cleared = false;
    bool best = false;
    bool current = false;  // the plane stands on it
    StageReward reward;
};

struct Board {
    int title = 0;          // the loop, 0 to 3
    int round = 0;          // 1 to 8
    std::int32_t best = 0;  // the best stage: the mode's record or the previous stage, the higher
    StageReward reward;     // of the stage about to be played
    std::array<BoardPlate, kStagesPerLoop> plates{};
};

// The board of a game that started at `start` and now plays `stage`, with the mode's best stage
// `recordBest` (-1 none).
Board BoardOf(std::int32_t start, std::int32_t stage, std::int32_t recordBest);

}  // namespace app::indemo
