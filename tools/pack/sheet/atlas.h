// Packing pictures into one texture: each picture gets a place, turned when that packs tighter and the
// reader allows it. Textures are powers of two on each side, as wrapped (repeating) textures need.
#pragma once

#include <optional>
#include <vector>

namespace pack::sheet {

// The largest texture side the engine is given; GL ES 2 devices guarantee at least this.
inline constexpr int kMaxTextureSide = 2048;
// Empty pixels between pictures, so that filtering at an edge never reads a neighbour.
inline constexpr int kPadding = 2;

struct AtlasItem {
    int width = 0;
    int height = 0;
};

struct AtlasPlace {
    int x = 0;
    int y = 0;
    bool turned = false;  // stored turned 90 degrees clockwise: it fills height × width pixels
};

struct Atlas {
    int width = 0;
    int height = 0;
    std::vector<AtlasPlace> places;  // in the order of the items
};

// The smallest texture that holds all items, or nothing when they do not fit kMaxTextureSide.
std::optional<Atlas> PackAtlas(const std::vector<AtlasItem>& items, bool allowTurning);

}  // namespace pack::sheet
