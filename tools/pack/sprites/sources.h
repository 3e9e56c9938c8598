// The script sources of a graphics image: its pattern cells (gen/IMG.cells.s) and its palettes with
// their loader (gen/IMG.data.s), in the assembler's syntax.
#pragma once

#include <string>
#include <vector>

#include "pack/sprites/sprites.h"

namespace pack::sprites {

// Cell bits, as the display-object code reads them (big-endian in the data image).
namespace cellbits {
inline constexpr unsigned kOffsetMask = 0x3FF;
inline constexpr unsigned kShadow = 0x0400;  // in the vertical word
inline constexpr int kCountShift = 10;       // in the first cell's horizontal word
inline constexpr unsigned kMostCells = 63;
inline constexpr unsigned kTakesEffects = 0x20;  // in the height byte
inline constexpr int kPriorityShift = 4;         // in the width byte
inline constexpr unsigned kWide = 0x80;          // in the depth byte: 8 bits per pixel
inline constexpr int kTileHighShift = 16;        // tile bits 16-18 go to the depth byte's bits 0-2
inline constexpr unsigned kTileHighMask = 0x07;
inline constexpr unsigned kTileLowMask = 0xFFFF;
inline constexpr int kLeastOffset = -512;
inline constexpr int kMostOffset = 511;
}  // namespace cellbits

std::string CellSource(const std::string& image, const std::vector<PackedFrame>& frames,
                       const std::vector<FrameDecl>& decls);
std::string DataSource(const std::string& image, const std::vector<PackedPalette>& palettes);

}  // namespace pack::sprites
