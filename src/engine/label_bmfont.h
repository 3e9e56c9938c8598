// Labels of a bitmap font: each character is a quad cut from the font's picture, all drawn in one batch
// and tinted by the label's colour and opacity. Line feeds start new lines, left-aligned; a character the
// font lacks is skipped (logged once). The content size is the widest line by the lines' height.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class LabelBMFont : public Node {
  public:
    // Null when the font cannot be read (logged once).
    static RefPtr<LabelBMFont> create(std::string_view text, const std::string& fontFile);

    explicit LabelBMFont(RefPtr<BitmapFont> font);

    void setString(std::string_view text);
    const std::string& string() const { return m_text; }
    BitmapFont* font() const { return m_font.get(); }

    void draw(Renderer& renderer, const Transform& world) override;

  private:
    struct Placed {
        Rect drawn;  // in the label's content box, y upward
        Rect picture;
    };
    void layout();

    RefPtr<BitmapFont> m_font;
    std::string m_text;
    std::vector<Placed> m_glyphs;
    std::vector<Quad> m_quads;
};

// The code points of UTF-8 text; broken sequences give U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
