// Country flags for the multiplayer screens: each two-letter country picture of the flag collection,
// reduced to the size the screens show it at, as "flag/f_CC.png"; the stand-in for an unknown country
// is "flag/f_non.png".
#pragma once

#include <filesystem>

#include "pack/common/output.h"

namespace pack::sheet {

// Pixels of a packaged flag; the screens scale it by the menu rate, and the head-up display by half that.
inline constexpr int kFlagWidth = 64;
inline constexpr int kFlagHeight = 48;

// Adds the flags of `folder` (files "cc.png") and the stand-in picture to `outputs` under `package`.
// Throws SourceError naming a picture that cannot be read or whose size is not a whole multiple of the
// flag size.
void AddFlags(const std::filesystem::path& folder, const std::filesystem::path& standIn,
              const std::filesystem::path& package, Outputs& outputs);

}  // namespace pack::sheet
