// Until the games-service popup is built: it does not open.
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

void UpdateLoginPopup(MenuScene*) {}
engine::RefPtr<MenuScene> PopupLoginCreate() { return nullptr; }

}  // namespace ui
