// Reading tile rows as pens, one byte per pixel. A 16 × 16 tile row is 16 bytes at 8 bits per pixel, or
// 8 bytes at 4 with the left pixel in the high nibble; words are read little-endian whatever the host.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "video/graphics.h"

namespace video::pens {

inline constexpr int kGroupBytes = 8;

constexpr std::uint64_t ReverseBytes(std::uint64_t v) {
    std::uint64_t r = 0;
    for (int i = 0; i < 8; ++i) r |= (v >> (8 * i) & 0xFF) << (8 * (7 - i));
    return r;
}

inline std::uint64_t LoadLittle64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = ReverseBytes(v);
    return v;
}

inline void StoreLittle64(std::uint8_t* p, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::big) v = ReverseBytes(v);
    std::memcpy(p, &v, sizeof v);
}

// Four packed bytes of 4-bit pens to eight pen bytes, the high nibble (the left pixel) first.
constexpr std::uint64_t UnpackNibbles(std::uint64_t fourBytes) {
    std::uint64_t x = fourBytes;
    x = (x | x << 16) & 0x0000FFFF0000FFFF;
    x = (x | x << 8) & 0x00FF00FF00FF00FF;  // one packed byte in each 16-bit lane
    constexpr std::uint64_t kNibbles = 0x000F000F000F000F;
    return (x >> 4 & kNibbles) | (x & kNibbles) << 8;
}

// The sixteen pens of one tile row, left to right, mirrored when Flip; `scratch` holds them when the
// tile's bytes cannot serve as they stand.
template <bool Flip>
struct Pens8 {
    static constexpr TileDepth kDepth = TileDepth::k8Bit;
    static constexpr bool kFlip = Flip;
    static const std::uint8_t* row(const std::uint8_t* tile, int row, std::uint8_t* scratch) {
        const std::uint8_t* source = tile + row * kTileSize;
        if constexpr (!Flip) {
            return source;
        } else {
            const std::uint64_t left = LoadLittle64(source);
            const std::uint64_t right = LoadLittle64(source + kGroupBytes);
            StoreLittle64(scratch, ReverseBytes(right));
            StoreLittle64(scratch + kGroupBytes, ReverseBytes(left));
            return scratch;
        }
    }
};

template <bool Flip>
struct Pens4 {
    static constexpr TileDepth kDepth = TileDepth::k4Bit;
    static constexpr bool kFlip = Flip;
    static const std::uint8_t* row(const std::uint8_t* tile, int row, std::uint8_t* scratch) {
        const std::uint64_t packed = LoadLittle64(tile + row * (kTileSize / 2));
        const std::uint64_t left = UnpackNibbles(packed & 0xFFFFFFFF);
        const std::uint64_t right = UnpackNibbles(packed >> 32);
        if constexpr (!Flip) {
            StoreLittle64(scratch, left);
            StoreLittle64(scratch + kGroupBytes, right);
        } else {
            StoreLittle64(scratch, ReverseBytes(right));
            StoreLittle64(scratch + kGroupBytes, ReverseBytes(left));
        }
        return scratch;
    }
};

// Calls draw with the pen reader of the depth and mirroring.
template <bool Flip, class F>
void WithPens(TileDepth depth, F&& draw) {
    if (depth == TileDepth::k8Bit) {
        draw(Pens8<Flip>{});
    } else {
        draw(Pens4<Flip>{});
    }
}

template <class F>
void WithPens(TileDepth depth, bool flip, F&& draw) {
    if (flip) {
        WithPens<true>(depth, static_cast<F&&>(draw));
    } else {
        WithPens<false>(depth, static_cast<F&&>(draw));
    }
}

}  // namespace video::pens
