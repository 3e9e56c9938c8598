// The graphics address space the renderer reads tiles from: the images placed once at start-up (the
// system image, the white flash image and the ground map), the stage bank SetSprite switches, and the
// deciphered data image the arcade's tables live in. What is placed at start-up stays for the process.
#pragma once

#include <string>

#include "video/graphics.h"

namespace app {

// Reads "rom/Map.img", "rom/Base.img" and "rom/White.img" and places them for the rest of the process;
// false (with `missing` naming the file) when one cannot be read.
bool PlaceStartImages(std::string* missing);

// Reads and deciphers "rom/res.bin" into the data image and turns its tables into native order; false
// (with `missing` naming the file) when it is missing, short or cannot be deciphered, and then the image
// loaded before stays.
bool LoadDataImage(std::string* missing);

// The one graphics space of the process, which the renderer of every game reads.
video::GraphicsSpace& Graphics();

}  // namespace app
