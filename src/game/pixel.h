// Playfield units shared by every game module: positions and velocities of moving things are 16.16 fixed
// point on a playfield 224 pixels wide and 320 tall, x from the left edge, y upward from the bottom edge.
// The helpers below take the pixel part and build 16.16 values without shifting negative numbers.
#pragma once

#include <cstdint>

#include "arcade/fixed.h"

namespace game {

inline constexpr int kPlayfieldWidth = 224;
inline constexpr int kPlayfieldHeight = 320;

// The integer part (pixel) of a 16.16 value, rounded toward minus infinity as the high half of the word.
constexpr std::int16_t PixelOf(arcade::Fixed value) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(value) >> 16);
}

// pixel × 65536, wrapping at 32 bits.
constexpr arcade::Fixed FixedOf(int pixel) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(pixel) << 16);
}

// The 16.16 value with the pixel part replaced and the fraction kept.
constexpr arcade::Fixed WithPixel(arcade::Fixed value, int pixel) {
    return static_cast<arcade::Fixed>((static_cast<std::uint32_t>(pixel) << 16) |
                                      (static_cast<std::uint32_t>(value) & 0xFFFFu));
}

}  // namespace game
