// Where the tables of the data image are found: the fields of its two headers, and the layouts of the
// records that the one-time byte-order conversion walks. Every address field is a big-endian data-image
// address unless the conversion has turned it to native order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arcade/image.h"

namespace arcade::layout {

// Image header, at the image's offset 0.
namespace header {
inline constexpr ImageAddress kMapCount = 0x12;      // 16 bits
inline constexpr ImageAddress kPatternCount = 0x1C;  // 16 bits
inline constexpr ImageAddress kMapTable = 0x24;      // one address per BG map
inline constexpr ImageAddress kPatternCells = 0x30;  // the pattern cell table
}  // namespace header

// Sequence header (at kSequencePtr): the address of each table.
namespace seq {
inline constexpr ImageAddress kStageScripts = 0x00;  // kStageScriptCount root scripts, one per stage layout
inline constexpr ImageAddress kScreenScripts =
    0x08;  // intro, players, story, title, endings, prize, ranking, demos
inline constexpr ImageAddress kConstTbl = 0x14;   // kConstWords signed game constants
inline constexpr ImageAddress kSmallFont = 0x18;  // the record whose tile word is the small font's first tile
inline constexpr ImageAddress kSysGraph = 0x1C;   // system graphics table
inline constexpr ImageAddress kTestData = 0x20;   // test-data table
inline constexpr ImageAddress kAnmPtr = 0x2C;     // animation table
inline constexpr ImageAddress kJikiDt = 0x30;     // kShipRecords ship-record addresses
inline constexpr ImageAddress kShotDt = 0x34;     // kShipRecords main-shot record addresses
inline constexpr ImageAddress kLargeFont =
    0x38;  // the pattern cell whose tile word is the large font's first tile
}  // namespace seq

inline constexpr std::size_t kStageScriptCount = 16;
inline constexpr std::size_t kConstWords = 144;
inline constexpr std::size_t kShipRecords = 6;  // one per character

// A pattern cell; the cells of one pattern follow each other, and the first one holds their count.
namespace cell {
inline constexpr ImageAddress kBytes = 12;
inline constexpr ImageAddress kVertical = 0;    // 16 bits: offset in bits 0-9, shadow bit 10, blink bit 15
inline constexpr ImageAddress kHorizontal = 2;  // 16 bits: offset in bits 0-9, cell count in bits 10-15
inline constexpr ImageAddress kSize = 4;        // six single bytes: size and flips, depth and alpha, palette
inline constexpr ImageAddress kWidth = 6;       // width, horizontal flip and hardware priority
inline constexpr ImageAddress kPalette = 8;
inline constexpr ImageAddress kDepth = 9;  // depth, alpha select and the tile's high bits
inline constexpr ImageAddress kTile = 10;  // 16 bits
inline constexpr int kCountShift = 10;
}  // namespace cell

// A BG map record: a header, then width x height entries.
namespace bgmap {
inline constexpr ImageAddress kAttribute = 0;  // 32 bits
inline constexpr ImageAddress kWidth = 4;      // 16 bits, in tiles
inline constexpr ImageAddress kHeight = 6;     // 16 bits, in tiles
inline constexpr ImageAddress kEntries = 8;
inline constexpr std::uint32_t kWideEntries = 1u << 20;  // in the attribute word: 32-bit entries, else 16
}  // namespace bgmap

// A ship record (JikiDt), by field group.
namespace ship {
inline constexpr ImageAddress kBytes = 88;
inline constexpr ImageAddress kNumbers = 0x00;  // four 32-bit numbers
inline constexpr std::size_t kNumberCount = 4;
inline constexpr ImageAddress kFirstAddresses = 0x10;  // three data-image addresses
inline constexpr std::size_t kFirstAddressCount = 3;
inline constexpr ImageAddress kHalfwords = 0x1C;  // twelve 16-bit numbers
inline constexpr std::size_t kHalfwordCount = 12;
inline constexpr ImageAddress kLastAddresses = 0x34;  // nine data-image addresses
inline constexpr std::size_t kLastAddressCount = 9;
}  // namespace ship

// The table that sequence-header field `field` leads to (unchanged when it lies outside the image).
inline ImageAddress SequenceTable(ImageAddress field) { return Image().pointerAt(kSequencePtr + field); }

}  // namespace arcade::layout
