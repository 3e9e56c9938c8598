/*
 * Drives buttons through presses, releases and cancels on a stepped clock and checks their sounds,
 * handler calls, animation, hit areas and look. Sounds and handlers write into one shared log, the
 * handlers with the frame number, so a single comparison checks both order and timing. The fixture
 * replaces the global metrics, press scale and audio player, puts an owner layer into a running
 * scene, and undoes this at teardown. A test typically adds a button, releases it through hitTest
 * and choice, then calls frames() to move animations, delayed handlers and refusal times on.
 */
#include "ui/sprite_button.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/actions/interval.h"
#include "engine/director.h"
#include "engine/gl_fixture.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "platform/audio.h"
#include "ui/metrics.h"

namespace ui {
namespace {

using engine::RefPtr;
using engine::Vec2;
using engine::testing::FrameSpec;
using engine::testing::GlFixture;
using Log = std::vector<std::string>;

// Sixty steps make a second. Timed work spends its first step on starting, so a time of t seconds
// ends in step 60t + 1: 0.3 s ends in step 19.
constexpr float kFrameSeconds = 1.0f / 60;
constexpr float kPressScale = 1.1f;

// The button sounds by path.
constexpr const char* kClick = "sound wav/btn146.ogg";
constexpr const char* kStart = "sound wav/btn100.ogg";
constexpr const char* kPicture = "sound wav/btn101.ogg";
constexpr const char* kCancel = "sound wav/btn021.ogg";
constexpr const char* kRadio = "sound wav/btn153";

// Writes the effects it is asked to play into the log the handlers write into.
class SoundLog : public platform::AudioPlayer {
  public:
    explicit SoundLog(Log& log) : m_log(log) {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    // The prefix is already part of the constants above, so the path "wav/btn146.ogg" logs as
    // kClick.
    void playEffect(const std::string& path) override { m_log.push_back("sound " + path); }
    void playEffect(const std::string& path, float) override { playEffect(path); }
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}

  private:
    Log& m_log;
};

// The layer that owns the buttons; its handlers note which ran and in which frame.
class Owner : public engine::Layer, public ButtonTarget {
  public:
    // Keeps references, so a handler logs the counter's value at the time of its call, not that at
    // construction. Both must outlive the layer.
    Owner(Log& log, const int& frame) : m_log(log), m_frame(frame) {}
    void onFirst(SpriteButton*) { m_log.push_back("first@" + std::to_string(m_frame)); }
    void onSecond(SpriteButton*) { m_log.push_back("second@" + std::to_string(m_frame)); }

