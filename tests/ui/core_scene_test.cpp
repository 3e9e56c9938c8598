/*
 * Checks CoreScene, the base of the screens: placing graphics, labels, touch dispatch, gauges,
 * scroll views, popup frames, fades and frame animations. The fixture builds a small sheet and
 * fixed menu metrics, so that the expected positions can be worked out from a few constants, and
 * puts one Screen into a running scene. Touches go straight to that screen's touch methods, its
 * handlers write a word into a shared log, and the tests compare the log. Time passes only when a
 * test steps the Director, so anything animated needs frames run before its end state can be
 * checked.
 */
#include "ui/core_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/gl_fixture.h"
#include "engine/label_ttf.h"
#include "engine/nine_slice.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite_frame_cache.h"
#include "engine/touch.h"
#include "ui/metrics.h"

namespace ui {
namespace {

using engine::RefPtr;
using engine::Vec2;
using engine::testing::FrameSpec;
using engine::testing::GlFixture;
using Log = std::vector<std::string>;

constexpr float kFrameSeconds = 1.0f / 60;

// Every frame is a picture of kTrim trimmed out of a 64 × 64 canvas at kOffset; the menu metrics put that
// canvas at the window's lower-left corner plus kMargin, so a graphic's design place is easy to name.
constexpr Vec2 kOffset{10, 20};
constexpr engine::Size kTrim{8, 6};
constexpr engine::Size kCanvas{64, 64};
constexpr float kMargin = 5;
constexpr float kCanvasBottom = 40;
// The canvas covers the layer from (5, 40) to (69, 104), so its centre is (37, 72).
constexpr Vec2 kMenuCenter{kMargin + 32, kCanvasBottom + 32};
constexpr Vec2 kMenuTop{kMargin + 32, kCanvasBottom + 64};
constexpr Vec2 kMenuBottom{kMargin + 32, kCanvasBottom};
constexpr float kSpaceT = 64;
constexpr float kSpaceC = 32;
// The graphic's lower-left corner in the layer.
constexpr Vec2 kGraphic{kMargin + kOffset.x, kCanvasBottom + kOffset.y};
// The graphic covers (15, 60) to (23, 66); this touch point is (17, 62), well within it.
constexpr Vec2 kInside = kGraphic + Vec2{2, 2};

// Gauge: a 20-wide fill with caps of 2.
constexpr float kFillWidth = 20;
// A fill narrower than both caps together, 4, cannot be drawn by shortening alone.
constexpr float kGageCap = 2;

// Lays the pictures side by side: eleven of 8 pixels take x = 0 to 88 and the gauge's fill ends at
// 108, within the 128 wide sheet. anim00 and anim02 are absent, and the test of gaps in an
// animation depends on that.
std::vector<FrameSpec> Frames() {
    std::vector<FrameSpec> frames;
    float x = 0;
    const auto add = [&](const std::string& name, engine::Size trim) {
        frames.push_back({.name = name, .rect = {{x, 0}, trim}, .offset = kOffset, .sourceSize = kCanvas});
        x += trim.width;
    };
    for (const char* name : {"btn_0", "other_0", "radio_0", "radio_1", "gage_0", "popup_9", "popup_close",
                             "popup_shadow", "anim01", "anim03", "backharvond"}) {
        add(name, kTrim);
    }
    add("gage_1", {kFillWidth, 4});
    return frames;
}

class Screen;
// The screen that the current-screen query answers with. It does not own the screen; a test may
// point it at another one to play a screen lying under a popup.
Screen* g_currentScreen = nullptr;

// A screen whose handlers note what ran.
class Screen : public CoreScene {
  public:
    // Keeps a reference, so the log has to outlive the screen.
    explicit Screen(Log& log) : m_log(log) {}
    void onFirst(SpriteButton*) { m_log.push_back("first"); }
    void onSecond(SpriteButton*) { m_log.push_back("second"); }
    void onOlder(SpriteButton*) { m_log.push_back("older"); }
    void onClose(SpriteButton*) { m_log.push_back("close"); }

  protected:
    // The popup frame gives its closing button this handler when the caller names none.
    ButtonHandler closeHandler() const override { return Handler(&Screen::onClose); }

