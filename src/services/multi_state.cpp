// The shared multiplayer room state.
#include "services/multi_state.h"

namespace services {

std::int32_t multiStateNew = 0;
std::int32_t multiStateOld = 0;
std::int32_t multiIcon = 0;
std::int32_t multiUpdate = 0;
std::int32_t multiEnding = 0;
// Starts at 1, matching the lowest value nativeMultiState can store, since the local participant
// is counted too.
std::int32_t partiCount = 1;
std::int32_t multiVersion = 0;
std::int32_t multiSeed1 = 0;
std::int32_t multiSeed2 = 0;
std::int32_t multiStage = -1;

}  // namespace services
