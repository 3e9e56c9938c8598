// The room's stage draw: the protocol version the participants agreed on, the two room seeds, and the
// stage drawn from them. The room exchange sets the version and the seeds when a room starts and as the
// peers' messages arrive; MultiStart draws the stage.
#pragma once

#include <cstdint>

namespace app {

extern std::int32_t multiVersion;  // lowest protocol version in the room
extern std::int32_t multiSeed1;    // lowest seed seen
extern std::int32_t multiSeed2;    // the room's second seed
extern std::int32_t multiStage;    // the stage drawn for the game; -1 none yet

// Seeds the generator as the room's version says and draws the shared stage (difficulty 1, from the
// second loop's stages).
void MultiStage();

}  // namespace app