  private:
    Log& m_log;
};

class CoreSceneTest : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        // Filled by position, so the order must follow the fields of Saved.
        saved_ = {CVDNGrp::fMenuRate,    CVDNGrp::fMenuMargin,    CVDNGrp::fMenuSpaceT,
                  CVDNGrp::fMenuSpaceC,  CVDNGrp::ptMenuTop,      CVDNGrp::ptMenuCenter,
                  CVDNGrp::ptMenuBottom, CVDNGrp::fMenuInvScaleX, CVDNGrp::fMenuScaleY};
        CVDNGrp::fMenuRate = 1;
        // The anchors are constants once the metrics are computed.
        CVDNGrp::ptAnchorTop = {0.5f, 1};
        CVDNGrp::ptAnchorCenter = {0.5f, 0.5f};
        CVDNGrp::ptAnchorBottom = {0.5f, 0};
        CVDNGrp::fMenuMargin = kMargin;
        CVDNGrp::fMenuSpaceT = kSpaceT;
        CVDNGrp::fMenuSpaceC = kSpaceC;
        CVDNGrp::ptMenuTop = kMenuTop;
        CVDNGrp::ptMenuCenter = kMenuCenter;
        CVDNGrp::ptMenuBottom = kMenuBottom;
        CVDNGrp::fMenuInvScaleX = 1;
        CVDNGrp::fMenuScaleY = 1;
        // Needs the GL context that GlFixture::SetUp has made, and has to come before any test
        // asks for a frame by name.
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(writeSheet(
            "core", 128, 8,
            [](int, int) {
                return std::array<std::uint8_t, 4>{255, 255, 255, 255};
            },
            Frames())));

        auto& director = engine::Director::instance();
        director.reset();
        director.setDrawing(&renderer, &canvas);
        scene_ = engine::Scene::create();
        screen_ = engine::MakeRef<Screen>(log_);
        ASSERT_TRUE(screen_->init(200));
        scene_->addChild(screen_);
        director.runWithScene(scene_);
        // A step of no time makes the scene the running one without moving any animation on.
        director.step(0);
        // The query is static and is asked during touch handling, so it has to be set before the
        // first tap and taken back in TearDown.
        CoreScene::setCurrentScreenQuery([]() -> CoreScene* { return g_currentScreen; });
        g_currentScreen = screen_.get();
    }
    void TearDown() override {
        // Cleared before anything else is taken down, since it may name a screen that was local to
        // the test and is gone by now.
        g_currentScreen = nullptr;
        CoreScene::setCurrentScreenQuery(nullptr);
        engine::Director::instance().reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        CVDNGrp::fMenuRate = saved_.rate;
        CVDNGrp::fMenuMargin = saved_.margin;
        CVDNGrp::fMenuSpaceT = saved_.spaceT;
        CVDNGrp::fMenuSpaceC = saved_.spaceC;
        CVDNGrp::ptMenuTop = saved_.top;
        CVDNGrp::ptMenuCenter = saved_.center;
        CVDNGrp::ptMenuBottom = saved_.bottom;
        CVDNGrp::fMenuInvScaleX = saved_.invScaleX;
        CVDNGrp::fMenuScaleY = saved_.scaleY;
        GlFixture::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().step(kFrameSeconds);
    }
    // Runs until the buttons' first refusal of hits has ended.
    void settle() { frames(40); }

    // A whole touch of finger `id` at `point`: whether the layer claimed it.
    // A claimed touch is followed by the press animation, during which the button refuses hits.
    bool tap(Vec2 point, int id = 0) {
        engine::Touch touch(id, point);
        // A touch the layer does not claim gets no end call and runs no frames, so a refused tap
        // leaves the clock where it was.
        if (!screen_->ccTouchBegan(&touch)) return false;
        screen_->ccTouchEnded(&touch);
        settle();
        return true;
    }

    SpriteButton* button(int tag) const {
        // Goes from the holder to the button inside it. The holder has to exist; the result is
        // null if its content is not a SpriteButton.
        return dynamic_cast<SpriteButton*>(screen_->childByTag(tag)->childByTag(kButtonContentTag));
    }
    // The lower-left corner of a sprite's trimmed graphic in the window.
    static Vec2 graphicInWindow(const engine::Node& sprite) { return sprite.convertToWorldSpace(kOffset); }

    // Declared before screen_, and so destroyed after it, because the screen holds a reference to
    // this log.
    Log log_;
    RefPtr<engine::Scene> scene_;
    RefPtr<Screen> screen_;

  private:
    struct Saved {
        float rate, margin, spaceT, spaceC;
        Vec2 top, center, bottom;
        float invScaleX, scaleY;
    } saved_{};
};

// ---- Placement ----

