// The director's drawing on GL: grid effects, the pictures of a cross-fade and the clip of a scroll view,
// drawn into the offscreen window and read back.
#include "engine/gl/gl_canvas.h"

#include <gtest/gtest.h>

#include "engine/actions/grid.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/gl/drawing.h"
#include "engine/grid_mesh.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

class CanvasTest : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        // The director's window is given the size of the GL window, so one point is one pixel and
        // the tests can work out exact pixel counts.
        Director::instance().setWinSize({kWidth, kHeight});
        InstallDrawing(renderer, canvas);
    }
    void TearDown() override {
        // The director is a singleton that outlives the test, so it must not keep pointers to this
        // test's renderer and canvas.
        Director::instance().setDrawing(nullptr, nullptr);
        Director::instance().setPurgeCachedData({});
        GlFixture::TearDown();
    }
    // Draws a tree directly, without a running scene or a director step. The identity transform
    // makes the root's coordinates window coordinates.
    void draw(Node& root) {
        canvas.beginFrame(renderer);
        root.visit(renderer, Transform::identity());
        canvas.endFrame(renderer);
    }
    static RefPtr<LayerColor> Square(Color4 colour, float x, float y, float size) {
        auto square = LayerColor::create(colour, size, size);
        square->setPosition(x, y);
        return square;
    }
};

TEST_F(CanvasTest, UndisturbedGridShowsThePictureUnchangedAndLiftedVerticesEnlargeIt) {
    auto holder = Node::create();
    holder->addChild(Square({255, 0, 0, 255}, 24, 24, 16));
    draw(*holder);
    const int plain = pixelsOtherThan({0, 0, 0});
    ASSERT_EQ(plain, 16 * 16);

    // The mesh is shared with the holder, so moving its vertices below changes the next draw
    // without setting it again. While flat it must reproduce the picture pixel for pixel: the
    // square covers 24 to 39, so (23, 23) stays black until the mesh is raised.
    auto mesh = std::make_shared<GridMesh>(4, 4, Size{kWidth, kHeight});
    mesh->setActive(true);
    holder->setGrid(mesh);
    draw(*holder);
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), plain);
    EXPECT_TRUE(Near(pixel(24, 24), {255, 0, 0}));
    EXPECT_TRUE(Near(pixel(23, 23), {0, 0, 0}));

    // Raised toward the viewer, the whole picture grows about the window's centre.
    for (int i = 0; i <= mesh->columns(); ++i) {
        for (int j = 0; j <= mesh->rows(); ++j) {
            // Starting from the original vertex makes the lift independent of earlier changes to
            // the mesh. Both loops include the last index, because 4 cells have 5 vertices along a
            // side.
            Vec3 v = mesh->originalVertex(i, j);
            v.z = 20;
            mesh->setVertex(i, j, v);
        }
    }
    draw(*holder);
    EXPECT_GT(pixelsOtherThan({0, 0, 0}), plain);
    EXPECT_TRUE(Near(pixel(23, 23), {255, 0, 0}));
    EXPECT_TRUE(Near(pixel(32, 32), {255, 0, 0}));
}

TEST_F(CanvasTest, WaveMovesThePictureWhileItRunsAndNotWithoutAmplitude) {
    // A logo over the window, as the logo scene waves it.
    auto logo = Square({255, 255, 0, 255}, 8, 8, 48);
    draw(*logo);
    const int plain = pixelsOtherThan({0, 0, 0});
    struct Case {
        float amplitude;
        bool changes;
    };
    for (const Case c : {Case{0, false}, Case{40, true}}) {
        auto wave = Waves3D::create(1, {15, 15}, 2, c.amplitude);
        wave->startWithTarget(logo.get());
        // The wave is driven by hand with its progress from 0 to 1. At 0.3, two waves have turned
        // the sine by 216 degrees, well away from zero; at 0.25 the part of the window with no
        // phase would lie flat.
        wave->update(0.3f);
        draw(*logo);
        EXPECT_EQ(pixelsOtherThan({0, 0, 0}) != plain, c.changes) << c.amplitude;
        EXPECT_TRUE(Near(pixel(32, 32), {255, 255, 0})) << c.amplitude;
    }
}

