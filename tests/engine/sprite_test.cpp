#include "engine/sprite.h"

#include <gtest/gtest.h>

#include "engine/actions/animation.h"
#include "engine/shader_cache.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "gl_fixture.h"
#include "platform/log.h"

namespace engine::testing {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhiteOpaque{255, 255, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};

class SpriteTest : public GlFixture {
  protected:
    void draw(Node& root) {
        beginFrame();
        root.visit(renderer, Transform::identity());
        endFrame();
    }
};

TEST_F(SpriteTest, NestedTransformsPlaceEveryQuadrant) {
    // 8 × 8 picture: red top left, green top right, blue bottom left, white bottom right.
    const std::string file = writePicture("quads.png", 8, 8, [](int x, int y) {
        if (y < 4) return x < 4 ? kRed : kGreen;
        return x < 4 ? kBlue : kWhiteOpaque;
    });
    auto texture = TextureCache::instance().addImage(file);
    texture->setAliasTexParameters();
    auto parent = Node::create();
    parent->setPosition(32, 32);
    parent->setRotation(90);  // clockwise: the parent's x axis points down the window
    parent->setScale(2);
    auto child = Sprite::create(file);
    ASSERT_TRUE(child);
    child->setPosition(4, 0);  // 8 points right in the parent's scale: 8 points down the window
    parent->addChild(child);
    draw(*parent);

    // The child's centre lands at (32, 24); its 16 × 16 picture is turned a quarter clockwise, so its top
    // left (red) goes to the top right.
    EXPECT_TRUE(Near(pixel(36, 28), {255, 0, 0}));
    EXPECT_TRUE(Near(pixel(36, 20), {0, 255, 0}));
    EXPECT_TRUE(Near(pixel(28, 28), {0, 0, 255}));
    EXPECT_TRUE(Near(pixel(28, 20), {255, 255, 255}));
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 16 * 16);
    EXPECT_TRUE(Near(pixel(31, 24), {0, 0, 255}));
    EXPECT_TRUE(Near(pixel(40, 24), {0, 0, 0}));
}

// A sheet of 16 × 16: "dot" is a red 4 × 2 picture trimmed out of a 10 × 8 canvas at (5, 1); "bar" is a
// 6 × 2 picture stored turned clockwise at (10, 0), left half green, right half blue, its top row bright
// and its bottom row dark.
std::vector<FrameSpec> SheetFrames() {
    return {
        {.name = "dot", .rect = {{2, 3}, {4, 2}}, .rotated = false, .offset = {5, 1}, .sourceSize = {10, 8}},
        {.name = "bar", .rect = {{10, 0}, {6, 2}}, .rotated = true, .offset = {0, 0}, .sourceSize = {6, 2}},
    };
}

Rgba SheetPixel(int x, int y) {
    if (x >= 2 && x < 6 && y >= 3 && y < 5) return kRed;
    if (x >= 10 && x < 12 && y < 6) {
        // Turned clockwise: the picture's column is the sheet row, its top row the right sheet column.
        const bool left = y < 3;
        const bool topRow = x == 11;
        const std::uint8_t level = topRow ? 255 : 128;
        return left ? Rgba{0, level, 0, 255} : Rgba{0, 0, level, 255};
    }
    return kClear;
}

TEST_F(SpriteTest, TrimmedFramesLandAtTheirDesignPosition) {
    const std::string plist = writeSheet("ihd/sheet", 16, 16, SheetPixel, SheetFrames());
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
    struct Case {
        const char* frame;
        bool flipX;
        std::vector<std::pair<Vec2, Rgb>> expected;  // window points and colours
        int drawnPixels;
    };
    const Case cases[] = {
        // The canvas's lower-left corner at (20, 20): the dot covers (25..29, 21..23).
        {"dot",
         false,
         {{{25, 21}, {255, 0, 0}}, {{28, 22}, {255, 0, 0}}, {{24, 21}, {0, 0, 0}}, {{29, 21}, {0, 0, 0}}},
         8},
        // Flipped, the trimmed picture mirrors inside its canvas: (21..25, 21..23).
        {"dot", true, {{{21, 21}, {255, 0, 0}}, {{24, 22}, {255, 0, 0}}, {{25, 21}, {0, 0, 0}}}, 8},
        // The turned frame is drawn upright: (20..26, 20..22).
        {"bar",
         false,
         {{{20, 21}, {0, 255, 0}}, {{20, 20}, {0, 128, 0}}, {{25, 21}, {0, 0, 255}}, {{25, 20}, {0, 0, 128}}},
         12},
        {"bar", true, {{{20, 21}, {0, 0, 255}}, {{25, 21}, {0, 255, 0}}}, 12},
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_TRUE(sprite);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(20, 20);
        sprite->setFlipX(c.flipX);
        EXPECT_EQ(sprite->contentSize(),
                  SpriteFrameCache::instance().findSpriteFrame(c.frame)->originalSize());
        draw(*sprite);
        for (const auto& [at, colour] : c.expected) {
            EXPECT_TRUE(Near(pixel(static_cast<int>(at.x), static_cast<int>(at.y)), colour, 40))
                << c.frame << (c.flipX ? " flipped" : "") << " at " << at.x << ", " << at.y;
        }
        EXPECT_EQ(pixelsOtherThan({0, 0, 0}), c.drawnPixels) << c.frame;
    }
}

