/*
 * Turns frame times into progress for timed actions, one-shot application for instant ones, and
 * scaled time for Speed. startWithTarget() resets the state, so an action can be run again; step()
 * then calls update(), and isDone() reads what step() recorded. Speed passes each call on to its
 * inner action.
 */
#include "engine/actions/action.h"

#include <algorithm>

namespace engine {
namespace {

// See the scheduler: sums of frame times must not miss an end by a rounding error.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

void IntervalAction::step(float dt) {
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    const double d = duration();
    // A length of 0 goes straight to 1, avoiding the division. With a duration of 0.5 and frames
    // of 0.25, the steps give 0, 0.5 and 1; isDone() uses the same tolerance, so it turns true
    // with the last.
    const float t =
        d <= 0 || m_elapsed + kTimeTolerance >= d ? 1.0f : static_cast<float>(std::max(0.0, m_elapsed / d));
    update(t);
}

bool IntervalAction::isDone() const { return m_elapsed + kTimeTolerance >= duration(); }

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void InstantAction::step(float) {
    m_done = true;
    update(1);
}

RefPtr<Speed> Speed::create(RefPtr<Action> inner, float speed) {
    if (!inner) return nullptr;
    return RefPtr<Speed>(new Speed(std::move(inner), speed));
}

RefPtr<Action> Speed::clone() const { return create(m_inner->clone(), m_speed); }

RefPtr<Action> Speed::reverse() const {
    RefPtr<Action> inner = m_inner->reverse();
    return inner ? create(std::move(inner), m_speed) : nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

void Speed::step(float dt) { m_inner->step(dt * m_speed); }

bool Speed::isDone() const { return m_inner->isDone(); }

}  // namespace engine
