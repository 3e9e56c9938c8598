// The title screen on the built package: the bullet row's cycle (five bullets an eighth of a second
// apart, a pause, the fade with a glow, a pause, again), the logo landing in place after its jumps, and a
// touch that leads to the main menu once however often the player touches.
#include <gtest/gtest.h>

#include <set>

#include "app/logo_title.h"
#include "app/menu_load.h"
#include "app/natives.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "launch_fixture.h"
#include "services/game_manager.h"
#include "storage/keys.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/metrics.h"
#include "ui/sheets.h"

namespace app::testing {
namespace {

class TitleTest : public LaunchTest {
  protected:
    void SetUp() override {
        LaunchTest::SetUp();
        InstallApplication(nullptr);
        nativeInit(kWidth, kHeight);
        // What the logo scene has set up by the time the title shows: the records the menus read.
        for (auto piece : {storage::zipKey1, storage::zipKey2, storage::zipKey3, storage::zipKey4}) piece();
        ASSERT_FALSE(storage::InitUserInfo());
        storage::SaveManager::getInstance()->load(services::GameManager::getDeviceId());
        ui::CVDNGrp::AppOn();
        ui::initPList();
        for (const char* sheet : {"title", "cloud"}) ui::loadPList(sheet);
        auto layer = LogoTitle::create();
        ASSERT_TRUE(layer);
        title = layer.get();
        auto scene = engine::Scene::create();
        scene->addChild(layer, 0, ui::kScreenTag);
        engine::Director::instance().runWithScene(scene);
        home = title->childByTag(title->logoTag())->position();
        step();
    }

    // How many of the logo's bullets show, and how many have faded.
    int bulletsShown() const {
        return countBullets([](std::uint8_t opacity) { return opacity == 255; });
    }
    int bulletsFaded() const {
        return countBullets([](std::uint8_t opacity) { return opacity == 0; });
    }
    template <class Test>
    int countBullets(Test test) const {
        int n = 0;
        for (int tag = 0; tag < LogoTitle::kBullets; ++tag) {
            const engine::Node* bullet = title->logoSprite()->childByTag(tag);
            if (bullet && test(bullet->opacity())) ++n;
        }
        return n;
    }

    // The loading layer the running scene shows or fades to.
    static const MenuLoad* loading() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (const auto* fade = dynamic_cast<const engine::TransitionScene*>(scene)) scene = fade->inScene();
        return scene ? dynamic_cast<const MenuLoad*>(scene->childByTag(ui::kScreenTag)) : nullptr;
    }

    LogoTitle* title = nullptr;
    engine::Vec2 home;
};

constexpr float kTolerance = 2 * LaunchTest::kFrame;

TEST_F(TitleTest, TheBulletRowFillsPausesFadesWithAGlowAndStartsAgain) {
    EXPECT_NEAR(runUntil([this] { return bulletsShown() == 1; }, 4), 3.4f, kTolerance);
    // Four more, an eighth of a second apart (each wait rounds up to whole frames).
    EXPECT_NEAR(runUntil([this] { return bulletsShown() == LogoTitle::kBullets; }, 1), 0.5f, 0.12f);
    writeFrame("title");
    run(0.6f);
    EXPECT_EQ(title->childByTag(title->logoTag())->position(), home) << "the jumps land where the logo rests";
    // The pause before the row fades is 4.4 s from the fifth bullet.
    EXPECT_NEAR(runUntil([this] { return title->bulletCount() == 0; }, 5) + 0.6f, 4.4f, kTolerance);
    run(0.8f);
    EXPECT_EQ(bulletsFaded(), LogoTitle::kBullets);
    EXPECT_NEAR(runUntil([this] { return bulletsShown() == 1; }, 5) + 0.8f, 4.4f, kTolerance);
    EXPECT_EQ(bulletsFaded(), LogoTitle::kBullets - 1)
        << "the first bullet of the new row replaced the old one";
}

TEST_F(TitleTest, ATouchLeadsToTheMainMenuOnceEvenWhenTouchedAgain) {
    run(1);
    std::set<const MenuLoad*> loads;
    tap();
    // Long enough for a second touch's press to end, and for the loading layer to build the menu.
    for (int frame = 0; frame < 45; ++frame) {
        if (frame == 6) tap();  // while the first touch's fade runs
        if (const MenuLoad* load = loading()) loads.insert(load);
        step();
    }
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ((*loads.begin())->sceneCode(), ui::SceneCode::kMainMenu);
}

}  // namespace
}  // namespace app::testing
