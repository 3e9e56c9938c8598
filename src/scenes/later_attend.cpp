// Until the attendance popup is built: it does not open.
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

engine::RefPtr<MenuScene> PopupAttendCreate() { return nullptr; }

}  // namespace ui
