/*
 * Reduces a set of equally wide pictures to one shared palette with libimagequant. The pictures
 * are flattened over black, laid end to end in one buffer, quantised together, and the resulting
 * pen buffer is split again in the same order. Every library call that reports an error code goes
 * through one check that turns failure into an exception, and the library's objects sit in owning
 * pointers, so a throw part way releases them.
 */
#include "pack/ground/quantise.h"

#include <libimagequant.h>

#include <memory>
#include <stdexcept>

namespace pack::ground {
namespace {

constexpr double kSrgbGamma = 0.0;  // libimagequant's default (sRGB)
// Enough dither to keep the shading of water and sand smooth, little enough to keep tiles repeatable.
constexpr float kDitherLevel = 0.5f;
// With a minimum of 0 the library never refuses a result for being too poor; a higher value would
// make quantising fail on pictures rich in colour.
constexpr int kMinQuality = 0;
constexpr int kMaxQuality = 100;
constexpr int kSpeed = 3;  // slower and better than the default
// The library numbers its colours from 0, so 255 of them give 0-254, and adding this makes 1-255,
// which still fits a byte.
constexpr int kFirstPen = 1;

struct AttrFree {
    void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct ImageFree {
    void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct ResultFree {
    void operator()(liq_result* r) const { liq_result_destroy(r); }
};

void Check(liq_error error, const char* what) {
    if (error != LIQ_OK) throw std::runtime_error(std::string("cannot quantise the ground: ") + what);
}

// The picture made opaque over black.
std::vector<std::uint8_t> Opaque(const platform::Picture& picture) {
    constexpr unsigned kOpaque = 255;
    std::vector<std::uint8_t> rgba = picture.pixels;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Adding 127 before dividing by 255 rounds to the nearest value: 200 at alpha 128 gives
        // 25727 / 255 = 100, and at alpha 255 a channel comes out unchanged.
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / kOpaque);
        rgba[i + 3] = kOpaque;
    }
    return rgba;
}

}  // namespace

Quantised Quantise(std::span<const platform::Picture> pictures) {
    // One picture of them all, stacked, so that the palette is chosen and refined by a single remap.
    const int width = pictures.empty() ? 0 : pictures.front().width;
    std::vector<std::uint8_t> stacked;
    int height = 0;
    for (const platform::Picture& p : pictures) {
        if (p.width != width)
            throw std::runtime_error("cannot quantise the ground: pictures differ in width");
        const std::vector<std::uint8_t> rgba = Opaque(p);
        stacked.insert(stacked.end(), rgba.begin(), rgba.end());
        height += p.height;
    }
    Quantised out;
    if (height == 0) return out;

    std::unique_ptr<liq_attr, AttrFree> attr(liq_attr_create());
    Check(liq_set_max_colors(attr.get(), kGroundColours), "colours");
    Check(liq_set_quality(attr.get(), kMinQuality, kMaxQuality), "quality");
    Check(liq_set_speed(attr.get(), kSpeed), "speed");
    // The library reads the pixels from this buffer without copying them, so `stacked` must stay
    // alive and unchanged until the image is destroyed.
    std::unique_ptr<liq_image, ImageFree> image(
        liq_image_create_rgba(attr.get(), stacked.data(), width, height, kSrgbGamma));
    if (!image) throw std::runtime_error("cannot quantise the ground: picture");
    liq_result* raw = nullptr;
    Check(liq_image_quantize(image.get(), attr.get(), &raw), "palette");
    std::unique_ptr<liq_result, ResultFree> result(raw);
    Check(liq_set_dithering_level(result.get(), kDitherLevel), "dither");
    std::vector<std::uint8_t> pens(static_cast<std::size_t>(width) * height);
    Check(liq_write_remapped_image(result.get(), image.get(), pens.data(), pens.size()), "remap");

    // Read after the remap, which may still adjust the colours; the palette belongs to `result`
    // and must not outlive it.
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color c = palette->entries[i];
        out.colours.push_back(std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16);
    }
    // Start of the current picture's pens: at width 224, a picture 32 high takes pens 0-7167 and
    // the next begins at 7168.
    std::size_t at = 0;
    for (const platform::Picture& p : pictures) {
        const std::size_t n = static_cast<std::size_t>(p.width) * p.height;
        std::vector<std::uint8_t> own(pens.begin() + static_cast<std::ptrdiff_t>(at),
                                      pens.begin() + static_cast<std::ptrdiff_t>(at + n));
        for (std::uint8_t& pen : own) pen = static_cast<std::uint8_t>(pen + kFirstPen);
        out.pens.push_back(std::move(own));
        at += n;
    }
    return out;
}

}  // namespace pack::ground
