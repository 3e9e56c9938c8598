// Tiles laid out for drawing: pens one byte per pixel, mirrored as asked, and their colour words. The
// tiles drawn whole are kept, by image, palette and mirroring, so that every later draw of the same tile
// copies them instead of reading the image and palette RAM again. They are kept from frame to frame
// while palette RAM and the graphics banks stay as they were.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "video/graphics.h"
#include "video/memory.h"

namespace video {

// Where a tile row's pens other than 0 lie: nowhere, in one unbroken run, or anyhow.
enum class RowKind : std::uint8_t { kEmpty, kRun, kMixed };
struct RowShape {
    RowKind kind = RowKind::kEmpty;
    std::uint8_t first = 0;  // of the run, inclusive
    std::uint8_t last = 0;
};

struct LaidOutTile {
    static constexpr std::size_t kPixels = kTileSize * kTileSize;
    std::array<std::uint8_t, kPixels> pens;      // row by row
    std::array<std::uint32_t, kPixels> colours;  // the pens' colour words, in memory order
    std::array<RowShape, kTileSize> rows;
};

// How a tile is drawn: its depth and mirroring.
struct TileForm {
    TileDepth depth = TileDepth::k4Bit;
    bool flipH = false;
    bool flipV = false;
    bool operator==(const TileForm&) const = default;
};

// Lays out rows `first` to `last` of the tile as drawn (after mirroring); `colours` is palette RAM at the
// palette's first word.
void LayOutTile(const TileRef& tile, const TileForm& form, const std::uint8_t* colours, int first, int last,
                LaidOutTile& out);

class TileCache {
  public:
    static constexpr std::size_t kSlots = 1024;
    static constexpr std::size_t kProbes = 8;

    // Palette RAM up to the last word a pen reaches: pen 255 of palette 255.
    static constexpr std::size_t kLastPalette = 255;
    static constexpr std::size_t kLastPen = 255;
    static constexpr std::size_t kPaletteBytes =
        sizeof(std::uint32_t) * (kColoursPerPalette * kLastPalette + kLastPen + 1);

    TileCache() : tags_(kSlots), tiles_(kSlots), palette_(kPaletteBytes) {}

    // Forgets every tile when the palette RAM (`paletteRam`, its first bytes that a pen can reach) or the
    // graphics banks have changed since the last frame, or when the slots are filling up.
    void startFrame(const std::uint8_t* paletteRam);

    // The tile as laid out before, or null. `palette` is the palette number.
    const LaidOutTile* find(const TileRef& tile, std::uint32_t number, const TileForm& form,
                            std::uint32_t palette) const {
        // Open addressing: a key takes the first free slot from its own, and no slot is freed until all
        // are forgotten, so a search stops at the first free slot.
        const std::size_t home = slotOf(number, palette, form);
        for (std::size_t probe = 0; probe < kProbes; ++probe) {
            const std::size_t slot = (home + probe) % kSlots;
            const Tag& tag = tags_[slot];
            if (tag.epoch != epoch_) return nullptr;
            if (tag.pixels == tile.pixels && tag.palette == palette && tag.form == form) return &tiles_[slot];
        }
        return nullptr;
    }
    // Lays the whole tile out in its slot, in place of whatever stood there.
    const LaidOutTile* add(const TileRef& tile, std::uint32_t number, const TileForm& form,
                           std::uint32_t palette, const std::uint8_t* colours);

  private:
    struct Tag {
        const std::uint8_t* pixels = nullptr;
        std::uint32_t epoch = 0;  // the tag is used while it equals epoch_
        std::uint32_t palette = 0;
        TileForm form;
    };

    // The key packed above the 19 bits of the tile number, then spread by Fibonacci hashing.
    static std::size_t slotOf(std::uint32_t number, std::uint32_t palette, const TileForm& form) {
        constexpr int kSlotBits = std::countr_zero(kSlots);
        constexpr std::uint32_t kGoldenRatio = 0x9E3779B1;
        const std::uint32_t key = number ^ palette << 19 ^ static_cast<std::uint32_t>(form.depth) << 27 ^
                                  static_cast<std::uint32_t>(form.flipH) << 28 ^
                                  static_cast<std::uint32_t>(form.flipV) << 29;
        return (key * kGoldenRatio) >> (32 - kSlotBits);
    }
    void forget();

    std::vector<Tag> tags_;
    std::vector<LaidOutTile> tiles_;
    std::vector<std::uint8_t> palette_;  // the palette RAM the kept tiles were laid out from
    std::uint64_t graphicsGeneration_ = 0;
    std::uint32_t epoch_ = 0;
    std::size_t used_ = 0;
};

}  // namespace video
