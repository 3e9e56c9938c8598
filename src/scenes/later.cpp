// The screens and popups of the shop, the games service, the cloud save, gift mail and multiplayer come
// later; until they do, the toolkit's questions about them have these answers: no such popup is open or
// opens, the multiplayer selection plays a quick match, the game server is not asked for gifts, and its
// results only end the wait.
#include "services/upcalls.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

bool IsSaveProgressPopup(const MenuScene*) { return false; }
int MenuMultiPlayMode() { return 0; }
void UpdateLoginPopup(MenuScene*) {}
void RequestMailList() {}
engine::RefPtr<MenuScene> PopupFlexCreate(bool) { return nullptr; }
engine::RefPtr<MenuScene> PopupSaveCreate() { return nullptr; }
void MultiCloseRoom() {}
void MultiClearInvite() {}
engine::RefPtr<MenuScene> PopupShopCreate() { return nullptr; }
bool IsShopPopup(const MenuScene*) { return false; }
void ShopChangeRuby(MenuScene*) {}
engine::RefPtr<MenuScene> PopupLoginCreate() { return nullptr; }
engine::RefPtr<MenuScene> PopupAttendCreate() { return nullptr; }

}  // namespace ui

namespace services {

void RequestMailCount() {}
// The cloud-save and gift-mail screens read these results; without them a result only ends the wait.
void AfterH7261Load(int) { ui::MenuScene::networkOff(); }
void AfterH7261Save(int) { ui::MenuScene::networkOff(); }
void AfterH7261MailCnt(int) {}
void AfterH7261MailList(int) { ui::MenuScene::networkOff(); }
void AfterH7261MailRecv(int, std::int32_t) { ui::MenuScene::networkOff(); }
void GiftTooMany() { ui::MenuScene::networkOff(); }

}  // namespace services
