// The scheduler: per-frame updates and timed callbacks of nodes, stepped once per frame by the director.
// Updates run in priority order (lower first, equal ones in the order scheduled), then the timed
// callbacks in the order scheduled. A target can be paused and resumed (nodes pause while out of the
// running tree), and a time scale stretches every frame's seconds. Callbacks may schedule, unschedule or
// destroy nodes, their own included: what is scheduled during a frame runs from the next frame on, and
// the scheduler keeps the node it calls alive during the call.
#pragma once

#include <functional>
#include <vector>

#include "engine/node.h"

namespace engine {

class Scheduler {
  public:
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    // See Node::schedule. Scheduling a key again keeps its progress and takes the new interval.
    void schedule(Node* target, TimerKey key, std::function<void(float)> callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Node* target, TimerKey key);
    bool isScheduled(const Node* target, TimerKey key) const;
    // Timers only; the update stays.
    void unscheduleAllTimers(Node* target);
    // Timers and update: what a node does when it is cleaned up or destroyed.
    void unscheduleAll(Node* target);

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // One frame: `dt` seconds before the time scale.
    void update(float dt);

  private:
    struct Timer {
        TimerKey key;
        std::function<void(float)> callback;
        double interval = 0;
        double delay = 0;
        unsigned repeat = 0;  // further calls after the first
        unsigned calls = 0;
        double elapsed = 0;  // since the last call (or since it was scheduled)
        bool waitingForDelay = false;
        bool fresh = false;  // scheduled during this frame: runs from the next one
        bool dead = false;
    };
    struct Entry {
        Node* target = nullptr;
        bool paused = false;
        bool hasUpdate = false;
        int priority = 0;
        unsigned long long updateOrder = 0;
        std::vector<Timer> timers;
        bool dead = false;
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    Entry& entryFor(Node* target, bool paused);
    void runUpdates(float dt);
    void runTimers(float dt);
    void compact();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;  // scheduled during a frame
    unsigned long long m_nextUpdateOrder = 0;
    float m_timeScale = 1;
    bool m_updating = false;
};

}  // namespace engine
