// A plain model of the screen update for the tests: every pixel of every sprite, tile and fade line is
// worked out on its own, straight from the description of the video chip, with none of the renderer's
// shortcuts. The renderer must match it pixel for pixel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "video/memory.h"

namespace video::model {

struct Image {
    bool loaded = false;
    std::uint32_t base = 0;
    std::vector<std::uint8_t> bytes;
};

struct Graphics {
    Image sprMin, sprMid, sprMax, sprWhite, map;
    std::int32_t sprIndex = -1;
    std::uint32_t sprAdjust = 0;
    std::uint32_t sprFinish = 0;
};

struct Clip {
    int minX, maxX, minY, maxY;
};

// Colour words of the 320 × 224 frame, row by row. Clamps `prtCnt` as the update does.
std::vector<std::uint32_t> Frame(const Memory& memory, std::uint16_t& prtCnt, const Graphics& graphics,
                                 const std::array<std::uint16_t, 256>& zoomTable, Clip clip);

}  // namespace video::model
