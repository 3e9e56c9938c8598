/*
 * Sets a window size on the director, lets AppOn() derive the layout, and compares the static
 * metrics with values computed by hand for four window shapes. The menu space is one shared set of
 * statics that the game, attract and cross-promotion areas overwrite between a save and a restore
 * call, so the tests check the values during the switch and again after it. The fixture puts back
 * the original window and its metrics.
 */
#include "ui/metrics.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/director.h"

namespace ui {
namespace {

// Wide enough for table values rounded to about six digits; figures that are exact are compared
// with EXPECT_FLOAT_EQ instead.
constexpr float kTolerance = 0.01f;

// Positions are in menu units, that is window size divided by scale. At 720 × 1600 the scale is
// 720 / 640 = 1.125, so the top is 1600 / 1.125 = 1422.22 and the centre half of that. At 768 ×
// 1024 the two scales differ, 1.2 across and 1024 / 992 = 1.03226 up, and invScaleX is the inverse
// of the second, 0.96875.
struct MenuSpace {
    float rate, scaleX, scaleY, invScaleX, spaceT;
    engine::Vec2 top, center;
};
// At 768 × 1024 the scale is 1024 / 800 = 1.28, which makes the window 600 units wide. The
// 480-unit design leaves 120 over, so the margin is 60 and the centre is at 300.
struct MoreSpace {
    float scale, margin;
    engine::Vec2 center;
};
// The menu space while it is switched to the game or the attract area.
struct AreaSpace {
    // The centre is half the window divided by the area's scale. For the game area at 768 × 1024,
    // 384 / 1.09687 = 350.088, and the margin is what exceeds the design centre of 320, 30.088.
    float spaceC, scaleX, scaleY, margin;
    engine::Vec2 center;
};

struct WindowCase {
    engine::Size window;
    MenuSpace menu;
    MoreSpace more;
    AreaSpace game;
    AreaSpace demo;
};

// Worked out by hand from the window sizes. 480 wide is still the small design; 640 × 1024 (16:10) is wide
// for the cross-promotion screen but not for the menus; 768 × 1024 is wide for both.
const std::array kWindows{
    WindowCase{.window = {480, 800},
               .menu = {0.75f, 1, 1, 1, 768, {240, 800}, {240, 400}},
               .more = {1, 0, {240, 400}},
               .game = {373.5f, 1, 1.02838f, 0, {240, 388.961f}},
               .demo = {342.75f, 1, 1.06700f, 0, {240, 374.883f}}},
    WindowCase{.window = {640, 1024},
               .menu = {1, 1, 1, 1, 1024, {320, 1024}, {320, 512}},
               .more = {1.28f, 10, {250, 400}},
               .game = {498, 1, 1.01124f, 0, {320, 506.307f}},
               .demo = {457, 1, 1.04833f, 0, {320, 488.397f}}},
    WindowCase{.window = {720, 1600},
               .menu = {1, 1.125f, 1.125f, 0.888889f, 1024, {320, 1422.22f}, {320, 711.111f}},
               .more = {1.5f, 0, {240, 533.333f}},
               .game = {498, 1.125f, 1.31757f, 0, {320, 607.178f}},
               .demo = {457, 1.125f, 1.37543f, 0, {320, 581.636f}}},
    WindowCase{.window = {768, 1024},
               .menu = {1, 1.2f, 1.03226f, 0.96875f, 1024, {320, 992}, {320, 496}},
               .more = {1.28f, 60, {300, 400}},
               .game = {498, 1.09687f, 1.02811f, 30.0879f, {350.088f, 498}},
               .demo = {457, 1.152f, 1.12035f, 13.3333f, {333.333f, 457}}},
};

std::string Name(engine::Size window) {
    return std::to_string(static_cast<int>(window.width)) + "x" +
           std::to_string(static_cast<int>(window.height));
}

void ExpectPoint(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// Also serves as the check after a restore, so it covers what a switch changes, including the
// margin, which must be 0 again, and the half height: 768 / 2 = 384 in the small design.
void ExpectMenuSpace(const MenuSpace& menu) {
    EXPECT_FLOAT_EQ(CVDNGrp::fMenuRate, menu.rate);
    EXPECT_NEAR(CVDNGrp::fMenuScaleX, menu.scaleX, kTolerance);
    EXPECT_NEAR(CVDNGrp::fMenuScaleY, menu.scaleY, kTolerance);
    EXPECT_NEAR(CVDNGrp::fMenuInvScaleX, menu.invScaleX, kTolerance);
    EXPECT_FLOAT_EQ(CVDNGrp::fMenuSpaceT, menu.spaceT);
    EXPECT_FLOAT_EQ(CVDNGrp::fMenuSpaceC, menu.spaceT / 2);
    EXPECT_FLOAT_EQ(CVDNGrp::fMenuMargin, 0);
    ExpectPoint(CVDNGrp::ptMenuTop, menu.top);
    ExpectPoint(CVDNGrp::ptMenuCenter, menu.center);
    ExpectPoint(CVDNGrp::ptMenuBottom, {menu.top.x, 0});
}

void ExpectAreaSpace(const AreaSpace& area) {
    EXPECT_NEAR(CVDNGrp::fMenuSpaceC, area.spaceC, kTolerance);
    EXPECT_NEAR(CVDNGrp::fGameScaleX, area.scaleX, kTolerance);
    EXPECT_NEAR(CVDNGrp::fGameScaleY, area.scaleY, kTolerance);
    EXPECT_NEAR(CVDNGrp::fMenuMargin, area.margin, kTolerance);
    ExpectPoint(CVDNGrp::ptMenuCenter, area.center);
}

class MetricsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // AppOn() works from the director's window, so the size has to be set first, here as in
        // Launch().
        engine::Director::instance().setWinSize(m_savedWindow);
        CVDNGrp::AppOn();
    }
    static void Launch(engine::Size window) {
        engine::Director::instance().setWinSize(window);
        CVDNGrp::AppOn();
    }

