// The popups the toolkit opens by itself: the message box, the options popup and the daily rubies.
#include "scenes/popup_box.h"
#include "scenes/popup_insignia.h"
#include "scenes/popup_option.h"
#include "ui/upcalls.h"

namespace ui {

engine::RefPtr<MenuScene> PopupBoxCreate(int kind, int argument) {
    return scenes::PopupBox::create(kind, argument);
}

engine::RefPtr<MenuScene> PopupMultiRubyCreate() { return scenes::PopupMultiRuby::create(); }

engine::RefPtr<MenuScene> PopupOptionCreate() { return scenes::PopupOption::create(); }

}  // namespace ui
