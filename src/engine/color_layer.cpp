/*
 * Draws plain and gradient rectangles as one untextured quad. draw is shared: it asks the virtual
 * cornerColours for four colours and pairs them by index with the corners, so both lists must keep
 * the same order. Colour and opacity live in the node's own properties, so actions that change
 * those affect the layer too.
 */
#include "engine/color_layer.h"

#include <cmath>

#include "engine/director.h"
#include "engine/shader_cache.h"

namespace engine {
namespace {

constexpr float kFull = 255.0f;

// Works in float so that a falling channel does not wrap: 200 to 100 at t = 0.5 gives 150. t must
// lie in 0..1 for the result to fit the byte.
std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(from) + (static_cast<float>(to) - from) * t));
}

// Multiplies two alphas as fractions of 255: 128 under 128 gives 64.
std::uint8_t Scaled(std::uint8_t alpha, std::uint8_t opacity) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(alpha) * static_cast<float>(opacity) / kFull));
}

}  // namespace

RefPtr<LayerColor> LayerColor::create(Color4 colour) {
    // The window size is read once, at creation; a later change does not resize the layer.
    const Size window = Director::instance().winSize();
    return create(colour, window.width, window.height);
}

RefPtr<LayerColor> LayerColor::create(Color4 colour, float width, float height) {
    auto layer = MakeRef<LayerColor>();
    return layer->initWithColor(colour, {width, height}) ? layer : nullptr;
}

LayerColor::LayerColor() = default;

bool LayerColor::initWithColor(Color4 colour, Size size) {
    if (!Layer::init()) return false;
    setColor({colour.r, colour.g, colour.b});
    // The colour's alpha becomes the node's opacity, so a later setOpacity replaces it rather than
    // scaling it.
    setOpacity(colour.a);
    setContentSize(size);
    return true;
}

std::array<Color4, 4> LayerColor::cornerColours() const {
    const Color4 c{color().r, color().g, color().b, opacity()};
    return {c, c, c, c};
}

void LayerColor::draw(Renderer& renderer, const Transform& world) {
    const Size size = contentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // Origin, far x, far y, then both; the same order as the corners in
    // LayerGradient::cornerColours.
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    const auto colours = cornerColours();
    Quad quad;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Vec2 p = world.apply(corners[i]);
        quad[i] = {.x = p.x,
                   .y = p.y,
                   .z = 0,
                   .r = colours[i].r,
                   .g = colours[i].g,
                   .b = colours[i].b,
                   .a = colours[i].a,
                   .u = 0,
                   .v = 0};
    }
    renderer.drawQuad(nullptr, *ShaderCache::instance().programForKey(kShaderPositionColor), m_blend, quad);
}

RefPtr<LayerGradient> LayerGradient::create(Color4 start, Color4 end, Vec2 direction) {
    auto layer = MakeRef<LayerGradient>();
    if (!layer->initWithColor(start, Director::instance().winSize())) return nullptr;
    layer->m_start = {start.r, start.g, start.b};
    layer->m_end = {end.r, end.g, end.b};
    layer->m_startOpacity = start.a;
    layer->m_endOpacity = end.a;
    layer->m_direction = direction;
    // initWithColor has set the opacity to the start alpha, which m_startOpacity already holds.
    // Without this reset it would count twice: a start alpha of 100 would show as 39.
    layer->setOpacity(255);
    return layer;
}

std::array<Color4, 4> LayerGradient::cornerColours() const {
    // Each corner's place along the direction, 0 at the corner it points away from and 1 at the one it
    // points to.
    const float spread = std::abs(m_direction.x) + std::abs(m_direction.y);
    const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    std::array<Color4, 4> colours;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const float along = corners[i].x * m_direction.x + corners[i].y * m_direction.y;
        // Dividing by the spread makes the direction's length irrelevant. For (1, 1) the corners
        // get 0, 0.5, 0.5 and 1; for (0, -1) the two with y = -0.5 get 1 and the others 0. A zero
        // direction gives the start colour everywhere.
        const float t = spread > 0 ? 0.5f + along / spread : 0.0f;
        colours[i] = {Mix(m_start.r, m_end.r, t), Mix(m_start.g, m_end.g, t), Mix(m_start.b, m_end.b, t),
                      Scaled(Mix(m_startOpacity, m_endOpacity, t), opacity())};
    }
    return colours;
}

}  // namespace engine
