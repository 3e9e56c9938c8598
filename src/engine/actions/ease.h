// Eases: a timed action whose progress is bent by a curve. `In` curves start slowly, `Out` curves end
// slowly, `InOut` curves do both; back curves overshoot and elastic curves swing past the ends (so the
// inner action may see a progress below 0 or above 1).
#pragma once

#include "engine/actions/action.h"

namespace engine {

enum class EaseCurve {
    kIn,     // t^rate
    kOut,    // t^(1/rate)
    kInOut,  // t^rate on each half, mirrored
    kExponentialIn,
    kExponentialOut,
    kExponentialInOut,
    kBackIn,
    kBackOut,
    kBackInOut,
    kElasticIn,  // the parameter is the period
    kElasticOut,
    kElasticInOut,
};

// The curve at progress t (0..1); `parameter` is the rate of the rate curves and the period of the
// elastic ones, unused by the others.
float EaseValue(EaseCurve curve, float parameter, float t);

class Ease : public IntervalAction {
  public:
    static constexpr float kDefaultElasticPeriod = 0.3f;

    static RefPtr<Ease> create(EaseCurve curve, RefPtr<IntervalAction> inner, float parameter = 0);
    RefPtr<Action> clone() const override;
    // The reversed inner action under the mirrored curve (In and Out swap).
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseCurve curve() const { return m_curve; }

  private:
    Ease(EaseCurve curve, RefPtr<IntervalAction> inner, float parameter);
    EaseCurve m_curve;
    RefPtr<IntervalAction> m_inner;
    float m_parameter;
};

inline RefPtr<Ease> EaseIn(RefPtr<IntervalAction> a, float rate) {
    return Ease::create(EaseCurve::kIn, std::move(a), rate);
}
inline RefPtr<Ease> EaseOut(RefPtr<IntervalAction> a, float rate) {
    return Ease::create(EaseCurve::kOut, std::move(a), rate);
}
inline RefPtr<Ease> EaseInOut(RefPtr<IntervalAction> a, float rate) {
    return Ease::create(EaseCurve::kInOut, std::move(a), rate);
}
inline RefPtr<Ease> EaseExponentialIn(RefPtr<IntervalAction> a) {
    return Ease::create(EaseCurve::kExponentialIn, std::move(a));
}
inline RefPtr<Ease> EaseExponentialOut(RefPtr<IntervalAction> a) {
    return Ease::create(EaseCurve::kExponentialOut, std::move(a));
}
inline RefPtr<Ease> EaseExponentialInOut(RefPtr<IntervalAction> a) {
    return Ease::create(EaseCurve::kExponentialInOut, std::move(a));
}
inline RefPtr<Ease> EaseBackIn(RefPtr<IntervalAction> a) {
    return Ease::create(EaseCurve::kBackIn, std::move(a));
}
inline RefPtr<Ease> EaseBackOut(RefPtr<IntervalAction> a) {
    return Ease::create(EaseCurve::kBackOut, std::move(a));
}
inline RefPtr<Ease> EaseBackInOut(RefPtr<IntervalAction> a) {
    return Ease::create(EaseCurve::kBackInOut, std::move(a));
}
inline RefPtr<Ease> EaseElasticIn(RefPtr<IntervalAction> a, float period = Ease::kDefaultElasticPeriod) {
    return Ease::create(EaseCurve::kElasticIn, std::move(a), period);
}
inline RefPtr<Ease> EaseElasticOut(RefPtr<IntervalAction> a, float period = Ease::kDefaultElasticPeriod) {
    return Ease::create(EaseCurve::kElasticOut, std::move(a), period);
}
inline RefPtr<Ease> EaseElasticInOut(RefPtr<IntervalAction> a, float period = Ease::kDefaultElasticPeriod) {
    return Ease::create(EaseCurve::kElasticInOut, std::move(a), period);
}

}  // namespace engine
