// The arcade side's hold on the video chip: the memory the host allocated for this game, and the sprite
// attribute entries a frame hands out. Every writer of sprites takes its entries here, so the one limit
// of the attribute region is kept in one place.
#pragma once

#include <cstdint>

#include "video/memory.h"

namespace arcade {

// The host attaches a zeroed memory before GameMain and detaches it when the game is left.
void AttachVideoMemory(video::Memory* memory);
video::Memory& Vdc();
bool HasVideoMemory();

extern std::uint16_t Atb_Cnt;  // next free attribute entry; back to 2 at every frame step
extern std::uint16_t Prt_Cnt;  // valid entries of the sprite list

inline constexpr std::uint16_t kNoAttribute = 0xFFFF;

// Writes `attribute` at entry Atb_Cnt and returns that entry; once entry 895 has been used the sprite is
// dropped and kNoAttribute returned (the region ends where the sprite list begins).
std::uint16_t WriteAttribute(const video::SpriteAttribute& attribute);

}  // namespace arcade
