/*
 * These tests check how a fixed portrait frame is fitted into a window of another shape and how
 * several input sources share finger ids. A Letterbox is built from the logical, window and
 * drawable sizes; it gives the viewport in pixels and converts points between window and frame
 * both ways. FingerTable keeps an id for each source from press to release.
 */
#include "desktop/letterbox.h"

#include <gtest/gtest.h>

#include <vector>

#include "desktop/fingers.h"

namespace desktop {
namespace {

constexpr engine::Size kLogical{640, 1024};

::testing::AssertionResult Near(std::optional<engine::Vec2> actual, engine::Vec2 expected) {
    if (!actual) return ::testing::AssertionFailure() << "on a bar";
    // The scale is often not exact in binary, so points are compared to within a hundredth.
    if (std::abs(actual->x - expected.x) > 0.01f || std::abs(actual->y - expected.y) > 0.01f) {
        return ::testing::AssertionFailure() << "(" << actual->x << ", " << actual->y << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(Letterbox, MapsWindowPointsToLogicalPointsAfterAResize) {
    struct Case {
        const char* what;
        engine::Size window;
        engine::Size drawable;
        engine::PixelRect viewport;
        engine::Vec2 windowPoint;  // origin top left
        engine::Vec2 logical;      // origin bottom left
    };
    // For the wide point (400, 100) the scale is 0.5 and the left bar 160: x is (400 - 160) / 0.5
    // = 480, and y, counted from the bottom, is (512 - 100) / 0.5 = 824. In the landscape case the
    // frame is 437.5 wide with bars of 231.25. The viewport is rounded to 438 and 231, but points
    // are converted with the exact values.
    const std::vector<Case> cases = {
        {"the logical size", {640, 1024}, {640, 1024}, {0, 0, 640, 1024}, {0, 0}, {0, 1024}},
        {"the logical size, a point", {640, 1024}, {640, 1024}, {0, 0, 640, 1024}, {100, 24}, {100, 1000}},
        // Wider: scale 0.5, bars of 160 at the left and right.
        {"wide, centre", {640, 512}, {640, 512}, {160, 0, 320, 512}, {320, 256}, {320, 512}},
        {"wide, bottom-left corner", {640, 512}, {640, 512}, {160, 0, 320, 512}, {160, 512}, {0, 0}},
        {"wide, a point", {640, 512}, {640, 512}, {160, 0, 320, 512}, {400, 100}, {480, 824}},
        // Taller: scale 1, bars of 100 above and below.
        {"tall, a point", {640, 1224}, {640, 1224}, {0, 100, 640, 1024}, {40, 150}, {40, 974}},
        // Landscape as a resize makes it: scale 700/1024.
        {"landscape",
         {900, 700},
         {900, 700},
         {231, 0, 438, 700},
         {231.25f + 480 * 0.68359375f, 700 - 256 * 0.68359375f},
         {480, 256}},
        // Twice as many pixels as points: the viewport is in pixels, touches stay in points.
        {"high density", {640, 512}, {1280, 1024}, {320, 0, 640, 1024}, {400, 100}, {480, 824}},
    };
    for (const Case& c : cases) {
        const Letterbox box(kLogical, c.window, c.drawable);
        const engine::PixelRect viewport = box.viewport();
        EXPECT_EQ(viewport.x, c.viewport.x) << c.what;
        EXPECT_EQ(viewport.y, c.viewport.y) << c.what;
        EXPECT_EQ(viewport.width, c.viewport.width) << c.what;
        EXPECT_EQ(viewport.height, c.viewport.height) << c.what;
        EXPECT_TRUE(Near(box.toLogical(c.windowPoint), c.logical)) << c.what;
        // The same pair is checked backwards, so the two conversions must undo each other.
        EXPECT_TRUE(Near(box.toWindow(c.logical), c.windowPoint)) << c.what;
    }
}

TEST(Letterbox, PointsOnTheBarsAreNotInTheFrameAndClampToItsEdge) {
    // The frame covers x from 160 to 480 here, so 481 is just on the right bar.
    const Letterbox wide(kLogical, {640, 512}, {640, 512});
    EXPECT_FALSE(wide.toLogical({100, 256}));
    EXPECT_FALSE(wide.toLogical({481, 256}));
    EXPECT_TRUE(Near(wide.toLogicalClamped({100, 256}), {0, 512}));
    // Each axis is clamped alone: 600 becomes the right edge, 640, and -20 the top edge, which is
    // 1024 because logical y grows upwards.
    EXPECT_TRUE(Near(wide.toLogicalClamped({600, -20}), {640, 1024}));
    const Letterbox tall(kLogical, {640, 1224}, {640, 1224});
    EXPECT_FALSE(tall.toLogical({320, 50}));
    EXPECT_TRUE(Near(tall.toLogicalClamped({320, 1200}), {320, 0}));
}

TEST(Letterbox, TheWindowShrinksEvenlyToFitTheScreen) {
    struct Case {
        engine::Size available;
        engine::Size window;
    };
    // The tighter side sets the scale: a height of 1000 gives 640 * 1000 / 1024 = 625, and a width
    // of 400 gives a height of 640. A screen with room to spare leaves the window at its logical
    // size.
    const std::vector<Case> cases = {
        {{1920, 1200}, {640, 1024}},  // fits
        {{1920, 1032}, {640, 1024}}, {{1920, 1000}, {625, 1000}},
        {{1366, 720}, {450, 720}},   {{400, 2000}, {400, 640}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWindow(kLogical, c.available), c.window)
            << c.available.width << "x" << c.available.height;
    }
}

TEST(FingerTable, GivesEachSourceTheLowestFreeIdUntilItLifts) {
    FingerTable fingers;
    const FingerKey mouse{FingerSource::kMouse, 0};
    const FingerKey keyX{FingerSource::kKey, 'x'};
    const FingerKey touch{FingerSource::kTouch, 0x7f000001};
    EXPECT_EQ(fingers.press(mouse, {1, 1}), 0);
    EXPECT_EQ(fingers.press(mouse, {2, 2}), std::nullopt);  // the mouse is down already
    EXPECT_EQ(fingers.press(keyX, {5, 5}), 1);
    EXPECT_EQ(fingers.press(touch, {7, 7}), 2);
    ASSERT_TRUE(fingers.move(keyX, {6, 6}));
    EXPECT_EQ(fingers.release(mouse)->id, 0);
    EXPECT_EQ(fingers.press(touch, {8, 8}), std::nullopt);
    // Id 0 is lower than the ids 1 and 2 still in use, so a new touch gets it at once.
    EXPECT_EQ(fingers.press({FingerSource::kTouch, 3}, {9, 9}), 0);  // the mouse's id is free again
    const auto lifted = fingers.release(keyX);
    ASSERT_TRUE(lifted);
    // A lifted finger reports the point it was last moved to, not the one where it was pressed.
    EXPECT_EQ(lifted->point, (engine::Vec2{6, 6}));
    EXPECT_EQ(fingers.move(keyX, {1, 1}), nullptr);
    // The remaining fingers come in the order they were pressed, not by id: the touch with id 2
    // went down before the one that took over id 0.
    const auto rest = fingers.releaseAll();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].id, 2);
    EXPECT_EQ(rest[1].id, 0);
    EXPECT_TRUE(fingers.empty());
}

}  // namespace
}  // namespace desktop