  private:
    Log& m_log;
    const int& m_frame;
};

// The sheet "btn": a red and a green 8 × 6 picture, each trimmed out of a 64 × 64 canvas at (10, 20), as
// "btn_0" and "btn_1", and again as "radio_0" and "radio_1".
std::vector<FrameSpec> ButtonFrames() {
    std::vector<FrameSpec> frames;
    for (const char* name : {"btn", "radio"}) {
        for (int state = 0; state < 2; ++state) {
            frames.push_back({.name = std::string(name) + "_" + std::to_string(state),
                              .rect = {{state * 8.0f, 0}, {8, 6}},
                              .offset = {10, 20},
                              .sourceSize = {64, 64}});
        }
    }
    return frames;
}

// The menu metrics the buttons copy: hit rectangles of the anchors lie apart from each other.
constexpr float kMargin = 5;
// With the graphic at height 20 in its canvas, the lower edges come to 1100 + 20 - 1024 = 96 for
// the top anchor, 550 + 20 - 512 = 58 for the centre and 20 for the bottom.
constexpr Vec2 kMenuTop{320, 1100};
constexpr Vec2 kMenuCenter{320, 550};
constexpr float kSpaceT = 1024;
constexpr float kSpaceC = 512;
constexpr Vec2 kRelativeHolder{100, 200};

class SpriteButtonTest : public GlFixture {
  protected:
    // The metrics are saved before they are overwritten, and the sheet is cached before any button
    // asks for a frame by name. The closing step goes straight to the director and not through
    // frames(), so frame_ is still 0 when a test begins.
    void SetUp() override {
        GlFixture::SetUp();
        saveMetrics();
        CVDNGrp::fMenuMargin = kMargin;
        CVDNGrp::ptMenuTop = kMenuTop;
        CVDNGrp::ptMenuCenter = kMenuCenter;
        CVDNGrp::fMenuSpaceT = kSpaceT;
        CVDNGrp::fMenuSpaceC = kSpaceC;
        SpriteButton::m_scaleBigger = kPressScale;
        platform::SetAudio(&sounds_);
        auto& frames = engine::SpriteFrameCache::instance();
        ASSERT_TRUE(frames.addSpriteFramesWithFile(writeSheet(
            "btn", 16, 6,
            [](int x, int) {
                return x < 8 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                             : std::array<std::uint8_t, 4>{0, 255, 0, 255};
            },
            ButtonFrames())));

        auto& director = engine::Director::instance();
        director.reset();
        scene_ = engine::Scene::create();
        owner_ = engine::MakeRef<Owner>(log_, frame_);
        ASSERT_TRUE(owner_->init());
        scene_->addChild(owner_);
        director.runWithScene(scene_);
        director.step(0);
    }
    // The player handed out in SetUp is a member of this fixture, so the global pointer must be
    // cleared before the fixture goes.
    void TearDown() override {
        engine::Director::instance().reset();
        platform::SetAudio(nullptr);
        restoreMetrics();
        GlFixture::TearDown();
    }

    // A button of "btn_0" in a holder on the owner, taking hits at once.
    RefPtr<SpriteButton> addButton(std::int32_t kind, ButtonHandler first = Handler(&Owner::onFirst),
                                   ButtonHandler second = Handler(&Owner::onSecond)) {
        auto button = SpriteButton::createWithSpriteFrameName("btn_0");
        EXPECT_TRUE(button);
        button->setFrameName("btn_0");
        button->setTarget(owner_.get(), first, second, kind);
        auto holder = engine::Node::create();
        if ((kind & ButtonKind::kAnchorMask) == ButtonKind::kAnchorRelative)
            holder->setPosition(kRelativeHolder);
        holder->addChild(button, 0, kButtonContentTag);
        owner_->addChild(holder);
        // A new button refuses hits for 0.3 s; without this call a release at frame 0 would do
        // nothing.
        button->callHitOn();
        return button;
    }
    // A radio button of "radio_<state>" straight on the owner, as radio buttons have no holder.
    RefPtr<SpriteButton> addRadio(std::int8_t state) {
        // The chosen state is 0 and its opposite 1, so the state is also the suffix of the frame
        // to show.
        auto button = SpriteButton::createWithSpriteFrameName(state == kRadioChosen ? "radio_0" : "radio_1");
        EXPECT_TRUE(button);
        button->setFrameName("radio_0");
        button->setState(state);
        button->setTarget(owner_.get(), Handler(&Owner::onFirst), Handler(&Owner::onSecond),
                          ButtonKind::kRadio | ButtonKind::kAnchorCenter);
        // The radios of a test share the owner as parent, which makes them siblings, the group in
        // which one choice unchooses the rest.
        owner_->addChild(button);
        button->callHitOn();
        return button;
    }

    // What the touch dispatch does with a touch released on the graphic, and outside it.
    static void releaseInside(SpriteButton& button) {
        // One unit in from the lower left corner lies well inside the 8 × 6 graphic. While the
        // button refuses hits, hitTest fails and the release is dropped.
        if (button.hitTest(button.getOffsetHit() + Vec2{1, 1})) button.choice();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so a handler called during step 19 logs 19, while one
            // called between steps logs the number of steps done.
            ++frame_;
            engine::Director::instance().step(kFrameSeconds);
        }
    }
    // Runs long enough for every animation and refusal to end, then forgets what was logged.
    void settle() {
        frames(60);
        log_.clear();
        frame_ = 0;
    }
    static std::string frameOf(const SpriteButton& button) {
        auto& frames = engine::SpriteFrameCache::instance();
        // The btn and radio frames cut the same rectangles, so finding a radio name here rests on
        // isFrameDisplayed telling frames with equal pictures apart.
        for (const char* name : {"btn_0", "btn_1", "radio_0", "radio_1"}) {
            if (button.isFrameDisplayed(frames.findSpriteFrame(name).get())) return name;
        }
        return "?";
    }

