/*
 * Checks how tile graphics are found: first inside one bank, then by the address that picks a
 * bank. A bank is bytes loaded at a base address, and a tile number times the tile size, 128 bytes
 * at 4 bits or 256 at 8, gives the address looked up in it. The space tests compare bank pointers
 * only, so most of their banks need no data.
 */
#include "video/graphics.h"

#include <gtest/gtest.h>

namespace video {
namespace {

// Three 128-byte blocks: pen 0 only; no pen 0 at either depth; and bytes 0x10, whose low nibble is pen 0.
std::vector<std::uint8_t> Blocks() {
    std::vector<std::uint8_t> bytes(3 * kTileBytes4, 0);
    std::fill_n(bytes.begin() + kTileBytes4, kTileBytes4, 0x21);
    std::fill_n(bytes.begin() + 2 * kTileBytes4, kTileBytes4, 0x10);
    return bytes;
}

TEST(GraphicsBank, ClassifiesTilesAtEachDepth) {
    GraphicsBank bank;
    bank.load(Blocks(), 0);
    EXPECT_EQ(bank.tile(0, TileDepth::k4Bit).kind, TileKind::kEmpty);
    EXPECT_EQ(bank.tile(1, TileDepth::k4Bit).kind, TileKind::kSolid);
    EXPECT_EQ(bank.tile(2, TileDepth::k4Bit).kind, TileKind::kMixed);
    // At 8 bits tile 0 spans the first two blocks, 128 bytes of pen 0 and then 128 of pen 0x21, so
    // it is mixed.
    EXPECT_EQ(bank.tile(0, TileDepth::k8Bit).kind, TileKind::kMixed);
    EXPECT_EQ(bank.tile(1, TileDepth::k8Bit).pixels, nullptr);  // its second half lies past the end
}

TEST(GraphicsBank, GivesOnlyTilesWhollyInsideTheImage) {
    GraphicsBank bank;
    // Base 0x180 is no 256-byte boundary: the first 8-bit tile inside is tile 2 (0x200-0x2FF).
    bank.load(std::vector<std::uint8_t>(0x200, 1), 0x180);
    struct Case {
        std::uint32_t number;
        TileDepth depth;
        std::ptrdiff_t offset;  // from the first byte, or -1: none
    };
    // The image covers 0x180-0x37F. 4-bit tile 6 starts at 0x300, offset 0x180, and is the last
    // that fits; tile 7 starts at 0x380, past the end. 8-bit tile 3 starts inside at 0x300 but
    // runs to 0x3FF, so it is refused. The largest number times 256 no longer fits in 32 bits and
    // must not wrap into the image.
    for (const Case& c :
         {Case{2, TileDepth::k4Bit, -1}, Case{3, TileDepth::k4Bit, 0}, Case{5, TileDepth::k4Bit, 0x100},
          Case{6, TileDepth::k4Bit, 0x180}, Case{7, TileDepth::k4Bit, -1}, Case{1, TileDepth::k8Bit, -1},
          Case{2, TileDepth::k8Bit, 0x80}, Case{3, TileDepth::k8Bit, -1},
          Case{0xFFFFFFFF, TileDepth::k8Bit, -1}}) {
        const TileRef tile = bank.tile(c.number, c.depth);
        if (c.offset < 0) {
            EXPECT_EQ(tile.pixels, nullptr) << c.number;
        } else {
            EXPECT_EQ(tile.pixels, bank.bytes().data() + c.offset) << c.number;
        }
    }
    bank.free();
    EXPECT_FALSE(bank.loaded());
    EXPECT_EQ(bank.tile(3, TileDepth::k4Bit).pixels, nullptr);
}

TEST(GraphicsBank, EveryLoadAndFreeChangesTheGeneration) {
    // What is worked out from a bank's bytes is kept only while the generation stands, since new bytes
    // may land where freed ones were.
    GraphicsBank bank;
    std::uint64_t seen = GraphicsGeneration();
    for (int step = 0; step < 4; ++step) {
        if (step % 2 == 0)
            bank.load(std::vector<std::uint8_t>(256), 0);
        else
            bank.free();
        EXPECT_NE(GraphicsGeneration(), seen) << step;
        seen = GraphicsGeneration();
    }
}

TEST(GraphicsSpace, PicksTheSpriteBankByAddress) {
    GraphicsSpace space;
    // 256 bytes are enough: the choice depends on the address range and on whether the middle bank
    // is loaded, not on whether its bytes reach the address.
    space.sprMid.load(std::vector<std::uint8_t>(256), gfx::kSprMidBase);
    struct Case {
        std::uint32_t address;
        bool midLoaded;
        std::int32_t index;
        const GraphicsBank* want;
    };
    // The addresses sit on both sides of each boundary. An unloaded middle bank gives way to
    // sprMax, and from 0x12EC500 on the index decides: up to 7, -1 included, means sprWhite, and 8
    // or more means sprMax.
    const Case cases[] = {
        {0x34A0FF, true, 2, &space.sprMin},    {0x34A100, true, 2, &space.sprMid},
        {0x34A100, false, 2, &space.sprMax},   {0x5761FF, true, 2, &space.sprMid},
        {0x576200, true, 2, &space.sprMax},    {0x12EC4FF, true, 2, &space.sprMax},
        {0x12EC500, true, 7, &space.sprWhite}, {0x12EC500, true, -1, &space.sprWhite},
        {0x12EC500, true, 8, &space.sprMax},   {0x1FFFFFF, true, 10, &space.sprMax},
    };
    for (const Case& c : cases) {
        if (c.midLoaded != space.sprMid.loaded()) {
            if (c.midLoaded)
                space.sprMid.load(std::vector<std::uint8_t>(256), gfx::kSprMidBase);
            else
                space.sprMid.free();
        }
        space.sprIndex = c.index;
        EXPECT_EQ(&space.spriteBank(c.address), c.want) << std::hex << c.address << " index " << c.index;
    }
}

TEST(GraphicsSpace, PicksTheMapBankByAddress) {
    GraphicsSpace space;
    space.sprAdjust = 0x533600;
    space.sprFinish = 0x6E2200;
    // The map range includes its last address, 0x1FFFFFF, while sprFinish is the first address
    // outside the stage range. Everything between the ranges has no bank.
    const std::pair<std::uint32_t, const GraphicsBank*> cases[] = {
        {0x182AEFF, nullptr}, {0x182AF00, &space.map},   {0x1FFFFFF, &space.map},   {0x2000000, nullptr},
        {0x5335FF, nullptr},  {0x533600, &space.sprMax}, {0x6E21FF, &space.sprMax}, {0x6E2200, nullptr},
    };
    for (const auto& [address, want] : cases) EXPECT_EQ(space.mapBank(address), want) << std::hex << address;
}

}  // namespace
}  // namespace video
