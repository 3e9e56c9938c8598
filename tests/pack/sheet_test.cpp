// The sheet product read back by the engine's own readers: frames through the sprite-frame cache and
// fonts through the bitmap-font reader, compared with the drawing they were cut from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "pack/common/diagnostic.h"
#include "pack/common/output.h"
#include "pack/common/svg.h"
#include "pack/sheet/build.h"
#include "pack/sheet/cut.h"
#include "pack/sheet/picture_ops.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "support/scratch.h"

namespace pack::sheet {
namespace {

namespace fs = std::filesystem;

// The canvas is not a multiple of 4, so the sd canvas has a half pixel, as the stage intro's has.
constexpr const char* kFrameList = R"(# frames of the fixture
tiny: wide tall
tiny: cloud_{07..09}
)";

// A wide frame, a tall one (the packer turns it), and a series of three moved across the canvas edge
// whose window cuts off the bottom of the last two.
constexpr const char* kSheet =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="162" viewBox="0 0 200 162">
  <defs><linearGradient id="shade" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#ffe08a"/><stop offset="1" stop-color="#6b3d0a" stop-opacity="0.6"/>
  </linearGradient></defs>
  <g id="wide"><rect x="10.5" y="12" width="120" height="30" rx="8" fill="url(#shade)" stroke="#201000" stroke-width="3"/></g>
  <g id="tall"><circle cx="160" cy="90" r="6" fill="#30a0ff"/><rect x="150" y="60" width="20" height="90" fill="#ff3060" opacity="0.7"/></g>
  <g id="cloud_07" data-series="3" data-step="-37 5" data-window="0 0 200 140"><ellipse cx="180" cy="120" rx="40" ry="14" fill="#e8f0ff"/></g>
</svg>
)svg";

// Glyph '1' covers pixels 4..16 right of its pen and 4..24 below the line's top; the space draws nothing.
constexpr const char* kFont =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="32" viewBox="0 0 96 32" data-line="32 24">
  <g id="one" data-code="1" data-pen="0 0" data-advance="20"><rect x="4" y="4" width="12" height="20" fill="#ffd040"/></g>
  <g id="space" data-code=" " data-pen="32 0" data-advance="12"></g>
  <g id="comma" data-code="," data-pen="64 0" data-advance="8"><rect x="64" y="20" width="4" height="8" fill="#ffffff"/></g>
</svg>
)svg";

class SheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = testsupport::ScratchFolder("harvond-sheet");
        fs::remove_all(root_);
        fs::create_directories(root_ / "src");
        fs::create_directories(root_ / "package");
        // The engine is given paths relative to this folder, and its caches are shared by the
        // whole process. They are emptied so that frames, textures or fonts of an earlier test
        // with the same names do not stand in for the ones built here.
        platform::SetPackageFolder((root_ / "package").string());
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        engine::BitmapFont::purgeCache();
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = root_ / "src" / name;
        // An existing file is overwritten, which lets the case loops reuse one name, and the
        // stream closes at the end of the statement, before a build reads the file.
        std::ofstream(path) << text;
        return path;
    }

    // Goes the whole way to disk: the products are first gathered in outputs, then written. A
    // SourceError is not caught here, so it fails the test that called.
    void build(const Sources& sources) {
        Outputs outputs;
        AddSheetsAndFonts(sources, root_ / "package", outputs);
        outputs.write();
    }

    // The error text of a build that must fail.
    std::string failure(const Sources& sources) {
        // Stops short of outputs.write(), as the mistake has to surface while the products are
        // gathered. If nothing is thrown, the empty text makes the caller's searches fail too.
        try {
            Outputs outputs;
            AddSheetsAndFonts(sources, root_ / "package", outputs);
        } catch (const SourceError& e) {
            return e.text();
        }
        ADD_FAILURE() << "the build did not fail";
        return {};
    }

    fs::path root_;
};

// The text with the first `from` replaced; the fixture must hold it.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced, so from must be long enough to pick out the right
    // one. When it is absent the test is marked as failed, since a case without its mistake would
    // prove nothing.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::size_t At(const platform::Picture& p, int x, int y) {
    // Byte index of a pixel in tightly packed rows. The cast comes first so that the products are
    // worked out in size_t rather than int.
    return (static_cast<std::size_t>(y) * p.width + x) * platform::kPictureBytesPerPixel;
}

