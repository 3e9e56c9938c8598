// What the application needs from pieces that come later: the multiplayer screens. Until they exist,
// the later_*.cpp files answer that they are not built.
#pragma once

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace app {

// The multiplayer selection in `playMode` (0 quick match, 1 friends, 2 invitation inbox), and the
// multiplayer result; null until they exist.
engine::RefPtr<ui::MenuScene> CreateMenuMulti(int playMode);
engine::RefPtr<ui::MenuScene> CreateMenuMulRes();

}  // namespace app
