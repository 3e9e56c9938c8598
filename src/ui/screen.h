// The screen object of a game (its class is declared with the metrics in ui/metrics.h): the global that
// holds it while a game scene exists, and the 2× enlarger of an arcade picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "ui/metrics.h"

namespace ui {

// The screen object while a game scene exists (built and dropped by the loading scene), else null.
extern std::unique_ptr<CVDNGrp> g_pGrp;

inline constexpr std::size_t kImagePixels = std::size_t{CVDNGrp::kImageWidth} * CVDNGrp::kImageHeight;
inline constexpr std::size_t kScaledPixels = kImagePixels * 4;  // twice as wide and twice as high

// Enlarges a 320 × 224 picture to 640 × 448, smoothing diagonal edges. The top byte of every source pixel
// is replaced by its luminance, which the edge test compares first.
void scaleImage(std::span<std::uint32_t, kImagePixels> source,
                std::span<std::uint32_t, kScaledPixels> destination);

}  // namespace ui
