// One run of the game on the desktop: the folders and the sound set up from the settings, the window
// opened, and the application started through the native entry points as the phone would start it. The
// `harvond` program runs its frames at 60 a second until the window closes or the game ends; the driver
// opens its session off screen and runs the frames itself.
#pragma once

#include <memory>
#include <variant>

#include "desktop/input.h"
#include "desktop/settings.h"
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

    // One frame: the window's events, the application's frame, the picture shown. False once the window
    // was closed or the game has ended.
    bool frame();
    // Frames at 60 a second, sleeping in between, while frame() says go on.
    void run();

  private:
    Session(std::unique_ptr<platform::SdlAudioPlayer> audio, std::unique_ptr<Window> window);

    std::unique_ptr<platform::SdlAudioPlayer> m_audio;
    std::unique_ptr<Window> m_window;
    WindowInput m_input;
    bool m_closed = false;
};

}  // namespace desktop
