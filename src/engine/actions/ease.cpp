/*
 * Bends the progress of a timed action through a curve before passing it on. Ease runs the clock
 * with the inner action's duration, and each update() sends the result of EaseValue() to the inner
 * update(), so the inner action's own elapsed time stays unused. Starting and stopping are passed
 * on so that both share a target. Reversing swaps the curve for its counterpart as well as
 * reversing the inner action.
 */
#include "engine/actions/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// How far back curves swing past their ends (about a tenth of the way).
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve swings as far in each half as the one-sided curves do overall.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kExponentialSteepness = 10;

float ElasticIn(float t, float period) {
    // The formula only comes close to 0 at the start, since 2 to the power -10 is about 0.001, so
    // the ends are returned exactly.
    if (t == 0 || t == 1) return t;
    // A quarter period of shift puts the sine at -1 where the shifted t is 0, so the curve arrives
    // at exactly 1 there.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, kExponentialSteepness * t) * std::sin((t - s) * kTwoPi / period);
}

float ElasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    return std::pow(2.0f, -kExponentialSteepness * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

float ElasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    // Maps the halves to -1..0 and 0..1. At the middle the wave is -1, and both formulas give 0.5,
    // so they join without a jump.
    t = t * 2 - 1;
    const float wave = std::sin((t - s) * kTwoPi / period);
    if (t < 0) return -0.5f * std::pow(2.0f, kExponentialSteepness * t) * wave;
    return 0.5f * std::pow(2.0f, -kExponentialSteepness * t) * wave + 1;
}

EaseCurve Mirrored(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::kIn:
            return EaseCurve::kOut;
        case EaseCurve::kOut:
            return EaseCurve::kIn;
        case EaseCurve::kExponentialIn:
            return EaseCurve::kExponentialOut;
        case EaseCurve::kExponentialOut:
            return EaseCurve::kExponentialIn;
        case EaseCurve::kBackIn:
            return EaseCurve::kBackOut;
        case EaseCurve::kBackOut:
            return EaseCurve::kBackIn;
        case EaseCurve::kElasticIn:
            return EaseCurve::kElasticOut;
        case EaseCurve::kElasticOut:
            return EaseCurve::kElasticIn;
        // The in-out curves look the same from either end, so they stay as they are.
        default:
            return curve;
    }
}

}  // namespace

float EaseValue(EaseCurve curve, float parameter, float t) {
    switch (curve) {
        case EaseCurve::kIn:
            return std::pow(t, parameter);
        case EaseCurve::kOut:
            // The inverse of kIn: with parameter 2, kIn takes 0.5 to 0.25 and this takes 0.25 back
            // to 0.5.
            return std::pow(t, 1 / parameter);
        case EaseCurve::kInOut:
            t *= 2;
            // With parameter 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at
            // 0.5.
            return t < 1 ? 0.5f * std::pow(t, parameter) : 1 - 0.5f * std::pow(2 - t, parameter);
        case EaseCurve::kExponentialIn:
            return t == 0 ? 0 : std::pow(2.0f, kExponentialSteepness * (t - 1));
        case EaseCurve::kExponentialOut:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -kExponentialSteepness * t);
        case EaseCurve::kExponentialInOut:
            if (t == 0 || t == 1) return t;
            t = t * 2 - 1;
            return t < 0 ? 0.5f * std::pow(2.0f, kExponentialSteepness * t)
                         : 1 - 0.5f * std::pow(2.0f, -kExponentialSteepness * t);
        case EaseCurve::kBackIn:
            // Dips below zero before rising: t = 0.5 gives about -0.088, and t = 1 gives 1.
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case EaseCurve::kBackOut:
            t -= 1;
            return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
        case EaseCurve::kBackInOut:
            t *= 2;
            if (t < 1) return t * t * ((kBackInOutOvershoot + 1) * t - kBackInOutOvershoot) / 2;
            t -= 2;
            return t * t * ((kBackInOutOvershoot + 1) * t + kBackInOutOvershoot) / 2 + 1;
        case EaseCurve::kElasticIn:
            return ElasticIn(t, parameter);
        case EaseCurve::kElasticOut:
            return ElasticOut(t, parameter);
        case EaseCurve::kElasticInOut:
            return ElasticInOut(t, parameter);
    }
    return t;
}

// The base is initialised before the members, so the duration is read before inner is moved from.
Ease::Ease(EaseCurve curve, RefPtr<IntervalAction> inner, float parameter)
    : IntervalAction(inner->duration()), m_curve(curve), m_inner(std::move(inner)), m_parameter(parameter) {}

RefPtr<Ease> Ease::create(EaseCurve curve, RefPtr<IntervalAction> inner, float parameter) {
    if (!inner) return nullptr;
    const bool elastic = curve == EaseCurve::kElasticIn || curve == EaseCurve::kElasticOut ||
                         curve == EaseCurve::kElasticInOut;
    // A period of 0 would divide by zero.
    if (elastic && parameter <= 0) parameter = kDefaultElasticPeriod;
    return RefPtr<Ease>(new Ease(curve, std::move(inner), parameter));
}

RefPtr<Action> Ease::clone() const {
    return create(m_curve, RefPtr<IntervalAction>(static_cast<IntervalAction*>(m_inner->clone().get())),
                  m_parameter);
}

RefPtr<Action> Ease::reverse() const {
    RefPtr<Action> r = m_inner->reverse();
    if (!r) return nullptr;
    // The parameter is kept: it serves as exponent or period for the swapped curve just as before.
    return create(Mirrored(m_curve), RefPtr<IntervalAction>(static_cast<IntervalAction*>(r.get())),
                  m_parameter);
}

void Ease::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Ease::stop() {
    m_inner->stop();
    IntervalAction::stop();
}

// The back and elastic curves can send values below 0 or above 1, so an inner action has to cope
// with progress outside that range, as Animate does by clamping.
void Ease::update(float t) { m_inner->update(EaseValue(m_curve, m_parameter, t)); }

}  // namespace engine
