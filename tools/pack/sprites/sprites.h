// The arcade sprite packer: the frames of a graphics image's manifests rendered, quantised per palette,
// turned into the video chip's axes and cut into tiles and cells. It makes the graphics image and two
// script sources: the pattern cells, and the palette colours with their loader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pack/sprites/manifest.h"
#include "pack/sprites/quantise.h"
#include "pack/sprites/tiles.h"

namespace pack::sprites {

struct PaletteRange {
    int first = 0;
    int last = 0;
};

struct Options {
    std::string image;       // the image's name in generated names: IMG.patterns, load.IMG.palettes
    std::uint32_t base = 0;  // the address of its first byte
    std::uint32_t end = 0;   // the first address past its range
    std::vector<PaletteRange> palettes;  // the palette numbers its manifests may use; empty: all
    std::vector<std::filesystem::path> manifests;
};

// A frame as packed, for those who look at it.
struct PackedFrame {
    std::string name;
    int palette = 0;  // its palette number
    bool wide = false;
    PenPicture pens;  // upright, as quantised
    std::vector<Cell> cells;
};

struct PackedPalette {
    PaletteDecl decl;
    std::vector<Rgb> colours;  // pens 1 up
};

struct Product {
    std::vector<std::uint8_t> image;  // tile bytes from the base address
    std::string cells;                // gen/IMG.cells.s
    std::string data;                 // gen/IMG.data.s
    std::vector<PackedFrame> frames;
    std::vector<PackedPalette> palettes;  // by number
};

// Throws SourceError at the first mistake in a manifest or drawing.
Product Pack(const Options& options);

}  // namespace pack::sprites
