// The sprite: a node that shows a rectangle of a texture, or a sprite frame (trimmed frames are drawn at
// their place in the untrimmed canvas, which is the sprite's content size), tinted by its colour and
// opacity, flipped, with a blend function and a shader program of its own. A texture rectangle larger
// than the texture repeats it when the texture wraps with TextureWrap::kRepeat (in GL ES 2.0 only for
// sizes that are powers of two).
#pragma once

#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"

namespace engine {

class ShaderProgram;

class Sprite : public Node, public FrameTarget {
  public:
    static RefPtr<Sprite> create();
    // A packaged picture through the texture cache; null (logged once) when it cannot be read.
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> create(const std::string& file, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture, const Rect& rect, bool rotated = false);
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
    // From the frame cache; null when the frame is missing (logged once and counted).
    static RefPtr<Sprite> createWithSpriteFrameName(std::string_view name);

    Sprite();
    ~Sprite() override;

    bool init() override;
    // `rect` in texture pixels, top-left corner and size, as SpriteFrame describes it.
    virtual bool initWithTexture(RefPtr<Texture> texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(RefPtr<SpriteFrame> frame);

    Texture* texture() const { return m_texture.get(); }
    virtual void setTexture(RefPtr<Texture> texture);
    // Shows `rect` of the texture, untrimmed (a frame's offset is dropped); the content size becomes its
    // size.
    void setTextureRect(const Rect& rect) {
        m_offset = {};
        setTextureRect(rect, false, rect.size);
    }
    // Shows `rect` trimmed out of a canvas of `untrimmedSize`, at the current frame offset.
    virtual void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    const Rect& textureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }

    // Shows the frame (its texture, rectangle, offset and canvas size); a null frame changes nothing.
    virtual void setSpriteFrame(RefPtr<SpriteFrame> frame);
    const RefPtr<SpriteFrame>& spriteFrame() const { return m_frame; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && m_frame.get() == frame; }
    // The frame animation's hook: shows a sprite frame, and leaves the sprite as it is for anything else.
    void setDisplayFrame(DisplayFrame* frame) override;
    RefPtr<DisplayFrame> displayFrame() const override { return m_frame; }

    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    // Until it is set, premultiplied textures draw with kBlendPremultiplied and others with kBlendStraight.
    void setBlendFunc(BlendFunc blend) {
        m_blend = blend;
        m_blendSet = true;
    }
    BlendFunc blendFunc() const;

    // The program the sprite draws with ("ShaderPositionTextureColor" unless set; a null program resets).
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* shaderProgram() const { return m_program; }

    void draw(Renderer& renderer, const Transform& world) override;

    // The four corners as drawn (window points, texture coordinates and tint), for sprite-like drawing
    // classes and tests. Bottom-left, bottom-right, top-left, top-right.
    Quad quad(const Transform& world) const;

  private:
    RefPtr<Texture> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;  // the trimmed rectangle's lower-left corner in the content box
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend = kBlendPremultiplied;
    bool m_blendSet = false;
    ShaderProgram* m_program = nullptr;
};

// The tint of a vertex for a node's colour and opacity: premultiplied when the texture is.
std::array<std::uint8_t, 4> VertexTint(Color3 color, std::uint8_t opacity, bool premultiplied);

}  // namespace engine
