#include <gtest/gtest.h>

#include "core_support.h"
#include "engine/transition.h"

namespace engine::testing {
namespace {

class SceneTest : public CoreTest {
  protected:
    // A scene whose one child logs its life cycle under `name` and registers for touches.
    RefPtr<Scene> makeScene(const std::string& name) {
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(MakeRef<LoggingNode>(name, &log));
        RefPtr<ScriptedLayer> layer = MakeRef<ScriptedLayer>(name + " layer", &touches);
        layer->setTouchMode(TouchMode::kOneByOne);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        return scene;
    }
    static Layer* layerOf(Scene* scene) { return static_cast<Layer*>(scene->children()[1].get()); }

    std::vector<std::string> touches;
};

TEST_F(SceneTest, OfTwoReplacementsInOneFrameTheLastWins) {
    RefPtr<Scene> first = makeScene("first");
    director().runWithScene(first);
    frames(1);
    log.clear();
    RefPtr<Scene> a = makeScene("a");
    RefPtr<Scene> b = makeScene("b");
    director().replaceScene(a);
    director().replaceScene(b);
    frames(1);
    EXPECT_EQ(director().runningScene(), b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"first exit", "b enter", "b entered", "b"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(director().touchDispatcher().isRegistered(layerOf(a.get())));
}

TEST_F(SceneTest, FadeThroughAColourHandsOverAtItsEnd) {
    RefPtr<Scene> outgoing = makeScene("out");
    director().runWithScene(outgoing);
    frames(1);
    log.clear();
    RefPtr<Scene> incoming = makeScene("in");
    director().replaceScene(TransitionFade::create(0.5f, incoming, {0, 0, 0}));
    frames(1);
    // The incoming scene enters at once, the outgoing one keeps running until the end.
    EXPECT_EQ(log, (std::vector<std::string>{"in enter", "out"}));
    EXPECT_TRUE(outgoing->isRunning());
    auto* transition = dynamic_cast<TransitionScene*>(director().runningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->inScene(), incoming.get());

    frames(14);  // just before halfway: the outgoing scene under nearly full black
    EXPECT_EQ(log.back(), "out");
    ASSERT_FALSE(canvas.fills.empty());
    EXPECT_GT(canvas.fills.back().a, 200);
    EXPECT_LT(canvas.fills.back().a, 255);
    frames(1);  // halfway: full black, over the incoming scene from now on
    EXPECT_EQ(log.back(), "in");
    EXPECT_EQ(canvas.fills.back().a, 255);
    frames(8);
    EXPECT_LT(canvas.fills.back().a, 255);
    EXPECT_GT(canvas.fills.back().a, 0);

    frames(6);
    EXPECT_TRUE(outgoing->isRunning());
    frames(1);  // 0.5 s
    EXPECT_EQ(director().runningScene(), incoming.get());
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"out exit", "in entered", "in"}));
    EXPECT_FALSE(director().touchDispatcher().isRegistered(layerOf(outgoing.get())));
    EXPECT_TRUE(director().touchDispatcher().isRegistered(layerOf(incoming.get())));
    EXPECT_TRUE(director().touchDispatcher().isDispatchEvents());
}

TEST_F(SceneTest, CrossFadeBlendsTwoPictures) {
    director().runWithScene(makeScene("out"));
    frames(1);
    director().replaceScene(TransitionCrossFade::create(0.2f, makeScene("in")));
    frames(7);  // 0.1 s into it
    ASSERT_GE(canvas.pictures.size(), 2u);
    const auto last = canvas.pictures.end() - 2;
    EXPECT_EQ(last[0], (std::pair{ScenePicture::kIncoming, 255}));
    EXPECT_EQ(last[1].first, ScenePicture::kOutgoing);
    EXPECT_NEAR(last[1].second, 127.5, 1);  // halfway
}

// A screen may change again while a transition is still under way: the transition is cut short, and
// neither of its scenes is left entered (with its touch handlers registered) behind.
TEST_F(SceneTest, ReplacingARunningTransitionLeavesNoSceneEntered) {
    RefPtr<Scene> first = makeScene("first");
    director().runWithScene(first);
    frames(1);
    RefPtr<Scene> middle = makeScene("middle");
    director().replaceScene(TransitionFade::create(1, middle));
    frames(5);
    RefPtr<Scene> last = makeScene("last");
    director().replaceScene(TransitionCrossFade::create(0.1f, last));
    frames(1);
    EXPECT_FALSE(first->isRunning());
    auto* transition = dynamic_cast<TransitionScene*>(director().runningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->outScene(), middle.get());
    director().replaceScene(Scene::create());
    frames(1);
    for (const RefPtr<Scene>& scene : {first, middle, last}) {
        EXPECT_FALSE(scene->isRunning());
        EXPECT_FALSE(director().touchDispatcher().isRegistered(layerOf(scene.get())));
    }
    EXPECT_TRUE(director().touchDispatcher().isDispatchEvents());
}

}  // namespace
}  // namespace engine::testing
