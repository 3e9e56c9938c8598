#include "desktop/window.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/natives.h"

namespace desktop {
namespace {

// Room left on the screen for the window's frame and the desktop's panels.
constexpr int kScreenMargin = 48;
constexpr int kNoVerticalSync = 0;

engine::Size ToSize(WindowSize size) {
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

// The usable screen, less a margin; nothing when the display cannot tell.
std::optional<engine::Size> AvailableScreen() {
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return std::nullopt;
    return engine::Size{static_cast<float>(std::max(1, bounds.w - kScreenMargin)),
                        static_cast<float>(std::max(1, bounds.h - kScreenMargin))};
}

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// A window's GL context is never closed, only hidden: closing the last one unloads the GL driver while the
// driver still holds memory of its own, which the leak checks of the test builds then report.
void Park(std::unique_ptr<engine::gl::Context> context) {
    static auto* parked = new std::vector<std::unique_ptr<engine::gl::Context>>;
    SDL_HideWindow(context->window());
    parked->push_back(std::move(context));
}

// On X11 the video subsystem's start leaves a buffer of the D-Bus library that no pointer reaches, and
// it stays for the life of the process: the leak check of the sanitizer builds does not count it.
bool OpenVideo() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return opened;
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& options, std::string* error) {
    // The video subsystem is opened here already, to measure the screen before the window is made.
    if (!OpenVideo()) {
        if (error) *error = SdlError("no video device");
        return nullptr;
    }
    engine::Size size = ToSize(options.logical);
    if (options.onScreen) {
        if (const auto screen = AvailableScreen()) size = FitWindow(size, *screen);
    }
    engine::gl::ContextOptions contextOptions;
    contextOptions.title = options.title;
    contextOptions.width = static_cast<int>(size.width);
    contextOptions.height = static_cast<int>(size.height);
    contextOptions.visible = options.onScreen;
    contextOptions.resizable = options.onScreen;
    auto context = engine::gl::Context::open(contextOptions, error);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the context holds the subsystem open itself
    if (!context) return nullptr;
    SDL_GL_SetSwapInterval(kNoVerticalSync);
    return std::unique_ptr<Window>(new Window(std::move(context), options.logical, options.onScreen));
}

Window::~Window() { Park(std::move(m_context)); }

engine::Size Window::logicalSize() const { return ToSize(m_logical); }

Letterbox Window::letterbox() const {
    const engine::gl::PixelSize window = m_context->windowSize();
    const engine::gl::PixelSize drawable = m_context->drawableSize();
    return Letterbox(logicalSize(), {static_cast<float>(window.width), static_cast<float>(window.height)},
                     {static_cast<float>(drawable.width), static_cast<float>(drawable.height)});
}

void Window::updateViewport() { app::SetFrameViewport(letterbox().viewport()); }

void Window::present() {
    if (m_onScreen) m_context->swap();
}

platform::Picture Window::readPixels() const {
    const engine::gl::PixelSize drawable = m_context->drawableSize();
    platform::Picture picture;
    picture.width = drawable.width;
    picture.height = drawable.height;
    const std::size_t rowBytes = static_cast<std::size_t>(drawable.width) * platform::kPictureBytesPerPixel;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(drawable.height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable.width, drawable.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.pixels.resize(bottomUp.size());
    for (int row = 0; row < drawable.height; ++row) {
        const auto from =
            bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (drawable.height - 1 - row);
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
                  picture.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row);
    }
    constexpr std::size_t kAlpha = 3;
    for (std::size_t i = kAlpha; i < picture.pixels.size(); i += platform::kPictureBytesPerPixel) {
        picture.pixels[i] = 0xff;
    }
    return picture;
}

std::uint32_t Window::sdlWindowId() const { return SDL_GetWindowID(m_context->window()); }

}  // namespace desktop
