// The application object the engine calls at launch and when the application leaves the foreground or
// comes back to it. The launch code implements it; a host installs a factory for it before the first
// native init (natives.h), which creates the one object of the process.
#pragma once

namespace app {

class Application {
  public:
    virtual ~Application() = default;

    // Builds the first screen and starts the director with it; false when the application cannot run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace app
