// The title's cloud banks on the built package at the window sizes the screens are made for: the band of
// the bottom bank stands on the window's lower edge and the turned-over one hangs from its upper edge,
// both across the whole width, so the sky between them is framed at every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/logo_title.h"
#include "app/natives.h"
#include "case_name.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "launch_fixture.h"
#include "services/game_manager.h"
#include "storage/keys.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/metrics.h"
#include "ui/sheets.h"

namespace app::testing {
namespace {

using app::PrintTo;

struct WindowCase {
    const char* name;
    int width;
    int height;
};

class TitleCloudsTest : public LaunchTest, public ::testing::WithParamInterface<WindowCase> {};

// The frame animations at the screen edges draw at this depth; the cloud banks are the title's only ones.
constexpr int kCloudZ = 300;

// The cloud sprites of the layer, bottom bank first.
std::vector<const engine::Sprite*> CloudBanks(const engine::Node& layer) {
    std::vector<const engine::Sprite*> banks;
    for (const auto& child : layer.children()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        if (sprite && sprite->spriteFrame() && child->zOrder() == kCloudZ) banks.push_back(sprite);
    }
    return banks;
}

TEST_P(TitleCloudsTest, TheBanksStandOnTheWindowsEdgesAcrossItsWidth) {
    const WindowCase& window = GetParam();
    InstallApplication(nullptr);
    nativeInit(window.width, window.height);
    for (auto piece : {storage::zipKey1, storage::zipKey2, storage::zipKey3, storage::zipKey4}) piece();
    ASSERT_FALSE(storage::InitUserInfo());
    storage::SaveManager::getInstance()->load(services::GameManager::getDeviceId());
    ui::CVDNGrp::AppOn();
    ui::initPList();
    for (const char* sheet : {"title", "cloud"}) ui::loadPList(sheet);
    auto layer = LogoTitle::create();
    ASSERT_TRUE(layer);
    auto scene = engine::Scene::create();
    scene->addChild(layer, 0, ui::kScreenTag);
    engine::Director::instance().runWithScene(scene);
    step();

    const std::vector<const engine::Sprite*> banks = CloudBanks(*layer);
    ASSERT_EQ(banks.size(), 2u);
    constexpr float kTolerance = 1.5f;
    const float expectedEdge[] = {0, static_cast<float>(window.height)};
    for (std::size_t n = 0; n < banks.size(); ++n) {
        SCOPED_TRACE(n == 0 ? "bottom bank" : "top bank");
        const engine::SpriteFrame& frame = *banks[n]->spriteFrame();
        const engine::Vec2 low = frame.offset();
        const engine::Vec2 high = low + engine::Vec2{frame.rect().size.width, frame.rect().size.height};
        const engine::Vec2 lowInWindow = banks[n]->convertToWorldSpace(low);
        const engine::Vec2 highInWindow = banks[n]->convertToWorldSpace(high);
        // The band's lower edge is on the window's edge, and the band reaches into the window.
        EXPECT_NEAR(lowInWindow.y, expectedEdge[n], kTolerance);
        EXPECT_GT(n == 0 ? highInWindow.y : window.height - highInWindow.y, window.height / 8.0f);
        // Across the whole width (turned over, its corners swap sides).
        EXPECT_NEAR(std::min(lowInWindow.x, highInWindow.x), 0, kTolerance);
        EXPECT_NEAR(std::max(lowInWindow.x, highInWindow.x), window.width, kTolerance);
    }
    writeFrame(std::string("title_clouds_") + window.name);
}

INSTANTIATE_TEST_SUITE_P(Windows, TitleCloudsTest,
                         ::testing::Values(WindowCase{"Window480x800", 480, 800},
                                           WindowCase{"Window640x1024", 640, 1024},
                                           WindowCase{"Window720x1600", 720, 1600},
                                           WindowCase{"Window768x1024", 768, 1024}),
                         CaseName<WindowCase>);

}  // namespace
}  // namespace app::testing
