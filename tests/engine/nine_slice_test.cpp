/*
 * Checks nine-slice panels and colour layers by drawing them and reading pixels back. The panel
 * case writes two sheets holding the same picture, one upright and one turned, loads them into the
 * shared frame cache and expects identical results from both. The layer case draws a translucent
 * film over white, then gradients along several vectors. Picture coordinates count y from the top,
 * while window points count it from the bottom.
 */
#include "engine/nine_slice.h"

#include <gtest/gtest.h>

#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// 8 × 8: 2 × 2 corners red (top left), green (top right), blue (bottom left), white (bottom right);
// edges and centre grey.
Rgba PanelPixel(int x, int y) {
    const bool left = x < 2, right = x >= 6, top = y < 2, bottom = y >= 6;
    if (top && left) return {255, 0, 0, 255};
    if (top && right) return {0, 255, 0, 255};
    if (bottom && left) return {0, 0, 255, 255};
    if (bottom && right) return {255, 255, 255, 255};
    return {128, 128, 128, 255};
}

class NineSliceTest : public GlFixture {
  protected:
    void draw(Node& node) {
        beginFrame();
        node.visit(renderer, Transform::identity());
        endFrame();
    }
};

TEST_F(NineSliceTest, CornersKeepTheirSizeAndTheRestStretches) {
    // The same panel stored as it is and turned clockwise in its sheet.
    writeSheet("plain", 8, 8, PanelPixel,
               {{.name = "panel",
                 .rect = {{0, 0}, {8, 8}},
                 .rotated = false,
                 .offset = {0, 0},
                 .sourceSize = {8, 8}}});
    // Panel pixel (px, py) is stored at (7 - py, px): the red top-left corner lands at the sheet's
    // top right, and the blue bottom-left one at its top left.
    writeSheet("turned", 8, 8, [](int x, int y) { return PanelPixel(y, 7 - x); },
               {{.name = "panel_turned",
                 .rect = {{0, 0}, {8, 8}},
                 .rotated = true,
                 .offset = {0, 0},
                 .sourceSize = {8, 8}}});
    for (const char* plist : {"plain.plist", "turned.plist"}) {
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
    }
    for (const char* frame : {"panel", "panel_turned"}) {
        // The rectangle is the stretchable centre; in an 8 × 8 frame it leaves caps of 2 on every
        // side.
        auto panel = NineSliceSprite::create(frame, Rect{{2, 2}, {4, 4}});
        ASSERT_TRUE(panel);
        panel->spriteFrame()->texture()->setAliasTexParameters();  // no blending across cell edges
        EXPECT_EQ(panel->originalSize(), (Size{8, 8}));
        panel->setAnchorPoint({0, 0});
        panel->setPosition(16, 16);
        // The panel now covers x 16 to 47 and y 16 to 31, with a 28 × 12 centre. Pixel (17, 30) is
        // the last of the red corner and (18, 29) the first grey one diagonally past it.
        panel->setPreferredSize({32, 16});
        draw(*panel);
        EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 32 * 16) << frame;
        EXPECT_TRUE(Near(pixel(16, 31), {255, 0, 0})) << frame;
        EXPECT_TRUE(Near(pixel(17, 30), {255, 0, 0})) << frame;
        EXPECT_TRUE(Near(pixel(18, 29), {128, 128, 128})) << frame;
        EXPECT_TRUE(Near(pixel(47, 31), {0, 255, 0})) << frame;
        EXPECT_TRUE(Near(pixel(16, 16), {0, 0, 255})) << frame;
        EXPECT_TRUE(Near(pixel(47, 16), {255, 255, 255})) << frame;
        EXPECT_TRUE(Near(pixel(32, 24), {128, 128, 128})) << frame;

        // Smaller than its two caps: the caps shrink together, one pixel each.
        panel->setPreferredSize({2, 2});
        draw(*panel);
        EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 4) << frame;
        EXPECT_TRUE(Near(pixel(16, 17), {255, 0, 0})) << frame;
        EXPECT_TRUE(Near(pixel(17, 16), {255, 255, 255})) << frame;
    }
}

TEST_F(NineSliceTest, ColourLayersFillTheirSizeAndGradientsRunAlongTheirVector) {
    // The gradients below are created without a size, yet are checked at the window's far corners,
    // so they rely on the size set here.
    Director::instance().setWinSize({kWidth, kHeight});
    auto film = LayerColor::create({0, 0, 0, 255}, 32, 16);
    film->setPosition(0, 0);
    film->setOpacity(128);
    beginFrame({255, 255, 255});
    film->visit(renderer, Transform::identity());
    endFrame();
    // Black at opacity 128 leaves 255 × (1 - 128 / 255) = 127 of the white.
    EXPECT_TRUE(Near(pixel(10, 10), {127, 127, 127}));
    EXPECT_TRUE(Near(pixel(40, 10), {255, 255, 255}));

    struct Case {
        const char* what;
        Vec2 vector;
        Rgb bottomLeft, topLeft, topRight;
    };
    // The vector points from red towards blue with y upwards, so {0, -1} puts red at the top. On
    // the diagonal, the bottom-left and top-right corners are both halfway, giving {128, 0, 127}.
    const Case cases[] = {
        {"top to bottom", {0, -1}, {0, 0, 255}, {255, 0, 0}, {255, 0, 0}},
        {"left to right", {1, 0}, {255, 0, 0}, {255, 0, 0}, {0, 0, 255}},
        {"diagonal down right", {1, -1}, {128, 0, 127}, {255, 0, 0}, {128, 0, 127}},
    };
    for (const Case& c : cases) {
        auto sky = LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255}, c.vector);
        draw(*sky);
        // A corner pixel's centre lies half a point inside the layer, about 1/128 of the way
        // along, which shifts a channel by about 2; the tolerance of 8 covers that.
        EXPECT_TRUE(Near(pixel(0, 0), c.bottomLeft, 8)) << c.what;
        EXPECT_TRUE(Near(pixel(0, kHeight - 1), c.topLeft, 8)) << c.what;
        EXPECT_TRUE(Near(pixel(kWidth - 1, kHeight - 1), c.topRight, 8)) << c.what;
    }
}

}  // namespace
}  // namespace engine::testing
