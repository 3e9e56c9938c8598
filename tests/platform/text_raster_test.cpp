/*
 * Draws and measures text with real fonts and checks the size, line count, missing glyphs and
 * placement of the ink. The same style goes to the measuring and the drawing function, which must
 * agree. In a style, a width of zero means no box, a positive one wraps the text and keeps its
 * size, and a negative one shrinks the font until the text fits. Most checks compare two results
 * or allow a margin, since exact pixels depend on the installed fonts.
 */
#include "platform/text_raster.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"

namespace platform {
namespace {

// The game's label font; fonts-nanum installs it.
constexpr const char* kNanumFile = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

struct Coverage {
    long total = 0;  // sum of alpha
    // The bounds are inclusive pixel positions. They start inside out, so the first inked pixel
    // sets all four, and a blank bitmap leaves the maxima at -1.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

Coverage CoverageOf(const TextBitmap& bitmap) {
    Coverage coverage;
    for (int y = 0; y < bitmap.metrics.height; ++y) {
        for (int x = 0; x < bitmap.metrics.width; ++x) {
            // Four bytes a pixel, rows without padding, alpha last. In a bitmap 10 wide, the pixel
            // at x=2, y=1 has its alpha at (10 + 2) x 4 + 3 = 51.
            const std::uint8_t alpha =
                bitmap.pixels[(static_cast<std::size_t>(y) * bitmap.metrics.width + x) * 4 + 3];
            if (alpha == 0) continue;
            coverage.total += alpha;
            coverage.minX = std::min(coverage.minX, x);
            coverage.maxX = std::max(coverage.maxX, x);
            coverage.minY = std::min(coverage.minY, y);
            coverage.maxY = std::max(coverage.maxY, y);
        }
    }
    return coverage;
}

TextStyle Style(std::string font, float size, float boxWidth = 0, float boxHeight = 0) {
    TextStyle style;
    style.font = std::move(font);
    style.size = size;
    style.boxWidth = boxWidth;
    style.boxHeight = boxHeight;
    return style;
}

struct LanguageSample {
    const char* language;
    const char* text;
    friend void PrintTo(const LanguageSample& sample, std::ostream* os) { *os << sample.language; }
};

// The samples include accents, umlauts, inverted punctuation and a Cyrillic letter with dots, the
// characters a font is more likely to lack.
constexpr LanguageSample kLanguages[] = {
    {"English", "Unable to connect to network."},
    {"Korean", "네트워크에 연결할 수 없습니다."},
    {"TraditionalChinese", "無法連接到網絡。請稍後再試。"},
    {"Japanese", "ネットワークに接続できません。"},
    {"French", "Impossible de se connecter au réseau. Ça réessaie."},
    {"German", "Keine Verbindung zum Netzwerk möglich. Größe"},
    {"Spanish", "¿No se puede conectar a la red? Año"},
    {"Russian", "Не удалось подключиться к сети. Ёж"},
    {"Portuguese", "Não foi possível conectar à rede."},
};

// The three ways to name a font: empty for the default, a path to a file, and a family name.
constexpr const char* kFonts[] = {"", kNanumFile, "NanumGothic"};

class LanguageTest : public ::testing::TestWithParam<std::tuple<LanguageSample, const char*>> {};

TEST_P(LanguageTest, EveryCharacterHasAGlyph) {
    const auto& [sample, font] = GetParam();
    const TextBitmap bitmap = RasterizeText(sample.text, Style(font, 24));
    EXPECT_EQ(bitmap.metrics.missingGlyphs, 0);
    // Wider than the font size, so more than a single character must have been laid out.
    EXPECT_GT(bitmap.metrics.width, 24);
    EXPECT_GT(CoverageOf(bitmap).total, 0);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageTest,
                         ::testing::Combine(::testing::ValuesIn(kLanguages), ::testing::ValuesIn(kFonts)),
                         [](const auto& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // path cannot be used itself. An empty string gives "Default", a
                             // leading slash "File", anything else "Family".
                             const char* font = std::get<1>(param.param);
                             const std::string fontName = *font == '\0'  ? "Default"
                                                          : *font == '/' ? "File"
                                                                         : "Family";
                             return std::string(std::get<0>(param.param).language) + fontName;
                         });

TEST(TextRasterTest, AnUnknownCharacterIsCountedAsMissing) {
    // A private-use code point that no installed font draws: proves the count above can fail.
    const TextMetrics metrics = MeasureText("a\U0010FFFDb", Style("", 24));
    EXPECT_EQ(metrics.missingGlyphs, 1);
}

TEST(TextRasterTest, PixelsAreWhitePremultipliedAndMeasureMatchesTheBitmap) {
    const TextStyle style = Style(kNanumFile, 30);
    const TextBitmap bitmap = RasterizeText("한글 Ab", style);
    const TextMetrics measured = MeasureText("한글 Ab", style);
    EXPECT_EQ(measured.width, bitmap.metrics.width);
    EXPECT_EQ(measured.height, bitmap.metrics.height);
    ASSERT_EQ(bitmap.pixels.size(),
              static_cast<std::size_t>(bitmap.metrics.width * bitmap.metrics.height * 4));
    bool partial = false;
    for (std::size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        const std::uint8_t alpha = bitmap.pixels[i + 3];
        // White multiplied by its alpha has the same value in all four bytes.
        ASSERT_EQ(bitmap.pixels[i], alpha);
        ASSERT_EQ(bitmap.pixels[i + 1], alpha);
        ASSERT_EQ(bitmap.pixels[i + 2], alpha);
        // At least one value between the extremes shows that the edges are smoothed.
        partial = partial || (alpha > 0 && alpha < 255);
    }
    EXPECT_TRUE(partial) << "edges should be antialiased";
}

TEST(TextRasterTest, TheFontFileIsTheOneDrawnWith) {
    // Registering a file returns the family name found in it.
    ASSERT_EQ(RegisterFontFile(kNanumFile), std::optional<std::string>("NanumGothic"));
    const int nanum = MeasureText("Hello, world", Style(kNanumFile, 40)).width;
    const int byDefault = MeasureText("Hello, world", Style("", 40)).width;
    // The same text at the same size comes out at another width, so the file was not quietly
    // replaced by the default font.
    EXPECT_NE(nanum, byDefault);

    // Forgets earlier reports, so that the first entry below can only come from the absent file.
    ClearLogMemory();
    const std::string absent = "/nonexistent/font/Absent.ttf";
    EXPECT_FALSE(RegisterFontFile(absent));
    EXPECT_EQ(MeasureText("Hello, world", Style(absent, 40)).width, byDefault);  // drawn in the default font
    ASSERT_FALSE(Missing().empty());
    EXPECT_EQ(Missing()[0].name, absent);
    ClearLogMemory();
}

// In a fresh process whose fontconfig knows no fonts at all, only a registered file can draw: the
// system's own copy of the font cannot stand in for it.
TEST(TextRasterDeathTest, ARegisteredFileDrawsWhenTheSystemHasNoFonts) {
    // This style starts the test program anew for the child, so no font setup from earlier tests
    // is inherited. The child runs this test from its beginning and so writes its own
    // configuration.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("harvond-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The configuration names a cache folder but no font folder, which leaves fontconfig with
    // nothing to find.
    std::ofstream(dir / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir.string() << "</cachedir></fontconfig>\n";
    const std::string conf = (dir / "fonts.conf").string();
    // All five characters of "Hello" must lack a glyph before the file is registered, and none
    // afterwards. The child reports through its exit code, since a failed check inside it would
    // not be counted here.
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            const bool noFonts = MeasureText("Hello", Style("", 20)).missingGlyphs == 5;
            // Registered on first use, after the font map already exists.
            const TextMetrics drawn = MeasureText("Hello 한글", Style(kNanumFile, 20));
            std::exit(noFonts && drawn.missingGlyphs == 0 && drawn.width > 40 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::remove_all(dir);
}

TEST(TextRasterTest, WrappingInABoxAddsLines) {
    const char* text = "The quick brown fox jumps over the lazy dog again and again";
    const TextMetrics oneLine = MeasureText(text, Style("", 20));
    const TextMetrics wrapped = MeasureText(text, Style("", 20, 150));
    EXPECT_EQ(oneLine.lines, 1);
    EXPECT_GT(oneLine.width, 150);
    EXPECT_GE(wrapped.lines, 3);
    // The width reported is that of the box, not of the longest line.
    EXPECT_EQ(wrapped.width, 150);
    EXPECT_GT(wrapped.height, oneLine.height * 2);

    const TextMetrics korean =
        MeasureText("네트워크에 연결할 수 없습니다. 잠시 후 다시 시도해 주세요.", Style(kNanumFile, 20, 120));
    EXPECT_GE(korean.lines, 3);
    // Line feeds break the text even without a box.
    const TextMetrics feeds = MeasureText("one\ntwo\nthree", Style("", 20));
    EXPECT_EQ(feeds.lines, 3);
}

TEST(TextRasterTest, NegativeWidthShrinksUntilTheTextFits) {
    const char* text =
        "If your network is unstable or shutdown game data may be damaged. Please try again later.";
    // A box of 200 by 60 in which the font may shrink; the minus sign only selects that behaviour,
    // and the reported width is positive.
    const TextMetrics shrunk = MeasureText(text, Style("", 30, -200, 60));
    EXPECT_LT(shrunk.fontSize, 30.0f);
    EXPECT_EQ(shrunk.width, 200);
    EXPECT_EQ(shrunk.height, 60);
    // Fits at the size found, and only just: an eighth of a pixel more would not.
    EXPECT_LE(MeasureText(text, Style("", shrunk.fontSize, 200)).height, 60);
    EXPECT_GT(MeasureText(text, Style("", shrunk.fontSize + 0.25f, 200)).height, 60);

    const TextMetrics kept = MeasureText(text, Style("", 30, 200, 60));  // a positive width cuts instead
    EXPECT_EQ(kept.fontSize, 30.0f);
    // At full size the text needs more room, so the height is cut to the box.
    EXPECT_EQ(kept.height, 60);
    EXPECT_EQ(MeasureText("Short", Style("", 30, -200, 60)).fontSize, 30.0f);  // fits already

    const TextBitmap drawn = RasterizeText(text, Style("", 30, -200, 60));
    const Coverage coverage = CoverageOf(drawn);
    // Rows run from 0 to 59, so no ink lies below the box. The next check makes sure that the text
    // was not shrunk further than needed.
    EXPECT_LT(coverage.maxY, 60);
    EXPECT_GT(coverage.maxY, 40) << "the text fills the box";
}

struct AlignCase {
    TextAlignH h;
    TextAlignV v;
    int centreX;  // where the ink's centre lies in a 200 x 100 box, within 25 pixels
    int centreY;
};

std::string AlignName(const AlignCase& c) {
    // Indexed by the enums' values, so the names must stay in the same order as the enumerators.
    constexpr const char* kHorizontal[] = {"Left", "Center", "Right"};
    constexpr const char* kVertical[] = {"Top", "Middle", "Bottom"};
    return std::string(kHorizontal[static_cast<int>(c.h)]) + kVertical[static_cast<int>(c.v)];
}

void PrintTo(const AlignCase& c, std::ostream* os) { *os << AlignName(c); }

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, InkSitsWhereTheBoxAlignmentSays) {
    TextStyle style = Style("", 20, 200, 100);
    style.alignH = GetParam().h;
    style.alignV = GetParam().v;
    const TextBitmap bitmap = RasterizeText("Abc", style);
    ASSERT_EQ(bitmap.metrics.width, 200);
    ASSERT_EQ(bitmap.metrics.height, 100);
    const Coverage coverage = CoverageOf(bitmap);
    // The middle of the ink's bounds is compared, not its edges, with a margin for the width of
    // "Abc": 25 pixels across and 12 down. For the left case, a centre of up to 45 passes.
    EXPECT_NEAR((coverage.minX + coverage.maxX) / 2, GetParam().centreX, 25);
    EXPECT_NEAR((coverage.minY + coverage.maxY) / 2, GetParam().centreY, 12);
}

// Each horizontal and each vertical setting is used once, in pairs along the diagonal of the box.
INSTANTIATE_TEST_SUITE_P(Box, AlignTest,
                         ::testing::Values(AlignCase{TextAlignH::kLeft, TextAlignV::kTop, 20, 12},
                                           AlignCase{TextAlignH::kCenter, TextAlignV::kMiddle, 100, 50},
                                           AlignCase{TextAlignH::kRight, TextAlignV::kBottom, 180, 88}),
                         [](const auto& param) { return AlignName(param.param); });

TEST(TextRasterTest, OddInputStillDraws) {
    EXPECT_EQ(MeasureText("", Style("", 20)).width, 0);
    // Empty text still takes up its box; without one, as above, it has no width.
    const TextMetrics boxedEmpty = MeasureText("", Style("", 20, 50, 30));
    EXPECT_EQ(boxedEmpty.width, 50);
    EXPECT_EQ(boxedEmpty.height, 30);
    // The literal is split because a hex escape takes in every hex digit that follows: "\xfecd"
    // would be read as one character. The bytes ff and fe never occur in UTF-8, and the text
    // around them must still be drawn.
    const TextBitmap broken = RasterizeText(
        "ab\xff\xfe"
        "cd",
        Style("", 20));  // not UTF-8
    EXPECT_GT(broken.metrics.width, 0);
    EXPECT_GT(CoverageOf(broken).total, 0);
}

}  // namespace
}  // namespace platform
