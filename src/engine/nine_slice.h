// The nine-slice sprite: a sprite frame cut into a 3 × 3 grid by its cap insets and stretched to any size.
// The corners keep their size, the edges stretch along themselves and the centre both ways; when the size
// is smaller than two corners together, the corners shrink in proportion. Panels and gauge fills use it.
#pragma once

#include <string_view>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"

namespace engine {

class ShaderProgram;

class NineSliceSprite : public Node {
  public:
    // `capInsets`: the stretched centre of the frame's picture, top-left corner and size in its pixels
    // (rows downward). Null when the frame is missing (logged once).
    static RefPtr<NineSliceSprite> create(std::string_view frameName, const Rect& capInsets);
    static RefPtr<NineSliceSprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame, const Rect& capInsets);

    NineSliceSprite(RefPtr<SpriteFrame> frame, const Rect& capInsets);

    // The size it is drawn at; the same as its content size.
    void setPreferredSize(Size size) { setContentSize(size); }
    Size preferredSize() const { return contentSize(); }
    // The frame's own size, before any stretching.
    Size originalSize() const { return m_frame->rect().size; }
    const Rect& capInsets() const { return m_capInsets; }
    SpriteFrame* spriteFrame() const { return m_frame.get(); }

    void setBlendFunc(BlendFunc blend) {
        m_blend = blend;
        m_blendSet = true;
    }
    BlendFunc blendFunc() const;
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* shaderProgram() const { return m_program; }

    void draw(Renderer& renderer, const Transform& world) override;

  private:
    RefPtr<SpriteFrame> m_frame;
    Rect m_capInsets;
    BlendFunc m_blend = kBlendPremultiplied;
    bool m_blendSet = false;
    ShaderProgram* m_program = nullptr;
};

}  // namespace engine
