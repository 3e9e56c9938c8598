/*
 * Groups running actions by target and steps them once per update() call. addAction() puts an
 * action into its target's entry and starts it; it leaves when it is done or when a remove call
 * takes it out. While update() walks m_entries, m_updating makes the other methods keep that
 * list's shape: additions wait in m_added, and removals only null a slot or mark an entry dead.
 * compact() then sweeps both lists and merges them, so lookups made in between search both and
 * skip dead entries.
 */
#include "engine/action_manager.h"

#include <algorithm>

namespace engine {

// The result points into a vector, so it holds only until that vector grows or is compacted. For a
// target with an entry in each list, the one in m_entries wins.
ActionManager::Entry* ActionManager::find(const Node* target) {
    for (std::vector<Entry>* list : {&m_entries, &m_added}) {
        for (Entry& entry : *list) {
            if (entry.target == target && !entry.dead) return &entry;
        }
    }
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::addAction(const RefPtr<Action>& action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    // Taken for a target without an entry and, during a pass, for one whose entry lies in
    // m_entries. If target A adds an action from its own step, find() gives A's m_entries entry,
    // and the action goes to an m_added entry for A. An entry found in m_added is appended to
    // directly.
    if (!entry || (m_updating && entry >= m_entries.data() && entry < m_entries.data() + m_entries.size())) {
        // During a pass new actions wait in m_added, also for targets that already have actions.
        std::vector<Entry>& list = m_updating ? m_added : m_entries;
        Entry* waiting = nullptr;
        for (Entry& e : list) {
            if (e.target == target && !e.dead) waiting = &e;
        }
        if (!waiting) {
            Entry fresh;
            fresh.target = target;
            // A known target keeps its pause state; the argument counts only for a new one.
            fresh.paused = entry ? entry->paused : paused;
            list.push_back(std::move(fresh));
            waiting = &list.back();
        }
        entry = waiting;
    }
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

// The reference is moved out first, so the action outlives its slot while stop() runs. During a
// pass the slot stays as null: removing index 1 of three leaves index 2 in place for the loop in
// update().
void ActionManager::removeAt(Entry& entry, std::size_t index) {
    RefPtr<Action> action = std::move(entry.actions[index]);
    if (!m_updating) entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    if (action) action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (std::vector<Entry>* list : {&m_entries, &m_added}) {
        for (Entry& entry : *list) {
            if (entry.dead) continue;
            for (std::size_t i = 0; i < entry.actions.size(); ++i) {
                if (entry.actions[i].get() == action) {
                    removeAt(entry, i);
                    return;
                }
            }
        }
    }
}

// Removes the first match only; further actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::vector<Entry>* list : {&m_entries, &m_added}) {
        for (Entry& entry : *list) {
            if (entry.dead || entry.target != target) continue;
            for (std::size_t i = 0; i < entry.actions.size(); ++i) {
                if (entry.actions[i] && entry.actions[i]->tag() == tag) {
                    removeAt(entry, i);
                    return;
                }
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (std::vector<Entry>* list : {&m_entries, &m_added}) {
        for (Entry& entry : *list) {
            if (entry.dead || entry.target != target) continue;
            // Stopping may run code that looks the target up again; the entry is dead before that.
            entry.dead = true;
            std::vector<RefPtr<Action>> actions = std::move(entry.actions);
            entry.actions.clear();
            for (const RefPtr<Action>& action : actions) {
                if (action) action->stop();
            }
        }
    }
    // During a pass this is left to update(), whose loop relies on fixed indices.
    if (!m_updating) compact();
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    for (const std::vector<Entry>* list : {&m_entries, &m_added}) {
        for (const Entry& entry : *list) {
            if (entry.dead || entry.target != target) continue;
            for (const RefPtr<Action>& action : entry.actions) {
                if (action && action->tag() == tag) return action.get();
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    std::size_t n = 0;
    for (const std::vector<Entry>* list : {&m_entries, &m_added}) {
        for (const Entry& entry : *list) {
            if (entry.dead || entry.target != target) continue;
            n +=
                static_cast<std::size_t>(std::count_if(entry.actions.begin(), entry.actions.end(),
                                                       [](const RefPtr<Action>& a) { return a != nullptr; }));
        }
    }
    return n;
}

// During a pass a target can have an entry in each list. Both are set, because compact() takes the
// pause state of the added one.
void ActionManager::pauseTarget(Node* target) {
    for (std::vector<Entry>* list : {&m_entries, &m_added}) {
        for (Entry& entry : *list) {
            if (entry.target == target && !entry.dead) entry.paused = true;
        }
    }
}

void ActionManager::resumeTarget(Node* target) {
    for (std::vector<Entry>* list : {&m_entries, &m_added}) {
        for (Entry& entry : *list) {
            if (entry.target == target && !entry.dead) entry.paused = false;
        }
    }
}

void ActionManager::update(float dt) {
    m_updating = true;
    // m_entries neither grows nor shrinks during the pass, so indices stay valid.
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        if (m_entries[e].dead || m_entries[e].paused) continue;
        // Keeps the node alive through its own steps, even if one of them drops the last other
        // reference.
        RefPtr<Node> keepTarget(m_entries[e].target);
        for (std::size_t i = 0; i < m_entries[e].actions.size(); ++i) {
            Entry& entry = m_entries[e];
            if (entry.dead || entry.paused) break;
            RefPtr<Action> action = entry.actions[i];
            if (!action) continue;
            action->step(dt);
            // The step may have stopped it (its slot is then empty) or the whole target.
            Entry& after = m_entries[e];
            // dead is tested first: removing the whole target empties the vector, so index i would
            // be out of range.
            if (after.dead || after.actions[i] != action) continue;
            if (action->isDone()) removeAt(after, i);
        }
    }
    m_updating = false;
    compact();
}

void ActionManager::compact() {
    for (Entry& entry : m_entries) {
        std::erase_if(entry.actions, [](const RefPtr<Action>& a) { return a == nullptr; });
    }
    // Done before the merge, so a target whose old entry is dead or empty gets its waiting entry
    // moved to the end of m_entries instead of being joined to the old one.
    std::erase_if(m_entries, [](const Entry& entry) { return entry.dead || entry.actions.empty(); });
    for (Entry& added : m_added) {
        if (added.dead) continue;
        std::erase_if(added.actions, [](const RefPtr<Action>& a) { return a == nullptr; });
        Entry* existing = nullptr;
        for (Entry& entry : m_entries) {
            if (entry.target == added.target) existing = &entry;
        }
        if (existing) {
            for (RefPtr<Action>& action : added.actions) existing->actions.push_back(std::move(action));
            existing->paused = added.paused;
        } else if (!added.actions.empty()) {
            m_entries.push_back(std::move(added));
        }
    }
    m_added.clear();
}

}  // namespace engine
