/*
 * Keeps at most one live entry per node, holding its update flag and its timers, and steps them
 * all in update(). While m_updating is set, removal only marks things dead and new entries wait in
 * m_added, so the indices used by runUpdates() and runTimers() stay valid. compact() then erases
 * the dead and takes in the new. Entries hold plain node pointers, so a node must call
 * unscheduleAll() before it goes away.
 */
#include "engine/scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times add up in floating point; a callback due at 0.5 s must not slip a frame because thirty
// sixtieths came to 0.49999999.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// Dead entries are skipped, so a node removed and scheduled again within one frame gets a new
// entry. The pointer holds only until the list next grows or is compacted.
Scheduler::Entry* Scheduler::find(const Node* target) {
    for (std::vector<Entry>* list : {&m_entries, &m_added}) {
        for (Entry& entry : *list) {
            if (entry.target == target && !entry.dead) return &entry;
        }
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const Node* target) const {
    return const_cast<Scheduler*>(this)->find(target);
}

// `paused` counts only for a new entry; an existing one keeps its own pause state.
Scheduler::Entry& Scheduler::entryFor(Node* target, bool paused) {
    if (Entry* entry = find(target)) return *entry;
    std::vector<Entry>& list = m_updating ? m_added : m_entries;
    Entry fresh;
    fresh.target = target;
    fresh.paused = paused;
    list.push_back(std::move(fresh));
    return list.back();
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    Entry& entry = entryFor(target, paused);
    // The same priority again keeps the node's place; a new priority puts it behind the nodes
    // already scheduled at that priority.
    if (entry.hasUpdate && entry.priority == priority) return;
    entry.hasUpdate = true;
    entry.priority = priority;
    entry.updateOrder = m_nextUpdateOrder++;
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (Entry* entry = find(target)) entry->hasUpdate = false;
}

void Scheduler::schedule(Node* target, TimerKey key, std::function<void(float)> callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !callback) return;
    Entry& entry = entryFor(target, paused);
    for (Timer& timer : entry.timers) {
        if (!timer.dead && timer.key == key) {
            // Only the interval is taken over: the new callback, repeat count and delay are
            // ignored while a live timer has this key.
            timer.interval = std::max(0.0f, interval);
            return;
        }
    }
    Timer timer;
    timer.key = key;
    timer.callback = std::move(callback);
    timer.interval = std::max(0.0f, interval);
    timer.delay = std::max(0.0f, delay);
    timer.repeat = repeat;
    timer.waitingForDelay = delay > 0;
    // runTimers() may still reach this entry in the current frame; the flag holds the timer back
    // until compact() clears it.
    timer.fresh = m_updating;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, TimerKey key) {
    Entry* entry = find(target);
    if (!entry) return;
    for (Timer& timer : entry->timers) {
        // Only marked, because runTimers() may be in the middle of this vector.
        if (timer.key == key) timer.dead = true;
    }
}

bool Scheduler::isScheduled(const Node* target, TimerKey key) const {
    const Entry* entry = find(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const Timer& timer) { return !timer.dead && timer.key == key; });
}

void Scheduler::unscheduleAllTimers(Node* target) {
    if (Entry* entry = find(target)) {
        for (Timer& timer : entry->timers) timer.dead = true;
    }
}

void Scheduler::unscheduleAll(Node* target) {
    if (Entry* entry = find(target)) {
        entry->dead = true;
        for (Timer& timer : entry->timers) timer.dead = true;
    }
    // During a frame the dead flag is enough, as both loops test it before they touch the target.
    if (!m_updating) compact();
}

void Scheduler::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const {
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void Scheduler::update(float dt) {
    const float scaled = dt * m_timeScale;
    m_updating = true;
    runUpdates(scaled);
    runTimers(scaled);
    m_updating = false;
    compact();
}

void Scheduler::runUpdates(float dt) {
    // Entries are looked up by index on each call: a callback may add entries (to m_added) but never
    // moves m_entries.
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].hasUpdate) indices.push_back(i);
    }
    // updateOrder breaks ties because std::sort does not keep equal elements in order.
    std::sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
        const Entry& x = m_entries[a];
        const Entry& y = m_entries[b];
        return x.priority != y.priority ? x.priority < y.priority : x.updateOrder < y.updateOrder;
    });
    for (const std::size_t i : indices) {
        Entry& entry = m_entries[i];
        // Checked again here because an earlier callback in this loop may have removed, paused or
        // unscheduled the node.
        if (entry.dead || entry.paused || !entry.hasUpdate) continue;
        RefPtr<Node> keep(entry.target);
        keep->update(dt);
    }
}

void Scheduler::runTimers(float dt) {
    for (std::size_t e = 0; e < m_entries.size(); ++e) {
        if (m_entries[e].dead || m_entries[e].paused) continue;
        RefPtr<Node> keep(m_entries[e].target);
        // Timers scheduled by a callback go to the end of this same vector; count only the old ones.
        const std::size_t count = m_entries[e].timers.size();
        for (std::size_t t = 0; t < count; ++t) {
            if (m_entries[e].timers[t].fresh) continue;
            Entry& entry = m_entries[e];
            // A callback that pauses or removes its own node also stops that node's remaining
            // timers for this frame.
            if (entry.dead || entry.paused) break;
            Timer& timer = entry.timers[t];
            if (timer.dead) continue;
            timer.elapsed += dt;
            // With delay 2 and interval 0.5 the first call comes at 2 s, the next at 2.5 s;
            // without a delay the first call waits one interval.
            const double due = timer.waitingForDelay ? timer.delay : timer.interval;
            if (timer.elapsed + kTimeTolerance < due) continue;
            // Read before the trim below: at interval 0.5 and elapsed 0.52 the callback gets 0.52
            // and 0.02 is carried over.
            const auto passed = static_cast<float>(timer.elapsed);
            // Carry the overshoot so that a steady interval keeps its rhythm, but never more than one
            // interval: a long frame calls once, it does not catch up.
            timer.elapsed = std::clamp(timer.elapsed - due, 0.0, timer.interval);
            timer.waitingForDelay = false;
            // `calls` does not yet include this call: with repeat 2 the calls see 0, 1 and 2, and
            // the third is the last.
            const bool last = timer.repeat != kRepeatForever && timer.calls >= timer.repeat;
            ++timer.calls;
            // Marked before the call, so a callback that schedules its own key again gets a new
            // timer.
            if (last) timer.dead = true;
            // The callback may reallocate the timer vector: copy what is called.
            const std::function<void(float)> callback = timer.callback;
            callback(passed);
        }
    }
}

void Scheduler::compact() {
    for (Entry& entry : m_entries) {
        std::erase_if(entry.timers, [](const Timer& timer) { return timer.dead; });
        for (Timer& timer : entry.timers) timer.fresh = false;
    }
    // An entry with nothing scheduled goes even if paused; its pause state is lost, and the next
    // schedule call supplies it anew.
    std::erase_if(m_entries, [](const Entry& entry) {
        return entry.dead || (!entry.hasUpdate && entry.timers.empty());
    });
    for (Entry& entry : m_added) {
        if (entry.dead) continue;
        std::erase_if(entry.timers, [](const Timer& timer) { return timer.dead; });
        for (Timer& timer : entry.timers) timer.fresh = false;
        m_entries.push_back(std::move(entry));
    }
    m_added.clear();
}

}  // namespace engine
