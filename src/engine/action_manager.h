// The action manager: runs every node's actions once per frame, in the order they were run. A target's
// actions pause with it. An action may stop actions, its own included, or remove and destroy its
// target while it steps: the manager keeps the target and the action alive until the step returns and
// drops what was stopped once the frame's pass is over. Actions run during a pass start stepping in the
// next frame.
#pragma once

#include <vector>

#include "engine/actions/action.h"
#include "engine/node.h"

namespace engine {

class ActionManager {
  public:
    // Starts the action on the target at once.
    void addAction(const RefPtr<Action>& action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* actionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

  private:
    struct Entry {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;  // a stopped one is null until the pass is over
        bool paused = false;
        bool dead = false;
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void removeAt(Entry& entry, std::size_t index);
    void compact();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;
    bool m_updating = false;
};

}  // namespace engine
