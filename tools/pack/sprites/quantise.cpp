/*
 * Reduces the colours of several pictures to one shared list and turns pictures into indices into
 * it. ChoosePalette counts opaque pixels under packed 24-bit keys, keeps the colours exactly when
 * they fit and otherwise lets libimagequant reduce them by count; MapPens then searches the list
 * by weighted distance. A pen is a position in that list, so the list must keep its order from the
 * mapping to wherever the pens are used.
 */
#include "pack/sprites/quantise.h"

#include <libimagequant.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

// The quantiser's library may run its work on OpenMP threads. Our histograms hold a few thousand
// colours, for which starting the threads costs many times the work, so it is asked to use one; the
// symbol is weak because the library may be built without OpenMP.
extern "C" void omp_set_num_threads(int count) __attribute__((weak));

namespace pack::sprites {
namespace {

constexpr int kChannels = platform::kPictureBytesPerPixel;
// Weights of the channels in colour distances, after their part in brightness.
constexpr int kRedWeight = 3;
constexpr int kGreenWeight = 4;
constexpr int kBlueWeight = 2;
constexpr int kQuantiseSpeed = 3;  // libimagequant's 1 (best) to 10 (fastest)
constexpr int kLeastColours = 2;   // libimagequant will not choose fewer

// Alpha is left out, so pixels that differ only in opacity share a key. Red is on top: (255, 128,
// 0) gives 0xFF8000.
std::uint32_t Key(const std::uint8_t* px) { return px[0] << 16 | px[1] << 8 | px[2]; }
Rgb FromKey(std::uint32_t key) {
    return {static_cast<int>(key >> 16), static_cast<int>((key >> 8) & 0xFF), static_cast<int>(key & 0xFF)};
}
int Brightness(const Rgb& c) { return kRedWeight * c.r + kGreenWeight * c.g + kBlueWeight * c.b; }

// The square root is left off because only comparisons use the result; the largest value, 9 * 255
// * 255 = 585225, fits an int.
int Distance(const Rgb& a, const Rgb& b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return kRedWeight * dr * dr + kGreenWeight * dg * dg + kBlueWeight * db * db;
}

struct LiqDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_histogram* p) const { liq_histogram_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

std::vector<Rgb> Quantise(const std::map<std::uint32_t, unsigned>& counts, int colours) {
    if (omp_set_num_threads != nullptr) omp_set_num_threads(1);
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    // For one colour the library is still asked for two, and the copying loop below stops after
    // the first.
    liq_set_max_colors(attr.get(), std::max(colours, kLeastColours));
    liq_set_speed(attr.get(), kQuantiseSpeed);
    std::unique_ptr<liq_histogram, LiqDeleter> histogram(liq_histogram_create(attr.get()));
    std::vector<liq_histogram_entry> entries;
    entries.reserve(counts.size());
    for (const auto& [key, count] : counts) {
        const Rgb c = FromKey(key);
        entries.push_back({liq_color{static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                     static_cast<unsigned char>(c.b), 255},
                           count});
    }
    if (liq_histogram_add_colors(histogram.get(), attr.get(), entries.data(),
                                 static_cast<int>(entries.size()), 0) != LIQ_OK)
        throw std::runtime_error("the colour quantiser refused the colours");
    liq_result* raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK)
        throw std::runtime_error("the colour quantiser failed");
    // The palette belongs to the result, so its colours are copied out before the result is
    // destroyed on return.
    std::unique_ptr<liq_result, LiqDeleter> result(raw);
    const liq_palette* palette = liq_get_palette(result.get());
    std::vector<Rgb> out;
    for (unsigned i = 0; i < palette->count && out.size() < static_cast<std::size_t>(colours); ++i)
        out.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
    return out;
}

}  // namespace

std::vector<Rgb> ChoosePalette(const std::vector<const platform::Picture*>& pictures, int colours) {
    std::map<std::uint32_t, unsigned> counts;
    for (const platform::Picture* picture : pictures) {
        for (std::size_t i = 0; i < picture->pixels.size(); i += kChannels) {
            if (picture->pixels[i + 3] >= kOpaqueFrom) ++counts[Key(&picture->pixels[i])];
        }
    }
    std::vector<Rgb> out;
    if (counts.size() <= static_cast<std::size_t>(colours)) {
        for (const auto& entry : counts) out.push_back(FromKey(entry.first));
    } else {
        out = Quantise(counts, colours);
    }
    // Ties in brightness are settled by channel: (0, 3, 0) and (4, 0, 0) both weigh 12, and the
    // first goes ahead. Only identical colours then compare equal, so they end up side by side, as
    // std::unique needs.
    std::stable_sort(out.begin(), out.end(), [](const Rgb& a, const Rgb& b) {
        if (Brightness(a) != Brightness(b)) return Brightness(a) < Brightness(b);
        return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

PenPicture MapPens(const FramePicture& frame, const std::vector<Rgb>& colours) {
    const platform::Picture& picture = frame.picture;
    PenPicture out{
        .width = picture.width,
        .height = picture.height,
        .pens = std::vector<std::uint8_t>(static_cast<std::size_t>(picture.width) * picture.height),
        .originX = frame.originX,
        .originY = frame.originY};
    // The pens start at zero, so an empty list leaves the whole frame transparent; the search
    // below needs at least one colour.
    if (colours.empty()) return out;
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    for (std::size_t p = 0; p < out.pens.size(); ++p) {
        const std::uint8_t* px = &picture.pixels[p * kChannels];
        if (px[3] < kOpaqueFrom) continue;
        const std::uint32_t key = Key(px);
        auto found = nearest.find(key);
        if (found == nearest.end()) {
            const Rgb c = FromKey(key);
            std::size_t best = 0;
            for (std::size_t i = 1; i < colours.size(); ++i) {
                // On equal distance the earlier entry stays, which in ChoosePalette's order is
                // never the brighter one.
                if (Distance(c, colours[i]) < Distance(c, colours[best])) best = i;
            }
            // Pen 0 is kept for transparent pixels, hence the shift by one. Index 254 becomes pen
            // 255, the last a byte holds, so the list may have at most 255 colours.
            found = nearest.emplace(key, static_cast<std::uint8_t>(best + 1)).first;
        }
        out.pens[p] = found->second;
    }
    return out;
}

}  // namespace pack::sprites
