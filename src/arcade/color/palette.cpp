/*
 * Loads whole palettes into palette RAM from the data image or from colours the program holds.
 * PltInit writes at once, and also fills SrcPal and turns the mixes off. The PltSet and
 * PltBlockSet requests go through QueueVblank, and PltSetV, PltBlockSetV and PltSetHeldV do the
 * writing when the queue runs. ProgPltSet turns a script list into such block requests.
 */
#include "arcade/assert.h"
#include "arcade/color.h"
#include "arcade/color/colours.h"

namespace arcade {
namespace {

constexpr std::uint32_t kPaletteMask = 0xFF;
constexpr std::uint32_t kBlockEnd = 0;
constexpr std::uint32_t kBlockSkip = 0xFFFFFFFF;
constexpr std::uint32_t kBlockWordBytes = 4;

// An entry of a palette-block list: the script operation of PltBlockSet, its palette and its list.
constexpr std::uint16_t kPltBlockSetCode = 123;
constexpr std::uint32_t kProgEntryBytes = 8;
constexpr std::uint32_t kProgPaletteOffset = 2;
constexpr std::uint32_t kProgListOffset = 4;

// Colours the program hands over, held for the queue entry that copies them (by its position, so that
// no two entries of a frame share a place).
std::array<PaletteColours, kVblankEntries> g_heldColours{};

void PltSetHeldV(std::uint32_t first, std::uint32_t slot, std::uint32_t) {
    colours::WritePalette(first & kPaletteMask, g_heldColours[slot % kVblankEntries]);
}

}  // namespace

void PltInit(ImageAddress data) {
    for (std::uint32_t p = 0; p < kPalettes; ++p) {
        SrcPal[p] = colours::PaletteAt(data + kPaletteBytes * p);
        colours::WritePalette(p, SrcPal[p]);
    }
    MixClear(kPalettes);
}

void PltSet(std::uint32_t first, std::uint32_t count, ImageAddress colours) {
    QueueVblank([](std::uint32_t a, std::uint32_t b, std::uint32_t c) { PltSetV(a, b, c); }, first, count,
                colours);
}

void PltSet(std::uint32_t first, const PaletteColours& colours) {
    // The count must be read before QueueVblank raises it: it is the position the new entry will
    // take, and PltSetHeldV finds the colours by it. When the queue is full, neither the colours
    // nor the entry is kept.
    const std::uint16_t slot = V_FuncNo;
    if (slot < kVblankEntries) g_heldColours[slot] = colours;
    QueueVblank(PltSetHeldV, first, slot);
}

void PltBlockSet(std::uint32_t first, ImageAddress list) {
    QueueVblank([](std::uint32_t a, std::uint32_t b, std::uint32_t) { PltBlockSetV(a, b); }, first, list);
}

void ProgPltSet(ImageAddress list) {
    const DataImage& image = Image();
    // Ends at the first entry with another code; a read outside the image gives 0 and ends it too.
    for (ImageAddress entry = list; image.be16(entry) == kPltBlockSetCode; entry += kProgEntryBytes) {
        PltBlockSet(image.be16(entry + kProgPaletteOffset) & kPaletteMask,
                    image.be32(entry + kProgListOffset));
    }
}

void PltSetV(std::uint32_t first, std::uint32_t count, ImageAddress colours) {
    AssertLog(count > kMaxPalettesPerCopy, "PltSet", "Color Palette is too many");
    for (std::uint32_t i = 0; i < count; ++i) {
        colours::WritePalette((first & kPaletteMask) + i, colours::PaletteAt(colours + kPaletteBytes * i));
    }
}

void PltBlockSetV(std::uint32_t first, ImageAddress list) {
    const DataImage& image = Image();
    for (std::uint32_t i = 0;; ++i) {
        const std::uint32_t word = image.pointerAt(list + kBlockWordBytes * i);
        if (word == kBlockEnd) break;
        // A skipped word still uses up a palette number: from palette 4, the list A, skip, B, end
        // writes palettes 4 and 6.
        if (word == kBlockSkip) continue;
        colours::WritePalette((first + i) & kPaletteMask, colours::PaletteAt(word));  // an image address
    }
}

}  // namespace arcade
