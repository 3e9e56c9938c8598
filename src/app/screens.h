// The SceneCode table: for each code the loading layer builds, the sheets it loads first, the screen it
// creates and the fade into it. Codes the table does not hold build nothing.
#pragma once

#include <span>

#include "engine/layer.h"
#include "engine/ref.h"

namespace app {

struct ScreenRecipe {
    std::span<const char* const> sheets;  // loaded with their use count, in this order
    void (*addFrames)();                  // frame files added to the frame cache without a count; or null
    engine::RefPtr<engine::Layer> (*create)(int sceneCode);  // null when the screen could not be built
    float fadeSeconds;
};

// The recipe of `sceneCode`, or null when the code builds nothing.
const ScreenRecipe* ScreenFor(int sceneCode);

// Codes 2 and 5 build the arcade machine; every other code frees it.
bool IsGameCode(int sceneCode);

}  // namespace app
