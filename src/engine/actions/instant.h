// Instant actions: they act once, in the step they are reached (in a sequence: when the actions before
// them have ended).
#pragma once

#include <functional>

#include "engine/actions/action.h"

namespace engine {

class Show : public InstantAction {
  public:
    static RefPtr<Show> create();
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void update(float t) override;
};

class Hide : public InstantAction {
  public:
    static RefPtr<Hide> create();
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;
    void update(float t) override;
};

// Takes the target out of its parent (ending its actions and callbacks, this one's sequence included).
class RemoveSelf : public InstantAction {
  public:
    static RefPtr<RemoveSelf> create();
    RefPtr<Action> clone() const override;
    void update(float t) override;
};

// Calls a function with the target. The member-function forms keep a plain pointer to the object they
// call: the object must outlive the action (it is usually the target or one of its ancestors).
class CallFunc : public InstantAction {
  public:
    using Function = std::function<void(Node* target)>;

    static RefPtr<CallFunc> create(Function function);
    static RefPtr<CallFunc> create(std::function<void()> function);
    template <class T>
    static RefPtr<CallFunc> create(T* object, void (T::*member)()) {
        return create([object, member](Node*) { (object->*member)(); });
    }
    template <class T, class N>
    static RefPtr<CallFunc> create(T* object, void (T::*member)(N*)) {
        return create([object, member](Node* target) { (object->*member)(static_cast<N*>(target)); });
    }
    // Calls `member(target, data)`; the action holds a reference to `data`.
    template <class T, class N, class D>
    static RefPtr<CallFunc> create(T* object, void (T::*member)(N*, D*), RefPtr<D> data) {
        return create(
            [object, member, data](Node* target) { (object->*member)(static_cast<N*>(target), data.get()); });
    }

    RefPtr<Action> clone() const override;
    void update(float t) override;

  private:
    explicit CallFunc(Function function) : m_function(std::move(function)) {}
    Function m_function;
};

}  // namespace engine
