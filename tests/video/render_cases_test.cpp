// The screen update's edge cases, each on a small scene.
#include <gtest/gtest.h>

#include "scene.h"

namespace video::test {
namespace {

// Draws small hand-built scenes and checks chosen pixels, the whole frame against the model, or
// both. A test fills tiles in the fixture's image, loads it as the sprMin bank, then adds sprites
// or shows layer 0 and renders. Each palette entry holds its own index as colour, so a pixel's
// value names the palette and pen it came from. The last test uses no scene and checks only the
// start and end of the global video state.
constexpr std::uint32_t kImageBytes = 0x2000;
constexpr std::uint16_t kBlankEntry = 30;  // zero attribute: 4-bit tile 0, which holds only pen 0

std::uint32_t ColourOf(std::uint32_t palette, std::uint32_t pen) { return 0x01000000 | (16 * palette + pen); }

class RenderCase : public testing::Test {
  protected:
    RenderCase() {
        // The set top byte tells entry 0 from a pixel that was never drawn, which is plain 0.
        for (std::size_t i = 0; i < kPaletteColours; ++i)
            scene.memory().setColour(i, 0x01000000 | static_cast<std::uint32_t>(i));
        image.assign(kImageBytes, 0);
    }

    void fill8(std::uint32_t tile, std::uint8_t pen) { std::fill_n(image.begin() + 256 * tile, 256, pen); }
    void fill4(std::uint32_t tile, std::uint8_t pen) {
        std::fill_n(image.begin() + 128 * tile, 128, pen << 4 | pen);
    }
    // The pens run from 1 to 255, so no pixel is transparent; (15, 15) repeats pen 1 of (0, 0).
    static std::uint8_t Pattern(int x, int y) { return static_cast<std::uint8_t>(1 + (x + 16 * y) % 255); }
    void pattern8(std::uint32_t tile) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) image[256 * tile + 16 * y + x] = Pattern(x, y);
        }
    }
    void loadSprMin() { scene.load(Bank::kSprMin, image, gfx::kSprMinBase); }
    // Adds blank entries until the count reaches upTo, so that the next sprite added takes exactly
    // that list position. Blank sprites hold only pen 0 and leave neither colour nor depth behind.
    // An empty list is first written at kClipEntries, skipping the positions before it.
    void padList(int upTo) {
        while (scene.prtCnt < upTo) {
            scene.memory().setSpriteList(std::max<int>(scene.prtCnt, kClipEntries), kBlankEntry);
            scene.prtCnt = static_cast<std::uint16_t>(std::max<int>(scene.prtCnt, kClipEntries) + 1);
        }
    }
    // Layer 0, 4-bit, 16 rows, map in bank 10, opaque, at `priority`.
    void showLayer0(std::uint32_t priority) {
        Memory& m = scene.memory();
        m.reg(reg::kLayerMode01) = kLayerDisplay << 4;
        m.reg(reg::kLineBank) = 40;
        m.setVdc32(BankOffset(40) + 4 * 508, priority << 24 | 10);
    }

    Scene scene;
    std::vector<std::uint8_t> image;
};

TEST_F(RenderCase, DepthRuleHoldsAcrossPriorities) {
    fill8(1, 1);
    fill8(2, 2);
    loadSprMin();
    scene.memory().reg(reg::kSpritePriority01) = 0x36;  // hardware priority 0 draws at 3, 1 at 6
    padList(5);
    // Width 0x10 selects hardware priority 1 and leaves the sprite one tile wide, at x 8-23. The
    // sprite added next covers x 0-15 and is drawn first, at priority 3. On the shared pixels, x
    // 8-15, its list position 10 then keeps this one out.
    scene.addSprite(
        21,
        SpriteAttribute{.horizontal = 8, .width = 0x10, .palette = 2, .depth = attr::kDepth8Bit, .tile = 2});
    padList(10);
    scene.addSprite(20, SpriteAttribute{.palette = 1, .depth = attr::kDepth8Bit, .tile = 1});
    ASSERT_EQ(scene.prtCnt, 11);

    const auto sprites = scene.render();
    EXPECT_EQ(At(sprites, 4, 4), ColourOf(1, 1));
    EXPECT_EQ(At(sprites, 12, 4), ColourOf(1, 1))
        << "position 10 at priority 3 covers position 5 at priority 6";
    EXPECT_EQ(At(sprites, 20, 4), ColourOf(2, 2));

    std::vector<std::uint8_t> map(kTileBytes4, 0x33);
    scene.load(Bank::kMap, map, gfx::kMapBase);
    // Only the first map cell, x 0-15, gets a tile. It is drawn between the two sprites and leaves
    // their depth alone, so at x 12 position 5 is still refused by the mark of position 10, and
    // the layer stays on top.
    scene.memory().setVdc32(BankOffset(10), gfx::kMapBase / kTileBytes4 | 5u << 24);
    showLayer0(5);
    const auto layered = scene.render();
    EXPECT_EQ(At(layered, 4, 4), ColourOf(5, 3));
    EXPECT_EQ(At(layered, 12, 4), ColourOf(5, 3)) << "the layer at priority 5 draws over the sprite";
    EXPECT_EQ(At(layered, 20, 4), ColourOf(2, 2));
}

