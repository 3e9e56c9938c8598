#include <gtest/gtest.h>

#include "core_support.h"
#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"

namespace engine::testing {
namespace {

class Ticker : public Node {
  public:
    explicit Ticker(std::vector<std::string>* log, std::string name = "tick")
        : m_log(log), m_name(std::move(name)) {}
    void update(float) override { m_log->push_back(m_name); }
    void onTimer(float) { ++timerCalls; }
    int timerCalls = 0;

  private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class SchedulerTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
    }
    RefPtr<Scene> scene;
};

// A timer counts from the first frame after it was scheduled; frame times add up without losing a frame.
TEST_F(SchedulerTest, TimersFireOnTheirFrames) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    std::vector<int> once, thrice, delayed;
    int frame = 0;
    node->schedule(
        TimerKey::number(1), [&](float) { once.push_back(frame); }, 0, 0, 0.5f);
    node->schedule(
        TimerKey::number(2), [&](float) { thrice.push_back(frame); }, 0.125f, 2);
    node->schedule(
        TimerKey::number(3), [&](float) { delayed.push_back(frame); }, 0.25f, kRepeatForever, 1);
    for (frame = 1; frame <= 90; ++frame) frames(1);
    EXPECT_EQ(once, (std::vector<int>{30}));
    EXPECT_EQ(thrice, (std::vector<int>{8, 15, 23}));
    EXPECT_EQ(delayed, (std::vector<int>{60, 75, 90}));
}

// Three frames of 0.1f add up to less than 0.3f: the timer and the action must still end on the third.
TEST_F(SchedulerTest, RoundingDoesNotCostAFrame) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    int timerAt = 0;
    int actionAt = 0;
    int frame = 0;
    node->schedule(
        TimerKey::number(1), [&](float) { timerAt = frame; }, 0, 0, 0.3f);
    node->runAction(Sequence::create({DelayTime::create(0.3f), CallFunc::create([&] { actionAt = frame; })}));
    for (frame = 1; frame <= 6; ++frame) frames(1, 0.1f);
    EXPECT_EQ(timerAt, 3);
    EXPECT_EQ(actionAt, 4);  // its first step counts no time
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInOrder) {
    RefPtr<Ticker> a = MakeRef<Ticker>(&log, "a");
    RefPtr<Ticker> b = MakeRef<Ticker>(&log, "b");
    RefPtr<Ticker> c = MakeRef<Ticker>(&log, "c");
    for (const auto& t : {a, b, c}) scene->addChild(t);
    a->scheduleUpdate();
    b->scheduleUpdateWithPriority(-1);
    c->scheduleUpdate();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(SchedulerTest, PausedTargetsStandStillAndGoOnWhereTheyStopped) {
    RefPtr<Ticker> node = MakeRef<Ticker>(&log);
    node->schedule(&Ticker::onTimer, 0.1f);
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);  // out of the tree: paused from the start
    EXPECT_EQ(node->timerCalls, 0);
    EXPECT_TRUE(log.empty());
    scene->addChild(node);
    frames(31);
    EXPECT_EQ(node->timerCalls, 5);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    node->pauseSchedulerAndActions();
    frames(60);
    EXPECT_EQ(node->timerCalls, 5);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    node->resumeSchedulerAndActions();
    frames(30);
    EXPECT_EQ(node->timerCalls, 10);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
    EXPECT_EQ(log.size(), 61u);
    node->unschedule(&Ticker::onTimer);
    frames(12);
    EXPECT_EQ(node->timerCalls, 10);
}

// The callback drops the last reference to its own node; the node must stay alive until it returns,
// and a timer scheduled by a callback waits for the next frame.
TEST_F(SchedulerTest, CallbackThatDestroysItsNodeOrSchedulesMore) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    Node* raw = node.get();
    int later = 0;
    int frame = 0;
    std::vector<int> nested;
    node.reset();
    raw->schedule(TimerKey::number(7), [&, raw](float) {
        nested.push_back(frame);
        raw->schedule(
            TimerKey::number(8), [&](float) { nested.push_back(100 + frame); }, 0, 0);
        raw->unschedule(TimerKey::number(7));
        raw->removeFromParent();  // the scene held the only reference
        ++later;
    });
    for (frame = 1; frame <= 3; ++frame) frames(1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(nested, (std::vector<int>{1}));  // the new timer went with its node
    EXPECT_EQ(scene->childrenCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
