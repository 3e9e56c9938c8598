/*
 * Runs groups of actions by driving their parts. Sequence, Spawn and Repeat are timed actions
 * themselves: they turn their own progress into that of each part and call the part's update()
 * directly, so the part's step() and elapsed time play no role. RepeatForever has no end and
 * therefore steps its inner action instead. A part can stop its whole group while it is applied,
 * which clears target(); the loops test this after such calls, before touching the part again.
 * Each part is paired with one start and one stop per run, tracked by the counters and flags.
 */
#include "engine/actions/composite.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kTimeTolerance = 1e-6;

float TotalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float total = 0;
    for (const RefPtr<FiniteTimeAction>& a : actions) total += a->duration();
    return total;
}

float LongestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float longest = 0;
    for (const RefPtr<FiniteTimeAction>& a : actions) longest = std::max(longest, a->duration());
    return longest;
}

std::vector<RefPtr<FiniteTimeAction>> WithoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return a == nullptr; });
    return actions;
}

// Each cast relies on a finite action cloning to a finite action. The temporary returned by
// clone() lives until the new RefPtr has taken its own reference.
std::vector<RefPtr<FiniteTimeAction>> Clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    for (const RefPtr<FiniteTimeAction>& a : actions) {
        copies.push_back(RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(a->clone().get())));
    }
    return copies;
}

// The reversed parts, or an empty list when one cannot be reversed.
std::vector<RefPtr<FiniteTimeAction>> Reverses(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (const RefPtr<FiniteTimeAction>& a : actions) {
        RefPtr<Action> r = a->reverse();
        // Callers notice the failure by comparing sizes, so an empty group still reverses to an
        // empty group.
        if (!r) return {};
        reversed.push_back(RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(r.get())));
    }
    return reversed;
}

}  // namespace

// ---- Sequence ----

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : IntervalAction(TotalDuration(actions)), m_actions(std::move(actions)) {
    // Running sums: parts of 1 and 2 seconds give ends of 1 and 3.
    float end = 0;
    for (const RefPtr<FiniteTimeAction>& a : m_actions) {
        end += a->duration();
        m_ends.push_back(end);
    }
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return RefPtr<Sequence>(new Sequence(WithoutNulls(std::move(actions))));
}

RefPtr<Action> Sequence::clone() const { return create(Clones(m_actions)); }

RefPtr<Action> Sequence::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed = Reverses(m_actions);
    if (reversed.size() != m_actions.size()) return nullptr;
    // Undoing has to begin with the part that ran last.
    std::reverse(reversed.begin(), reversed.end());
    return create(std::move(reversed));
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Parts before m_current were stopped when they ended, and later ones have not started, so at
    // most one needs stopping.
    if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
    m_currentStarted = false;
    IntervalAction::stop();
}

// One call can finish several parts, so a long frame skips none. With parts of 1 and 2 seconds, t
// = 0.5 is 1.5 seconds: the first part gets update(1) and is stopped, then the second starts and
// gets 0.25.
void Sequence::update(float t) {
    const double now = static_cast<double>(t) * duration();
    while (m_current < m_actions.size()) {
        FiniteTimeAction& part = *m_actions[m_current];
        if (!m_currentStarted) {
            m_currentStarted = true;
            part.startWithTarget(target());
        }
        const double start = m_current == 0 ? 0.0 : m_ends[m_current - 1];
        // At t = 1 every remaining part is ended, whatever rounding the summed times carry.
        const bool ended = t >= 1 || now + kTimeTolerance >= m_ends[m_current];
        if (!ended) {
            part.update(static_cast<float>((now - start) / part.duration()));
            return;
        }
        part.update(1);
        // The part may have stopped this sequence (a call that removed the target).
        if (!target()) return;
        part.stop();
        m_currentStarted = false;
        ++m_current;
    }
}

// ---- Spawn ----

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : IntervalAction(LongestDuration(actions)),
      m_actions(std::move(actions)),
      m_ended(m_actions.size(), false) {}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return RefPtr<Spawn>(new Spawn(WithoutNulls(std::move(actions))));
}

