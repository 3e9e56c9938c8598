// The desktop's stand-ins for the Java side, on a real (offscreen) GL context: the start-up reports, the
// sandbox store, the local games account and its file, ads, dialogs drawn over the game, and which
// addresses may be opened.
#include "desktop/standins/java_side.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "app/natives.h"
#include "desktop/standins/links.h"
#include "engine/director.h"
#include "engine/frame_lock.h"
#include "engine/gl/context.h"
#include "services/fixture.h"
#include "services/game_manager.h"
#include "services/native_utils.h"

namespace desktop {
namespace {

using services::test::TheScreens;

class StandInsTest : public services::test::ServicesTest {
  protected:
    static void SetUpTestSuite() {
        // Keeps the context when the suite is set up again in the same process, instead of opening
        // a second one.
        if (s_context) return;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        // Never closed: closing the last context unloads the GL driver, whose memory the leak check reports.
        s_context = engine::gl::Context::open({.width = kWidth, .height = kHeight}, &error).release();
        ASSERT_TRUE(s_context) << error;
    }
    void SetUp() override {
        // The context pointer stays null if opening failed, and nothing below can run without it.
        ASSERT_TRUE(s_context);
        ServicesTest::SetUp();
        app::nativeInit(kWidth, kHeight);
        auto side = std::make_unique<DesktopJavaSide>(StandInSettings{.dataFolder = folder.string() + "/",
                                                                      .language = "de",
                                                                      .country = "kr",
                                                                      .deviceId = "desk-0001",
                                                                      .account = "Pilot"});
        // The plain pointer has to be taken before the move: from then on the services own the
        // object, and the tests only look at it.
        standIns = side.get();
        services::InstallJavaSide(std::move(side));
        engine::Director::instance().setOverlay(standIns->overlayNode());
        // Lets the start-up reports through, so tests begin with those already delivered.
        settle();
    }
    void TearDown() override {
        // Finishes outstanding answers and runs what they posted while the app and the overlay
        // still exist; only then is the app shut down.
        settle();
        app::ShutDown();
        ServicesTest::TearDown();
    }
    // Lets the stand-ins answer and a frame run what they posted.
    void settle() {
        standIns->waitIdle();
        app::nativeRender();
        // The frame may itself have made new requests, so their answers are awaited too. Whatever
        // those post runs in the next frame, at the next call.
        standIns->waitIdle();
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 512;
    static inline engine::gl::Context* s_context = nullptr;
    DesktopJavaSide* standIns = nullptr;
};

TEST_F(StandInsTest, TheStartReportsComeFromTheSettings) {
    EXPECT_EQ(services::GameManager::getISO3166Text(), "kr");
    EXPECT_EQ(services::GameManager::getDeviceId(), "desk-0001");
    // The library turns the reported codes into its own numbers: "kr" gives 1 here and "de" gives
    // 5.
    EXPECT_EQ(services::GameManager::getInstance()->getCountryCode(), 1);
    EXPECT_EQ(services::GameManager::getInstance()->getLanguageCode(), 5);
    EXPECT_GE(services::GameManager::getInstance()->getSystemUptime(), 0);
}

TEST_F(StandInsTest, TheSandboxStoreSaysSoAndChargesNothing) {
    services::GameManager::getInstance()->inAppPurchase(1);
    settle();
    Overlay& overlay = *standIns->overlay();
    ASSERT_TRUE(overlay.dialogOpen());
    EXPECT_EQ(overlay.dialogButtons(), (std::vector<std::string>{"Take it", "Cancel"}));
    // Buttons are chosen by their label. Pressing only gives the answer; its effects on the
    // account and the dialog are seen after the next settle().
    ASSERT_TRUE(overlay.press("Take it"));
    settle();
    EXPECT_FALSE(overlay.dialogOpen());
    EXPECT_EQ(storage::userInfo->ruby, 30);
    EXPECT_EQ(TheScreens().calls, (std::vector<std::string>{"NetworkOff", "CostSuccess 1 credited"}));

    // The recorded calls pile up, so they are cleared to let the second purchase be compared on
    // its own.
    TheScreens().calls.clear();
    services::GameManager::getInstance()->inAppPurchase(0);
    settle();
    ASSERT_TRUE(overlay.press("Cancel"));
    settle();
    // Still the 30 from the first purchase: cancelling adds nothing and takes nothing away.
    EXPECT_EQ(storage::userInfo->ruby, 30);
    EXPECT_EQ(TheScreens().calls, (std::vector<std::string>{"NetworkOff", "CostFailed 1"}));
}

TEST_F(StandInsTest, TheLocalAccountKeepsAchievementsAcrossRuns) {
    services::NativeUtils::signIn();
    settle();
    EXPECT_TRUE(services::NativeUtils::isSignedIn());
    ASSERT_TRUE(storage::achiInfo) << "the sign-in answer loaded the account's achievements";
    EXPECT_EQ(services::GameManager::getInstance()->getAccountName(), "Pilot");

    {
        // As on the frame thread: the stand-ins' answer to the unlock may come while the increment runs.
        std::lock_guard lock(engine::TheFrameLock());
        services::NativeUtils::unlockAchievement(12, true);
        services::NativeUtils::incrementAchievement(13, 10, 10);
    }
    // The frame lock was released at the end of the block above, before this runs a frame.
    settle();
    EXPECT_EQ(storage::achiInfo->unlocked[12], 1) << "the service confirmed the unlock";
    EXPECT_EQ(storage::achiInfo->unlocked[13], 1) << "ten of ten stages";

    // A second account object on the same folder and name stands in for the next run, so what it
    // knows must have come from the file. Achievement 14 was never touched and shows that only the
    // two reported ones were stored.
    const GamesAccount again(folder.string() + "/", "Pilot");
    EXPECT_TRUE(again.achievements()[12].unlocked);
    EXPECT_TRUE(again.achievements()[13].unlocked);
    EXPECT_FALSE(again.achievements()[14].unlocked);

    services::NativeUtils::submitScore(services::SingleBoard(), 123456);
    services::NativeUtils::showLeaderboards();
    settle();
    // Each entry's second part is the score. Using at() makes an empty board fail the test instead
    // of reading past its end.
    EXPECT_EQ(standIns->account().board(services::SingleBoard()).at(0).second, 123456);
    EXPECT_TRUE(standIns->overlay()->dialogOpen());
    EXPECT_TRUE(standIns->overlay()->press("Close"));
}

TEST_F(StandInsTest, AnInterstitialClosesAtOnceAndTheAgreementWaitsForAnAnswer) {
    services::NativeUtils::showInterstitialAd();
    settle();
    EXPECT_EQ(TheScreens().calls, std::vector<std::string>{"DelayOnScene 0"});

    // The launch count is noted beforehand because the agreement is expected to raise it by
    // exactly one, and only after the answer.
    const std::int32_t launches = saves->countApp;
    services::GameManager::getInstance()->agreeInfo();
    settle();
    EXPECT_EQ(saves->countApp, launches) << "nothing before the answer";
    ASSERT_TRUE(standIns->overlay()->press("Agree"));
    settle();
    EXPECT_EQ(saves->countApp, launches + 1);
}

TEST_F(StandInsTest, ToastsAndTheLoadingIndicatorShowOverTheGame) {
    services::GameManager::getInstance()->toast(0);
    services::GameManager::showLoading();
    settle();
    EXPECT_TRUE(standIns->overlay()->loadingShown());
    // The toast and the loading indicator are separate children of the overlay, so showing one
    // does not replace the other.
    EXPECT_EQ(standIns->overlay()->childrenCount(), 2u);
    services::GameManager::hideLoading();
    settle();
    EXPECT_FALSE(standIns->overlay()->loadingShown());
}

TEST(WebAddresses, OnlyHttpAndHttpsAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case& c : {Case{"https://example.org/page?x=1", true}, Case{"http://example.org", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"https://", false}, Case{"https:///path", false},
                          Case{"https://example.org/a b", false}, Case{"https://example.org/\n--flag", false},
                          Case{"-https://example.org", false}, Case{"HTTPS://example.org", false}}) {
        EXPECT_EQ(IsWebAddress(c.url), c.opened) << c.url;
    }
}

}  // namespace
}  // namespace desktop
