// Until the gift-mail popup is built: the game server is not asked for gifts, and its results only end
// the wait.
#include <cstdint>

#include "services/upcalls.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

void RequestMailList() {}

}  // namespace ui

namespace services {

void RequestMailCount() {}
void AfterH7261MailCnt(int) {}
void AfterH7261MailList(int) { ui::MenuScene::networkOff(); }
void AfterH7261MailRecv(int, std::int32_t) { ui::MenuScene::networkOff(); }
void GiftTooMany() { ui::MenuScene::networkOff(); }

}  // namespace services
