// The pixel loops of the screen update. A span is a run of pens and their colour words, combined into
// one row of the frame; the alpha mode and the depth rule are template parameters, so the per-pixel work
// carries no branch on them. The loops choose values by masks rather than by jumps, so that pen 0 coming
// and going within a row costs nothing extra and the compiler can work on several pixels at once.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace video::spans {

inline constexpr std::uint32_t kOpaqueAlpha = 255;
inline constexpr std::uint32_t kFullWeight = 256;
inline constexpr std::uint32_t kRedBlue = 0xFF00FF;
inline constexpr std::uint32_t kGreen = 0xFF00;

// Colour word c over d with weight a (0-256); the fourth byte becomes 0.
constexpr std::uint32_t Blend(std::uint32_t c, std::uint32_t d, std::uint32_t a) {
    const std::uint32_t b = kFullWeight - a;
    const std::uint32_t redBlue = ((a * (c & kRedBlue) + b * (d & kRedBlue)) >> 8) & kRedBlue;
    const std::uint32_t green = ((a * (c & kGreen) + b * (d & kGreen)) >> 8) & kGreen;
    return redBlue | green;
}

// Frame pixels and palette RAM both hold colour words in memory order; arithmetic wants the word's value.
// The conversion is its own inverse.
constexpr std::uint32_t PixelWord(std::uint32_t pixel) {
    if constexpr (std::endian::native == std::endian::little) {
        return pixel;
    } else {
        return pixel >> 24 | (pixel >> 8 & 0xFF00) | (pixel << 8 & 0xFF0000) | pixel << 24;
    }
}

inline std::uint32_t BlendPixels(std::uint32_t c, std::uint32_t d, std::uint32_t a) {
    return PixelWord(Blend(PixelWord(c), PixelWord(d), a));
}

constexpr std::uint32_t Select(bool take, std::uint32_t a, std::uint32_t b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(take);
    return (a & mask) | (b & ~mask);
}

inline std::uint32_t Colour(const std::uint8_t* colours, std::uint32_t pen) {
    std::uint32_t pixel;
    std::memcpy(&pixel, colours + 4 * pen, sizeof pixel);
    return pixel;
}

// The colour words of `count` pens.
inline void LookUpColours(const std::uint8_t* pens, int count, const std::uint8_t* colours,
                          std::uint32_t* out) {
    for (int k = 0; k < count; ++k) out[k] = Colour(colours, pens[k]);
}

// Alpha modes: what `count` pixels become where drawn, from their pens, colours and present values; the
// result is in `drawn` or, when nothing is to be worked out, the colours themselves.
struct Opaque {
    static constexpr std::uint32_t kKept = ~0u;  // the bits of a drawn value that stand
    const std::uint32_t* draw(const std::uint8_t*, const std::uint32_t* colours, const std::uint32_t*,
                              std::uint32_t*, int) const {
        return colours;
    }
};
struct Translucent {
    static constexpr std::uint32_t kKept = PixelWord(0x00FFFFFF);  // a blend leaves the fourth byte 0
    std::uint32_t weight;
    const std::uint32_t* draw(const std::uint8_t*, const std::uint32_t* colours, const std::uint32_t* pixels,
                              std::uint32_t* drawn, int count) const {
        // Channel by channel, in bytes of memory order, which keeps every product within 16 bits.
        const auto* c = reinterpret_cast<const std::uint8_t*>(colours);
        const auto* d = reinterpret_cast<const std::uint8_t*>(pixels);
        auto* out = reinterpret_cast<std::uint8_t*>(drawn);
        const auto a = static_cast<std::uint16_t>(weight);
        const auto b = static_cast<std::uint16_t>(kFullWeight - weight);
        for (int i = 0; i < 4 * count; ++i) out[i] = static_cast<std::uint8_t>((a * c[i] + b * d[i]) >> 8);
        return drawn;
    }
};
struct PerPen {
    static constexpr std::uint32_t kKept = ~0u;
    const std::uint8_t* alphaTable;
    const std::uint32_t* draw(const std::uint8_t* pens, const std::uint32_t* colours,
                              const std::uint32_t* pixels, std::uint32_t* drawn, int count) const {
        for (int k = 0; k < count; ++k) {
            const std::uint32_t a = alphaTable[pens[k]];
            drawn[k] = Select(a == kOpaqueAlpha, colours[k], BlendPixels(colours[k], pixels[k], a));
        }
        return drawn;
    }
};

// Depth rules: whether a pixel is drawn only where the depth buffer is not above the span's order, and
// whether it records that order.
struct NoDepth {
    static constexpr bool kTests = false;
    static constexpr bool kWrites = false;
};
struct WriteDepth {
    static constexpr bool kTests = false;
    static constexpr bool kWrites = true;
};
struct TestDepth {
    static constexpr bool kTests = true;
    static constexpr bool kWrites = true;
};