  private:
    // Read while the fixture is constructed, before a test body can launch with another window.
    engine::Size m_savedWindow = engine::Director::instance().winSize();
};

TEST_F(MetricsTest, LaunchLaysOutTheMenuAndCrossPromotionSpaces) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(Name(c.window));
        Launch(c.window);
        EXPECT_EQ(CVDNGrp::szWindow, c.window);
        EXPECT_EQ(CVDNGrp::szHalf, (engine::Size{c.window.width / 2, c.window.height / 2}));
        ExpectPoint(CVDNGrp::ptCenter, {c.window.width / 2, c.window.height / 2});
        ExpectPoint(CVDNGrp::ptAnchorTop, {0.5f, 1});
        ExpectPoint(CVDNGrp::ptAnchorBottom, {0.5f, 0});
        ExpectMenuSpace(c.menu);
        EXPECT_NEAR(CVDNGrp::fMoreScale, c.more.scale, kTolerance);
        EXPECT_NEAR(CVDNGrp::fMoreMargin, c.more.margin, kTolerance);
        EXPECT_FLOAT_EQ(CVDNGrp::fMoreSpaceC, 400);
        ExpectPoint(CVDNGrp::ptMoreCenter, c.more.center);
    }
}

// The game and attract areas come from the screen object's margins, so each switch is checked with one built.
TEST_F(MetricsTest, GameAndAttractAreasSwitchTheMenuSpaceAndBack) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(Name(c.window));
        Launch(c.window);
        // Built after Launch() so its margins belong to this window, and gone at the end of the
        // pass, so the next window gets a new one.
        const CVDNGrp screen;

        CVDNGrp::GameDiplaySave();
        ExpectAreaSpace(c.game);
        CVDNGrp::GameDiplayRestore();
        ExpectMenuSpace(c.menu);

        CVDNGrp::DemoDiplaySave();
        ExpectAreaSpace(c.demo);
        CVDNGrp::DemoDiplayRestore();
        ExpectMenuSpace(c.menu);
    }
}

TEST_F(MetricsTest, CrossPromotionSwitchesRateMarginAndCentreAndBack) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(Name(c.window));
        Launch(c.window);
        CVDNGrp::MoreDiplaySave();
        // The small design shows the switch best: at 480 × 800 the rate goes from 0.75 to 1 and
        // the half height from 384 to 400, and both must return.
        EXPECT_FLOAT_EQ(CVDNGrp::fMenuRate, 1);
        EXPECT_NEAR(CVDNGrp::fMenuMargin, c.more.margin, kTolerance);
        EXPECT_FLOAT_EQ(CVDNGrp::fMenuSpaceC, 400);
        ExpectPoint(CVDNGrp::ptMenuCenter, c.more.center);
        CVDNGrp::MoreDiplayRestore();
        ExpectMenuSpace(c.menu);
    }
}

TEST_F(MetricsTest, DesignCoordinatesFollowTheMenuRate) {
    // This window has rate 0.75, and the inputs are chosen so that the products are exact, such as
    // 100 to 75 and -40 to -30; EXPECT_EQ therefore needs no tolerance.
    Launch({480, 800});
    EXPECT_EQ(CVDNGrp::ccpRate(100, -40), (engine::Vec2{75, -30}));
    engine::Vec2 point{8, 16};
    // The one-argument forms change their argument in place, unlike the two-number form above,
    // which returns the point.
    CVDNGrp::ccpRate(point);
    EXPECT_EQ(point, (engine::Vec2{6, 12}));
    engine::Size size{200, 60};
    CVDNGrp::ccsRate(size);
    EXPECT_EQ(size, (engine::Size{150, 45}));
    engine::Rect rect{{-4, 20}, {40, 8}};
    CVDNGrp::ccrRate(rect);
    EXPECT_EQ(rect, (engine::Rect{{-3, 15}, {30, 6}}));

    // At rate 1 design coordinates pass through unchanged.
    Launch({640, 1024});
    EXPECT_EQ(CVDNGrp::ccpRate(100, -40), (engine::Vec2{100, -40}));
}

}  // namespace
}  // namespace ui
