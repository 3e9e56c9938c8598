/*
 * Collects vertices and indices in memory and sends them with one glDrawElements when the draw
 * state changes, the 16-bit index range fills up or flush() is called. A batch is drawn with the
 * target and scissor in force at flush time, not at submission, so methods that change either call
 * flush() first. m_targets is a stack whose bottom entry is the window; applyTarget() and
 * applyScissor() copy its top entry into GL. A frame runs from beginFrame() to endFrame(), and
 * between batches only the blend function is cached.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/shader_program.h"
#include "engine/texture.h"

namespace engine {
namespace {

constexpr float kFlatDepth = 1024.0f;
// Indices are 16 bits wide, so one draw call reaches at most this many vertices.
constexpr std::size_t kMaxBatchVertices = std::numeric_limits<std::uint16_t>::max() + std::size_t{1};
// Two triangles per quad over the corners bottom-left, bottom-right, top-left, top-right.
constexpr std::array<std::uint16_t, 6> kQuadIndices{0, 1, 2, 2, 1, 3};

gl::Mat4 FlatProjection(float width, float height) {
    // A size of zero or less becomes 1, because an orthographic range without extent cannot be
    // scaled.
    return gl::Ortho(0, width > 0 ? width : 1, 0, height > 0 ? height : 1, kFlatDepth);
}

// Ranges x 0 to 100 and x 50 to 150 give x 50, width 50. Disjoint rectangles give a width or
// height of 0 instead of a negative one, so a clip made from them lets nothing through.
RectPoints Intersect(const RectPoints& a, const RectPoints& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace

// The window entry exists from the start because currentTarget() takes back() of the stack, which
// must not be empty.
Renderer::Renderer() { m_targets.emplace_back(); }

Renderer::~Renderer() = default;

void Renderer::beginFrame(float widthPoints, float heightPoints, const PixelRect& viewport) {
    flush();
    // Drops targets still pushed from the frame before; replacing the window entry below also
    // empties its clips.
    m_targets.resize(1);
    Target& window = m_targets.front();
    window = Target{};
    window.widthPoints = widthPoints;
    window.heightPoints = heightPoints;
    window.viewport = viewport;
    window.projection = FlatProjection(widthPoints, heightPoints);
    m_stats = {};
    invalidateState();
    applyTarget();
}

void Renderer::endFrame() {
    flush();
    // Lets go of the texture reference, so the last texture drawn is not kept alive between
    // frames.
    m_batch = {};
    m_batchTexture.reset();
    m_lastFrame = m_stats;
}

void Renderer::clear(float red, float green, float blue, float alpha) {
    flush();
    // glClear obeys the scissor, so a clip would limit it; the test is off for this call and
    // restored afterwards.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
    applyScissor();
}

void Renderer::prepare(const BatchState& state, std::size_t vertexCount) {
    // The waiting vertices belong to the old state, so they must go out before m_batch is
    // replaced.
    if (!(state == m_batch)) {
        flush();
        m_batch = state;
        m_batchTexture = state.texture;
    } else if (m_vertices.size() + vertexCount > kMaxBatchVertices) {
        // With 65534 vertices waiting, a quad would make 65538, over the limit of 65536; after the
        // flush it starts again at index 0.
        flush();
    }
}

void Renderer::drawQuads(Texture* texture, ShaderProgram& program, BlendFunc blend,
                         std::span<const Quad> quads) {
    const BatchState state{texture, &program, blend, Camera::kFlat};
    for (const Quad& quad : quads) {
        // Asking per quad lets a long span split over several batches. The base is read afterwards
        // because a flush empties m_vertices; a base of 8 gives the indices 8, 9, 10, 10, 9, 11.
        prepare(state, quad.size());
        const auto base = static_cast<std::uint16_t>(m_vertices.size());
        m_vertices.insert(m_vertices.end(), quad.begin(), quad.end());
        for (const std::uint16_t index : kQuadIndices)
            m_indices.push_back(static_cast<std::uint16_t>(base + index));
        ++m_stats.quads;
    }
}

void Renderer::drawTriangles(Texture* texture, ShaderProgram& program, BlendFunc blend, Camera camera,
                             std::span<const Vertex> vertices, std::span<const std::uint16_t> indices) {
    // Bad input is dropped whole, before it touches the batch. The vertex limit also guarantees
    // that the mesh fits once prepare() has flushed, since a mesh is not split.
    if (vertices.empty() || vertices.size() > kMaxBatchVertices || indices.size() % 3 != 0) return;
    // An index past the vertices would make GL read outside the batch.
    if (std::any_of(indices.begin(), indices.end(), [&](std::uint16_t i) { return i >= vertices.size(); }))
        return;
    prepare({texture, &program, blend, camera}, vertices.size());
    const std::size_t base = m_vertices.size();
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    for (const std::uint16_t index : indices) m_indices.push_back(static_cast<std::uint16_t>(base + index));
}

void Renderer::flush() {
    if (m_indices.empty() || !m_batch.program) {
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    const bool textured = m_batch.texture != nullptr;
    // If the program or texture cannot be made current, the batch is discarded below without a
    // draw call.
    bool ready = m_batch.program->use();
    if (ready && textured) ready = m_batch.texture->bind();
    if (ready) {
        const Target& target = currentTarget();
        m_batch.program->setMvp(m_batch.camera == Camera::kPerspective
                                    ? gl::PlaneCamera(target.widthPoints, target.heightPoints)
                                    : target.projection);
        if (!m_blendKnown || !(m_boundBlend == m_batch.blend)) {
            glEnable(GL_BLEND);
            glBlendFunc(m_batch.blend.src, m_batch.blend.dst);
            m_boundBlend = m_batch.blend;
            m_blendKnown = true;
        }
        // With no buffer bound, GL takes the pointers below as client memory and reads them in
        // glDrawElements, so both vectors must stay unchanged until that call returns.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        const auto* first = reinterpret_cast<const std::uint8_t*>(m_vertices.data());
        constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(kAttribPosition);
        glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, kStride, first + offsetof(Vertex, x));
        glEnableVertexAttribArray(kAttribColor);
        // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0.
        glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                              first + offsetof(Vertex, r));
        if (textured) {
            glEnableVertexAttribArray(kAttribTexCoord);
            glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, kStride,
                                  first + offsetof(Vertex, u));
        } else {
            // An earlier textured batch may have left this array enabled with a pointer to old
            // vertex data.
            glDisableVertexAttribArray(kAttribTexCoord);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_SHORT,
                       m_indices.data());
        ++m_stats.drawCalls;
    }
    m_vertices.clear();
    m_indices.clear();
}

void Renderer::drawCustom(const std::function<void()>& command) {
    flush();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    command();
    ++m_stats.customCommands;
    // The order of the two calls is free, but both are needed: one drops the cached blend
    // function, the other rebinds framebuffer, viewport and scissor.
    invalidateState();
    applyTarget();
}

bool Renderer::useProgram(ShaderProgram& program, const gl::Mat4& model) {
    if (!program.use()) return false;
    // `model` applies to a vertex first, then the flat projection of the current target.
    program.setMvp(projection() * model);
    return true;
}

// Only the blend function needs forgetting: flush() sets program, texture and vertex arrays for
// each batch it draws.
void Renderer::invalidateState() { m_blendKnown = false; }

void Renderer::pushClip(const RectPoints& rect) {
    flush();
    Target& target = m_targets.back();
    target.clips.push_back(target.clips.empty() ? rect : Intersect(target.clips.back(), rect));
    applyScissor();
}

void Renderer::popClip() {
    flush();
    Target& target = m_targets.back();
    if (!target.clips.empty()) target.clips.pop_back();
    applyScissor();
}

void Renderer::pushTarget(GLuint framebuffer, float widthPoints, float heightPoints, int widthPixels,
                          int heightPixels) {
    flush();
    Target target;
    target.framebuffer = framebuffer;
    target.widthPoints = widthPoints;
    target.heightPoints = heightPoints;
    target.viewport = {0, 0, widthPixels, heightPixels};
    target.projection = FlatProjection(widthPoints, heightPoints);
    m_targets.push_back(target);
    applyTarget();
}

void Renderer::popTarget() {
    flush();
    // The window entry stays, so an extra pop just applies the window again.
    if (m_targets.size() > 1) m_targets.pop_back();
    applyTarget();
}

void Renderer::applyTarget() {
    const Target& target = currentTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    const PixelRect& view = target.viewport;
    // An empty viewport leaves the one GL already has.
    if (view.width > 0 && view.height > 0) glViewport(view.x, view.y, view.width, view.height);
    applyScissor();
}

void Renderer::applyScissor() {
    const Target& target = currentTarget();
    // Without a size in points the scale below would divide by zero, so such a target is drawn
    // unclipped.
    if (target.clips.empty() || target.widthPoints <= 0 || target.heightPoints <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const RectPoints& clip = target.clips.back();
    const PixelRect& view = target.viewport;
    const float scaleX = static_cast<float>(view.width) / target.widthPoints;
    const float scaleY = static_cast<float>(view.height) / target.heightPoints;
    // Edges are rounded, not sizes, so neighbouring clips meet without a gap. At scale 1.5, points
    // 0 to 1 become pixels 0 to 2 and points 1 to 2 become pixels 2 to 3.
    const auto left = view.x + static_cast<GLint>(std::lround(clip.x * scaleX));
    const auto bottom = view.y + static_cast<GLint>(std::lround(clip.y * scaleY));
    const auto right = view.x + static_cast<GLint>(std::lround((clip.x + clip.width) * scaleX));
    const auto top = view.y + static_cast<GLint>(std::lround((clip.y + clip.height) * scaleY));
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
}

}  // namespace engine
