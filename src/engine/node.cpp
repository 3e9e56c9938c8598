/*
 * Keeps a tree of nodes, turns their placement into transforms, and walks the tree to enter,
 * leave, clean up and draw. Adding and reordering only mark the child list as unsorted; visit
 * sorts it just before drawing. The running flag ties the tree to the director's scheduler and
 * action manager: work registered while a node is not running starts paused, onEnter resumes it
 * and onExit pauses it. Handlers may change the tree during a walk, so the loops go by index and
 * hold the current child.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/grid_mesh.h"
#include "engine/touch.h"

namespace engine {
namespace {

unsigned long long NextOrderOfArrival() {
    static unsigned long long next = 0;
    return ++next;
}

Scheduler& TheScheduler() { return Director::instance().scheduler(); }
ActionManager& TheActions() { return Director::instance().actionManager(); }

}  // namespace

RefPtr<Node> Node::create() {
    RefPtr<Node> node = MakeRef<Node>();
    return node->init() ? node : nullptr;
}

Node::Node() = default;

Node::~Node() {
    // Children outlive their parent only through other owners; they must not point back at it.
    for (const RefPtr<Node>& child : m_children) child->m_parent = nullptr;
    TheScheduler().unscheduleAll(this);
    TheActions().removeAllActionsFromTarget(this);
}

// ---- The tree ----

void Node::addChild(const RefPtr<Node>& child, int zOrder, int tag) {
    // A null child, a child that still has a parent and the node itself are ignored silently; to
    // move a child, remove it from its old parent first.
    if (!child || child->m_parent || child.get() == this) return;
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_orderOfArrival = NextOrderOfArrival();
    m_children.push_back(child);
    m_childrenNeedSort = true;
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::childByTag(int tag) const {
    for (const RefPtr<Node>& child : m_children) {
        if (child->m_tag == tag) return child.get();
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) detachChild(static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

// Taking the last child moves no others, and the size is read anew each round because exit
// handlers may change the list.
void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    // The parent's reference may be the last one; this node is then deleted before the call
    // returns, so a caller that still needs it must hold a RefPtr.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// The child leaves the vector before it exits, so that handlers run by its exit see the tree as it
// will be; the local reference keeps it alive through them.
void Node::detachChild(std::size_t index, bool cleanup) {
    RefPtr<Node> child = m_children[index];
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The parent pointer is cleared last, so exit handlers and cleanup can still reach the parent;
    // until then addChild refuses the child.
    child->m_parent = nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    // A fresh number puts the child behind its equals even when z stays the same: with A (1) and B
    // (2) both at z 0, reordering A to 0 gives it 3, and the order becomes B, A.
    child->m_orderOfArrival = NextOrderOfArrival();
    m_childrenNeedSort = true;
}

void Node::sortChildren() {
    if (!m_childrenNeedSort) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder
                                          : a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenNeedSort = false;
}

// ---- Placement ----

void Node::setPosition(Vec2 position) { m_position = position; }
void Node::setAnchorPoint(Vec2 anchor) { m_anchorPoint = anchor; }
void Node::setContentSize(Size size) { m_contentSize = size; }
void Node::setScaleX(float scale) { m_scaleX = scale; }
void Node::setScaleY(float scale) { m_scaleY = scale; }
void Node::setRotation(float degrees) { m_rotation = degrees; }

// ---- Transforms ----

Transform Node::nodeToParentTransform() const {
    // With size 100 × 50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the
    // anchor is (50, 25) in points, the shift (-100, -50) and the final origin (100, 50). If the
    // anchor is ignored for position, the origin starts at (250, 125) and ends at (150, 75).
    const Vec2 anchor = anchorPointInPoints();
    Vec2 origin = m_position;
    if (m_ignoreAnchorPointForPosition) origin += anchor;
    // Clockwise degrees: a turn by -angle in the usual counter-clockwise sense.
    const float radians = -m_rotation * std::numbers::pi_v<float> / 180;
    const float cosine = m_rotation == 0 ? 1 : std::cos(radians);
    const float sine = m_rotation == 0 ? 0 : std::sin(radians);
    Transform t{cosine * m_scaleX, sine * m_scaleX, -sine * m_scaleY, cosine * m_scaleY, origin.x, origin.y};
    // Then move by minus the anchor, inside the turned and scaled frame.
    const Vec2 shift = t.applyToVector(-anchor);
    t.tx += shift.x;
    t.ty += shift.y;
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each parent goes on the left, so the node's own transform applies first and the root's last.
    // Nothing is cached: each call climbs to the root.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const { return convertToNodeSpace(touch.location()); }

Rect Node::boundingBox() const { return nodeToParentTransform().applyToRect({{0, 0}, m_contentSize}); }

// ---- Life cycle ----

void Node::onEnter() {
    // Set before the children enter, so actions and timers that their handlers start on this node
    // are not registered as paused, and a child added to it meanwhile enters at once.
    m_running = true;
    resumeSchedulerAndActions();
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        RefPtr<Node> child = m_children[i];
        // A child added by a handler during this loop has already entered through addChild and
        // must not enter twice.
        if (!child->m_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        RefPtr<Node> child = m_children[i];
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        RefPtr<Node> child = m_children[i];
        child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    m_running = false;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        RefPtr<Node> child = m_children[i];
        if (child->m_running) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    unscheduleUpdate();
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        RefPtr<Node> child = m_children[i];
        child->cleanup();
    }
}

// ---- Drawing ----

void Node::visit(Renderer& renderer, const Transform& parentWorld) {
    if (!m_visible) return;
    const Transform world = parentWorld * nodeToParentTransform();
    Canvas* canvas = Director::instance().canvas();
    // The mesh is held for the visit: a draw that replaces it must not free it under the canvas.
    const std::shared_ptr<GridMesh> mesh = m_grid && m_grid->active() && canvas ? m_grid : nullptr;
    if (mesh) canvas->beginGrid(renderer, *mesh);
    sortChildren();
    // Indices are re-checked against the size: a child's visit may change the list.
    std::size_t i = 0;
    // After the sort the negative z come first. With z -1, 0 and 3 this loop draws -1 and stops at
    // index 1; the node draws itself, and the last loop goes on from there with 0 and 3.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        RefPtr<Node> child = m_children[i];
        child->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < m_children.size(); ++i) {
        RefPtr<Node> child = m_children[i];
        child->visit(renderer, world);
    }
    // Tests the local taken at the start, so a grid that was begun is also ended when a draw has
    // replaced it or switched it off meanwhile.
    if (mesh) canvas->endGrid(renderer, *mesh);
}

void Node::draw(Renderer&, const Transform&) {}

void Node::setGrid(std::shared_ptr<GridMesh> grid) { m_grid = std::move(grid); }

// ---- Actions ----

Action* Node::runAction(const RefPtr<Action>& action) {
    if (!action) return nullptr;
    TheActions().addAction(action, this, !m_running);
    return action.get();
}

void Node::stopAction(Action* action) { TheActions().removeAction(action); }
void Node::stopActionByTag(int tag) { TheActions().removeActionByTag(tag, this); }
Action* Node::actionByTag(int tag) const { return TheActions().actionByTag(tag, this); }
void Node::stopAllActions() { TheActions().removeAllActionsFromTarget(this); }
std::size_t Node::numberOfRunningActions() const { return TheActions().numberOfRunningActionsInTarget(this); }

// ---- Scheduling ----

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority) {
    TheScheduler().scheduleUpdate(this, priority, !m_running);
}
void Node::unscheduleUpdate() { TheScheduler().unscheduleUpdate(this); }

void Node::schedule(TimerKey key, std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay) {
    TheScheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !m_running);
}

void Node::unschedule(TimerKey key) { TheScheduler().unschedule(this, key); }
void Node::unscheduleAllSelectors() { TheScheduler().unscheduleAllTimers(this); }

void Node::pauseSchedulerAndActions() {
    TheScheduler().pauseTarget(this);
    TheActions().pauseTarget(this);
}

// onEnter calls this, so a pause made by hand ends when the node next enters the running tree.
void Node::resumeSchedulerAndActions() {
    TheScheduler().resumeTarget(this);
    TheActions().resumeTarget(this);
}

}  // namespace engine
