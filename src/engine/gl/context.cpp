/*
 * Opens an SDL window with an OpenGL ES 2.0 context and numbers each context made, so that GL
 * objects can compare the number they were made under with the current one. Once open has built
 * the Context object, a failed step just returns and the destructor undoes what was done.
 */
#include "engine/gl/context.h"

#include <SDL2/SDL.h>

namespace engine::gl {
namespace {

// Keeps counting when a context is dropped, so a number does not come back: the first context is
// 1, and a recreate sets the current generation to 0, then 2.
std::uint32_t g_lastGeneration = 0;
std::uint32_t g_currentGeneration = 0;

constexpr int kEsMajorVersion = 2;
constexpr int kEsMinorVersion = 0;

void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}

}  // namespace

std::uint32_t ContextGeneration() { return g_currentGeneration; }

std::unique_ptr<Context> Context::open(const ContextOptions& options, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, "no video device");
        return nullptr;
    }
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kEsMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kEsMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;

    // Built only after the subsystem started, because the destructor quits it.
    auto context = std::make_unique<Context>(Private{});
    context->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!context->m_window) {
        // The reason is read before the return, since the destructor makes further SDL calls.
        SetError(error, "no window");
        return nullptr;
    }
    if (!context->makeContext()) {
        SetError(error, "no OpenGL ES 2.0 context");
        return nullptr;
    }
    return context;
}

Context::~Context() {
    dropContext();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Context::makeContext() {
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) return false;
    SDL_GL_MakeCurrent(m_window, m_context);
    g_currentGeneration = ++g_lastGeneration;
    return true;
}

void Context::dropContext() {
    if (!m_context) return;
    SDL_GL_DeleteContext(m_context);
    m_context = nullptr;
    g_currentGeneration = 0;
}

// If no new context can be made, the generation stays 0 and IsLive is false for every older GL
// object.
bool Context::recreate() {
    dropContext();
    return makeContext();
}

void Context::swap() { SDL_GL_SwapWindow(m_window); }

PixelSize Context::windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(m_window, &size.width, &size.height);
    return size;
}

PixelSize Context::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(m_window, &size.width, &size.height);
    return size;
}

}  // namespace engine::gl
