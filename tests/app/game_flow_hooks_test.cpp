// The hooks that change the screen: the end of a game leads to the result screen of its kind, and the
// continue is offered only once per plane.
#include <gtest/gtest.h>

#include "app/machine.h"
#include "app/main_scene.h"
#include "app/menu_load.h"
#include "engine/transition.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/upcalls.h"
#include "loader_fixture.h"

namespace app {
namespace {

using GameEndTest = testing::LoaderTest;

// Runs GameEnd once for each multiMode, 0 and 1, and follows the scenes it leaves pending down to
// the result code.
TEST_F(GameEndTest, LeavesForTheResultScreenOfTheGamesKind) {
    struct Case {
        std::int32_t multiMode;
        int resultCode;
    };
    for (const Case c : {Case{0, ui::SceneCode::kSingleResult}, Case{1, ui::SceneCode::kMultiResult}}) {
        SCOPED_TRACE(c.multiMode);
        BuildMachine();
        game::multiMode = c.multiMode;
        // Cleared first, so that the true value checked below can only come from this pass.
        MainScene::touchPause = false;

        game::GameEnd();

        // The pending scene is a fade; the loading screen sits inside the scene it fades to, found
        // by tag, and holds the code of the result screen to come.
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::instance().pendingScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->duration(), 0.28f);
        auto* loading = dynamic_cast<MenuLoad*>(fade->inScene()->childByTag(ui::kScreenTag));
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->sceneCode(), c.resultCode);
        EXPECT_TRUE(MainScene::touchPause);
        EXPECT_EQ(game::GameFunc, nullptr);
        EXPECT_EQ(game::IdolFunc, nullptr);
    }
    // Both are globals that outlive the test, so they go back to their resting values.
    game::multiMode = 0;
    MainScene::touchPause = false;
}

class GameRelayTest : public ::testing::Test {
  protected:
    void SetUp() override { storage::userInfo = std::make_unique<storage::UserInfo>(); }
    // The last cases leave touchMove at 5, which InitTouchValue clears for later tests.
    void TearDown() override {
        storage::userInfo.reset();
        InitTouchValue();
    }
};

TEST_F(GameRelayTest, NoOfferOnceThePlaneHasHadOne) {
    constexpr int kPlane = 2;
    storage::userInfo->planeChosen = kPlane;
    struct Case {
        std::int32_t inUse;
        bool offered;
    };
    // Both the count and the touch are set again in each pass, since the offer in the first case
    // leaves touchMove at -1.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(c.inUse);
        storage::userInfo->hero[kPlane].inUse = c.inUse;
        MainScene::touchMove = 5;  // a steering touch; an offer lets it go
        game::GameRelay();
        EXPECT_EQ(MainScene::touchMove == -1, c.offered);
    }
}

}  // namespace
}  // namespace app
