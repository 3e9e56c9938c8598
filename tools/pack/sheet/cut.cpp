#include "pack/sheet/cut.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "pack/common/diagnostic.h"
#include "pack/sheet/picture_ops.h"

namespace pack::sheet {
namespace {

// Room around an element's outline for what its bounds leave out (blurred shadows, glows); trimming
// takes away what stays empty.
constexpr double kBleed = 24;
// Drawing coordinates are decimals; an edge this close to the canvas counts as on it.
constexpr double kCanvasTolerance = 0.01;

std::string Where(const Box& b) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f) to (%.1f, %.1f)", b.x, b.y, b.x + b.width, b.y + b.height);
    return text;
}

bool BoundsInside(const Drawing& drawing, const Box& b) {
    return b.x >= -kCanvasTolerance && b.y >= -kCanvasTolerance &&
           b.x + b.width <= drawing.width() + kCanvasTolerance &&
           b.y + b.height <= drawing.height() + kCanvasTolerance;
}

// The renderer's bounds of a turned element are generous, and the canvas clips what lies beyond it; so
// an element whose bounds cross an edge is cut off only when its pixels reach that edge.
bool Inside(const Drawing& drawing, std::string_view id, const Box& b) {
    if (BoundsInside(drawing, b)) return true;
    constexpr double kScale = 1;
    const platform::Picture picture = drawing.render(kScale, id);
    const auto covered = [&](int x, int y) {
        return picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) *
                                  platform::kPictureBytesPerPixel +
                              3] != 0;
    };
    const bool crossesLeft = b.x < -kCanvasTolerance, crossesTop = b.y < -kCanvasTolerance;
    const bool crossesRight = b.x + b.width > drawing.width() + kCanvasTolerance;
    const bool crossesBottom = b.y + b.height > drawing.height() + kCanvasTolerance;
    for (int y = 0; y < picture.height; ++y)
        if ((crossesLeft && covered(0, y)) || (crossesRight && covered(picture.width - 1, y))) return false;
    for (int x = 0; x < picture.width; ++x)
        if ((crossesTop && covered(x, 0)) || (crossesBottom && covered(x, picture.height - 1))) return false;
    return true;
}

// Renders the element over its bounds and the bleed, on whole pixels of the canvas, and trims it.
Cut CutAround(const Drawing& drawing, std::string_view id, const Box& bounds, double scale) {
    const int canvasWidth = static_cast<int>(std::ceil(drawing.width() * scale - 1e-9));
    const int canvasHeight = static_cast<int>(std::ceil(drawing.height() * scale - 1e-9));
    const int x0 = std::max(0, static_cast<int>(std::floor((bounds.x - kBleed) * scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor((bounds.y - kBleed) * scale)));
    const int x1 =
        std::min(canvasWidth, static_cast<int>(std::ceil((bounds.x + bounds.width + kBleed) * scale)));
    const int y1 =
        std::min(canvasHeight, static_cast<int>(std::ceil((bounds.y + bounds.height + kBleed) * scale)));
    if (x1 <= x0 || y1 <= y0) return {};
    const Box area{x0 / scale, y0 / scale, (x1 - x0) / scale, (y1 - y0) / scale};
    const platform::Picture picture = drawing.render(area, scale, id);
    const PixelRect trim = OpaqueBounds(picture);
    if (trim.width == 0) return {};
    return {Crop(picture, trim), x0 + trim.x, y0 + trim.y};
}

// Empties every pixel whose centre lies outside the window (canvas units).
void ClearOutside(platform::Picture& picture, const std::array<double, 4>& window, double scale) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const double u = (x + 0.5) / scale, v = (y + 0.5) / scale;
            if (u >= window[0] && u < window[0] + window[2] && v >= window[1] && v < window[1] + window[3])
                continue;
            std::fill_n(&picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) *
                                        platform::kPictureBytesPerPixel],
                        platform::kPictureBytesPerPixel, 0);
        }
    }
}

}  // namespace

Cut CutFrame(const Drawing& drawing, const FrameSource& frame, double scale) {
    const std::string file = drawing.file().string();
    Cut cut;
    if (frame.shifted) {
        const Box area{-frame.shift.dx, -frame.shift.dy, drawing.width(), drawing.height()};
        platform::Picture picture = drawing.render(area, scale, frame.id);
        if (frame.window) ClearOutside(picture, *frame.window, scale);
        const PixelRect trim = OpaqueBounds(picture);
        if (trim.width > 0) cut = {Crop(picture, trim), trim.x, trim.y};
    } else {
        const std::optional<Box> bounds = drawing.bounds(frame.id);
        if (!bounds) throw SourceError(file, frame.line, "frame '" + frame.name + "' draws nothing");
        if (!Inside(drawing, frame.id, *bounds))
            throw SourceError(file, frame.line,
                              "frame '" + frame.name + "' reaches outside the canvas: " + Where(*bounds));
        cut = CutAround(drawing, frame.id, *bounds, scale);
    }
    if (cut.picture.width == 0)
        throw SourceError(file, frame.line, "frame '" + frame.name + "' draws nothing at this size");
    return cut;
}

Cut CutGlyph(const Drawing& drawing, const GlyphSource& glyph, double scale) {
    const std::optional<Box> bounds = drawing.bounds(glyph.id);
    if (!bounds) return {};
    if (!Inside(drawing, glyph.id, *bounds))
        throw SourceError(drawing.file().string(), glyph.line,
                          "glyph '" + glyph.id + "' reaches outside the canvas: " + Where(*bounds));
    return CutAround(drawing, glyph.id, *bounds, scale);
}

}  // namespace pack::sheet
