// The multiplayer state the game reads and writes. The room exchange above the game keeps it; the game
// owns it because it is the lowest floor that needs it. The participants themselves are storage's
// multiHero (index 0 the local one).
#pragma once

#include <cstdint>

namespace game {

extern std::int32_t multiMode;    // 0 single play, 1 a multiplayer game
extern std::int32_t multiCount;   // participants of the running game
extern std::int32_t multiAction;  // frames buffered for the next Active message; 0 at a stage end
extern std::int32_t multiAlive;   // frames since the last Active message; 0 at a stage end

}  // namespace game
