// Actions made of actions: one after another (Sequence), together (Spawn), a number of times (Repeat)
// and without end (RepeatForever). The parts must not be running elsewhere; clone them to reuse them.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

class Sequence : public IntervalAction {
  public:
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
    }
    RefPtr<Action> clone() const override;
    // The parts reversed, in reverse order; null when a part has no reverse.
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Progress runs forward only: parts that have ended are not taken back.
    void update(float t) override;

  private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<float> m_ends;  // end time of each part
    std::size_t m_current = 0;  // the part that runs; m_actions.size() when all ended
    bool m_currentStarted = false;
};

class Spawn : public IntervalAction {
  public:
    static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
    }
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_ended;
};

class Repeat : public IntervalAction {
  public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    unsigned timesDone() const { return m_done; }

  private:
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times;
    unsigned m_done = 0;
};

class RepeatForever : public Action {
  public:
    static RefPtr<RepeatForever> create(RefPtr<IntervalAction> action);
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void update(float) override {}

  private:
    explicit RepeatForever(RefPtr<IntervalAction> action) : m_inner(std::move(action)) {}
    RefPtr<IntervalAction> m_inner;
};

}  // namespace engine
