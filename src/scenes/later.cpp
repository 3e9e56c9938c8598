// The multiplayer screens come later; until they do, the toolkit's questions about them have these
// answers: the multiplayer selection plays a quick match, and there is no room to leave or invitation to
// decline.
#include "ui/upcalls.h"

namespace ui {

int MenuMultiPlayMode() { return 0; }
void MultiCloseRoom() {}
void MultiClearInvite() {}

}  // namespace ui
