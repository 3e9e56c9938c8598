#include "scenes/interstitial.h"

#include <gtest/gtest.h>

#include "scenes/screen_fixture.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

class InterstitialTest : public ScreenFixture {};

// The screen that leads here names the next scene; only the ad's closing moves on, to that scene.
TEST_F(InterstitialTest, WaitsForTheAdsClosingThenOpensTheSceneNamedBeforeIt) {
    ui::MenuScene::nextScene = ui::SceneCode::kSingleSelect;
    auto interstitial = Interstitial::create();
    ASSERT_TRUE(interstitial);
    showLayer(interstitial);
    EXPECT_EQ(java->count("showInterstitialAd"), 1);
    EXPECT_EQ(java->count("sendEasyTracker"), 1);

    seconds(5);
    EXPECT_TRUE(Recorded().loads.empty()) << "the screen stays while the ad is up";

    interstitial->delayOnScene(0);
    frames(2);
    EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kSingleSelect});
    EXPECT_EQ(ui::MenuScene::nextScene, ui::SceneCode::kSingleSelect);
}

}  // namespace
}  // namespace scenes
