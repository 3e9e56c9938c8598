// The gameplay scene over a real game on the built package: the loading scene builds the machine and the
// scene, and the director's frames run the arcade through the scene's draw.
#include <gtest/gtest.h>

#include <string>

#include "app/main_scene.h"
#include "arcade/actv.h"
#include "arcade/input.h"
#include "game/mode.h"
#include "game/player.h"
#include "loader_fixture.h"
#include "platform/files.h"
#include "services/multi_state.h"
#include "services/upcalls.h"
#include "ui/menu_scene.h"

namespace app::testing {
namespace {

// Bounds the wait in runToPlay, so a game that stays short of stage play ends in a failure and not
// in an endless loop.
constexpr int kFramesToPlay = 3000;

class GameplayPackageTest : public LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // TearDown puts this folder back. The swap has to come before runLoading, which loads the
        // game from the package folder.
        folder_ = platform::PackageFolder();
        platform::SetPackageFolder((std::filesystem::path(HARVOND_BUILD_DIR) / "package").string());
        storage::userInfo->sinpart = storage::kNoPlane;
        runLoading(ui::SceneCode::kGameUnsettled, 2);
        ASSERT_NE(RunningMainScene(), nullptr);
    }
    // The pause flag and the two state values are static and outlive the scene, so a test that
    // ends frozen would otherwise hand a frozen game to the next one.
    void TearDown() override {
        MainScene::touchPause = false;
        services::multiStateNew = services::multiStateOld = 0;
        LoaderTest::TearDown();
        platform::SetPackageFolder(folder_);
    }

    // Runs frames until stage play with Player1's ship under control.
    void runToPlay() {
        // The state is tested before the step, so a game already in play runs no further frame.
        // FAIL only leaves this method, which is why the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        for (int frame = 0; frame < kFramesToPlay; ++frame) {
            if (game::NowGameMode == game::GameModeGame && arcade::NowPause == 0 &&
                (game::Player1->state & game::playerstate::kPlaying) != 0) {
                return;
            }
            step(1);
        }
        FAIL() << "no stage play after " << kFramesToPlay << " frames (mode " << game::NowGameMode << ")";
    }

  private:
    std::string folder_;
};

TEST_F(GameplayPackageTest, AFrozenGameStandsStillAndIgnoresTouches) {
    ASSERT_NO_FATAL_FAILURE(runToPlay());
    const std::uint32_t before = game::GameTimer;
    step(10);
    EXPECT_EQ(game::GameTimer, before + 10) << "each drawn frame runs one arcade frame";

    MainScene::touchPause = true;
    const std::uint32_t frozen = game::GameTimer;
    const arcade::Fixed x = game::Player1->x;
    const arcade::Fixed y = game::Player1->y;
    // The touch begins while the game is frozen, so touchMove must stay at -1 through the move and
    // the 31 frames that follow.
    engine::Director::instance().handleTouches(engine::TouchPhase::kBegan, {{0, {20, 20}}});
    step(1);
    engine::Director::instance().handleTouches(engine::TouchPhase::kMoved, {{0, {60, 60}}});
    step(30);
    EXPECT_EQ(game::GameTimer, frozen);
    EXPECT_EQ(game::Player1->x, x);
    EXPECT_EQ(game::Player1->y, y);
    EXPECT_EQ(MainScene::touchMove, -1);
    // Lifts the finger before play resumes, so the touch below begins anew under the same id 0.
    engine::Director::instance().handleTouches(engine::TouchPhase::kEnded, {{0, {60, 60}}});

    MainScene::touchPause = false;
    step(1);
    // The 31 frozen frames are not made up for: the first frame after the pause adds exactly one.
    EXPECT_EQ(game::GameTimer, frozen + 1);
    // The same touch steers once the game runs again.
    engine::Director::instance().handleTouches(engine::TouchPhase::kBegan, {{0, {20, 20}}});
    EXPECT_EQ(MainScene::touchMove, 0);
    engine::Director::instance().handleTouches(engine::TouchPhase::kEnded, {{0, {20, 20}}});
}

TEST_F(GameplayPackageTest, TheBackgroundFreezesPlayUnderTheOptionsPopupOnTheHeadUpDisplay) {
    ASSERT_NO_FATAL_FAILURE(runToPlay());
    MainScene* scene = RunningMainScene();
    auto* hud = dynamic_cast<ui::MenuScene*>(scene->childByTag(ui::SceneId::kHeadUpDisplay));
    ASSERT_NE(hud, nullptr);
    // The first call freezes and reports true; the second finds the game already frozen and
    // reports false.
    ASSERT_TRUE(services::FreezeGameplayScene());
    EXPECT_TRUE(MainScene::touchPause);
    EXPECT_FALSE(hud->m_touchOn);
    EXPECT_NE(hud->childByTag(ui::SceneId::kOptions), nullptr);
    EXPECT_FALSE(services::FreezeGameplayScene()) << "a frozen game is not paused twice";
    const std::uint32_t frozen = game::GameTimer;
    step(5);
    EXPECT_EQ(game::GameTimer, frozen);
}

TEST_F(GameplayPackageTest, AConnectionLossFreezesPlayUnderItsMessageBox) {
    ASSERT_NO_FATAL_FAILURE(runToPlay());
    services::multiStateNew = 13;
    // Only the state value was written above. The freeze and the message box come from the frame
    // run here.
    step(1);
    EXPECT_TRUE(MainScene::touchPause);
    // The message box sits in a holder under the gameplay scene, whereas the options popup of the
    // test before hangs on the head-up display itself.
    auto* holder = RunningMainScene()->childByTag(ui::SceneId::kInGameSubmenu);
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->childByTag(ui::SceneId::kMessageBox), nullptr);
    const std::uint32_t frozen = game::GameTimer;
    step(5);
    EXPECT_EQ(game::GameTimer, frozen);
}

}  // namespace
}  // namespace app::testing
