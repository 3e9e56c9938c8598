/*
 * Derives the layout metrics from the window size and swaps the menu space for the game, attract
 * or cross-promotion area and back. AppOn fills the window, menu and cross-promotion values in
 * that order. The switches overwrite the live menu fields after copying them to the fSave fields,
 * so code that lays out by fMenuSpaceC, fMenuMargin and ptMenuCenter works unchanged in the other
 * area.
 */
#include "ui/metrics.h"

#include "engine/director.h"

namespace ui {
namespace {

// Menus: a window whose height is below this many widths is wide, and its menus use a narrower width.
constexpr float kMenuAspectLimit = 1.55f;
// Windows wider than this use the 640-wide menu design, the others the 480-wide one.
constexpr float kSmallWindowWidth = 480;

// The two designs have the same proportions: 640 and 1024 times the rate 0.75 give 480 and 768.
struct MenuDesign {
    float width;
    float spaceT;
    float rate;
};
constexpr MenuDesign kLargeMenu{.width = 640, .spaceT = 1024, .rate = 1};
constexpr MenuDesign kSmallMenu{.width = 480, .spaceT = 768, .rate = 0.75f};

// The cross-promotion screen: its own aspect limit, design width and half height.
constexpr float kMoreAspectLimit = 1.666666f;
// The reciprocal of the aspect limit, so the width does not jump there: a height of 800 gives 480
// either way.
constexpr float kMoreWideWidthPerHeight = 0.6f;
constexpr float kMoreDesignWidth = 480;
constexpr float kMoreSpaceC = 400;

// The attract area's design size at rate 1.
constexpr float kDemoDesignWidth = 640;
constexpr float kDemoDesignHeight = 914;

// The menu space switched to an area of `designWidth` × `designHeight` units shown inside `margin`.
void SwitchToArea(float designWidth, float designHeight, engine::Vec2 margin) {
    // The copies must be taken before the assignments below overwrite the live values.
    CVDNGrp::ptSaveCenter = CVDNGrp::ptMenuCenter;
    CVDNGrp::fSaveMargin = CVDNGrp::fMenuMargin;
    CVDNGrp::fSaveSpaceC = CVDNGrp::fMenuSpaceC;

    const engine::Size window = CVDNGrp::szWindow;
    CVDNGrp::fMenuSpaceC = designHeight / 2;
    // A window 640 wide with margin 20 and design width 300 gives scale (640 - 40) / 300 = 2,
    // margin 20 / 2 = 10 and centre 320 / 2 = 160, which is the margin plus half the design width.
    CVDNGrp::fGameScaleX = (window.width - 2 * margin.x) / designWidth;
    CVDNGrp::fGameScaleY = (window.height - 2 * margin.y) / designHeight;
    CVDNGrp::fMenuMargin = margin.x / CVDNGrp::fGameScaleX;
    CVDNGrp::ptMenuCenter = {window.width / 2 / CVDNGrp::fGameScaleX,
                             window.height / 2 / CVDNGrp::fGameScaleY};
}

// fGameScaleX and fGameScaleY are left as the switch set them, and scalePopup reads them after the
// restore.
void RestoreArea() {
    CVDNGrp::ptMenuCenter = CVDNGrp::ptSaveCenter;
    CVDNGrp::fMenuMargin = CVDNGrp::fSaveMargin;
    CVDNGrp::fMenuSpaceC = CVDNGrp::fSaveSpaceC;
}

void SetWindow(engine::Size window) {
    CVDNGrp::szWindow = window;
    // No design resolution is set: the frame's pixels are its points.
    CVDNGrp::szPixel = window;
    CVDNGrp::szHalf = {window.width / 2, window.height / 2};
    CVDNGrp::ptCenter = {CVDNGrp::szHalf.width, CVDNGrp::szHalf.height};
    CVDNGrp::ptAnchorTop = {0.5f, 1};
    CVDNGrp::ptAnchorCenter = {0.5f, 0.5f};
    CVDNGrp::ptAnchorBottom = {0.5f, 0};
}

void SetMenuSpace(engine::Size window) {
    // A wide window keeps its menus to the width its height allows, centred.
    const bool wide = window.height / window.width < kMenuAspectLimit;
    // A 1000 × 1240 window has ratio 1.24 and is wide, so its menus get 1240 / 1.55 = 800 of the
    // 1000 points.
    const float menuWidth = wide ? window.height / kMenuAspectLimit : window.width;
    const MenuDesign& design = window.width > kSmallWindowWidth ? kLargeMenu : kSmallMenu;

    CVDNGrp::fMenuInvScaleX = design.width / menuWidth;
    // X comes from the whole window and Y from the menu width, so they differ only in a wide
    // window: 1000 / 640 = 1.5625 against 800 / 640 = 1.25.
    CVDNGrp::fMenuScaleX = window.width / design.width;
    CVDNGrp::fMenuScaleY = menuWidth / design.width;
    CVDNGrp::fMenuSpaceT = design.spaceT;
    CVDNGrp::fMenuSpaceC = design.spaceT / 2;
    CVDNGrp::fMenuRate = design.rate;
    CVDNGrp::fMenuMargin = 0;

    // Works out to half the design width, 320 or 240, whatever the window size.
    const float centreX = CVDNGrp::szHalf.width / CVDNGrp::fMenuScaleX;
    CVDNGrp::ptMenuTop = {centreX, CVDNGrp::fMenuInvScaleX * window.height};
    CVDNGrp::ptMenuCenter = {centreX, CVDNGrp::fMenuInvScaleX * window.height / 2};
    CVDNGrp::ptMenuBottom = {centreX, 0};
}

void SetMoreSpace(engine::Size window) {
    const bool wide = window.height / window.width < kMoreAspectLimit;
    const float width = wide ? kMoreWideWidthPerHeight * window.height : window.width;
    // A 1000 × 1000 window gets width 600 and margin 200; at scale 600 / 480 = 1.25 the margin
    // becomes 160 units and the centre 400.
    const float margin = wide ? (window.width - width) / 2 : 0;
    CVDNGrp::fMoreScale = width / kMoreDesignWidth;
    CVDNGrp::fMoreMargin = margin / CVDNGrp::fMoreScale;
    CVDNGrp::fMoreSpaceC = kMoreSpaceC;
    CVDNGrp::ptMoreCenter = {CVDNGrp::szHalf.width / CVDNGrp::fMoreScale,
                             CVDNGrp::szHalf.height / CVDNGrp::fMoreScale};
}

}  // namespace

// The metrics below are zero until computed, and several are divisors, so AppOn has to run before
// any layout.
engine::Size CVDNGrp::szWindow;
engine::Size CVDNGrp::szPixel;
engine::Size CVDNGrp::szHalf;
engine::Vec2 CVDNGrp::ptCenter;
engine::Vec2 CVDNGrp::ptAnchorTop;
engine::Vec2 CVDNGrp::ptAnchorCenter;
engine::Vec2 CVDNGrp::ptAnchorBottom;
float CVDNGrp::fMenuRate = 0;
float CVDNGrp::fMenuScaleX = 0;
float CVDNGrp::fMenuScaleY = 0;
float CVDNGrp::fMenuInvScaleX = 0;
float CVDNGrp::fMenuMargin = 0;
float CVDNGrp::fMenuSpaceT = 0;
float CVDNGrp::fMenuSpaceC = 0;
engine::Vec2 CVDNGrp::ptMenuTop;
engine::Vec2 CVDNGrp::ptMenuCenter;
engine::Vec2 CVDNGrp::ptMenuBottom;
float CVDNGrp::fMoreScale = 0;
float CVDNGrp::fMoreMargin = 0;
float CVDNGrp::fMoreSpaceC = 0;
engine::Vec2 CVDNGrp::ptMoreCenter;
float CVDNGrp::fGameWidth = 0;
float CVDNGrp::fGameHeight = 0;
float CVDNGrp::fGameScaleX = 0;
float CVDNGrp::fGameScaleY = 0;
engine::Vec2 CVDNGrp::ptPlayMargin;
bool CVDNGrp::bPlayLong = false;
float CVDNGrp::fPlayScale = 0;
float CVDNGrp::fPlayScaleX = 0;
float CVDNGrp::fPlayScaleY = 0;
engine::Vec2 CVDNGrp::ptIdolMargin;
float CVDNGrp::fIdolScale = 0;
float CVDNGrp::fIdolScaleX = 0;
float CVDNGrp::fIdolScaleY = 0;
float CVDNGrp::fSaveRate = 0;
float CVDNGrp::fSaveSpaceC = 0;
float CVDNGrp::fSaveMargin = 0;
engine::Vec2 CVDNGrp::ptSaveCenter;
std::string CVDNGrp::font = "font/NanumGothicBold.ttf";
bool CVDNGrp::bShowLoading = false;

void CVDNGrp::AppOn() {
    const engine::Size window = engine::Director::instance().winSize();
    // Must come first: the other two steps read szHalf.
    SetWindow(window);
    SetMenuSpace(window);
    SetMoreSpace(window);
}

// fGameWidth and fGameHeight are divisors in the switch and start at zero, so they must be set
// before this call.
void CVDNGrp::GameDiplaySave() { SwitchToArea(fGameWidth, fGameHeight, ptPlayMargin); }

void CVDNGrp::GameDiplayRestore() { RestoreArea(); }

void CVDNGrp::DemoDiplaySave() {
    // At rate 0.75 the area is 480 × 685.5 units.
    SwitchToArea(kDemoDesignWidth * fMenuRate, kDemoDesignHeight * fMenuRate, ptIdolMargin);
}

void CVDNGrp::DemoDiplayRestore() { RestoreArea(); }

void CVDNGrp::MoreDiplaySave() {
    fSaveMargin = fMenuMargin;
    fSaveSpaceC = fMenuSpaceC;
    fSaveRate = fMenuRate;
    ptSaveCenter = ptMenuCenter;
    fMenuMargin = fMoreMargin;
    // The rate is saved as well, unlike in the other switches, because it is forced to 1 here:
    // coordinates for this screen are already in its own 480-wide space and ccpRate must leave
    // them alone.
    fMenuRate = 1;
    fMenuSpaceC = fMoreSpaceC;
    ptMenuCenter = ptMoreCenter;
}

void CVDNGrp::MoreDiplayRestore() {
    fMenuMargin = fSaveMargin;
    fMenuSpaceC = fSaveSpaceC;
    fMenuRate = fSaveRate;
    ptMenuCenter = ptSaveCenter;
}

// At rate 0.75 the point (320, 512) becomes (240, 384).
engine::Vec2 CVDNGrp::ccpRate(float x, float y) { return {x * fMenuRate, y * fMenuRate}; }

void CVDNGrp::ccpRate(engine::Vec2& point) { point = point * fMenuRate; }

void CVDNGrp::ccsRate(engine::Size& size) {
    size.width *= fMenuRate;
    size.height *= fMenuRate;
}

// Origin and size are both scaled in place, so calling this twice on one rectangle scales it
// twice.
void CVDNGrp::ccrRate(engine::Rect& rect) {
    ccpRate(rect.origin);
    ccsRate(rect.size);
}

}  // namespace ui
