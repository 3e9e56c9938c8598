/*
 * Printing only records what to show; the glyphs are made later, when StringManager runs. A print
 * takes a record from the top of the BufBlank stack, stores position and mode in it, and puts the
 * text or value reference in g_sources under the same index. StringManager walks the taken records
 * and passes them to LayText or LayValue, which place characters one by one through Glyphs.
 * StringValueInawake then gives the records back, so it has to run after StringManager.
 * StrBlankPtr ties these steps together: the stack positions above it are the frame's text
 * objects.
 */
#include "arcade/text.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/layout.h"
#include "arcade/vdc.h"

namespace arcade {

// Copied into the record at print time, so a change affects later prints only. Kanji texts do not
// use it; they get kKanjiLineSpacing.
std::int16_t StringCrOff = 0;
// Read during layout, not at print time, so the value set last before StringManager covers all
// texts of the frame whose palette is 0.
std::uint8_t StringPlt = 0;

namespace {

constexpr int kPlayfieldWidth = 224;
constexpr int kLastColumnShown = kPlayfieldWidth;  // a text further across is not laid out
constexpr int kFirstRowShown = -16;                // nor one further down than this
constexpr std::int16_t kKanjiLineSpacing = 19;
constexpr std::uint8_t kTextHardPriority = 3;

// Pen advances in pixels.
constexpr int kAdvanceLaidOut = 15;   // code 253, and every kanji glyph
constexpr int kAdvanceMeasured = 10;  // codes 250-253 in StringLength
constexpr std::uint8_t kFirstMeasuredWide = 250;
constexpr int kDebugAdvance = 6;
constexpr int kHexAdvance = 10;
constexpr int kHexRightStep = 9;
constexpr int kDecimalAdvance = 9;

constexpr std::uint8_t kFirstCodeWithoutWidth = 128;
constexpr std::uint16_t kDebugFirstCode = 32;  // the small font's first tile shows this code

// The fonts' first tiles: the big-endian tile word of the small font's record, and the tile of the
// large font's pattern cell (native order after ByteOrder) with its high bits in the cell's depth byte.
constexpr ImageAddress kRecordTile = 10;
constexpr ImageAddress kCellTile = layout::cell::kTile;
constexpr ImageAddress kCellDepth = layout::cell::kSize + 5;
constexpr std::uint8_t kLowNibble = 0x0F;

// The limit itself still prints, as nine digits; 100000001 is the first magnitude that does not.
constexpr std::uint32_t kDecimalLimit = 100000000;  // a larger magnitude prints "OverFlow"
constexpr std::string_view kOverflowText = "OverFlow";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

using ValueRef = std::variant<std::monostate, const std::int8_t*, const std::int16_t*, const std::int32_t*>;

// What each text object prints. The object itself keeps only an image address, so built-in texts and
// the references of value objects are kept here, by object index.
struct TextSource {
    TextRef text;
    ValueRef value;
};
// An entry is replaced when its index is printed again and is not cleared on release, so it means
// something only while the index lies above StrBlankPtr in the stack.
std::array<TextSource, kAnmObjCount> g_sources{};

// StringManager fills the style once per object, and put works on a copy, so nothing set for one
// glyph carries over to the next.
struct Glyphs {
    video::SpriteAttribute style;  // all but position, tile and the tile's high bits

