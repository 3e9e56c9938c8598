// Labels of outline fonts: the text is laid out and drawn by the platform's text raster (with fallback
// fonts for every language of the game) into a texture that the label shows as a sprite, white and
// tinted by the label's colour. The font is a TrueType file of the package (a name ending in .ttf, .otf
// or .ttc) or a font family; an empty name is the system's default font. A box of width w wraps the text
// at w; a negative width wraps at its magnitude and shrinks the text until it fits the box's height.
#pragma once

#include <string>
#include <string_view>

#include "engine/sprite.h"
#include "platform/text_raster.h"

namespace engine {

using TextHAlignment = platform::TextAlignH;  // kLeft, kCenter, kRight: 0, 1, 2
using TextVAlignment = platform::TextAlignV;  // kTop, kMiddle, kBottom: 0, 1, 2

class LabelTTF : public Sprite {
  public:
    static RefPtr<LabelTTF> create(std::string_view text, std::string_view font, float fontSize);
    // `dimensions` (0, 0) is no box; a height of 0 is as tall as the text.
    static RefPtr<LabelTTF> create(std::string_view text, std::string_view font, float fontSize,
                                   Size dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment = TextVAlignment::kTop);

    LabelTTF() = default;
    bool initWithString(std::string_view text, std::string_view font, float fontSize, Size dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment);

    // Drawing happens again only when the text changes.
    void setString(std::string_view text);
    const std::string& string() const { return m_text; }
    void setFontName(std::string_view font);
    const std::string& fontName() const { return m_font; }
    void setFontSize(float size);
    float fontSize() const { return m_fontSize; }
    void setDimensions(Size dimensions);
    Size dimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment horizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment verticalAlignment() const { return m_vAlignment; }

    // What the last drawing reported (the size drawn with after shrinking, lines, characters no font had).
    const platform::TextMetrics& metrics() const { return m_metrics; }

  private:
    void render();

    std::string m_text;
    std::string m_font;
    float m_fontSize = 12;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::kLeft;
    TextVAlignment m_vAlignment = TextVAlignment::kTop;
    platform::TextMetrics m_metrics;
};

}  // namespace engine
