/*
 * Drives the native entry points for start, frame, pause and touch against a real GL context and a
 * clock that moves only when told to. A factory installed in SetUp supplies an application that
 * counts its callbacks and runs a scene with one recording layer. Application and layer both write
 * into the fixture's Calls, which the tests read back. The context is shared by the whole suite,
 * while the application, the observers and the clock are renewed for each test.
 */
#include "app/natives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/notifications.h"
#include "engine/director.h"
#include "engine/gl/context.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "platform/clock.h"

namespace app {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 96;

struct Calls {
    int created = 0;
    int launched = 0;
    int backgrounds = 0;
    int foregrounds = 0;
    std::vector<float> frameSeconds;  // what the scene's update saw
    std::vector<engine::TouchPoint> began;
};

// Notes the frame times and first contacts that reach a layer, after they have passed through the
// director.
class FrameRecorder : public engine::Layer {
  public:
    explicit FrameRecorder(Calls& calls) : m_calls(calls) {}
    void update(float dt) override { m_calls.frameSeconds.push_back(dt); }
    bool ccTouchBegan(engine::Touch* touch) override {
        m_calls.began.push_back({touch->id(), touch->location()});
        return true;
    }

  private:
    Calls& m_calls;
};

class CountingApplication : public Application {
  public:
    explicit CountingApplication(Calls& calls) : m_calls(calls) { ++m_calls.created; }
    bool applicationDidFinishLaunching() override {
        ++m_calls.launched;
        auto scene = engine::Scene::create();
        engine::RefPtr<FrameRecorder> layer(new FrameRecorder(m_calls));
        layer->init();
        // One-by-one mode delivers each finger through its own ccTouchBegan. Without enabled
        // touches or a scheduled update the matching list in Calls would stay empty.
        layer->setTouchMode(engine::TouchMode::kOneByOne);
        layer->setTouchEnabled(true);
        layer->scheduleUpdate();
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++m_calls.backgrounds;
        // With the animation stopped, a render call still arrives but makes no step, which the
        // pause test relies on.
        engine::Director::instance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++m_calls.foregrounds;
        engine::Director::instance().startAnimation();
    }

  private:
    Calls& m_calls;
};

class NativesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The context outlives the suite, so when the tests are repeated in one process the set-up
        // finds it and opens no second one.
        if (s_context) return;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The driver variable has to be set before the context is opened, as SDL reads it when its
        // video part starts; "offscreen" needs no display.
        std::string error;
        // Never closed: closing the last context unloads the GL driver, whose memory the leak check reports.
        s_context = engine::gl::Context::open({.width = kWidth, .height = kHeight}, &error).release();
        ASSERT_TRUE(s_context) << error;
    }
    void SetUp() override {
        ASSERT_TRUE(s_context);
        platform::SetClock(&clock);
        // The factory captures the fixture and hands out a reference to its calls, so it must not
        // stay installed after the test.
        InstallApplication([this] { return std::make_unique<CountingApplication>(calls); });
    }
    void TearDown() override {
        // The application goes first, while the calls and the clock it uses still exist. The clock
        // is a member of the fixture, so it is taken out of the platform before the fixture is
        // destroyed.
        ShutDown();
        InstallApplication(nullptr);
        RemoveObservers(this);
        platform::SetClock(nullptr);
    }
    // Renders first and moves the clock afterwards, so a step given here is the time that the next
    // frame sees.
    void frame(std::chrono::milliseconds step = std::chrono::milliseconds(20)) {
        nativeRender();
        clock.advance(step);
    }

    static inline engine::gl::Context* s_context = nullptr;
    platform::VirtualClock clock{platform::Nanoseconds(0)};
    Calls calls;
};

TEST_F(NativesTest, ASecondInitRestoresTheContextWithoutASecondApplication) {
    int comeToForeground = 0;
    AddObserver(this, kEventComeToForeground, [&] { ++comeToForeground; });
    nativeInit(kWidth, kHeight);
    frame();
    engine::Scene* scene = engine::Director::instance().runningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(engine::Director::instance().winSize(), (engine::Size{kWidth, kHeight}));
    EXPECT_EQ(comeToForeground, 0);

    // Stands for a lost GL context: a second init must restore it under the same scene object and
    // announce the return, which the first init does not do.
    ASSERT_TRUE(s_context->recreate());
    nativeInit(kWidth, kHeight);
    frame();
    EXPECT_EQ(calls.created, 1);
    EXPECT_EQ(calls.launched, 1);
    EXPECT_EQ(comeToForeground, 1);
    EXPECT_EQ(engine::Director::instance().runningScene(), scene);
    EXPECT_NE(TheApplication(), nullptr);
}

// An empty factory is allowed: the director still animates and counts its two frames, with no
// application and no scene.
TEST_F(NativesTest, WithoutAnApplicationTheEngineRunsWithNoScene) {
    InstallApplication(nullptr);
    nativeInit(kWidth, kHeight);
    frame();
    frame();
    EXPECT_EQ(TheApplication(), nullptr);
    EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    EXPECT_EQ(engine::Director::instance().frameCount(), 2u);
}

TEST_F(NativesTest, FramesSeeTheClockAndStartAfreshAfterThePause) {
    nativeInit(kWidth, kHeight);
    // These 20 ms are seen by the second frame and the 30 ms by the third. The 10 ms and the 5000
    // ms around the pause are seen by none, as the first frame after the resume reports 0.
    frame(std::chrono::milliseconds(20));  // the scene comes in
    frame(std::chrono::milliseconds(30));
    frame(std::chrono::milliseconds(10));
    nativeOnPause();
    frame(std::chrono::milliseconds(5000));  // stopped: no step
    nativeOnResume();
    frame();
    frame();
    EXPECT_EQ(calls.backgrounds, 1);
    EXPECT_EQ(calls.foregrounds, 1);
    // The update runs from the second frame; the first frame after the pause counts no time.
    const std::vector<float> expected{0.02f, 0.03f, 0.f, 0.02f};
    ASSERT_EQ(calls.frameSeconds.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(calls.frameSeconds[i], expected[i], 1e-6) << i;
}

TEST_F(NativesTest, TouchesArriveInFramePointsByFinger) {
    nativeInit(kWidth, kHeight);
    frame();
    nativeTouchesBegin(0, 10, 20);
    nativeTouchesBegin(1, 30, 40);
    // The moved points lie one off the first contacts, so the recorded locations must be those of
    // the begin calls.
    const std::vector<engine::TouchPoint> both{{0, {11, 21}}, {1, {31, 41}}};
    nativeTouchesMove(both);
    nativeTouchesEnd(0, 11, 21);
    // Finger 0 has ended already, so the cancel gets the second entry alone. Both ways out must
    // leave no active touch.
    nativeTouchesCancel(std::span(both).subspan(1));
    ASSERT_EQ(calls.began.size(), 2u);
    EXPECT_EQ(calls.began[0].id, 0);
    EXPECT_EQ(calls.began[0].location, (engine::Vec2{10, 20}));
    EXPECT_EQ(calls.began[1].id, 1);
    EXPECT_EQ(calls.began[1].location, (engine::Vec2{30, 40}));
    EXPECT_EQ(engine::Director::instance().touchDispatcher().activeTouches(), 0u);
}

}  // namespace
}  // namespace app