    // Declared ahead of sounds_ and owner_, which hold references to it, so it is destroyed after
    // them.
    Log log_;
    int frame_ = 0;
    SoundLog sounds_{log_};
    RefPtr<engine::Scene> scene_;
    RefPtr<Owner> owner_;

  private:
    void saveMetrics() {
        // Filled by position: the order must be that of Saved's members. Swapping two floats would
        // still compile and would restore the wrong metrics.
        saved_ = {CVDNGrp::fMenuMargin, CVDNGrp::fMenuSpaceT,  CVDNGrp::fMenuSpaceC,
                  CVDNGrp::ptMenuTop,   CVDNGrp::ptMenuCenter, SpriteButton::m_scaleBigger};
    }
    void restoreMetrics() {
        CVDNGrp::fMenuMargin = saved_.margin;
        CVDNGrp::fMenuSpaceT = saved_.spaceT;
        CVDNGrp::fMenuSpaceC = saved_.spaceC;
        CVDNGrp::ptMenuTop = saved_.top;
        CVDNGrp::ptMenuCenter = saved_.center;
        SpriteButton::m_scaleBigger = saved_.scaleBigger;
    }
    struct Saved {
        float margin, spaceT, spaceC;
        Vec2 top, center;
        float scaleBigger;
    } saved_{};
};

TEST_F(SpriteButtonTest, AReleaseClicksCallsTheFirstAtOnceAndTheSecondWhenTheAnimationEnds) {
    auto button = addButton(ButtonKind::kNormal | ButtonKind::kAnchorCenter);
    engine::Node* holder = button->parent();
    releaseInside(*button);
    // No step has run yet: the sound and the first handler come within choice() itself.
    EXPECT_EQ(log_, (Log{kClick, "first@0"}));

    // The first frame starts the animation; each one after it counts 1/60 s.
    frames(7);
    EXPECT_NEAR(holder->scale(), kPressScale, 1e-4);  // grown in 0.1 s
    // 18 steps now, of which 17 count: 0.283 s, just short of the 0.3 s at which the second
    // handler is due.
    frames(11);
    EXPECT_EQ(log_.size(), 2u);
    frames(1);
    EXPECT_EQ(log_, (Log{kClick, "first@0", "second@19"}));  // shrunk back in 0.2 s more
    EXPECT_FLOAT_EQ(holder->scale(), 1);
}

TEST_F(SpriteButtonTest, APictureReleaseTurnsBackAndCallsTheSecondAfterThreeTenths) {
    auto button = addButton(ButtonKind::kPicture | ButtonKind::kAnchorCenter);
    button->setPressAngle(-21);
    // Longer than the 0.3 s to the second handler, so the handler is seen to come while the
    // picture is still held.
    button->setReleaseDelay(0.5f);
    engine::Node* holder = button->parent();
    button->bigger();
    frames(13);
    EXPECT_NEAR(holder->scale(), kPressScale, 1e-4);
    EXPECT_NEAR(holder->rotation(), -21, 1e-3);

    releaseInside(*button);
    // Released at step 13, so the second handler is due at 13 + 19 = 32; this stops at 31.
    frames(18);
    EXPECT_EQ(log_, (Log{kPicture, "first@13"}));
    frames(1);
    EXPECT_EQ(log_, (Log{kPicture, "first@13", "second@32"}));
    // Held at the press scale for the release delay, then back within 0.2 s.
    EXPECT_NEAR(holder->scale(), kPressScale, 1e-4);
    // Makes 49 steps since the release, 48 of them counted: 48 / 60 = 0.8 s, the sum of the three
    // parts.
    frames(30);  // 0.1 s grow, 0.5 s hold, 0.2 s back
    EXPECT_NEAR(holder->scale(), 1, 1e-4);
    EXPECT_NEAR(holder->rotation(), 0, 1e-3);
}

TEST_F(SpriteButtonTest, AnImageButtonShowsItsPressedFrameAndCallsTheSecondAfterThreeTenths) {
    auto button = addButton(ButtonKind::kImage | ButtonKind::kAnchorCenter);
    button->bigger();
    EXPECT_EQ(frameOf(*button), "btn_1");
    button->smaller();
    EXPECT_EQ(frameOf(*button), "btn_0");
    button->bigger();
    releaseInside(*button);
    EXPECT_EQ(frameOf(*button), "btn_0");
    EXPECT_FLOAT_EQ(button->parent()->scale(), 1);  // an image button does not grow
    frames(19);
    EXPECT_EQ(log_, (Log{"first@0", "second@19"}));  // and makes no sound
}

TEST_F(SpriteButtonTest, ASetStateLeavesOutTheSecondHandlerOnce) {
    auto button = addButton(ButtonKind::kNormal | ButtonKind::kAnchorTop);
    // On this normal button, state 1 is a one-time mark: the release uses it up, skips the second
    // handler and sets the state back to 0.
    button->setState(1);
    releaseInside(*button);
    frames(30);
    EXPECT_EQ(log_, (Log{kClick, "first@0"}));
    EXPECT_EQ(button->state(), 0);
    EXPECT_FLOAT_EQ(button->parent()->scale(), 1);  // it animated all the same

    settle();
    releaseInside(*button);
    frames(19);
    EXPECT_EQ(log_, (Log{kClick, "first@0", "second@19"}));
}

TEST_F(SpriteButtonTest, AReleaseOutsideRunsTheFullReleaseOnlyForPressButtons) {
    auto press = addButton(ButtonKind::kPress | ButtonKind::kAnchorCenter);
    auto normal = addButton(ButtonKind::kNormal | ButtonKind::kAnchorCenter);
    normal->bigger();
    frames(13);
    EXPECT_NEAR(normal->parent()->scale(), kPressScale, 1e-4);
    normal->cancel();
    frames(13);
    EXPECT_EQ(log_, Log{});
    EXPECT_NEAR(normal->parent()->scale(), 1, 1e-4);

    settle();
    // Called with no press before it: for a press button, cancel() alone gives the sound and both
    // handlers.
    press->cancel();
    frames(19);
    EXPECT_EQ(log_, (Log{kClick, "first@0", "second@19"}));
}

TEST_F(SpriteButtonTest, ChoosingARadioUnchoosesItsSiblingsAndChoosingItAgainOnlySounds) {
    auto a = addRadio(kRadioChosen);
    auto b = addRadio(kRadioNotChosen);
    auto c = addRadio(kRadioNotChosen);
    releaseInside(*b);
    // No first handler for radios; the second runs at once.
    EXPECT_EQ(log_, (Log{kRadio, "second@0"}));
    EXPECT_EQ((std::vector<int>{a->state(), b->state(), c->state()}), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(frameOf(*a), "radio_1");
    EXPECT_EQ(frameOf(*b), "radio_0");
    EXPECT_EQ(frameOf(*c), "radio_1");

    // Lets the refusal that followed the first choice run out; otherwise the second release would
    // be dropped and log no sound.
    settle();
    releaseInside(*b);
    frames(30);
    EXPECT_EQ(log_, Log{kRadio});
    EXPECT_EQ(b->state(), kRadioChosen);
}

TEST_F(SpriteButtonTest, TheReleaseSoundFollowsTheKind) {
    struct Case {
        const char* name;
        std::int32_t kind;
        bool displayOnly;
        Log sounds;
    };
    const Case cases[] = {
        {"normal", ButtonKind::kNormal | ButtonKind::kAnchorCenter, false, {kClick}},
        {"stand-out",
         ButtonKind::kNormal | ButtonKind::kAnchorBottom | ButtonKind::kStandOut,
         false,
         {kStart}},
        {"press", ButtonKind::kPress | ButtonKind::kAnchorCenter, false, {kClick}},
        {"close", ButtonKind::kNormal | ButtonKind::kAnchorRelative, false, {kCancel}},
        {"picture", ButtonKind::kPicture | ButtonKind::kAnchorCenter, false, {kPicture}},
        {"image", ButtonKind::kImage | ButtonKind::kAnchorCenter, false, {}},
        {"slider", ButtonKind::kSlider | ButtonKind::kAnchorCenter, false, {}},
        {"display only", ButtonKind::kNormal | ButtonKind::kAnchorCenter, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no first handler, the log holds nothing but the sound when it is read. Passing
        // ButtonTarget::onNull as the second is what marks a button display only.
        auto button =
            addButton(c.kind, nullptr, c.displayOnly ? &ButtonTarget::onNull : Handler(&Owner::onSecond));
        EXPECT_EQ(button->isDisplayOnly(), c.displayOnly);
        button->choice();
        EXPECT_EQ(log_, c.sounds);
        // Any second handler still due falls in these steps, after the log was compared, and its
        // entry is cleared before the next case.
        settle();
    }
}

TEST_F(SpriteButtonTest, HitsAreRefusedAfterCreationAndAfterEachRelease) {
    // Built by hand, since addButton() would lift the very refusal under test.
    auto button = SpriteButton::createWithSpriteFrameName("btn_0");
    ASSERT_TRUE(button);
    button->setTarget(owner_.get(), Handler(&Owner::onFirst), nullptr, ButtonKind::kNormal);
    auto holder = engine::Node::create();
    holder->addChild(button, 0, kButtonContentTag);
    owner_->addChild(holder);
    const Vec2 inside = button->getOffsetHit() + Vec2{1, 1};
    EXPECT_FALSE(button->hitTest(inside));
    frames(18);
    EXPECT_TRUE(button->isRefusingHits());
    frames(1);  // 0.3 s
    EXPECT_TRUE(button->hitTest(inside));

    // Released at step 19, so the 0.4 s refusal ends at step 19 + 25 = 44. The tries at steps 30
    // and 43 are dropped, and they do not push that end back.
    button->choice();
    frames(11);  // two fast releases: the second finds the button refusing
    releaseInside(*button);
    frames(13);
    releaseInside(*button);
    EXPECT_EQ(log_, (Log{kClick, "first@19"}));
    frames(1);  // 0.4 s
    releaseInside(*button);
    EXPECT_EQ(log_, (Log{kClick, "first@19", kClick, "first@44"}));
}

TEST_F(SpriteButtonTest, AShortRefusalDoesNotCutALongerOneShort) {
    // A picture button refuses hits for its first second although creation asked for 0.3 s.
    auto button = SpriteButton::createWithSpriteFrameName("btn_0");
    ASSERT_TRUE(button);
    button->noHit(1);
    owner_->addChild(button);
    // 0.5 s counted: the 0.3 s from creation is over, the full second is not.
    frames(31);
    EXPECT_TRUE(button->isRefusingHits());
    button->noHit(0.1f);
    // Another 0.1 s, the length of the short request: had it replaced the long one, the refusal
    // would be over.
    frames(7);
    EXPECT_TRUE(button->isRefusingHits());
    frames(23);  // 1 s
    EXPECT_FALSE(button->isRefusingHits());
}

TEST_F(SpriteButtonTest, TheHitRectangleFollowsTheAnchorAndTheExtraRectangle) {
    struct Case {
        const char* name;
        std::int32_t anchor;
        Vec2 lowerLeft;  // of the 8 × 6 graphic
    };
    const Case cases[] = {
        {"top", ButtonKind::kAnchorTop, {kMargin + 10, kMenuTop.y + 20 - kSpaceT}},
        {"centre", ButtonKind::kAnchorCenter, {kMargin + 10, kMenuCenter.y + 20 - kSpaceC}},
        {"bottom", ButtonKind::kAnchorBottom, {kMargin + 10, 20}},
        // Where the centre-anchored sprite draws it: the holder, less half the 64 × 64 untrimmed frame.
        {"relative", ButtonKind::kAnchorRelative, {kRelativeHolder.x + 10 - 32, kRelativeHolder.y + 20 - 32}},
        {"other", 0x7, {10, 20}},
    };
    constexpr float kJust = 0.01f;
    for (const Case& c : cases) {
        for (const bool extra : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (extra ? " with extra" : ""));
            auto button = addButton(ButtonKind::kNormal | c.anchor);
            // The origin moves out by 10 and the size grows by 20, so 10 is added on each side: 8
            // × 6 becomes 28 × 26, and the top case runs from (5, 86) to (33, 112).
            if (extra) button->setExtraHit({{-10, -10}, {20, 20}});
            const float grow = extra ? 10 : 0;
            const Vec2 low = c.lowerLeft - Vec2{grow, grow};
            const Vec2 high = c.lowerLeft + Vec2{8 + grow, 6 + grow};
            EXPECT_EQ(button->getOffsetHit(), low);
            if (c.anchor == ButtonKind::kAnchorRelative && !extra) {
                // The popup frame's close button: it takes touches where it is drawn.
                button->setAnchorPoint({0.5f, 0.5f});
                const engine::Quad quad = button->quad(button->nodeToWorldTransform());
                // The lowest x and y over all corners are taken, so the order of the corners does
                // not matter. For x the result is 100 - 32 + 10 = 78.
                Vec2 drawnLow{quad[0].x, quad[0].y};
                for (const engine::Vertex& corner : quad)
                    drawnLow = {std::min(drawnLow.x, corner.x), std::min(drawnLow.y, corner.y)};
                EXPECT_EQ(drawnLow, low);
            }
            // Both corners belong to the rectangle, so a touch exactly on an edge is a hit, while
            // one kJust beyond it is a miss.
            EXPECT_TRUE(button->hitTest(low));
            EXPECT_TRUE(button->hitTest(high));
            EXPECT_EQ(button->lastHit(), high);
            EXPECT_FALSE(button->hitTest(low - Vec2{kJust, 0}));
            EXPECT_FALSE(button->hitTest(low - Vec2{0, kJust}));
            EXPECT_FALSE(button->hitTest(high + Vec2{kJust, 0}));
            EXPECT_FALSE(button->hitTest(high + Vec2{0, kJust}));
            EXPECT_EQ(button->lastHit(), high);  // only a hit is kept
        }
    }
}

TEST_F(SpriteButtonTest, ADisabledButtonDrawsGreyAndIsLeftOutOfTheTouches) {
    auto button = addButton(ButtonKind::kNormal | ButtonKind::kAnchorCenter);
    engine::Node* holder = button->parent();
    // The canvas is the window: the holder at its centre puts the graphic at its design place.
    holder->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    // Visits the scene without stepping the director, so no time passes between the pictures and a
    // change of colour is the setter's doing.
    const auto draw = [&] {
        beginFrame();
        scene_->visit(renderer, engine::Transform::identity());
        endFrame();
        // The middle of the graphic: 10 + 8 / 2 and 20 + 6 / 2.
        return pixel(14, 23);
    };
    EXPECT_TRUE(engine::testing::Near(draw(), {255, 0, 0}));

    // With no steps in this test, a 5 s action cannot end by itself, so its absence below shows
    // that disabling stopped it.
    auto emphasis = engine::ScaleTo::create(5, 2);
    emphasis->setTag(kEmphasisActionTag);
    holder->runAction(emphasis);
    button->setEnable(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(holder->actionByTag(kEmphasisActionTag));
    // Red in grey: its luminance on every channel.
    EXPECT_TRUE(engine::testing::Near(draw(), {76, 76, 76}));

    button->setEnable(true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(engine::testing::Near(draw(), {255, 0, 0}));

    // setDisable keeps the look.
    button->setDisable(true);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(engine::testing::Near(draw(), {255, 0, 0}));
}

}  // namespace
}  // namespace ui
