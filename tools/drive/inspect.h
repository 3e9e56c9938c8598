// What the driver reads off the running scene: the class of the top layer, whether that screen takes
// touches now, and where a sprite of a given frame shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace drive {

// The class of a node without its namespaces ("MenuMain" for scenes::MenuMain).
std::string ClassName(const engine::Node& node);

// The scene on screen: the running one, or the one a running transition leads to.
engine::Scene* ShownScene();
// The popup open over the screen, else the visible layer of the shown scene that is drawn last; null
// when there is none.
engine::Layer* TopLayer();
// True when touches reach the layer's screen: no transition runs and none is about to, the director
// animates, the screen is not busy, a button of the screen (if it has any) takes hits, and the layer or a
// layer inside it handles touches.
bool TakesTouches(const engine::Layer& layer);

// The middle of the visible sprite showing the frame `name` that is drawn last, in window points; or
// why there is none.
std::variant<engine::Vec2, std::string> FindFrameSprite(std::string_view name);

}  // namespace drive
