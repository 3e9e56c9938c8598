// The render texture: a node holding a texture that drawing can go into (a GL frame buffer) and a sprite
// that shows it. Between begin and end, nodes visited with the renderer are drawn into the texture in its
// own points, origin at its lower-left corner; visit them with the identity as parent transform to place
// them by their own position. The sprite shows the texture the right way up (it is not flipped), and the
// node draws it as its only content: the sprite's anchor and position place the picture in the node.
//
// A lost GL context would empty the texture; unless told otherwise the render texture reads its content
// back at each end, and a new context gets that content back.
#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace engine {

class Renderer;

class RenderTexture : public Node {
  public:
    // A texture of width × height points, one pixel each.
    static RefPtr<RenderTexture> create(int width, int height);
    // A texture of `points`, held in pixelsWide × pixelsHigh pixels.
    static RefPtr<RenderTexture> create(Size points, int pixelsWide, int pixelsHigh);

    RenderTexture(Size points, RefPtr<Texture> texture, RefPtr<Sprite> sprite);
    ~RenderTexture() override;

    Sprite* sprite() const { return m_sprite.get(); }
    Texture* texture() const { return m_texture.get(); }

    // Drawing through `renderer` goes into the texture until end; false (and end does nothing) when the
    // frame buffer cannot be made.
    bool begin(Renderer& renderer);
    bool beginWithClear(Renderer& renderer, float red, float green, float blue, float alpha);
    void end(Renderer& renderer);
    // The same through the director's renderer, for drawing into the texture outside a frame.
    bool begin();
    bool beginWithClear(float red, float green, float blue, float alpha);
    void end();
    // Clears the texture, between begin and end.
    void clear(Renderer& renderer, float red, float green, float blue, float alpha);

    // A colour kept with the texture (0..1 per channel), for its users to read back.
    void setClearColor(const std::array<float, 4>& colour) { m_clearColor = colour; }
    const std::array<float, 4>& clearColor() const { return m_clearColor; }

    // Off for textures drawn again in every frame (transition pictures), which need not survive a lost
    // context.
    void setKeepsContent(bool keeps) { m_keepsContent = keeps; }
    bool keepsContent() const { return m_keepsContent; }

    void draw(Renderer& renderer, const Transform& world) override;

  private:
    bool makeFramebuffer();

    Size m_points;
    RefPtr<Texture> m_texture;
    RefPtr<Sprite> m_sprite;
    GLuint m_framebuffer = 0;
    std::uint32_t m_generation = 0;
    bool m_began = false;
    bool m_keepsContent = true;
    std::array<float, 4> m_clearColor{0, 0, 0, 0};
};

}  // namespace engine
