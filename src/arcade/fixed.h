// Directions and motion of the arcade game: 8-bit angles (256 steps per turn; 0 points up the playfield,
// 64 right, 128 down, 192 left), their sine and cosine in 16.16 fixed point, the fixed-point multiply,
// the two ways of turning a vector back into an angle, and the reciprocal table.
#pragma once

#include <array>
#include <cstdint>

#include "video/memory.h"

namespace arcade {

using Angle = std::uint8_t;
using Fixed = std::int32_t;  // 16.16

inline constexpr Fixed kFixedOne = 0x10000;

// Entry i = floor(65536 * sin(i * 90 / 64 degrees)), a quarter turn and its end.
extern const std::array<std::int32_t, 65> SinTbl;
// Entry k = 1024 * tan((k + 1) * 45 / 32 degrees), rounded: the octant's angle steps.
extern const std::array<std::int16_t, 32> TanTbl;
// Entry i = 65536 / (i + 1), rounded (entry 0 = 65535): the sprite zoom table, also a divisor table.
inline constexpr const std::array<std::uint16_t, 256>& ConstTable = video::kZoomTable;

// Only the low 8 bits of an angle count.
Fixed Sin(int angle);
Fixed Cos(int angle);
// (a * b) >> 16 of the 64-bit product, truncated to 32 bits.
Fixed DMul(Fixed a, Fixed b);

// The angle of a vector by a search of TanTbl.
Angle GetTrueAngle(std::int32_t x, std::int32_t y);
// The angle of a vector by a quick linear approximation within each octant.
Angle GetAngle(std::int32_t x, std::int32_t y);

}  // namespace arcade