TEST_F(CanvasTest, CrossFadeBlendsTheTwoScenePictures) {
    auto outgoing = Square({255, 0, 0, 255}, 0, 0, kWidth);
    auto incoming = Square({0, 0, 255, 255}, 0, 0, kWidth / 2);  // the right half stays empty
    // Both pictures are captured before either is drawn. The incoming one goes down opaque, then
    // the outgoing one at 128/255 leaves about (128, 0, 127) on the left, and the green at 64/255
    // takes a quarter off that and adds 64. The tolerance of 4 absorbs the rounding of the
    // separate blends.
    canvas.beginFrame(renderer);
    canvas.beginPicture(renderer, ScenePicture::kOutgoing);
    outgoing->visit(renderer, Transform::identity());
    canvas.endPicture(renderer, ScenePicture::kOutgoing);
    canvas.beginPicture(renderer, ScenePicture::kIncoming);
    incoming->visit(renderer, Transform::identity());
    canvas.endPicture(renderer, ScenePicture::kIncoming);
    canvas.drawPicture(renderer, ScenePicture::kIncoming, 255);
    canvas.drawPicture(renderer, ScenePicture::kOutgoing, 128);
    canvas.fillWindow(renderer, {0, 255, 0, 64});
    canvas.endFrame(renderer);
    // Half red over blue (left) or over nothing (right), then a quarter green.
    EXPECT_TRUE(Near(pixel(10, 10), {96, 64, 95}, 4));
    EXPECT_TRUE(Near(pixel(50, 10), {96, 64, 0}, 4));
}

TEST_F(CanvasTest, ScrollViewDrawsNothingOutsideItsView) {
    // The view covers x 16 to 47 and y 24 to 39. The four pixels tested are the two opposite
    // corners just inside and a neighbour just outside on the left and at the top, so a clip that
    // is off by one shows.
    auto view = ScrollView::create({32, 16});
    view->setPosition(16, 24);
    view->setContentSize({32, 64});
    // Content far larger than the view: white everywhere the window could show it.
    view->container()->addChild(Square({255, 255, 255, 255}, -100, -100, 300));
    auto root = Node::create();
    root->addChild(view);
    draw(*root);
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 32 * 16);
    EXPECT_TRUE(Near(pixel(16, 24), {255, 255, 255}));
    EXPECT_TRUE(Near(pixel(47, 39), {255, 255, 255}));
    EXPECT_TRUE(Near(pixel(15, 24), {0, 0, 0}));
    EXPECT_TRUE(Near(pixel(16, 40), {0, 0, 0}));

    // A scaled parent scales the clip with it.
    root->setScale(0.5f);
    draw(*root);
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 16 * 8);
}

TEST_F(CanvasTest, PurgingCachedDataDropsOnlyTexturesNothingShows) {
    using Rgba = std::array<std::uint8_t, 4>;
    const std::string shown = writePicture("shown.png", 2, 2, [](int, int) { return Rgba{255, 0, 0, 255}; });
    const std::string unused = writePicture("unused.png", 2, 2, [](int, int) {
        return Rgba{0, 255, 0, 255};
    });
    // The sprite holds a reference to its texture and must stay alive across the purge, while the
    // second picture is loaded into the cache alone. The keys are the names returned by
    // writePicture.
    auto sprite = Sprite::create(shown);
    ASSERT_TRUE(TextureCache::instance().addImage(unused));
    Director::instance().purgeCachedData();
    EXPECT_TRUE(TextureCache::instance().textureForKey(shown));
    EXPECT_FALSE(TextureCache::instance().textureForKey(unused));
}

}  // namespace
}  // namespace engine::testing
