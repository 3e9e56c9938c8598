// The ground manifest of a stage (assets/stages/N/ground.manifest): the drawings its ground strips come
// from, the 256-colour palettes they are quantised into, and the map pieces cut from each drawing in the
// order the stage scrolls through them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pack::ground {

// The playfield's width, which every strip spans: 14 tiles across the scroll direction.
inline constexpr int kStripWidth = 224;
inline constexpr int kTilePixels = 16;

struct PaletteUse {
    std::string name;
    int line = 0;
};

// A piece: `length` pixels of its drawing along the scroll direction, following the pieces before it
// in the same drawing from the drawing's bottom edge upward.
struct PieceSource {
    std::string name;
    std::size_t drawing = 0;  // index into GroundManifest::drawings
    std::size_t palette = 0;  // index into GroundManifest::palettes
    int length = 0;
    bool loop = false;  // the piece repeats for ever once reached
    int line = 0;
};

struct DrawingSource {
    std::filesystem::path file;
    int line = 0;
};

struct GroundManifest {
    std::filesystem::path file;
    int stage = 0;
    std::vector<DrawingSource> drawings;
    std::vector<PaletteUse> palettes;
    std::vector<PieceSource> pieces;
};

// Reads a manifest; drawing files are taken relative to it. Throws SourceError at the mistaken line.
GroundManifest ParseManifest(std::string_view text, const std::filesystem::path& file, int stage);
GroundManifest ReadManifest(const std::filesystem::path& file, int stage);

}  // namespace pack::ground
