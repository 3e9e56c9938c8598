/*
 * Draws one frame into a 32-bit bitmap from the registers, VDC RAM, palette RAM and tile graphics
 * that g_state points to. Passes run from priority 0 to 7; each draws its sprites, then the layers
 * of that priority, then the fade lines if their register names that pass. Sprites are sorted
 * beforehand, each with a depth rule, and each sprite or layer picks its templated pixel loop
 * once. Unzoomed tiles go through a cache of laid-out pictures, while zoomed sprites use a
 * workspace. The start function must run before the first update, and the file-level scratch
 * buffers allow only one update at a time.
 */
#include "video/renderer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "video/check.h"
#include "video/pens.h"
#include "video/spans.h"
#include "video/tile_cache.h"

namespace video {

// The update reads memory, graphics, sprite count and zoom table through pointers that must be set
// before it runs; the zoom workspace and the alpha table are filled in by the start function
// below.
tarnelsh_state g_state;

namespace {

// Made and freed with the zoom workspace.
std::unique_ptr<TileCache> g_tileCache;

constexpr int kPriorities = 8;
constexpr int kNibbleBits = 4;  // registers hold two 4-bit fields, the first in the high nibble
constexpr std::uint32_t kNibbleMask = 0x0F;
constexpr int kLayers = 4;
constexpr std::uint32_t kShadeLimit = 63;  // translucency t gives alpha 63 - t, expanded to 8 bits

// Repeats the top two bits at the bottom so that the 6-bit range covers the whole 8-bit one: 63
// gives 252 | 3 = 255, 31 gives 124 | 1 = 125, and 0 stays 0.
constexpr std::uint32_t Expand6(std::uint32_t v) { return (v << 2) | (v >> 4); }

// Zoom steps are 10-bit fractions of a source pixel per destination pixel.
constexpr int kStepFractionBits = 10;
constexpr std::uint32_t kUnzoomed = 1u << kStepFractionBits;
// Half of 1 << kStepFractionBits, so that the final shift in ZoomedSize rounds to the nearest
// pixel instead of down.
constexpr std::uint32_t kStepRound = 512;

// Sprite attribute entry, byte offsets.
namespace field {
constexpr std::size_t kVertical = 0;
constexpr std::size_t kHorizontal = 2;
constexpr std::size_t kHeight = 4;
constexpr std::size_t kZoomV = 5;
constexpr std::size_t kWidth = 6;
constexpr std::size_t kZoomH = 7;
constexpr std::size_t kPalette = 8;
constexpr std::size_t kDepth = 9;
constexpr std::size_t kTile = 10;
}  // namespace field
constexpr int kTileHighShift = 16;
constexpr std::uint16_t kListEntryMask = 0x3FF;  // bits 0-9 of a sprite list entry name the attribute entry

// Layer line bank words, and the layer plane.
constexpr std::size_t kLayerScrollWord = 252;
// Counted in 32-bit words, not bytes: ReadLayer adds the layer number and multiplies by 4, so the
// control word of layer 2 lies (508 + 2) × 4 = 2040 bytes into the line bank.
constexpr std::size_t kLayerControlWord = 508;
constexpr std::uint32_t kLineBankMask = 0x7F;
constexpr std::uint32_t kLayerWidthMask = 511;
constexpr int kLayerWidth = 512;
constexpr std::uint32_t kShortMapRows = 16;
constexpr std::uint32_t kTallMapRows = 32;
constexpr std::uint32_t kPriorityLimit = kPriorities;

constexpr std::size_t kColourBytes = 4;
constexpr std::size_t kPaletteBytes = kColoursPerPalette * kColourBytes;

// ----- what one update works with -----

struct Frame {
    // The references and pointers here borrow from g_state, the bitmap and the tile cache, so a
    // Frame must not outlive the update that builds it.
    const Memory& memory;
    const GraphicsSpace& graphics;
    std::uint32_t* pixels;
    // Counted in pixels, as pixelRow adds it to a 32-bit pixel pointer. The depth buffer has its
    // own stride of kScreenWidth, whatever the bitmap's pitch.
    std::ptrdiff_t pitch;
    std::uint16_t* depth;
    // Inclusive bounds, already cut to both the bitmap and the screen. The drawing code indexes
    // pixel rows, depth rows and the zoom scratch without further checks, so a wider clip would
    // write outside them.
    rectangle clip;
    const std::uint8_t* alphaTable;
    ZoomWorkspace& workspace;
    const std::array<std::uint16_t, 256>& zoomTable;
    TileCache& cache;

