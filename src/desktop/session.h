// One run of the game on the desktop: the folders and the sound set up from the settings, the window
// opened, and the application started through the native entry points as the phone would start it. The
// `harvond` program runs its frames at 60 a second until the window closes or the game ends; the driver
// opens its session off screen and runs the frames itself. The desktop's stand-ins for the Java side are
// installed for the session's whole life, and answer between frames.
#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "desktop/game_server/server.h"
#include "desktop/input.h"
#include "desktop/settings.h"
#include "desktop/standins/java_side.h"
#include "desktop/stop.h"
#include "desktop/window.h"
#include "platform/sdl_audio.h"

namespace desktop {

class Session {
  public:
    struct Options {
        bool onScreen = true;
        std::string title = std::string(kWindowTitle);
    };

    // A failed start gives the one line to print.
    static std::variant<std::unique_ptr<Session>, Stop> start(const Settings& settings,
                                                              const Options& options);
    // Ends the application and closes the sound.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Window& window() { return *m_window; }
    WindowInput& input() { return m_input; }

    DesktopJavaSide& standIns() { return *m_standIns; }

    // One frame: the window's events, the stand-ins' answers that are due, the application's frame, the
    // picture shown. False once the window was closed, the game has ended or its start failed.
    bool frame();
    // Frames at 60 a second, sleeping in between, while frame() says go on.
    void run();
    // Why the game could not go on (a packaged file found missing or damaged once it was running).
    const std::optional<Stop>& failure() const { return m_failure; }

  private:
    Session(std::unique_ptr<platform::SdlAudioPlayer> audio, std::unique_ptr<Window> window);

    std::unique_ptr<platform::SdlAudioPlayer> m_audio;
    std::unique_ptr<Window> m_window;
    WindowInput m_input;
    DesktopJavaSide* m_standIns = nullptr;  // installed as the Java side, which owns it
    bool m_closed = false;
    std::optional<Stop> m_failure;
    std::unique_ptr<game_server::GameServer> m_gameServer;  // the embedded one, unless --server names one
};

}  // namespace desktop
