// What the services need from the floors above them: the current screen's hand-over functions (they run
// their work on the frame thread a moment later), the gameplay scene's freeze, and the game server's
// results. The front end defines them; a test of the services links its own. Callers hold the frame lock.
#pragma once

#include <cstdint>

namespace services {

// Whether a screen (a menu scene) is up, and whether it is up with no transition running.
bool ScreenUp();
bool ScreenUpWithoutTransition();
// Whether the main menu has been shown in this run (its first-visit bit).
bool MainMenuShown();

// Ends the busy overlay of a network wait.
void NetworkOff();
// An invitation to a room arrived while a screen is up: the screen asks the player about it.
void AskAboutInvitation();
// Tells the current screen that ruby pack `pack` was bought; `credited` when the rubies were added,
// otherwise the pack waits in `firstruby` (the balance is at its cap).
void CostSuccess(int pack, bool credited);
void CostFailed(int code);
void LoginDelay(int result);
// Changes to scene `sceneCode` (0: the one the screen has stored) on the frame thread.
void DelayOnScene(int sceneCode);

// When the running scene is the gameplay scene and it is not frozen: switches its head-up display's touch
// off, opens the options popup over it and freezes it. False when there was nothing to pause.
bool FreezeGameplayScene();

// The game server's results, for the cloud-save and gift-mail screens (they end the busy overlay).
void AfterH7261Load(int result);
void AfterH7261Save(int result);
void AfterH7261MailCnt(int result);
void AfterH7261MailList(int result);
void AfterH7261MailRecv(int result, std::int32_t amount);
// Ends the busy overlay and opens the box "Unable to connect to network." on the top of the popups.
void ShowNetworkFailure();
// Credits a gift through the currency functions (saved, the bar refreshed); false when it would pass the cap.
bool CreditGift(std::int32_t cost);
// A gift was not credited, the balance being near its cap: the busy overlay ends, the gift-mail screen
// refreshes its list and says "Too many!!!".
void GiftTooMany();

}  // namespace services
