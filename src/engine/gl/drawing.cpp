/*
 * Connects the director to the GL renderer and canvas, and rebuilds GL resources for a new
 * context.
 */
#include "engine/gl/drawing.h"

#include "engine/bitmap_font.h"
#include "engine/director.h"
#include "engine/shader_cache.h"
#include "engine/texture_cache.h"

namespace engine {

void InstallDrawing(Renderer& renderer, GlCanvas& canvas) {
    Director& director = Director::instance();
    // Calling again replaces the renderer, the canvas and the purge function.
    director.setDrawing(&renderer, &canvas);
    director.setPurgeCachedData([] {
        BitmapFont::purgeCache();
        TextureCache::instance().removeUnusedTextures();
    });
}

void ReloadDrawing(Renderer& renderer) {
    // Comes first, so the reloads don't build on state remembered from the lost context.
    renderer.invalidateState();
    ShaderCache::instance().reloadDefaultShaders();
    TextureCache::instance().reloadAllTextures();
}

}  // namespace engine
