/*
 * Turns UTF-8 text into placed glyphs and draws them as one batch of quads. Setting the string
 * decodes it to code points, and the layout walks them with a pen, storing for each glyph a
 * rectangle in the label's box and one in the font's picture. Drawing only reads those stored
 * rectangles, so text changes must go through setString to show. The font is fixed at construction
 * and must not be null, since the layout uses it without a check.
 */
#include "engine/label_bmfont.h"

#include <algorithm>
#include <cstdio>

#include "engine/shader_cache.h"
#include "engine/sprite.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLineFeed = U'\n';

// Lead byte → length of the sequence and the bits it carries.
struct Lead {
    unsigned char mask;
    unsigned char value;
    int length;
    // Rejects longer spellings of small values: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach.
    char32_t minimum;  // smaller values are overlong encodings
};
constexpr Lead kLeads[] = {
    {0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codes;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A stray continuation byte (80 to BF) matches no row, nor does F8 or above; both end up
        // as a replacement.
        const Lead* lead = std::find_if(std::begin(kLeads), std::end(kLeads),
                                        [byte](const Lead& l) { return (byte & l.mask) == l.value; });
        // The length test also keeps the loop below from reading past the end when the text stops
        // inside a sequence.
        if (lead == std::end(kLeads) || i + static_cast<std::size_t>(lead->length) > text.size()) {
            codes.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; each continuation byte then adds six. E2 82 AC
        // gives 2, then 0x82, then 0x20AC.
        char32_t code = byte & static_cast<unsigned char>(~lead->mask);
        bool valid = true;
        for (int k = 1; k < lead->length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & kContinuationMask) != kContinuation) valid = false;
            code = (code << 6) | (next & static_cast<unsigned char>(~kContinuationMask));
        }
        if (!valid || code < lead->minimum || code > kMaxCodePoint) {
            codes.push_back(kReplacement);
            // Steps over one byte, not the whole sequence, so a valid character right after a
            // broken lead byte is still decoded.
            ++i;
            continue;
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(lead->length);
    }
    return codes;
}

RefPtr<LabelBMFont> LabelBMFont::create(std::string_view text, const std::string& fontFile) {
    RefPtr<BitmapFont> font = BitmapFont::load(fontFile);
    if (!font) return nullptr;
    auto label = MakeRef<LabelBMFont>(std::move(font));
    if (!label->init()) return nullptr;
    label->setString(text);
    return label;
}

LabelBMFont::LabelBMFont(RefPtr<BitmapFont> font) : m_font(std::move(font)) { setAnchorPoint({0.5f, 0.5f}); }

void LabelBMFont::setString(std::string_view text) {
    // A new label already holds the empty text, so the glyph test lets setString("") through to
    // the layout, which gives it the height of one line.
    if (text == m_text && !m_glyphs.empty()) return;
    m_text = text;
    layout();
}

void LabelBMFont::layout() {
    m_glyphs.clear();
    const std::u32string codes = DecodeUtf8(m_text);
    const float lineHeight = m_font->lineHeight();
    const int lines = 1 + static_cast<int>(std::count(codes.begin(), codes.end(), kLineFeed));
    const float height = lineHeight * static_cast<float>(lines);
    float widest = 0;
    float pen = 0;
    // The box has y upward, so the first line starts at the full height: two lines of 32 have
    // their tops at 64 and 32.
    float lineTop = height;
    for (const char32_t code : codes) {
        if (code == kLineFeed) {
            pen = 0;
            lineTop -= lineHeight;
            continue;
        }
        const Glyph* glyph = m_font->glyph(code);
        if (!glyph) {
            // Large enough for the longest name, U+10FFFF, because the decoder yields nothing
            // higher.
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
            platform::LogOnce(platform::LogLevel::kWarning, std::string("bitmap font has no glyph ") + name);
            continue;
        }
        const float top = lineTop - glyph->offset.y;
        m_glyphs.push_back(
            {.drawn = {{pen + glyph->offset.x, top - glyph->rect.size.height}, glyph->rect.size},
             .picture = glyph->rect});
        // A glyph's picture may reach past its advance: with the pen at 40, advance 10, offset 1
        // and width 14, the line is 55 wide, not 50.
        widest = std::max({widest, pen + glyph->advance, pen + glyph->offset.x + glyph->rect.size.width});
        pen += glyph->advance;
    }
    setContentSize({widest, height});
}

void LabelBMFont::draw(Renderer& renderer, const Transform& world) {
    Texture* texture = m_font->texture();
    if (m_glyphs.empty() || !texture) return;
    const float texWidth = static_cast<float>(texture->pixelsWide());
    const float texHeight = static_cast<float>(texture->pixelsHigh());
    const auto tint = VertexTint(color(), opacity(), texture->hasPremultipliedAlpha());
    m_quads.resize(m_glyphs.size());
    for (std::size_t g = 0; g < m_glyphs.size(); ++g) {
        const Rect& d = m_glyphs[g].drawn;
        const Rect& p = m_glyphs[g].picture;
        const float xs[2] = {d.minX(), d.maxX()};
        const float ys[2] = {d.minY(), d.maxY()};
        const float us[2] = {p.minX() / texWidth, p.maxX() / texWidth};
        // The picture's y runs downward, so its larger y belongs to the bottom of the quad.
        const float vs[2] = {p.maxY() / texHeight, p.minY() / texHeight};  // bottom row, top row
        // Corners go bottom left, bottom right, top left, top right.
        for (std::size_t corner = 0; corner < 4; ++corner) {
            const std::size_t i = corner % 2;
            const std::size_t j = corner / 2;
            const Vec2 at = world.apply({xs[i], ys[j]});
            m_quads[g][corner] = {.x = at.x,
                                  .y = at.y,
                                  .z = 0,
                                  .r = tint[0],
                                  .g = tint[1],
                                  .b = tint[2],
                                  .a = tint[3],
                                  .u = us[i],
                                  .v = vs[j]};
        }
    }
    renderer.drawQuads(texture, *ShaderCache::instance().programForKey(kShaderPositionTextureColor),
                       texture->hasPremultipliedAlpha() ? kBlendPremultiplied : kBlendStraight, m_quads);
}

}  // namespace engine