TEST_F(CoreSceneTest, FactoriesPlaceGraphicsFromFrameOffsetsAtBothMenuRates) {
    struct Case {
        float rate;
        Vec2 offset;
    };
    for (const Case& c : {Case{1.0f, {8, -4}}, Case{0.75f, {8, -4}}}) {
        SCOPED_TRACE(c.rate);
        CVDNGrp::fMenuRate = c.rate;
        // The caller's offset is in design units and is scaled by the menu rate: (8, -4) stays as
        // it is at 1 and becomes (6, -3) at 0.75. The place taken from the frame's own offset is
        // the same at both rates.
        const Vec2 moved = c.offset * c.rate;

        const int centre = screen_->addChildCenter("btn_0", 0, c.offset);
        const int top = screen_->addChildTop("btn_0", 0, c.offset);
        const int bottom = screen_->addChildBottom("btn_0", 0, c.offset);
        // Anchored at the canvas's centre, top or bottom: the graphic keeps its place in the canvas.
        EXPECT_EQ(graphicInWindow(*screen_->childByTag(centre)), kGraphic + moved);
        EXPECT_EQ(graphicInWindow(*screen_->childByTag(top)), kGraphic + moved);
        EXPECT_EQ(graphicInWindow(*screen_->childByTag(bottom)), kGraphic + moved);

        // A button's holder sits on the graphic's centre and the graphic at its design place.
        const int holderTag =
            screen_->addButtonCenter("btn_0", 0, Handler(&Screen::onFirst), nullptr, {{-1, -2}, {4, 8}});
        // The centre is the graphic's corner (15, 60) plus half of 8 × 6, which is (19, 63).
        const engine::Node* holder = screen_->childByTag(holderTag);
        EXPECT_EQ(holder->position(), (kGraphic + Vec2{kTrim.width / 2, kTrim.height / 2}));
        EXPECT_EQ(graphicInWindow(*button(holderTag)), kGraphic);
        // The extra hit area is scaled too: at 0.75 its corner (-1, -2) becomes (-0.75, -1.5) and
        // its size 4 × 8 becomes 3 × 6.
        EXPECT_EQ(button(holderTag)->extraHit(),
                  (engine::Rect{Vec2{-1, -2} * c.rate, {4 * c.rate, 8 * c.rate}}));

        // The offset of a moved child moves only the holder, the pivot.
        const int still = screen_->addChildMove("btn_0", 0, {0, 0});
        const int moving = screen_->addChildMove("btn_0", 0, c.offset);
        EXPECT_EQ(graphicInWindow(*button(moving)), graphicInWindow(*button(still)));
        EXPECT_EQ(screen_->childByTag(moving)->position() - screen_->childByTag(still)->position(), moved);
        // With the pivot away from the graphic, turning the holder swings the graphic to another
        // place, which shows that the offset has an effect.
        screen_->childByTag(moving)->setRotation(90);
        EXPECT_NE(graphicInWindow(*button(moving)), graphicInWindow(*button(still)));

        // Tags are given out one after the other, and m_nextTag holds the one the next child will
        // get.
        EXPECT_EQ(still, moving - 1);
        EXPECT_EQ(screen_->m_nextTag, moving + 1);
    }
}

TEST_F(CoreSceneTest, BackdropDriftsAndWrapsEvery512Units) {
    screen_->addBackharvond();
    auto* backdrop = dynamic_cast<engine::Sprite*>(screen_->childByTag(screen_->backdropTag));
    ASSERT_NE(backdrop, nullptr);
    engine::Rect rect = backdrop->textureRect();
    // Starts close to the wrap, so that two updates are enough to cross it.
    rect.origin = {-500, -500};
    backdrop->setTextureRect(rect);
    // 7 units in a quarter of a second is 28 a second, along both axes.
    screen_->update(0.25f);  // 7 units on
    EXPECT_FLOAT_EQ(backdrop->textureRect().origin.x, -507);
    // -507 - 7 is -514, and adding 512 gives -2. The rest beyond the limit is kept, so the drift
    // does not jump.
    screen_->update(0.25f);  // -514 wraps back to -2
    EXPECT_FLOAT_EQ(backdrop->textureRect().origin.x, -2);
    EXPECT_FLOAT_EQ(backdrop->textureRect().origin.y, -2);
}

// ---- Labels ----

