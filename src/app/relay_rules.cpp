/*
 * Looks up what a continue costs, counts down the offer in capped time steps, and updates the
 * shared storage records when a continue is taken.
 */
#include "app/relay_rules.h"

#include <algorithm>
#include <cstddef>

#include "game/player_manager.h"
#include "game/stage.h"
#include "storage/init_table.h"
#include "storage/records.h"

namespace app::relay {

namespace {

// A continue from a stage beyond this one keeps the first achievement's condition.
constexpr std::int32_t kLastConditionStage = 15;

}  // namespace

std::int32_t ContinuePrice(std::int32_t used) {
    if (!storage::initTable) return 0;
    const auto& prices = storage::initTable->continuePrice;
    // Counts outside the table use its nearest end: with four prices, a seventh continue pays the
    // fourth.
    const auto entry = static_cast<std::size_t>(std::clamp<std::int32_t>(used, 0, prices.size() - 1));
    return prices[entry];
}

Countdown::Tick Countdown::advance(float dt) {
    m_stepLeft -= std::min(dt, kLongestFrame);
    if (m_stepLeft > 0) return Tick::kNone;
    // Adding instead of resetting carries the overshoot on: 0.04 s left and a 0.1 s frame leave
    // 1.44 s.
    m_stepLeft += kStepSeconds;
    --m_counter;
    return m_counter <= 0 ? Tick::kRunOut : Tick::kNextDigit;
}

void RecordContinue(int selected) {
    storage::UserInfo& user = *storage::userInfo;
    user.relays += 1;
    // Must come before planeInGame is overwritten below, or a change of plane would go unnoticed.
    if (selected != user.planeInGame) storage::gameInfo->onePlane = 0;
    if (game::difficultyStage <= kLastConditionStage)
        storage::gameInfo->conditions[game::condition::kNoContinue] = 0;
    // Cleared for all planes first, so exactly one ends up in use.
    for (storage::HeroRecord& hero : user.hero) hero.inUse = 0;
    const auto plane = static_cast<std::size_t>(std::clamp(selected, 0, storage::kPlaneCount - 1));
    user.hero[plane].inUse = 1;
    user.goldBombs = 0;
    user.planeInGame = selected;
    storage::heroInfo = &user.hero[plane];
    storage::recoInfo->cur_hero = selected;
}

}  // namespace app::relay
