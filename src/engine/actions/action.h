// Actions: changes of a node over time, run by the action manager once per frame. An action is started
// on one target and stepped with the frame's seconds until it is done; then it is stopped and dropped.
// A timed action maps its elapsed time to a progress t from 0 to 1 and applies `update(t)`; its first
// step counts no time (it starts where it was run). Instant actions apply once, at t = 1.
// Actions are reference-counted; `clone` gives a fresh copy to run elsewhere, `reverse` (where it
// exists, else null) the action that undoes it.
#pragma once

#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kNoTag = -1;

    virtual RefPtr<Action> clone() const = 0;
    virtual RefPtr<Action> reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target) { m_target = target; }
    virtual void stop() { m_target = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Applies the progress t (0..1; an ease may overshoot it).
    virtual void update(float t) = 0;

    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

  private:
    Node* m_target = nullptr;
    int m_tag = kNoTag;
};

// An action of known duration (0 for instant ones).
class FiniteTimeAction : public Action {
  public:
    float duration() const { return m_duration; }

  protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration) {}
    void setDuration(float duration) { m_duration = duration; }

  private:
    float m_duration;
};

class IntervalAction : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double elapsed() const { return m_elapsed; }

  protected:
    explicit IntervalAction(float duration) : FiniteTimeAction(duration) {}

  private:
    double m_elapsed = 0;
    bool m_firstTick = true;
};

class InstantAction : public FiniteTimeAction {
  public:
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;

  protected:
    InstantAction() : FiniteTimeAction(0) {}

  private:
    bool m_done = false;
};

// Runs its inner action faster (speed above 1) or slower; the frame's seconds are multiplied.
class Speed : public Action {
  public:
    static RefPtr<Speed> create(RefPtr<Action> inner, float speed);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float) override {}

    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }

  private:
    Speed(RefPtr<Action> inner, float speed) : m_inner(std::move(inner)), m_speed(speed) {}
    RefPtr<Action> m_inner;
    float m_speed;
};

}  // namespace engine