TEST_F(CoreSceneTest, LabelSitsOnThePlacePointOfTheGraphicWithTheAlignCodesAnchor) {
    // At this rate the offset (4, 8) counts as (3, 6).
    CVDNGrp::fMenuRate = 0.75f;
    const int child = screen_->addChildCenter("btn_0", 0, {0, 0});
    const int labelTag = screen_->addLabelSYSOnChild("Hi", 12, child, Align::kRight | Align::kMiddle,
                                                     Align::kRight | Align::kMiddle, {4, 8}, {255, 0, 0});
    EXPECT_EQ(labelTag, kFirstLabelTag);
    const engine::Node* wrapper = screen_->childByTag(child)->childByTag(labelTag);
    ASSERT_NE(wrapper, nullptr);
    // The right-middle point of the 8 × 6 graphic at (10, 20), plus the scaled offset.
    EXPECT_EQ(wrapper->position(), (Vec2{10 + 8 + 3, 20 + 3 + 6}));
    auto* label = dynamic_cast<engine::LabelTTF*>(wrapper->childByTag(kLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->anchorPoint(), (Vec2{1, 0.5f}));
    EXPECT_EQ(label->horizontalAlignment(), engine::TextHAlignment::kRight);
    EXPECT_EQ(label->color(), (engine::Color3{255, 0, 0}));
    // Despite its name, getLabelOnChild gives the size of the label's content.
    EXPECT_EQ(screen_->getLabelOnChild(child, labelTag), label->contentSize());

    // No child has the tag 9999; the answer is 0, which is not a valid label tag.
    EXPECT_EQ(screen_->addLabelSYSOnChild("x", 12, 9999, 0, 0, {0, 0}, {}), 0);
    screen_->removeLabelOnChild(child, labelTag);
    EXPECT_EQ(screen_->childByTag(child)->childByTag(labelTag), nullptr);
}

TEST_F(CoreSceneTest, EditingALabelRedrawsItsOutlineOnlyWhenTheTextChanges) {
    const int child = screen_->addChildCenter("btn_0", 0, {0, 0});
    // Asks for a blue outline 2 wide around a black text.
    const int labelTag = screen_->addLabelSYSOnChild("Hi", 12, child, 5, 5, {0, 0}, {}, 2, {0, 0, 255});
    auto* label = dynamic_cast<engine::LabelTTF*>(
        screen_->childByTag(child)->childByTag(labelTag)->childByTag(kLabelTag));
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->children().empty());
    const engine::Node* stroke = label->children().back().get();
    const int width = label->userValue();
    // The label keeps its outline width in hundredths as its user value, 2 as 200. The edits below
    // pass no width, so it has to survive them.
    EXPECT_EQ(width, 200);

    // The text is the same, so just the visibility may change and the outline node has to stay the
    // one it was.
    screen_->editLabelOnChild("Hi", child, labelTag, false);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->children().back().get(), stroke);

    screen_->editLabelOnChild("Hello", child, labelTag, true);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->string(), "Hello");
    // The old outline has been taken away; without that, each edit would leave one more drawn
    // under the text.
    ASSERT_EQ(label->childrenCount(), 1u);
    auto* redrawn = dynamic_cast<engine::RenderTexture*>(label->children().back().get());
    ASSERT_NE(redrawn, nullptr);
    EXPECT_NE(redrawn, stroke);
    EXPECT_EQ(label->userValue(), width);
    // The outline's colour also outlives the edit: (0, 0, 255) comes back as blue in the range 0
    // to 1.
    EXPECT_EQ(redrawn->clearColor(), (std::array<float, 4>{0, 0, 1, 1}));
}

// ---- Touch dispatch ----