    std::uint32_t* pixelRow(int y) const { return pixels + y * pitch; }
    std::uint16_t* depthRow(int y) const { return depth + static_cast<std::ptrdiff_t>(y) * kScreenWidth; }
    // Points straight into palette RAM, at the first colour word of the palette; nothing is
    // copied.
    const std::uint8_t* colours(std::uint32_t palette) const {
        return memory.palette.data() + kPaletteBytes * palette;
    }
};

// ----- alpha modes, depth rules and pen formats, chosen once per sprite or layer -----

enum class AlphaKind : std::uint8_t { kOpaque, kTranslucent, kPerPen };
struct Alpha {
    AlphaKind kind = AlphaKind::kOpaque;
    std::uint32_t weight = spans::kOpaqueAlpha;
};

// The per-pen flag wins over the shade, which is then ignored.
Alpha ChooseAlpha(bool perPen, std::uint32_t shade, TileDepth depth) {
    // Pens 1-15 stand opaque in the alpha table, so a 4-bit picture never blends per pen.
    if (perPen) return depth == TileDepth::k8Bit ? Alpha{.kind = AlphaKind::kPerPen} : Alpha{};
    // Shade 0 gives 63, expanded to 255; shade 32 gives 31, expanded to 125. The mask keeps the
    // subtraction from wrapping below zero.
    const std::uint32_t alpha = Expand6(kShadeLimit - (shade & kShadeLimit));
    // A full weight is reported as kOpaque, so that a picture with no real translucency takes the
    // loop without blending.
    if (alpha == spans::kOpaqueAlpha) return Alpha{};
    return Alpha{.kind = AlphaKind::kTranslucent, .weight = alpha};
}

// Hands draw an object whose type carries the blend mode. A generic lambda is compiled once for
// each mode, which moves the choice out of the pixel loops.
template <class F>
void WithAlpha(const Alpha& alpha, const std::uint8_t* alphaTable, F&& draw) {
    switch (alpha.kind) {
        case AlphaKind::kOpaque:
            draw(spans::Opaque{});
            return;
        case AlphaKind::kTranslucent:
            draw(spans::Translucent{alpha.weight});
            return;
        case AlphaKind::kPerPen:
            draw(spans::PerPen{alphaTable});
            return;
    }
}

// How a sprite treats the depth buffer; SortSprites decides it for each sprite, and layers always
// draw without depth.
enum class DepthUse : std::uint8_t { kNone, kWrite, kTest };

// Works as WithAlpha does. DrawSprite nests the two, so a sprite loop exists for each pairing of
// alpha mode and depth rule.
template <class F>
void WithDepth(DepthUse use, F&& draw) {
    switch (use) {
        case DepthUse::kNone:
            draw(spans::NoDepth{});
            return;
        case DepthUse::kWrite:
            draw(spans::WriteDepth{});
            return;
        case DepthUse::kTest:
            draw(spans::TestDepth{});
            return;
    }
}

struct Box {
    int x0, x1, y0, y1;  // inclusive
};

// Scratch for a tile cut by the clip and not laid out before: only its rows in view are laid out.
LaidOutTile g_partTile;

// The rows of a laid-out tile in the box.
template <class Mode, class Depth>
void DrawLaidOut(const Frame& f, const LaidOutTile& tile, int left, int top, const Box& box,
                 std::uint16_t order, Mode mode) {
    // With left = -5 and a clip starting at 0, x0 is 5: tile column 5 lands on screen column 0,
    // and at(7) gives screen column 0 + (7 - 5) = 2, the same as left + 7.
    const int x0 = box.x0 - left;  // the tile's columns in view
    const int x1 = box.x1 - left;
    const bool wholeRows = x0 == 0 && x1 == kTileSize - 1;
    for (int y = box.y0; y <= box.y1; ++y) {
        const int row = y - top;
        // The shape recorded when the tile was laid out lets empty rows be skipped and a single
        // run be drawn without visiting the pixels on either side of it.
        const RowShape shape = tile.rows[row];
        const std::uint8_t* pens = tile.pens.data() + row * kTileSize;
        const std::uint32_t* colours = tile.colours.data() + row * kTileSize;
        // The frame from the first column in view, which tile column x0 covers.
        const auto at = [&](int column) {
            return spans::Target{f.pixelRow(y) + box.x0 + (column - x0),
                                 f.depthRow(y) + box.x0 + (column - x0), order};
        };
        switch (shape.kind) {
            case RowKind::kEmpty:
                break;
            case RowKind::kRun: {
                // The run is cut to the columns in view. It may lie wholly outside them, and then
                // first passes last and nothing is drawn.
                const int first = std::max<int>(shape.first, x0);
                const int last = std::min<int>(shape.last, x1);
                if (first <= last) {
                    spans::CombineRun<Mode, Depth>(pens + first, colours + first, last - first + 1, at(first),
                                                   mode);
                }
                break;
            }
            case RowKind::kMixed:
                // CombineRow takes no length and is used only when the full 16 pixels are in view;
                // a row cut on either side goes through Combine with its own count.
                if (wholeRows) {
                    spans::CombineRow<Mode, Depth>(pens, colours, at(0), mode);
                } else {
                    spans::Combine<Mode, Depth>(pens + x0, colours + x0, x1 - x0 + 1, at(x0), mode);
                }
                break;
        }
    }
}

// One 16 × 16 tile with its top left pixel at (left, top), clipped.
template <class Mode, class Depth>
void DrawTile(const Frame& f, const TileRef& tile, std::uint32_t number, std::uint32_t palette,
              const TileForm& form, int left, int top, std::uint16_t order, Mode mode) {
    // The bounds are inclusive, so a tile wholly outside the clip gives a box whose start exceeds
    // its end and is dropped before the cache is asked. Layer drawing relies on this for its
    // wrapped copies.
    const Box box{std::max(left, f.clip.min_x), std::min(left + kTileSize - 1, f.clip.max_x),
                  std::max(top, f.clip.min_y), std::min(top + kTileSize - 1, f.clip.max_y)};
    if (box.x0 > box.x1 || box.y0 > box.y1) return;
    // The cache is asked even for a tile cut by the clip, since a full layout from an earlier draw
    // serves any part of it.
    const LaidOutTile* laidOut = f.cache.find(tile, number, form, palette);
    if (laidOut == nullptr) {
        // Only a tile wholly in view enters the cache; a partial layout kept there would lack rows
        // that a later draw may need.
        const bool whole = box.x1 - box.x0 == kTileSize - 1 && box.y1 - box.y0 == kTileSize - 1;
        if (whole) {
            // Kept for later draws, in this frame and the next ones while the colours stay the same.
            laidOut = f.cache.add(tile, number, form, palette, f.colours(palette));
        } else {
            // Of a tile cut by the clip only the rows in view are laid out, for this draw alone.
            LayOutTile(tile, form, f.colours(palette), box.y0 - top, box.y1 - top, g_partTile);
            // Only rows box.y0 - top to box.y1 - top were laid out just now, and DrawLaidOut
            // visits exactly those. The next cut tile overwrites the scratch, so the pointer must
            // not be kept.
            laidOut = &g_partTile;
        }
    }
    DrawLaidOut<Mode, Depth>(f, *laidOut, left, top, box, order, mode);
}

// ----- sprites -----

struct Sprite {
    int x = 0;
    int y = 0;
    int columns = 1;  // in tiles
    int rows = 1;
    bool flipH = false;
    bool flipV = false;
    TileDepth depth = TileDepth::k4Bit;
    // Numbers run row by row over the sprite's own width: in a sprite 3 tiles wide, column 1 of
    // row 2 is tile + 2 × 3 + 1 = tile + 7.
    std::uint32_t tile = 0;  // the first tile; the one at column c, row r is tile + r × columns + c
    std::uint32_t palette = 0;
    // Source pixels per destination pixel in 1/1024ths: 2048 halves the size and 512 doubles it. A
    // step of 0 means the sprite is not drawn.
    std::uint32_t stepH = kUnzoomed;
    std::uint32_t stepV = kUnzoomed;
    // Added to reg::kAlpha to choose the alpha register the sprite uses.
    std::uint8_t alphaSelect = 0;
};

// Read where the entry stands in VDC RAM: bits 0-9 of a list entry reach past the attribute region.
Sprite ReadSprite(const Memory& m, std::size_t entry, const std::array<std::uint16_t, 256>& zoomTable) {
    // The size fields read below hold the tile count minus one, so a sprite is at least one tile
    // wide and high. The zoom bytes are indexes into the 256-entry zoom table, not steps
    // themselves.
    const std::size_t o = kAttributeBytes * entry;
    const std::uint8_t height = m.vdc[o + field::kHeight];
    const std::uint8_t width = m.vdc[o + field::kWidth];
    const std::uint8_t depth = m.vdc[o + field::kDepth];
    return Sprite{
        .x = SignExtend10(m.vdc16(o + field::kHorizontal)),
        .y = SignExtend10(m.vdc16(o + field::kVertical)),
        .columns = (width & attr::kSizeMask) + 1,
        .rows = (height & attr::kSizeMask) + 1,
        .flipH = (width & attr::kFlip) != 0,
        .flipV = (height & attr::kFlip) != 0,
        .depth = (depth & attr::kDepth8Bit) != 0 ? TileDepth::k8Bit : TileDepth::k4Bit,
        .tile = m.vdc16(o + field::kTile) |
                (static_cast<std::uint32_t>(depth & attr::kTileHighMask) << kTileHighShift),
        .palette = m.vdc[o + field::kPalette],
        .stepH = zoomTable[m.vdc[o + field::kZoomH]],
        .stepV = zoomTable[m.vdc[o + field::kZoomV]],
        .alphaSelect = static_cast<std::uint8_t>((depth & attr::kAlphaSelectMask) >> attr::kAlphaSelectShift),
    };
}

// Draws tile by tile at natural size. A flip both mirrors the pixels, through the form, and moves
// the tile to the opposite place in the grid; doing only one of these would scramble any sprite
// larger than one tile.
template <class Mode, class Depth>
void DrawUnzoomed(const Frame& f, const Sprite& s, const GraphicsBank& bank, std::uint16_t order, Mode mode) {
    const TileForm form{.depth = s.depth, .flipH = s.flipH, .flipV = s.flipV};
    for (int r = 0; r < s.rows; ++r) {
        const int row = s.flipV ? s.rows - 1 - r : r;
        for (int c = 0; c < s.columns; ++c) {
            // The number follows the unflipped r and c; only the place on screen is mirrored.
            // Flipped horizontally, the first tile of a 4-wide sprite goes to column 3.
            const std::uint32_t number = s.tile + static_cast<std::uint32_t>(r * s.columns + c);
            const TileRef tile = bank.tile(number, s.depth);
            if (tile.pixels == nullptr || tile.kind == TileKind::kEmpty) continue;
            const int column = s.flipH ? s.columns - 1 - c : c;
            DrawTile<Mode, Depth>(f, tile, number, s.palette, form, s.x + kTileSize * column,
                                  s.y + kTileSize * row, order, mode);
        }
    }
}

// Lays the sprite out unmirrored in the workspace, one pen per byte; tiles it cannot find stay pen 0.
template <class Pens>
void LayOutZoomed(const Sprite& s, const GraphicsBank& bank, ZoomWorkspace& workspace) {
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            // One tile row takes 16 workspace lines, so r × side × 16 steps down to it and c × 16
            // steps across.
            std::uint8_t* target = workspace.data() + (r * kZoomWorkspaceSide + c) * kTileSize;
            const TileRef tile =
                bank.tile(s.tile + static_cast<std::uint32_t>(r * s.columns + c), Pens::kDepth);
            const bool blank = tile.pixels == nullptr || tile.kind == TileKind::kEmpty;
            for (int y = 0; y < kTileSize; ++y) {
                std::uint8_t* line = target + y * kZoomWorkspaceSide;
                // The workspace still holds the previous zoomed sprite, so a blank tile has to be
                // written as pen 0 rather than skipped.
                if (blank) {
                    std::memset(line, 0, kTileSize);
                    continue;
                }
                // The target line doubles as the scratch buffer. 4-bit rows are unpacked straight
                // into it, while 8-bit rows come back as a pointer to the tile's own bytes and
                // still need the copy.
                const std::uint8_t* pens = Pens::row(tile.pixels, y, line);
                if (pens != line) std::memcpy(line, pens, kTileSize);
            }
        }
    }
}

