// The services' questions about the screens and their hand-overs to them (services/upcalls.h): each
// result goes to the screen that is up, whose hand-over runs the work on the frame thread a moment later.
#include "services/upcalls.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace services {
namespace {

// The first-visit bit the main menu sets.
constexpr std::uint32_t kMainMenuVisit = 4;
// The message box "Unable to connect to network." with its OK button.
constexpr int kNetworkFailureBox = 0x1006;

}  // namespace

bool ScreenUp() { return ui::MenuScene::getScene() != nullptr; }

bool ScreenUpWithoutTransition() { return ui::MenuScene::getSceneNoTransition() != nullptr; }

bool MainMenuShown() { return (ui::MenuScene::onceIn & kMainMenuVisit) != 0; }

void NetworkOff() { ui::MenuScene::networkOff(); }

void CostSuccess(int pack, bool credited) {
    if (ui::MenuScene* screen = ui::MenuScene::getSceneNoTransition()) screen->costSuccess(pack, credited);
}

void CostFailed(int code) {
    if (ui::MenuScene* screen = ui::MenuScene::getScene()) screen->costFailed(code);
}

void LoginDelay(int result) {
    if (ui::MenuScene* screen = ui::MenuScene::getSceneNoTransition()) screen->loginDelay(result);
}

void AskAboutInvitation() {
    if (ui::MenuScene* screen = ui::MenuScene::getScene()) screen->delayOnInvitation();
}

void DelayOnScene(int sceneCode) {
    if (ui::MenuScene* screen = ui::MenuScene::getScene()) screen->delayOnScene(sceneCode);
}

void ShowNetworkFailure() {
    ui::MenuScene::networkOff();
    ui::MenuScene* top = ui::MenuScene::getPopup();
    if (!top) return;
    if (auto box = ui::PopupBoxCreate(kNetworkFailureBox, 0)) top->addPopup(box, ui::SceneId::kMessageBox);
}

bool CreditGift(std::int32_t cost) { return ui::MenuScene::addCost(cost); }

}  // namespace services
