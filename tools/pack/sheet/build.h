// The sheet product as a whole: every front-end sheet and bitmap font at every resolution, checked
// against the frame list and against each other, gathered as outputs under the package folder:
// "ihd/NAME.plist" and ".png", "isd/..." for the sheets, "fhd/NAME.txt" and ".png", "fsd/..." for fonts.
#pragma once

#include <filesystem>
#include <vector>

#include "pack/common/output.h"

namespace pack::sheet {

struct Sources {
    std::filesystem::path frameList;
    std::vector<std::filesystem::path> sheets;  // the sheet's name is the file's stem
    std::vector<std::filesystem::path> fonts;   // likewise the font's
};

// Throws SourceError ("file:line: message") at the first mistake; the caller then writes nothing.
void AddSheetsAndFonts(const Sources& sources, const std::filesystem::path& package, Outputs& outputs);

}  // namespace pack::sheet
