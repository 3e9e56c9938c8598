/*
 * Gives the hooks empty bodies, while PauseUpdate draws through the shared screen object when one
 * exists.
 */
#include "app/hooks/empty.h"

#include "ui/screen.h"

namespace app {

void PauseUpdate() {
    if (ui::g_pGrp) ui::g_pGrp->DisplayPause();
}
void CheckSprite(int) {}
void GameScore(int, int) {}
void UsedItem(int) {}
void IntroEnd(int) {}
void TutoClear(int) {}
void TutoDead(int) {}
void UseBomb(int) {}
void InitMultiMark(int) {}
void ShowMultiMark(int, int) {}
void InitShield(int) {}
void InitShieldHero(int) {}
void ShowShieldHero(int, int) {}
void HideShieldHero(int) {}
void ShowShieldPart(int, int) {}
void HideShieldPart(int) {}
void KoreanStringPrint(const std::uint16_t*) {}
void KoreanStringPrintEnd() {}
// Ends in the same hook DisplayUpdate calls first, so code added there would run from both.
void DummyUpdate() { KoreanStringPrintEnd(); }

}  // namespace app
