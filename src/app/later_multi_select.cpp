// Until the multiplayer plane selection is built, it is not.
#include "app/upcalls.h"

namespace app {

engine::RefPtr<ui::MenuScene> CreateMenuMulti(int) { return nullptr; }

}  // namespace app
