// Bitmap fonts: glyphs cut from one picture, for the score and counter labels. A font is a text file, one
// statement a line ('#' starts a comment, blank lines are skipped; numbers are decimal, pixels):
//
//   page FILE                           the glyph picture, relative to the font file's folder
//   line HEIGHT BASE                    line height, and the baseline's distance below the line's top
//   glyph CODE X Y W H XOFF YOFF ADV    the glyph of Unicode code point CODE: its rectangle in the
//                                       picture (top-left corner X, Y, rows downward, size W × H), where
//                                       that rectangle is drawn relative to the pen (XOFF to the right,
//                                       YOFF down from the line's top), and how far the pen then moves
//
// `page` and `line` must come once each; a malformed line is logged and makes the font unusable.
#pragma once

#include <map>
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

struct Glyph {
    Rect rect;    // in the picture: top-left corner and size
    Vec2 offset;  // from the pen: right, and down from the line's top
    float advance = 0;
};

class BitmapFont : public Ref {
  public:
    // The font of a packaged font file, read once and kept; null (logged once) when it cannot be read.
    static RefPtr<BitmapFont> load(const std::string& path);
    // Forgets the kept fonts (labels keep theirs).
    static void purgeCache();

    Texture* texture() const { return m_texture.get(); }
    float lineHeight() const { return m_lineHeight; }
    float base() const { return m_base; }
    // The glyph of a code point, or null.
    const Glyph* glyph(char32_t code) const;

  private:
    BitmapFont() = default;

    RefPtr<Texture> m_texture;
    float m_lineHeight = 0;
    float m_base = 0;
    std::map<char32_t, Glyph> m_glyphs;
};

}  // namespace engine