// The largest difference of any channel, comparing colour only where there is coverage.
int Difference(const platform::Picture& a, int ax, int ay, const platform::Picture& b, int bx, int by) {
    const std::uint8_t* p = &a.pixels[At(a, ax, ay)];
    const std::uint8_t* q = &b.pixels[At(b, bx, by)];
    // Alpha is compared whatever its value: 5 against 200 gives 195 though the colours are then
    // skipped. The bytes are promoted to int, so the difference may be negative before abs.
    int worst = std::abs(p[3] - q[3]);
    if (p[3] > 8 && q[3] > 8)
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - q[c]));
    return worst;
}

// The frame's picture as the engine draws it, taken from the sheet picture the cache loaded.
platform::Picture FramePicture(const engine::SpriteFrame& frame, const platform::Picture& sheet) {
    // The rect holds the size as drawn, not as stored. A turned frame 20 wide and 90 high
    // therefore covers 90 columns and 20 rows of the sheet.
    const int w = static_cast<int>(frame.rect().size.width);
    const int h = static_cast<int>(frame.rect().size.height);
    const int x0 = static_cast<int>(frame.rect().origin.x);
    const int y0 = static_cast<int>(frame.rect().origin.y);
    platform::Picture out;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * h * platform::kPictureBytesPerPixel);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Turned clockwise: the picture's left column, read upward, is the stored top row.
            const int sx = frame.isRotated() ? x0 + (h - 1 - y) : x0 + x;
            // For a turned 20 x 90 frame the drawn corner (0, 0) is read from (x0 + 89, y0), and
            // the bottom left, (0, 89), from (x0, y0).
            const int sy = frame.isRotated() ? y0 + x : y0 + y;
            std::copy_n(&sheet.pixels[At(sheet, sx, sy)], platform::kPictureBytesPerPixel,
                        &out.pixels[At(out, x, y)]);
        }
    }
    return out;
}

// The bottom of the series' window in the fixture.
constexpr double kWindowBottom = 140;

// Empties the rows whose centres lie at or below `bottom` pixels.
void ClearRowsBelow(platform::Picture& picture, double bottom) {
    // With bottom at 140, row 139 has its centre at 139.5 and stays, while row 140 is emptied. At
    // a scale of 0.75 bottom is 105, and row 104 is the last one kept.
    for (int y = 0; y < picture.height; ++y)
        if (y + 0.5 >= bottom)
            std::fill_n(&picture.pixels[At(picture, 0, y)], picture.width * platform::kPictureBytesPerPixel,
                        0);
}

// A frame to look up in the cache, beside the drawing element it comes from. The shift is in
// drawing units, before scaling; it lets later frames of a series, which have no element of their
// own, share the first one's.
struct ExpectedFrame {
    const char* name;
    const char* element;
    double shiftX;
    double shiftY;
};