// The source pixel of destination pixel d of `size`, stepping `step`; a flip runs it backwards.
constexpr std::uint32_t ZoomSource(int d, int size, std::uint32_t step, bool flip) {
    // A flip counts from the last destination pixel, so both directions pick the same source
    // pixels. With 16 destination pixels and step 2048, pixel 0 reads source 0, or 15 × 2048 >> 10
    // = 30 when flipped.
    const std::uint32_t from = static_cast<std::uint32_t>(flip ? size - 1 - d : d);
    return (from * step) >> kStepFractionBits;
}

// (pixels × 2^20 ÷ step + 512) >> 10: the destination size, rounded.
constexpr int ZoomedSize(int tiles, std::uint32_t step) {
    constexpr int kSizeFractionBits = 2 * kStepFractionBits;
    // The step must not be 0, which DrawSprite ensures. Two tiles at step 2048: 32 × 2^20 ÷ 2048 =
    // 16384, plus 512, shifted by 10, gives 16 pixels. Rounding never makes ZoomSource read past
    // the source: (size - 1) × step stays below source pixels × 1024.
    const std::uint32_t source = static_cast<std::uint32_t>(tiles * kTileSize) << kSizeFractionBits;
    return static_cast<int>((source / step + kStepRound) >> kStepFractionBits);
}

