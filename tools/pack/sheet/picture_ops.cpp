/*
 * Works on pictures held as rows of pixels from the top down, with four channels a pixel and
 * coverage last: it finds the covered area, crops, turns, copies and encodes. PixelIndex supplies
 * the byte offsets for the pixel access, and Blank the zeroed pictures that Crop and TurnClockwise
 * fill. Encoding takes a detour through a scratch file that is deleted again, even on failure.
 */
#include "pack/sheet/picture_ops.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/files.h"

namespace pack::sheet {
namespace {

constexpr int kAlpha = 3;

// Gives a byte offset, not a pixel number. The cast comes before the multiplication so that the
// product is computed in size_t and not in int.
std::size_t PixelIndex(const platform::Picture& picture, int x, int y) {
    return (static_cast<std::size_t>(y) * picture.width + x) * platform::kPictureBytesPerPixel;
}

platform::Picture Blank(int width, int height) {
    platform::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width) * height * platform::kPictureBytesPerPixel, 0);
    return picture;
}

// A file that is removed when it goes out of scope; the picture library writes PNG only to files.
class ScratchFile {
  public:
    // The process id keeps programs running at the same time apart, and the serial number keeps
    // the pictures of one process apart.
    ScratchFile() {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("harvond-pack-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".png");
    }
    // This also runs while an exception from EncodePng unwinds, so removal uses the form that
    // reports errors through a code instead of throwing.
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    // A copy would share the path, and the first of the two to go would delete the file under the
    // other.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

PixelRect OpaqueBounds(const platform::Picture& picture) {
    // The bounds start inside out, so the first covered pixel sets all four. `right` stays -1 when
    // nothing is covered. They are inclusive, hence the + 1 below: columns 3 to 7 are 5 wide.
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.pixels[PixelIndex(picture, x, y) + kAlpha] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// `area` must lie inside the picture, as OpaqueBounds guarantees for its own result; unlike Blit,
// Crop does not test it.
platform::Picture Crop(const platform::Picture& picture, const PixelRect& area) {
    platform::Picture out = Blank(area.width, area.height);
    const std::size_t rowBytes = static_cast<std::size_t>(area.width) * platform::kPictureBytesPerPixel;
    for (int y = 0; y < area.height; ++y)
        std::memcpy(&out.pixels[PixelIndex(out, 0, y)],
                    &picture.pixels[PixelIndex(picture, area.x, area.y + y)], rowBytes);
    return out;
}

platform::Picture TurnClockwise(const platform::Picture& picture) {
    platform::Picture out = Blank(picture.height, picture.width);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // In a picture 3 wide and 2 high, the bottom-left pixel (0, 1) lands at (0, 0) and the
            // top-left one at (1, 0) of a result 2 wide and 3 high.
            const int storedX = picture.height - 1 - y;
            const int storedY = x;
            std::memcpy(&out.pixels[PixelIndex(out, storedX, storedY)],
                        &picture.pixels[PixelIndex(picture, x, y)], platform::kPictureBytesPerPixel);
        }
    }
    return out;
}

void Blit(const platform::Picture& picture, platform::Picture& target, int x, int y) {
    // A picture that does not fit here is an error in the packing, not in a drawing, so it is no
    // SourceError.
    if (x < 0 || y < 0 || x + picture.width > target.width || y + picture.height > target.height)
        throw std::logic_error("a packed picture lies outside its sheet");
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * platform::kPictureBytesPerPixel;
    for (int row = 0; row < picture.height; ++row)
        std::memcpy(&target.pixels[PixelIndex(target, x, y + row)],
                    &picture.pixels[PixelIndex(picture, 0, row)], rowBytes);
}

std::vector<std::uint8_t> EncodePng(const platform::Picture& picture) {
    const ScratchFile scratch;
    if (!platform::WritePng(picture, scratch.path().string()))
        throw std::runtime_error("cannot encode a picture of " + std::to_string(picture.width) + " x " +
                                 std::to_string(picture.height) + " pixels");
    auto bytes = platform::ReadWholeFile(scratch.path().string());
    if (!bytes) throw std::runtime_error("cannot read back " + scratch.path().string());
    // `*bytes` is not a plain local name, so without the move the whole vector would be copied.
    // The scratch file is removed after this.
    return std::move(*bytes);
}

}  // namespace pack::sheet
