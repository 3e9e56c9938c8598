// The front-end drawing as the sheet builder reads it: one SVG per sheet (or per bitmap font) on the
// design canvas, whose groups with an id are its frames (or glyphs), each drawn in its place. A group
// inside a frame belongs to that frame; nothing inside <defs> is drawn for its own sake.
//
// Attributes the builder reads besides the drawing (the renderer ignores them):
//   data-series="N" data-step="DX DY"   on a frame: N frames from the one drawing, frame i shifted by i
//                                       steps; the id's trailing digits number the first, and the rest
//                                       count on with as many digits
//   data-window="X Y W H"               on a series: only this part of the canvas shows (default all)
//   data-line="HEIGHT BASE"             on a font's <svg>: line height, and the baseline below its top
//   data-code="C" data-pen="X Y"        on a glyph: its character, and the pen at the line's top-left
//   data-advance="A"                    on a glyph: how far the pen moves
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pack::sheet {

struct Step {
    double dx = 0;
    double dy = 0;
};

struct FrameSource {
    std::string id;    // the element to draw
    std::string name;  // the frame's name (the id, or a member of a series)
    int line = 0;
    Step shift;  // where the drawing is moved for this frame
    bool shifted = false;
    std::optional<std::array<double, 4>> window;  // of a series: the part of the canvas that shows
};

struct GlyphSource {
    std::string id;
    int line = 0;
    char32_t code = 0;
    double penX = 0;
    double penY = 0;
    double advance = 0;
};

struct DrawingSource {
    std::filesystem::path file;
    std::vector<FrameSource> frames;
    std::vector<GlyphSource> glyphs;
    std::optional<double> lineHeight;
    std::optional<double> base;
    int rootLine = 1;
};

// Reads the frames, series and glyphs of one SVG file; throws SourceError at the line of a mistake.
DrawingSource ReadDrawingSource(const std::filesystem::path& file);

}  // namespace pack::sheet
