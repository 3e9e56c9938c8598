// The drawing side of the director's frame on GL: it starts and ends frames on the window, clips through
// the renderer's scissor stack, draws grid effects through render textures and the perspective camera,
// and keeps the two window-sized pictures a transition blends.
#pragma once

#include <array>
#include <vector>

#include "engine/canvas.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"

namespace engine {

class GlCanvas : public Canvas {
  public:
    // The window's design space in points and where it shows in the framebuffer's pixels (the whole
    // framebuffer, or a letterboxed part of it); the area outside is cleared black.
    void setFrame(Size points, const PixelRect& viewport);
    Size points() const { return m_points; }
    const PixelRect& viewport() const { return m_viewport; }

    void beginFrame(Renderer& renderer) override;
    void endFrame(Renderer& renderer) override;
    void pushClip(Renderer& renderer, const Rect& rect) override;
    void popClip(Renderer& renderer) override;
    void beginGrid(Renderer& renderer, const GridMesh& mesh) override;
    void endGrid(Renderer& renderer, const GridMesh& mesh) override;
    void beginPicture(Renderer& renderer, ScenePicture which) override;
    void endPicture(Renderer& renderer, ScenePicture which) override;
    void drawPicture(Renderer& renderer, ScenePicture which, std::uint8_t opacity) override;
    void fillWindow(Renderer& renderer, Color4 colour) override;

  private:
    // A window-sized render texture in `slot`, made or remade to the current size.
    RenderTexture* windowPicture(RefPtr<RenderTexture>& slot, Size area);

    Size m_points{640, 1024};
    PixelRect m_viewport{0, 0, 640, 1024};
    std::array<RefPtr<RenderTexture>, 2> m_scenePictures;
    std::vector<RefPtr<RenderTexture>> m_gridPictures;  // one per nesting depth
    std::size_t m_gridDepth = 0;
    std::vector<Vertex> m_meshVertices;
    std::vector<std::uint16_t> m_meshIndices;
};

}  // namespace engine
