/*
 * These tests print texts and numbers, run the layout step and check the glyph sprites it leaves
 * in video memory. A print call claims a record in AnmObjBuf and returns its index, and
 * StringManager later turns the live records into sprites. The fixture supplies what that path
 * reads: an image holding two font records, a video memory and an observer that collects assert
 * reports. Layout and Glyphs run one frame and read the sprites back. Text records stay live until
 * StringValueInawake, so tests with several cases call it before printing the next one.
 */
#include "arcade/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/image.h"
#include "arcade/vdc.h"
#include "video/memory.h"

namespace arcade {
namespace {

using namespace std::string_view_literals;

struct Report {
    std::string location;
    std::string message;
    bool operator==(const Report&) const = default;
};

// A glyph as laid out: pen position, tile, and the bytes a test may look at.
struct Glyph {
    int x;
    int y;
    int tile;
    bool operator==(const Glyph&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Glyph& g) {
    return out << "{" << g.x << ", " << g.y << ", " << g.tile << "}";
}

constexpr ImageAddress kSmallFontRecord = kImageFirst + 0x200;
constexpr ImageAddress kLargeFontCell = kImageFirst + 0x300;
constexpr ImageAddress kImageText = kImageFirst + 0x400;
constexpr std::uint16_t kSmallFontFirst = 0x200;

class TextTest : public ::testing::Test {
  protected:
    // The image is attached before anything is written to it, since the font pointers and records
    // go in through Image(). The assert observer captures this fixture, so it must not outlive the
    // test.
    void SetUp() override {
        bytes_.assign(kSequenceHeaderOffset + 0x40, 0);
        Image().attach(bytes_);
        putBig32(kSequencePtr + 0x18, kSmallFontRecord);
        putBig32(kSequencePtr + 0x38, kLargeFontCell);
        Image().setU8(kSmallFontRecord + 10, kSmallFontFirst >> 8);  // big-endian
        Image().setU8(kSmallFontRecord + 11, kSmallFontFirst & 0xFF);
        // The last hex digit of 0x83 and this word together give a first tile of 0x3FFF0. It lies
        // 16 below a multiple of 0x10000, so that adding a character code can carry out of the low
        // 16 bits; FontModes relies on this.
        Image().setNe16(kLargeFontCell + 10, 0xFFF0);  // native, with tile bits 16-19 in byte +9
        Image().setU8(kLargeFontCell + 9, 0x83);
        memory_ = std::make_unique<video::Memory>();
        AttachVideoMemory(memory_.get());
        SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back({std::string(where), std::string(what)});
        });
        AnmObjInit();
        // The distance from one line down to the next; y grows upwards, so a text at 100 has its
        // second line at 85.
        StringCrOffsetSet(15);
        StringPltSet(0);
        Atb_Cnt = video::kClipEntries;
    }
    // Undoes the three global hooks while bytes_, memory_ and reports_ still exist, because each
    // hook refers to one of them.
    void TearDown() override {
        SetAssertObserver({});
        AttachVideoMemory(nullptr);
        Image().detach();
    }

    // Writes the highest byte first: for 0x12345678 the shifts are 24, 16, 8 and 0, which store
    // 12, 34, 56, 78.
    void putBig32(ImageAddress a, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Image().setU8(a + static_cast<ImageAddress>(i), static_cast<std::uint8_t>(v >> (24 - 8 * i)));
    }