TEST_F(SheetTest, FramesLoadThroughTheFrameCacheAndMatchTheirDrawing) {
    const fs::path drawingFile = write("tiny.svg", kSheet);
    build({.frameList = write("frames.txt", kFrameList), .sheets = {drawingFile}, .fonts = {}});
    const Drawing drawing(drawingFile);
    // cloud_08 and cloud_09 are cloud_07 moved by its data-step of -37 5, once and twice.
    constexpr ExpectedFrame kFrames[] = {
        {"wide", "wide", 0, 0},
        {"tall", "tall", 0, 0},
        {"cloud_07", "cloud_07", 0, 0},
        {"cloud_08", "cloud_07", -37, 5},
        {"cloud_09", "cloud_07", -74, 10},
    };
    bool sawTurned = false;
    for (const Resolution& resolution : kResolutions) {
        SCOPED_TRACE(std::string(resolution.folder));
        const std::string plist = "i" + std::string(resolution.folder) + "/tiny.plist";
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
        const auto sheet = platform::LoadPicture(
            (root_ / "package" / ("i" + std::string(resolution.folder)) / "tiny.png").string());
        ASSERT_TRUE(sheet);
        // Kept as a double because it need not be whole: 162 x 0.75 = 121.5.
        const double canvasHeight = drawing.height() * resolution.scale;
        for (const ExpectedFrame& expected : kFrames) {
            SCOPED_TRACE(expected.name);
            const auto frame = engine::SpriteFrameCache::instance().findSpriteFrame(expected.name);
            ASSERT_TRUE(frame);
            EXPECT_FLOAT_EQ(frame->originalSize().width, drawing.width() * resolution.scale);
            EXPECT_FLOAT_EQ(frame->originalSize().height, canvasHeight);
            sawTurned |= frame->isRotated();
            const platform::Picture cut = FramePicture(*frame, *sheet);
            // Moving the view the opposite way shifts the element: for cloud_08 the box starts at
            // (37, -5), so the ellipse centred at (180, 120) appears at (143, 125).
            const Box canvas{-expected.shiftX, -expected.shiftY, drawing.width(), drawing.height()};
            // The window stays put on the canvas while the series moves, so the expected picture
            // is cut by hand below. At full scale cloud_09 reaches down to 144 and loses what lies
            // below 140.
            platform::Picture whole = drawing.render(canvas, resolution.scale, expected.element);
            if (expected.element == std::string("cloud_07"))
                ClearRowsBelow(whole, kWindowBottom * resolution.scale);
            // The offset is the lower-left corner, y upward; pictures count rows downward.
            const int left = static_cast<int>(frame->offset().x);
            // Example at scale 1: the wide frame covers rows 10 to 43, 34 in all, and its offset
            // is 162 - 10 - 34 = 118, which gives back top = 162 - 118 - 34 = 10.
            const int top = static_cast<int>(std::lround(canvasHeight - frame->offset().y - cut.height));
            int worst = 0;
            for (int y = 0; y < cut.height; ++y)
                for (int x = 0; x < cut.width; ++x)
                    worst = std::max(worst, Difference(cut, x, y, whole, left + x, top + y));
            EXPECT_LE(worst, 2);
            // Trimmed tight: what lies outside the frame is empty, and every edge row and column has
            // coverage.
            const PixelRect ink = OpaqueBounds(whole);
            EXPECT_EQ(ink.x, left);
            EXPECT_EQ(ink.y, top);
            EXPECT_EQ(ink.width, cut.width);
            EXPECT_EQ(ink.height, cut.height);
        }
        // The resolutions use the same frame names, so the frames of this one must go before the
        // next is looked up.
        engine::SpriteFrameCache::instance().removeSpriteFrames();
    }
    // Without a turned frame the rotated branch of FramePicture would go untested.
    EXPECT_TRUE(sawTurned);
}

TEST_F(SheetTest, BitmapFontLoadsThroughTheEngineWithItsAdvances) {
    build({.frameList = {}, .sheets = {}, .fonts = {write("digits.svg", kFont)}});
    struct Case {
        const char* path;
        double scale;
    };
    // At 0.75 the measures stay whole numbers: the line height goes from 32 to 24, the base from
    // 24 to 18, and the advance of '1' from 20 to 15.
    for (const Case c : {Case{"fhd/digits.txt", 1.0}, Case{"fsd/digits.txt", 0.75}}) {
        SCOPED_TRACE(c.path);
        const auto font = engine::BitmapFont::load(c.path);
        ASSERT_TRUE(font);
        EXPECT_FLOAT_EQ(font->lineHeight(), 32 * c.scale);
        EXPECT_FLOAT_EQ(font->base(), 24 * c.scale);
        struct GlyphCase {
            char32_t code;
            double advance, x, y, w, h;
        };
        // Offsets are taken from the pen, not from the drawing's edge: the comma's rectangle
        // starts at x 64 and so does its pen, giving 0.
        for (const GlyphCase g : {GlyphCase{U'1', 20, 4, 4, 12, 20}, GlyphCase{U' ', 12, 0, 0, 0, 0},
                                  GlyphCase{U',', 8, 0, 20, 4, 8}}) {
            SCOPED_TRACE(static_cast<int>(g.code));
            const engine::Glyph* glyph = font->glyph(g.code);
            ASSERT_TRUE(glyph);
            EXPECT_FLOAT_EQ(glyph->advance, g.advance * c.scale);
            EXPECT_FLOAT_EQ(glyph->rect.size.width, g.w * c.scale);
            EXPECT_FLOAT_EQ(glyph->rect.size.height, g.h * c.scale);
            // The space has no picture, so its offset is left unchecked.
            if (g.w > 0) {
                EXPECT_FLOAT_EQ(glyph->offset.x, g.x * c.scale);
                EXPECT_FLOAT_EQ(glyph->offset.y, g.y * c.scale);
            }
        }
        EXPECT_EQ(font->glyph(U'2'), nullptr);
    }
}