// Each array holds one screen row, which is enough because the clip never exceeds the screen
// width.
struct ZoomScratch {
    std::array<std::uint16_t, kScreenWidth> columns;  // source column of each visible destination column
    std::array<std::uint8_t, kScreenWidth> pens;      // one destination row
    std::array<std::uint32_t, kScreenWidth> colours;  // and their colour words
};
// Shared by all zoomed sprites and overwritten by each one.
ZoomScratch g_zoom;

// Lays out the whole sprite once, then samples it for each visible destination row. Mirroring
// happens in the sampling, which is why the layout is always unmirrored.
template <class Mode, class Depth>
void DrawZoomed(const Frame& f, const Sprite& s, const GraphicsBank& bank, std::uint16_t order, Mode mode) {
    const int width = ZoomedSize(s.columns, s.stepH);
    const int height = ZoomedSize(s.rows, s.stepV);
    // The visible part in destination pixels relative to the sprite: at x = -20 with a clip from
    // 0, drawing starts at dx0 = 20. A step large enough to round the size to 0 makes the end -1,
    // and the sprite is dropped here.
    const int dx0 = std::max(0, f.clip.min_x - s.x);
    const int dx1 = std::min(width - 1, f.clip.max_x - s.x);
    const int dy0 = std::max(0, f.clip.min_y - s.y);
    const int dy1 = std::min(height - 1, f.clip.max_y - s.y);
    if (dx0 > dx1 || dy0 > dy1) return;

    pens::WithPens<false>(s.depth,
                          [&](auto reader) { LayOutZoomed<decltype(reader)>(s, bank, f.workspace); });
    const int count = dx1 - dx0 + 1;
    // The column mapping is the same for every row, so it is worked out once per sprite.
    for (int k = 0; k < count; ++k) {
        g_zoom.columns[k] = static_cast<std::uint16_t>(ZoomSource(dx0 + k, width, s.stepH, s.flipH));
    }
    const std::uint8_t* colours = f.colours(s.palette);
    for (int dy = dy0; dy <= dy1; ++dy) {
        const std::uint8_t* source =
            f.workspace.data() + ZoomSource(dy, height, s.stepV, s.flipV) * kZoomWorkspaceSide;
        for (int k = 0; k < count; ++k) g_zoom.pens[k] = source[g_zoom.columns[k]];
        spans::LookUpColours(g_zoom.pens.data(), count, colours, g_zoom.colours.data());
        const int y = s.y + dy;
        const int x = s.x + dx0;
        const spans::Target target{f.pixelRow(y) + x, f.depthRow(y) + x, order};
        spans::Combine<Mode, Depth>(g_zoom.pens.data(), g_zoom.colours.data(), count, target, mode);
    }
}

