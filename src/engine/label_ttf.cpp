/*
 * Keeps the text and its style, and has the platform rasterize them into a texture that the sprite
 * base class shows. Each setter compares the new value with the stored one and calls render() only
 * on a difference, so setting several properties in a row rasterizes once for each change.
 * Initialization stores everything first and rasterizes a single time.
 */
#include "engine/label_ttf.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/files.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kFontFileExtensions = {".ttf", ".otf", ".ttc"};

bool IsFontFile(std::string_view font) {
    return std::any_of(kFontFileExtensions.begin(), kFontFileExtensions.end(), [font](std::string_view ext) {
        // The name must be longer than the extension, so a bare ".ttf" counts as a family name.
        if (font.size() <= ext.size()) return false;
        const std::string_view tail = font.substr(font.size() - ext.size());
        // Only the name's character is lowered, so "Title.TTF" matches but the entries of the
        // table must stay lower case. The cast is needed because tolower is undefined for negative
        // char values.
        return std::equal(tail.begin(), tail.end(), ext.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

// A font file is named inside the package; the text raster reads it from the file system.
std::string FontForRaster(const std::string& font) {
    // Family names, the empty name and absolute paths pass through unchanged.
    if (!IsFontFile(font) || font.starts_with('/')) return font;
    return platform::PackageFolder() + font;
}

}  // namespace

RefPtr<LabelTTF> LabelTTF::create(std::string_view text, std::string_view font, float fontSize) {
    return create(text, font, fontSize, Size{}, TextHAlignment::kLeft, TextVAlignment::kTop);
}

RefPtr<LabelTTF> LabelTTF::create(std::string_view text, std::string_view font, float fontSize,
                                  Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto label = MakeRef<LabelTTF>();
    return label->initWithString(text, font, fontSize, dimensions, hAlignment, vAlignment) ? label : nullptr;
}

bool LabelTTF::initWithString(std::string_view text, std::string_view font, float fontSize, Size dimensions,
                              TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Sprite::init()) return false;
    m_text = text;
    m_font = font;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // Called without comparing anything, so a label created with empty text still gets its size.
    render();
    return true;
}

void LabelTTF::setString(std::string_view text) {
    if (text == m_text) return;
    m_text = text;
    render();
}

void LabelTTF::setFontName(std::string_view font) {
    if (font == m_font) return;
    m_font = font;
    render();
}

void LabelTTF::setFontSize(float size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    render();
}

void LabelTTF::setDimensions(Size dimensions) {
    if (dimensions == m_dimensions) return;
    m_dimensions = dimensions;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    render();
}

// Rebuilds the texture from the stored fields; a setter must store its value before calling this.
void LabelTTF::render() {
    platform::TextStyle style;
    style.font = FontForRaster(m_font);
    style.size = m_fontSize;
    style.boxWidth = m_dimensions.width;
    style.boxHeight = m_dimensions.height;
    style.alignH = m_hAlignment;
    style.alignV = m_vAlignment;
    platform::TextBitmap bitmap = platform::RasterizeText(m_text, style);
    // Metrics and dimensions are taken out before the pixels are moved into the texture.
    m_metrics = bitmap.metrics;
    const int width = bitmap.metrics.width;
    const int height = bitmap.metrics.height;
    RefPtr<Texture> texture = Texture::createWithPixels(std::move(bitmap.pixels), width, height, true);
    // Nothing to draw (an empty text) still takes the size of its box.
    const Size size = texture ? Size{static_cast<float>(width), static_cast<float>(height)}
                              : Size{std::abs(m_dimensions.width), m_dimensions.height};
    setTexture(texture);
    // Without a texture the rectangle is empty but the size is kept: an empty text in a box of
    // -200 by 40 gives 200 by 40, as the minus sign only selects shrinking.
    setTextureRect(Rect{{0, 0}, texture ? size : Size{}}, false, size);
}

}  // namespace engine
