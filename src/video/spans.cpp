/*
 * Combines one whole row of sixteen pens into the frame, working on local copies of the pixels and
 * depth values, and stores the result back.
 */
#include "video/spans.h"

namespace video::spans {

template <class Mode, class Depth>
void CombineRow(const std::uint8_t* pens, const std::uint32_t* colours, const Target& target, Mode mode) {
    std::uint32_t pixels[kChunk];
    std::uint32_t drawn[kChunk];
    std::uint32_t take[kChunk];
    std::uint16_t depth[kChunk];
    std::memcpy(pixels, target.pixels, sizeof pixels);
    // Under NoDepth the local depth array stays unset, and CombineLocal never reads it.
    if constexpr (Depth::kTests || Depth::kWrites) std::memcpy(depth, target.depth, sizeof depth);
    CombineLocal<Mode, Depth, false>(pens, colours, kChunk, pixels, depth, take, drawn, target.order, mode);
    std::memcpy(target.pixels, pixels, sizeof pixels);
    if constexpr (Depth::kWrites) std::memcpy(target.depth, depth, sizeof depth);
}

#define VIDEO_COMBINE_ROW(Mode, Depth) \
    template void CombineRow<Mode, Depth>(const std::uint8_t*, const std::uint32_t*, const Target&, Mode);
#define VIDEO_COMBINE_ROWS(Mode)        \
    VIDEO_COMBINE_ROW(Mode, NoDepth)    \
    VIDEO_COMBINE_ROW(Mode, WriteDepth) \
    VIDEO_COMBINE_ROW(Mode, TestDepth)
// The header only declares CombineRow, so a mode or depth rule missing from these nine instances
// would fail to link.
VIDEO_COMBINE_ROWS(Opaque)
VIDEO_COMBINE_ROWS(Translucent)
VIDEO_COMBINE_ROWS(PerPen)
#undef VIDEO_COMBINE_ROWS
#undef VIDEO_COMBINE_ROW

}  // namespace video::spans
