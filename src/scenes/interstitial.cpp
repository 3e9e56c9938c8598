#include "scenes/interstitial.h"

#include "arcade/sound.h"
#include "services/game_manager.h"
#include "services/native_utils.h"

namespace scenes {

namespace {

// showInterstitialAd's answer when no ad is shown.
constexpr int kNoAd = 0;

}  // namespace

engine::RefPtr<Interstitial> Interstitial::create() {
    auto layer = engine::MakeRef<Interstitial>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool Interstitial::init() { return MenuScene::init(ui::SceneId::kInterstitial, true); }

void Interstitial::onEnterTransitionDidFinish() {
    MenuScene::onEnterTransitionDidFinish();
    arcade::MusicInit();
    if (services::NativeUtils::showInterstitialAd() == kNoAd) {
        delayOnScene(0);
        return;
    }
    // The ad's closed report moves on (nativeLeaveInterstitial).
    services::GameManager::getInstance()->easyTracker("Interstitial", 0, " ", " ", " ", " ");
}

}  // namespace scenes