// Position is the place in the sprite list; it finds the attribute entry and is also the value
// used in the depth buffer.
void DrawSprite(const Frame& f, std::uint16_t position, DepthUse use) {
    const Sprite s = ReadSprite(f.memory, f.memory.spriteList(position) & kListEntryMask, f.zoomTable);
    // Has to come before the zoomed path, where ZoomedSize divides by the step.
    if (s.stepH == 0 || s.stepV == 0) return;
    // The bank is chosen from the byte offset of the first tile and then serves the whole sprite,
    // unlike in layers, where each tile finds its own.
    const GraphicsBank& bank = f.graphics.spriteBank(s.tile * TileBytes(s.depth));
    const std::uint8_t alphaRegister = f.memory.reg(reg::kAlpha + s.alphaSelect);
    const Alpha alpha =
        ChooseAlpha((alphaRegister & kAlphaPerPen) != 0, alphaRegister & kAlphaTranslucency, s.depth);
    const bool unzoomed = s.stepH == kUnzoomed && s.stepV == kUnzoomed;
    if (unzoomed) {
        // Saves walking the tiles of a sprite that lies wholly outside the clip. A zoomed sprite
        // makes its own check in DrawZoomed once its size is known.
        const rectangle box{s.x, s.x + kTileSize * s.columns - 1, s.y, s.y + kTileSize * s.rows - 1};
        if (box.max_x < f.clip.min_x || box.min_x > f.clip.max_x || box.max_y < f.clip.min_y ||
            box.min_y > f.clip.max_y) {
            return;
        }
    }
    WithAlpha(alpha, f.alphaTable, [&](auto mode) {
        using Mode = decltype(mode);
        WithDepth(use, [&](auto rule) {
            using Depth = decltype(rule);
            if (unzoomed) {
                DrawUnzoomed<Mode, Depth>(f, s, bank, position, mode);
            } else {
                DrawZoomed<Mode, Depth>(f, s, bank, position, mode);
            }
        });
    });
}

// The sprites of the list in drawing order: by drawing priority, then by list position. A sprite needs
// the depth test only when one drawn before it has a higher position, and needs to record its position
// only when one drawn after it has a lower one; the others take the cheaper loops.
struct DrawOrder {
    std::array<std::uint16_t, kSpriteListEntries> positions;
    std::array<DepthUse, kSpriteListEntries> depthUse;
    std::array<std::uint8_t, kSpriteListEntries> priority;  // by list position
    std::array<std::uint16_t, kPriorities + 1> start;       // priority k: [start[k], start[k + 1])
    // True when some drawn sprite is followed by one of lower position. A sprite marked kTest
    // implies this, so while it is false no sprite tests depth and the buffer need not be cleared.
    bool recordsDepth;
};
// Rebuilt by SortSprites in each update. The priority entries below kClipEntries are not filled
// in.
DrawOrder g_order;

