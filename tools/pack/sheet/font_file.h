// One bitmap font at one resolution: its glyphs packed into a page picture, and the font text that the
// engine's reader takes (engine/bitmap_font.h).
#pragma once

#include <string>

#include "pack/common/svg.h"
#include "pack/sheet/source.h"
#include "platform/picture.h"

namespace pack::sheet {

struct FontFile {
    platform::Picture page;
    std::string text;
};

// Throws SourceError for a drawing without data-line or glyphs, a glyph drawn twice for one character,
// or glyphs that do not fit the largest texture.
FontFile BuildFontFile(const Drawing& drawing, const DrawingSource& source, const std::string& pageName,
                       double scale);

}  // namespace pack::sheet
