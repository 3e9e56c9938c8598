/*
 * Maps an action's progress to one frame index over all loops and hands that frame to the target
 * when the index changes. Starting may save the frame shown before, and stopping puts it back.
 * Both need target() set, so the base class starts first and stops last.
 */
#include "engine/actions/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {

RefPtr<Animation> Animation::create(std::vector<RefPtr<DisplayFrame>> frames, float delayPerFrame,
                                    unsigned loops) {
    std::erase_if(frames, [](const RefPtr<DisplayFrame>& f) { return f == nullptr; });
    return RefPtr<Animation>(new Animation(std::move(frames), delayPerFrame, loops));
}

// The duration is fixed here; changing the shared animation's frames or loops later only divides
// the same time differently.
Animate::Animate(RefPtr<Animation> animation)
    : IntervalAction(animation->duration() * static_cast<float>(animation->loops())),
      m_animation(std::move(animation)) {}

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    if (!animation) return nullptr;
    return RefPtr<Animate>(new Animate(std::move(animation)));
}

RefPtr<Action> Animate::clone() const { return create(m_animation); }

FrameTarget* Animate::frameTarget() const { return dynamic_cast<FrameTarget*>(target()); }

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No real index, so the first update shows its frame even when that is frame 0.
    m_shown = static_cast<std::size_t>(-1);
    FrameTarget* frames = frameTarget();
    m_original = frames && m_animation->restoreOriginalFrame() ? frames->displayFrame() : nullptr;
}

void Animate::stop() {
    FrameTarget* frames = frameTarget();
    if (frames && m_original) frames->setDisplayFrame(m_original.get());
    m_original.reset();
    IntervalAction::stop();
}

void Animate::update(float t) {
    FrameTarget* frames = frameTarget();
    const std::size_t count = m_animation->frames().size();
    const unsigned loops = m_animation->loops();
    if (!frames || count == 0 || loops == 0) return;
    // Frame k of the whole run (all loops) starts at k / (count × loops) of the duration.
    const std::size_t total = count * loops;
    const double position = std::clamp(static_cast<double>(t), 0.0, 1.0) * static_cast<double>(total);
    // A small tolerance, so that frame k shows from the frame time at which it is due.
    const auto k = std::min(total - 1, static_cast<std::size_t>(std::floor(position + 1e-4)));
    if (k == m_shown) return;
    m_shown = k;
    frames->setDisplayFrame(m_animation->frames()[k % count].get());
}

}  // namespace engine
