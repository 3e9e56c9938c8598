// What the application tells its hosts (host_info.h): the player's figures, whether the screen refuses
// touches, where the button that confirms closing the game is, and where the in-game bomb and charge
// buttons are for the desktop's key fingers.
#pragma once

namespace app {

// Installs the providers; the launch handler calls it once.
void InstallHostReports();
// Called by the head-up display each frame it draws: the buttons it shows now (none outside play).
void ReportInGameButtons(bool bombShown, bool chargeShown);

}  // namespace app
