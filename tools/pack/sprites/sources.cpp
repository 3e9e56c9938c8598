/*
 * Turns packed frames and palettes into assembler text, returned as strings. CellSource packs each
 * cell's position, size, flags and tile number into bit fields under its frame's label. DataSource
 * writes the palette numbers and colours first, then goes through the palettes in blocks of
 * sixteen, adding address lists to the output while the loader's instructions gather in a second
 * string that is appended last.
 */
#include "pack/sprites/sources.h"

#include <cstdio>
#include <map>

namespace pack::sprites {
namespace {

constexpr int kPalettesPerCopy = 16;  // what one PltSetCode copies
constexpr int kNarrowColours = 16;
constexpr int kWideColours = 256;
constexpr int kColoursPerLine = 4;
constexpr int kRedShift = 24;  // a colour word's bytes in the image: red, green, blue, fourth byte
constexpr int kGreenShift = 16;
constexpr int kBlueShift = 8;
constexpr const char* kSkipPalette = "long -1";
constexpr const char* kListEnd = "long 0";

// The digits are a minimum: Hex(0x3F, 4) gives 0x003F, but a larger value is widened, not cut, so
// callers mask their fields first.
std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// (255, 128, 0) gives 0xFF800000, the fourth byte staying 0. The casts come before the shifts
// because 255 << 24 does not fit a signed int.
unsigned ColourWord(const Rgb& c) {
    return static_cast<unsigned>(c.r) << kRedShift | static_cast<unsigned>(c.g) << kGreenShift |
           static_cast<unsigned>(c.b) << kBlueShift;
}

int Span(const PaletteDecl& p) { return p.wide ? kPalettesPerCopy : 1; }

}  // namespace

// Frames and declarations are matched by index, so both lists must be in the same order and there
// must be a declaration for each frame.
std::string CellSource(const std::string& image, const std::vector<PackedFrame>& frames,
                       const std::vector<FrameDecl>& decls) {
    using namespace cellbits;
    std::string out = "# The pattern cells of the " + image +
                      " image, one label a frame. A cell is one sprite: vertical offset and\n"
                      "# flags, horizontal offset (and in the first cell the count), height, width,"
                      " palette, depth, tile.\n";
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const PackedFrame& f = frames[k];
        const FrameDecl& d = decls[k];
        out += "pat." + f.name + ":\n";
        for (std::size_t i = 0; i < f.cells.size(); ++i) {
            const Cell& c = f.cells[i];
            // Masking keeps a negative offset as ten-bit two's complement: -5 becomes 0x3FB, or
            // 0x7FB with the shadow flag. Only -512 to 511 survive this unchanged.
            const unsigned vertical =
                (static_cast<unsigned>(c.vertical) & kOffsetMask) | (d.shadow ? kShadow : 0);
            // The count sits above the offset: three cells at offset -5 give 0x0C00 | 0x3FB =
            // 0x0FFB. The six bits left in the word are why 63 cells are the most.
            const unsigned horizontal = (static_cast<unsigned>(c.horizontal) & kOffsetMask) |
                                        (i == 0 ? static_cast<unsigned>(f.cells.size()) << kCountShift : 0);
            // Sizes are stored less one, so one row is 0. Four columns at priority 2 give 3 | 2 <<
            // 4 = 0x23.
            const unsigned height = static_cast<unsigned>(c.rows - 1) | (d.effects ? kTakesEffects : 0);
            const unsigned width = static_cast<unsigned>(c.columns - 1) | static_cast<unsigned>(d.priority)
                                                                              << kPriorityShift;
            // Tile 0x2ABCD is split into 2 here and 0xABCD in the last word; a wide frame makes
            // this byte 0x82.
            const unsigned depth = (f.wide ? kWide : 0) | ((c.tile >> kTileHighShift) & kTileHighMask);
            out += "    word " + Hex(vertical, 4) + ", " + Hex(horizontal, 4) + "\n";
            out += "    bytes " + Hex(height, 2) + ", 0, " + Hex(width, 2) + ", 0, " +
                   std::to_string(f.palette) + ", " + Hex(depth, 2) + "\n";
            out += "    word " + Hex(c.tile & kTileLowMask, 4) + "\n";
        }
    }
    out += "const " + image + ".patterns = " + std::to_string(frames.size()) + "\n";
    return out;
}

// The palettes must come in rising order of number, without repeats: the block copy and the skip
// lists both take the first member of a block as its lowest.
std::string DataSource(const std::string& image, const std::vector<PackedPalette>& palettes) {
    std::string out = "# The palettes of the " + image + " image and the subroutine that loads them.\n";
    for (const PackedPalette& p : palettes)
        out += "const palno." + p.decl.name + " = " + std::to_string(p.decl.number) + "\n";

    // Colours in palette order, so that sixteen palettes of one block lie one after another.
    for (const PackedPalette& p : palettes) {
        out += "pal." + p.decl.name + ":\n";
        const int count = p.decl.wide ? kWideColours : kNarrowColours;
        for (int pen = 0; pen < count; pen += kColoursPerLine) {
            out += "    long ";
            for (int k = pen; k < pen + kColoursPerLine; ++k) {
                Rgb c;
                // A fill colour takes the place of the chosen colours in every pen but 0.
                // Otherwise colours[0] is pen 1, and pen 0 and the pens past the end keep the
                // default Rgb.
                if (k > 0 && p.decl.fill) c = *p.decl.fill;
                if (k > 0 && !p.decl.fill && static_cast<std::size_t>(k - 1) < p.colours.size())
                    c = p.colours[static_cast<std::size_t>(k - 1)];
                out += Hex(ColourWord(c), 8) + (k + 1 < pen + kColoursPerLine ? ", " : "\n");
            }
        }
    }

    // One copy of sixteen palettes where the image has the whole block; elsewhere a list that skips
    // the palettes of other images, so that loading one image never overwrites another's.
    std::map<int, std::vector<const PackedPalette*>> blocks;
    for (const PackedPalette& p : palettes) blocks[p.decl.number / kPalettesPerCopy].push_back(&p);
    std::string loader = "load." + image + ".palettes:\n";
    for (const auto& [block, members] : blocks) {
        int owned = 0;
        for (const PackedPalette* p : members) owned += Span(p->decl);
        // Sixteen narrow palettes or a single wide one fill a block. Either way 256 colour words
        // lie in a row from the first member's label, so one copy from there covers them all.
        if (owned == kPalettesPerCopy) {
            loader += "    PltSetCode palno." + members.front()->decl.name + ", pal." +
                      members.front()->decl.name + "\n";
            continue;
        }
        const std::string list = "palettes." + image + "." + std::to_string(block * kPalettesPerCopy);
        out += list + ":\n";
        // The list starts at the first palette owned, not at the block's start, and the loader
        // names that same palette as its target. For 34 and 37 it holds the address of 34, two
        // skips for 35 and 36, the address of 37 and the end mark.
        int next = members.front()->decl.number;
        for (const PackedPalette* p : members) {
            for (; next < p->decl.number; ++next) out += std::string("    ") + kSkipPalette + "\n";
            out += "    address pal." + p->decl.name + "\n";
            ++next;
        }
        out += std::string("    ") + kListEnd + "\n";
        loader += "    PltBlockSetCode palno." + members.front()->decl.name + ", " + list + "\n";
    }
    return out + loader + "    RetCode\n";
}

}  // namespace pack::sprites
