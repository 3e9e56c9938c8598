/*
 * Computes the mission board's values in one pass, so the scene only has to draw them.
 */
#include "app/indemo_board.h"

#include <algorithm>

namespace app::indemo {

Board BoardOf(std::int32_t start, std::int32_t stage, std::int32_t recordBest) {
    Board board;
    board.title = stage / kStagesPerLoop;
    board.round = stage % kStagesPerLoop + 1;
    // At stage 10 a record of 6 gives 9. At stage 0 without a record it is -1, so no plate of a
    // game started at 0 is marked.
    board.best = std::max(recordBest, stage - 1);
    board.reward = StageRewardOf(StageRewardCode(stage));
    for (int c = 0; c < kStagesPerLoop; ++c) {
        BoardPlate& plate = board.plates[static_cast<std::size_t>(c)];
        plate.stage = start + c;
        plate.ahead = stage < plate.stage;
        plate.cleared = plate.stage < stage;
        plate.best = plate.stage == board.best;
        plate.current = plate.stage == stage;
        plate.reward = StageRewardOf(StageRewardCode(plate.stage));
    }
    return board;
}

}  // namespace app::indemo
