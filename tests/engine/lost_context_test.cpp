// A lost GL context: the window stays, every GL name dies, and what was on screen comes back once the
// context is made again.
#include <gtest/gtest.h>

#include "engine/gl/drawing.h"
#include "engine/render_texture.h"
#include "engine/shader_cache.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Keeps one scene across the loss of the context, so the same nodes are drawn before and after and
// must produce the same four colours.
class LostContextTest : public GlFixture {
  protected:
    // Four sprites side by side, one of each kind of texture source, each 16 points wide.
    void buildScene() {
        scene = Node::create();
        const std::string file = writePicture("red.png", 4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; });
        const std::string plist = writeSheet("ihd/sheet", 8, 8,
                                             [](int, int) {
                                                 return Rgba{0, 255, 0, 255};
                                             },
                                             {{.name = "green",
                                               .rect = {{0, 0}, {8, 8}},
                                               .rotated = false,
                                               .offset = {0, 0},
                                               .sourceSize = {8, 8}}});
        // The frames have to be in the cache before the sprite below can be created by frame name.
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
        std::vector<std::uint8_t> blue(4 * 4 * 4, 0);
        // Starts at the blue byte of the first pixel and steps a pixel at a time, setting blue and
        // alpha; red and green stay 0.
        for (std::size_t i = 2; i < blue.size(); i += 4) blue[i] = blue[i + 1] = 255;

        canvasTexture = RenderTexture::create(16, 16);
        // Nothing in the tests paints this yellow again, so after a lost context the engine itself
        // has to bring the pixels back.
        ASSERT_TRUE(canvasTexture->beginWithClear(renderer, 1, 1, 0, 1));  // yellow, drawn once only
        canvasTexture->end(renderer);

        const RefPtr<Node> sprites[] = {
            Sprite::create(file),
            Sprite::createWithSpriteFrameName("green"),
            Sprite::createWithTexture(Texture::createWithPixels(std::move(blue), 4, 4, true)),
            canvasTexture,
        };
        for (std::size_t i = 0; i < std::size(sprites); ++i) {
            ASSERT_TRUE(sprites[i]);
            sprites[i]->setAnchorPoint({0, 0});
            // Brings the sources to a common width: the 4-point pictures are scaled by 4 and the
            // 8-point frame by 2. The render texture is already 16 wide.
            if (auto* sprite = dynamic_cast<Sprite*>(sprites[i].get()))
                sprite->setScale(16 / sprite->contentSize().width);
            sprites[i]->setPosition(static_cast<float>(i) * 16, 0);
            scene->addChild(sprites[i]);
        }
    }

    // Samples the middle of each 16-point column, x = 8, 24, 40 and 56, away from the edges where
    // neighbouring colours could blend. It can be called repeatedly, since it draws the stored
    // scene in a new frame.
    void drawAndCheck(const char* when) {
        beginFrame();
        scene->visit(renderer, Transform::identity());
        endFrame();
        const Rgb expected[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(pixel(i * 16 + 8, 8), expected[i])) << when << ", sprite " << i;
    }

    RefPtr<Node> scene;
    RefPtr<RenderTexture> canvasTexture;
};

TEST_F(LostContextTest, TexturesShadersAndRenderTexturesComeBack) {
    buildScene();
    drawAndCheck("before");
    ASSERT_TRUE(context()->recreate());
    // Restores GL objects up front, before the next frame; the following test leaves this call out
    // and relies on restoring at first use.
    ReloadDrawing(renderer);
    drawAndCheck("after the context was made again");
}

TEST_F(LostContextTest, TexturesComeBackWhenFirstUsedWithoutAReload) {
    buildScene();
    drawAndCheck("before");
    ASSERT_TRUE(context()->recreate());
    drawAndCheck("after, without reloading");
}

TEST_F(LostContextTest, EmptiedCachesLeaveShownSpritesIntact) {
    buildScene();
    // From here the scene's own references have to keep the textures alive, and the later recreate
    // must restore them without finding them in the cache.
    SpriteFrameCache::instance().removeSpriteFrames();
    TextureCache::instance().removeAllTextures();
    EXPECT_EQ(TextureCache::instance().size(), 0u);
    drawAndCheck("after emptying the caches");
    ASSERT_TRUE(context()->recreate());
    drawAndCheck("after emptying the caches and losing the context");
}

}  // namespace
}  // namespace engine::testing
