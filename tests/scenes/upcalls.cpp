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
void AskAboutInvitation() {}
void CostSuccess(int pack, bool credited) {
    scenes::testing::Recorded().costSuccesses.push_back({pack, credited});
}
void CostFailed(int code) { scenes::testing::Recorded().costFailures.push_back(code); }
void LoginDelay(int) {}
void DelayOnScene(int code) { scenes::testing::Recorded().loads.push_back(code); }
bool FreezeGameplayScene() { return false; }
// As the application answers: the wait ends with the network-failure box; gifts go through the currency.
void ShowNetworkFailure() {
    ui::MenuScene::networkOff();
    if (ui::MenuScene* top = ui::MenuScene::getPopup())
        top->addPopup(ui::PopupBoxCreate(0x1006, 0), ui::SceneId::kMessageBox);
}
bool CreditGift(std::int32_t cost) { return ui::MenuScene::addCost(cost); }

}  // namespace services
