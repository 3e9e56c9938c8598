// Until the multiplayer result is built, it is not.
#include "app/upcalls.h"

namespace app {

engine::RefPtr<ui::MenuScene> CreateMenuMulRes() { return nullptr; }

}  // namespace app
