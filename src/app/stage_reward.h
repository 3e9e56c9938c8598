// What a stage's reward code pays: points (codes of -10000 and below, by ten thousands), rubies (-9999 to
// -1) or gold (0 and more). The head-up display's reward plate and the stage intro's board show it.
#pragma once

#include <cstdint>

namespace app {

enum class RewardKind : int { kPoints = 0, kRubies = 1, kGold = 2 };

inline constexpr std::int32_t kRewardPointsUnit = 10000;

struct StageReward {
    RewardKind kind = RewardKind::kGold;
    std::int32_t amount = 0;
    friend bool operator==(const StageReward&, const StageReward&) = default;
};

constexpr StageReward StageRewardOf(std::int32_t code) {
    if (code <= -kRewardPointsUnit) return {RewardKind::kPoints, code / -kRewardPointsUnit};
    if (code < 0) return {RewardKind::kRubies, -code};
    return {RewardKind::kGold, code};
}

// The reward code of stage `stage` from the constants table (0 when it is not loaded or out of range).
std::int32_t StageRewardCode(std::int32_t stage);

}  // namespace app
