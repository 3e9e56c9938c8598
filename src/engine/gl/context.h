// The OpenGL ES 2.0 context the engine draws with: an SDL2 window (hidden for tests and the driver, which
// set SDL_VIDEODRIVER=offscreen to run with no display) and its context. Every context made counts up the
// context generation, so GL objects can tell whether their names still belong to the live context.
// Closing the window unloads the GL driver, whose own allocations LeakSanitizer then reports; programs
// checked for leaks keep their context until they exit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::gl {

struct ContextOptions {
    std::string title = "harvond";
    int width = 640;  // window size in points
    int height = 1024;
    bool visible = false;
    bool resizable = false;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

class Context {
  public:
    // Opens the video subsystem, the window and its context, or gives null with the reason in `error`.
    static std::unique_ptr<Context> open(const ContextOptions& options, std::string* error = nullptr);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Throws the context away and makes a new one on the same window, as a phone does when it loses its
    // GL surface; every GL name made before is dead afterwards. False when no new context could be made.
    bool recreate();
    void swap();
    PixelSize windowSize() const;    // points
    PixelSize drawableSize() const;  // pixels
    SDL_Window* window() const { return m_window; }

  private:
    struct Private {};

  public:
    explicit Context(Private) {}

  private:
    bool makeContext();
    void dropContext();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

// The generation of the context that is current, 0 while there is none.
std::uint32_t ContextGeneration();
// True when a GL object made in `generation` may still be used or deleted.
inline bool IsLive(std::uint32_t generation) { return generation != 0 && generation == ContextGeneration(); }

}  // namespace engine::gl
