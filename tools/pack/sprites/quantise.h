// Palette choice and pen mapping: the colours of every frame that shares a palette are chosen together,
// and each frame's pixels become pens (0 transparent, 1 up opaque) of that palette.
#pragma once

#include <cstdint>
#include <vector>

#include "pack/sprites/manifest.h"
#include "pack/sprites/render.h"

namespace pack::sprites {

// A frame as pens, upright; the origin as in FramePicture.
struct PenPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pens;  // rows from the top
    int originX = 0;
    int originY = 0;
    std::uint8_t at(int x, int y) const { return pens[static_cast<std::size_t>(y) * width + x]; }
};

// Pixels at least this opaque are drawn; the rest are pen 0.
inline constexpr int kOpaqueFrom = 128;

// At most `colours` colours for the opaque pixels of all the pictures, darkest first.
std::vector<Rgb> ChoosePalette(const std::vector<const platform::Picture*>& pictures, int colours);

// Each opaque pixel takes the nearest colour: pen = its index + 1.
PenPicture MapPens(const FramePicture& frame, const std::vector<Rgb>& colours);

}  // namespace pack::sprites
