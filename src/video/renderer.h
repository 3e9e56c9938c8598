// The screen update: turns the video-chip memory into one 320 × 224 frame of colour words, drawing
// sprites with zoom, flips, translucency and a depth buffer, four tile-map layers and the fade line
// table in eight priority passes. Its state is one global record that the host fills for each game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "video/bitmap.h"
#include "video/graphics.h"
#include "video/memory.h"

namespace video {

inline constexpr std::size_t kZoomWorkspaceSide = 256;  // 16 tiles of 16 pixels
inline constexpr std::size_t kZoomWorkspaceBytes = kZoomWorkspaceSide * kZoomWorkspaceSide;
inline constexpr std::size_t kDepthBufferValues = std::size_t{kScreenWidth} * kScreenHeight;
inline constexpr std::size_t kAlphaTableEntries = 256;
inline constexpr std::size_t kFirstTranslucentPen = 192;  // pens from here are translucent, per pen

using ZoomWorkspace = std::array<std::uint8_t, kZoomWorkspaceBytes>;

struct tarnelsh_state {
    // Filled by the host for each game.
    const Memory* memory = nullptr;           // VDC RAM, palette RAM, the registers from 0xE0
    std::uint16_t* spriteCount = nullptr;     // Prt_Cnt, which the update clamps to the list's length
    const GraphicsSpace* graphics = nullptr;  // the banks SetSprite keeps
    const std::array<std::uint16_t, 256>* zoomTable = &kZoomTable;
    std::vector<std::uint16_t> depth;  // 320 × 224 values; see allocateDepthBuffer
    // Made by tarnelsh_state_video_start.
    std::unique_ptr<ZoomWorkspace> zoomWorkspace;  // the sprite being zoomed, one pen per byte
    std::array<std::uint8_t, kAlphaTableEntries> alphaTable{};

    // The host's, once per game; zeroed.
    void allocateDepthBuffer() { depth.assign(kDepthBufferValues, 0); }
    void freeDepthBuffer() { depth = {}; }
};

extern tarnelsh_state g_state;

// Allocates the zoom workspace and fills the alpha table.
void tarnelsh_state_video_start();
// Frees the zoom workspace, when there is one.
void tarnelsh_state_video_end();

// Draws one frame into `bitmap` (32-bit pixels, the bitmap's pitch), touching only pixels inside `clip`
// after clearing the whole screen. Returns 0.
int tarnelsh_state_screen_update_tarnelsh(bitmap_rgb32& bitmap, const rectangle& clip);

}  // namespace video
