/*
 * Checks the freeze of the gameplay scene, held in the shared flag MainScene::touchPause, from
 * three sides: set by hand, raised by the scene's own update on a bad room state, and raised by
 * the call that freezes a running game. With the flag up, frames go straight through the scene's
 * draw, and the game timer, the ship's position and the input keys show whether an arcade frame
 * ran. The freezing call finds its scene through the director, so a scene with the layer under the
 * screen tag has to be running first.
 */
#include "app/main_scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "gameplay_fixture.h"
#include "services/upcalls.h"
#include "ui/upcalls.h"

namespace app::gameplaytest {
namespace {

constexpr engine::Vec2 kOpenField{200, 500};

class FrozenTest : public GameplayTest {
  protected:
    // Calls draw without the director or update, so a change seen after these frames comes from
    // draw itself.
    void drawFrame() {
        engine::Renderer renderer;
        scene->draw(renderer, engine::Transform::identity());
    }
};

TEST_F(FrozenTest, NoArcadeFrameRunsAndTouchesAreIgnored) {
    game::GameTimer = 777;
    game::multiMode = 1;
    MainScene::touchPause = true;
    down(0, kOpenField);
    EXPECT_EQ(MainScene::touchMove, -1);
    MainScene::touchKey1more = true;  // a burst asked for before the freeze
    MainScene::touchBool = true;
    // Set 50 pixels off the ship, yet the ship must still be at kShipX after the thirty frames.
    jikiX = FixedOf(kShipX + 50);
    for (int frame = 0; frame < 30; ++frame) drawFrame();
    EXPECT_EQ(game::GameTimer, 777u);
    EXPECT_EQ(game::Player1->x, FixedOf(kShipX));
    EXPECT_EQ(arcade::IOKey1, 0);
    EXPECT_EQ(scene->autoFireCounter, 0);
    EXPECT_EQ(game::multiAlive, 0);
    // Requests made before the freeze are dropped, not kept for the resume, and neither reaches
    // IOKey1.
    EXPECT_FALSE(MainScene::touchKey1more);
    EXPECT_FALSE(MainScene::touchBool);
    up(0);
    EXPECT_EQ(arcade::IOKey1, 0);
}

struct RoomCase {
    const char* name;
    std::int32_t state;
    bool frozen;
    friend void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }
};

class RoomStateTest : public GameplayTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomStateTest, AConnectionLossFreezesTheGame) {
    const RoomCase& c = GetParam();
    game::multiMode = 1;
    services::multiStateNew = c.state;
    scene->update(1.0f / 60);
    EXPECT_EQ(MainScene::touchPause, c.frozen);
    // A harmless state is copied over, so 9 leaves 9 behind; a freezing one such as 10 leaves 0.
    EXPECT_EQ(services::multiStateOld, c.frozen ? 0 : c.state);
}

INSTANTIATE_TEST_SUITE_P(States, RoomStateTest,
                         ::testing::Values(RoomCase{"StillPlaying", 5, false},
                                           RoomCase{"LastLiveState", 9, false},
                                           RoomCase{"ConnectionLost", 10, true},
                                           RoomCase{"RoomFailed", 15, true}),
                         [](const auto& param) { return std::string(param.param.name); });

class FreezeTest : public GameplayTest {
  protected:
    // The director is a singleton and still holds the running scene, so it is reset before the
    // base fixture takes its state down.
    void TearDown() override {
        engine::Director::instance().reset();
        GameplayTest::TearDown();
    }
    void run() {
        auto running = engine::Scene::create();
        running->addChild(scene, 0, ui::kScreenTag);
        auto& director = engine::Director::instance();
        director.reset();
        director.setDrawing(nullptr, nullptr);
        director.runWithScene(running);
        director.startAnimation();
        // A step of zero time brings the queued scene in, so that the lookup of the running scene
        // can find it.
        director.step(0);
    }
};

TEST_F(FreezeTest, PausesOnlyARunningGameThatIsNotFrozen) {
    engine::Director::instance().reset();
    EXPECT_FALSE(services::FreezeGameplayScene());
    EXPECT_FALSE(MainScene::touchPause);
    run();
    ASSERT_EQ(RunningMainScene(), scene.get());
    EXPECT_TRUE(ui::IsGameplayLayer(scene.get()));
    EXPECT_TRUE(services::FreezeGameplayScene());
    EXPECT_TRUE(MainScene::touchPause);
    // The second call finds the game already frozen and returns false; the flag stays up until the
    // resume.
    EXPECT_FALSE(services::FreezeGameplayScene());
    ui::ResumeGameplay();
    EXPECT_FALSE(MainScene::touchPause);
}

TEST_F(FreezeTest, OtherLayersAreNoGameplayLayer) {
    auto layer = engine::MakeRef<ui::MenuScene>();
    EXPECT_FALSE(ui::IsGameplayLayer(layer.get()));
    EXPECT_FALSE(ui::IsGameplayLayer(nullptr));
}

}  // namespace
}  // namespace app::gameplaytest
