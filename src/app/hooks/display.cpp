// The hook that presents a finished arcade frame.
#include "app/hooks/empty.h"
#include "game/upcalls.h"
#include "ui/screen.h"
#include "video/bitmap.h"
#include "video/memory.h"
#include "video/renderer.h"

namespace game {

void DisplayUpdate() {
    app::KoreanStringPrintEnd();
    if (!ui::g_pGrp) return;
    video::tarnelsh_state_screen_update_tarnelsh(video::g_bitmap,
                                                 {0, video::kScreenWidth - 1, 0, video::kScreenHeight - 1});
    ui::g_pGrp->Display();
}

}  // namespace game
