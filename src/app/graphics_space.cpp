// The graphics space, its start-up images, the data image, and the stage banks of SetSprite.
#include "app/graphics_space.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "arcade/image.h"
#include "game/sprite_banks.h"
#include "game/upcalls.h"
#include "platform/files.h"
#include "storage/cipher.h"

namespace app {
namespace {

constexpr const char* kMapImageFile = "rom/Map.img";
constexpr const char* kBaseImageFile = "rom/Base.img";
constexpr const char* kWhiteImageFile = "rom/White.img";
constexpr const char* kResourceFile = "rom/res.bin";

video::GraphicsSpace g_graphics;
// The deciphered data image the arcade reads through arcade::Image().
std::vector<std::uint8_t> g_dataImage;

struct StartImage {
    const char* file;
    video::GraphicsBank video::GraphicsSpace::*bank;
    std::uint32_t base;
};
constexpr std::array kStartImages{
    StartImage{kMapImageFile, &video::GraphicsSpace::map, video::gfx::kMapBase},
    StartImage{kBaseImageFile, &video::GraphicsSpace::sprMin, video::gfx::kSprMinBase},
    StartImage{kWhiteImageFile, &video::GraphicsSpace::sprWhite, video::gfx::kSprWhiteBase},
};

void FreeBank(video::GraphicsSpace& g) {
    g.sprMid.free();
    g.sprMax.free();
    g.sprAdjust = 0;
    g.sprFinish = 0;
}

}  // namespace

video::GraphicsSpace& Graphics() { return g_graphics; }

bool PlaceStartImages(std::string* missing) {
    for (const StartImage& image : kStartImages) {
        // An image may be empty: a package whose sprites have no white-flash versions places none.
        auto bytes = platform::ReadPackagedFile(image.file);
        if (!bytes) {
            if (missing) *missing = image.file;
            return false;
        }
        (g_graphics.*image.bank).load(std::move(*bytes), image.base);
    }
    return true;
}

bool LoadDataImage(std::string* missing) {
    const auto file = platform::ReadPackagedFile(kResourceFile);
    std::vector<std::uint8_t> image = file ? storage::decrypt_file(*file) : std::vector<std::uint8_t>{};
    // The sequence header every script is reached from must lie inside the image.
    if (image.size() <= arcade::kSequenceHeaderOffset) {
        if (missing) *missing = kResourceFile;
        return false;
    }
    arcade::Image().detach();
    g_dataImage = std::move(image);
    arcade::Image().attach(g_dataImage);
    arcade::ByteOrder();
    return true;
}

}  // namespace app

namespace game {

void SetSprite(int bank) {
    video::GraphicsSpace& g = app::Graphics();
    if (bank == g.sprIndex && bank >= 0) {
        if (g.sprMax.loaded()) return;
    } else {
        app::FreeBank(g);
        g.sprIndex = bank;
        if (bank < 0) return;
    }
    if (bank >= static_cast<int>(kBanks.size())) return;
    const BankImage& image = kBanks[static_cast<std::size_t>(bank)];
    if (!image.file) return;
    g.sprAdjust = image.adjust;
    g.sprFinish = image.finish;
    if (auto bytes = platform::ReadPackagedFile(image.file)) g.sprMax.load(std::move(*bytes), image.adjust);
    if (bank == kDaggerBank) {
        if (auto bytes = platform::ReadPackagedFile(kDaggerImage))
            g.sprMid.load(std::move(*bytes), video::gfx::kSprMidBase);
    }
}

}  // namespace game
