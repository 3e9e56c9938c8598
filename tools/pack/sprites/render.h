// Frame pictures: a frame's element of its drawing rendered upright (as the player sees it) and, for a
// series, changed by the series' rule: render transforms about the frame's origin and colour changes.
#pragma once

#include "pack/common/svg.h"
#include "pack/sprites/manifest.h"
#include "platform/picture.h"

namespace pack::sprites {

struct FramePicture {
    platform::Picture picture;  // straight RGBA, rows from the top
    int originX = 0;            // the frame's origin: the corner between pixels it stands on
    int originY = 0;
};

// Throws SourceError at the frame's line when the drawing lacks its element or the element draws nothing.
FramePicture RenderFrame(const Drawing& drawing, const FrameDecl& frame);

}  // namespace pack::sprites