TEST_F(CoreSceneTest, NewestEnabledVisibleButtonUnderTheFingerTakesTheTouch) {
    // Three buttons lie exactly on top of one another, so the order in which they were added
    // decides which one gets the touch.
    const int older = screen_->addButtonCenter("btn_0", 0, Handler(&Screen::onOlder), nullptr);
    const int newer = screen_->addButtonCenter("btn_0", 0, Handler(&Screen::onFirst), nullptr);
    const int shown = screen_->addButtonCenter("btn_0", 0, Handler(&Screen::onSecond), &ButtonTarget::onNull);
    settle();

    // The point (12, 57) lies below and to the left of the graphic, so nothing claims it.
    EXPECT_FALSE(tap(kGraphic - Vec2{3, 3}));
    EXPECT_TRUE(tap(kInside));
    EXPECT_EQ(log_, (Log{"first"}));  // the display-only button, newest of all, never reacts

    log_.clear();
    // A disabled button does not swallow the touch; it goes on to the next one below.
    screen_->changeEnable(newer, false);
    EXPECT_TRUE(tap(kInside));
    EXPECT_EQ(log_, (Log{"older"}));

    log_.clear();
    screen_->changeEnable(newer, true);
    screen_->childByTag(newer)->setVisible(false);  // a hidden holder passes the touch on too
    EXPECT_TRUE(tap(kInside));
    EXPECT_EQ(log_, (Log{"older"}));

    log_.clear();
    // The newer button is still hidden from the step above, so removing the older one leaves just
    // the display-only button. It is drawn, but the layer does not claim the touch for it.
    screen_->removeButton(older);
    EXPECT_EQ(screen_->childByTag(older), nullptr);
    EXPECT_FALSE(tap(kInside));
    EXPECT_TRUE(log_.empty());
    EXPECT_NE(screen_->childByTag(shown), nullptr);
}

TEST_F(CoreSceneTest, SecondFingerAndBusyScreenAreRefused) {
    screen_->addButtonCenter("btn_0", 0, Handler(&Screen::onFirst), nullptr);
    settle();

    EXPECT_FALSE(tap(kInside, 1));
    // With m_multiTouch off, a finger with an id other than 0 is refused; turning it on lets the
    // same touch through.
    screen_->m_multiTouch = true;
    EXPECT_TRUE(tap(kInside, 1));

    // The busy flag of the current screen refuses touches on every layer, this popup's too.
    auto current = engine::MakeRef<Screen>(log_);
    ASSERT_TRUE(current->init(200));
    // The query now answers with another screen than the one being touched, so the busy flag that
    // counts is that of `current` and not of screen_.
    g_currentScreen = current.get();
    current->m_busy = true;
    EXPECT_FALSE(tap(kInside));
    current->m_busy = false;
    EXPECT_TRUE(tap(kInside));
    // One entry is from finger 1 and one from the tap after the busy flag was cleared; the refused
    // taps left none.
    EXPECT_EQ(log_, (Log{"first", "first"}));
}

TEST_F(CoreSceneTest, OnlyAReleaseInsideTheButtonRunsItsHandler) {
    // The point (45, 90) is far beyond the graphic's upper right corner at (23, 66).
    constexpr Vec2 kOutside = kGraphic + Vec2{30, 30};
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 release;
        Log handlers;
    };
    // The last row shows that leaving the button does not cancel the press for good: moving back
    // onto it before the release arms it again.
    const std::vector<Case> cases{
        {"stays inside", {}, kInside, {"first"}},
        {"leaves", {kOutside}, kOutside, {}},
        {"leaves and comes back", {kOutside, kInside}, kInside, {"first"}},
    };
    const int tag = screen_->addButtonCenter("btn_0", 0, Handler(&Screen::onFirst), nullptr);
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        engine::Touch touch(0, kInside);
        ASSERT_TRUE(screen_->ccTouchBegan(&touch));
        // While the finger is down the layer remembers the pressed button, and every way of
        // releasing has to clear it.
        EXPECT_EQ(screen_->m_pressedButton.get(), button(tag));
        for (Vec2 point : c.moves) {
            touch.moveTo(point);
            screen_->ccTouchMoved(&touch);
        }
        touch.moveTo(c.release);
        screen_->ccTouchEnded(&touch);
        EXPECT_EQ(screen_->m_pressedButton, nullptr);
        EXPECT_EQ(log_, c.handlers);
        // The press animation has to end before the next row, or its touch would be refused.
        settle();
    }
}

// ---- Gauges ----

TEST_F(CoreSceneTest, GaugeFillShortensThenSqueezesBelowTwiceItsCap) {
    const int tag = screen_->addGageCenter("gage_0", 0, kGageCap, {0, 0});
    // The fill is a child of the gauge and is resized on its own; the gauge's background is not
    // touched here.
    auto* fill = dynamic_cast<engine::NineSliceSprite*>(screen_->childByTag(tag)->childByTag(kGageFillTag));
    ASSERT_NE(fill, nullptr);
    struct Case {
        float ratio, stored, width, scaleX;
    };
    // The ratio is held between 0 and 1, and the fill is 20 times the ratio wide, but never below
    // twice the cap, 4. For 0.1 the wanted width is 2, so the fill stays 4 wide and is squeezed to
    // 2 / 4 = 0.5. The last row follows a squeeze to 0 and shows that the scale goes back to 1.
    for (const Case& c :
         {Case{1.5f, 1.0f, kFillWidth, 1}, Case{0.5f, 0.5f, 10, 1}, Case{0.1f, 0.1f, 2 * kGageCap, 0.5f},
          Case{-1, 0, 2 * kGageCap, 0}, Case{0.25f, 0.25f, 5, 1}}) {
        SCOPED_TRACE(c.ratio);
        screen_->calcGage(tag, c.ratio);
        EXPECT_FLOAT_EQ(screen_->gageRatio(tag), c.stored);
        EXPECT_FLOAT_EQ(fill->preferredSize().width, c.width);
        EXPECT_FLOAT_EQ(fill->scaleX(), c.scaleX);
    }
}

