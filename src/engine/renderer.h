// The renderer every node draws through. Nodes hand it quads (or indexed triangles) already transformed
// into window points; consecutive draws that share texture, program, blend function and camera go out in
// one GL draw call. It also keeps the scissor clip stack, the stack of render targets (render textures),
// runs custom GL commands in drawing order and counts what a frame cost.
#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/gl/matrix.h"
#include "engine/ref.h"

namespace engine {

class Texture;
class ShaderProgram;

struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    friend bool operator==(const BlendFunc&, const BlendFunc&) = default;
};

// Colour already multiplied by alpha (the textures the engine loads and the text it draws).
inline constexpr BlendFunc kBlendPremultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
// Colour not multiplied by alpha.
inline constexpr BlendFunc kBlendStraight{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
// Glows: adds the colour weighted by its alpha.
inline constexpr BlendFunc kBlendAdditive{GL_SRC_ALPHA, GL_ONE};

// One vertex in window points (z is only used by the 3D grid effects), a colour of four bytes and
// texture coordinates.
struct Vertex {
    float x = 0, y = 0, z = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

// A quad's corners in the order bottom-left, bottom-right, top-left, top-right.
using Quad = std::array<Vertex, 4>;

// How the vertices are projected: flat onto the target, or through the perspective camera of the grid
// effects (which matches the flat projection at z = 0).
enum class Camera { kFlat, kPerspective };

struct RectPoints {
    float x = 0, y = 0, width = 0, height = 0;
};

// A rectangle of framebuffer pixels, origin at the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct DrawStats {
    int drawCalls = 0;       // GL draw calls the renderer issued
    int quads = 0;           // quads handed in
    int customCommands = 0;  // custom GL commands run
};

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame on the window: the projection covers the window's points, shown in `viewport` of the
    // window's framebuffer (all of it, or a letterboxed part).
    void beginFrame(float widthPoints, float heightPoints, const PixelRect& viewport);
    // Sends what is still batched; the frame's statistics become lastFrame().
    void endFrame();
    // Sends what is batched now.
    void flush();
    void clear(float red, float green, float blue, float alpha);

    // Draws textured quads. `texture` null draws flat colour (the program must then not sample).
    void drawQuads(Texture* texture, ShaderProgram& program, BlendFunc blend, std::span<const Quad> quads);
    void drawQuad(Texture* texture, ShaderProgram& program, BlendFunc blend, const Quad& quad) {
        drawQuads(texture, program, blend, std::span<const Quad>(&quad, 1));
    }
    // Draws indexed triangles (the grid effects); indices refer to `vertices`.
    void drawTriangles(Texture* texture, ShaderProgram& program, BlendFunc blend, Camera camera,
                       std::span<const Vertex> vertices, std::span<const std::uint16_t> indices);

    // Runs raw GL in drawing order: what is batched goes out first, and afterwards the renderer forgets
    // the GL state it tracked, so the command may change any of it. Inside, `useProgram` sets a program
    // up with the current projection.
    void drawCustom(const std::function<void()>& command);
    // Makes `program` current with u_mvp = projection × `model` (for custom commands).
    bool useProgram(ShaderProgram& program, const gl::Mat4& model = {});

    // Clipping in the current target's points; each pushed rectangle is cut to the one below it.
    void pushClip(const RectPoints& rect);
    void popClip();
    bool clipping() const { return !currentTarget().clips.empty(); }

    // Render targets: drawing goes into `framebuffer` (widthPixels × heightPixels, covering the given
    // points) until the matching popTarget. Clips do not carry into a target.
    void pushTarget(GLuint framebuffer, float widthPoints, float heightPoints, int widthPixels,
                    int heightPixels);
    void popTarget();

    const gl::Mat4& projection() const { return currentTarget().projection; }
    float widthPoints() const { return currentTarget().widthPoints; }
    float heightPoints() const { return currentTarget().heightPoints; }

    const DrawStats& stats() const { return m_stats; }
    const DrawStats& lastFrame() const { return m_lastFrame; }

    // Forgets every tracked GL state (after the context was re-created, or raw GL outside a command).
    void invalidateState();

  private:
    struct Target {
        GLuint framebuffer = 0;
        float widthPoints = 0, heightPoints = 0;
        PixelRect viewport;
        gl::Mat4 projection;
        std::vector<RectPoints> clips;
    };
    struct BatchState {
        Texture* texture = nullptr;
        ShaderProgram* program = nullptr;
        BlendFunc blend;
        Camera camera = Camera::kFlat;
        friend bool operator==(const BatchState&, const BatchState&) = default;
    };

    const Target& currentTarget() const { return m_targets.back(); }
    void prepare(const BatchState& state, std::size_t vertexCount);
    void applyTarget();
    void applyScissor();

    std::vector<Target> m_targets;  // the window first
    BatchState m_batch;
    // Held while its quads wait: a node removed in the middle of the frame may drop the last other owner.
    RefPtr<Texture> m_batchTexture;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint16_t> m_indices;
    DrawStats m_stats;
    DrawStats m_lastFrame;
    // The blend function GL has, when known.
    bool m_blendKnown = false;
    BlendFunc m_boundBlend;
};

}  // namespace engine
