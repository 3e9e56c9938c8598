// The hooks that pay: a bomb bought in play, the check whether a price can be paid, the stage reward.
#include <cstdint>
#include <limits>

#include "app/hooks/wallet.h"
#include "game/stage.h"
#include "game/upcalls.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace game {
namespace {

// A stage reward of this or less is points: the value divided by this.
constexpr std::int32_t kPointsRewardUnit = -10000;

void SaveWallet() { storage::SaveManager::getInstance()->saveDataStruct(); }

}  // namespace

void UsedGoldBomb() {
    if (!storage::userInfo || !storage::initTable) return;
    storage::UserInfo& user = *storage::userInfo;
    const std::int32_t bought = user.goldBombs;
    if (bought < 0 || bought >= storage::kMaxGoldBombs) return;
    const std::int64_t price = storage::initTable->bombPrice[static_cast<std::size_t>(bought)];
    if (price < 0) {
        if (!app::wallet::Covers(user.ruby, -price)) return;
        user.ruby = app::wallet::Subtract(user.ruby, -price);
    } else {
        if (!app::wallet::Covers(user.gold, price)) return;
        user.gold = app::wallet::Subtract(user.gold, price);
    }
    SaveWallet();
    ++user.goldBombs;
}

int CheckCost(int cost) {
    if (!storage::userInfo) return 0;
    const std::int64_t amount = cost;
    if (amount < 0) return app::wallet::Covers(storage::userInfo->ruby, -amount) ? 1 : 0;
    return app::wallet::Covers(storage::userInfo->gold, amount) ? 1 : 0;
}

void RewardBonus() {
    if (!storage::userInfo || !storage::initTable) return;
    // difficultyStage has moved on already: the stage just cleared is the one before it.
    const std::int32_t cleared = difficultyStage - 1;
    const auto& rewards = storage::initTable->stageReward;
    if (cleared < 0 || cleared >= static_cast<std::int32_t>(rewards.size())) return;
    const std::int64_t reward = rewards[static_cast<std::size_t>(cleared)];
    storage::UserInfo& user = *storage::userInfo;
    constexpr std::int32_t kMaxPoints = std::numeric_limits<std::int32_t>::max();
    if (reward <= kPointsRewardUnit) {
        const std::int64_t points = reward / kPointsRewardUnit;
        user.totalpt = app::wallet::Add(user.totalpt, points, kMaxPoints);
        user.rewardpt = app::wallet::Add(user.rewardpt, points, kMaxPoints);
    } else if (reward < 0) {
        user.ruby = app::wallet::Add(user.ruby, -reward, storage::kMaxRuby);
    } else {
        user.gold = app::wallet::Add(user.gold, reward, storage::kMaxGold);
    }
    SaveWallet();
}

}  // namespace game
