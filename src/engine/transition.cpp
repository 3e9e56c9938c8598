/*
 * Runs a scene change as a timed scene of its own: start takes the outgoing scene, onEnter enters
 * the incoming one and stops touch dispatch, update adds up time and visit passes the resulting
 * progress to a subclass's drawTransition. finish lets go of the outgoing scene and turns touches
 * back on; onExit calls it too, so the closing steps run however the transition ends.
 */
#include "engine/transition.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/director.h"

namespace engine {
namespace {

constexpr float kFullOpacity = 255;

std::uint8_t OpacityOf(float fraction) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * kFullOpacity));
}

}  // namespace

TransitionScene::TransitionScene(float duration, RefPtr<Scene> incoming)
    : m_in(std::move(incoming)), m_duration(std::max(0.0f, duration)) {}

float TransitionScene::progress() const {
    // A zero duration counts as complete at once, which also keeps 0 / 0 out of the division
    // below. With a duration of 2, 0.5 elapsed gives 0.25 and 3 elapsed is held at 1.
    if (m_duration <= 0) return 1;
    return static_cast<float>(std::min(1.0, m_elapsed / m_duration));
}

void TransitionScene::start(RefPtr<Scene> outgoing) {
    m_out = std::move(outgoing);
    if (m_out) m_out->onExitTransitionDidStart();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::instance().touchDispatcher().setDispatchEvents(false);
    if (m_in) m_in->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) { m_elapsed += dt; }

bool TransitionScene::isTimeUp() const { return m_elapsed >= m_duration; }

void TransitionScene::finish() {
    // finish can be reached twice, from the director and again from onExit; the flag goes up
    // before any callback, so the scenes get their exit and entry calls once.
    if (m_finished) return;
    m_finished = true;
    unscheduleUpdate();
    if (m_out) {
        if (m_out->isRunning()) m_out->onExit();
        m_out->cleanup();
    }
    m_out.reset();
    if (m_in) m_in->onEnterTransitionDidFinish();
    Director::instance().touchDispatcher().setDispatchEvents(true);
}

void TransitionScene::onExit() {
    // A transition leaves the screen only after finish (the director cuts a replaced one short), but
    // its scenes must not stay entered in any case.
    finish();
    Scene::onExit();
}

void TransitionScene::visit(Renderer& renderer, const Transform&) {
    drawTransition(renderer, Director::instance().canvas(), progress());
}

RefPtr<TransitionFade> TransitionFade::create(float duration, RefPtr<Scene> scene, Color3 colour) {
    if (!scene) return nullptr;
    return RefPtr<TransitionFade>(new TransitionFade(duration, std::move(scene), colour));
}

void TransitionFade::drawTransition(Renderer& renderer, Canvas* canvas, float progress) {
    const bool firstHalf = progress < 0.5f;
    Scene* shown = firstHalf ? outScene() : inScene();
    if (shown) shown->visit(renderer, Transform::identity());
    if (!canvas) return;
    // The cover reaches 1 at the halfway point, so the scenes swap behind solid colour. Progress
    // 0.25 gives 0.5, which OpacityOf rounds from 127.5 to 128.
    const float cover = firstHalf ? progress * 2 : (1 - progress) * 2;
    canvas->fillWindow(renderer, {m_colour.r, m_colour.g, m_colour.b, OpacityOf(cover)});
}

RefPtr<TransitionCrossFade> TransitionCrossFade::create(float duration, RefPtr<Scene> scene) {
    if (!scene) return nullptr;
    return RefPtr<TransitionCrossFade>(new TransitionCrossFade(duration, std::move(scene)));
}

void TransitionCrossFade::drawTransition(Renderer& renderer, Canvas* canvas, float progress) {
    if (!canvas) {
        if (inScene()) inScene()->visit(renderer, Transform::identity());
        return;
    }
    // Both scenes go into pictures first, so that neither shows through the other unblended.
    for (const auto& [which, scene] :
         {std::pair{ScenePicture::kIncoming, inScene()}, std::pair{ScenePicture::kOutgoing, outScene()}}) {
        if (!scene) continue;
        canvas->beginPicture(renderer, which);
        scene->visit(renderer, Transform::identity());
        canvas->endPicture(renderer, which);
    }
    if (inScene()) canvas->drawPicture(renderer, ScenePicture::kIncoming, OpacityOf(1));
    // Drawn last, over the opaque incoming picture, so this opacity alone sets the mix: progress
    // 0.25 gives 191 of 255.
    if (outScene()) canvas->drawPicture(renderer, ScenePicture::kOutgoing, OpacityOf(1 - progress));
}

}  // namespace engine
