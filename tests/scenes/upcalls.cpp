// Recording stand-ins of what the screens need from the application above them: the loading layer, the
// gameplay layer's test and the services' hand-overs.
#include "scenes/recorded_upcalls.h"

#include "services/upcalls.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace scenes::testing {

Upcalls& Recorded() {
    static Upcalls upcalls;
    return upcalls;
}

}  // namespace scenes::testing

namespace ui {

engine::RefPtr<engine::Layer> MenuLoadCreate(int code) {
    scenes::testing::Recorded().loads.push_back(code);
    auto layer = engine::MakeRef<MenuScene>();
    layer->init(SceneId::kLoading, false);
    return layer;
}

bool IsGameplayLayer(const MenuScene* layer) {
    return layer && layer == scenes::testing::Recorded().gameplay;
}

void ResumeGameplay() { ++scenes::testing::Recorded().gameplayResumes; }
void GameplayControlsChanged() { ++scenes::testing::Recorded().controlRebuilds; }
void GameplayButtonsChanged() { ++scenes::testing::Recorded().buttonRebuilds; }

}  // namespace ui

namespace services {

bool ScreenUp() { return ui::MenuScene::getScene() != nullptr; }
bool ScreenUpWithoutTransition() { return ui::MenuScene::getSceneNoTransition() != nullptr; }
bool MainMenuShown() { return false; }
void NetworkOff() { ui::MenuScene::networkOff(); }
void CostSuccess(int pack, bool credited) {
    scenes::testing::Recorded().costSuccesses.push_back({pack, credited});
}
void CostFailed(int code) { scenes::testing::Recorded().costFailures.push_back(code); }
void LoginDelay(int) {}
void DelayOnScene(int code) { scenes::testing::Recorded().loads.push_back(code); }
bool FreezeGameplayScene() { return false; }

}  // namespace services
