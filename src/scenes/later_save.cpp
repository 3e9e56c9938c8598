// Until the cloud-save popups are built: they do not open, and the game server's results only end the wait.
#include "services/upcalls.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

bool IsSaveProgressPopup(const MenuScene*) { return false; }
engine::RefPtr<MenuScene> PopupFlexCreate(bool) { return nullptr; }
engine::RefPtr<MenuScene> PopupSaveCreate() { return nullptr; }

}  // namespace ui

namespace services {

void AfterH7261Load(int) { ui::MenuScene::networkOff(); }
void AfterH7261Save(int) { ui::MenuScene::networkOff(); }

}  // namespace services
