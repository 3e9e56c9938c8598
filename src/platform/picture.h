// Pictures as plain pixel buffers: PNG files (and the other formats the image library reads) decoded into
// RGBA8, and RGBA8 written back as PNG for screenshots.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Rows from the top, four bytes a pixel in the order red, green, blue, alpha, no padding between rows.
// Alpha is straight (not premultiplied) unless the holder says otherwise.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

inline constexpr int kPictureBytesPerPixel = 4;

// Decodes a whole image file held in memory; nothing when it is not a readable image.
std::optional<Picture> DecodePicture(std::span<const std::uint8_t> file);
// Reads and decodes an image file; nothing when it is missing or not a readable image.
std::optional<Picture> LoadPicture(const std::string& path);
// Writes `picture` as a PNG file; false when it cannot (the picture's buffer too small, or the file).
bool WritePng(const Picture& picture, const std::string& path);

// Multiplies red, green and blue by alpha, in place.
void PremultiplyAlpha(Picture& picture);

}  // namespace platform
