// The game's own machines that come later (game/upcalls.h): the arcade's attract, ranking and prize
// machines run only in arcade operation, which this build does not enter.
#include "game/mode.h"
#include "game/upcalls.h"

namespace game {

int IdolLoop() { return 0; }
int G_Ranking() { return GameModeExit; }
int G_Prize() { return GameModeExit; }

}  // namespace game
