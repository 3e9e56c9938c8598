// The multiplayer selection comes later; until it does, it plays a quick match.
#include "ui/upcalls.h"

namespace ui {

int MenuMultiPlayMode() { return 0; }

}  // namespace ui
