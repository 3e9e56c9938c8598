/*
 * Tracks the fingers that are down and passes each event to the targeted handlers, then to the
 * standard ones with what is left. handleTouches updates m_touches, runs both passes over
 * m_handlers and applies the waiting changes at the end. While m_dispatching is set, m_handlers
 * keeps its size and order, because the passes walk it by index and hold references into it.
 * Additions and removals made meanwhile wait in m_pending, and apply carries them out in the order
 * they were requested.
 */
#include "engine/touch.h"

#include <algorithm>

#include "engine/layer.h"

namespace engine {

TouchDispatcher::Handler* TouchDispatcher::find(const Layer* layer) {
    for (Handler& h : m_handlers) {
        if (h.layer.get() == layer && !h.removed) return &h;
    }
    return nullptr;
}

bool TouchDispatcher::isRegistered(const Layer* layer) const {
    // Changes waiting for the end of a dispatch count as made.
    bool registered = const_cast<TouchDispatcher*>(this)->find(layer) != nullptr;
    // Replayed in order, so the last change that concerns the layer decides: an add followed by a
    // remove-all gives false, the reverse gives true.
    for (const PendingChange& change : m_pending) {
        if (!change.layer) {
            registered = false;
        } else if (change.layer.get() == layer) {
            registered = change.add;
        }
    }
    return registered;
}

void TouchDispatcher::insert(Handler handler) {
    // Targeted handlers come before standard ones; by priority within each; of equal priorities the
    // newest first.
    const auto before = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Handler& h) {
        // Stops a targeted newcomer at the first standard handler and lets a standard one pass all
        // targeted ones. With targeted A at 0, targeted B at 5 and standard C at 0, a new targeted
        // handler at 5 lands before B, one at 9 before C, and a standard one at 0 also before C.
        if (h.targeted != handler.targeted) return handler.targeted;
        return h.priority >= handler.priority;
    });
    m_handlers.insert(before, std::move(handler));
}

void TouchDispatcher::apply(const PendingChange& change) {
    if (!change.layer) {
        m_handlers.clear();
        return;
    }
    if (!change.add) {
        std::erase_if(m_handlers, [&](const Handler& h) { return h.layer == change.layer; });
        return;
    }
    if (Handler* existing = find(change.layer.get())) {
        if (existing->targeted == change.targeted) {
            existing->swallows = change.swallows;
            if (existing->priority != change.priority) {
                Handler moved = std::move(*existing);
                std::erase_if(m_handlers, [&](const Handler& h) { return h.layer == change.layer; });
                moved.priority = change.priority;
                insert(std::move(moved));
            }
            return;
        }
        // A change of kind starts afresh: the old handler goes with its claims, and the new one is
        // placed among its own kind.
        std::erase_if(m_handlers, [&](const Handler& h) { return h.layer == change.layer; });
    }
    Handler handler;
    handler.layer = change.layer;
    handler.priority = change.priority;
    handler.targeted = change.targeted;
    handler.swallows = change.swallows;
    insert(std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(Layer* layer, int priority, bool swallowsTouches) {
    if (!layer) return;
    const PendingChange change{RefPtr<Layer>(layer), true, true, priority, swallowsTouches};
    if (m_dispatching) {
        m_pending.push_back(change);
    } else {
        apply(change);
    }
}

void TouchDispatcher::addStandardDelegate(Layer* layer, int priority) {
    if (!layer) return;
    const PendingChange change{RefPtr<Layer>(layer), true, false, priority, false};
    if (m_dispatching) {
        m_pending.push_back(change);
    } else {
        apply(change);
    }
}

void TouchDispatcher::removeDelegate(Layer* layer) {
    if (!layer) return;
    if (!m_dispatching) {
        apply({RefPtr<Layer>(layer), false});
        return;
    }
    // Called no more in this dispatch; dropped when it is over.
    if (Handler* h = find(layer)) h->removed = true;
    // Queued as well as marked: this also undoes an add still waiting from earlier in the same
    // dispatch, which find cannot see.
    m_pending.push_back({RefPtr<Layer>(layer), false});
}

void TouchDispatcher::removeAllDelegates() {
    if (!m_dispatching) {
        m_handlers.clear();
        return;
    }
    for (Handler& h : m_handlers) h.removed = true;
    m_pending.push_back({});
}

void TouchDispatcher::setPriority(Layer* layer, int priority) {
    Handler* h = find(layer);
    if (!h) return;
    const PendingChange change{RefPtr<Layer>(layer), true, h->targeted, priority, h->swallows};
    if (m_dispatching) {
        m_pending.push_back(change);
    } else {
        apply(change);
    }
}

void TouchDispatcher::dispatchTargeted(TouchPhase phase, TouchSet& touches) {
    // The loop walks a copy, since swallowing removes touches from the set that the standard
    // handlers get afterwards.
    const TouchSet all = touches;
    for (Touch* touch : all) {
        // Indices: handlers are not added or erased during a dispatch, only marked.
        for (std::size_t i = 0; i < m_handlers.size() && m_handlers[i].targeted; ++i) {
            if (m_handlers[i].removed) continue;
            RefPtr<Layer> layer = m_handlers[i].layer;
            bool claimed = false;
            if (phase == TouchPhase::kBegan) {
                claimed = layer->ccTouchBegan(touch);
                // The layer may have removed itself inside ccTouchBegan; it then gets no claim,
                // though a swallowing one still keeps the touch from the others.
                if (claimed && !m_handlers[i].removed) m_handlers[i].claimed.push_back(touch);
            } else {
                std::vector<Touch*>& mine = m_handlers[i].claimed;
                const auto it = std::find(mine.begin(), mine.end(), touch);
                if (it == mine.end()) continue;
                claimed = true;
                if (phase == TouchPhase::kMoved) {
                    layer->ccTouchMoved(touch);
                } else {
                    // Forget the claim first: the handler may dispatch nothing more for this touch.
                    mine.erase(it);
                    if (phase == TouchPhase::kEnded) {
                        layer->ccTouchEnded(touch);
                    } else {
                        layer->ccTouchCancelled(touch);
                    }
                }
            }
            if (claimed && m_handlers[i].swallows) {
                std::erase(touches, touch);
                break;
            }
        }
    }
}

// No claims are kept for standard handlers: one registered in mid-gesture gets the moves and ends
// of touches whose begin it never saw.
void TouchDispatcher::dispatchStandard(TouchPhase phase, const TouchSet& touches) {
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers[i].targeted || m_handlers[i].removed) continue;
        RefPtr<Layer> layer = m_handlers[i].layer;
        switch (phase) {
            case TouchPhase::kBegan:
                layer->ccTouchesBegan(touches);
                break;
            case TouchPhase::kMoved:
                layer->ccTouchesMoved(touches);
                break;
            case TouchPhase::kEnded:
                layer->ccTouchesEnded(touches);
                break;
            case TouchPhase::kCancelled:
                layer->ccTouchesCancelled(touches);
                break;
        }
    }
}

