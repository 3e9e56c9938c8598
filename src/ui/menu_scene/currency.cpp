/*
 * A signed cost carries both currency and size: zero and above is gold, below zero is rubies. A
 * change to a balance is tested or clamped first, then written to the shared user record, then
 * passed to SaveAndShow. addCost and subCost change nothing and return false when their test
 * fails, while addReward cuts the amount to what the cap leaves.
 */
#include <algorithm>
#include <cstdint>

#include "services/game_manager.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

namespace {

// Balances and amounts are summed in 64 bits: a loaded balance may be anything, and the magnitude of the
// lowest ruby cost does not fit 32.
std::int64_t RubiesOf(std::int32_t cost) { return -std::int64_t{cost}; }

bool IsGold(std::int32_t cost) { return cost >= 0; }

// A sum that lands exactly on the cap passes. A cost of -30 asks whether ruby + 30 stays within
// kMaxRuby.
bool FitsUnderCap(std::int32_t cost) {
    const storage::UserInfo& user = *storage::userInfo;
    if (IsGold(cost)) return std::int64_t{user.gold} + cost <= storage::kMaxGold;
    return std::int64_t{user.ruby} + RubiesOf(cost) <= storage::kMaxRuby;
}

bool CanPay(std::int32_t cost) {
    const storage::UserInfo& user = *storage::userInfo;
    if (IsGold(cost)) return user.gold >= cost;
    return std::int64_t{user.ruby} >= RubiesOf(cost);
}

// The balance with `amount` added, stopping at the cap; a balance already past it is left as it is.
std::int32_t UpToTheCap(std::int32_t balance, std::int64_t amount, std::int32_t cap) {
    // With cap 100, balance 90 plus 30 gives min(120, 100) = 100, while a balance of 120 stays 120
    // because the outer max wins. The sum is 64-bit because `amount` is.
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(balance, std::min<std::int64_t>(balance + amount, cap)));
}

void SaveAndShow(std::int32_t cost) {
    storage::SaveManager::getInstance()->saveDataStruct();
    if (IsGold(cost)) {
        MenuScene::editGold();
    } else {
        MenuScene::editRuby();
    }
}

}  // namespace

bool MenuScene::addCost(std::int32_t cost) {
    if (!FitsUnderCap(cost)) return false;
    storage::UserInfo& user = *storage::userInfo;
    if (IsGold(cost)) {
        user.gold += cost;
    } else {
        // FitsUnderCap has bounded the sum by kMaxRuby, so narrowing it loses nothing.
        user.ruby = static_cast<std::int32_t>(user.ruby + RubiesOf(cost));
    }
    SaveAndShow(cost);
    return true;
}

void MenuScene::addReward(std::int32_t cost) {
    storage::UserInfo& user = *storage::userInfo;
    if (IsGold(cost)) {
        user.gold = UpToTheCap(user.gold, cost, storage::kMaxGold);
    } else {
        user.ruby = UpToTheCap(user.ruby, RubiesOf(cost), storage::kMaxRuby);
    }
    SaveAndShow(cost);
}

bool MenuScene::subCost(std::int32_t cost) {
    if (!CanPay(cost)) return false;
    storage::UserInfo& user = *storage::userInfo;
    if (IsGold(cost)) {
        user.gold -= cost;
    } else {
        // CanPay has shown that the balance covers the amount, so the result cannot drop below
        // zero.
        user.ruby = static_cast<std::int32_t>(user.ruby - RubiesOf(cost));
    }
    SaveAndShow(cost);
    return true;
}

// Only asks and changes nothing; addCost and subCost run the same tests again themselves.
bool MenuScene::checkCost(std::int32_t cost, bool credit) {
    return credit ? FitsUnderCap(cost) : CanPay(cost);
}

// With a shop popup on top there is no toast: missing gold calls ShopChangeRuby on it, and missing
// rubies do nothing.
void MenuScene::lackCost(std::int32_t cost) {
    if (!popupArray.empty() && IsShopPopup(popupArray.back())) {
        if (IsGold(cost)) ShopChangeRuby(popupArray.back());
        return;
    }
    services::GameManager* manager = services::GameManager::getInstance();
    if (IsGold(cost)) {
        manager->toast(static_cast<int>(services::Toast::kLackGold));
        onGold_B(nullptr);
    } else {
        manager->toast(static_cast<int>(services::Toast::kLackRuby));
        onRuby_B(nullptr);
    }
}

}  // namespace ui