TEST_F(RenderCase, ZoomIndexesScaleBySteps) {
    pattern8(4);
    loadSprMin();
    struct Case {
        std::uint8_t index;
        int size;         // destination pixels of the 16-pixel tile
        int sourceStep2;  // source pixels per two destination pixels
    };
    // The size is 16 * (index + 1) / 64, so index 127 doubles the tile and 31 halves it. The
    // source step is kept in halves to stay whole: at index 127, x 5 reads column 5 * 1 / 2 = 2.
    for (const Case& c : {Case{63, 16, 2}, Case{127, 32, 1}, Case{31, 8, 4}}) {
        SCOPED_TRACE(testing::Message() << "zoom index " << int{c.index});
        // Empties the list, so the sprite of the previous case is not drawn again.
        scene.prtCnt = 0;
        scene.addSprite(20, SpriteAttribute{.vertical = 40,
                                            .horizontal = 40,
                                            .zoomV = c.index,
                                            .zoomH = c.index,
                                            .palette = 0,
                                            .depth = attr::kDepth8Bit,
                                            .tile = 4});
        const auto frame = scene.render();
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                ASSERT_EQ(At(frame, 40 + x, 40 + y),
                          ColourOf(0, Pattern(x * c.sourceStep2 / 2, y * c.sourceStep2 / 2)))
                    << x << "," << y;
            }
        }
        EXPECT_EQ(At(frame, 40 + c.size, 40), 0u);
        EXPECT_EQ(At(frame, 40, 40 + c.size), 0u);
    }
}

TEST_F(RenderCase, SpriteCountAbove1024IsClamped) {
    fill8(1, 1);
    loadSprMin();
    padList(1023);
    scene.addSprite(
        20, SpriteAttribute{.vertical = 100, .horizontal = 100, .depth = attr::kDepth8Bit, .tile = 1});
    // The sprite took position 1023, the last one under the limit. The clamp must keep it and be
    // written back to the caller's count.
    scene.prtCnt = 1100;
    const auto frame = scene.render();
    EXPECT_EQ(scene.prtCnt, 1024);
    EXPECT_EQ(At(frame, 104, 104), ColourOf(0, 1)) << "list position 1023 is still drawn";
}

TEST_F(RenderCase, TilesOutsideTheImagesAreSkipped) {
    image.resize(16 * kTileBytes4);  // 4-bit tiles 0-15
    fill4(15, 7);
    loadSprMin();
    // Tiles 15 and 16: the second lies past the end of the image.
    scene.addSprite(20, SpriteAttribute{.width = 1, .palette = 1, .tile = 15});
    // The white bank's range with no white image loaded.
    scene.setStageBank(2, 0x533600, 0x6E2200);
    constexpr std::uint32_t kWhiteTile = gfx::kSprWhiteBase / kTileBytes4;
    // The tile number needs more than 16 bits; its upper bits go into the low bits of the depth
    // byte.
    scene.addSprite(21, SpriteAttribute{.vertical = 50,
                                        .depth = static_cast<std::uint8_t>(kWhiteTile >> 16),
                                        .tile = static_cast<std::uint16_t>(kWhiteTile & 0xFFFF)});

    // Map tiles: the last of the map image, one past it, one in the stage bank, one in no range.
    std::vector<std::uint8_t> map(2 * kTileBytes4, 0x22);
    scene.load(Bank::kMap, map, gfx::kMapBase);
    scene.load(Bank::kSprMax, std::vector<std::uint8_t>(kTileBytes4, 0x44), 0x533600);
    const std::uint32_t mapTiles[] = {gfx::kMapBase / kTileBytes4 + 1, gfx::kMapBase / kTileBytes4 + 2,
                                      0x533600 / kTileBytes4, 0x100000 / kTileBytes4};
    // The cells go into map row 8, at y 128-143 and x 0, 16, 32 and 48, clear of both sprites. The
    // pixels checked at y 136 are therefore the layer's alone.
    for (std::size_t i = 0; i < std::size(mapTiles); ++i)
        scene.memory().setVdc32(BankOffset(10) + 4 * (32 * 8 + i), mapTiles[i]);
    showLayer0(0);

    const auto frame = scene.render();
    EXPECT_EQ(At(frame, 8, 8), ColourOf(1, 7));
    EXPECT_EQ(At(frame, 24, 8), 0u);
    EXPECT_EQ(At(frame, 8, 58), 0u);
    EXPECT_EQ(At(frame, 8, 136), ColourOf(0, 2));
    EXPECT_EQ(At(frame, 24, 136), 0u);
    EXPECT_EQ(At(frame, 40, 136), ColourOf(0, 4));
    EXPECT_EQ(At(frame, 56, 136), 0u);
    EXPECT_EQ(scene.render(), scene.model());
}

