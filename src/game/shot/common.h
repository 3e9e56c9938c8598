// What the shot makers and handlers share: giving back a shot that got no hit box, the drawing rule of a
// shot with a sprite definition, the playfield bounds and the velocity from angle and speed.
#pragma once

#include <cstdint>

#include "arcade/fixed.h"
#include "arcade/image.h"
#include "game/shot.h"

namespace game::shotpart {

// The culling bounds of a shot's pixel position.
struct Bounds {
    int low;
    int right;
    int top;
};
inline constexpr Bounds kWideBounds{-16, 240, 336};
inline constexpr Bounds kHomingBounds{-8, 232, 328};

// The integer part of a 16.16 value, rounding down.
inline std::int32_t Pixel(arcade::Fixed v) {
    const std::uint32_t high = static_cast<std::uint32_t>(v) >> 16;
    return static_cast<std::int32_t>(v < 0 ? high | 0xFFFF0000u : high);
}
inline arcade::Fixed ToFixed(std::int32_t pixels) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(pixels) << 16);
}

// A fresh shot of ShotBuf with its hit box from the list's first record; kNoShot, with nothing kept, when
// no shot or no box is free.
int MakeShot(arcade::ImageAddress hitList, ShotHandler handler, int owner, ShotKind kind);
// vx, vy from the angle and speed.
void SetVelocity(ShotEntry& shot);
// The first velocity step is taken back, so that the first move puts the shot where it was made.
void StepBack(ShotEntry& shot);
void Move(ShotEntry& shot);
bool Outside(const ShotEntry& shot, Bounds bounds);
// One attribute entry from the shot's sprite definition into Shot_Prt.
void DrawShot(const ShotEntry& shot);
// The shot's display object placed at the shot and drawn into Shot_Prt.
void DrawObject(const ShotEntry& shot);

}  // namespace game::shotpart