TEST_F(CoreSceneTest, GaugeAnimationStepsTowardItsTargetBothWays) {
    const int tag = screen_->addGageCenter("gage_0", 0, kGageCap, {0, 0});
    screen_->calcGage(tag, 0.2f);
    // Each call moves the ratio by one step of 0.1 and answers true once the target is reached:
    // 0.3 and 0.4 are still on the way, 0.5 is the end.
    EXPECT_FALSE(screen_->calcGageAnimation(tag, 0.5f, 0.1f));
    EXPECT_NEAR(screen_->gageRatio(tag), 0.3f, 1e-5);
    EXPECT_FALSE(screen_->calcGageAnimation(tag, 0.5f, 0.1f));
    EXPECT_TRUE(screen_->calcGageAnimation(tag, 0.5f, 0.1f));
    // The sum of steps is not exact, so the end may be off by about a thousandth.
    EXPECT_NEAR(screen_->gageRatio(tag), 0.5f, 0.0011);

    // The same call with a target below the present ratio steps downward.
    screen_->calcGage(tag, 0.5f);
    EXPECT_FALSE(screen_->calcGageAnimation(tag, 0.2f, 0.1f));
    EXPECT_NEAR(screen_->gageRatio(tag), 0.4f, 1e-5);
    EXPECT_FALSE(screen_->calcGageAnimation(tag, 0.2f, 0.1f));
    EXPECT_NEAR(screen_->gageRatio(tag), 0.3f, 1e-5);
    // The third step lands on 0.2 up to rounding; it is done there or one thousandth later at most.
    const bool done = screen_->calcGageAnimation(tag, 0.2f, 0.1f);
    EXPECT_NEAR(screen_->gageRatio(tag), 0.2f, 1e-5);
    // The second call runs only if the first did not report the end, so there is at most one step
    // more, and the lower bound below makes sure it does not go far past the target.
    EXPECT_TRUE(done || screen_->calcGageAnimation(tag, 0.2f, 0.1f));
    EXPECT_GE(screen_->gageRatio(tag), 0.2f - 0.0011f);
}

// ---- Scroll views ----

TEST_F(CoreSceneTest, ScrollViewShowsTheTopAndItsRowsComeAndGoAsItScrolls) {
    constexpr int kPitch = 10;
    constexpr int kRows = 6;
    // The two points are opposite corners measured from the menu's centre: from -12 to 13 gives a
    // view 25 high over a content of 6 × 10 = 60.
    screen_->scrollViewTag = screen_->addScrollView(0, {0, -12}, {40, 13}, kPitch * kRows, 0, kPitch);
    auto* view = dynamic_cast<engine::ScrollView*>(screen_->childByTag(screen_->scrollViewTag));
    CoreScene* rows = screen_->getScrollViewLayer();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(screen_->getScrollTextLayer(), nullptr);
    EXPECT_EQ(view->position(), (kMenuCenter + Vec2{0, -12}));
    EXPECT_EQ(view->viewSize(), (engine::Size{40, 25}));
    // The offset is 25 - 60 = -35, which pushes the content down until its top edge meets the top
    // of the view.
    EXPECT_EQ(view->contentOffset(), (Vec2{0, 25.0f - kPitch * kRows}));
    // Children of the content layer are numbered from a base of their own.
    EXPECT_EQ(rows->m_nextTag, kScrollContentTagBase);

    for (int i = 0; i < kRows; ++i) {
        // A row's tag is its index from the top. It starts hidden, and the callbacks show and hide
        // it.
        auto row = engine::Node::create();
        row->setVisible(false);
        rows->addChild(row, 0, i);
    }
    Log rowLog;
    view->setRowCallbacks(
        [&rowLog](engine::Node* row, const engine::RowInfo& info) {
            row->setVisible(true);
            rowLog.push_back("create " + std::to_string(info.row));
        },
        [&rowLog](engine::Node* row, const engine::RowInfo& info) {
            row->setVisible(false);
            rowLog.push_back("destroy " + std::to_string(info.row));
        });
    frames(1);
    // The 25 units of the view reach over rows 0 and 1 and half of row 2.
    EXPECT_EQ(rowLog, (Log{"create 0", "create 1", "create 2"}));
    rowLog.clear();
    // Moves the content from -35 to -5, so heights 5 to 30 are seen: rows 3 and 4 whole and half
    // of row 5. Row 2 begins at 30 and merely touches the edge, which does not count as seen. Rows
    // that leave are reported before those that come.
    view->setContentOffset(view->contentOffset() + Vec2{0, 3.0f * kPitch});
    frames(1);
    EXPECT_EQ(rowLog, (Log{"destroy 0", "destroy 1", "destroy 2", "create 3", "create 4", "create 5"}));
}

