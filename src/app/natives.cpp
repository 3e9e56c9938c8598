/*
 * Keeps one set of drawing objects and one application in g_natives and passes the host's calls on
 * to the director. The first nativeInit builds the renderer and canvas and then launches the
 * application; a later one finds the renderer in place and restores GL state instead. Each
 * nativeRender turns clock readings into a time step, and the touch calls share one path into the
 * director. ShutDown undoes the set-up but keeps the factory, so another nativeInit can start
 * again.
 */
#include "app/natives.h"

#include <chrono>
#include <optional>
#include <vector>

#include "app/host_info.h"
#include "app/notifications.h"
#include "engine/bitmap_font.h"
#include "engine/director.h"
#include "engine/gl/gl_canvas.h"
#include "engine/shader_cache.h"
#include "engine/texture_cache.h"
#include "platform/clock.h"

namespace app {
namespace {

struct Natives {
    ApplicationFactory factory;
    std::unique_ptr<Application> application;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::GlCanvas> canvas;
    // Empty means the whole frame; a value set before nativeInit waits here until SetUpDrawing
    // applies it.
    std::optional<engine::PixelRect> viewport;
    std::optional<platform::Nanoseconds> lastFrame;
};

Natives g_natives;

bool HasGlView() { return g_natives.renderer != nullptr; }

void ApplyViewport() {
    if (!g_natives.canvas) return;
    const engine::Size size = engine::Director::instance().winSize();
    const engine::PixelRect whole{0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
    g_natives.canvas->setFrame(size, g_natives.viewport.value_or(whole));
}

// The caches that keep what nothing shows any more; textures still shown stay with their sprites.
void PurgeCachedData() {
    engine::BitmapFont::purgeCache();
    engine::TextureCache::instance().removeAllTextures();
}

void SetUpDrawing(int width, int height) {
    engine::Director& director = engine::Director::instance();
    // The size must be set before ApplyViewport, which reads it back from the director.
    director.setWinSize({static_cast<float>(width), static_cast<float>(height)});
    g_natives.renderer = std::make_unique<engine::Renderer>();
    g_natives.canvas = std::make_unique<engine::GlCanvas>();
    ApplyViewport();
    // The director gets plain pointers while g_natives keeps ownership, so ShutDown has to clear
    // them before it destroys the objects.
    director.setDrawing(g_natives.renderer.get(), g_natives.canvas.get());
    director.setPurgeCachedData(PurgeCachedData);
}

void Launch() {
    engine::Director::instance().startAnimation();
    if (!g_natives.factory) return;
    // Stored before the launch call, so TheApplication already answers while the application
    // launches. It also stays stored when the launch reports failure.
    g_natives.application = g_natives.factory();
    if (g_natives.application && !g_natives.application->applicationDidFinishLaunching()) {
        ReportStartFailure("the application could not launch (the log above tells why)");
    }
}

void RestoreGlState() {
    // What the renderer remembers belongs to the lost context, so it is dropped before anything is
    // loaded again. The notification comes last, so that observers find shaders and textures
    // already reloaded.
    g_natives.renderer->invalidateState();
    engine::ShaderCache::instance().reloadDefaultShaders();
    engine::TextureCache::instance().reloadAllTextures();
    PostNotification(kEventComeToForeground);
}

void Touch(engine::TouchPhase phase, std::span<const engine::TouchPoint> points) {
    // The points are copied, so the caller's span, often over a local variable, need not outlive
    // the call.
    engine::Director::instance().handleTouches(phase,
                                               std::vector<engine::TouchPoint>(points.begin(), points.end()));
}

}  // namespace

void InstallApplication(ApplicationFactory factory) { g_natives.factory = std::move(factory); }

Application* TheApplication() { return g_natives.application.get(); }

void nativeInit(int width, int height) {
    if (HasGlView()) {
        RestoreGlState();
        return;
    }
    SetUpDrawing(width, height);
    Launch();
}

void nativeRender() {
    engine::Director& director = engine::Director::instance();
    const platform::Nanoseconds now = platform::MonotonicNow();
    float dt = 0;
    // Two animated frames at 1.000 s and 1.016 s give 0.016. When the director stands still
    // lastFrame is emptied, so the stopped time does not arrive as one big step.
    if (g_natives.lastFrame && director.isAnimating()) {
        dt = std::chrono::duration<float>(now - *g_natives.lastFrame).count();
    }
    g_natives.lastFrame = director.isAnimating() ? std::optional(now) : std::nullopt;
    director.step(dt);
}

void nativeTouchesBegin(int id, float x, float y) {
    const engine::TouchPoint point{id, {x, y}};
    Touch(engine::TouchPhase::kBegan, std::span(&point, 1));
}

void nativeTouchesMove(std::span<const engine::TouchPoint> points) {
    Touch(engine::TouchPhase::kMoved, points);
}

void nativeTouchesEnd(int id, float x, float y) {
    const engine::TouchPoint point{id, {x, y}};
    Touch(engine::TouchPhase::kEnded, std::span(&point, 1));
}

void nativeTouchesCancel(std::span<const engine::TouchPoint> points) {
    Touch(engine::TouchPhase::kCancelled, points);
}

void nativeBackKey() { engine::Director::instance().backKey(); }

void nativeOnPause() {
    if (g_natives.application) g_natives.application->applicationDidEnterBackground();
}

void nativeOnResume() {
    if (g_natives.application) g_natives.application->applicationWillEnterForeground();
}

void SetFrameViewport(const engine::PixelRect& viewport) {
    g_natives.viewport = viewport;
    ApplyViewport();
}

void ShutDown() {
    engine::Director& director = engine::Director::instance();
    // The scene ends first, while the application and the drawing objects still exist.
    director.reset();
    g_natives.application.reset();
    director.setDrawing(nullptr, nullptr);
    director.setPurgeCachedData(nullptr);
    g_natives.canvas.reset();
    g_natives.renderer.reset();
    g_natives.viewport.reset();
    g_natives.lastFrame.reset();
    ResetHostInfo();
}

}  // namespace app
