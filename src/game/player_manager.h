// The player manager: once in every play frame, after the activities, it turns each player's input into
// shots, bombs and charge shots, applies the extend, handles a ship's death, its respawn and fly-in, the
// hand-over to the host's continue offer and the fly-off at a stage end, and ends by drawing the ships.
#pragma once

#include <cstddef>

namespace game {

// The game's achievement conditions in storage's gameInfo->conditions that the player manager clears.
namespace condition {
inline constexpr std::size_t kNoContinue = 0;  // cleared by the host's continue
inline constexpr std::size_t kNoCharge = 1;    // cleared by a charge shot while difficultyStage ≤ 10
inline constexpr std::size_t kNoBomb = 2;      // cleared by a bomb while difficultyStage ≤ 11
}  // namespace condition

void PlayerManager();

}  // namespace game
