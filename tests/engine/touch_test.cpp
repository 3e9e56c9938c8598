/*
 * Runs touches and the back key through the director and compares the order in which layers hear
 * of them with an expected log. Two helpers add logging layers to a scene that is already running:
 * one-by-one layers, which claim single fingers by priority, and standard layers, which get the
 * fingers that no one swallowed as a group. The later tests change the layers or the scene from
 * inside a handler, where the dispatcher is still walking its list. Layers and tests share the
 * fixture's log, so a test with several steps clears it between them.
 */
#include <gtest/gtest.h>

#include "core_support.h"
#include "engine/transition.h"

namespace engine::testing {
namespace {

class TouchTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
    }
    // Mode, priority and swallowing are set before the layer joins the scene. With equal
    // priorities the order of these calls matters, as the newer layer is asked first.
    RefPtr<ScriptedLayer> targeted(const std::string& name, int priority, bool swallows = true) {
        RefPtr<ScriptedLayer> layer = MakeRef<ScriptedLayer>(name, &log);
        layer->setTouchMode(TouchMode::kOneByOne);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        return layer;
    }
    RefPtr<ScriptedLayer> standard(const std::string& name) {
        RefPtr<ScriptedLayer> layer = MakeRef<ScriptedLayer>(name, &log);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        return layer;
    }
    RefPtr<Scene> scene;
};

TEST_F(TouchTest, PriorityOrderAndSwallowing) {
    RefPtr<ScriptedLayer> a = targeted("a", 0);
    RefPtr<ScriptedLayer> b = targeted("b", -1, false);
    RefPtr<ScriptedLayer> c = targeted("c", 0);
    RefPtr<ScriptedLayer> s = standard("s");
    // Lower numbers first; of equal ones the newer first. b claims without swallowing, c swallows.
    tap({1, 1});
    // c swallows the touch, so neither a nor s hears of it, and only the two claimants get the
    // end.
    EXPECT_EQ(log, (std::vector<std::string>{"b began", "c began", "b ended", "c ended"}));

    log.clear();
    // The hook decides the claim, but the layer still logs "began". With all three refusing, the
    // touch reaches s, whose entries end in the number of fingers.
    c->began = [](Touch*) { return false; };
    a->began = [](Touch*) { return false; };
    b->began = [](Touch*) { return false; };
    tap({1, 1});
    EXPECT_EQ(log,
              (std::vector<std::string>{"b began", "c began", "a began", "s all began 1", "s all ended 1"}));
}

TEST_F(TouchTest, FingersKeepTheirTouchFromStartToEnd) {
    // Without swallowing, finger 0 stays visible to s although a claims it, hence the 2 in both of
    // its entries.
    RefPtr<ScriptedLayer> a = targeted("a", 0, false);
    std::vector<Touch*> seen;
    Vec2 endedAt, endedFrom;
    a->began = [&](Touch* t) {
        seen.push_back(t);
        return t->id() == 0;
    };
    a->ended = [&](Touch* t) {
        seen.push_back(t);
        endedAt = t->location();
        endedFrom = t->previousLocation();
    };
    RefPtr<ScriptedLayer> s = standard("s");
    director().handleTouches(TouchPhase::kBegan, {{0, {5, 5}}, {1, {50, 50}}});
    director().handleTouches(TouchPhase::kMoved, {{0, {6, 5}}});
    director().handleTouches(TouchPhase::kEnded, {{0, {7, 5}}, {1, {50, 50}}});
    // a saw both fingers begin but claimed only finger 0; its end comes with the same Touch object.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_EQ(endedAt, (Vec2{7, 5}));
    // The previous location is that of the move, not of the start at (5, 5).
    EXPECT_EQ(endedFrom, (Vec2{6, 5}));
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a began", "s all began 2", "a moved", "a ended",
                                             "s all ended 2"}));
    EXPECT_EQ(director().touchDispatcher().activeTouches(), 0u);
}

TEST_F(TouchTest, HandlerThatRemovesItsOwnLayerDuringDispatch) {
    bool destroyed = false;
    struct Dying : ScriptedLayer {
        Dying(std::vector<std::string>* l, bool* d) : ScriptedLayer("dying", l), flag(d) {}
        ~Dying() override { *flag = true; }
        bool* flag;
    };
    RefPtr<ScriptedLayer> after = targeted("after", 1);
    {
        RefPtr<Dying> dying = MakeRef<Dying>(&log, &destroyed);
        dying->setTouchMode(TouchMode::kOneByOne);
        dying->setTouchEnabled(true);
        Dying* raw = dying.get();
        // The hook is stored in the layer itself, so capturing a RefPtr would make the layer own
        // itself and it would never be destroyed.
        dying->began = [raw](Touch*) {
            raw->removeFromParent();
            return false;
        };
        // Once this block ends the scene holds the only reference, so the removal inside the hook
        // is what destroys the layer.
        scene->addChild(dying);
    }
    touch(TouchPhase::kBegan, 0, {1, 1});
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, (std::vector<std::string>{"dying began", "after began"}));
    touch(TouchPhase::kEnded, 0, {1, 1});
    EXPECT_EQ(log.back(), "after ended");
}

TEST_F(TouchTest, HandlersAddedDuringDispatchWaitForTheNextTouch) {
    RefPtr<ScriptedLayer> first = targeted("first", 0, false);
    RefPtr<ScriptedLayer> added;
    first->began = [&](Touch*) {
        // Priority -5 would put the new layer ahead of the first one, yet it hears nothing of the
        // touch under way. On the second tap it swallows, so the first layer is not asked.
        if (!added) added = targeted("added", -5);
        return false;
    };
    tap({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"first began"}));
    log.clear();
    tap({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"added began", "added ended"}));
}

TEST_F(TouchTest, HandlerThatReplacesTheSceneOnRelease) {
    RefPtr<ScriptedLayer> button = targeted("button", 0);
    button->ended = [](Touch*) {
        Director::instance().replaceScene(TransitionFade::create(0.14f, Scene::create()));
    };
    Layer* raw = button.get();
    button.reset();
    tap({1, 1});
    EXPECT_EQ(director().runningScene(), scene.get());  // replaced at the next step
    frames(1);
    EXPECT_FALSE(director().touchDispatcher().isDispatchEvents());  // a transition runs
    // At 60 frames a second 0.14 s takes 9 frames, so 12 carry the fade past its end.
    frames(12);
    EXPECT_TRUE(director().touchDispatcher().isDispatchEvents());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_FALSE(director().touchDispatcher().isRegistered(raw));
}

TEST_F(TouchTest, BackKeyGoesToEveryKeypadLayerInOrder) {
    RefPtr<ScriptedLayer> a = standard("a");
    RefPtr<ScriptedLayer> b = standard("b");
    RefPtr<ScriptedLayer> c = standard("c");
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    c->setKeypadEnabled(true);
    ScriptedLayer* rawB = b.get();
    // Switching b off while the key is being delivered must already skip it in this round. The raw
    // pointer stays valid because the scene keeps b as a child.
    a->back = [rawB] { rawB->setKeypadEnabled(false); };
    b.reset();
    director().backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"a back", "c back"}));
    c->removeFromParent();
    log.clear();
    director().backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"a back"}));
}

}  // namespace
}  // namespace engine::testing
