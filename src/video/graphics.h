// The graphics address space: one linear space of byte addresses in which the packaged graphics images
// stand at fixed places, and from which the screen update reads tile pixels. An image is a bank: its bytes
// and the address of its first byte. Which bank serves an address follows the tables below.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace video {

// A 16 × 16 tile, stored row by row: one byte per pixel, or two with the left pixel in the high nibble.
inline constexpr int kTileSize = 16;
enum class TileDepth : std::uint8_t { k4Bit, k8Bit };
inline constexpr std::uint32_t kTileBytes4 = 128;
inline constexpr std::uint32_t kTileBytes8 = 256;
constexpr std::uint32_t TileBytes(TileDepth depth) {
    return depth == TileDepth::k8Bit ? kTileBytes8 : kTileBytes4;
}

// What a tile holds, found when its image is loaded: only pen 0 (nothing to draw), no pen 0, or both.
enum class TileKind : std::uint8_t { kMixed, kEmpty, kSolid };

struct TileRef {
    const std::uint8_t* pixels = nullptr;  // null: the tile does not lie wholly inside a loaded image
    TileKind kind = TileKind::kMixed;
};

// Changes whenever any bank is loaded or freed, so that what was worked out from bank contents can tell
// that it may be stale.
std::uint64_t GraphicsGeneration();

class GraphicsBank {
  public:
    void load(std::vector<std::uint8_t> bytes, std::uint32_t base);
    void free();

    bool loaded() const { return loaded_; }
    std::uint32_t base() const { return base_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    // Tile `number` of the given depth, at address number × tile size.
    TileRef tile(std::uint32_t number, TileDepth depth) const {
        const Tiles& tiles = tiles_[static_cast<std::size_t>(depth)];
        if (number < tiles.first || number - tiles.first >= tiles.kinds.size()) return {};
        const std::uint64_t offset = std::uint64_t{number} * TileBytes(depth) - base_;
        return TileRef{.pixels = bytes_.data() + offset, .kind = tiles.kinds[number - tiles.first]};
    }

  private:
    struct Tiles {
        std::uint32_t first = 0;      // number of the first tile wholly inside the image
        std::vector<TileKind> kinds;  // one per tile from `first`
    };
    void classify(TileDepth depth);

    std::vector<std::uint8_t> bytes_;
    std::uint32_t base_ = 0;
    bool loaded_ = false;
    std::array<Tiles, 2> tiles_;  // by TileDepth
};

// Fixed places of the images and the limits of the ranges that pick a bank.
namespace gfx {
inline constexpr std::uint32_t kSprMinBase = 0;            // "rom/Base.img"
inline constexpr std::uint32_t kSprMidBase = 0x575200;     // "rom/Dagger.img"
inline constexpr std::uint32_t kSprWhiteBase = 0x12EC500;  // "rom/White.img"
inline constexpr std::uint32_t kMapBase = 0x182AF00;       // "rom/Map.img"

inline constexpr std::uint32_t kSprMinLast = 0x34A0FF;
inline constexpr std::uint32_t kSprMidLast = 0x5761FF;  // SprMid, when loaded, from kSprMinLast + 1
inline constexpr std::uint32_t kSprMaxLast = 0x12EC4FF;
inline constexpr std::uint32_t kMapFirst = 0x182AF00;
inline constexpr std::uint32_t kMapLast = 0x1FFFFFF;
inline constexpr std::int32_t kLastStageBank = 7;  // SprIndex up to this: a stage bank, with SprWhite
inline constexpr std::int32_t kNoBank = -1;
}  // namespace gfx

struct GraphicsSpace {
    GraphicsBank sprMin;
    GraphicsBank sprMid;
    GraphicsBank sprMax;  // the current bank of SetSprite, based at sprAdjust
    GraphicsBank sprWhite;
    GraphicsBank map;
    std::int32_t sprIndex = gfx::kNoBank;
    std::uint32_t sprAdjust = 0;
    std::uint32_t sprFinish = 0;  // the bank's map tiles lie from sprAdjust up to, not including, this

    // The bank a sprite whose first tile stands at `address` draws from (maybe not loaded).
    const GraphicsBank& spriteBank(std::uint32_t address) const;
    // The bank of a tile-map tile at `address`, or null: such a tile is not drawn.
    const GraphicsBank* mapBank(std::uint32_t address) const;
};

}  // namespace video
