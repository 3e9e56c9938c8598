// Text objects: display objects that live for one frame. Game code prints a text or a value every frame
// it wants it shown; StringManager lays the frame's text objects out as one 16 x 16 glyph sprite per
// character, and StringValueInawake frees them all at the end of the frame step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "arcade/image.h"

namespace arcade {

// A text to print: codes in the data image (script texts and tables) or a text built into the program.
// A built-in text ends where its bytes end, whether or not an end code comes first; it is laid out at the
// end of the frame it is printed in and must live that long (literals and tables do).
class TextRef {
  public:
    TextRef() = default;
    TextRef(const char* builtIn)
        : TextRef(builtIn != nullptr ? std::string_view{builtIn} : std::string_view{}) {}
    TextRef(std::string_view builtIn)
        : builtIn_(reinterpret_cast<const std::uint8_t*>(builtIn.data())), size_(builtIn.size()) {}
    TextRef(std::span<const std::uint8_t> builtIn) : builtIn_(builtIn.data()), size_(builtIn.size()) {}
    static TextRef InImage(ImageAddress address) {
        TextRef text;
        text.address_ = address;
        text.inImage_ = true;
        return text;
    }

    bool inImage() const { return inImage_; }
    ImageAddress address() const { return inImage_ ? address_ : 0; }
    // Whether byte i exists; past the end a text reads as ended.
    bool has(std::size_t i) const;
    std::uint8_t byte(std::size_t i) const;

  private:
    const std::uint8_t* builtIn_ = nullptr;
    std::size_t size_ = 0;
    ImageAddress address_ = 0;
    bool inImage_ = false;
};

// Text codes.
inline constexpr std::uint8_t kTextEnd = 0;
inline constexpr std::uint8_t kTextEndAlt = 255;
inline constexpr std::uint8_t kTextNewLine = 254;
inline constexpr std::uint8_t kTextAdvance = 253;  // moves the pen without a glyph
inline constexpr std::uint16_t kKanjiEnd = 0xFFFF;
inline constexpr std::uint16_t kKanjiNewLine = 0xFFFE;
inline constexpr std::uint16_t kKanjiAdvance = 0xFFFD;

// Text object modes (kept in the object's frame field); bit 15 marks the debug font.
namespace textmode {
inline constexpr std::uint16_t kText = 1;
inline constexpr std::uint16_t kKanji = 3;
inline constexpr std::uint16_t kHexByte = 4;
inline constexpr std::uint16_t kHexWord = 5;
inline constexpr std::uint16_t kHexLong = 6;
inline constexpr std::uint16_t kDecByte = 7;
inline constexpr std::uint16_t kDecWord = 8;
inline constexpr std::uint16_t kDecLong = 9;
inline constexpr std::uint16_t kExtended = 0x1000;
inline constexpr std::uint16_t kDebug = 0x8000;
inline constexpr std::uint16_t kDebugText = kDebug | kText;
inline constexpr std::uint16_t kExtText = kExtended | kText;
inline constexpr std::uint16_t kExtDecWord = kExtended | kDecWord;
inline constexpr std::uint16_t kExtDecLong = kExtended | kDecLong;
}  // namespace textmode

// The align argument of the value prints, and the alignment word it becomes in the object.
inline constexpr int kAlignRight = 2;
inline constexpr std::uint32_t kRightAligned = 16;

// Pen advance of each glyph code 0-127, in pixels.
inline constexpr std::array<std::uint8_t, 128> FontOffset{
    5,  16, 16, 16, 13, 13, 16, 16, 16, 7,  11, 13, 16, 16, 16, 16, 12, 12, 12, 12, 12, 12, 12, 12, 16, 16,
    16, 16, 16, 16, 16, 11, 5,  8,  8,  8,  8,  8,  8,  6,  8,  8,  8,  8,  7,  7,  7,  7,  8,  8,  8,  8,
    8,  8,  8,  8,  8,  8,  6,  6,  7,  7,  7,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  5,  8,  9,  7,  10,
    9,  8,  8,  8,  8,  8,  7,  8,  9,  10, 9,  9,  8,  8,  7,  8,  7,  7,  5,  7,  7,  7,  7,  7,  7,  7,
    7,  3,  5,  8,  3,  9,  7,  7,  7,  7,  6,  7,  6,  7,  7,  9,  8,  7,  8,  8,  6,  8,  8,  8};

extern std::int16_t StringCrOff;  // line spacing given to new texts
extern std::uint8_t StringPlt;    // palette of texts printed with palette 0

// The prints return the text object's index, or kSpareObject once all 256 records are in use.
int StringPrint(TextRef text, int x, int y);
int KanjiStringPrint(TextRef text, int x, int y);
int DebStringPrint(TextRef text, int x, int y);
int ExtStringPrint(TextRef text, int x, int y);
int CenterStringPrint(TextRef text, int y);  // centred across the 224-pixel playfield

// Value objects read their value through the reference each frame they are laid out.
int ValuePrintDecB(const std::int8_t* value, int x, int y, int align);
int ValuePrintDecW(const std::int16_t* value, int x, int y, int align);
int ValuePrintDecL(const std::int32_t* value, int x, int y, int align);
int ValuePrintHexB(const std::int8_t* value, int x, int y, int align);
int ValuePrintHexW(const std::int16_t* value, int x, int y, int align);
int ValuePrintHexL(const std::int32_t* value, int x, int y, int align);
int DebValuePrintDecB(const std::int8_t* value, int x, int y);
int DebValuePrintDecW(const std::int16_t* value, int x, int y);
int DebValuePrintDecL(const std::int32_t* value, int x, int y);
int DebValuePrintHexB(const std::int8_t* value, int x, int y);
int DebValuePrintHexW(const std::int16_t* value, int x, int y);
int DebValuePrintHexL(const std::int32_t* value, int x, int y);
int ExtValuePrintDec(const std::int16_t* value, int x, int y);
int ExtValuePrintDecL(const std::int32_t* value, int x, int y);

int StringLength(TextRef text);  // pixels of the widest line
int KanjiLength(TextRef text);   // pixels of the longest line

void StringCrOffsetSet(int n);
void StringPltSet(int palette);
void StringPrtSet(int priorityClass);

void StringManager();
void StringValueInawake();

}  // namespace arcade
