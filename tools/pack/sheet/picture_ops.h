// Picture operations of the sheet builder: trimming a frame's transparent border, turning a picture for
// storage in a sheet, copying one picture into another, and encoding PNG files in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture.h"

namespace pack::sheet {

// A rectangle of whole pixels, rows downward.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The smallest rectangle that holds every pixel with any coverage; empty (width 0) when there is none.
PixelRect OpaqueBounds(const platform::Picture& picture);

platform::Picture Crop(const platform::Picture& picture, const PixelRect& area);

// The picture turned 90 degrees clockwise: its left edge, read upward, becomes the top row.
platform::Picture TurnClockwise(const platform::Picture& picture);

// Copies `picture` into `target` with its top-left corner at (x, y); it must fit.
void Blit(const platform::Picture& picture, platform::Picture& target, int x, int y);

// The PNG file of a picture.
std::vector<std::uint8_t> EncodePng(const platform::Picture& picture);

}  // namespace pack::sheet
