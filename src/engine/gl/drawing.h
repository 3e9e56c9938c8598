// What a host does with the GL drawing: hand it to the director once, and bring it back after the GL
// context was lost and made again.
#pragma once

#include "engine/gl/gl_canvas.h"
#include "engine/renderer.h"

namespace engine {

// The director draws through `renderer` and `canvas` (both must outlive their use), and its purge of
// cached data drops the textures and bitmap fonts that nothing shows.
void InstallDrawing(Renderer& renderer, GlCanvas& canvas);

// After the context was made again: the renderer forgets the GL state it knew, the standard shader
// programs are built again and every texture is uploaded again from its source.
void ReloadDrawing(Renderer& renderer);

}  // namespace engine
