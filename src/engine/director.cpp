#include "engine/director.h"

#include "engine/canvas.h"
#include "engine/transition.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes that outlive static destruction still unregister from it.
    static Director* director = new Director;
    return *director;
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (scene) m_pending = std::move(scene);
}

void Director::setDrawing(Renderer* renderer, Canvas* canvas) {
    m_renderer = renderer;
    m_canvas = canvas;
}

void Director::step(float dt) {
    const std::lock_guard lock(TheFrameLock());
    if (!m_animating) return;
    ++m_frames;
    m_posted.runPosted();
    m_scheduler.update(dt);
    m_actions.update(dt * m_scheduler.timeScale());
    if (auto* transition = dynamic_cast<TransitionScene*>(m_running.get()); transition && !m_pending) {
        if (transition->isTimeUp()) m_pending = RefPtr<Scene>(transition->inScene());
    }
    if (m_pending) swapScene();
    draw();
}

// 1. A running transition is cut short (or ends): its outgoing scene exits, its incoming one is entered
//    and becomes the running scene.
// 2. Then the pending scene, when it differs, replaces the running one: a transition starts over it
//    (the running scene keeps running beneath), any other scene makes it exit.
void Director::swapScene() {
    RefPtr<Scene> next = std::move(m_pending);
    if (auto* transition = dynamic_cast<TransitionScene*>(m_running.get())) {
        RefPtr<Scene> incoming(transition->inScene());
        transition->finish();
        transition->onExit();
        transition->cleanup();
        m_running = incoming;
    }
    if (next == m_running) return;
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        // A transition into the scene that runs already would enter it twice.
        if (transition->inScene() == m_running.get()) return;
        transition->start(m_running);
        m_running = next;
        m_running->onEnter();
        return;
    }
    if (m_running) {
        m_running->onExitTransitionDidStart();
        m_running->onExit();
        m_running->cleanup();
    }
    m_running = next;
    m_running->onEnter();
    m_running->onEnterTransitionDidFinish();
}

void Director::draw() {
    if (!m_renderer) return;
    if (m_canvas) m_canvas->beginFrame(*m_renderer);
    if (m_running) m_running->visit(*m_renderer, Transform::identity());
    if (m_overlay) m_overlay->visit(*m_renderer, Transform::identity());
    if (m_canvas) m_canvas->endFrame(*m_renderer);
}

void Director::setOverlay(RefPtr<Node> overlay) {
    const std::lock_guard lock(TheFrameLock());
    if (m_overlay) m_overlay->onExit();
    m_overlay = std::move(overlay);
    if (m_overlay) m_overlay->onEnter();
}

void Director::handleTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    const std::lock_guard lock(TheFrameLock());
    m_touches.handleTouches(phase, points);
}

void Director::backKey() {
    const std::lock_guard lock(TheFrameLock());
    m_deviceEvents.dispatchBackKey();
}

void Director::accelerate(const Acceleration& acceleration) {
    const std::lock_guard lock(TheFrameLock());
    m_deviceEvents.dispatchAcceleration(acceleration);
}

void Director::purgeCachedData() {
    if (m_purge) m_purge();
}

void Director::reset() {
    const std::lock_guard lock(TheFrameLock());
    m_pending.reset();
    if (m_running) {
        RefPtr<Scene> running = std::move(m_running);
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    if (m_overlay) {
        RefPtr<Node> overlay = std::move(m_overlay);
        overlay->onExit();
        overlay->cleanup();
    }
    m_touches.removeAllDelegates();
    m_touches.cancelAll();
    m_touches.setDispatchEvents(true);
    // Swapped out before they are destroyed: what they release may call back into the live ones.
    {
        Scheduler scheduler;
        ActionManager actions;
        DeviceEvents events;
        std::swap(scheduler, m_scheduler);
        std::swap(actions, m_actions);
        std::swap(events, m_deviceEvents);
    }
    m_posted.clear();
    m_frames = 0;
    m_animating = true;
    m_ended = false;
    m_scheduler.setTimeScale(1);
}

}  // namespace engine
