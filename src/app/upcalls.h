// What the application needs from pieces that come later: the multiplayer messages of a room and the
// multiplayer screens. Until those pieces exist, later.cpp answers: no room is ever joined, and the
// multiplayer screens are not built.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace app {

// The room's frame work, once per frame on the frame thread.
void MultiMainThread();
// The local participant finished the stage with `score`.
void MultiSendDone(std::int32_t score);
// A batch of twelve positions went by: the score, the newest packed position and the event bits.
void MultiSendActive(std::int32_t score, std::int32_t packedPosition, std::uint32_t events);
// Nothing was sent for a second.
void MultiSendAlive();

// The multiplayer selection in `playMode` (0 quick match, 1 friends, 2 invitation inbox), and the
// multiplayer result; null until they exist.
engine::RefPtr<ui::MenuScene> CreateMenuMulti(int playMode);
engine::RefPtr<ui::MenuScene> CreateMenuMulRes();

}  // namespace app
