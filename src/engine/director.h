// The director: the one running scene and the frame. The host calls `step` once per displayed frame with
// the frame's seconds (the desktop's clock, or the driver's virtual one); a step, under the frame lock,
// runs the posted work, the scheduler, the actions, swaps in a scene that was asked for, and draws the
// running scene through the Renderer. The host hands in input with the frame lock too (handleTouches,
// backKey, accelerate).
//
// replaceScene only notes the scene; the swap happens in the next step, so a handler may replace the scene
// in the middle of touch dispatch or of an action, and of two replacements before a swap the last wins.
#pragma once

#include <functional>

#include "engine/action_manager.h"
#include "engine/device_events.h"
#include "engine/frame_lock.h"
#include "engine/geometry.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/touch.h"

namespace engine {

class Canvas;
class Renderer;

class Director {
  public:
    static Director& instance();

    // ---- Scenes ----
    void runWithScene(RefPtr<Scene> scene) { replaceScene(std::move(scene)); }
    void replaceScene(RefPtr<Scene> scene);
    Scene* runningScene() const { return m_running.get(); }
    // The scene waiting for the next swap, or null.
    Scene* pendingScene() const { return m_pending.get(); }
    // A node of the host's drawn over every scene (null: none); it enters when set and exits when replaced.
    void setOverlay(RefPtr<Node> overlay);
    Node* overlay() const { return m_overlay.get(); }

    // ---- The frame ----
    void step(float dt);
    unsigned long long frameCount() const { return m_frames; }

    // The window in points (the design space every layout uses).
    Size winSize() const { return m_winSize; }
    void setWinSize(Size size) { m_winSize = size; }

    // The drawing side's renderer and canvas; without them a step draws nothing.
    void setDrawing(Renderer* renderer, Canvas* canvas);
    Renderer* renderer() const { return m_renderer; }
    Canvas* canvas() const { return m_canvas; }

    // ---- Input from the host ----
    void handleTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    void backKey();
    void accelerate(const Acceleration& acceleration);

    // ---- Work from other threads ----
    void post(std::function<void()> work) { m_posted.post(std::move(work)); }

    // ---- Settings the host reads ----
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double animationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool displayStats() const { return m_displayStats; }
    // While stopped (the application is in the background) a step does nothing.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Asks the host to close the application.
    void end() { m_ended = true; }
    bool hasEnded() const { return m_ended; }
    // Empties the drawing side's caches of what nothing uses (it installs the function).
    void setPurgeCachedData(std::function<void()> purge) { m_purge = std::move(purge); }
    void purgeCachedData();

    // Ends the running scene and forgets the pending one, every callback, action, touch handler and
    // posted work: a host that shuts down, and tests that start afresh.
    void reset();

    Scheduler& scheduler() { return m_scheduler; }
    ActionManager& actionManager() { return m_actions; }
    TouchDispatcher& touchDispatcher() { return m_touches; }
    DeviceEvents& deviceEvents() { return m_deviceEvents; }
    PostQueue& postQueue() { return m_posted; }

  private:
    Director() = default;
    void swapScene();
    void draw();

    RefPtr<Scene> m_running;
    RefPtr<Scene> m_pending;
    RefPtr<Node> m_overlay;
    Scheduler m_scheduler;
    ActionManager m_actions;
    TouchDispatcher m_touches;
    DeviceEvents m_deviceEvents;
    PostQueue m_posted;
    Renderer* m_renderer = nullptr;
    Canvas* m_canvas = nullptr;
    Size m_winSize{640, 1024};
    double m_animationInterval = 1.0 / 60;
    bool m_displayStats = false;
    bool m_animating = true;
    bool m_ended = false;
    std::function<void()> m_purge;
    unsigned long long m_frames = 0;
};

}  // namespace engine
