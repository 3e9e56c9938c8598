#include "app/app_shell.h"

#include "app/host_reports.h"

#include "app/logo_scene.h"
#include "app/natives.h"
#include "arcade/sound.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "platform/audio.h"
#include "services/game_manager.h"
#include "services/native_utils.h"
#include "storage/keys.h"
#include "ui/menu_scene.h"
#include "ui/metrics.h"
#include "ui/sheets.h"

namespace app {

bool IAP = false;

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr const char* kLogoSheet = "logo";

}  // namespace

bool AppShell::applicationDidFinishLaunching() {
    // The native init has already given the director its GL view (natives.cpp).
    engine::Director& director = engine::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameSeconds);
    arcade::SoundInit();
    // Every layout depends on the metrics, so they come before any screen.
    ui::CVDNGrp::AppOn();
    services::NativeUtils::initAd();
    storage::netwKey1();
    storage::zipKey1();
    storage::saveKey3();
    ui::initPList();
    ui::loadPList(kLogoSheet);
    InstallHostReports();

    auto logo = LogoScene::create();
    if (!logo) return false;
    auto scene = engine::Scene::create();
    scene->addChild(logo, 0, ui::kScreenTag);
    director.runWithScene(scene);
    return true;
}

void AppShell::applicationDidEnterBackground() {
    if (IAP) return;
    engine::Director::instance().stopAnimation();
    platform::Audio().pauseBackgroundMusic();
    platform::Audio().pauseAllEffects();
    services::GameManager::getInstance()->Pause();
}

void AppShell::applicationWillEnterForeground() {
    if (IAP) return;
    engine::Director::instance().startAnimation();
    platform::Audio().resumeBackgroundMusic();
    platform::Audio().resumeAllEffects();
    // A game that was running comes back paused under the options popup; one already paused stays so.
    services::GameManager::getInstance()->Pause();
}

void InstallAppShell() {
    InstallApplication([] { return std::make_unique<AppShell>(); });
}

}  // namespace app
