/*
 * Animates single palette colours by stepping through colour lists in the data image.
 * CycleColorSet claims a free slot of CycleWork, CycleManager counts the used slots down and
 * writes their next colour straight to palette RAM, and CycleColorStop frees a slot again. A slot
 * whose list is 0 counts as free, so that field alone tells whether the others mean anything.
 */
#include "arcade/assert.h"
#include "arcade/color.h"
#include "arcade/color/colours.h"

namespace arcade {
namespace {

constexpr int kMaxColour = kPaletteColours - 1;

CycleSlot* FreeSlot() {
    for (CycleSlot& slot : CycleWork) {
        if (slot.list == 0) return &slot;
    }
    return nullptr;
}

// With 16 colours to a palette, palette 2, colour 5 gives word 37.
std::uint32_t TargetOf(int palette, int colour) {
    return static_cast<std::uint32_t>(palette) * video::kColoursPerPalette +
           static_cast<std::uint32_t>(colour);
}

}  // namespace

std::array<CycleSlot, kCycleSlots> CycleWork{};

void CycleInit() { CycleWork.fill(CycleSlot{}); }

void CycleColorSet(int palette, int colour, std::uint16_t interval, ImageAddress list) {
    AssertLog(colour > kMaxColour, "color.c  CycleColorSet()", "Illegal Color No");
    AssertLog(palette >= kPalettes, "color.c  CycleColorSet()", "Illegal Palette No");
    CycleSlot* slot = FreeSlot();
    if (AssertLog(slot == nullptr, "color.c  CycleColorSet()", "CycleBuffer not remain")) return;
    AssertLog(interval < 1 || interval > kCycleMaxInterval, "color.c  CycleColorSet()", "Illegal interval");
    *slot = CycleSlot{.list = list,
                      .target = TargetOf(palette, colour),
                      .interval = interval,
                      .counter = interval,
                      .index = 0};
}

// Frees the first slot with this target; the colour last written stays in palette RAM.
void CycleColorStop(int palette, int colour) {
    const std::uint32_t target = TargetOf(palette, colour);
    for (CycleSlot& slot : CycleWork) {
        if (slot.list != 0 && slot.target == target) {
            slot = CycleSlot{};
            return;
        }
    }
    AssertLog(true, "color.c  CycleColorStop()", "Cannot find This Color");
}

void CycleManager() {
    for (CycleSlot& slot : CycleWork) {
        if (slot.list == 0) continue;
        // With interval 3 the first colour is written on the third call, then one on every third
        // call.
        if (--slot.counter != 0) continue;
        // The fourth byte marks a list's last colour; palette RAM gets the colour without it.
        const std::uint32_t word = colours::At(slot.list + colours::kColourWordBytes * slot.index);
        Vdc().setColour(slot.target, word & colours::kColourBytes);
        slot.index = colours::FourthByte(word) != 0 ? 0 : static_cast<std::uint16_t>(slot.index + 1);
        slot.counter = slot.interval;
    }
}

}  // namespace arcade