void TouchDispatcher::handleTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    // The touches of this event, kept alive through the dispatch.
    std::vector<RefPtr<Touch>> event;
    for (const TouchPoint& point : points) {
        const auto it = std::find_if(m_touches.begin(), m_touches.end(),
                                     [&](const RefPtr<Touch>& t) { return t->id() == point.id; });
        if (phase == TouchPhase::kBegan) {
            if (it != m_touches.end()) continue;
            m_touches.push_back(MakeRef<Touch>(point.id, point.location));
            event.push_back(m_touches.back());
        } else {
            if (it == m_touches.end()) continue;
            (*it)->moveTo(point.location);
            event.push_back(*it);
            // Taken out before the handlers run, so activeTouches no longer counts it; the
            // reference in event keeps the object alive for them.
            if (phase != TouchPhase::kMoved) m_touches.erase(it);
        }
    }
    // Tested after the tracking above, so fingers that go up while events are off are still
    // forgotten.
    if (event.empty() || !m_dispatchEvents) return;

    TouchSet touches;
    for (const RefPtr<Touch>& t : event) touches.push_back(t.get());
    // A dispatch started from inside a handler (a handler feeding touches) runs as part of the outer one.
    const bool outer = !m_dispatching;
    m_dispatching = true;
    dispatchTargeted(phase, touches);
    if (!touches.empty()) dispatchStandard(phase, touches);
    // Only the outer call goes on: applying changes in an inner one would shift the handlers that
    // the outer passes are still walking.
    if (!outer) return;
    m_dispatching = false;
    // Applying may drop the last reference to a layer; nothing here is used after that.
    std::vector<PendingChange> pending;
    // Leaves m_pending empty and moves the changes to a local list, so calls back into the
    // dispatcher while they are applied cannot alter the list being walked.
    pending.swap(m_pending);
    for (const PendingChange& change : pending) apply(change);
    std::erase_if(m_handlers, [](const Handler& h) { return h.removed; });
}

void TouchDispatcher::cancelAll() {
    std::vector<TouchPoint> points;
    // Copied first because handleTouches erases from m_touches. Each point is the touch's current
    // one, so moveTo makes previous and current equal and delta is zero in the cancel call.
    for (const RefPtr<Touch>& t : m_touches) points.push_back({t->id(), t->location()});
    handleTouches(TouchPhase::kCancelled, points);
}

}  // namespace engine
