// The pilot plays the game itself, and the game is not in this program yet: switched on, it leaves the
// controls alone.
#include "drive/upcalls.h"

namespace drive {

void PilotSwitched(bool, Controls&) {}

void PilotFrame(Controls&) {}

}  // namespace drive
