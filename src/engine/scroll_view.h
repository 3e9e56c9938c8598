// The scroll view: a layer that shows a window of its content (the container, a node it holds as its
// one child) clipped to its view rectangle, and lets a finger drag the content, which glides on after a
// flick and bounces back into place past its ends.
//
// Two things the screens rely on:
// - A tap: when a touch it tracks ends, it holds that one touch only, the finger did not drag, and its
//   user value is above 0, it calls `pushScrollView` on its parent layer with the point in content
//   coordinates: vertically scrolled, y counts down from the top of the content (content height − touch
//   y + content offset y, x as converted); horizontally scrolled, x = touch x − content offset x.
// - Rows: with a row-callback target set and a user value above 0 (the row pitch), each time it is drawn
//   it computes the first and last row visible from its content offset (row 0 at the top of a vertical
//   view, at the left of a horizontal one) and calls create for each hidden content child whose tag is
//   a visible row index, destroy for each shown child whose tag is outside that range.
#pragma once

#include <functional>

#include "engine/layer.h"

namespace engine {

enum class ScrollDirection { kHorizontal, kVertical, kBoth };

struct RowInfo {
    std::int32_t row = 0;
};

class ScrollView : public Layer {
  public:
    // How far a finger moves (in points) before the touch is a drag and not a tap.
    static constexpr float kDragThreshold = 7;

    using RowCallback = std::function<void(Node* row, const RowInfo& info)>;

    static RefPtr<ScrollView> create(Size viewSize, RefPtr<Node> container = nullptr);
    explicit ScrollView(Size viewSize);

    Node* container() const { return m_container.get(); }
    void setContainer(RefPtr<Node> container);
    Size viewSize() const { return m_viewSize; }
    void setViewSize(Size size);
    // The content size is the container's.
    void setContentSize(Size size) override;
    Size contentSize() const;
    ScrollDirection direction() const { return m_direction; }
    void setDirection(ScrollDirection direction) { m_direction = direction; }
    bool isBounceable() const { return m_bounceable; }
    void setBounceable(bool on) { m_bounceable = on; }
    bool isClippingToBounds() const { return m_clipping; }
    void setClippingToBounds(bool on) { m_clipping = on; }

    // The container's position in the view: (0, 0) shows the content's lower-left corner at the view's.
    Vec2 contentOffset() const;
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {0, 0}; }
    bool isDragging() const { return m_touchMoved; }

    void setRowCallbacks(RowCallback createRow, RowCallback destroyRow);
    // `object` must outlive the view (it is usually the layer that holds it).
    template <class T>
    void setRowCallbacks(T* object, void (T::*createRow)(Node*, const RowInfo&),
                         void (T::*destroyRow)(Node*, const RowInfo&)) {
        setRowCallbacks(
            [object, createRow](Node* row, const RowInfo& info) { (object->*createRow)(row, info); },
            [object, destroyRow](Node* row, const RowInfo& info) { (object->*destroyRow)(row, info); });
    }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    // A view that leaves the tree forgets the touches it tracked: their ends will not reach it.
    void onExit() override;
    void visit(Renderer& renderer, const Transform& parentWorld) override;
    void addChild(const RefPtr<Node>& child, int zOrder, int tag) override;
    using Node::addChild;

  private:
    Rect viewRectInWorld() const;
    Vec2 clampedOffset(Vec2 offset, float overscroll) const;
    void updateRows();
    void glide(float dt);
    void relocate(bool animated);
    void forgetTouch(Touch* touch);

    RefPtr<Node> m_container;
    Size m_viewSize;
    ScrollDirection m_direction = ScrollDirection::kBoth;
    bool m_bounceable = true;
    bool m_clipping = true;
    std::vector<Touch*> m_touches;
    Vec2 m_touchPoint;
    Vec2 m_scrollDistance;
    bool m_touchMoved = false;
    RowCallback m_createRow;
    RowCallback m_destroyRow;
};

}  // namespace engine
