// A layer's frame: BgManager queues the streaming, view and plug-in writes of every layer in use, and the
// queueing functions and deferred writes of the layer registers and maps.
#include "arcade/assert.h"
#include "arcade/bg.h"
#include "arcade/bg/records.h"
#include "arcade/color.h"
#include "arcade/vdc.h"

namespace arcade {
namespace {

using bg::LayerAt;

// The display bits of layers 0-3 in registers 0xFE and 0xFF; BgOn and BgOff reach layers 0 and 1.
constexpr std::uint8_t kLayer0Display = video::kLayerDisplay << 4;
constexpr std::uint8_t kLayer1Display = video::kLayerDisplay;
constexpr std::uint8_t kLayer2Display = video::kLayerDisplay << 4;
constexpr std::uint8_t kLayer3Display = video::kLayerDisplay;
// Indexed by screen number; its size is also the limit that SwitchScreen checks against.
constexpr std::array<std::uint8_t, 2> kScreenDisplayBits{kLayer0Display, kLayer1Display};

// Keeps the top 12 bits of an entry and clears the low 20, where the new tile number goes.
constexpr std::uint32_t kBackTileMask = 0xFFF00000;
constexpr std::uint32_t kBackTileFlipped = 3;
constexpr std::uint32_t kBackTileNormal = 2;

constexpr int kCellPixels = 16;  // a cell's position is given in pixels

constexpr int kPositionShift = 16;  // BgChangeChar's position: x in the high half, y in the low

bool Displayed(const BgLayer& layer) { return layer.display != 0; }
bool Streams(const BgLayer& layer) { return layer.update == 1; }
// A layer can be in use without a map, for instance after a failed buffer claim; the frame then
// passes it over.
bool Active(const BgLayer& layer) { return layer.inUse != 0 && layer.mapList != 0; }

void SetOrClear(std::uint8_t& reg, std::uint8_t bits, bool on) {
    reg = static_cast<std::uint8_t>(on ? reg | bits : reg & ~bits);
}

void StreamLayer(int number, const BgLayer& layer) {
    if (layer.setAll != 0) {
        BgSetAll(number);
    } else {
        BgSet(number);
    }
}

// The caller's location is passed in so that a bad screen number is reported under BgOn or BgOff;
// the register is then left alone.
void SwitchScreen(std::uint32_t screen, bool on, const char* location) {
    if (AssertLog(screen >= kScreenDisplayBits.size(), location, "Not Support Screen")) return;
    SetOrClear(Vdc().reg(video::reg::kLayerMode01), kScreenDisplayBits[screen], on);
}

template <class Fn>
void ForEachBackEntry(Fn change) {
    video::Memory& vdc = Vdc();
    for (std::uint32_t offset = bg::kBackMap; offset < bg::kBackMapEnd; offset += 4) {
        vdc.setVdc32(offset, change(vdc.vdc32(offset)));
    }
}

}  // namespace

// Visible layers are queued first, then the streaming of hidden ones and the plug-ins of all
// active ones. With layer 0 hidden, layer 1 shown and both streaming column by column, the order
// is BgSet(1), BgViewSet(1), BgSet(0), BgPlugInFunc(0), BgPlugInFunc(1).
void BgManager() {
    for (int l = 0; l < kBgLayers; ++l) {
        const BgLayer& layer = BgMan[static_cast<std::size_t>(l)];
        if (!Active(layer) || !Displayed(layer)) continue;
        if (Streams(layer)) StreamLayer(l, layer);
        BgViewSet(l);
    }
    for (int l = 0; l < kBgLayers; ++l) {
        const BgLayer& layer = BgMan[static_cast<std::size_t>(l)];
        if (!Active(layer)) continue;
        // A hidden layer still streams, so its map can fill up before it is shown, but it gets no
        // view write.
        if (!Displayed(layer) && Streams(layer)) StreamLayer(l, layer);
        BgPlugInFunc(l);
    }
    if (BgDispChangeFlag == 1) {
        BgDispSet();
        BgDispChangeFlag = 0;
    }
    // Unlike BgDispSet, which only queues its write, BgRegSet changes the line registers right
    // here.
    if (BgRegChangeFlag == 1) {
        BgRegSet();
        BgRegChangeFlag = 0;
    }
}

void BgSet(int layer) {
    QueueVblank([](std::uint32_t a, std::uint32_t, std::uint32_t) { BgSetV(a); },
                static_cast<std::uint32_t>(layer));
}

void BgViewSet(int layer) {
    QueueVblank([](std::uint32_t a, std::uint32_t, std::uint32_t) { BgViewSetV(a); },
                static_cast<std::uint32_t>(layer));
}

void BgPlugInFunc(int layer) {
    QueueVblank([](std::uint32_t a, std::uint32_t, std::uint32_t) { BgPlugInFuncV(a); },
                static_cast<std::uint32_t>(layer));
}

// Nothing is passed along: BgDispSetV reads the display fields when the queue runs it, so a change
// made after queueing still counts.
void BgDispSet() {
    QueueVblank([](std::uint32_t, std::uint32_t, std::uint32_t) { BgDispSetV(); });
}

// A negative screen turns into a huge unsigned number here, so the range check in SwitchScreen
// rejects it too.
void BgOn(int screen) {
    QueueVblank([](std::uint32_t a, std::uint32_t, std::uint32_t) { BgOnV(a); },
                static_cast<std::uint32_t>(screen));
}

void BgOff(int screen) {
    QueueVblank([](std::uint32_t a, std::uint32_t, std::uint32_t) { BgOffV(a); },
                static_cast<std::uint32_t>(screen));
}

void BgColorFlip(std::uint32_t flip) {
    QueueVblank([](std::uint32_t a, std::uint32_t, std::uint32_t) { BgColorFlipV(a); }, flip);
}

void BgPltSet(std::uint32_t palette) {
    QueueVblank([](std::uint32_t a, std::uint32_t, std::uint32_t) { BgPltSetV(a); }, palette);
}

void BgChangeChar(int layer, ImageAddress cell, std::int16_t x, std::int16_t y) {
    // Both halves pass through 16 bits first, or the sign bits of a negative y would overwrite x:
    // x = 32, y = -16 packs as 0x0020FFF0.
    const std::uint32_t position = static_cast<std::uint32_t>(static_cast<std::uint16_t>(x))
                                       << kPositionShift |
                                   static_cast<std::uint16_t>(y);
    QueueVblank(
        [](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            // Narrowing to 16 signed bits brings the sign back: 0xFFF0 becomes -16 again.
            BgChangeCharV(a, b, static_cast<std::int16_t>(c >> kPositionShift), static_cast<std::int16_t>(c));
        },
        static_cast<std::uint32_t>(layer), cell, position);
}

void BgDispSetV() {
    video::Memory& vdc = Vdc();
    std::uint8_t& modes01 = vdc.reg(video::reg::kLayerMode01);
    std::uint8_t& modes23 = vdc.reg(video::reg::kLayerMode23);
    SetOrClear(modes01, kLayer0Display, Displayed(BgMan[0]));
    SetOrClear(modes01, kLayer1Display, Displayed(BgMan[1]));
    SetOrClear(modes23, kLayer2Display, Displayed(BgMan[2]));
    SetOrClear(modes23, kLayer3Display, false);  // there is no layer 3
}

// Only the register bit changes, not the layer's display field, so the next BgDispSetV puts the
// recorded state back.
void BgOnV(std::uint32_t screen) { SwitchScreen(screen, true, "bg.c  BgOn()"); }

void BgOffV(std::uint32_t screen) { SwitchScreen(screen, false, "bg.c  BgOff()"); }

void BgColorFlipV(std::uint32_t flip) {
    const std::uint32_t tile = flip != 0 ? kBackTileFlipped : kBackTileNormal;
    ForEachBackEntry([tile](std::uint32_t entry) { return (entry & kBackTileMask) | tile; });
}

void BgPltSetV(std::uint32_t palette) {
    ForEachBackEntry([palette](std::uint32_t entry) { return bg::MapEntry(entry, palette); });
}

// Tiles are numbered on from the cell's first, row by row: a cell 3 wide and 2 high with first
// tile 100 puts 100-102 in its upper row and 103-105 in its lower.
void BgChangeCharV(std::uint32_t number, ImageAddress cell, std::int16_t x, std::int16_t y) {
    const BgLayer* layer = LayerAt(number);
    if (layer == nullptr) return;
    const bg::PatternCell stamp = bg::ReadCell(cell);
    std::uint32_t tile = stamp.tile;
    const std::uint32_t buffer = bg::ScreenBuffer(*layer);
    // Works as a wrap only while bufferWidth is a power of two: 32 gives the mask 31.
    const std::uint32_t columnMask = static_cast<std::uint32_t>(layer->bufferWidth - 1);
    video::Memory& vdc = Vdc();
    for (int i = 0; i < stamp.height; ++i) {
        // Rows outside the buffer's 32 would land in the next buffer; they are left out.
        const int row = y / kCellPixels + i;
        // The division rounds toward zero, so y = -15 still starts at row 0, while y = -16 starts
        // at row -1 and loses its first row.
        const bool inside = row >= 0 && row < kBgBufferRows;
        for (int j = 0; j < stamp.width; ++j, ++tile) {
            // Skips the write but not the tile count, so the rows that do fit keep their own
            // tiles.
            if (!inside) continue;
            // Columns wrap around the ring instead of being cut off: x = 528 is column 33 and
            // lands in 1, x = -16 lands in 31.
            const std::uint32_t column = static_cast<std::uint32_t>(x / kCellPixels + j) & columnMask;
            vdc.setVdc32(bg::EntryOffset(buffer, static_cast<std::uint32_t>(row), column),
                         bg::MapEntry(tile, stamp.palette));
        }
    }
}

}  // namespace arcade