TEST_F(SpriteTest, SpritesOfOneSheetGoOutInOneDrawCall) {
    const std::string plist = writeSheet("ihd/sheet", 16, 16, SheetPixel, SheetFrames());
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
    const std::string other = writePicture("other.png", 2, 2, [](int, int) { return kBlue; });
    auto root = Node::create();
    for (int i = 0; i < 20; ++i) {
        auto sprite = Sprite::createWithSpriteFrameName(i % 2 ? "dot" : "bar");
        sprite->setPosition(static_cast<float>(i * 3), static_cast<float>(i));
        root->addChild(sprite);
    }
    draw(*root);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer.lastFrame().quads, 20);

    // Another texture, and a disabled (grey) sprite of the sheet, each break the run.
    root->addChild(Sprite::create(other));
    auto grey = Sprite::createWithSpriteFrameName("dot");
    grey->setShaderProgram(ShaderCache::instance().programForKey(kShaderPositionTextureGray));
    root->addChild(grey);
    root->addChild(Sprite::createWithSpriteFrameName("dot"));
    draw(*root);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 4);
}

TEST_F(SpriteTest, ColourOpacityShaderAndBlendTintTheSprite) {
    const std::string file = writePicture("white.png", 4, 4, [](int, int) { return kWhiteOpaque; });
    struct Case {
        const char* what;
        Color3 colour;
        std::uint8_t opacity;
        std::string_view program;
        std::optional<BlendFunc> blend;
        Rgb background;
        Rgb expected;
    };
    const Case cases[] = {
        {"tinted", {255, 128, 0}, 255, kShaderPositionTextureColor, {}, {0, 0, 0}, {255, 128, 0}},
        {"half opacity over blue",
         {255, 255, 255},
         128,
         kShaderPositionTextureColor,
         {},
         {0, 0, 255},
         {128, 128, 255}},
        {"grey of the tint", {255, 0, 0}, 255, kShaderPositionTextureGray, {}, {0, 0, 0}, {76, 76, 76}},
        {"additive glow",
         {255, 0, 0},
         128,
         kShaderPositionTextureColor,
         kBlendAdditive,
         {0, 0, 200},
         {64, 0, 200}},
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::create(file);
        sprite->setPosition(32, 32);
        sprite->setColor(c.colour);
        sprite->setOpacity(c.opacity);
        sprite->setShaderProgram(ShaderCache::instance().programForKey(c.program));
        if (c.blend) sprite->setBlendFunc(*c.blend);
        beginFrame(c.background);
        sprite->visit(renderer, Transform::identity());
        endFrame();
        EXPECT_TRUE(Near(pixel(32, 32), c.expected)) << c.what;
    }
}

TEST_F(SpriteTest, TextureRectangleRepeatsAWrappingTexture) {
    // 2 × 2 checker; a rectangle of 8 × 8 over it shows four periods each way.
    const std::string file =
        writePicture("checker.png", 2, 2, [](int x, int y) { return (x + y) % 2 ? kRed : kBlue; });
    auto texture = TextureCache::instance().addImage(file);
    texture->setTexParameters({.minFilter = TextureFilter::kNearest,
                               .magFilter = TextureFilter::kNearest,
                               .wrapS = TextureWrap::kRepeat,
                               .wrapT = TextureWrap::kRepeat});
    auto sprite = Sprite::createWithTexture(texture, Rect{{0, 0}, {8, 8}});
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(4);  // 32 × 32 points, 4 points a texel
    draw(*sprite);
    // Texel (0, 0) of the picture's top row is blue; the bottom-left point shows the bottom row.
    for (int period = 0; period < 4; ++period) {
        const int x = period * 8;
        EXPECT_TRUE(Near(pixel(x + 1, 29), {0, 0, 255})) << period;
        EXPECT_TRUE(Near(pixel(x + 5, 29), {255, 0, 0})) << period;
        EXPECT_TRUE(Near(pixel(x + 1, 1), {255, 0, 0})) << period;
    }
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 32 * 32);

    // Moving the rectangle's origin by one texel shifts the pattern by one texel.
    sprite->setTextureRect(Rect{{-1, 0}, {8, 8}});
    draw(*sprite);
    EXPECT_TRUE(Near(pixel(1, 29), {255, 0, 0}));
}

TEST_F(SpriteTest, MissingFramesAndFilesAreLoggedOnceAndDrawNothing) {
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("nowhere"));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("nowhere"));
    EXPECT_FALSE(Sprite::create("nowhere.png"));
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("inowhere.plist"));
    const auto missing = platform::Missing();
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[0].name, "nowhere");
    EXPECT_EQ(missing[0].requests, 2);

    // A sprite whose frame change names a missing frame keeps what it showed.
    const std::string plist = writeSheet("ihd/sheet", 16, 16, SheetPixel, SheetFrames());
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
    auto sprite = Sprite::createWithSpriteFrameName("dot");
    sprite->setSpriteFrame(SpriteFrameCache::instance().spriteFrameByName("gone"));
    EXPECT_EQ(sprite->spriteFrame(), SpriteFrameCache::instance().findSpriteFrame("dot"));
    auto empty = Sprite::create();
    draw(*empty);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 0);
}

TEST_F(SpriteTest, FrameAnimationShowsEachFrameOnTheSprite) {
    const std::string plist = writeSheet("ihd/sheet", 16, 16, SheetPixel, SheetFrames());
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
    auto dot = SpriteFrameCache::instance().findSpriteFrame("dot");
    auto bar = SpriteFrameCache::instance().findSpriteFrame("bar");
    auto sprite = Sprite::createWithSpriteFrame(dot);
    sprite->setPosition(32, 32);
    auto animate = Animate::create(Animation::create({dot, bar}, 0.1f));
    animate->startWithTarget(sprite.get());
    animate->step(0);
    animate->step(0.15f);
    EXPECT_EQ(sprite->spriteFrame(), bar);
    EXPECT_EQ(sprite->contentSize(), bar->originalSize());
    draw(*sprite);
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 12);  // the bar's 6 × 2
}

}  // namespace
}  // namespace engine::testing