// Turns the sprite's hardware priority into a drawing priority from 0 to 15. With 0x3A in the
// first register, hardware priority 0 draws in pass 3, while 1 gives 10, which no pass matches.
std::uint32_t SpritePriority(const Memory& m, std::uint16_t position) {
    const std::size_t entry = m.spriteList(position) & kListEntryMask;
    const std::uint32_t hardware =
        (m.vdc[kAttributeBytes * entry + field::kWidth] & attr::kHardwarePriorityMask) >>
        attr::kHardwarePriorityShift;
    // Hardware priorities 0 and 1 take the high and low nibble of the first register, 2 and 3 the second.
    const std::uint8_t registerValue = m.reg(reg::kSpritePriority01 + hardware / 2);
    return (hardware % 2 == 0 ? registerValue >> kNibbleBits : registerValue) & kNibbleMask;
}

// A counting sort, which keeps list order within a priority, followed by two sweeps that set the
// depth rules. Suppose positions 10, 11 and 12 have priorities 2, 0 and 2: the drawing order is
// 11, 10, 12. Sprite 10 must test because 11 came before it, 11 must write because 10 follows it,
// and 12 needs neither. The count must not exceed kSpriteListEntries.
void SortSprites(const Memory& m, std::uint16_t count) {
    // A nibble of 8 or more matches no pass: such a sprite is not drawn.
    std::array<std::uint16_t, kPriorities + 1> sizes{};
    for (std::uint16_t i = kClipEntries; i < count; ++i) {
        // Priorities of 8 and more all fall into the extra last slot, which is counted but given
        // no range in start.
        g_order.priority[i] =
            static_cast<std::uint8_t>(std::min<std::uint32_t>(SpritePriority(m, i), kPriorities));
        ++sizes[g_order.priority[i]];
    }
    g_order.start[0] = 0;
    // Running totals turn the counts into ranges: counts 1, 0, 2 give starts 0, 1, 1, 3, so an
    // empty priority has equal bounds.
    for (int k = 0; k < kPriorities; ++k) g_order.start[k + 1] = g_order.start[k] + sizes[k];
    std::array<std::uint16_t, kPriorities + 1> next{};
    std::copy_n(g_order.start.begin(), kPriorities, next.begin());
    for (std::uint16_t i = kClipEntries; i < count; ++i) {
        if (g_order.priority[i] < kPriorities) g_order.positions[next[g_order.priority[i]]++] = i;
    }

    const int drawn = g_order.start[kPriorities];
    // Forward sweep: the highest position drawn so far tells whether an earlier sprite outranks
    // this one. Starting at -1 leaves the first sprite without a test.
    int highestBefore = -1;
    for (int n = 0; n < drawn; ++n) {
        const int position = g_order.positions[n];
        g_order.depthUse[n] = highestBefore > position ? DepthUse::kTest : DepthUse::kNone;
        highestBefore = std::max(highestBefore, position);
    }
    // Backward sweep, with a start value above any position. A sprite already marked kTest keeps
    // that rule even if a lower one follows, but it still sets recordsDepth.
    int lowestAfter = kSpriteListEntries;
    g_order.recordsDepth = false;
    for (int n = drawn - 1; n >= 0; --n) {
        const int position = g_order.positions[n];
        if (g_order.depthUse[n] == DepthUse::kNone && lowestAfter < position) {
            g_order.depthUse[n] = DepthUse::kWrite;
        }
        if (lowestAfter < position) g_order.recordsDepth = true;
        lowestAfter = std::min(lowestAfter, position);
    }
}

// ----- tile-map layers -----

struct Layer {
    bool shown = false;
    std::uint32_t priority = 0;
    TileDepth depth = TileDepth::k4Bit;
    std::uint32_t rows = kShortMapRows;
    // The map height in pixels minus one, 255 for a short map and 511 for a tall one; heights that
    // are powers of two let a mask do the wrapping.
    std::uint32_t yMask = kShortMapRows * kTileSize - 1;
    Alpha alpha;
    std::uint32_t scrollX = 0;
    std::uint32_t scrollY = 0;
    std::size_t map = 0;  // VDC RAM offset of the tile map
};

// Gives the layer's four mode bits: layers 2 and 3 read the next register, again high nibble
// first.
std::uint8_t LayerMode(const Memory& m, int layer) {
    // Layers 0 and 1 share the first register, high nibble first.
    const std::uint8_t registerValue = m.reg(reg::kLayerMode01 + layer / 2);
    return (layer % 2 == 0 ? registerValue >> kNibbleBits : registerValue) & kNibbleMask;
}