// ---- Popup frame, fades and effects ----

TEST_F(CoreSceneTest, PopupFrameDimsTheScreenAndGivesAClosingButton) {
    // The press scale for new buttons is a shared static. The closing button gets a scale of its
    // own, 1.1, and the value set here must be back after the call, or later buttons would take
    // over the popup's.
    SpriteButton::m_scaleBigger = 1.3f;
    const int tag = screen_->addPopupBackground({2, 3}, {30, 20}, true, nullptr, Handler(&Screen::onSecond));
    EXPECT_FLOAT_EQ(SpriteButton::m_scaleBigger, 1.3f);

    engine::Node* film = screen_->childByTag(kFilmTag);
    ASSERT_NE(film, nullptr);
    // The film starts fully clear and has reached its final 124 within a third of a second.
    EXPECT_EQ(film->opacity(), 0);
    frames(20);
    EXPECT_EQ(film->opacity(), 124);

    SpriteButton* close = button(tag);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(screen_->childByTag(tag)->zOrder(), 500);
    EXPECT_EQ(close->kind(), ButtonKind::kNormal | ButtonKind::kAnchorRelative);
    EXPECT_FLOAT_EQ(close->pressScale(), 1.1f);
    EXPECT_EQ(close->firstHandler(), Handler(&Screen::onClose));
    // The closing button is the frame's one entry in the list of buttons that take touches.
    EXPECT_EQ(screen_->m_buttons.size(), 1u);
    // Near the panel's top-right corner: centre + half the size + (-38, -3) + (2.5, 2.5).
    EXPECT_EQ(screen_->childByTag(tag)->position(),
              (kMenuCenter + Vec2{2 + 15 - 38 + 2.5f, 3 + 10 - 3 + 2.5f}));

    // Without a closing button the result is 0, so the caller can tell that there is no tag to
    // use.
    EXPECT_EQ(screen_->addPopupBackground({0, 0}, {30, 20}, false, nullptr, nullptr), 0);
    const int shown = screen_->addPopupBackground({0, 0}, {30, 20}, true, nullptr, &ButtonTarget::onNull);
    EXPECT_NE(shown, 0);
    // A closing button with the onNull handler is drawn and has a tag, but is not added to the
    // buttons that take touches, so the count stays at one.
    EXPECT_EQ(screen_->m_buttons.size(), 1u);
}

TEST_F(CoreSceneTest, FilmFadesFromBlackWhenItsTimeIsNegative) {
    // The sign picks the start: a negative time begins at full black, 255, and fades to the wanted
    // opacity over its absolute value, here 0.5 s. The 40 frames below are about 0.67 s and so
    // cover it.
    screen_->addFilm(-0.5f, 80, 3);
    engine::Node* film = screen_->childByTag(kFilmTag);
    EXPECT_EQ(film->opacity(), 255);
    // Twenty window sizes, centred on the window.
    const engine::Size window = engine::Director::instance().winSize();
    EXPECT_EQ(film->contentSize(), (engine::Size{20 * window.width, 20 * window.height}));
    EXPECT_EQ(film->position(), (Vec2{-10 * window.width, -10 * window.height}));
    frames(40);
    EXPECT_EQ(film->opacity(), 80);
}

