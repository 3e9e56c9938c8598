/*
 * Converts between image files and tightly packed RGBA8 buffers through SDL surfaces. Both loading
 * functions hand their decoded surface, null on failure, to FromSurface, which converts the format
 * and copies the pixels out. WritePng goes the other way and wraps the caller's buffer without
 * copying it.
 */
#include "platform/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace platform {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL's RGBA32 is the byte order red, green, blue, alpha on every machine.
constexpr Uint32 kRgbaFormat = SDL_PIXELFORMAT_RGBA32;

std::optional<Picture> FromSurface(SurfacePtr decoded) {
    if (!decoded) return std::nullopt;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), kRgbaFormat, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * kPictureBytesPerPixel;
    picture.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so the source advances by pitch and the target by rowBytes. At
        // width 3 a row has 12 bytes; with a pitch of 16, row 2 is copied from offset 32 to offset
        // 24.
        std::memcpy(picture.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    source + static_cast<std::ptrdiff_t>(rgba->pitch) * y, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return picture;
}

}  // namespace

std::optional<Picture> DecodePicture(std::span<const std::uint8_t> file) {
    // SDL takes the size as an int, so a longer buffer is refused before the cast.
    if (file.empty() || file.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (stream == nullptr) return std::nullopt;
    return FromSurface(SurfacePtr(IMG_Load_RW(stream, /*freesrc=*/1)));
}

std::optional<Picture> LoadPicture(const std::string& path) {
    return FromSurface(SurfacePtr(IMG_Load(path.c_str())));
}

bool WritePng(const Picture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * kPictureBytesPerPixel;
    // Keeps the PNG writer from reading past the buffer: a 2 by 2 picture needs 16 bytes. A longer
    // buffer is accepted and its tail ignored.
    if (picture.pixels.size() < rowBytes * static_cast<std::size_t>(picture.height)) return false;
    // The surface only borrows the pixels; IMG_SavePNG reads them and writes nothing back.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels.data()),
                                                          picture.width, picture.height, 32,
                                                          static_cast<int>(rowBytes), kRgbaFormat));
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

// Apply it once per picture, as a second pass would darken translucent pixels again. Bytes after
// the last whole pixel are left alone.
void PremultiplyAlpha(Picture& picture) {
    constexpr unsigned kMax = 255;
    for (std::size_t i = 0; i + kPictureBytesPerPixel <= picture.pixels.size(); i += kPictureBytesPerPixel) {
        const unsigned alpha = picture.pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 gives
            // 25727 / 255 = 100. Alpha 255 leaves a colour unchanged and alpha 0 makes it black.
            picture.pixels[i + c] =
                static_cast<std::uint8_t>((picture.pixels[i + c] * alpha + kMax / 2) / kMax);
        }
    }
}

}  // namespace platform