// Gathers a layer's settings from the registers and from two words in its line bank, one for
// control and one for scroll.
Layer ReadLayer(const Memory& m, int layer) {
    const std::uint8_t mode = LayerMode(m, layer);
    const std::size_t lines = BankOffset(m.reg(reg::kLineBank + layer) & kLineBankMask);
    const std::uint32_t control = m.vdc32(lines + 4 * (kLayerControlWord + layer));
    const std::uint32_t scroll = m.vdc32(lines + 4 * (kLayerScrollWord + layer));
    const std::uint32_t bank = control & control::kBankMask;
    Layer l;
    l.priority = control >> control::kPriorityShift;
    // The map bank must lie in the permitted range as well as the display bit being set; otherwise
    // the layer is skipped and its map is never read.
    l.shown = (mode & kLayerDisplay) != 0 && bank >= control::kFirstMapBank && bank <= control::kLastMapBank;
    l.depth = (mode & kLayer8Bit) != 0 ? TileDepth::k8Bit : TileDepth::k4Bit;
    l.rows = (mode & kLayerTallMap) != 0 ? kTallMapRows : kShortMapRows;
    l.yMask = l.rows * kTileSize - 1;
    l.alpha = ChooseAlpha((control & control::kPerPen) != 0,
                          (control >> control::kShadeShift) & control::kShadeMask, l.depth);
    l.scrollX = scroll & scroll::kHorizontalMask;
    l.scrollY = (scroll >> scroll::kVerticalShift) & scroll::kVerticalMask;
    l.map = BankOffset(bank);
    return l;
}

// Goes through the whole map and draws each tile where scrolling puts it on a wrapping plane 512
// pixels wide and 256 or 512 high. Clipping is left to DrawTile.
template <class Mode>
void DrawLayerTiles(const Frame& f, const Layer& l, Mode mode) {
    const TileForm form{.depth = l.depth};
    const int wrapY = static_cast<int>(l.yMask) + 1;
    for (std::uint32_t r = 0; r < l.rows; ++r) {
        for (std::uint32_t column = 0; column < kMapColumns; ++column) {
            const std::uint32_t entry = f.memory.vdc32(l.map + 4 * (r * kMapColumns + column));
            const std::uint32_t number = entry & kMapTileMask;
            // Looked up for each tile, as the tiles of one map may lie in different banks; a tile
            // with no bank is passed over.
            const GraphicsBank* bank = f.graphics.mapBank(number * TileBytes(l.depth));
            if (bank == nullptr) continue;
            const TileRef tile = bank->tile(number, l.depth);
            if (tile.pixels == nullptr || tile.kind == TileKind::kEmpty) continue;
            const std::uint32_t palette = entry >> kMapPaletteShift;
            const int x = static_cast<int>((l.scrollX + kTileSize * column) & kLayerWidthMask);
            const int y = static_cast<int>((l.scrollY + kTileSize * r) & l.yMask);
            const auto draw = [&](int left, int top) {
                DrawTile<Mode, spans::NoDepth>(f, tile, number, palette, form, left, top, 0, mode);
            };
            draw(x, y);
            // A scrolled tile can straddle the edge of the plane. With scrollX = 8, column 31
            // starts at 504 and its second half belongs at the left edge, so a copy goes to 504 -
            // 512 = -8. Without scroll the tiles line up with the edge and no copy is needed;
            // scroll on both axes needs a corner copy too.
            if (l.scrollX != 0) draw(x - kLayerWidth, y);
            if (l.scrollY != 0) draw(x, y - wrapY);
            if (l.scrollX != 0 && l.scrollY != 0) draw(x - kLayerWidth, y - wrapY);
        }
    }
}

void DrawLayer(const Frame& f, const Layer& l) {
    WithAlpha(l.alpha, f.alphaTable, [&](auto mode) { DrawLayerTiles(f, l, mode); });
}

// ----- the fade line table -----

void BlendFadeLines(const Frame& f) {
    const std::size_t table = BankOffset(f.memory.reg(reg::kFadeBank)) + kFadeTableOffset;
    const int count = f.clip.max_x - f.clip.min_x + 1;
    for (int y = f.clip.min_y; y <= f.clip.max_y; ++y) {
        // One 32-bit entry for each screen line, indexed by y itself and not by the distance from
        // the top of the clip.
        const std::uint32_t fade = f.memory.vdc32(table + 4 * static_cast<std::size_t>(y));
        std::uint32_t* pixels = f.pixelRow(y) + f.clip.min_x;
        // The colour sits in the upper 24 bits; the solid flag and the level come from the rest of
        // the entry.
        const std::uint32_t colour = fade >> 8;
        const std::uint32_t level = fade & kFadeLevelMask;
        // The solid flag takes precedence and ignores the level. A line with neither flag nor
        // level is left as it is.
        if ((fade & kFadeSolid) != 0) {
            spans::FillPixels(pixels, count, colour);
        } else if (level != 0) {
            spans::BlendOverPixels(pixels, count, colour, 2 * level);
        }
    }
}