TEST_F(CoreSceneTest, FadeOutHidesAndFadeInShowsAgainFromZero) {
    const int tag = screen_->addButtonCenter("btn_0", 0, Handler(&Screen::onFirst), nullptr);
    settle();
    screen_->fadeOut(tag, 0.2f, FadeOutMode::kHide);
    // Hits are refused from the start of the fade, not from its end, so a button that is on its
    // way out cannot be pressed.
    EXPECT_TRUE(button(tag)->isRefusingHits());
    // The fade of 0.2 s is 12 frames; 20 leave room for the step that hides the holder at its end.
    frames(20);
    EXPECT_FALSE(screen_->childByTag(tag)->isVisible());
    EXPECT_EQ(button(tag)->opacity(), 0);

    screen_->fadeIn(tag, 0.2f);
    EXPECT_TRUE(screen_->childByTag(tag)->isVisible());
    // The holder is visible again at once, while the button inside begins at 0 and fades up;
    // without that it would flash at full strength first.
    EXPECT_EQ(button(tag)->opacity(), 0);
    frames(20);
    EXPECT_EQ(button(tag)->opacity(), 255);
    EXPECT_TRUE(tap(kInside));

    // This mode takes the holder out of the layer once the fade of 6 frames is over, so the tag
    // finds nothing afterwards.
    screen_->fadeOut(tag, 0.1f, FadeOutMode::kRemove);
    frames(10);
    EXPECT_EQ(screen_->childByTag(tag), nullptr);
}

TEST_F(CoreSceneTest, AnimatedShowTakesTouchesOnlyAfterItsFade) {
    const int tag = screen_->addButtonCenter("btn_0", 0, Handler(&Screen::onFirst), nullptr);
    settle();
    // Hides the button at once, without an action, which sets up the call that has nothing to do.
    screen_->changeVisible(tag, false);
    screen_->effectButtonVisible(tag, false, 0, 0.1f);  // hidden already: nothing happens
    EXPECT_EQ(button(tag)->numberOfRunningActions(), 0u);

    // The two times of 0.1 s add up to 0.2 s, or 12 frames. After 9 the button is visible but
    // still refuses the tap; after 19 it accepts it. The refused tap runs no frames, so the count
    // holds.
    screen_->effectButtonVisible(tag, true, 0.1f, 0.1f);
    EXPECT_TRUE(button(tag)->isVisible());
    frames(9);
    EXPECT_FALSE(tap(kInside));
    frames(10);
    EXPECT_TRUE(tap(kInside));

    screen_->effectButtonVisible(tag, false, 0, 0.1f);
    frames(10);
    EXPECT_FALSE(button(tag)->isVisible());
}

TEST_F(CoreSceneTest, AnimationRepeatsTheFrameBeforeAGap) {
    auto& cache = engine::SpriteFrameCache::instance();
    // The cache keeps the frames alive, so the plain pointers stay good for the comparisons below.
    const engine::SpriteFrame* one = cache.findSpriteFrame("anim01").get();
    const engine::SpriteFrame* three = cache.findSpriteFrame("anim03").get();
    // anim00 and anim02 are missing: the frames shown are 01, 01, 01, 03, each 0.1 s.
    const int tag = screen_->addAnimation("anim", 0, 3, 1, {0, 0}, 0.1f, AnimationParent::kMenuCenter, 0);
    auto* sprite = dynamic_cast<engine::Sprite*>(screen_->childByTag(tag));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->zOrder(), kEffectZ);
    EXPECT_TRUE(sprite->isFrameDisplayed(one));
    frames(15);  // 0.25 s
    EXPECT_TRUE(sprite->isFrameDisplayed(one));
    frames(6);  // 0.35 s
    EXPECT_TRUE(sprite->isFrameDisplayed(three));
    // 33 frames in all are 0.55 s, past the end of the four frames at 0.4 s.
    frames(12);
    EXPECT_NE(screen_->childByTag(tag), nullptr);  // a one-shot of another type stays on its last frame

    // Starts at anim01, so there are three frames and 0.3 s to play; after 24 frames, 0.4 s, the
    // sprite has removed itself.
    const int removed = screen_->addAnimation("anim", 1, 3, AnimationType::kOnceRemoved, {0, 0}, 0.1f,
                                              AnimationParent::kMenuCenter, 0);
    frames(24);
    EXPECT_EQ(screen_->childByTag(removed), nullptr);
    // A parent value of -3 comes straight back as the result in place of a tag.
    EXPECT_EQ(screen_->addAnimation("anim", 1, 3, 1, {0, 0}, 0.1f, -3, 0), -3);
}

}  // namespace
}  // namespace ui
