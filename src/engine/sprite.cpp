/*
 * Turns a texture rectangle or sprite frame into four tinted vertices for the renderer. The
 * factories end in one of the init methods, which set texture, offset, rectangle and content size;
 * `quad()` later combines these with flips, colour and the world transform, and `draw()` hands the
 * result over with program and blend function. Tint and default blend function both follow the
 * texture's premultiplied flag and have to agree.
 */
#include "engine/sprite.h"

#include <utility>

#include "engine/shader_cache.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

constexpr unsigned kFull = 255;

// A sprite whose init fails is released here, and the caller gets null.
template <class Init>
RefPtr<Sprite> Made(Init&& init) {
    auto sprite = MakeRef<Sprite>();
    return init(*sprite) ? sprite : nullptr;
}

Size TextureSize(const Texture& texture) {
    return {static_cast<float>(texture.pixelsWide()), static_cast<float>(texture.pixelsHigh())};
}

}  // namespace

std::array<std::uint8_t, 4> VertexTint(Color3 color, std::uint8_t opacity, bool premultiplied) {
    if (!premultiplied) return {color.r, color.g, color.b, opacity};
    const auto scaled = [opacity](std::uint8_t c) {
        // Adding 127 before dividing by 255 rounds to nearest: 200 at opacity 128 gives (25600 +
        // 127) / 255 = 100, and 255 at opacity 128 gives exactly 128.
        return static_cast<std::uint8_t>((static_cast<unsigned>(c) * opacity + kFull / 2) / kFull);
    };
    return {scaled(color.r), scaled(color.g), scaled(color.b), opacity};
}

RefPtr<Sprite> Sprite::create() {
    return Made([](Sprite& s) { return s.init(); });
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Texture> texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture);
}

RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    RefPtr<Texture> texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    if (!texture) return nullptr;
    // Measured before the texture is moved into the call below.
    const Rect whole{{0, 0}, TextureSize(*texture)};
    return createWithTexture(std::move(texture), whole);
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    return Made([&](Sprite& s) { return s.initWithTexture(std::move(texture), rect, rotated); });
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (!frame) return nullptr;
    return Made([&](Sprite& s) { return s.initWithSpriteFrame(std::move(frame)); });
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(name));
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
    m_program = ShaderCache::instance().programForKey(kShaderPositionTextureColor);
}

Sprite::~Sprite() = default;

// Gives an empty sprite: `draw()` skips it until it has a texture and a rectangle with a positive
// size.
bool Sprite::init() { return initWithTexture(nullptr, Rect{}); }

bool Sprite::initWithTexture(RefPtr<Texture> texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    m_frame.reset();
    // The three-argument `setTextureRect` keeps the current offset, so one left from an earlier
    // frame must be cleared first.
    m_offset = {};
    setTexture(std::move(texture));
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (!frame || !initWithTexture(frame->textureRef(), frame->rect(), frame->isRotated())) return false;
    // The init above treated the picture as untrimmed; this adds the frame's offset and canvas
    // size.
    setSpriteFrame(std::move(frame));
    return true;
}

// Rectangle and content size stay as they were, so a texture of another size needs a
// `setTextureRect` call too.
void Sprite::setTexture(RefPtr<Texture> texture) { m_texture = std::move(texture); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    m_rect = rect;
    m_rotated = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(DisplayFrame* frame) {
    // The cast gives null for any other kind of frame, which `setSpriteFrame` ignores.
    setSpriteFrame(RefPtr<SpriteFrame>(dynamic_cast<SpriteFrame*>(frame)));
}

void Sprite::setSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (!frame) return;
    setTexture(frame->textureRef());
    m_offset = frame->offset();
    setTextureRect(frame->rect(), frame->isRotated(), frame->originalSize());
    // Moved last, since the lines above still read from `frame`.
    m_frame = std::move(frame);
}

// A sprite without a texture counts as premultiplied, the same choice `quad()` makes for the tint.
// A blend function set by hand does not change the tint.
BlendFunc Sprite::blendFunc() const {
    if (m_blendSet) return m_blend;
    return !m_texture || m_texture->hasPremultipliedAlpha() ? kBlendPremultiplied : kBlendStraight;
}

void Sprite::setShaderProgram(ShaderProgram* program) {
    m_program = program ? program : ShaderCache::instance().programForKey(kShaderPositionTextureColor);
}

Quad Sprite::quad(const Transform& world) const {
    Quad corners;
    const Size box = contentSize();
    // Where the trimmed rectangle lies in the content box; a flip mirrors it inside the box.
    float left = m_offset.x;
    float bottom = m_offset.y;
    // For a 40 wide picture at x offset 10 in a 100 wide box, left goes from 10 to 100 - (10 + 40)
    // = 50, so the 10 point margin moves to the right side.
    if (m_flipX) left = box.width - (m_offset.x + m_rect.size.width);
    if (m_flipY) bottom = box.height - (m_offset.y + m_rect.size.height);
    const float right = left + m_rect.size.width;
    const float top = bottom + m_rect.size.height;
    const Vec2 local[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};

    // Texture coordinates of the picture's corners, rows counted from the top of the picture.
    const Size texSize = m_texture ? TextureSize(*m_texture) : Size{1, 1};
    // `m_rect.size` is the size as drawn. A rotated 40 × 30 picture takes up 30 × 40 texture
    // pixels, so the sides are swapped before the far edges are computed.
    const float storedWidth = m_rotated ? m_rect.size.height : m_rect.size.width;
    const float storedHeight = m_rotated ? m_rect.size.width : m_rect.size.height;
    const float u0 = m_rect.origin.x / texSize.width;
    const float u1 = (m_rect.origin.x + storedWidth) / texSize.width;
    const float v0 = m_rect.origin.y / texSize.height;
    const float v1 = (m_rect.origin.y + storedHeight) / texSize.height;
    std::array<Vec2, 4> uv =
        m_rotated
            // turned clockwise in the texture: the picture's left edge is the top row
            ? std::array<Vec2, 4>{Vec2{u0, v0}, Vec2{u0, v1}, Vec2{u1, v0}, Vec2{u1, v1}}
            : std::array<Vec2, 4>{Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u0, v0}, Vec2{u1, v0}};
    // Swapping whole corners instead of u values mirrors the picture as seen, so the same swaps
    // also work for a rotated frame.
    if (m_flipX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (m_flipY) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    // The v values so far count from the picture's top row. For a texture stored bottom row first
    // each is mirrored in the loop, 0.25 becoming 0.75.
    const bool fromBottom = m_texture && m_texture->rowsFromBottom();
    const auto tint = VertexTint(color(), opacity(), !m_texture || m_texture->hasPremultipliedAlpha());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 p = world.apply(local[i]);
        Vertex& v = corners[i];
        v.x = p.x;
        v.y = p.y;
        v.r = tint[0];
        v.g = tint[1];
        v.b = tint[2];
        v.a = tint[3];
        v.u = uv[i].x;
        v.v = fromBottom ? 1 - uv[i].y : uv[i].y;
    }
    return corners;
}

void Sprite::draw(Renderer& renderer, const Transform& world) {
    // The sprite's own picture is skipped when there is nothing to show, which also keeps null
    // pointers out of the dereferences below.
    if (!m_texture || !m_program || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    renderer.drawQuad(m_texture.get(), *m_program, blendFunc(), quad(world));
}

}  // namespace engine
