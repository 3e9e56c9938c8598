// Touches and their dispatch. The host reports each finger by id (the first finger is 0) with its window
// point; the dispatcher keeps one Touch object per finger from its start to its end, so a handler may
// compare the Touch pointers it is given. Targeted handlers see one touch at a time in priority order
// (lower numbers first; of equal priorities the one registered last comes first): a handler claims a touch
// by returning true from ccTouchBegan and then gets its moves and its end; a swallowing handler keeps a
// claimed touch from the handlers after it. Standard handlers then get, all at once, the touches that
// nobody swallowed. Handlers may be added or removed while a touch is dispatched: a removed handler is
// called no more at once, and the changes take effect when the dispatch is over.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Layer;

class Touch : public Ref {
  public:
    Touch(int id, Vec2 location) : m_id(id), m_location(location), m_previous(location), m_start(location) {}

    int id() const { return m_id; }
    // Window points, origin at the bottom left.
    Vec2 location() const { return m_location; }
    Vec2 previousLocation() const { return m_previous; }
    Vec2 startLocation() const { return m_start; }
    Vec2 delta() const { return m_location - m_previous; }

    void moveTo(Vec2 location) {
        m_previous = m_location;
        m_location = location;
    }

  private:
    int m_id;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

using TouchSet = std::vector<Touch*>;

struct TouchPoint {
    int id = 0;
    Vec2 location;
};

enum class TouchPhase { kBegan, kMoved, kEnded, kCancelled };

class TouchDispatcher {
  public:
    // Registering a layer that is registered already changes its priority and swallowing.
    void addTargetedDelegate(Layer* layer, int priority, bool swallowsTouches);
    void addStandardDelegate(Layer* layer, int priority);
    void removeDelegate(Layer* layer);
    void removeAllDelegates();
    void setPriority(Layer* layer, int priority);
    bool isRegistered(const Layer* layer) const;

    // Off while a transition runs: touches are still tracked but handed to nobody.
    void setDispatchEvents(bool on) { m_dispatchEvents = on; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    // A begin for a finger that is down already, and the other phases for a finger that is not, are
    // ignored.
    void handleTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    // Cancels every finger that is down (the window lost its focus).
    void cancelAll();
    std::size_t activeTouches() const { return m_touches.size(); }

  private:
    struct Handler {
        RefPtr<Layer> layer;
        int priority = 0;
        bool targeted = false;
        bool swallows = false;
        bool removed = false;
        std::vector<Touch*> claimed;
    };
    struct PendingChange {
        RefPtr<Layer> layer;  // null: remove all
        bool add = false;
        bool targeted = false;
        int priority = 0;
        bool swallows = false;
    };

    void apply(const PendingChange& change);
    void insert(Handler handler);
    Handler* find(const Layer* layer);
    void dispatchTargeted(TouchPhase phase, TouchSet& touches);
    void dispatchStandard(TouchPhase phase, const TouchSet& touches);

    std::vector<Handler> m_handlers;  // targeted and standard, each kept in dispatch order
    std::vector<PendingChange> m_pending;
    std::vector<RefPtr<Touch>> m_touches;
    bool m_dispatching = false;
    bool m_dispatchEvents = true;
};

}  // namespace engine