    // Lays out this frame's text objects; their glyph sprites in the order they were made.
    std::vector<video::SpriteAttribute> Layout() {
        // Each layout starts from the same attribute count, so laying out twice in a test does not
        // carry on where the first pass stopped.
        Atb_Cnt = video::kClipEntries;
        StringManager();
        std::vector<video::SpriteAttribute> glyphs;
        // Text sprites are entered in Normal_Prt from index 1023 downwards, and StringPrtCnt is
        // the index just below the last one. With two glyphs it is 1021, and the loop reads 1023
        // and then 1022, which is the order they were made in.
        for (int i = 1023; i > StringPrtCnt; --i)
            glyphs.push_back(memory_->attribute(Normal_Prt[static_cast<std::size_t>(i)]));
        return glyphs;
    }
    std::vector<Glyph> Glyphs() {
        std::vector<Glyph> out;
        // The sprite axes are swapped against the text axes: a glyph's x is the sprite's vertical
        // position and its y the horizontal one.
        for (const auto& a : Layout()) out.push_back({a.vertical, a.horizontal, a.tile});
        return out;
    }

    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<video::Memory> memory_;
    std::vector<Report> reports_;
};

// The width is that of the longest line, where 0xFE starts a new line: "AB" is 16 and "MMM" is 30,
// so the result is 30 whichever comes first. Literals are split after an escape when the next
// letter is a hex digit, because "\xFEA" would be read as one escape. The text with an embedded 0
// needs the sv suffix; without it the string_view would already end at the 0 and StringLength
// would never see it.
TEST_F(TextTest, StringLengthIsTheWidestLine) {
    struct Case {
        std::string_view text;
        int width;
    };
    // Widths: 'A', 'B', 'C' 8; 'M' 10; 'I' 5.
    const std::vector<Case> cases{
        {"ABC", 24},
        {"AB\xFEMMM", 30},
        {"MMM\xFE"
         "A",
         30},
        {"A\xFD\xFA", 28},   // 250-253 count 10
        {"A\x80\xF9I", 13},  // 128-249 have no width
        {"AB\0C"sv, 16},     // 0 ends
        {"A\xFF"
         "B",
         8},  // so does 255
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(StringLength(c.text), c.width) << c.text;

    // Codes are two bytes, high byte first, and count 15 each. 0xFFFE breaks the line and 0xFFFF
    // ends the text, so the widest line has two codes, 30 pixels, and the code after the end adds
    // nothing.
    const std::uint8_t kanji[] = {0x00, 0x01, 0x00, 0x02, 0xFF, 0xFE, 0x00, 0x03, 0xFF, 0xFF, 0x00, 0x04};
    EXPECT_EQ(KanjiLength(std::span<const std::uint8_t>(kanji)), 30);
}

// The start is half of what the text leaves of 224 pixels: (224 - 100) / 2 = 62. A text wider than
// that gets a negative start, (224 - 250) / 2 = -13, and is not moved to 0.
TEST_F(TextTest, CenterStringPrintCentresAcrossThePlayfield) {
    const int centred = CenterStringPrint("MMMMMMMMMM", 80);  // 100 pixels
    EXPECT_EQ(AnmObjBuf[centred].x, 62);
    EXPECT_EQ(AnmObjBuf[centred].y, 80);
    const std::string wideText(25, 'M');  // 250 pixels
    const int wide = CenterStringPrint(std::string_view(wideText), 80);
    EXPECT_EQ(AnmObjBuf[wide].x, -13);
}

TEST_F(TextTest, TextLayout) {
    // 0xFE returns to x 10 and goes down 15. The bytes 0x90 and 0xFD make no sprite but move the
    // pen: 'I' stands 23 right of 'C', 8 for the 'C' and 15 for the two of them.
    const int text = StringPrint(
        "AB\xFE"
        "C\x90\xFDI",
        10, 100);
    const AnmObj& obj = AnmObjBuf[text];
    EXPECT_EQ(obj.state, kObjText);
    EXPECT_EQ(obj.prt, 127);
    EXPECT_EQ(obj.hard & objhard::kPriorityMask, 3);
    EXPECT_EQ(obj.flags & objflag::kHidden, 0);
    EXPECT_EQ(Glyphs(), (std::vector<Glyph>{{10, 100, 'A'}, {18, 100, 'B'}, {10, 85, 'C'}, {33, 85, 'I'}}));

    // The palette set here reaches a text that was printed before, because this object has no
    // palette of its own yet. After AnmPltSet its own palette 9 wins over the common 4.
    StringPltSet(4);
    AnmObjBuf[text].shade = 0x30;
    auto glyphs = Layout();
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0].palette, 4);
    EXPECT_EQ(glyphs[0].width, 0x30);
    EXPECT_EQ(glyphs[0].height, 0);
    EXPECT_EQ(glyphs[0].depth, 0x30);
    EXPECT_EQ(glyphs[0].zoomV, 63);
    AnmPltSet(text, 9);
    AnmZoomSet(text, 127, 31);
    glyphs = Layout();
    EXPECT_EQ(glyphs[0].palette, 9);
    EXPECT_EQ(glyphs[0].zoomV, 127);
    EXPECT_EQ(glyphs[0].zoomH, 31);

