// Cutting frames and glyphs out of a drawing at one resolution: each element is drawn in its place,
// trimmed of its transparent border, and keeps where the trimmed picture lies on the canvas.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "pack/common/svg.h"
#include "pack/sheet/source.h"
#include "platform/picture.h"

namespace pack::sheet {

// A sheet folder and its pixels per design unit: "hd" for the 640-wide menu design, "sd" for the 480 one.
struct Resolution {
    std::string_view folder;
    double scale = 1;
};
inline constexpr std::array kResolutions{Resolution{"hd", 1.0}, Resolution{"sd", 0.75}};

struct Cut {
    platform::Picture picture;  // trimmed
    int left = 0;               // the trimmed picture's top-left corner on the canvas, pixels, rows downward
    int top = 0;
};

// The frame as the sheet stores it. Throws SourceError at the frame's line when it draws nothing or
// reaches outside the canvas (a series may move its drawing across the edge: the canvas clips it).
Cut CutFrame(const Drawing& drawing, const FrameSource& frame, double scale);

// A glyph's picture; an empty one (width 0) for a glyph that draws nothing, such as a space.
Cut CutGlyph(const Drawing& drawing, const GlyphSource& glyph, double scale);

}  // namespace pack::sheet
