// The room's stage draw: MultiStart draws the stage from the protocol version and the seeds that the
// room exchange (services/multi_state.h) agreed with the peers.
#pragma once

#include <cstdint>

#include "services/multi_state.h"

namespace app {

using services::multiSeed1;
using services::multiSeed2;
using services::multiStage;
using services::multiVersion;

// Seeds the generator as the room's version says and draws the shared stage (difficulty 1, from the
// second loop's stages).
void MultiStage();

}  // namespace app