TEST_F(RenderCase, Position0x3F0IsMinus16) {
    for (std::uint8_t t = 0; t < 4; ++t) fill4(4 + t, 1 + t);
    loadSprMin();
    // 0x3F0 is 1008, and 1008 - 1024 = -16. The sprite is two tiles each way, so only its fourth
    // tile, number 7 with pen 4, reaches the screen, at 0-15.
    scene.addSprite(
        20, SpriteAttribute{.vertical = 0x3F0, .horizontal = 0x3F0, .height = 1, .width = 1, .tile = 4});
    const auto frame = scene.render();
    EXPECT_EQ(At(frame, 0, 0), ColourOf(0, 4)) << "only the bottom right tile shows";
    EXPECT_EQ(At(frame, 15, 15), ColourOf(0, 4));
    EXPECT_EQ(At(frame, 16, 0), 0u);
    EXPECT_EQ(At(frame, 0, 16), 0u);
}

TEST_F(RenderCase, TheSameTilesInManyFormsAndPalettes) {
    // Asymmetric tiles, each drawn at both depths, with every mirroring and in two palettes, more of
    // them than the renderer keeps laid out at once; and a second frame after a change of colours.
    for (std::uint32_t t = 0; t < kImageBytes / 256; ++t) {
        // Every third pixel is pen 0, so overlapping sprites show through each other and a wrong
        // mirroring changes the picture.
        for (int i = 0; i < 256; ++i) image[256 * t + i] = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : i + t);
    }
    loadSprMin();
    std::uint16_t entry = 2;
    constexpr std::uint32_t kTiles = 40;  // 640 sprites in all
    for (std::uint32_t t = 0; t < kTiles; ++t) {
        for (std::uint8_t form = 0; form < 8; ++form) {
            for (std::uint8_t palette : {3, 4}) {
                const bool eightBit = (form & 4) != 0;
                // The multipliers scatter the sprites so that they overlap, while the remainders
                // keep each one wholly on screen: at most 203 + 15 = 218 down and 299 + 15 = 314
                // across.
                scene.addSprite(entry,
                                SpriteAttribute{
                                    .vertical = static_cast<std::uint16_t>((entry * 7) % 210),
                                    .horizontal = static_cast<std::uint16_t>((entry * 13) % 300),
                                    .height = static_cast<std::uint8_t>((form & 1) != 0 ? attr::kFlip : 0),
                                    .width = static_cast<std::uint8_t>((form & 2) != 0 ? attr::kFlip : 0),
                                    .palette = palette,
                                    .depth = static_cast<std::uint8_t>(eightBit ? attr::kDepth8Bit : 0),
                                    .tile = static_cast<std::uint16_t>(eightBit ? t / 2 : t),
                                });
                entry = static_cast<std::uint16_t>(entry + 1);
            }
        }
    }
    EXPECT_EQ(scene.render(), scene.model());
    // Changes pen 5 of palette 3 after a frame has used it. Tiles kept from that frame with the
    // old colour would make the next comparison fail.
    scene.memory().setColour(16 * 3 + 5, 0x00123456);
    EXPECT_EQ(scene.render(), scene.model());
}

TEST(RenderState, VideoStartMakesTheWorkspaceAndAlphaTable) {
    tarnelsh_state_video_start();
    ASSERT_NE(g_state.zoomWorkspace, nullptr);
    // Pens up to 192 are opaque, then alpha falls to 0 at pen 255. Pen 224 has 63 - 32 = 31 left,
    // which widens to 124 | 1 = 125.
    const std::pair<int, int> entries[] = {{0, 255},   {191, 255}, {192, 255},
                                           {193, 251}, {224, 125}, {255, 0}};
    for (auto [pen, alpha] : entries) EXPECT_EQ(g_state.alphaTable[pen], alpha) << pen;
    tarnelsh_state_video_end();
    EXPECT_EQ(g_state.zoomWorkspace, nullptr);
    tarnelsh_state_video_end();  // nothing left to free
}

}  // namespace
}  // namespace video::test
