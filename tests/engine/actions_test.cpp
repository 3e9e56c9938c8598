/*
 * Runs moves, fades, eases, composites and grid effects on nodes under a stepped virtual clock and
 * checks the outcome at exact frame numbers. Most tests start an action on a node of a running
 * scene, step the director to a chosen frame and compare the node with a value worked out from the
 * action's duration. Some actions remove their own node, layer or scene while running, to check
 * that ownership holds up. The ease curves are also checked as plain functions, with no node or
 * clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core_support.h"
#include "engine/actions/animation.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/grid.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"

namespace engine::testing {
namespace {

// The scene is entered, with one step of its own, before the node is added, so a test's actions
// start on a live node. That step bypasses runTo, so the frame count is still 0 when a test
// begins. The fixture's own references let a test inspect the scene and node even after the
// director or a parent has dropped them.
class ActionTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Steps until `frame` (1-based, counted from the first step after the action was run).
    void runTo(int frame) {
        // Frame numbers are absolute within a test: runTo(16) and then runTo(31) makes 15 more
        // steps, and a number already reached makes none. An action started after runTo(40) has
        // its timeless first step at frame 41.
        while (m_frame < frame) {
            ++m_frame;
            director().step(kFrame);
        }
    }

    RefPtr<Scene> scene;
    RefPtr<Node> node;

  private:
    int m_frame = 0;
};

// The first step of an action counts no time, so frame k of an action is at (k - 1) / 60 s.
TEST_F(ActionTest, SequenceOfMoveDelayAndCallFiresOnItsFrame) {
    int calledAt = -1;
    int frame = 0;
    node->runAction(Sequence::create({MoveBy::create(0.5f, {30, 0}), DelayTime::create(0.25f),
                                      CallFunc::create([&] { calledAt = frame; })}));
    // The callback reads `frame` by reference, so it must be set before the step that may fire the
    // call. The move takes 30 steps and the delay 15, which puts the call on frame 1 + 45 = 46;
    // the look at frame 45 catches a call that comes early.
    for (frame = 1; frame <= 60; ++frame) {
        runTo(frame);
        if (frame == 16) {
            EXPECT_NEAR(node->position().x, 15, 1e-3);
        } else if (frame == 31) {
            EXPECT_FLOAT_EQ(node->position().x, 30);
        } else if (frame == 45) {
            EXPECT_EQ(calledAt, -1);
        }
    }
    EXPECT_EQ(calledAt, 46);
    EXPECT_FLOAT_EQ(node->position().x, 30);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PartsOfASequenceStartFromWhereThePreviousLeft) {
    node->setPosition(10, 10);
    // The second move must read its start when its turn comes. Had it taken the position at the
    // time the sequence began, it would end at (10, 60) instead of (100, 60). Both parts together
    // last 12 steps, so frame 13 is the end.
    node->runAction(Sequence::create({MoveTo::create(0.1f, {100, 10}), MoveBy::create(0.1f, {0, 50})}));
    runTo(13);
    EXPECT_EQ(node->position(), (Vec2{100, 60}));
}

struct EaseCase {
    EaseCurve curve;
    float parameter;
    float t;
    float expected;
};

TEST(EaseValue, MidpointsAndOvershoots) {
    // The parameter is the exponent for the power curves and the period for the elastic ones.
    // In-out applies the power to each half: at t = 0.25 with exponent 2 it gives 0.5 × 0.5² =
    // 0.125. Elastic out at t = 0.1 with period 0.3 gives 1 + 2⁻¹ × sin(30°) = 1.25.
    const EaseCase cases[] = {
        {EaseCurve::kIn, 2, 0.5f, 0.25f},
        {EaseCurve::kOut, 2, 0.5f, 0.70710678f},
        {EaseCurve::kInOut, 2, 0.5f, 0.5f},
        {EaseCurve::kInOut, 2, 0.25f, 0.125f},
        {EaseCurve::kInOut, 1.8f, 0.75f, 1 - 0.5f * std::pow(0.5f, 1.8f)},
        {EaseCurve::kExponentialIn, 0, 0.5f, 0.03125f},
        {EaseCurve::kExponentialOut, 0, 0.5f, 0.96875f},
        {EaseCurve::kExponentialInOut, 0, 0.5f, 0.5f},
        {EaseCurve::kBackIn, 0, 0.5f, -0.0876975f},
        {EaseCurve::kBackOut, 0, 0.5f, 1.0876975f},
        {EaseCurve::kBackInOut, 0, 0.5f, 0.5f},
        {EaseCurve::kElasticOut, 0.3f, 0.1f, 1.25f},
        {EaseCurve::kElasticInOut, 0.3f, 0.5f, 0.5f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(EaseValue(c.curve, c.parameter, c.t), c.expected, 1e-4)
            << "curve " << static_cast<int>(c.curve) << " at " << c.t;
    }
    // Every curve starts at 0 and ends at 1.
    for (int curve = 0; curve <= static_cast<int>(EaseCurve::kElasticInOut); ++curve) {
        // The loop covers the whole enum only while kElasticInOut is its last value and the values
        // run on from 0 without gaps. The start has a looser tolerance than the end: a bare
        // exponential such as 2^(10(t − 1)) is still about 0.00098 at t = 0.
        const auto kind = static_cast<EaseCurve>(curve);
        EXPECT_NEAR(EaseValue(kind, 2, 0), 0, 1e-3) << curve;
        EXPECT_NEAR(EaseValue(kind, 2, 1), 1, 1e-6) << curve;
    }
}

TEST_F(ActionTest, EasedMoveReachesItsEasedPointsAndItsEnd) {
    node->runAction(EaseInOut(MoveTo::create(1, {100, 0}), 2));
    // Frame 16 is t = 0.25, which the curve turns into 0.5 × 0.5² = 0.125 of the way, hence 12.5
    // where an unaltered move would be at 25.
    runTo(16);
    EXPECT_NEAR(node->position().x, 12.5f, 1e-3);
    runTo(31);
    EXPECT_NEAR(node->position().x, 50, 1e-3);
    runTo(61);
    EXPECT_FLOAT_EQ(node->position().x, 100);
}

// An elastic ease swings past 255; the opacity byte must stop there, not wrap round to a dark value.
TEST_F(ActionTest, OvershootingFadeStaysWithinItsByte) {
    // From 200 the fade has 55 to go, and 1.25 times that gives 268.75, which would wrap to 12 in
    // a byte.
    node->setOpacity(200);
    node->runAction(EaseElasticOut(FadeTo::create(1, 255), 0.3f));
    runTo(7);  // t = 0.1, eased 1.25
    EXPECT_EQ(node->opacity(), 255);
}

TEST_F(ActionTest, RepeatCountsAndRepeatForeverKeepTheirRhythm) {
    std::vector<int> repeated;
    std::vector<int> forever;
    int frame = 0;
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { repeated.push_back(frame); })}),
        3));
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { forever.push_back(frame); })})));
    // A round of 0.1 s is 6 steps, so calls fall on frames 7, 13, 19 and so on up to 61. Time left
    // over at the end of a round must be carried into the next; restarting each round with a
    // timeless first step would shift the later calls by a frame every time.
    for (frame = 1; frame <= 61; ++frame) runTo(frame);
    EXPECT_EQ(repeated, (std::vector<int>{7, 13, 19}));
    ASSERT_EQ(forever.size(), 10u);
    EXPECT_EQ(forever.front(), 7);
    EXPECT_EQ(forever.back(), 61);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SpawnRunsItsPartsTogether) {
    // The parts have different lengths on purpose: the move is finished at 0.2 s while the fade is
    // only halfway from 255 to 55, and the spawn must last until the longer part ends.
    node->runAction(Spawn::create({MoveBy::create(0.2f, {20, 0}), FadeTo::create(0.4f, 55)}));
    runTo(13);  // 0.2 s
    EXPECT_FLOAT_EQ(node->position().x, 20);
    EXPECT_EQ(node->opacity(), 155);
    runTo(25);
    EXPECT_EQ(node->opacity(), 55);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpeedAndTimeScaleStretchTime) {
    RefPtr<Node> other = Node::create();
    scene->addChild(other);
    node->runAction(Speed::create(MoveBy::create(1, {60, 0}), 2));
    // Set before any step is made, the scale governs both actions from their start, including the
    // one already handed to the node.
    director().scheduler().setTimeScale(0.5f);
    other->runAction(MoveBy::create(1, {60, 0}));
    runTo(31);                                   // 0.5 s of frames
    EXPECT_NEAR(node->position().x, 30, 1e-3);   // 2 × 0.5 × 0.5 s
    EXPECT_NEAR(other->position().x, 15, 1e-3);  // 0.5 × 0.5 s
}

TEST_F(ActionTest, TaggedActionsStopAlone) {
    RefPtr<Action> press = ScaleTo::create(0.2f, 1.1f);
    press->setTag(1001);
    RefPtr<Action> emphasis = RepeatForever::create(RotateBy::create(1, 360));
    emphasis->setTag(1003);
    node->runAction(press);
    node->runAction(emphasis);
    EXPECT_EQ(node->actionByTag(1001), press.get());
    // The scale action is stopped before its first step, so the scale must still be 1 at the end.
    // The rotation runs on untouched and has made half of its 360 degrees after 30 steps.
    node->stopActionByTag(1001);
    EXPECT_EQ(node->actionByTag(1001), nullptr);
    EXPECT_EQ(node->actionByTag(1003), emphasis.get());
    runTo(31);
    EXPECT_FLOAT_EQ(node->scale(), 1);
    EXPECT_NEAR(node->rotation(), 180, 1e-3);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ReversedEasedMoveReturnsAndACloneRunsOnItsOwn) {
    RefPtr<IntervalAction> out = EaseInOut(MoveBy::create(0.5f, {0, 14}), 1.8f);
    RefPtr<Action> back = out->reverse();
    ASSERT_TRUE(back);
    // reverse() returns the base type, and static_cast checks nothing, so this relies on the
    // reversed ease really being a finite action. Out and back take 0.5 s each: the top of 14 is
    // reached at frame 31 and the start again at frame 61.
    RefPtr<IntervalAction> bob =
        Sequence::create({out, RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(back.get()))});
    RefPtr<Node> twin = Node::create();
    scene->addChild(twin);
    // The twin stands at x = 100 so that a start position shared between the action and its clone
    // would show up in x.
    twin->setPosition(100, 0);
    node->runAction(RepeatForever::create(bob));
    twin->runAction(
        RepeatForever::create(RefPtr<IntervalAction>(static_cast<IntervalAction*>(bob->clone().get()))));
    runTo(31);
    EXPECT_NEAR(node->position().y, 14, 1e-3);
    runTo(61);
    EXPECT_NEAR(node->position().y, 0, 1e-3);
    EXPECT_NEAR(twin->position().y, 0, 1e-3);
    EXPECT_FLOAT_EQ(twin->position().x, 100);
}

TEST_F(ActionTest, JumpsAndTurns) {
    // Halfway through a single jump the node is at its full height of 50, and it lands back at y =
    // 0. The turn from 350 to 10 is 20 degrees forward, not 340 back, and the angle is not folded
    // back into 0 to 360 on the way.
    node->runAction(JumpBy::create(1, {100, 0}, 50, 1));
    RefPtr<Node> turner = Node::create();
    scene->addChild(turner);
    turner->setRotation(350);
    turner->runAction(RotateTo::create(1, 10));
    runTo(31);
    EXPECT_NEAR(node->position().x, 50, 1e-3);
    EXPECT_NEAR(node->position().y, 50, 1e-3);
    EXPECT_NEAR(turner->rotation(), 360, 1e-3);  // the short way, through 360
    runTo(61);
    EXPECT_EQ(node->position(), (Vec2{100, 0}));
}

// ---- Removal in the middle of an action ----

class DyingNode : public Node {
  public:
    // The flag belongs to the test and must outlive the node, because the destructor writes
    // through this pointer.
    explicit DyingNode(bool* destroyed) : m_destroyed(destroyed) {}
    ~DyingNode() override { *m_destroyed = true; }

  private:
    bool* m_destroyed;
};

TEST_F(ActionTest, RemoveSelfInASequenceEndsItAndFreesTheNode) {
    bool destroyed = false;
    bool after = false;
    {
        // The inner scope drops the test's reference, so the node dies as soon as the scene and
        // the running actions let go of it. The fade is still running when the node goes at frame
        // 7, and the call after the removal must not fire although it would take no time. The
        // steps up to frame 10 would bring out a leftover use of the dead node.
        RefPtr<Node> dying = MakeRef<DyingNode>(&destroyed);
        scene->addChild(dying);
        dying->runAction(FadeOut::create(1));
        dying->runAction(Sequence::create(
            {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    }
    runTo(7);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(after);
    EXPECT_EQ(scene->childrenCount(), 1u);
    runTo(10);
}

TEST_F(ActionTest, CallThatRemovesItsLayerOrReplacesTheSceneLeavesNothingDangling) {
    bool layerDestroyed = false;
    {
        RefPtr<Layer> layer = Layer::create();
        RefPtr<Node> holder = MakeRef<DyingNode>(&layerDestroyed);
        layer->addChild(holder);
        scene->addChild(layer);
        Layer* raw = layer.get();
        // The lambda holds a raw pointer because a RefPtr would keep the layer, and with it the
        // holder, alive as long as the action. The call fires at frame 4 from inside the holder's
        // own sequence, with a move still to come and a second action running.
        holder->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([raw] {
                                                raw->removeFromParent();
                                                Director::instance().replaceScene(Scene::create());
                                            }),
                                            MoveBy::create(1, {1, 1})}));
        holder->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    }
    runTo(4);
    EXPECT_TRUE(layerDestroyed);
    EXPECT_NE(director().runningScene(), scene.get());
    EXPECT_FALSE(scene->isRunning());
    runTo(8);
}

TEST_F(ActionTest, CallThatStopsEveryActionOfItsTarget) {
    int calls = 0;
    Node* raw = node.get();
    // The action is stopped from inside its own callback. Left running, it would call again each 3
    // steps and reach 9 calls by frame 30.
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&calls, raw] {
                                                    ++calls;
                                                    raw->stopAllActions();
                                                })})));
    node->runAction(MoveBy::create(1, {10, 0}));
    runTo(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// ---- Frame animation ----

class NumberedFrame : public DisplayFrame {
  public:
    explicit NumberedFrame(int n) : number(n) {}
    int number;
};

class FrameShower : public Node, public FrameTarget {
  public:
    // Each call is recorded, so a frame set twice in a row would appear twice in `shown`. The
    // unchecked cast means that only a non-null NumberedFrame may be passed in.
    void setDisplayFrame(DisplayFrame* frame) override {
        m_current = frame;
        shown.push_back(static_cast<NumberedFrame*>(frame)->number);
    }
    RefPtr<DisplayFrame> displayFrame() const override { return m_current; }
    std::vector<int> shown;

  private:
    RefPtr<DisplayFrame> m_current;
};

TEST_F(ActionTest, FrameAnimationShowsEachFrameForItsDelayAndLoops) {
    RefPtr<FrameShower> sprite = MakeRef<FrameShower>();
    scene->addChild(sprite);
    // The temporary reference ends with this statement, so the sprite's own m_current is what
    // keeps frame 9 alive.
    sprite->setDisplayFrame(MakeRef<NumberedFrame>(9).get());
    RefPtr<Animation> animation = Animation::create(
        {MakeRef<NumberedFrame>(0), MakeRef<NumberedFrame>(1), MakeRef<NumberedFrame>(2)}, 0.1f, 2);
    // Two loops of three frames at 0.1 s take 36 steps, so frame 40 lies past the end, with
    // picture 2 still showing.
    sprite->runAction(Animate::create(animation));
    runTo(1);
    EXPECT_EQ(sprite->shown.back(), 0);
    runTo(6);
    EXPECT_EQ(sprite->shown.back(), 0);
    runTo(7);
    EXPECT_EQ(sprite->shown.back(), 1);
    runTo(40);
    EXPECT_EQ(sprite->shown, (std::vector<int>{9, 0, 1, 2, 0, 1, 2}));

    // Asked to, the animation puts back the frame shown when it started.
    sprite->setDisplayFrame(MakeRef<NumberedFrame>(9).get());
    animation->setRestoreOriginalFrame(true);
    animation->setLoops(1);
    sprite->runAction(Animate::create(animation));
    runTo(80);
    EXPECT_EQ(sprite->shown, (std::vector<int>{9, 0, 1, 2, 0, 1, 2, 9, 0, 1, 2, 9}));
}

// ---- The 3D wave ----

TEST_F(ActionTest, WaveLiftsTheMeshOverTheWindowAndStaysActive) {
    node->addChild(MakeRef<LoggingNode>("logo", &log));
    RefPtr<Waves3D> wave = Waves3D::create(1, {15, 15}, 2, 10);
    node->runAction(wave);
    runTo(1);
    GridMesh* mesh = node->grid();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->columns(), 15);
    EXPECT_EQ(mesh->area(), (Size{640, 1024}));
    // Vertex indices run from 0 to the column count inclusive, so (15, 15) is the far corner of
    // the window. At t = 0 only its phase lifts it.
    const Vec3 corner = mesh->vertex(15, 15);
    EXPECT_FLOAT_EQ(corner.x, 640);
    EXPECT_FLOAT_EQ(corner.y, 1024);
    const float phase = (corner.x + corner.y) * kWavePhasePerPoint;
    EXPECT_NEAR(corner.z, std::sin(phase) * 10, 1e-3);
    // A quarter through two waves is half a turn of the sine.
    runTo(16);
    EXPECT_NEAR(mesh->vertex(15, 15).z, -std::sin(phase) * 10, 1e-3);
    wave->setAmplitudeRate(0.5f);
    runTo(17);
    // Frame 17 is 16/60 s in. The rate halves the amplitude of 10 to 5, and the corner at (0, 0)
    // has no phase since x + y is 0 there.
    const float t = 16.0f / 60;
    EXPECT_NEAR(mesh->vertex(15, 15).z, std::sin(2 * std::numbers::pi_v<float> * 2 * t + phase) * 5, 1e-3);
    EXPECT_NEAR(mesh->vertex(0, 0).z, std::sin(2 * std::numbers::pi_v<float> * 2 * t) * 5, 1e-3);

    // The wave ends at frame 61, but the node keeps the same mesh, still active. Clearing the
    // recorded calls first leaves just those of frame 71, which must still be bracketed by the
    // grid.
    runTo(70);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->grid(), mesh);
    EXPECT_TRUE(mesh->active());
    canvas.calls.clear();
    runTo(71);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"frame", "grid", "ungrid", "end"}));
    EXPECT_EQ(log.back(), "logo");  // drawn between the two
}

}  // namespace
}  // namespace engine::testing
