// Text for labels: UTF-8 laid out and drawn into a bitmap, in a TrueType font file or a font family, with
// fallback fonts so that every language of the game draws (Latin, Cyrillic, Hangul, Han and Kana).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextAlignH { kLeft, kCenter, kRight };
enum class TextAlignV { kTop, kMiddle, kBottom };

struct TextStyle {
    // A font file (a name ending in .ttf, .otf or .ttc, read from the file system) or a family name; empty
    // is the default font. Characters a font lacks come from the fallback fonts.
    std::string font;
    float size = 12.0f;  // pixels to the em
    // 0: no box, lines break only at line feeds. Above 0: lines wrap at this width and the bitmap is this
    // wide. Below 0: as above at the magnitude, and the font shrinks until the text fits the box height.
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;  // 0: as tall as the text; otherwise the bitmap's height, text cut off below
    TextAlignH alignH = TextAlignH::kLeft;
    TextAlignV alignV = TextAlignV::kTop;
};

struct TextMetrics {
    int width = 0;  // of the bitmap, in pixels
    int height = 0;
    float fontSize = 0.0f;  // the size drawn with: smaller than asked when the text was shrunk to fit
    int lines = 0;
    int missingGlyphs = 0;  // characters that no font could draw (drawn as boxes)
};

// White text on transparent: four bytes a pixel (red, green, blue, alpha), premultiplied by alpha, rows
// from the top. Callers tint it with their colour.
struct TextBitmap {
    TextMetrics metrics;
    std::vector<std::uint8_t> pixels;
};

// Lays the text out as RasterizeText would and reports the size, without drawing.
TextMetrics MeasureText(std::string_view text, const TextStyle& style);
TextBitmap RasterizeText(std::string_view text, const TextStyle& style);

// Makes a font file usable by name; returns its family name, nothing when the file cannot be read (it is
// then logged once as missing). Styles that name the file register it themselves on first use.
std::optional<std::string> RegisterFontFile(const std::string& path);

}  // namespace platform
