/*
 * Does its work in update, ignoring the progress value and doing nothing without a target. Show
 * and Hide reverse into each other, while RemoveSelf and CallFunc define no reverse here.
 */
#include "engine/actions/instant.h"

#include "engine/node.h"

namespace engine {

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show); }
RefPtr<Action> Show::clone() const { return create(); }
RefPtr<Action> Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (Node* node = target()) node->setVisible(true);
}

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide); }
RefPtr<Action> Hide::clone() const { return create(); }
RefPtr<Action> Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (Node* node = target()) node->setVisible(false);
}

RefPtr<RemoveSelf> RemoveSelf::create() { return RefPtr<RemoveSelf>(new RemoveSelf); }
RefPtr<Action> RemoveSelf::clone() const { return create(); }
void RemoveSelf::update(float) {
    if (Node* node = target()) node->removeFromParent(true);
}

RefPtr<CallFunc> CallFunc::create(Function function) {
    return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    // The wrapper is never empty, even around an empty function, so the emptiness test has to sit
    // inside it.
    return create(Function([f = std::move(function)](Node*) {
        if (f) f();
    }));
}

// The copy shares what the function captured by pointer or reference, such as the object of a
// member-function form.
RefPtr<Action> CallFunc::clone() const { return create(m_function); }

void CallFunc::update(float) {
    Node* node = target();
    if (node && m_function) m_function(node);
}

}  // namespace engine
