// Quantising ground strips: all the pictures that share one palette are reduced together to at most 255
// colours, so that an 8-bit tile's pens 1-255 index one block of 16 palettes (pen 0 stays transparent and
// is never used by the ground).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/picture.h"

namespace pack::ground {

inline constexpr int kGroundColours = 255;

struct Quantised {
    // Colour words (red in bits 0-7) of pens 1-255; fewer when the pictures need fewer.
    std::vector<std::uint32_t> colours;
    // Per picture, one pen (1-255) per pixel, rows from the top.
    std::vector<std::vector<std::uint8_t>> pens;
};

// The pictures share one width. Transparent parts are taken as drawn over black: the ground has no holes.
Quantised Quantise(std::span<const platform::Picture> pictures);

}  // namespace pack::ground
