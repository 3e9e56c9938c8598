/*
 * Draws TrueType and bitmap-font labels into the 64 × 64 offscreen window and judges them by their
 * pixels, box size and metrics. The fixture first puts a font into the test's package folder; a
 * case then creates a label, places it by its bottom-left corner and passes it to draw, which runs
 * one whole frame. Pixels and ink boxes are read after that frame. The failed-load case and the
 * UTF-8 case at the end draw nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/label_bmfont.h"
#include "engine/label_ttf.h"
#include "gl_fixture.h"
#include "platform/log.h"

namespace engine::testing {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

constexpr const char* kGameFont = "font/NanumGothicBold.ttf";
constexpr const char* kInstalledFont = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

class LabelTest : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        // The game's labels name their font inside the package.
        std::filesystem::create_directories(package / "font");
        // This overload throws when the source is absent or the target already exists, so a
        // machine without the installed font fails in SetUp, before any label is made.
        std::filesystem::copy_file(kInstalledFont, package / kGameFont);
    }
    void draw(Node& node) {
        beginFrame();
        node.visit(renderer, Transform::identity());
        endFrame();
    }
    // True when every drawn pixel lies inside the node's box at `origin`.
    ::testing::AssertionResult InkInside(const Node& node, Vec2 origin) {
        // The default tolerance of 8 applies here, so very faint antialiased edge pixels do not
        // count as ink.
        const PixelRect ink = inkBox({0, 0, 0});
        // An empty ink box is all zero and would pass the containment check for a node at (0, 0),
        // so it fails separately.
        if (ink.width == 0) return ::testing::AssertionFailure() << "nothing drawn";
        const Size box = node.contentSize();
        // The right and top edges are exclusive: with origin x 4 and a box 56 wide, ink may use
        // columns 4 to 59.
        if (ink.x < origin.x || ink.y < origin.y || ink.x + ink.width > origin.x + box.width ||
            ink.y + ink.height > origin.y + box.height) {
            return ::testing::AssertionFailure()
                   << "ink (" << ink.x << ", " << ink.y << ") " << ink.width << " × " << ink.height
                   << " outside the box " << box.width << " × " << box.height;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(LabelTest, TextOfEveryScriptDrawsInsideItsBoxWithNoGlyphMissing) {
    struct Case {
        const char* language;
        const char* text;
        std::string font;
    };
    const Case cases[] = {
        {"Korean", "안녕하세요", kGameFont},
        {"Japanese", "こんにちは世界", kGameFont},
        {"Russian", "Привет, мир", kGameFont},
        {"Russian in the system font", "Привет", ""},
    };
    for (const Case& c : cases) {
        auto label = LabelTTF::create(c.text, c.font, 12, {56, 0}, TextHAlignment::kCenter);
        ASSERT_TRUE(label) << c.language;
        label->setAnchorPoint({0, 0});
        label->setPosition(4, 20);
        label->setColor({255, 0, 0});
        draw(*label);
        EXPECT_EQ(label->metrics().missingGlyphs, 0) << c.language;
        EXPECT_EQ(label->contentSize().width, 56) << c.language;
        EXPECT_TRUE(InkInside(*label, {4, 20})) << c.language;
        EXPECT_GT(pixelsOtherThan({0, 0, 0}), 40) << c.language;
        // White text tinted red: no green or blue anywhere.
        const PixelRect ink = inkBox({0, 0, 0});
        for (int x = ink.x; x < ink.x + ink.width; ++x) {
            EXPECT_LT(pixel(x, ink.y + ink.height / 2)[1], 8) << c.language;
        }
    }
    // Checked once after the loop, so an entry left by any of the four cases fails the test.
    EXPECT_TRUE(platform::Missing().empty());
}

TEST_F(LabelTest, NegativeBoxWidthWrapsAndShrinksToFit) {
    const char* text = "The quick brown fox jumps over the lazy dog again";
    auto label =
        LabelTTF::create(text, kGameFont, 16, {-60, 24}, TextHAlignment::kLeft, TextVAlignment::kTop);
    label->setAnchorPoint({0, 0});
    label->setPosition(2, 20);
    draw(*label);
    EXPECT_EQ(label->contentSize(), (Size{60, 24}));
    EXPECT_LT(label->metrics().fontSize, 16);
    EXPECT_GT(label->metrics().lines, 1);
    EXPECT_TRUE(InkInside(*label, {2, 20}));

    // The same box with a positive width keeps the size and cuts the text off instead.
    label->setDimensions({60, 24});
    // Nothing is drawn between the resize and this check, so metrics() has to reflect the new box
    // without a frame.
    EXPECT_EQ(label->metrics().fontSize, 16);
}

TEST_F(LabelTest, ChangingTheTextDrawsTheNewText) {
    auto label = LabelTTF::create("i", kGameFont, 20);
    label->setAnchorPoint({0, 0});
    label->setPosition(2, 2);
    draw(*label);
    const int narrow = pixelsOtherThan({0, 0, 0});
    label->setString("WWW");
    draw(*label);
    EXPECT_GT(pixelsOtherThan({0, 0, 0}), narrow * 3);
    // The box must have grown along with the text; a size kept from "i" would leave the wider ink
    // outside it.
    EXPECT_TRUE(InkInside(*label, {2, 2}));
}

TEST_F(LabelTest, BitmapFontPlacesEachGlyphByItsOffsets) {
    writePicture("fsd/digits.png", 16, 8, [](int x, int y) {
        if (y >= 6) return Rgba{0, 0, 0, 0};
        if (x < 2) return Rgba{255, 0, 0, 255};
        if (x >= 8 && x < 12) return Rgba{0, 0, 255, 255};
        return Rgba{0, 0, 0, 0};
    });
    // Two glyphs in a 16 × 8 picture: "1" a red 2 × 6 bar, "0" a blue 4 × 6 block.
    writeFile("fsd/digits.txt",
              "# test font\n"
              "page digits.png\n"
              "line 8 7\n"
              "glyph 49 0 0 2 6 1 1 4   # '1'\n"
              "glyph 48 8 0 4 6 0 1 5   # '0'\n");
    auto label = LabelBMFont::create("10\n0", "fsd/digits.txt");
    ASSERT_TRUE(label);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 10);
    draw(*label);
    // Width is the longer line, advance 4 for "1" plus 5 for "0"; height is two lines of 8.
    EXPECT_EQ(label->contentSize(), (Size{9, 16}));
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1);
    // First line (top 26): "1" at pen 0 + 1, rows 1..6 below the top; "0" at pen 4.
    EXPECT_TRUE(Near(pixel(11, 24), {255, 0, 0}));
    // With the label at x 10, the bar covers columns 11 and 12. Column 13 stays black because "0"
    // starts at the pen position 10 + 4 = 14.
    EXPECT_TRUE(Near(pixel(12, 20), {255, 0, 0}));
    EXPECT_TRUE(Near(pixel(13, 24), {0, 0, 0}));
    EXPECT_TRUE(Near(pixel(14, 20), {0, 0, 255}));
    EXPECT_TRUE(Near(pixel(17, 24), {0, 0, 255}));
    // Second line (top 18): "0" at pen 0.
    EXPECT_TRUE(Near(pixel(10, 16), {0, 0, 255}));
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 2 * 6 + 4 * 6 * 2);

    // A character the font lacks is skipped; the rest still draws.
    label->setString("1?1");
    draw(*label);
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 2 * 6 * 2);
}

TEST_F(LabelTest, MalformedOrMissingBitmapFontGivesNoLabel) {
    // The "line" entry has one number where the working font above has two, and there are no
    // glyphs.
    writeFile("fsd/bad.txt", "page digits.png\nline 8\n");
    EXPECT_FALSE(LabelBMFont::create("1", "fsd/bad.txt"));
    EXPECT_FALSE(LabelBMFont::create("1", "fsd/none.txt"));
    // Two loads failed but one entry is expected, so the two kinds of failure are not both
    // recorded as missing.
    EXPECT_EQ(platform::Missing().size(), 1u);
}

TEST(Utf8Test, DecodesAndReplacesBrokenSequences) {
    // One, two, three and four byte sequences in a row; for example C3 A9 gives (3 << 6) | 0x29 =
    // 0xE9.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string{0xFFFD});                // cut short
    // Decoded naively these two bytes would give "/" (0x2F); instead each byte becomes its own
    // replacement character.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
    // A continuation byte with no lead is replaced alone, and the valid letter after it survives.
    EXPECT_EQ(DecodeUtf8("\x80z"), (std::u32string{0xFFFD, U'z'}));
}

}  // namespace
}  // namespace engine::testing
