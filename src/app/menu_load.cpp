#include "app/menu_load.h"

#include "app/hooks/wallet.h"
#include "app/machine.h"
#include "app/screens.h"
#include "arcade/sound.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/transition.h"
#include "services/game_manager.h"
#include "services/native_utils.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace app {
namespace {

constexpr std::size_t kPopupStackCapacity = 16;
constexpr float kNextDelaySeconds = 0.01f;

// The start of a game with its start settled: the random draw's price, or one boost of the chosen plane.
void SettleStart() {
    if (!storage::userInfo || !storage::gameInfo || !storage::initTable) return;
    storage::UserInfo& user = *storage::userInfo;
    storage::GameInfo& game = *storage::gameInfo;
    const std::int32_t chosen = user.planeChosen;
    storage::HeroRecord* hero =
        chosen >= 0 && chosen < storage::kPlaneCount ? &user.hero[static_cast<std::size_t>(chosen)] : nullptr;
    // The screens before the game have checked that the draw can be paid.
    if (user.randomPlane != 0) {
        user.gold = wallet::Subtract(user.gold, storage::initTable->randomPlanePrice);
        storage::SaveManager::getInstance()->saveDataStruct();
        game.boostInUse = storage::kPaidStartBoost;
    } else if (hero && hero->boost >= 1) {
        --hero->boost;
        storage::SaveManager::getInstance()->saveDataStruct();
        game.boostInUse = storage::kPaidStartBoost;
    } else {
        game.boostInUse = 0;
    }
    services::NativeUtils::preloadInterstitialAd();
}

// What the old screen left: frames, textures, sheet counts, sound effects and a network wait.
void ReleaseOldScreen() {
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    engine::Director::instance().purgeCachedData();
    ui::initPList();
    arcade::EffectUnload();
    ui::MenuScene::networkOff();
}

}  // namespace

engine::RefPtr<MenuLoad> MenuLoad::create(int sceneCode) {
    auto layer = engine::MakeRef<MenuLoad>();
    layer->m_sceneCode = sceneCode;
    if (!layer->init()) return nullptr;
    return layer;
}

bool MenuLoad::init() {
    if (!MenuScene::init(ui::SceneId::kLoading, true)) return false;
    popupArray.clear();
    popupArray.reserve(kPopupStackCapacity);
    return true;
}

void MenuLoad::onEnterTransitionDidFinish() {
    MenuScene::onEnterTransitionDidFinish();
    ReleaseOldScreen();
    if (IsGameCode(m_sceneCode)) {
        services::GameManager::getInstance()->keepScreenOn();
        if (m_sceneCode == ui::SceneCode::kGame) SettleStart();
        BuildMachine();
    } else {
        DestroyMachine();
    }
    scheduleOnce(&MenuLoad::Next, kNextDelaySeconds);
}

void MenuLoad::Next(float) {
    // A code without a screen keeps this layer on screen rather than showing nothing.
    const ScreenRecipe* recipe = ScreenFor(m_sceneCode);
    if (!recipe) return;
    for (const char* sheet : recipe->sheets) ui::loadPList(sheet);
    if (recipe->addFrames) recipe->addFrames();
    auto scene = engine::Scene::create();
    scene->addChild(recipe->create(m_sceneCode), 0, ui::kScreenTag);
    clearPopup(false);
    swapping();
    engine::Director::instance().replaceScene(engine::TransitionFade::create(recipe->fadeSeconds, scene));
}

}  // namespace app

namespace ui {

engine::RefPtr<engine::Layer> MenuLoadCreate(int code) { return app::MenuLoad::create(code); }

}  // namespace ui