    // The axes are swapped: penX goes into the vertical field and penY into the horizontal one.
    // The mask keeps only the low bits, so a negative position wraps.
    void put(int penX, int penY, std::uint16_t tile, std::uint8_t depth) {
        video::SpriteAttribute a = style;
        a.vertical = static_cast<std::uint16_t>(static_cast<unsigned>(penX) & video::attr::kPositionMask);
        a.horizontal = static_cast<std::uint16_t>(static_cast<unsigned>(penY) & video::attr::kPositionMask);
        a.tile = tile;
        a.depth = depth;
        const std::uint16_t entry = WriteAttribute(a);
        // The list fills from its last entry down, and -1 means full. A glyph is dropped silently
        // then, or when no attribute was available; the caller still moves its pen, so later
        // glyphs keep their places.
        if (entry == kNoAttribute || StringPrtCnt < 0) return;
        Normal_Prt[static_cast<std::size_t>(StringPrtCnt--)] = entry;
    }
};

// The stack is shared with the display objects, which hold the positions below AnmObjTakenCount().
// With 10 of them taken, position 10 is the last one a text can get.
int TakeTextObject(ObjState state, std::uint16_t mode, int x, int y, std::int16_t lineSpacing,
                   std::uint32_t alignment) {
    // Every record is in use (display and text objects together).
    if (StrBlankPtr < AnmObjTakenCount()) return kSpareObject;
    const int index = BufBlank[static_cast<std::size_t>(StrBlankPtr--)];
    AnmObj& obj = AnmObjBuf[index];
    // Release changes only state and flags, so the rest of the previous user's data has to be
    // wiped here.
    obj = AnmObj{};
    obj.x = static_cast<std::int16_t>(x);
    obj.y = static_cast<std::uint16_t>(y);
    obj.state = state;
    // The field is signed: debug text mode 0x8001 is stored as -32767, and the layout casts it
    // back to 16 unsigned bits before comparing.
    obj.frame = static_cast<std::int16_t>(mode);
    obj.wait = static_cast<std::uint16_t>(lineSpacing);
    obj.hard = kTextHardPriority;
    obj.prt = StringPrt;
    obj.flags = 0;
    obj.textWord = alignment;
    return index;
}

int PrintText(TextRef text, int x, int y, std::uint16_t mode, std::int16_t lineSpacing) {
    const int index = TakeTextObject(kObjText, mode, x, y, lineSpacing, 0);
    if (index == kSpareObject) return index;
    // This is 0 for a built-in text, so the layout takes its text from g_sources and not from this
    // field.
    AnmObjBuf[index].data = text.address();
    g_sources[static_cast<std::size_t>(index)] = {.text = text, .value = {}};
    return index;
}

// Keeps the pointer, not the number, so the variable must outlive the layout of this frame. An
// align other than kAlignRight makes the value start at x.
int PrintValue(ValueRef value, int x, int y, std::uint16_t mode, int align) {
    const int index =
        TakeTextObject(kObjValue, mode, x, y, StringCrOff, align == kAlignRight ? kRightAligned : 0);
    if (index == kSpareObject) return index;
    g_sources[static_cast<std::size_t>(index)] = {.text = {}, .value = value};
    return index;
}

std::uint16_t SmallFontFirstTile() {
    const ImageAddress record = layout::SequenceTable(layout::seq::kSmallFont);
    return Image().be16(record + kRecordTile);
}

// Codes 128 to 252 draw nothing and leave the pen where it is. The debug font has a fixed advance
// of 6, while the large font takes each width from FontOffset: "AI" moves 8 and then 5 pixels.
void LayByteText(const AnmObj& obj, const TextRef& text, bool debugFont, Glyphs& glyphs) {
    const std::uint16_t smallFont = debugFont ? SmallFontFirstTile() : 0;
    int penX = obj.x;
    int penY = static_cast<std::int16_t>(obj.y);
    for (std::size_t i = 0; text.has(i); ++i) {
        const std::uint8_t code = text.byte(i);
        if (code == kTextEnd || code == kTextEndAlt) break;
        // y grows upwards, so the next line has a smaller y.
        if (code == kTextNewLine) {
            penX = obj.x;
            penY -= obj.wait;
        } else if (code == kTextAdvance) {
            penX += kAdvanceLaidOut;
        } else if (code < kFirstCodeWithoutWidth) {
            if (debugFont) {
                // A space, code 32, maps to the font's first tile and "A", code 65, to the tile 33
                // after it.
                glyphs.put(penX, penY, static_cast<std::uint16_t>(smallFont + code - kDebugFirstCode),
                           obj.shade);
                penX += kDebugAdvance;
            } else {
                glyphs.put(penX, penY, code, obj.shade);
                penX += FontOffset[code];
            }
        }
    }
}

void LayKanjiText(const AnmObj& obj, const TextRef& text, Glyphs& glyphs) {
    const ImageAddress cell = layout::SequenceTable(layout::seq::kLargeFont);
    // Builds a 20-bit tile number: four high bits from the depth byte, sixteen low bits from the
    // cell.
    const std::uint32_t first = static_cast<std::uint32_t>(Image().u8(cell + kCellDepth) & kLowNibble) << 16 |
                                Image().ne16(cell + kCellTile);
    int penX = obj.x;
    int penY = static_cast<std::int16_t>(obj.y);
    // Codes are byte pairs, high byte first. Testing the second byte drops an odd last byte and
    // also ends a built-in text without an end code, since bytes past the end read as 0 and 0x0000
    // is not kKanjiEnd.
    for (std::size_t i = 0; text.has(i + 1); i += 2) {
        const auto code = static_cast<std::uint16_t>(text.byte(i) << 8 | text.byte(i + 1));
        if (code == kKanjiEnd) break;
        if (code == kKanjiNewLine) {
            penX = obj.x;
            penY -= obj.wait;
        } else if (code == kKanjiAdvance) {
            penX += kAdvanceLaidOut;
        } else {
            // Added in 32 bits so that a carry reaches the depth: first 0x1FFF0 plus code 0x20 is
            // 0x20010, giving tile 0x0010 and depth nibble 2. The upper nibble of the shade is
            // kept.
            const std::uint32_t tile = first + code;
            const auto depth =
                static_cast<std::uint8_t>((obj.shade & ~kLowNibble) | ((tile >> 16) & kLowNibble));
            glyphs.put(penX, penY, static_cast<std::uint16_t>(tile & 0xFFFF), depth);
            penX += kAdvanceLaidOut;
        }
    }
}

void LayText(const AnmObj& obj, const TextRef& text, Glyphs& glyphs) {
    switch (static_cast<std::uint16_t>(obj.frame)) {
        case textmode::kText:
            LayByteText(obj, text, false, glyphs);
            break;
        case textmode::kDebugText:
            LayByteText(obj, text, true, glyphs);
            break;
        case textmode::kKanji:
            LayKanjiText(obj, text, glyphs);
            break;
        default:
            AssertLog(true, "StringManager", "Unknown String Mode");
            break;
    }
}

// Narrow values are sign-extended to 32 bits; an unset or null reference reads as 0.
std::int32_t ReadValue(const ValueRef& value) {
    return std::visit(
        [](auto p) -> std::int32_t {
            if constexpr (std::is_same_v<decltype(p), std::monostate>) {
                return 0;
            } else {
                return p != nullptr ? *p : 0;
            }
        },
        value);
}

// The characters of a value object, most significant first.
struct ValueText {
    std::array<char, 12> chars{};
    int length = 0;

