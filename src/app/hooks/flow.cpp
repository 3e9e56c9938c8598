// The hooks that change what the screen shows: the end of a game, the continue offer, the stage intro's
// fade-out.
#include "app/main_indemo.h"
#include "app/main_inplay.h"
#include "app/main_relay.h"
#include "app/main_scene.h"
#include "app/menu_load.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/upcalls.h"
#include "storage/records.h"
#include "ui/menu_scene.h"

namespace game {
namespace {

constexpr float kResultFadeSeconds = 0.28f;
// A plane whose in-use word has reached this has had its continue offer.
constexpr std::int32_t kOfferedInUse = 2;

}  // namespace

void GameEnd() {
    G_Exit();
    IdolFunc = nullptr;
    GameFunc = nullptr;
    ui::MenuScene::clearPopup(false);
    ui::MenuScene::swapping();
    auto scene = engine::Scene::create();
    scene->addChild(
        app::MenuLoad::create(multiMode != 0 ? ui::SceneCode::kMultiResult : ui::SceneCode::kSingleResult), 0,
        ui::kScreenTag);
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kResultFadeSeconds, scene));
    app::MainScene::touchPause = true;
}

void GameRelay() {
    if (!storage::userInfo) return;
    const std::int32_t chosen = storage::userInfo->planeChosen;
    if (chosen >= 0 && chosen < storage::kPlaneCount &&
        storage::userInfo->hero[static_cast<std::size_t>(chosen)].inUse >= kOfferedInUse) {
        return;
    }
    app::MainScene* screen = app::RunningMainScene();
    if (screen) {
        if (auto* hud = dynamic_cast<app::MainInplay*>(screen->childByTag(ui::SceneId::kHeadUpDisplay)))
            hud->disableTouch();
    }
    app::InitTouchValue();
    if (screen) screen->addPopup(app::MainRelay::create(), ui::SceneId::kContinue);
}

void FadeOut() {
    app::MainScene* screen = app::RunningMainScene();
    if (!screen || NowGameMode != GameModeStageDemo || !screen->indemo) return;
    screen->indemo->removeAllChildren();
}

}  // namespace game
