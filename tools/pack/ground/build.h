// The ground product: every stage's strips rendered, quantised per palette, turned into the video chip's
// axes (a map record row is one 16-pixel column of the playfield, from the bottom up; its entries run
// across the playfield from the left), cut into 8-bit 16x16 tiles stored once each in the map image, and
// the map records, map lists and palettes as script source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pack/ground/manifest.h"
#include "video/graphics.h"
#include "video/memory.h"

namespace pack::ground {

inline constexpr int kPieceEntries = kStripWidth / kTilePixels;  // entries of a record row: 14
// ByteOrder counts a record's entries as a signed 16-bit product, so a record stays below this.
inline constexpr int kMaxRecordEntries = 32767;
// The block of 64-79 stays the arcade's: it draws bullet-erase flashes in palette 77, whatever a frame's
// own palette is.
inline constexpr int kFirstGroundPalette = 80;
inline constexpr int kLastPalette = 255;
inline constexpr int kBlockPalettes = 16;  // an 8-bit pen reaches 16 palettes of 16 colours
inline constexpr int kMapPaletteShift = video::kMapPaletteShift;  // a map entry's palette

// ByteOrder converts the records of the image header's map table once, and the layers take every record
// that starts between these image offsets as converted (any other one they convert again on first use),
// so the map records are placed from the first one on and each must start by the last.
inline constexpr std::uint32_t kConvertedFirstOffset = 192688;
inline constexpr std::uint32_t kConvertedLastOffset = 287736;
inline constexpr std::uint32_t kRecordHeaderBytes = 8;
inline constexpr std::uint32_t kEntryBytes = 4;

// Where the map image's tiles may lie in the graphics address space.
struct MapSpace {
    std::uint32_t first = video::gfx::kMapFirst;
    std::uint32_t last = video::gfx::kMapLast;
};

struct GroundPalette {
    int stage = 0;
    std::string name;
    int number = 0;                      // first palette of its block of 16
    std::vector<std::uint32_t> colours;  // pens 1-255 (red in bits 0-7)
};

struct MapPiece {
    int stage = 0;
    std::string name;
    bool loop = false;
    int rows = 0;                        // record rows: 16-pixel columns along the scroll direction
    std::vector<std::uint32_t> entries;  // rows x kPieceEntries: tile number, palette in bits 24-31
    std::size_t palette = 0;             // into GroundProduct::palettes
    std::vector<std::uint8_t> pens;      // the quantised strip as drawn: kStripWidth wide, rows from the top
};

struct GroundProduct {
    std::vector<std::uint8_t> image;  // the map image, from MapSpace::first
    std::vector<GroundPalette> palettes;
    std::vector<MapPiece> pieces;  // by stage, in scrolling order
    std::size_t tiles = 0;
};

// Builds all stages' ground (in stage order). Throws SourceError at the manifest line of the mistake:
// a piece too long for one record, records starting past the converted offsets, palettes past 255, tiles past
// the map space, a drawing of the wrong width or too short for its pieces.
GroundProduct BuildGround(const std::vector<GroundManifest>& stages, const MapSpace& space = {});

// The script source of the product: the map records `map.S.NAME`, the map list `ground.S.list` of each
// stage, `map.table` and `map.count`, the palettes `pal.ground.S.P` with `palno.ground.S.P`, and the
// subroutine `load.ground.palettes`.
std::string GroundSource(const GroundProduct& product);

}  // namespace pack::ground
