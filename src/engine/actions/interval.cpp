/*
 * Turns progress into positions, scales, angles and opacities. startWithTarget captures the
 * target's present value, and the To forms also work out their change there, so it must run before
 * update. Each update computes its value from that start, not from the previous step, so uneven
 * steps do no harm and rounding does not build up. clone passes on the creation arguments and none
 * of the captured state.
 */
#include "engine/actions/interval.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// ---- DelayTime ----

RefPtr<DelayTime> DelayTime::create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }
RefPtr<Action> DelayTime::clone() const { return create(duration()); }
RefPtr<Action> DelayTime::reverse() const { return create(duration()); }

// ---- Moves ----

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}
RefPtr<Action> MoveBy::clone() const { return create(duration(), m_delta); }
// Undoes the displacement from wherever the target stands when the reversed action starts, not
// from the original end point.
RefPtr<Action> MoveBy::reverse() const { return create(duration(), -m_delta); }

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->position();
}

void MoveBy::update(float t) {
    // Writes the whole position, so a change made to it by other code during the action is
    // overwritten at the next update.
    if (Node* node = target()) node->setPosition(m_start + m_delta * t);
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}
RefPtr<Action> MoveTo::clone() const { return create(duration(), m_end); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs m_start, which the base call has just captured. Recomputing the change at each start
    // lets the same action run again from another place.
    m_delta = m_end - m_start;
}

// ---- Jumps ----

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return RefPtr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}
RefPtr<Action> JumpBy::clone() const { return create(duration(), m_delta, m_height, m_jumps); }
RefPtr<Action> JumpBy::reverse() const { return create(duration(), -m_delta, m_height, m_jumps); }

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->position();
}

void JumpBy::update(float t) {
    Node* node = target();
    if (!node) return;
    // Each hop is the parabola 4 h f (1 - f) over its fraction f, peaking at h halfway.
    const float hops = t * static_cast<float>(m_jumps);
    // With 2 jumps at t = 0.25, hops is 0.5 and f is 0.5, giving the full height. At t = 0.5, hops
    // is 1 and f falls back to 0, so the target touches the line of travel between hops.
    const float f = hops - std::floor(hops);
    // Past the end the lift stays 0; otherwise an ease that overshoots 1 would begin an extra hop.
    const float lift = t >= 1 ? 0 : 4 * m_height * f * (1 - f);
    node->setPosition(m_start + m_delta * t + Vec2{0, lift});
}

RefPtr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return RefPtr<JumpTo>(new JumpTo(duration, position, height, jumps));
}
RefPtr<Action> JumpTo::clone() const { return create(duration(), m_end, m_height, m_jumps); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // As in MoveTo, the base call must come first because it sets m_start.
    m_delta = m_end - m_start;
}

// ---- Scales ----

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}
RefPtr<Action> ScaleTo::clone() const { return create(duration(), m_endX, m_endY); }

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_startX = target->scaleX();
    m_startY = target->scaleY();
    // The axes are kept apart, so a target scaled unevenly still reaches both end values at the
    // same time.
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
    if (Node* node = target()) node->setScale(m_startX + m_deltaX * t, m_startY + m_deltaY * t);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, scaleX, scaleY));
}
RefPtr<Action> ScaleBy::clone() const { return create(duration(), m_endX, m_endY); }
RefPtr<Action> ScaleBy::reverse() const {
    // A factor of 0 has no inverse, so there is no reversed action and the caller gets null.
    if (m_endX == 0 || m_endY == 0) return nullptr;
    return create(duration(), 1 / m_endX, 1 / m_endY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Skips ScaleTo's version on purpose of the arithmetic: here m_endX and m_endY are factors,
    // not final scales.
    IntervalAction::startWithTarget(target);
    m_startX = target->scaleX();
    m_startY = target->scaleY();
    // A start scale of 2 with factor 1.5 gives a change of 1, ending at 3. A start scale of 0
    // stays 0 whatever the factor.
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

// ---- Rotations ----

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}
RefPtr<Action> RotateTo::clone() const { return create(duration(), m_end); }

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // fmod keeps the sign, so 370 becomes 10 and -370 becomes -10. The first update writes this
    // reduced angle, which looks the same on screen.
    m_start = std::fmod(target->rotation(), 360.0f);
    m_delta = m_end - m_start;
    // From 350 to 10 the raw change is -340; adding 360 makes it +20. Only one turn is corrected,
    // so an end angle several turns away still spins.
    if (m_delta > 180) m_delta -= 360;
    if (m_delta < -180) m_delta += 360;
}

void RotateTo::update(float t) {
    if (Node* node = target()) node->setRotation(m_start + m_delta * t);
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}
RefPtr<Action> RotateBy::clone() const { return create(duration(), m_delta); }
RefPtr<Action> RotateBy::reverse() const { return create(duration(), -m_delta); }

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Kept without reducing it modulo 360, so the rotation goes on from the exact value and
    // changes beyond a full turn are carried out whole.
    m_start = target->rotation();
}

void RotateBy::update(float t) {
    if (Node* node = target()) node->setRotation(m_start + m_delta * t);
}

// ---- Fades ----

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}
RefPtr<Action> FadeTo::clone() const { return create(duration(), m_end); }

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->opacity();
}

void FadeTo::update(float t) {
    Node* node = target();
    if (!node) return;
    // An ease may overshoot the ends; opacity stays within its byte.
    const float value = std::clamp(Lerp(m_start, m_end, t), 0.0f, 255.0f);
    // Rounds to the nearest step, since a plain cast would cut 254.9 down to 254.
    node->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }
RefPtr<Action> FadeIn::clone() const { return create(duration()); }
// The reverse runs down to 0, not back to the opacity this fade started from.
RefPtr<Action> FadeIn::reverse() const { return FadeOut::create(duration()); }

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }
RefPtr<Action> FadeOut::clone() const { return create(duration()); }
RefPtr<Action> FadeOut::reverse() const { return FadeIn::create(duration()); }

}  // namespace engine
