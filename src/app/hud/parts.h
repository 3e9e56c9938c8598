// What the head-up display's files share: the pieces of a frame holder and the frames laid over it.
#pragma once

#include <string_view>

#include "engine/sprite.h"
#include "ui/core_scene.h"

namespace app::hud {

// The sprite a holder of the layer carries (its content), or null.
engine::Sprite* ContentOf(const ui::CoreScene& layer, int holderTag);

// Lays the frame over the holder's content, canvas on canvas and moved by `shift` (sheet pixels), so that it
// shows where its drawing has it; null when the holder or the frame is missing.
engine::Sprite* AddOverlay(engine::Node* holder, std::string_view name, int z, int tag,
                           engine::Vec2 shift = {});

// The centre of a frame's graphic on its canvas (zero for a missing frame).
engine::Vec2 FrameCentre(std::string_view name);

}  // namespace app::hud
