// Hooks the arcade's board once called and this game does not use: each returns at once and changes
// nothing, except PauseUpdate, which shows the last picture again.
#pragma once

#include <cstdint>

namespace app {

void PauseUpdate();
void CheckSprite(int bank);
void GameScore(int player, int score);
void UsedItem(int item);
void IntroEnd(int stage);
void TutoClear(int step);
void TutoDead(int step);
void UseBomb(int player);
void InitMultiMark(int seat);
void ShowMultiMark(int seat, int shown);
void InitShield(int player);
void InitShieldHero(int player);
void ShowShieldHero(int player, int level);
void HideShieldHero(int player);
void ShowShieldPart(int player, int level);
void HideShieldPart(int player);
void KoreanStringPrint(const std::uint16_t* text);
void KoreanStringPrintEnd();
void DummyUpdate();

}  // namespace app
