// The emulated arcade machine's memory: palette RAM, VDC RAM with its sprite list and BG RAM, the system
// registers, the renderer's depth buffer, the screen texture and the activity pool. The loading scene
// builds it for a game and destroys it on the way to any other screen.
#pragma once

namespace app {

// Allocates zeroed blocks, seeds the random generator, boots the arcade program and leaves the machine at
// the first game mode. A machine that exists is destroyed first.
void BuildMachine();
// Frees every block that exists (the stage bank included); nothing when there is no machine.
void DestroyMachine();
bool MachineExists();

}  // namespace app
