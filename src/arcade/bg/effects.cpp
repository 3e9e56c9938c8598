// Two effects on layer 1's line bank: a red flash that fades its translucency away, and a mist of two
// stamped cells. Nothing in the game starts them.
#include "arcade/actv.h"
#include "arcade/bg.h"
#include "arcade/bg/records.h"
#include "arcade/image.h"
#include "arcade/layout.h"
#include "arcade/vdc.h"

namespace arcade {
namespace {

constexpr int kEffectScreen = 1;  // BgOn / BgOff screen 1: layer 1

// The red flash: its map bank is cleared, and a first control word gives the map translucency 0x22;
// then the layer's control words carry a translucency falling from 63 to 31.
struct RedWork {
    std::uint16_t level;
    std::uint16_t counter;
};
constexpr std::uint16_t kRedStartLevel = 63;
constexpr std::uint16_t kRedLowestLevel = 31;
constexpr std::uint16_t kRedFrames = 166;
constexpr std::uint32_t kRedMapControl = bg::ControlWord(2, 0x22, bg::kEffectMapBank);
constexpr std::uint32_t kRedLineControl = bg::ControlWord(2, 0, bg::kEffectMapBank);

// The mist: from entry 219 of the system graphics table, two cells, each stamped as 13 rows of 16 tiles
// side by side into the effect map.
constexpr std::uint32_t kMistFirstEntry = 219;
constexpr int kMistCells = 2;
constexpr std::uint32_t kMistRows = 13;
constexpr std::uint32_t kMistColumns = 16;
constexpr std::uint32_t kMistScroll = bg::ScrollWord(0x18, 0);
constexpr std::uint32_t kMistControl = bg::ControlWord(2, 0x3F, bg::kEffectMapBank);

void StampMistCell(ImageAddress cell, std::uint32_t firstColumn) {
    const bg::PatternCell stamp = bg::ReadCell(cell);
    std::uint32_t tile = stamp.tile;
    video::Memory& vdc = Vdc();
    for (std::uint32_t row = 0; row < kMistRows; ++row) {
        for (std::uint32_t column = 0; column < kMistColumns; ++column, ++tile) {
            vdc.setVdc32(bg::EntryOffset(bg::kEffectMap, row, firstColumn + column),
                         bg::MapEntry(tile, stamp.palette));
        }
    }
}

}  // namespace

const ActvEntry RedFade{.task = RedActv, .pause = nullptr, .init = RedConst, .dismiss = RedDest};

void RedConst() {
    bg::FillVdc(bg::kEffectMap, bg::kEffectMap + bg::kLineHalfBytes, 0);
    bg::FillVdc(bg::kEffectMap + bg::kLineHalfBytes, bg::kEffectMap + 2 * bg::kLineHalfBytes, kRedMapControl);
    RedWork& work = NowActv->own<RedWork>();
    work.level = kRedStartLevel;
    work.counter = 0;
    BgOn(kEffectScreen);
}

void RedActv() {
    Actv* self = NowActv;
    RedWork& work = self->own<RedWork>();
    ++work.counter;
    if (work.level > kRedLowestLevel) --work.level;
    if (work.counter >= kRedFrames) dismiss(self);
    bg::FillVdc(bg::kEffectLineTable + bg::kLineHalfBytes, bg::kEffectLineTable + 2 * bg::kLineHalfBytes,
                kRedLineControl | static_cast<std::uint32_t>(work.level) << video::control::kShadeShift);
}

void RedDest() { BgOff(kEffectScreen); }

void MistConst() {
    BgOff(kEffectScreen);
    const DataImage& image = Image();
    const ImageAddress sysGraph = layout::SequenceTable(layout::seq::kSysGraph);
    for (int c = 0; c < kMistCells; ++c) {
        const ImageAddress cell =
            image.pointerAt(sysGraph + 4 * (kMistFirstEntry + static_cast<std::uint32_t>(c)));
        StampMistCell(cell, kMistColumns * static_cast<std::uint32_t>(c));
    }
    bg::FillVdc(bg::kEffectLineTable, bg::kEffectLineTable + bg::kLineHalfBytes, kMistScroll);
    bg::FillVdc(bg::kEffectLineTable + bg::kLineHalfBytes, bg::kEffectLineTable + 2 * bg::kLineHalfBytes,
                kMistControl);
}

}  // namespace arcade