RefPtr<Action> Spawn::clone() const { return create(Clones(m_actions)); }

RefPtr<Action> Spawn::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed = Reverses(m_actions);
    if (reversed.size() != m_actions.size()) return nullptr;
    return create(std::move(reversed));
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    std::fill(m_ended.begin(), m_ended.end(), false);
    // All parts start together, whatever their lengths; the shorter ones are stopped early by
    // update().
    for (const RefPtr<FiniteTimeAction>& a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_ended[i]) m_actions[i]->stop();
        m_ended[i] = true;
    }
    IntervalAction::stop();
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_ended[i]) continue;
        FiniteTimeAction& part = *m_actions[i];
        // With parts of 1 and 4 seconds, t = 0.25 is 1 second: the first part ends while the
        // second gets 0.25. A part of no length ends on the first update, which keeps the division
        // below away from zero.
        if (t >= 1 || now + kTimeTolerance >= part.duration()) {
            part.update(1);
            if (!target()) return;
            // Marked before stopping, so a stop() of the group called from within does not stop
            // this part twice.
            m_ended[i] = true;
            part.stop();
        } else {
            part.update(static_cast<float>(now / part.duration()));
            if (!target()) return;
        }
    }
}

// ---- Repeat ----

Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : IntervalAction(action->duration() * static_cast<float>(times)),
      m_inner(std::move(action)),
      m_times(times) {}

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action) return nullptr;
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

RefPtr<Action> Repeat::clone() const {
    return create(RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(m_inner->clone().get())), m_times);
}

RefPtr<Action> Repeat::reverse() const {
    RefPtr<Action> r = m_inner->reverse();
    if (!r) return nullptr;
    return create(RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(r.get())), m_times);
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_done = 0;
    // With zero repeats the inner action is never started, and stop() and update() leave it alone
    // too.
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // m_done below m_times means a round is running. Setting them equal makes a second stop() skip
    // the inner action.
    if (m_done < m_times) m_inner->stop();
    m_done = m_times;
    IntervalAction::stop();
}

void Repeat::update(float t) {
    // Progress counted in rounds: 3 repeats at t = 0.5 give 1.5, so one round is completed and
    // restarted, and the next gets 0.5. An inner action of no length runs all its rounds in a
    // single update.
    const double total = t >= 1 ? m_times : static_cast<double>(t) * m_times;
    while (m_done < m_times && total + kTimeTolerance >= m_done + 1.0) {
        m_inner->update(1);
        if (!target()) return;
        m_inner->stop();
        ++m_done;
        if (m_done < m_times) m_inner->startWithTarget(target());
    }
    if (m_done < m_times) m_inner->update(static_cast<float>(total - m_done));
}

// ---- RepeatForever ----

RefPtr<RepeatForever> RepeatForever::create(RefPtr<IntervalAction> action) {
    if (!action) return nullptr;
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

RefPtr<Action> RepeatForever::clone() const {
    return create(RefPtr<IntervalAction>(static_cast<IntervalAction*>(m_inner->clone().get())));
}

RefPtr<Action> RepeatForever::reverse() const {
    RefPtr<Action> r = m_inner->reverse();
    if (!r) return nullptr;
    return create(RefPtr<IntervalAction>(static_cast<IntervalAction*>(r.get())));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    // Without a target the action was stopped during the step, and a new round must not start.
    if (!target() || !m_inner->isDone()) return;
    // Start the next round with the time the last one overran.
    const auto overrun = static_cast<float>(m_inner->elapsed() - m_inner->duration());
    m_inner->startWithTarget(target());
    // A round of no length runs once a frame, not again at once.
    if (m_inner->duration() <= 0) return;
    // The first step after a start counts no time, so this empty one uses it up; otherwise the
    // overrun would be lost. At most one new round starts per call, and any time still left over
    // carries into the next frame.
    m_inner->step(0);
    m_inner->step(overrun);
}

}  // namespace engine
