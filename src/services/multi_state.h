// The state of a multiplayer room that the room exchange, the multiplayer screens and the gameplay scene
// share: the room state the Java side last reported and the one the screens last acted on, the emote
// waiting to be sent, the ranking refresh bits, the finish countdown and the seeds of the shared stage
// draw. The services keep it because the room's callbacks, the lowest of its users, live here. The game's
// own multiplayer words are game/multi.h.
#pragma once

#include <cstdint>

namespace services {

// Room states above this one mean the room failed or the connection was lost.
inline constexpr std::int32_t kLastLiveRoomState = 9;

// multiUpdate bits.
inline constexpr std::int32_t kMultiUpdateScores = 0x1;  // a score changed: the ranking is refreshed

extern std::int32_t multiStateNew;  // room state last reported by the Java side
extern std::int32_t multiStateOld;  // room state the screens last acted on
extern std::int32_t multiIcon;      // the local emote waiting to be sent, 0 none
extern std::int32_t multiUpdate;    // kMultiUpdateScores and further refresh bits
extern std::int32_t multiEnding;    // frames of the finish countdown, 0 while it has not started

// The room's participants as the Java side counts them, the local one included: 1 to 4.
extern std::int32_t partiCount;

// The stage draw the participants agree on: the lowest protocol version in the room, the lowest seed seen,
// the room's second seed (the one a version-2 room draws from) and the stage drawn, -1 none yet.
extern std::int32_t multiVersion;
extern std::int32_t multiSeed1;
extern std::int32_t multiSeed2;
extern std::int32_t multiStage;

}  // namespace services
