// Until the shop is built: no shop popup opens.
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

engine::RefPtr<MenuScene> PopupShopCreate() { return nullptr; }
bool IsShopPopup(const MenuScene*) { return false; }
void ShopChangeRuby(MenuScene*) {}

}  // namespace ui
