/*
 * Scrolls by moving a container node inside a view of fixed size; children and content size given
 * to the view go to that container, and its position is the scroll offset. A touch passes through
 * ccTouchBegan(), ccTouchMoved() and ccTouchEnded(), which either starts glide() after a drag or
 * reports a tap to the parent layer. Drag and glide limit the offset with clampedOffset(), and
 * relocate() springs it back from the overscroll. Each visit() of a visible view first lets
 * updateRows() show or hide rows, then draws, clipped if wanted.
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ease.h"
#include "engine/actions/interval.h"
#include "engine/canvas.h"
#include "engine/director.h"

namespace engine {
namespace {

// A flick glides on: each frame the content moves by the last drag step, which shrinks by this factor.
constexpr float kGlideDecay = 0.95f;
// Below this step (points per frame) the glide ends.
constexpr float kGlideStop = 1.0f;
// While dragging or gliding the content may go this far (a fraction of the view) past its ends...
constexpr float kOverscrollFraction = 0.2f;
// ...and springs back into place in this time.
constexpr float kBounceSeconds = 0.15f;
constexpr float kBounceEaseRate = 2;
// Marks the spring action, so that it can be stopped without touching other actions on the
// container.
constexpr int kBounceActionTag = 0x5C011;

bool Scrolls(ScrollDirection direction, bool vertical) {
    return direction == ScrollDirection::kBoth ||
           direction == (vertical ? ScrollDirection::kVertical : ScrollDirection::kHorizontal);
}

}  // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize, RefPtr<Node> container) {
    RefPtr<ScrollView> view = MakeRef<ScrollView>(viewSize);
    if (!view->init()) return nullptr;
    // A null container is replaced by a plain node.
    view->setContainer(container ? std::move(container) : Node::create());
    return view;
}

ScrollView::ScrollView(Size viewSize) : m_viewSize(viewSize) {
    setTouchMode(TouchMode::kOneByOne);
    setAnchorPoint({0, 0});
    // Named explicitly because this class's setContentSize() sizes the container, which does not
    // exist yet.
    Node::setContentSize(viewSize);
}

void ScrollView::addChild(const RefPtr<Node>& child, int zOrder, int tag) {
    // Everything shown in the view is content; only the container itself is the view's own child.
    if (m_container && child != m_container) {
        m_container->addChild(child, zOrder, tag);
        return;
    }
    Layer::addChild(child, zOrder, tag);
}

// Null is ignored and the current container stays. The Layer:: calls bypass this class's
// forwarding, since the container is the view's own child.
void ScrollView::setContainer(RefPtr<Node> container) {
    if (!container) return;
    if (m_container) Layer::removeChild(m_container.get(), true);
    m_container = std::move(container);
    // With the anchor in its bottom left corner, the container's position is directly the content
    // offset.
    m_container->setIgnoreAnchorPointForPosition(false);
    m_container->setAnchorPoint({0, 0});
    Layer::addChild(m_container, 0, m_container->tag());
    setContentOffset({0, 0});
}

void ScrollView::setViewSize(Size size) {
    m_viewSize = size;
    Node::setContentSize(size);
}

void ScrollView::setContentSize(Size size) {
    if (m_container) m_container->setContentSize(size);
}

Size ScrollView::contentSize() const { return m_container ? m_container->contentSize() : Size{}; }

Vec2 ScrollView::contentOffset() const { return m_container ? m_container->position() : Vec2{}; }

// The offset at which the content's top right corner meets the view's. A view 300 high with
// content 1000 high gives -700; content only 200 high gives +100.
Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return {};
    const Size content = contentSize();
    return {m_viewSize.width - content.width * m_container->scaleX(),
            m_viewSize.height - content.height * m_container->scaleY()};
}

// Within [min, max] of each scrolled axis, widened by `overscroll` of the view; a content smaller than
// the view keeps its top (vertical) or left (horizontal) edge in place.
Vec2 ScrollView::clampedOffset(Vec2 offset, float overscroll) const {
    const Vec2 lowest = minContainerOffset();
    const Vec2 highest = maxContainerOffset();
    const float slackX = m_viewSize.width * overscroll;
    const float slackY = m_viewSize.height * overscroll;
    if (Scrolls(m_direction, false)) {
        // For content narrower than the view the lower bound would exceed the upper one, which
        // std::clamp forbids; std::min closes the range at highest.x.
        offset.x = std::clamp(offset.x, std::min(lowest.x, highest.x) - slackX, highest.x + slackX);
    }
    if (Scrolls(m_direction, true)) {
        // Here short content closes the range at lowest.y, which aligns the tops. For a view of
        // 300, content of 1000 and overscroll 0.2, the lower bound is -700 - 60 = -760.
        offset.y = std::clamp(offset.y, lowest.y - slackY, std::max(lowest.y, highest.y) + slackY);
    }
    return offset;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!m_container) return;
    // A spring still running would go on moving the container away from the new offset. The offset
    // itself is not limited here; callers do that.
    m_container->stopActionByTag(kBounceActionTag);
    if (!animated) {
        m_container->setPosition(offset);
        return;
    }
    RefPtr<Action> move = EaseOut(MoveTo::create(kBounceSeconds, offset), kBounceEaseRate);
    move->setTag(kBounceActionTag);
    m_container->runAction(move);
}

void ScrollView::setRowCallbacks(RowCallback createRow, RowCallback destroyRow) {
    m_createRow = std::move(createRow);
    m_destroyRow = std::move(destroyRow);
}

Rect ScrollView::viewRectInWorld() const { return nodeToWorldTransform().applyToRect({{0, 0}, m_viewSize}); }

// ---- Touches ----

bool ScrollView::ccTouchBegan(Touch* touch) {
    if (!isVisible() || !m_container) return false;
    // A hidden ancestor hides the view too, though the view's own flag still says visible.
    for (const Node* p = parent(); p; p = p->parent()) {
        if (!p->isVisible()) return false;
    }
    // One touch at a time: a second finger is refused while the first is followed.
    if (m_touches.size() >= 1 || m_touchMoved) return false;
    if (!viewRectInWorld().contains(touch->location())) return false;
    m_touches.push_back(touch);
    // Measured in the view's space, not the container's, so that moving the content does not shift
    // the reference point.
    m_touchPoint = convertTouchToNodeSpace(*touch);
    m_touchMoved = false;
    m_scrollDistance = {};
    // A finger put down stops both the glide and the spring, and holds the content where it is.
    unschedule(TimerKey::of(&ScrollView::glide));
    m_container->stopActionByTag(kBounceActionTag);
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch) {
    if (m_touches.size() != 1 || m_touches.front() != touch) return;
    const Vec2 point = convertTouchToNodeSpace(*touch);
    Vec2 step = point - m_touchPoint;
    if (!m_touchMoved) {
        if (step.length() < kDragThreshold) return;
        // The drag starts here: the threshold itself does not move the content.
        m_touchMoved = true;
        step = {};
    }
    m_touchPoint = point;
    if (!Scrolls(m_direction, false)) step.x = 0;
    if (!Scrolls(m_direction, true)) step.y = 0;
    // The last step is kept as the starting speed of the glide.
    m_scrollDistance = step;
    const float overscroll = m_bounceable ? kOverscrollFraction : 0;
    setContentOffset(clampedOffset(contentOffset() + step, overscroll));
}

void ScrollView::ccTouchEnded(Touch* touch) {
    if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end()) return;
    // Both must be read before forgetTouch(), which resets m_touchMoved.
    const bool tap = m_touches.size() == 1 && !m_touchMoved;
    const bool flick = m_touches.size() == 1 && m_touchMoved;
    forgetTouch(touch);
    // A slow release goes this way too: the first glide() call finds the step below kGlideStop,
    // ends, and springs the content back if needed.
    if (flick) schedule(&ScrollView::glide);
    // Taps are passed on only by row lists, where userValue() holds the row pitch.
    if (!tap || userValue() <= 0 || !m_container) return;
    auto* holder = dynamic_cast<Layer*>(parent());
    if (!holder) return;
    const Vec2 p = convertTouchToNodeSpace(*touch);
    const Vec2 offset = contentOffset();
    Vec2 point = p;
    if (m_direction == ScrollDirection::kHorizontal) {
        point.x = p.x - offset.x;
    } else {
        // Distance down from the content's top: with height 1000, offset -700 and a tap at y 290
        // this is 1000 - 290 - 700 = 10.
        point.y = contentSize().height - p.y + offset.y;
    }
    // Keeps the parent alive until the call returns, even if the call removes it from the tree.
    RefPtr<Layer> keep(holder);
    keep->pushScrollView(point);
}

void ScrollView::ccTouchCancelled(Touch* touch) {
    if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end()) return;
    forgetTouch(touch);
    // A cancelled touch neither taps nor glides; it only returns the content to its range.
    relocate(true);
}

void ScrollView::forgetTouch(Touch* touch) {
    std::erase(m_touches, touch);
    // ccTouchBegan() refuses touches while this flag is set, so it must fall with the last touch.
    if (m_touches.empty()) m_touchMoved = false;
}

void ScrollView::glide(float) {
    if (!m_touches.empty()) {
        unschedule(TimerKey::of(&ScrollView::glide));
        return;
    }
    // Shrinks before it is used: a last drag step of 10 moves the content 9.5, then 9.025, and
    // falls below 1 on the 45th call.
    m_scrollDistance = m_scrollDistance * kGlideDecay;
    const Vec2 wanted = contentOffset() + m_scrollDistance;
    const Vec2 allowed = clampedOffset(wanted, m_bounceable ? kOverscrollFraction : 0);
    setContentOffset(allowed);
    // A changed offset means the limit was reached, so the glide ends there instead of pushing on.
    const bool stuck = !(allowed == wanted);
    if (stuck || m_scrollDistance.length() < kGlideStop) {
        unschedule(TimerKey::of(&ScrollView::glide));
        relocate(true);
    }
}

void ScrollView::relocate(bool animated) {
    const Vec2 current = contentOffset();
    const Vec2 inside = clampedOffset(current, 0);
    // Content already in range gets no spring action.
    if (!(inside == current)) setContentOffset(inside, animated);
}

void ScrollView::onExit() {
    // A touch or drag flag left over here would make ccTouchBegan() refuse touches when the view
    // is shown again.
    m_touches.clear();
    m_touchMoved = false;
    unschedule(TimerKey::of(&ScrollView::glide));
    Layer::onExit();
}

// ---- Drawing ----

void ScrollView::updateRows() {
    const int pitch = userValue();
    if (pitch <= 0 || !m_container || (!m_createRow && !m_destroyRow)) return;
    const Vec2 offset = contentOffset();
    const Size content = contentSize();
    // Distances from the first row's edge (the top of the content, or its left side) to the view's
    // near and far edges.
    float nearEdge = 0;
    float farEdge = 0;
    if (m_direction == ScrollDirection::kHorizontal) {
        nearEdge = -offset.x;
        farEdge = -offset.x + m_viewSize.width;
    } else {
        // Content 1000, view 300 and offset -700 give 0 to 300; with a pitch of 50 that is rows 0
        // to 6, as a row that begins exactly at the far edge counts.
        nearEdge = content.height + offset.y - m_viewSize.height;
        farEdge = content.height + offset.y;
    }
    const auto first =
        std::max(0LL, static_cast<long long>(std::floor(nearEdge / static_cast<float>(pitch))));
    const auto last = static_cast<long long>(std::floor(farEdge / static_cast<float>(pitch)));
    // Rows call back into the content; go over a copy of the list.
    const std::vector<RefPtr<Node>> rows = m_container->children();
    for (const RefPtr<Node>& row : rows) {
        // An earlier callback may have taken this row out of the container; the copy still holds
        // it.
        if (row->parent() != m_container.get()) continue;
        // A row's tag is its index from the first edge, so rows with negative tags never count as
        // visible.
        const long long index = row->tag();
        const bool visible = index >= first && index <= last;
        const RowInfo info{row->tag()};
        // Nothing here changes the row's visibility: a callback that leaves it as it was is called
        // again on the next visit.
        if (visible && !row->isVisible() && m_createRow) {
            m_createRow(row.get(), info);
        } else if (!visible && row->isVisible() && m_destroyRow) {
            m_destroyRow(row.get(), info);
        }
    }
}

void ScrollView::visit(Renderer& renderer, const Transform& parentWorld) {
    if (!isVisible()) return;
    // Runs before the children are drawn, so rows shown now appear in this same frame.
    updateRows();
    Canvas* canvas = Director::instance().canvas();
    const bool clip = m_clipping && canvas;
    if (clip)
        canvas->pushClip(renderer, (parentWorld * nodeToParentTransform()).applyToRect({{0, 0}, m_viewSize}));
    Layer::visit(renderer, parentWorld);
    // Tests the saved flag, not m_clipping, so that push and pop match even if the setting changes
    // while children are visited.
    if (clip) canvas->popClip(renderer);
}

}  // namespace engine
