/*
 * Checks which modes are open for given bests, and what pressing a mode's button does to the gold,
 * the difficulty globals and the scene to load. Tests write the shared storage records first and
 * then call enter(), which builds a new screen from them. After that, press() fires a button
 * directly, while the window test taps the drawn frame. Outcomes are read from the globals, the
 * recorded scene loads and the recorded Java calls.
 */
#include "scenes/menu_mode.h"

#include <gtest/gtest.h>

#include <string>

#include "game/stage.h"
#include "scenes/screen_fixture.h"
#include "storage/records.h"
#include "ui/sheets.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

TEST(UnlockedModes, TheLastTwoOpenPastTheirThresholds) {
    struct Case {
        std::int32_t normalBest;
        std::int32_t proBest;
        std::array<bool, kModeCount> open;
    };
    // Mode 2 opens at a normal best of 12 and mode 3 at a pro best of 20, each judged by its own
    // value: 11 and 30 open mode 3 while mode 2 stays shut.
    for (const Case& c : {Case{-1, -1, {true, true, false, false}}, Case{11, 30, {true, true, false, true}},
                          Case{12, 19, {true, true, true, false}}, Case{12, 20, {true, true, true, true}}}) {
        SCOPED_TRACE(::testing::Message() << "normal " << c.normalBest << ", pro " << c.proBest);
        std::array<std::int32_t, storage::kRecordModeCount> best{};
        best.fill(-1);
        best[1] = c.normalBest;
        best[2] = c.proBest;
        EXPECT_EQ(UnlockedModes(best), c.open);
    }
}

class MenuModeTest : public ScreenFixture {
  protected:
    void enter() {
        // Gives up the previous screen before the loading scene is shown, so a test may call
        // enter() more than once.
        mode = nullptr;
        show(ui::SceneId::kLoading);
        frames(1);
        for (const char* sheet : {"misc", "background", "backharvond", "mmode"}) ui::loadPList(sheet);
        mode = MenuMode::create();
        ASSERT_TRUE(mode);
        showLayer(mode);
        seconds(0.5f);
        // Loads recorded during the setup are dropped, so what a test finds later comes from its
        // own press.
        Recorded().loads.clear();
    }
    void press(int modeIndex) {
        ui::SpriteButton* button = dynamic_cast<ui::SpriteButton*>(
            mode->childByTag(mode->modeTag(modeIndex))->childByTag(ui::kButtonContentTag));
        // A failed ASSERT leaves this helper only; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(button);
        button->beginner();
        seconds(0.5f);
    }
    static std::int32_t price(int m) { return storage::initTable->modePrice[static_cast<std::size_t>(m)]; }

    engine::RefPtr<MenuMode> mode;
};

TEST_F(MenuModeTest, StartingAnOpenModePaysItSetsTheStagesAndForgetsThePartner) {
    // The lowest value that opens mode 2.
    storage::recoInfo->modeStage[1] = 12;
    // Five more than the price, so the remainder shows that exactly the price was taken.
    storage::userInfo->gold = price(2) + 5;
    storage::userInfo->sinpart = 4;
    enter();
    press(2);
    ASSERT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kGame});
    EXPECT_EQ(storage::userInfo->gold, 5);
    EXPECT_EQ(storage::userInfo->sinpart, storage::kNoPlane);
    EXPECT_EQ(game::difficultyMode, 2);
    EXPECT_EQ(game::difficultyStage, 16);
    EXPECT_EQ(game::difficultyStart, 16);
    EXPECT_EQ(java->count("JniKeepScreenOn"), 1);
}

TEST_F(MenuModeTest, APendingRandomPlaneMustBePayableTooOrTheShopOpensAndNothingIsTaken) {
    ASSERT_GT(storage::initTable->randomPlanePrice, 0);
    storage::userInfo->randomPlane = 1;
    // One short of both prices together: the mode alone could be paid, but not with the pending
    // random plane.
    storage::userInfo->gold = price(0) + storage::initTable->randomPlanePrice - 1;
    enter();
    EXPECT_EQ(mode->goldOffset, -storage::initTable->randomPlanePrice);
    press(0);
    EXPECT_TRUE(Recorded().loads.empty());
    EXPECT_EQ(storage::userInfo->gold, price(0) + storage::initTable->randomPlanePrice - 1);
    EXPECT_EQ(java->count("JniToastMessage"), 1) << "the short balance is explained";

    // Now the balance equals the sum. Only the mode's price goes, which leaves exactly the random
    // plane's price.
    storage::userInfo->gold += 1;
    enter();
    press(0);
    EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kGame});
    EXPECT_EQ(storage::userInfo->gold, storage::initTable->randomPlanePrice)
        << "the random plane is paid by the loading scene, not here";
}

TEST_F(MenuModeTest, AShutModeOnlyShowsItsToast) {
    // With the most gold possible, a refusal cannot be due to the price.
    storage::userInfo->gold = storage::kMaxGold;
    for (const int shut : {2, 3}) {
        SCOPED_TRACE(shut);
        enter();
        java->calls.clear();
        // Neither tested mode is 0, so a press that set the mode would show.
        game::difficultyMode = 0;
        press(shut);
        EXPECT_TRUE(Recorded().loads.empty());
        EXPECT_EQ(storage::userInfo->gold, storage::kMaxGold);
        EXPECT_EQ(game::difficultyMode, 0);
        EXPECT_EQ(java->count("JniToastMessage"), 1);
    }
}

class MenuModeWindowTest : public MenuModeTest, public ::testing::WithParamInterface<testing::WindowSize> {};

TEST_P(MenuModeWindowTest, LaysOutInsideTheWindowAndItsButtonsTakeTouchesWhereDrawn) {
    const testing::WindowSize& size = GetParam();
    storage::recoInfo->modeStage[1] = 12;
    storage::recoInfo->modeScore = {120000, 64000, 3500, 0, 0, 0};
    storage::userInfo->gold = storage::kMaxGold;
    useWindow(size.width, size.height);
    enter();
    seconds(0.6f);
    writePng(std::string("menu_mode_") + size.name);
    for (const char* frame : {"mmode_total", "mmode_easy", "mmode_normal", "mmode_prof1", "mmode_marster0"})
        EXPECT_TRUE(insideWindow(frame));
    tapFrame("mmode_normal");
    EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kGame});
    EXPECT_EQ(game::difficultyMode, 1);
}

// The size's name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, MenuModeWindowTest, ::testing::ValuesIn(testing::kWindowSizes),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace scenes
