// The answers of the pieces that come later (upcalls.h): no room is joined, so nothing is sent. The
// arcade's attract, ranking and prize machines run only in arcade operation, which this build does not
// enter.
#include "app/upcalls.h"
#include "game/mode.h"
#include "game/upcalls.h"

namespace app {

void MultiMainThread() {}
void MultiSendDone(std::int32_t) {}
void MultiSendActive(std::int32_t, std::int32_t, std::uint32_t) {}
void MultiSendAlive() {}

}  // namespace app

namespace game {

int IdolLoop() { return 0; }
int G_Ranking() { return GameModeExit; }
int G_Prize() { return GameModeExit; }

}  // namespace game
