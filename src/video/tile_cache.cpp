/*
 * Turns tile images into rows of pens and colour words, and keeps the results in a fixed table of
 * slots. A frame begins with startFrame, which empties the table if its contents can no longer be
 * relied on; after that, a tile that find does not have goes through add, which lays it out in a
 * slot. Slots are emptied by raising the epoch, not by clearing them.
 */
#include "video/tile_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "video/pens.h"
#include "video/spans.h"

namespace video {
namespace {

RowShape Shape(const std::uint8_t* pens) {
    unsigned drawn = 0;  // bit x: pen x is not 0
    for (int x = 0; x < kTileSize; ++x) drawn |= static_cast<unsigned>(pens[x] != 0) << x;
    if (drawn == 0) return RowShape{};
    const int first = std::countr_zero(drawn);
    const int last = std::bit_width(drawn) - 1;
    // With pens 3 to 5 drawn, drawn and run are both 56, so the row is a run; if pen 4 is 0, drawn
    // is 40 and the row is mixed.
    const unsigned run = ((2u << last) - 1) & ~((1u << first) - 1);
    return RowShape{.kind = drawn == run ? RowKind::kRun : RowKind::kMixed,
                    .first = static_cast<std::uint8_t>(first),
                    .last = static_cast<std::uint8_t>(last)};
}

}  // namespace

void LayOutTile(const TileRef& tile, const TileForm& form, const std::uint8_t* colours, int first, int last,
                LaidOutTile& out) {
    constexpr RowShape kWholeRow{.kind = RowKind::kRun, .first = 0, .last = kTileSize - 1};
    // Rows of a solid tile are taken as full runs without looking at their pens.
    const bool solid = tile.kind == TileKind::kSolid;
    pens::WithPens(form.depth, form.flipH, [&](auto reader) {
        for (int row = first; row <= last; ++row) {
            std::uint8_t* rowPens = out.pens.data() + row * kTileSize;
            // Rows count as drawn: with flipV, row 0 reads source row 15.
            const int sourceRow = form.flipV ? kTileSize - 1 - row : row;
            const std::uint8_t* source = reader.row(tile.pixels, sourceRow, rowPens);
            if (source != rowPens) std::memcpy(rowPens, source, kTileSize);
            out.rows[row] = solid ? kWholeRow : Shape(rowPens);
            // An empty row keeps whatever colours the slot held before, so its kind must be
            // checked before they are used.
            if (out.rows[row].kind == RowKind::kEmpty) continue;
            spans::LookUpColours(rowPens, kTileSize, colours, out.colours.data() + row * kTileSize);
        }
    });
}

void TileCache::forget() {
    if (++epoch_ == 0) {  // after 2^32 epochs the stamps would come round again
        std::fill(tags_.begin(), tags_.end(), Tag{});
        // Cleared tags carry epoch 0, so the count restarts at 1; at 0 they would all pass for
        // used.
        epoch_ = 1;
    }
    used_ = 0;
}

void TileCache::startFrame(const std::uint8_t* paletteRam) {
    const bool paletteChanged = std::memcmp(palette_.data(), paletteRam, kPaletteBytes) != 0;
    const bool banksChanged = graphicsGeneration_ != GraphicsGeneration();
    // Epoch 0 means no frame has started yet. More than 512 used slots also empties the table, but
    // only here, between frames.
    if (epoch_ == 0 || paletteChanged || banksChanged || used_ > kSlots / 2) {
        forget();
        std::memcpy(palette_.data(), paletteRam, kPaletteBytes);
        graphicsGeneration_ = GraphicsGeneration();
    }
}

// Open addressing: a key takes the first free slot from its own, and no slot is freed until all are
// forgotten, so a search stops at the first free slot.
const LaidOutTile* TileCache::add(const TileRef& tile, std::uint32_t number, const TileForm& form,
                                  std::uint32_t palette, const std::uint8_t* colours) {
    const std::size_t home = slotOf(number, palette, form);
    std::size_t slot = home;  // when all probes are taken, the key's own slot changes hands
    for (std::size_t probe = 0; probe < kProbes; ++probe) {
        if (tags_[(home + probe) % kSlots].epoch != epoch_) {
            // Taking over an occupied home slot adds nothing to the count, and it overwrites the
            // tile that earlier pointers to that slot refer to.
            slot = (home + probe) % kSlots;
            ++used_;
            break;
        }
    }
    tags_[slot] = Tag{.pixels = tile.pixels, .epoch = epoch_, .palette = palette, .form = form};
    LayOutTile(tile, form, colours, 0, kTileSize - 1, tiles_[slot]);
    return &tiles_[slot];
}

}  // namespace video
