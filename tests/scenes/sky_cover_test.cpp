// Skies at every window size the screens are made for: the menus' drifting backdrop reaches the top and
// bottom of tall windows, and the plane selection's cloud band stays inside its info frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "scenes/menu_single.h"
#include "scenes/screen_fixture.h"
#include "ui/format/text.h"
#include "ui/sheets.h"

namespace scenes {
namespace {

using testing::kWindowSizes;
using testing::ScreenFixture;
using testing::WindowSize;

// Half a point of slack for rounding in the scaled coordinates.
constexpr float kTolerance = 0.5f;
// Frame numbers run from 0 to 19, giving names from cloud_00 to cloud_19.
constexpr int kCloudFrames = 20;

class SkyCoverTest : public ScreenFixture, public ::testing::WithParamInterface<WindowSize> {
  protected:
    // The base SetUp leaves a 640x1024 window, so the case's own size is applied after it. That
    // also replaces the screen and empties the frame cache.
    void SetUp() override {
        ScreenFixture::SetUp();
        useWindow(GetParam().width, GetParam().height);
    }
    // Every visible sprite showing one of the cloud frames.
    static std::vector<engine::Sprite*> clouds() {
        std::vector<engine::Sprite*> found;
        for (int n = 0; n < kCloudFrames; ++n) {
            for (engine::Sprite* sprite : spritesOf(ui::strFormat("cloud_%02d", n))) found.push_back(sprite);
        }
        return found;
    }
};

TEST_P(SkyCoverTest, TheDriftingBackdropCoversTheWholeWindow) {
    // Loaded before the backdrop is added, since the window change left only "misc" in the cache.
    for (const char* sheet : {"background", "backharvond"}) ui::loadPList(sheet);
    screen->addBackharvond();
    auto* backdrop = dynamic_cast<engine::Sprite*>(screen->childByTag(screen->backdropTag));
    ASSERT_NE(backdrop, nullptr);
    const engine::Size size = backdrop->contentSize();
    // World coordinates include the screen's scale, so the corners can be compared with the
    // window's size in points.
    const engine::Vec2 low = backdrop->convertToWorldSpace({0, 0});
    const engine::Vec2 high = backdrop->convertToWorldSpace({size.width, size.height});
    // The backdrop may overshoot but not fall short: at 480x800 its right edge must reach at least
    // 479.5.
    EXPECT_LE(low.x, kTolerance);
    EXPECT_LE(low.y, kTolerance);
    EXPECT_GE(high.x, GetParam().width - kTolerance);
    EXPECT_GE(high.y, GetParam().height - kTolerance);
}

TEST_P(SkyCoverTest, ThePlaneSelectionsCloudsStayInsideTheInfoFrame) {
    show(ui::SceneId::kLoading);
    // The selection's frames have to be in the cache before it is created.
    for (const char* sheet : {"misc", "background", "backharvond", "mbutton", "msingle", "hplane", "cloud"})
        ui::loadPList(sheet);
    auto selection = MenuSingle::create();
    ASSERT_TRUE(selection);
    showLayer(selection);
    seconds(0.5f);
    const auto frames = spritesOf("msingle_info_frame");
    ASSERT_EQ(frames.size(), 1u);
    // Measured from the frame's offset and rect, so transparent margins trimmed from the picture
    // don't count.
    const auto [frameLow, frameHigh] = drawnCorners(*frames.front());
    const std::vector<engine::Sprite*> band = clouds();
    // Exactly one visible cloud is expected; with none, front() below would be undefined, so the
    // assertion stops the test first.
    ASSERT_EQ(band.size(), 1u);
    const auto [low, high] = drawnCorners(*band.front());
    // The comparisons run opposite to the backdrop's: the band may be smaller than the frame but
    // may not stick out by more than the tolerance.
    EXPECT_GE(low.x, frameLow.x - kTolerance);
    EXPECT_GE(low.y, frameLow.y - kTolerance);
    EXPECT_LE(high.x, frameHigh.x + kTolerance);
    EXPECT_LE(high.y, frameHigh.y + kTolerance);
    writePng(std::string("sky_cover_single_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Windows, SkyCoverTest, ::testing::ValuesIn(kWindowSizes),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace scenes
