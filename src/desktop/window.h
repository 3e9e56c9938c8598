// The desktop's window: an SDL window with its OpenGL ES 2.0 context, on screen (resizable, first sized to
// the logical frame shrunk to fit the screen) or off screen (exactly the logical frame, for the driver).
// It letterboxes the logical frame into whatever size the window has, shows each frame without waiting
// for the monitor (the frame loop paces itself), and reads its picture back. A closed window is only
// hidden: its GL context lives to the end of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/letterbox.h"
#include "desktop/options.h"
#include "engine/gl/context.h"
#include "platform/picture.h"

struct SDL_Window;

namespace desktop {

inline constexpr std::string_view kWindowTitle = "Harvond 7261";

class Window {
  public:
    struct Options {
        WindowSize logical = kDefaultLogicalSize;
        bool onScreen = true;
        std::string title = std::string(kWindowTitle);
    };

    // Null, with the reason in `error`, when there is no display or no GL context.
    static std::unique_ptr<Window> open(const Options& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    engine::Size logicalSize() const;
    bool onScreen() const { return m_onScreen; }
    // The frame in the window as it is sized now.
    Letterbox letterbox() const;
    // Tells the drawing where the frame shows now.
    void updateViewport();
    // Shows what was drawn (on screen only; off screen the framebuffer keeps the last frame).
    void present();
    // The window's framebuffer as drawn so far, rows from the top, opaque.
    platform::Picture readPixels() const;

    SDL_Window* sdlWindow() const { return m_context->window(); }
    std::uint32_t sdlWindowId() const;

  private:
    Window(std::unique_ptr<engine::gl::Context> context, WindowSize logical, bool onScreen)
        : m_context(std::move(context)), m_logical(logical), m_onScreen(onScreen) {}

    std::unique_ptr<engine::gl::Context> m_context;
    WindowSize m_logical;
    bool m_onScreen;
};

}  // namespace desktop
