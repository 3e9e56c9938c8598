/*
 * Draws to the window or into render textures that are later drawn back as a quad or a bent mesh.
 * setFrame supplies the window's size in points and its viewport, which the later calls use. Grid
 * captures may nest: m_gridDepth counts the open ones, and each depth has its own texture, kept
 * for later frames. The two scene pictures have fixed slots, filled between beginPicture and
 * endPicture and then shown by drawPicture.
 */
#include "engine/gl/gl_canvas.h"

#include "engine/grid_mesh.h"
#include "engine/shader_cache.h"

namespace engine {
namespace {

std::size_t SlotOf(ScenePicture which) { return which == ScenePicture::kOutgoing ? 0 : 1; }

// A render target's picture over the whole of `area`, at `opacity`.
Quad PictureQuad(Size area, std::uint8_t opacity) {
    Quad quad;
    const Vec2 corners[4] = {{0, 0}, {area.width, 0}, {0, area.height}, {area.width, area.height}};
    // Render targets hold their rows from the bottom, so texture v grows with y.
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (std::size_t i = 0; i < quad.size(); ++i) {
        quad[i].x = corners[i].x;
        quad[i].y = corners[i].y;
        // All four channels carry the opacity, as colour must shrink along with alpha: at 128 both
        // fall to about half.
        quad[i].r = quad[i].g = quad[i].b = quad[i].a = opacity;  // premultiplied
        quad[i].u = uv[i].x;
        quad[i].v = uv[i].y;
    }
    return quad;
}

}  // namespace

void GlCanvas::setFrame(Size points, const PixelRect& viewport) {
    m_points = points;
    m_viewport = viewport;
}

void GlCanvas::beginFrame(Renderer& renderer) {
    renderer.beginFrame(m_points.width, m_points.height, m_viewport);
    renderer.clear(0, 0, 0, 1);
    // Starts each frame at the outermost slot, even if a beginGrid in the last frame had no
    // matching endGrid.
    m_gridDepth = 0;
}

void GlCanvas::endFrame(Renderer& renderer) { renderer.endFrame(); }

void GlCanvas::pushClip(Renderer& renderer, const Rect& rect) {
    renderer.pushClip({rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
}

void GlCanvas::popClip(Renderer& renderer) { renderer.popClip(); }

RenderTexture* GlCanvas::windowPicture(RefPtr<RenderTexture>& slot, Size area) {
    // Without a viewport the picture gets one pixel per point, so an area of 640 × 1024 points
    // gives 640 × 1024 pixels.
    const int pixelsWide = m_viewport.width > 0 ? m_viewport.width : static_cast<int>(area.width);
    const int pixelsHigh = m_viewport.height > 0 ? m_viewport.height : static_cast<int>(area.height);
    // The texture is reused while both its size in points and its size in pixels still match. If
    // creation fails the slot stays null, callers skip the picture, and the next call tries again.
    if (!slot || !(slot->contentSize() == area) || slot->texture()->pixelsWide() != pixelsWide ||
        slot->texture()->pixelsHigh() != pixelsHigh) {
        slot = RenderTexture::create(area, pixelsWide, pixelsHigh);
        if (slot) slot->setKeepsContent(false);
    }
    return slot.get();
}

void GlCanvas::beginGrid(Renderer& renderer, const GridMesh& mesh) {
    // Growing the list leaves the render textures themselves in place, so outer captures that are
    // still open are not disturbed.
    if (m_gridPictures.size() <= m_gridDepth) m_gridPictures.resize(m_gridDepth + 1);
    RenderTexture* picture = windowPicture(m_gridPictures[m_gridDepth], mesh.area());
    // Counted even when there is no picture, so that the matching endGrid steps back to this same
    // slot.
    ++m_gridDepth;
    if (picture) picture->beginWithClear(renderer, 0, 0, 0, 0);
}

void GlCanvas::endGrid(Renderer& renderer, const GridMesh& mesh) {
    if (m_gridDepth == 0) return;
    --m_gridDepth;
    RenderTexture* picture = m_gridPictures[m_gridDepth].get();
    if (!picture) return;
    // The capture has to close before its texture is drawn, because GL leaves sampling from the
    // current render target undefined.
    picture->end(renderer);

    // Each cell of the mesh is two triangles; texture coordinates come from the undisturbed vertex.
    const Size area = mesh.area();
    // The buffers are members, so clearing them keeps their memory for the next mesh.
    m_meshVertices.clear();
    m_meshIndices.clear();
    for (int i = 0; i <= mesh.columns(); ++i) {
        for (int j = 0; j <= mesh.rows(); ++j) {
            const Vec3& p = mesh.vertex(i, j);
            const Vec3& o = mesh.originalVertex(i, j);
            Vertex v;
            v.x = p.x;
            v.y = p.y;
            v.z = p.z;
            // An area without width would divide by zero, so u becomes 0; v does the same for
            // height.
            v.u = area.width > 0 ? o.x / area.width : 0;
            v.v = area.height > 0 ? o.y / area.height : 0;
            m_meshVertices.push_back(v);
        }
    }
    // Vertices were pushed column by column, rows + 1 in each: with 3 rows, vertex (2, 1) is
    // number 2 * 4 + 1 = 9. Indices have 16 bits, so they can tell apart at most 65536 vertices.
    const auto at = [&](int i, int j) { return static_cast<std::uint16_t>(i * (mesh.rows() + 1) + j); };
    for (int i = 0; i < mesh.columns(); ++i) {
        for (int j = 0; j < mesh.rows(); ++j) {
            // Both triangles share the diagonal from (i + 1, j) to (i, j + 1) and wind the same
            // way.
            const std::uint16_t quad[6] = {at(i, j),     at(i + 1, j), at(i, j + 1),
                                           at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)};
            m_meshIndices.insert(m_meshIndices.end(), std::begin(quad), std::end(quad));
        }
    }
    ShaderProgram* program = ShaderCache::instance().programForKey(kShaderPositionTextureColor);
    renderer.drawTriangles(picture->texture(), *program, kBlendPremultiplied, Camera::kPerspective,
                           m_meshVertices, m_meshIndices);
}

void GlCanvas::beginPicture(Renderer& renderer, ScenePicture which) {
    RenderTexture* picture = windowPicture(m_scenePictures[SlotOf(which)], m_points);
    if (picture) picture->beginWithClear(renderer, 0, 0, 0, 0);
}

void GlCanvas::endPicture(Renderer& renderer, ScenePicture which) {
    // Looks the slot up directly instead of through windowPicture, so it ends the very texture
    // that beginPicture started.
    if (RenderTexture* picture = m_scenePictures[SlotOf(which)].get()) picture->end(renderer);
}

void GlCanvas::drawPicture(Renderer& renderer, ScenePicture which, std::uint8_t opacity) {
    RenderTexture* picture = m_scenePictures[SlotOf(which)].get();
    // Nothing is drawn for a slot that was never filled or whose texture could not be made.
    if (!picture) return;
    ShaderProgram* program = ShaderCache::instance().programForKey(kShaderPositionTextureColor);
    renderer.drawQuad(picture->texture(), *program, kBlendPremultiplied, PictureQuad(m_points, opacity));
}

void GlCanvas::fillWindow(Renderer& renderer, Color4 colour) {
    Quad quad;
    const Vec2 corners[4] = {
        {0, 0}, {m_points.width, 0}, {0, m_points.height}, {m_points.width, m_points.height}};
    for (std::size_t i = 0; i < quad.size(); ++i) {
        quad[i].x = corners[i].x;
        quad[i].y = corners[i].y;
        quad[i].r = colour.r;
        quad[i].g = colour.g;
        quad[i].b = colour.b;
        quad[i].a = colour.a;
    }
    ShaderProgram* program = ShaderCache::instance().programForKey(kShaderPositionColor);
    // No texture is involved and the colour is not premultiplied, hence the straight blend, unlike
    // the pictures above.
    renderer.drawQuad(nullptr, *program, kBlendStraight, quad);
}

}  // namespace engine
