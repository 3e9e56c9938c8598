// The options popup over a running game: freezing the game under it when the application leaves the
// foreground or comes back to it (the services' GameManager::Pause asks for it), running it again when
// the popup closes, and taking the options it changed into the pad and the head-up display's buttons.
#include "app/main_inplay.h"
#include "app/main_scene.h"
#include "scenes/popup_option.h"
#include "services/upcalls.h"
#include "ui/upcalls.h"

namespace {

app::MainInplay* HeadUpDisplayOf(app::MainScene& scene) {
    return dynamic_cast<app::MainInplay*>(scene.childByTag(ui::SceneId::kHeadUpDisplay));
}

}  // namespace

namespace services {

bool FreezeGameplayScene() {
    app::MainScene* scene = app::RunningMainScene();
    if (!scene || app::MainScene::touchPause) return false;
    if (app::MainInplay* hud = HeadUpDisplayOf(*scene)) {
        hud->disableTouch();
        hud->addPopup(scenes::PopupOption::create(), ui::SceneId::kOptions);
    }
    app::MainScene::touchPause = true;
    return true;
}

}  // namespace services

namespace ui {

void ResumeGameplay() { app::MainScene::touchPause = false; }

void GameplayControlsChanged() {
    if (app::MainScene* scene = app::RunningMainScene()) scene->touchContorlInit();
}

void GameplayButtonsChanged() {
    app::MainScene* scene = app::RunningMainScene();
    if (app::MainInplay* hud = scene ? HeadUpDisplayOf(*scene) : nullptr) hud->initButton(false);
}

}  // namespace ui