// Each mistake names the file and the line that holds it.
TEST_F(SheetTest, MistakesNameTheirFileAndLine) {
    const std::string sheet = kSheet;
    auto replaced = [&](const std::string& from, const std::string& to) { return Replace(sheet, from, to); };
    const std::string list = kFrameList;
    struct Case {
        const char* what;
        std::string frameList;
        std::string drawing;
        std::string otherSheet;  // a second sheet "other" when not empty
        std::string where;
        std::string message;
    };
    // The canvas grows along with the rectangle, which then ends at 2510.5 of 2600. Otherwise the
    // frame would reach outside the canvas, a different mistake.
    const std::string tooLarge = Replace(replaced("width=\"200\" height=\"162\" viewBox=\"0 0 200 162\"",
                                                  "width=\"2600\" height=\"2600\" viewBox=\"0 0 2600 2600\""),
                                         "width=\"120\"", "width=\"2500\"");
    const std::vector<Case> cases = {
        {"unknown frame id", list, replaced("id=\"tall\"", "id=\"tal\""), "",
         "tiny.svg:6:", "unknown frame id 'tal'"},
        {"listed frame not drawn", list + "tiny: extra\n", sheet, "",
         "frames.txt:4:", "draws no frame 'extra'"},
        {"frame outside the canvas", list, replaced("x=\"150\"", "x=\"190\""), "",
         "tiny.svg:6:", "outside the canvas"},
        {"frame drawing nothing", list,
         Replace(replaced("fill=\"#ff3060\"", "fill=\"none\""), "r=\"6\"", "r=\"0\""), "",
         "tiny.svg:6:", "draws nothing"},
        {"texture too large", list, tooLarge, "", "tiny.svg:1:", "do not fit one texture"},
        {"same frame in two sheets", list + "other: wide\n", sheet,
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">\n<g id=\"wide\"><rect "
         "width=\"8\" height=\"8\"/></g></svg>\n",
         "frames.txt:4:", "listed for sheet 'tiny' at line 2"},
        {"malformed run", "tiny: wide tall cloud_{9..07}\n", sheet, "",
         "frames.txt:1:", "not a name or NAME{A..B}"},
        {"series without a step", list, replaced(" data-step=\"-37 5\"", ""), "", "tiny.svg:7:", "data-step"},
        {"broken XML", list, replaced("</g>\n</svg>", "\n</svg>"), "", "tiny.svg:8:", "not well-formed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sources sources{.frameList = write("frames.txt", c.frameList),
                        .sheets = {write("tiny.svg", c.drawing)},
                        .fonts = {}};
        if (!c.otherSheet.empty()) sources.sheets.push_back(write("other.svg", c.otherSheet));
        const std::string text = failure(sources);
        // Place and message are looked for separately, so the folder in front of the file name and
        // the words between them do not matter.
        EXPECT_NE(text.find(c.where), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

TEST_F(SheetTest, FontMistakesNameTheirLine) {
    const std::string font = kFont;
    struct Case {
        const char* what;
        std::string from, to, where, message;
    };
    const std::vector<Case> cases = {
        {"character drawn twice", "data-code=\",\"", "data-code=\"1\"", "digits.svg:4:", "drawn at line 2"},
        {"no line height", " data-line=\"32 24\"", "", "digits.svg:1:", "data-line"},
        {"two characters in a code", "data-code=\" \"", "data-code=\"ab\"", "digits.svg:3:", "one character"},
        {"glyph without advance", " data-advance=\"12\"", "", "digits.svg:3:", "data-advance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = failure(
            {.frameList = {}, .sheets = {}, .fonts = {write("digits.svg", Replace(font, c.from, c.to))}});
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace pack::sheet