struct Target {
    std::uint32_t* pixels;  // the span's first pixel
    std::uint16_t* depth;   // its depth-buffer value (not touched by NoDepth)
    std::uint16_t order;    // the depth value of what is drawn
};

// Combines `count` pens and their colours into pixels and depth values held in local arrays; pen 0 is
// transparent, and with AllPens the caller knows that no pen is 0. The work is done in simple passes
// over the arrays, which the compiler can run several pixels at a time.
template <class Mode, class Depth, bool AllPens>
inline void CombineLocal(const std::uint8_t* pens, const std::uint32_t* colours, int count,
                         std::uint32_t* pixels, std::uint16_t* depth, std::uint32_t* take,
                         std::uint32_t* drawn, std::uint16_t order, Mode mode) {
    for (int k = 0; k < count; ++k) take[k] = AllPens || pens[k] != 0 ? ~0u : 0u;
    if constexpr (Depth::kTests) {
        for (int k = 0; k < count; ++k) take[k] &= order >= depth[k] ? ~0u : 0u;
    }
    const std::uint32_t* values = mode.draw(pens, colours, pixels, drawn, count);
    for (int k = 0; k < count; ++k) pixels[k] = (values[k] & Mode::kKept & take[k]) | (pixels[k] & ~take[k]);
    if constexpr (Depth::kWrites) {
        for (int k = 0; k < count; ++k)
            depth[k] = static_cast<std::uint16_t>((order & take[k]) | (depth[k] & ~take[k]));
    }
}

inline constexpr int kChunk = 16;

// A run of pens into one row of the frame, for tiles cut by the clip and zoomed rows.
template <class Mode, class Depth, bool AllPens = false>
inline void Combine(const std::uint8_t* pens, const std::uint32_t* colours, int count, const Target& target,
                    Mode mode) {
    std::uint32_t drawn[kChunk];
    for (int x = 0; x < count; x += kChunk) {
        const int n = std::min(kChunk, count - x);
        std::uint32_t* pixels = target.pixels + x;
        std::uint16_t* depth = target.depth + x;
        const std::uint32_t* values = mode.draw(pens + x, colours + x, pixels, drawn, n);
        for (int k = 0; k < n; ++k) {
            bool take = AllPens || pens[x + k] != 0;
            if constexpr (Depth::kTests) take = take && target.order >= depth[k];
            const std::uint32_t mask = take ? ~0u : 0u;
            pixels[k] = (values[k] & Mode::kKept & mask) | (pixels[k] & ~mask);
            if constexpr (Depth::kWrites) depth[k] = take ? target.order : depth[k];
        }
    }
}

// A whole tile row of 16 pens, some of them 0. It is worked in local copies, so that the compiler sees
// that the stores touch neither pens nor colours; its instances are compiled on their own (spans.cpp), so
// that the routine stays the same tight one wherever it is called.
template <class Mode, class Depth>
void CombineRow(const std::uint8_t* pens, const std::uint32_t* colours, const Target& target, Mode mode);

// Copies `count` pixels in blocks of four, the last block overlapping the one before, so that every copy
// has a fixed size (a copy of a size known only at run time is slow to start for a few pixels).
inline void CopyPixels(std::uint32_t* to, const std::uint32_t* from, int count) {
    constexpr int kBlock = 4;
    if (count < kBlock) {
        for (int k = 0; k < count; ++k) to[k] = from[k];
        return;
    }
    for (int k = 0; k + kBlock < count; k += kBlock) std::memcpy(to + k, from + k, sizeof *to * kBlock);
    std::memcpy(to + count - kBlock, from + count - kBlock, sizeof *to * kBlock);
}

// A run of pens none of which is 0.
template <class Mode, class Depth>
inline void CombineRun(const std::uint8_t* pens, const std::uint32_t* colours, int count,
                       const Target& target, Mode mode) {
    if constexpr (std::is_same_v<Mode, Opaque> && !Depth::kTests) {
        CopyPixels(target.pixels, colours, count);
        if constexpr (Depth::kWrites) {
            for (int k = 0; k < count; ++k) target.depth[k] = target.order;
        }
    } else {
        Combine<Mode, Depth, true>(pens, colours, count, target, mode);
    }
}

// The fade line table's two effects on a run of pixels.
inline void FillPixels(std::uint32_t* pixels, int count, std::uint32_t colourWord) {
    const std::uint32_t pixel = PixelWord(colourWord);
    for (int x = 0; x < count; ++x) pixels[x] = pixel;
}

inline void BlendOverPixels(std::uint32_t* pixels, int count, std::uint32_t colourWord,
                            std::uint32_t weight) {
    for (int x = 0; x < count; ++x) pixels[x] = PixelWord(Blend(colourWord, PixelWord(pixels[x]), weight));
}

}  // namespace video::spans
