// One sheet at one resolution: its frames packed into a texture, and the property list that the
// engine's frame cache reads (engine/sprite_frame_cache.h).
#pragma once

#include <string>
#include <vector>

#include "pack/common/svg.h"
#include "pack/sheet/cut.h"
#include "pack/sheet/source.h"

namespace pack::sheet {

struct SheetFile {
    platform::Picture texture;
    std::string propertyList;
};

// Throws SourceError when a frame is faulty or the frames do not fit the largest texture.
SheetFile BuildSheetFile(const Drawing& drawing, const DrawingSource& source, const std::string& textureName,
                         double scale);

// A number as the property list writes it: whole numbers without a fraction.
std::string FormatNumber(double value);

}  // namespace pack::sheet
