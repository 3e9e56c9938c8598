// AppShell: the application object the engine launches. Its launch builds what every screen needs (sound,
// the screen metrics, the ad view, the first cipher key pieces, the sheet table) and starts the director
// with the logo scene; leaving the foreground stops the frames and the sound, and coming back starts them
// again, with a running game paused under the options popup.
#pragma once

#include <memory>

#include "app/application.h"

namespace app {

// While set (a store purchase owns the screen), going to the background and back changes nothing. The
// library never writes it.
extern bool IAP;

class AppShell final : public Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// Installs AppShell as the application the first native init creates (the hosts call it once at start).
void InstallAppShell();

}  // namespace app
