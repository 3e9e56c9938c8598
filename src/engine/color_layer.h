// Layers that draw: a rectangle of one colour over the layer's content size (the window unless it is
// changed), and one whose colour runs from a start colour to an end colour along a direction. Colours are
// straight (not premultiplied); the node's opacity scales the alpha.
#pragma once

#include "engine/layer.h"
#include "engine/renderer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // The colour with its alpha as the layer's opacity, over the window or width × height points.
    static RefPtr<LayerColor> create(Color4 colour);
    static RefPtr<LayerColor> create(Color4 colour, float width, float height);

    LayerColor();
    bool initWithColor(Color4 colour, Size size);

    void changeWidth(float width) { setContentSize({width, contentSize().height}); }
    void changeHeight(float height) { setContentSize({contentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc blendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const Transform& world) override;

  protected:
    // The colours of the corners bottom-left, bottom-right, top-left, top-right.
    virtual std::array<Color4, 4> cornerColours() const;

  private:
    BlendFunc m_blend = kBlendStraight;
};

class LayerGradient : public LayerColor {
  public:
    // From `start` to `end` along `direction` (default (0, -1): start at the top, end at the bottom).
    static RefPtr<LayerGradient> create(Color4 start, Color4 end, Vec2 direction = {0, -1});

    void setStartColor(Color3 colour) { m_start = colour; }
    void setEndColor(Color3 colour) { m_end = colour; }
    void setStartOpacity(std::uint8_t opacity) { m_startOpacity = opacity; }
    void setEndOpacity(std::uint8_t opacity) { m_endOpacity = opacity; }
    void setVector(Vec2 direction) { m_direction = direction; }
    Color3 startColor() const { return m_start; }
    Color3 endColor() const { return m_end; }
    Vec2 vector() const { return m_direction; }

  protected:
    std::array<Color4, 4> cornerColours() const override;

  private:
    Color3 m_start = kWhite;
    Color3 m_end = kWhite;
    std::uint8_t m_startOpacity = 255;
    std::uint8_t m_endOpacity = 255;
    Vec2 m_direction{0, -1};
};

}  // namespace engine