    // Has no bounds check: the longest result is a minus sign and nine digits, 10 of the 12
    // places.
    void add(char c) { chars[static_cast<std::size_t>(length++)] = c; }
};

// Masking digit by digit cuts off the sign extension: a byte of -1 arrives as 0xFFFFFFFF and
// prints as "FF". Leading zeros are kept.
ValueText HexText(std::int32_t value, int digits) {
    ValueText out;
    const auto bits = static_cast<std::uint32_t>(value);
    for (int d = digits - 1; d >= 0; --d) out.add(kHexDigits[(bits >> (4 * d)) & 0xF]);
    return out;
}

// The magnitude is negated as unsigned, so the lowest 32-bit value does not overflow. Digits come
// out last first and are then reversed: -205 yields 5, 0, 2 and prints "-205".
ValueText DecimalText(std::int32_t value) {
    ValueText out;
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    if (magnitude > kDecimalLimit) {
        for (char c : kOverflowText) out.add(c);
        return out;
    }
    if (value < 0) out.add('-');
    std::array<char, 10> reversed{};
    int n = 0;
    std::uint32_t rest = magnitude;
    // The test comes last so that 0 still yields one digit.
    do {
        reversed[static_cast<std::size_t>(n++)] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (n > 0) out.add(reversed[static_cast<std::size_t>(--n)]);
    return out;
}

struct ValueFormat {
    bool hex;
    int digits;  // hex digits
    bool reads;  // the extended modes read no value of their own
};

// Expects the mode without its debug bit. An unknown mode returns false and leaves the format
// untouched, and LayValue then draws nothing.
bool FormatOf(std::uint16_t kind, ValueFormat& format) {
    switch (kind) {
        case textmode::kHexByte:
            format = {true, 2, true};
            return true;
        case textmode::kHexWord:
            format = {true, 4, true};
            return true;
        case textmode::kHexLong:
            format = {true, 8, true};
            return true;
        case textmode::kDecByte:
        case textmode::kDecWord:
        case textmode::kDecLong:
            format = {false, 0, true};
            return true;
        case textmode::kExtDecWord:
        case textmode::kExtDecLong:
            format = {false, 0, false};
            return true;
        default:
            return false;
    }
}

void LayValue(const AnmObj& obj, const ValueRef& value, Glyphs& glyphs) {
    const auto mode = static_cast<std::uint16_t>(obj.frame);
    const bool debugFont = (mode & textmode::kDebug) != 0;
    ValueFormat format{};
    if (!FormatOf(static_cast<std::uint16_t>(mode & ~textmode::kDebug), format)) return;
    const std::int32_t number = format.reads ? ReadValue(value) : 0;
    const ValueText text = format.hex ? HexText(number, format.digits) : DecimalText(number);
    const bool right = obj.textWord == kRightAligned;
    const int advance = debugFont ? kDebugAdvance : format.hex ? kHexAdvance : kDecimalAdvance;
    const int rightStep = format.hex ? kHexRightStep : advance;
    // Steps back one place fewer than there are characters, so decimal "205" at x 100 starts at 82
    // and its last digit lands on 100. Hex steps back by 9 but advances by 10: four digits start
    // at 73 and the last is at 103.
    int penX = right ? obj.x - rightStep * (text.length - 1) : obj.x;
    const int penY = static_cast<std::int16_t>(obj.y);
    const std::uint16_t smallFont = debugFont ? SmallFontFirstTile() : 0;
    for (int i = 0; i < text.length; ++i) {
        const auto code = static_cast<std::uint8_t>(text.chars[static_cast<std::size_t>(i)]);
        const auto tile = debugFont ? static_cast<std::uint16_t>(smallFont + code - kDebugFirstCode) : code;
        glyphs.put(penX, penY, tile, obj.shade);
        penX += advance;
    }
}

// Plain division rounds towards zero; this rounds down for negatives too, so -5 gives -3, not -2.
int HalfRoundingDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

}  // namespace

bool TextRef::has(std::size_t i) const {
    if (inImage_) return Image().contains(address_ + static_cast<ImageAddress>(i));
    return i < size_;
}

std::uint8_t TextRef::byte(std::size_t i) const {
    // Makes reading past the end harmless for byte texts, which see an end code there.
    if (!has(i)) return kTextEnd;
    return inImage_ ? Image().u8(address_ + static_cast<ImageAddress>(i)) : builtIn_[i];
}

int StringPrint(TextRef text, int x, int y) { return PrintText(text, x, y, textmode::kText, StringCrOff); }
int KanjiStringPrint(TextRef text, int x, int y) {
    return PrintText(text, x, y, textmode::kKanji, kKanjiLineSpacing);
}
int DebStringPrint(TextRef text, int x, int y) {
    return PrintText(text, x, y, textmode::kDebugText, StringCrOff);
}
int ExtStringPrint(TextRef text, int x, int y) {
    return PrintText(text, x, y, textmode::kExtText, StringCrOff);
}

// "AI" is 13 pixels wide, so it starts at 211 / 2 = 105. A text wider than the playfield gets a
// negative x.
int CenterStringPrint(TextRef text, int y) {
    return StringPrint(text, HalfRoundingDown(kPlayfieldWidth - StringLength(text)), y);
}

int ValuePrintDecB(const std::int8_t* value, int x, int y, int align) {
    return PrintValue(value, x, y, textmode::kDecByte, align);
}
int ValuePrintDecW(const std::int16_t* value, int x, int y, int align) {
    return PrintValue(value, x, y, textmode::kDecWord, align);
}
int ValuePrintDecL(const std::int32_t* value, int x, int y, int align) {
    return PrintValue(value, x, y, textmode::kDecLong, align);
}
int ValuePrintHexB(const std::int8_t* value, int x, int y, int align) {
    return PrintValue(value, x, y, textmode::kHexByte, align);
}
int ValuePrintHexW(const std::int16_t* value, int x, int y, int align) {
    return PrintValue(value, x, y, textmode::kHexWord, align);
}
int ValuePrintHexL(const std::int32_t* value, int x, int y, int align) {
    return PrintValue(value, x, y, textmode::kHexLong, align);
}
int DebValuePrintDecB(const std::int8_t* value, int x, int y) {
    return PrintValue(value, x, y, textmode::kDebug | textmode::kDecByte, 0);
}
int DebValuePrintDecW(const std::int16_t* value, int x, int y) {
    return PrintValue(value, x, y, textmode::kDebug | textmode::kDecWord, 0);
}
int DebValuePrintDecL(const std::int32_t* value, int x, int y) {
    return PrintValue(value, x, y, textmode::kDebug | textmode::kDecLong, 0);
}
int DebValuePrintHexB(const std::int8_t* value, int x, int y) {
    return PrintValue(value, x, y, textmode::kDebug | textmode::kHexByte, 0);
}
int DebValuePrintHexW(const std::int16_t* value, int x, int y) {
    return PrintValue(value, x, y, textmode::kDebug | textmode::kHexWord, 0);
}
int DebValuePrintHexL(const std::int32_t* value, int x, int y) {
    return PrintValue(value, x, y, textmode::kDebug | textmode::kHexLong, 0);
}
int ExtValuePrintDec(const std::int16_t* value, int x, int y) {
    return PrintValue(value, x, y, textmode::kExtDecWord, 0);
}
int ExtValuePrintDecL(const std::int32_t* value, int x, int y) {
    return PrintValue(value, x, y, textmode::kExtDecLong, 0);
}

// Uses the large font's widths, so it does not measure text printed in the debug font.
int StringLength(TextRef text) {
    int widest = 0;
    int line = 0;
    for (std::size_t i = 0; text.has(i); ++i) {
        const std::uint8_t code = text.byte(i);
        if (code == kTextEnd || code == kTextEndAlt) break;
        if (code == kTextNewLine) {
            widest = std::max(widest, line);
            line = 0;
        } else if (code >= kFirstMeasuredWide) {
            // These widths are separate from the layout's, where code 253 moves the pen 15 and
            // codes 250 to 252 do not move it.
            line += kAdvanceMeasured;
        } else if (code < kFirstCodeWithoutWidth) {
            line += FontOffset[code];
        }
    }
    return std::max(widest, line);
}

// Counts codes, not pixels, until the end; kKanjiAdvance counts as one cell, as it does in the
// layout. Lines of 3 and 5 codes give 75.
int KanjiLength(TextRef text) {
    int longest = 0;
    int line = 0;
    for (std::size_t i = 0; text.has(i + 1); i += 2) {
        const auto code = static_cast<std::uint16_t>(text.byte(i) << 8 | text.byte(i + 1));
        if (code == kKanjiEnd) break;
        if (code == kKanjiNewLine) {
            longest = std::max(longest, line);
            line = 0;
        } else {
            ++line;
        }
    }
    return std::max(longest, line) * kAdvanceLaidOut;
}

void StringCrOffsetSet(int n) { StringCrOff = static_cast<std::int16_t>(n); }
void StringPltSet(int palette) { StringPlt = static_cast<std::uint8_t>(palette); }
void StringPrtSet(int priorityClass) { StringPrt = static_cast<std::uint8_t>(priorityClass); }

void StringManager() {
    // Must come before the first glyph, because Glyphs::put takes its list entries from here
    // downwards.
    StringPrtCnt = kNormalPrtEntries - 1;
    // Starts with the object printed last, so when the list runs full it is the earliest prints
    // that lose their glyphs.
    for (int pos = StrBlankPtr + 1; pos < kAnmObjCount; ++pos) {
        const int index = BufBlank[static_cast<std::size_t>(pos)];
        const AnmObj& obj = AnmObjBuf[index];
        // Tests only the object's starting point, and both limits are still laid out: x 224 and y
        // -16 pass. y is stored unsigned, so it needs the cast to be seen as negative.
        if (obj.x > kLastColumnShown || static_cast<std::int16_t>(obj.y) < kFirstRowShown) continue;
        Glyphs glyphs{.style = {
                          .height = 0,
                          .zoomV = obj.zoomV,
                          .width = static_cast<std::uint8_t>((obj.hard & objhard::kPriorityMask)
                                                             << video::attr::kHardwarePriorityShift),
                          .zoomH = obj.zoomH,
                          .palette = obj.plt != 0 ? obj.plt : StringPlt,
                      }};
        const TextSource& source = g_sources[static_cast<std::size_t>(index)];
        if (obj.state == kObjText) LayText(obj, source.text, glyphs);
        if (obj.state == kObjValue) LayValue(obj, source.value, glyphs);
    }
}

void StringValueInawake() {
    AssertLog(StrBlankPtr > kAnmObjCount - 1, "string.c  StringValueInawake()", "Buf UnderFlow");
    // The lower bound of 0 keeps the index valid even if the pointer has fallen below -1.
    for (int pos = std::max(StrBlankPtr + 1, 0); pos < kAnmObjCount; ++pos) {
        AnmObj& obj = AnmObjBuf[BufBlank[static_cast<std::size_t>(pos)]];
        obj.state = kObjFree;
        obj.flags = objflag::kHidden;
    }
    // Taking a record only moves this pointer and leaves BufBlank as it was, so resetting it
    // returns all text records at once.
    StrBlankPtr = kAnmObjCount - 1;
}

}  // namespace arcade
