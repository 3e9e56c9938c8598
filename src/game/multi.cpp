// The multiplayer globals.
#include "game/multi.h"

namespace game {

std::int32_t multiMode = 0;
std::int32_t multiCount = 0;
std::int32_t multiAction = 0;
std::int32_t multiAlive = 0;

}  // namespace game
