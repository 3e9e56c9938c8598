#include <gtest/gtest.h>

#include "core_support.h"
#include "engine/scroll_view.h"

namespace engine::testing {
namespace {

constexpr int kRowPitch = 95;
constexpr int kRows = 8;
constexpr Size kView{423, 255};

// A list like the gift mail's: rows 95 apart whose first is at the top, hidden until shown.
class ScrollViewTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        holder = MakeRef<ScriptedLayer>("holder", &log);
        scene->addChild(holder);
        view = ScrollView::create(kView);
        view->setPosition(100, 200);
        view->setDirection(ScrollDirection::kVertical);
        view->setContentSize({kView.width, static_cast<float>(kRowPitch * kRows - 5)});
        view->setContentOffset({0, kView.height - view->contentSize().height});
        view->setUserValue(kRowPitch);
        for (int i = 0; i < kRows; ++i) {
            RefPtr<Node> row = Node::create();
            row->setVisible(false);
            view->container()->addChild(row, 0, i);
        }
        view->setRowCallbacks(
            [this](Node* row, const RowInfo& info) {
                row->setVisible(true);
                log.push_back("create " + std::to_string(info.row));
            },
            [this](Node* row, const RowInfo& info) {
                row->setVisible(false);
                log.push_back("destroy " + std::to_string(info.row));
            });
        view->setTouchEnabled(true);
        holder->addChild(view);
    }
    // A window point over the view, `fromTop` points below its top edge.
    static Vec2 inView(float fromTop) { return {150, 200 + kView.height - fromTop}; }

    RefPtr<Scene> scene;
    RefPtr<ScriptedLayer> holder;
    RefPtr<ScrollView> view;
};

TEST_F(ScrollViewTest, RowsAreCreatedAndDestroyedAsTheyComeAndGo) {
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"create 0", "create 1", "create 2"}));
    log.clear();
    frames(1);
    EXPECT_TRUE(log.empty());
    // Two rows further down: rows 2 to 4 show.
    view->setContentOffset(view->contentOffset() + Vec2{0, 2.0f * kRowPitch});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 0", "destroy 1", "create 3", "create 4"}));
}

TEST_F(ScrollViewTest, ClipsToItsViewRectangle) {
    canvas.calls.clear();
    frames(1);
    ASSERT_EQ(canvas.clips.size(), 1u);
    EXPECT_EQ(canvas.clips[0], (Rect{{100, 200}, kView}));
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"frame", "clip", "unclip", "end"}));
}

TEST_F(ScrollViewTest, TapWithoutDragReportsTheContentPointFromTheTop) {
    view->setContentOffset(view->contentOffset() + Vec2{0, 30});
    tap(inView(40));
    ASSERT_EQ(holder->taps.size(), 1u);
    EXPECT_NEAR(holder->taps[0].y, 70, 1e-3);  // 30 scrolled + 40 into the view
    EXPECT_NEAR(holder->taps[0].x, 50, 1e-3);

    // A small tremble is still a tap; a drag is not.
    touch(TouchPhase::kBegan, 0, inView(40));
    touch(TouchPhase::kMoved, 0, inView(43));
    touch(TouchPhase::kEnded, 0, inView(43));
    EXPECT_EQ(holder->taps.size(), 2u);
    touch(TouchPhase::kBegan, 0, inView(40));
    touch(TouchPhase::kMoved, 0, inView(20));
    touch(TouchPhase::kMoved, 0, inView(10));
    touch(TouchPhase::kEnded, 0, inView(10));
    EXPECT_EQ(holder->taps.size(), 2u);

    // A view taken out of the tree in the middle of a touch takes touches again when it is back.
    touch(TouchPhase::kBegan, 0, inView(40));
    RefPtr<ScrollView> keep = view;
    view->removeFromParent(false);
    touch(TouchPhase::kEnded, 0, inView(40));
    holder->addChild(view);
    tap(inView(40));
    EXPECT_EQ(holder->taps.size(), 3u);

    // Without a positive user value a view reports nothing; outside its rectangle it takes no touch.
    view->setUserValue(0);
    tap(inView(40));
    tap({50, 50});
    EXPECT_EQ(holder->taps.size(), 3u);
}

TEST_F(ScrollViewTest, DragMovesTheContentAndItSpringsBackPastTheTop) {
    const Vec2 top = view->contentOffset();
    touch(TouchPhase::kBegan, 0, inView(100));
    touch(TouchPhase::kMoved, 0, inView(90));  // past the threshold: the drag starts here
    touch(TouchPhase::kMoved, 0, inView(140));
    EXPECT_NEAR(view->contentOffset().y, top.y - 50, 1e-3);  // pulled down past the top
    EXPECT_TRUE(view->isDragging());
    touch(TouchPhase::kEnded, 0, inView(140));
    frames(60);
    EXPECT_NEAR(view->contentOffset().y, top.y, 1e-3);

    touch(TouchPhase::kBegan, 0, inView(200));
    touch(TouchPhase::kMoved, 0, inView(190));
    touch(TouchPhase::kMoved, 0, inView(100));
    EXPECT_NEAR(view->contentOffset().y, top.y + 90, 1e-3);
    touch(TouchPhase::kEnded, 0, inView(100));
    frames(120);
    EXPECT_GE(view->contentOffset().y, top.y);
    EXPECT_LE(view->contentOffset().y, 0);
}

}  // namespace
}  // namespace engine::testing
