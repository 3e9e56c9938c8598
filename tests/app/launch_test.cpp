// The launch on the built package: the order of the start (the key pieces before the first decipher, the
// sheet counted, the logo scene first), a re-created GL surface, the life cycle on a menu screen, the logo
// timeline and its touch, the launch counter's cross-promotion rule and the first launch in Korea.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_shell.h"
#include "app/host_info.h"
#include "app/logo_scene.h"
#include "app/menu_load.h"
#include "app/natives.h"
#include "app/notifications.h"
#include "arcade/image.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "engine/transition.h"
#include "launch_fixture.h"
#include "services/callbacks.h"
#include "services/game_manager.h"
#include "storage/init_table.h"
#include "storage/save_manager.h"
#include "ui/menu_scene.h"
#include "ui/sheets.h"

namespace app::testing {
namespace {

LogoScene* Logo() { return dynamic_cast<LogoScene*>(ui::MenuScene::getScene()); }

// The loading layer the running scene shows or is changing to; null for none.
const MenuLoad* Loading() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (const auto* transition = dynamic_cast<const engine::TransitionScene*>(scene))
        scene = transition->inScene();
    return scene ? dynamic_cast<const MenuLoad*>(scene->childByTag(ui::kScreenTag)) : nullptr;
}

bool Called(const std::vector<std::string>& calls, std::string_view method) {
    return std::find(calls.begin(), calls.end(), method) != calls.end();
}

// The logos at speed 1: four states of 2, 1, 1 and 1 seconds, then half a second of fade and a frame's
// margin; the next screen shows a few frames later (the swap, the scheduler's and the states' rounding).
constexpr float kLogoSeconds = 5.0f;
constexpr float kNextSeconds = 0.55f;
constexpr float kTolerance = 5 * LaunchTest::kFrame;

TEST_F(LaunchTest, TheLogoSceneComesFirstWithItsSheetCountedAndEveryKeyPieceBeforeTheFirstDecipher) {
    launch();
    ASSERT_NE(Logo(), nullptr) << "the first screen is the logo scene";
    engine::Director& director = engine::Director::instance();
    EXPECT_FALSE(director.displayStats());
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60);
    // The constants were deciphered in the logo scene's init: the data key was whole by then.
    ASSERT_TRUE(storage::initTable) << "rom/seq.bin did not decipher";
    EXPECT_FALSE(services::GameManager::getInstance()->m_strUrl.empty());
    EXPECT_EQ(services::GameManager::getInstance()->m_strUrl.find("%s"), std::string::npos);

    // The logo sheet has one holder: one release takes its frames out.
    auto& frames = engine::SpriteFrameCache::instance();
    EXPECT_TRUE(frames.findSpriteFrame("logo_quorvel"));
    ui::unloadPList("logo");
    EXPECT_FALSE(frames.findSpriteFrame("logo_quorvel"));
    ui::loadPList("logo");

    run(1);
    writeFrame("logo_publisher");
    run(2.6f);
    writeFrame("logo_developer");
    ASSERT_GE(runUntil([] { return Loading() != nullptr; }, 7), 0)
        << StartFailure().value_or("the logos never ended");
    EXPECT_GT(arcade::Image().size(), arcade::kSequenceHeaderOffset) << "rom/res.bin did not decipher";
    EXPECT_EQ(Loading()->sceneCode(), ui::SceneCode::kCrossPromotion);
    EXPECT_EQ(storage::SaveManager::getInstance()->countApp, 1);
    for (const char* method : {"JniPurchaseInit"}) EXPECT_TRUE(Called(javaCalls, method)) << method;
}

TEST_F(LaunchTest, ASecondNativeInitRestoresTheSurfaceAndKeepsTheRunningLogos) {
    launch();
    run(1);
    Application* application = TheApplication();
    LogoScene* logo = Logo();
    ASSERT_TRUE(application && logo);
    int posted = 0;
    AddObserver(this, kEventComeToForeground, [&posted] { ++posted; });

    nativeInit(kWidth, kHeight);
    RemoveObservers(this);
    EXPECT_EQ(TheApplication(), application) << "no second application";
    EXPECT_EQ(posted, 1);
    step();
    EXPECT_EQ(Logo(), logo) << "the logo scene was not started again";
    // The sequence goes on where it was: the publisher's mark fades 2 s after the start, not 2 s from now.
    EXPECT_NEAR(runUntil([logo] { return logo->state() != LogoScene::State::kPublisher; }, 3), 1, kTolerance);
}

