// The node of the scene graph: a place in the tree (parent, children ordered by z), a placement (position,
// anchor, size, scale, rotation), a colour, two user values, running actions, scheduled callbacks and the
// drawing hook. Nodes are reference-counted: a parent owns its children, and the director's scheduler and
// action manager keep a node alive while they call it.
//
// Drawing: `visit` draws the children of negative z first, then the node itself (`draw`), then the other
// children; children of equal z keep the order in which they were added. Drawing classes (sprites, labels,
// colour layers; the drawing side's) override `draw` and draw through the Renderer in window points,
// given the node's world transform.
//
// The transform of a node into its parent: move to `position`, turn by `rotation` (degrees, clockwise),
// scale, then move by minus the anchor point in points (anchor × content size). A node that ignores the
// anchor point for its position (scenes and layers) puts its lower-left corner at `position` and still
// turns and scales about its anchor.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class GridMesh;
class Renderer;
class Touch;

// Names a scheduled callback of a node: a member function, or a number the caller picks.
class TimerKey {
  public:
    template <class T>
    static TimerKey of(void (T::*function)(float)) {
        static_assert(sizeof function <= sizeof(TimerKey::m_bytes));
        TimerKey key;
        std::memcpy(key.m_bytes.data(), &function, sizeof function);
        key.m_member = true;
        return key;
    }
    static TimerKey number(unsigned long long n) {
        TimerKey key;
        std::memcpy(key.m_bytes.data(), &n, sizeof n);
        return key;
    }
    friend bool operator==(const TimerKey&, const TimerKey&) = default;

  private:
    std::array<unsigned char, 16> m_bytes{};
    bool m_member = false;
};

inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

class Node : public Ref {
  public:
    static constexpr int kNoTag = -1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;

    // Second phase of creation; false means the object is unusable.
    virtual bool init() { return true; }

    // ---- The tree ----
    void addChild(const RefPtr<Node>& child) {
        addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kNoTag);
    }
    void addChild(const RefPtr<Node>& child, int zOrder) {
        addChild(child, zOrder, child ? child->m_tag : kNoTag);
    }
    // A node already in a tree is not added a second time.
    virtual void addChild(const RefPtr<Node>& child, int zOrder, int tag);
    Node* parent() const { return m_parent; }
    const std::vector<RefPtr<Node>>& children() const { return m_children; }
    std::size_t childrenCount() const { return m_children.size(); }
    // The first child with the tag, or null.
    Node* childByTag(int tag) const;
    // With cleanup the child's actions and callbacks end; without, they only pause while it is out of
    // the running tree.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void reorderChild(Node* child, int zOrder);

    int zOrder() const { return m_zOrder; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // ---- Placement ----
    Vec2 position() const { return m_position; }
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 anchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPointInPoints() const {
        return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
    }
    Size contentSize() const { return m_contentSize; }
    virtual void setContentSize(Size size);
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    // The horizontal scale (the one scale of nodes scaled evenly).
    float scale() const { return m_scaleX; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float x, float y) {
        setScaleX(x);
        setScaleY(y);
    }
    float rotation() const { return m_rotation; }
    virtual void setRotation(float degrees);
    bool ignoresAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }

    // ---- Colour (used by the classes that draw; plain nodes only keep it) ----
    Color3 color() const { return m_color; }
    virtual void setColor(Color3 color) { m_color = color; }
    std::uint8_t opacity() const { return m_opacity; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }

    // ---- User values ----
    int userValue() const { return m_userValue; }
    void setUserValue(int value) { m_userValue = value; }
    Ref* userObject() const { return m_userObject.get(); }
    void setUserObject(RefPtr<Ref> object) { m_userObject = std::move(object); }

    // ---- Transforms ----
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    // The node's content rectangle in its parent's coordinates.
    Rect boundingBox() const;

    // ---- Life cycle: entering and leaving the running tree ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Ends the node's actions and scheduled callbacks, and those of its descendants.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // ---- Drawing ----
    virtual void visit(Renderer& renderer, const Transform& parentWorld);
    virtual void draw(Renderer& renderer, const Transform& world);
    GridMesh* grid() const { return m_grid.get(); }
    void setGrid(std::shared_ptr<GridMesh> grid);

    // ---- Actions (run by the director's action manager; paused while the node is not running) ----
    Action* runAction(const RefPtr<Action>& action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    void stopAllActions();
    std::size_t numberOfRunningActions() const;

    // ---- Scheduled callbacks (paused while the node is not running) ----
    // Called each frame after `scheduleUpdate`, with the frame's (time-scaled) seconds.
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    // Lower priorities are called first; equal ones in the order they were scheduled.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Calls `callback` every `interval` seconds (every frame for 0), first after `delay` when that is
    // above 0, 1 + `repeat` times in all. Scheduling a key again changes its interval.
    void schedule(TimerKey key, std::function<void(float)> callback, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void unschedule(TimerKey key);
    template <class T>
    void schedule(void (T::*function)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule(
            TimerKey::of(function), [self, function](float dt) { (self->*function)(dt); }, interval, repeat,
            delay);
    }
    template <class T>
    void scheduleOnce(void (T::*function)(float), float delay) {
        schedule(function, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*function)(float)) {
        unschedule(TimerKey::of(function));
    }
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

  private:
    void detachChild(std::size_t index, bool cleanup);
    void sortChildren();

    Node* m_parent = nullptr;
    std::vector<RefPtr<Node>> m_children;
    bool m_childrenNeedSort = false;
    unsigned long long m_orderOfArrival = 0;
    int m_zOrder = 0;
    int m_tag = kNoTag;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_visible = true;

    Color3 m_color = kWhite;
    std::uint8_t m_opacity = 255;

    int m_userValue = 0;
    RefPtr<Ref> m_userObject;

    std::shared_ptr<GridMesh> m_grid;
    bool m_running = false;
};

}  // namespace engine
