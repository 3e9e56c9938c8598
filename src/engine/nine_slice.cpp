/*
 * Draws a sprite frame at any size by cutting it into a grid of three by three, so that the
 * corners keep their size while the edges and the centre stretch. The cuts along each axis are
 * found twice, once in the picture and once in the drawn size, and matching cells become textured
 * quads. They are worked out afresh on each draw from the frame, the cap insets and the content
 * size, so a resize needs no further call. The constructor requires a frame; the factories return
 * null without one.
 */
#include "engine/nine_slice.h"

#include <algorithm>
#include <array>

#include "engine/shader_cache.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

namespace engine {
namespace {

// Three spans of one axis: the two caps and the part between them.
using Spans = std::array<float, 4>;  // boundaries from 0 to the full length

// Boundaries of the picture along one axis, for caps `before` and the centre `centre`.
Spans PictureSpans(float length, float before, float centre) {
    // A length of 60 with before 20 and centre 20 gives 0, 20, 40, 60. Insets that overrun are cut
    // to the picture: before 50 and centre 40 give 0, 50, 60, 60, which leaves the last cap empty.
    const float first = std::clamp(before, 0.0f, length);
    // The lower bound is the first cut, so the boundaries never run backward.
    const float second = std::clamp(before + std::max(centre, 0.0f), first, length);
    return {0, first, second, length};
}

// Boundaries of the drawn size: the caps keep their size, shrinking together when they do not fit.
Spans DrawnSpans(const Spans& picture, float drawn) {
    const float before = picture[1];
    const float after = picture[3] - picture[2];
    const float caps = before + after;
    // With caps of 20 and 20, a drawn length of 100 gives 0, 20, 80, 100. A length of 30 shrinks
    // both by 0.75 and gives 0, 15, 15, 30, with no middle left.
    const float shrink = caps > drawn && caps > 0 ? drawn / caps : 1.0f;
    return {0, before * shrink, drawn - after * shrink, drawn};
}

}  // namespace

RefPtr<NineSliceSprite> NineSliceSprite::create(std::string_view frameName, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(frameName), capInsets);
}

RefPtr<NineSliceSprite> NineSliceSprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame,
                                                               const Rect& capInsets) {
    if (!frame) return nullptr;
    auto sprite = MakeRef<NineSliceSprite>(std::move(frame), capInsets);
    return sprite->init() ? sprite : nullptr;
}

NineSliceSprite::NineSliceSprite(RefPtr<SpriteFrame> frame, const Rect& capInsets)
    : m_frame(std::move(frame)), m_capInsets(capInsets) {
    m_program = ShaderCache::instance().programForKey(kShaderPositionTextureColor);
    setAnchorPoint({0.5f, 0.5f});
    // Starts at the frame's own size, at which nothing is stretched.
    setContentSize(m_frame->rect().size);
}

BlendFunc NineSliceSprite::blendFunc() const {
    // A blend function that was set wins; otherwise it follows the texture's alpha, to match the
    // tint computed in draw.
    if (m_blendSet) return m_blend;
    return m_frame->texture()->hasPremultipliedAlpha() ? kBlendPremultiplied : kBlendStraight;
}

void NineSliceSprite::setShaderProgram(ShaderProgram* program) {
    // Null restores the default program.
    m_program = program ? program : ShaderCache::instance().programForKey(kShaderPositionTextureColor);
}

void NineSliceSprite::draw(Renderer& renderer, const Transform& world) {
    Texture* texture = m_frame->texture();
    const Rect& rect = m_frame->rect();
    const Size drawn = contentSize();
    // Past this point all lengths are positive, as the clamps and divisions of the span helpers
    // expect.
    if (!m_program || rect.size.width <= 0 || rect.size.height <= 0 || drawn.width <= 0 || drawn.height <= 0)
        return;

    // Picture coordinates run downward from the picture's top; drawn coordinates upward from the bottom.
    const Spans pictureX = PictureSpans(rect.size.width, m_capInsets.origin.x, m_capInsets.size.width);
    const Spans pictureY = PictureSpans(rect.size.height, m_capInsets.origin.y, m_capInsets.size.height);
    const Spans drawnX = DrawnSpans(pictureX, drawn.width);
    // Measured from the top, like the picture's rows, so that a row index means the same strip in
    // both.
    const Spans drawnDown = DrawnSpans(pictureY, drawn.height);

    const float texWidth = static_cast<float>(texture->pixelsWide());
    const float texHeight = static_cast<float>(texture->pixelsHigh());
    const bool fromBottom = texture->rowsFromBottom();
    // Texture coordinates of a picture point, for frames stored as they are or turned clockwise.
    const auto uv = [&](float px, float py) {
        // The frame's size is that of the upright picture. One of 30 by 50 is stored 50 wide and
        // 30 high, and its top left corner (0, 0) is found at (50, 0), the stored top right.
        const float x = m_frame->isRotated() ? rect.size.height - py : px;
        const float y = m_frame->isRotated() ? px : py;
        const float v = (rect.origin.y + y) / texHeight;
        // Textures whose rows start at the bottom need v counted from the other end.
        return Vec2{(rect.origin.x + x) / texWidth, fromBottom ? 1 - v : v};
    };
    const auto tint = VertexTint(color(), opacity(), texture->hasPremultipliedAlpha());

    std::array<Quad, 9> quads;
    std::size_t count = 0;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // Cells with no area in the picture or on screen give no quad, so count may stay below
            // nine.
            if (pictureX[column + 1] <= pictureX[column] || pictureY[row + 1] <= pictureY[row]) continue;
            if (drawnX[column + 1] <= drawnX[column] || drawnDown[row + 1] <= drawnDown[row]) continue;
            const float px[2] = {pictureX[column], pictureX[column + 1]};
            const float py[2] = {pictureY[row + 1], pictureY[row]};  // bottom edge, top edge
            const float dx[2] = {drawnX[column], drawnX[column + 1]};
            // Turns distances from the top into heights: in a drawn height of 100, a top row from
            // 0 to 20 lies between 80 and 100.
            const float dy[2] = {drawn.height - drawnDown[row + 1], drawn.height - drawnDown[row]};
            Quad& quad = quads[count++];
            for (std::size_t corner = 0; corner < 4; ++corner) {
                const std::size_t i = corner % 2;  // 0 left, 1 right
                const std::size_t j = corner / 2;  // 0 bottom, 1 top
                const Vec2 p = world.apply({dx[i], dy[j]});
                const Vec2 t = uv(px[i], py[j]);
                quad[corner] = {.x = p.x,
                                .y = p.y,
                                .z = 0,
                                .r = tint[0],
                                .g = tint[1],
                                .b = tint[2],
                                .a = tint[3],
                                .u = t.x,
                                .v = t.y};
            }
        }
    }
    // Passes on only the quads filled above; the rest of the array holds nothing to draw.
    renderer.drawQuads(texture, *m_program, blendFunc(), std::span<const Quad>(quads.data(), count));
}

}  // namespace engine
