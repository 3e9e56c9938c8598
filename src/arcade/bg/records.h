// What the layer code shares: the map records and map lists of the data image as the layers read them,
// and the places of a layer's tile-map buffers.
#pragma once

#include <cstdint>

#include "arcade/bg.h"
#include "arcade/image.h"
#include "arcade/layout.h"
#include "arcade/vdc.h"

namespace arcade::bg {

// A map list entry: the record's address, its loop flag and its width (0: the record's own).
inline constexpr std::uint32_t kListEntryBytes = 8;
inline constexpr std::uint32_t kListLoopOffset = 4;
inline constexpr std::uint32_t kListWidthOffset = 6;

inline constexpr std::uint32_t kPaletteMask = 0xFF;
inline constexpr int kPaletteShift = video::kMapPaletteShift;
inline constexpr std::uint32_t kBelowPalette = (1u << kPaletteShift) - 1;

// A map record (attribute word, width, height, then height rows of width entries) in native order (BgCheck
// has converted it).
struct MapRecord {
    ImageAddress address = 0;
    std::uint32_t attribute = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;

    bool wideEntries() const { return (attribute & kMapEntries32) != 0; }
    // Entry `index` of record row `row`, as the tile map takes it: 16-bit entries get the attribute word.
    std::uint32_t entry(std::uint32_t row, std::uint32_t index) const {
        const std::uint32_t n = row * width + index;
        const DataImage& image = Image();
        if (wideEntries()) return image.ne32(address + layout::bgmap::kEntries + 4 * n);
        return image.ne16(address + layout::bgmap::kEntries + 2 * n) | attribute;
    }
};

inline MapRecord ReadRecord(ImageAddress record) {
    const DataImage& image = Image();
    return MapRecord{.address = record,
                     .attribute = image.ne32(record + layout::bgmap::kAttribute),
                     .width = image.ne16(record + layout::bgmap::kWidth),
                     .height = image.ne16(record + layout::bgmap::kHeight)};
}

inline ImageAddress PieceAddress(const BgLayer& layer, std::uint16_t piece) {
    return Image().pointerAt(layer.mapList + kListEntryBytes * piece);
}

inline MapRecord Piece(const BgLayer& layer, std::uint16_t piece) {
    return ReadRecord(PieceAddress(layer, piece));
}

// Columns a piece takes along the scroll direction: its height times the repeats done.
inline std::int64_t PieceLength(const BgLayer& layer, std::uint16_t piece) {
    return std::int64_t{Piece(layer, piece).height} * layer.repeat[piece];
}

inline std::uint16_t NextPiece(const BgLayer& layer, std::uint16_t piece) {
    const int next = piece + 1;
    return static_cast<std::uint16_t>(next >= layer.pieceCount ? 0 : next);
}

// A pattern cell (of the table ByteOrder converted): its size bytes, palette and 20-bit tile number.
struct PatternCell {
    int height = 1;  // in tiles
    int width = 1;
    std::uint32_t palette = 0;
    std::uint32_t tile = 0;
};

inline PatternCell ReadCell(ImageAddress cell) {
    constexpr std::uint32_t kHeight = layout::cell::kSize;
    constexpr std::uint32_t kWidth = layout::cell::kSize + 2;
    constexpr std::uint32_t kPalette = layout::cell::kSize + 4;
    constexpr std::uint32_t kTileHigh = layout::cell::kSize + 5;
    constexpr std::uint32_t kTile = layout::cell::kTile;
    constexpr std::uint8_t kSizeMask = 0x0F;
    constexpr std::uint8_t kTileHighMask = 0x0F;
    constexpr int kTileHighShift = 16;
    const DataImage& image = Image();
    return PatternCell{
        .height = (image.u8(cell + kHeight) & kSizeMask) + 1,
        .width = (image.u8(cell + kWidth) & kSizeMask) + 1,
        .palette = image.u8(cell + kPalette),
        .tile = image.ne16(cell + kTile) |
                static_cast<std::uint32_t>(image.u8(cell + kTileHigh) & kTileHighMask) << kTileHighShift,
    };
}

// A tile-map entry of a tile number and a palette.
inline std::uint32_t MapEntry(std::uint32_t tile, std::uint32_t palette) {
    return (tile & kBelowPalette) | (palette & kPaletteMask) << kPaletteShift;
}

// Banks with fixed uses: the back map that every default line bank shows, and the map and line bank of
// the effects.
inline constexpr std::uint32_t kBackMap = video::BankOffset(18);
inline constexpr std::uint32_t kBackMapEnd = kBackMap + video::kBgBankBytes;
inline constexpr std::uint32_t kEffectMapBank = 20;
inline constexpr std::uint32_t kEffectMap = video::BankOffset(kEffectMapBank);
inline constexpr std::uint32_t kEffectLineTable = video::BankOffset(12);

// Half a line bank: its 256 scroll words, or its 256 control words.
inline constexpr std::uint32_t kLineHalfBytes = 4 * video::kLineScrollWords;

constexpr std::uint32_t ControlWord(std::uint32_t priority, std::uint32_t shade, std::uint32_t bank) {
    return priority << video::control::kPriorityShift |
           (shade & video::control::kShadeMask) << video::control::kShadeShift |
           (bank & video::control::kBankMask);
}

constexpr std::uint32_t ScrollWord(std::uint32_t vertical, std::uint32_t horizontal) {
    return (vertical & video::scroll::kVerticalMask) << video::scroll::kVerticalShift |
           (horizontal & video::scroll::kHorizontalMask);
}

// Fills the 32-bit words of VDC RAM from `from` up to `to` (exclusive).
inline void FillVdc(std::uint32_t from, std::uint32_t to, std::uint32_t word) {
    video::Memory& vdc = Vdc();
    for (std::uint32_t offset = from; offset < to; offset += 4) vdc.setVdc32(offset, word);
}

// value >> shift for a signed value, rounding down, without shifting a negative value.
inline std::int32_t FloorShift(std::int32_t value, int shift) {
    return value >= 0 ? value >> shift : ~(~value >> shift);
}

// The layer record of a layer number, or null for a number that names none.
inline BgLayer* LayerAt(std::int64_t layer) {
    return layer >= 0 && layer < kBgLayers ? &BgMan[static_cast<std::size_t>(layer)] : nullptr;
}

// The tile-map buffer of the layer's current screen.
inline std::uint32_t ScreenBuffer(const BgLayer& layer) {
    return layer.mapBuffer + kBgBufferBytes * layer.currentScreen;
}

inline std::uint32_t EntryOffset(std::uint32_t buffer, std::uint32_t row, std::uint32_t column) {
    return buffer + 4 * (row * video::kMapColumns + column);
}

// The record row shown at a column, however far before or past the piece's first pass the column lies.
inline std::uint32_t RowAt(std::int64_t column, std::uint16_t height) {
    const std::int64_t row = column % height;
    return static_cast<std::uint32_t>(row < 0 ? row + height : row);
}

}  // namespace arcade::bg