TEST_F(LaunchTest, LeavingTheForegroundOnAMenuScreenStopsOnlyFramesAndSoundAndAPurchaseStopsNothing) {
    launch();
    run(0.5f);
    engine::Director& director = engine::Director::instance();
    for (const bool purchasing : {false, true}) {
        SCOPED_TRACE(purchasing ? "during a purchase" : "on a menu screen");
        audio.calls.clear();
        IAP = purchasing;
        nativeOnPause();
        EXPECT_EQ(director.isAnimating(), purchasing);
        const std::vector<std::string> paused = {"pauseMusic", "pauseEffects"};
        EXPECT_EQ(audio.calls, purchasing ? std::vector<std::string>() : paused);
        nativeOnResume();
        EXPECT_TRUE(director.isAnimating());
        const std::vector<std::string> resumed = {"pauseMusic", "pauseEffects", "resumeMusic",
                                                  "resumeEffects"};
        EXPECT_EQ(audio.calls, purchasing ? std::vector<std::string>() : resumed);
        EXPECT_TRUE(ui::MenuScene::popupArray.empty()) << "no options popup over a menu screen";
        EXPECT_NE(Logo(), nullptr);
    }
}

TEST_F(LaunchTest, ATouchHalvesTheRestOfTheLogosAndASecondTouchDoesNothing) {
    constexpr float kTouchAt = 0.5f;
    const struct {
        const char* name;
        int touches;
    } cases[] = {{"no touch", 0}, {"one touch", 1}, {"two touches", 2}};
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) shutDown();
        first = false;
        launch();
        ASSERT_NE(Logo(), nullptr);
        float elapsed = 0;
        float expected = kLogoSeconds + kNextSeconds;
        if (c.touches > 0) {
            run(kTouchAt);
            tap();
            elapsed = kTouchAt + 2 * kFrame;
            EXPECT_FLOAT_EQ(Logo()->speed(), 2);
            expected = elapsed + (kLogoSeconds - elapsed) / 2 + (kNextSeconds - 0.05f) / 2 + 0.05f;
        }
        if (c.touches > 1) {
            run(0.5f);
            tap();
            elapsed += 0.5f + 2 * kFrame;
            EXPECT_FLOAT_EQ(Logo()->speed(), 2);
        }
        const float rest = runUntil([] { return Loading() != nullptr; }, 7);
        ASSERT_GE(rest, 0);
        EXPECT_NEAR(elapsed + rest, expected, kTolerance);
    }
}

TEST_F(LaunchTest, TheCrossPromotionDownloadsOnlyOnEvenLaunchCountsFromFour) {
    for (int n = 0; n <= 7; ++n) {
        EXPECT_EQ(DownloadsCrossPromotion(n), n == 4 || n == 6) << n;
    }
    EXPECT_EQ(CrossPromotionCountryGroup(1), 1);
    EXPECT_EQ(CrossPromotionCountryGroup(0), 3);

    // The tooltip shows on the launches that do not download.
    launch();
    for (const int n : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(n);
        setLaunchCount(n);
        shutDown();
        launch();
        ASSERT_NE(Logo(), nullptr);
        EXPECT_EQ(storage::SaveManager::getInstance()->countApp, n);
        EXPECT_EQ(ui::MenuScene::tooltip, n % 2 == 1 || n <= 2);
    }
}

TEST_F(LaunchTest, TheFirstLaunchInKoreaWaitsForTheAgreementThenOpensTheTitle) {
    services::GameManager::getInstance()->m_nCountry = 1;
    launch();
    ASSERT_NE(Logo(), nullptr);
    LogoScene* logo = Logo();
    run(kLogoSeconds + kNextSeconds + 0.1f);
    EXPECT_TRUE(Called(javaCalls, "JniAgreeInfo"));
    run(1);
    EXPECT_EQ(Logo(), logo) << "the logos stay until the agreement";
    EXPECT_EQ(Loading(), nullptr);
    EXPECT_EQ(storage::SaveManager::getInstance()->countApp, 0);

    services::nativeAgreed();
    EXPECT_EQ(storage::SaveManager::getInstance()->countApp, 1);
    ASSERT_GE(runUntil([] { return Loading() != nullptr; }, 0.5f), 0);
    EXPECT_EQ(Loading()->sceneCode(), ui::SceneCode::kTitle) << "the title, not the cross-promotion screen";
}

TEST_F(LaunchTest, ALaterLaunchInKoreaGoesOnWithoutAsking) {
    services::GameManager::getInstance()->m_nCountry = 1;
    launch();
    setLaunchCount(1);
    shutDown();
    launch();
    ASSERT_GE(runUntil([] { return Loading() != nullptr; }, 7), 0);
    EXPECT_FALSE(Called(javaCalls, "JniAgreeInfo"));
    EXPECT_EQ(Loading()->sceneCode(), ui::SceneCode::kCrossPromotion);
    EXPECT_EQ(storage::SaveManager::getInstance()->countApp, 2);
}

}  // namespace
}  // namespace app::testing