// ----- the frame -----

void ClearScreen(bitmap_rgb32& bitmap) {
    // Clears the visible screen whatever the clip is, limited to the size of the bitmap.
    const int width = std::min(bitmap.width(), kScreenWidth);
    const int height = std::min(bitmap.height(), kScreenHeight);
    if (width <= 0) return;
    for (int y = 0; y < height; ++y) std::fill_n(&bitmap.pix(y), width, 0u);
}

// Writes the limit back through the reference, so the count held outside is lowered too. The
// arrays in g_order have exactly kSpriteListEntries places.
std::uint16_t ClampSpriteCount(std::uint16_t& count) {
    if (count > kSpriteListEntries) count = kSpriteListEntries;
    return count;
}

}  // namespace

// Allocates the workspace and the tile cache and fills the alpha table; the update requires all of
// this to have been done.
void tarnelsh_state_video_start() {
    g_state.zoomWorkspace = std::make_unique<ZoomWorkspace>();
    g_tileCache = std::make_unique<TileCache>();
    for (std::size_t pen = 0; pen < kAlphaTableEntries; ++pen) {
        const bool translucent = pen >= kFirstTranslucentPen;
        // Wraps around for pens below the first translucent one, but is used only from that pen
        // on. There the first pen gets 255 and each later one less.
        const auto shade = static_cast<std::uint32_t>(pen - kFirstTranslucentPen);
        g_state.alphaTable[pen] =
            translucent ? static_cast<std::uint8_t>(Expand6(kShadeLimit - shade)) : spans::kOpaqueAlpha;
    }
}

// Releases what start allocated; another start is needed before the next update.
void tarnelsh_state_video_end() {
    g_state.zoomWorkspace.reset();
    g_tileCache.reset();
}

int tarnelsh_state_screen_update_tarnelsh(bitmap_rgb32& bitmap, const rectangle& clip) {
    VIDEO_REQUIRE(g_state.memory != nullptr);
    VIDEO_REQUIRE(g_state.spriteCount != nullptr);
    VIDEO_REQUIRE(g_state.graphics != nullptr);
    VIDEO_REQUIRE(g_state.zoomWorkspace != nullptr && g_tileCache != nullptr);
    VIDEO_REQUIRE(g_state.depth.size() == kDepthBufferValues);

    // Cutting the caller's clip to the bitmap and then to the screen is what keeps all later row
    // and column indexing in range.
    rectangle area = clip;
    area &= bitmap.cliprect();
    area &= rectangle{0, kScreenWidth - 1, 0, kScreenHeight - 1};
    const Frame f{
        .memory = *g_state.memory,
        .graphics = *g_state.graphics,
        .pixels = bitmap.valid() ? &bitmap.pix(0) : nullptr,
        .pitch = bitmap.pitch(),
        .depth = g_state.depth.data(),
        .clip = area,
        .alphaTable = g_state.alphaTable.data(),
        .workspace = *g_state.zoomWorkspace,
        .zoomTable = *g_state.zoomTable,
        .cache = *g_tileCache,
    };
    // Must come before any drawing, because DrawTile looks tiles up in the cache; it receives
    // palette RAM since kept tiles hold finished colours.
    g_tileCache->startFrame(f.memory.palette.data());

    ClearScreen(bitmap);
    // The count is limited before sorting, and sorting comes before the depth clear, which depends
    // on recordsDepth.
    SortSprites(f.memory, ClampSpriteCount(*g_state.spriteCount));
    if (g_order.recordsDepth) std::fill(g_state.depth.begin(), g_state.depth.end(), 0);
    // Returns only now, so an empty clip still clears the screen and limits the sprite count.
    if (area.empty()) return 0;

    std::array<Layer, kLayers> layers;
    for (int l = 0; l < kLayers; ++l) layers[l] = ReadLayer(f.memory, l);
    const std::uint32_t fadePriority = f.memory.reg(reg::kFadeControl) & kNibbleMask;

    // Later passes draw over earlier ones. Within a pass the layers come after the sprites, in
    // order 0 to 3, so a higher-numbered layer covers a lower one of equal priority.
    for (int k = 0; k < kPriorities; ++k) {
        for (int n = g_order.start[k]; n < g_order.start[k + 1]; ++n) {
            DrawSprite(f, g_order.positions[n], g_order.depthUse[n]);
        }
        for (const Layer& l : layers) {
            if (l.shown && l.priority == static_cast<std::uint32_t>(k)) DrawLayer(f, l);
        }
        // Fades whatever has been drawn up to this pass; later passes are drawn over the result
        // unfaded. A register value of 8 or more matches no pass, so nothing fades.
        if (fadePriority == static_cast<std::uint32_t>(k)) BlendFadeLines(f);
    }
    return 0;
}

}  // namespace video
