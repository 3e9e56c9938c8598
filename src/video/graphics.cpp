/*
 * Keeps graphics images with a kind worked out for each whole tile, and picks the bank that serves
 * an address. Loading classifies the bytes at both depths, since the same image may be read either
 * way; loading and freeing both advance one generation counter shared by all banks.
 */
#include "video/graphics.h"

#include <algorithm>
#include <utility>

namespace video {
namespace {

std::uint64_t g_generation = 0;

std::size_t DepthIndex(TileDepth depth) { return static_cast<std::size_t>(depth); }

// At 4 bits a byte is two pixels, so 0x30 contains pen 0, while at 8 bits it does not.
bool HasPenZero(std::uint8_t byte, TileDepth depth) {
    if (depth == TileDepth::k8Bit) return byte == 0;
    return (byte & 0xF0) == 0 || (byte & 0x0F) == 0;
}

TileKind Classify(std::span<const std::uint8_t> tile, TileDepth depth) {
    if (std::all_of(tile.begin(), tile.end(), [](std::uint8_t b) { return b == 0; })) return TileKind::kEmpty;
    if (std::none_of(tile.begin(), tile.end(), [depth](std::uint8_t b) { return HasPenZero(b, depth); })) {
        return TileKind::kSolid;
    }
    return TileKind::kMixed;
}

}  // namespace

std::uint64_t GraphicsGeneration() { return g_generation; }

void GraphicsBank::load(std::vector<std::uint8_t> bytes, std::uint32_t base) {
    ++g_generation;
    bytes_ = std::move(bytes);
    base_ = base;
    loaded_ = true;
    classify(TileDepth::k4Bit);
    classify(TileDepth::k8Bit);
}

void GraphicsBank::free() {
    ++g_generation;
    bytes_ = {};
    base_ = 0;
    loaded_ = false;
    tiles_ = {};
}

// Only tiles wholly inside count, so first rounds up and last rounds down. Base 100 with 1000
// bytes at 8 bits gives first 1 and last 1100 / 256 = 4: tiles 1 to 3, the first at byte 156. An
// image too small for a tile can give last below first, hence the guard on the reserve.
void GraphicsBank::classify(TileDepth depth) {
    const std::uint64_t size = TileBytes(depth);
    const std::uint64_t end = std::uint64_t{base_} + bytes_.size();
    const std::uint64_t first = (base_ + size - 1) / size;
    const std::uint64_t last = end / size;  // one past the last tile wholly inside
    Tiles& tiles = tiles_[DepthIndex(depth)];
    tiles.first = static_cast<std::uint32_t>(first);
    tiles.kinds.clear();
    tiles.kinds.reserve(last > first ? last - first : 0);
    for (std::uint64_t number = first; number < last; ++number) {
        const std::span<const std::uint8_t> tile(bytes_.data() + (number * size - base_), size);
        tiles.kinds.push_back(Classify(tile, depth));
    }
}

const GraphicsBank& GraphicsSpace::spriteBank(std::uint32_t address) const {
    if (address <= gfx::kSprMinLast) return sprMin;
    if (address <= gfx::kSprMidLast) return sprMid.loaded() ? sprMid : sprMax;
    if (address <= gfx::kSprMaxLast) return sprMax;
    // kNoBank is -1, so sprWhite also serves before a bank is chosen.
    return sprIndex <= gfx::kLastStageBank ? sprWhite : sprMax;
}

const GraphicsBank* GraphicsSpace::mapBank(std::uint32_t address) const {
    if (address >= gfx::kMapFirst && address <= gfx::kMapLast) return &map;
    if (address >= sprAdjust && address < sprFinish) return &sprMax;
    return nullptr;
}

}  // namespace video
