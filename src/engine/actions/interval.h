// Timed actions on a node's placement and colour, and the plain wait. The "To" forms go from the value
// the target has when the action starts to the given one; the "By" forms add the given change.
#pragma once

#include <cstdint>

#include "engine/actions/action.h"
#include "engine/geometry.h"

namespace engine {

// Fills time in a sequence; its duration is its whole effect, so the reverse is the same wait.
class DelayTime : public IntervalAction {
  public:
    static RefPtr<DelayTime> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void update(float) override {}

  private:
    using IntervalAction::IntervalAction;
};

// Moves along a straight line, at a steady rate unless an ease bends the progress.
class MoveBy : public IntervalAction {
  public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), m_delta(delta) {}
    // The full displacement at t = 1. MoveTo overwrites it at each start.
    Vec2 m_delta;
    // The position captured by startWithTarget; update adds a share of m_delta to it.
    Vec2 m_start;
};

// Reuses MoveBy's update by turning the end point into a displacement once the start is known.
class MoveTo : public MoveBy {
  public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    RefPtr<Action> clone() const override;
    // The start point is unknown until the action runs, so no reverse can be built; callers must
    // handle null.
    RefPtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  private:
    // The displacement is only a placeholder until startWithTarget fills it in.
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), m_end(position) {}
    // Kept apart from m_delta so that clones and restarts still know the destination.
    Vec2 m_end;
};

// Hops: the target moves by `delta` over the duration and rises `height` (a negative height dips) and
// back `jumps` times on the way, on parabolas.
class JumpBy : public IntervalAction {
  public:
    static RefPtr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : IntervalAction(duration), m_delta(delta), m_height(height), m_jumps(jumps) {}
    Vec2 m_delta;
    float m_height;
    // The count of hops spread evenly over the duration; with 0 the target just slides along the
    // line.
    int m_jumps;
    // The starting position without any lift; update adds both travel and lift to it.
    Vec2 m_start;
};

// Lands on a fixed point: JumpBy's hops with the displacement worked out at the start.
class JumpTo : public JumpBy {
  public:
    static RefPtr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    RefPtr<Action> clone() const override;
    // Null for the same reason as in MoveTo: the way back depends on a start not yet known.
    RefPtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

  private:
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), m_end(position) {}
    Vec2 m_end;
};

// Scales each axis linearly from its value at the start to a given end.
class ScaleTo : public IntervalAction {
  public:
    static RefPtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo(float duration, float x, float y) : IntervalAction(duration), m_endX(x), m_endY(y) {}
    // Final scales here, but factors in ScaleBy, which inherits the fields and gives them that
    // other meaning.
    float m_endX, m_endY;
    float m_startX = 1, m_startY = 1;
    // End minus start for each axis, set by startWithTarget. ScaleBy fills these its own way, and
    // the shared update needs nothing else.
    float m_deltaX = 0, m_deltaY = 0;
};

// Multiplies the scale the target has at the start.
class ScaleBy : public ScaleTo {
  public:
    static RefPtr<ScaleBy> create(float duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    using ScaleTo::ScaleTo;
};

// Turns to an angle the short way round (the start angle is taken modulo 360).
class RotateTo : public IntervalAction {
  public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateTo(float duration, float degrees) : IntervalAction(duration), m_end(degrees) {}
    // The requested angle as given, not reduced modulo 360.
    float m_end;
    float m_start = 0;
    // The signed turn chosen at the start, after the correction for the short way round.
    float m_delta = 0;
};

// Turns by a signed amount with no short-way correction, so 720 makes two full turns.
class RotateBy : public IntervalAction {
  public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateBy(float duration, float degrees) : IntervalAction(duration), m_delta(degrees) {}
    float m_delta;
    float m_start = 0;
};

// Fades linearly to a given opacity. The fixed-end fades below inherit its start and update and
// differ in their end value and in having a reverse.
class FadeTo : public IntervalAction {
  public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(float duration, std::uint8_t opacity) : IntervalAction(duration), m_end(opacity) {}
    // A byte, 0 for invisible to 255 for opaque; the interpolation between the ends is done in
    // float.
    std::uint8_t m_end;
    std::uint8_t m_start = 0;
};

// From the target's opacity to 255, and to 0.
class FadeIn : public FadeTo {
  public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Ends at 0 but leaves the node in place and its visible flag untouched; Hide or RemoveSelf must
// follow if more is wanted.
class FadeOut : public FadeTo {
  public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

  private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