    StringCrOffsetSet(20);  // given to texts printed from now on
    // Frees the first text; otherwise its four glyphs would be in the next layout too.
    StringValueInawake();
    StringPrint(
        "A\xFE"
        "B",
        0, 50);
    EXPECT_EQ(Glyphs(), (std::vector<Glyph>{{0, 50, 'A'}, {0, 30, 'B'}}));
}

TEST_F(TextTest, FontModes) {
    // Code 0x12 gives 0x3FFF0 + 0x12 = 0x40002: the sprite's tile is 0x0002, and the carried 4
    // joins the shade 0x50 as depth 0x54. Code 1 gives 0x3FFF1, hence tile 0xFFF1 and depth 0x53.
    // 0xFFFD leaves a 15 pixel gap without a glyph, so the second glyph stands at 10 + 15 + 15 =
    // 40.
    const std::uint8_t kanji[] = {0x00, 0x12, 0xFF, 0xFD, 0x00, 0x01, 0xFF, 0xFE, 0x00, 0x00, 0xFF, 0xFF};
    const int k = KanjiStringPrint(std::span<const std::uint8_t>(kanji), 10, 100);
    AnmObjBuf[k].shade = 0x50;
    auto glyphs = Layout();
    ASSERT_EQ(glyphs.size(), 3u);
    // First tile 0x3FFF0 (byte +9 low nibble 3, tile word 0xFFF0) plus the code; line spacing 19.
    EXPECT_EQ(glyphs[0].tile, 0x0002);
    EXPECT_EQ(glyphs[0].depth, 0x54);
    EXPECT_EQ(glyphs[0].vertical, 10);
    EXPECT_EQ(glyphs[1].tile, 0xFFF1);
    EXPECT_EQ(glyphs[1].depth, 0x53);
    EXPECT_EQ(glyphs[1].vertical, 40);
    EXPECT_EQ(glyphs[2].tile, 0xFFF0);
    EXPECT_EQ(glyphs[2].vertical, 10);
    EXPECT_EQ(glyphs[2].horizontal, 81);
    StringValueInawake();

    // The small font starts at the space character, so a tile is the font's first tile plus the
    // code minus 32: 'A' is 0x200 + 65 - 32 = 0x221. Its pen step is 6 for both letters.
    DebStringPrint("AB", 10, 100);
    EXPECT_EQ(Glyphs(), (std::vector<Glyph>{{10, 100, kSmallFontFirst + 'A' - 32},
                                            {16, 100, kSmallFontFirst + 'B' - 32}}));
    StringValueInawake();

    // Printing in this mode succeeds; the report comes only when StringManager meets the object.
    // Comparing the whole list also shows that the two modes before it reported nothing.
    ExtStringPrint("AB", 10, 100);
    EXPECT_TRUE(Glyphs().empty());
    EXPECT_EQ(reports_, (std::vector<Report>{{"StringManager", "Unknown String Mode"}}));
}

