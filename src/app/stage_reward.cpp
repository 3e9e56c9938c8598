/*
 * Reads a stage's reward code from the shared constants table, checking the sign before the cast
 * to an unsigned index.
 */
#include "app/stage_reward.h"

#include <cstddef>

#include "storage/init_table.h"

namespace app {

std::int32_t StageRewardCode(std::int32_t stage) {
    if (!storage::initTable) return 0;
    const auto& rewards = storage::initTable->stageReward;
    if (stage < 0 || static_cast<std::size_t>(stage) >= rewards.size()) return 0;
    return rewards[static_cast<std::size_t>(stage)];
}

}  // namespace app