TEST_F(TextTest, TextsFromTheImage) {
    const char text[] = "AB";
    // sizeof counts the closing 0 as well, so three bytes are copied and the text has its end mark
    // in the image.
    for (std::size_t i = 0; i < sizeof text; ++i)
        Image().setU8(kImageText + static_cast<ImageAddress>(i), static_cast<std::uint8_t>(text[i]));
    const int obj = StringPrint(TextRef::InImage(kImageText), 10, 100);
    // The object keeps the address in the image.
    EXPECT_EQ(AnmObjBuf[obj].data, kImageText);
    EXPECT_EQ(Glyphs(), (std::vector<Glyph>{{10, 100, 'A'}, {18, 100, 'B'}}));
    EXPECT_EQ(StringLength(TextRef::InImage(kImageText)), 16);

    // A text that runs to the end of the image ends there.
    const ImageAddress last = kImageFirst + static_cast<ImageAddress>(bytes_.size()) - 1;
    // The image's last two bytes become letters, so no end mark follows them and only the image's
    // end can stop the reading.
    Image().setU8(last - 1, 'C');
    Image().setU8(last, 'C');
    StringValueInawake();
    StringPrint(TextRef::InImage(last - 1), 10, 100);
    // Three bytes are left from here: one whole two-byte code and a single byte that makes no
    // glyph. With the two letters of the text before, that makes three sprites.
    KanjiStringPrint(TextRef::InImage(last - 2), 10, 100);
    EXPECT_EQ(Layout().size(), 3u);
    EXPECT_EQ(StringLength(TextRef::InImage(last - 1)), 16);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(TextTest, ValueLayout) {
    // These are static because a value object keeps the pointer and reads the number during
    // layout, after the function that printed it has returned.
    static std::int8_t byte;
    static std::int16_t word;
    static std::int32_t dword;
    struct Case {
        const char* name;
        std::function<void()> print;  // at row 30
        std::vector<int> columns;
        std::string chars;
    };
    const std::vector<Case> cases{
        {"minus five",
         [] {
             word = -5;
             ValuePrintDecW(&word, 50, 30, 0);
         },
         {50, 59},
         "-5"},
        {"zero",
         [] {
             word = 0;
             ValuePrintDecW(&word, 50, 30, 0);
         },
         {50},
         "0"},
        {"byte -128",
         [] {
             byte = -128;
             ValuePrintDecB(&byte, 50, 30, 0);
         },
         {50, 59, 68, 77},
         "-128"},
        {"nine digits",
         [] {
             // Both this value and 123456789 have nine digits, yet only the larger one is replaced
             // by "OverFlow"; the limit is a value and not a digit count.
             dword = 100000000;
             ValuePrintDecL(&dword, 0, 30, 0);
         },
         {0, 9, 18, 27, 36, 45, 54, 63, 72},
         "100000000"},
        {"above nine digits",
         [] {
             dword = 123456789;
             ValuePrintDecL(&dword, 0, 30, 0);
         },
         {0, 9, 18, 27, 36, 45, 54, 63},
         "OverFlow"},
        {"lowest long",
         [] {
             dword = std::numeric_limits<std::int32_t>::min();
             ValuePrintDecL(&dword, 0, 30, 0);
         },
         {0, 9, 18, 27, 36, 45, 54, 63},
         "OverFlow"},
        {"right-aligned",
         [] {
             word = 1234;
             // With kAlignRight the x given is that of the last digit: four digits at a step of 9
             // start at 100 - 3 * 9 = 73.
             ValuePrintDecW(&word, 100, 30, kAlignRight);
         },
         {73, 82, 91, 100},
         "1234"},
        {"hex byte",
         [] {
             byte = -1;
             ValuePrintHexB(&byte, 50, 30, 0);
         },
         {50, 60},
         "FF"},
        {"hex word right-aligned",
         [] {
             word = 0x1A2B;
             // The right-aligned start is 73, as for four decimal digits, but hex digits step by
             // 10, so the last one is at 103.
             ValuePrintHexW(&word, 100, 30, kAlignRight);
         },
         {73, 83, 93, 103},
         "1A2B"},
        {"hex long",
         [] {
             // Hex output has a fixed number of digits for the type, two, four or eight, and fills
             // up with zeros.
             dword = 0xBEEF;
             ValuePrintHexL(&dword, 0, 30, 0);
         },
         {0, 10, 20, 30, 40, 50, 60, 70},
         "0000BEEF"},
        {"extended: no value of its own",
         [] {
             // A value other than 0, so that the "0" expected below cannot have come from this
             // variable.
             word = 77;
             ExtValuePrintDec(&word, 50, 30);
         },
         {50},
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringValueInawake();
        c.print();
        std::vector<Glyph> want;
        for (std::size_t i = 0; i < c.chars.size(); ++i) want.push_back({c.columns[i], 30, c.chars[i]});
        EXPECT_EQ(Glyphs(), want);
    }

    StringValueInawake();
    word = 42;
    DebValuePrintDecW(&word, 10, 30);
    EXPECT_EQ(Glyphs(), (std::vector<Glyph>{{10, 30, kSmallFontFirst + '4' - 32},
                                            {16, 30, kSmallFontFirst + '2' - 32}}));
    word = -7;  // read again each time the object is laid out
    EXPECT_EQ(Glyphs(), (std::vector<Glyph>{{10, 30, kSmallFontFirst + '-' - 32},
                                            {16, 30, kSmallFontFirst + '7' - 32}}));
}

TEST_F(TextTest, TextsOutsideThePlayfieldAreNotLaidOut) {
    struct Case {
        int x;
        int y;
        bool laidOut;
    };
    // Both limits are inclusive: x 224 and y -16 still give a glyph, one step further gives none.
    const std::vector<Case> cases{{224, 100, true}, {225, 100, false}, {10, -16, true}, {10, -17, false}};
    for (const Case& c : cases) {
        StringValueInawake();
        StringPrint("A", c.x, c.y);
        EXPECT_EQ(Layout().size(), c.laidOut ? 1u : 0u) << c.x << ", " << c.y;
    }
}

TEST_F(TextTest, TextObjectsLiveOneFrame) {
    const int obj = StringPrint("A", 10, 100);
    EXPECT_EQ(obj, 255);  // from the top of the pool
    EXPECT_EQ(StringPrint("B", 10, 100), 254);
    // StrBlankPtr is the record the next text will take; it moves down with each print and returns
    // to 255 when the texts are freed.
    EXPECT_EQ(StrBlankPtr, 253);
    EXPECT_EQ(Layout().size(), 2u);
    StringValueInawake();
    EXPECT_EQ(StrBlankPtr, 255);
    EXPECT_EQ(AnmObjBuf[obj].state, kObjFree);
    EXPECT_EQ(AnmObjBuf[obj].flags, objflag::kHidden);
    EXPECT_TRUE(Layout().empty());
}

// Display and text objects share 256 records: once all are in use both kinds get the spare record.
TEST_F(TextTest, AFullPoolGivesTextsTheSpareRecord) {
    struct Case {
        int displayObjects;
        int texts;
    };
    for (const Case c : {Case{256, 0}, Case{0, 256}, Case{200, 56}}) {
        SCOPED_TRACE(testing::Message() << c.displayObjects << " + " << c.texts);
        // Each round needs all 256 records free again, those of the display objects included.
        AnmObjInit();
        for (int i = 0; i < c.displayObjects; ++i) ASSERT_NE(AnmObjAwake(), kSpareObject);
        for (int i = 0; i < c.texts; ++i) ASSERT_NE(StringPrint("A", 0, 0), kSpareObject);
        static std::int32_t value;
        EXPECT_EQ(StringPrint("A", 0, 0), kSpareObject);
        EXPECT_EQ(ValuePrintDecL(&value, 0, 0, 0), kSpareObject);
        EXPECT_EQ(AnmObjAwake(), kSpareObject);
        AnmPltSet(StringPrint("B", 0, 0), 5);  // what a caller does with the index: harmless
        // The texts that got the spare record add no glyph: with 200 display objects and 56 texts
        // the layout has 56 sprites.
        EXPECT_EQ(Layout().size(), static_cast<std::size_t>(c.texts));
    }
}

}  // namespace
}  // namespace arcade
