/*
 * Drives the main menu on a test window and checks what an entry does with a waiting purchase, an
 * invitation or a sign-in, where the cards lead and how the screen is laid out. A test sets the
 * stored records and flags first, then calls enter(), and reads the outcome from the popup stack,
 * the recorded scene loads, the counted Java calls and the sprites. The records and
 * ui::MenuScene::onceIn last from one enter() to the next, so a second call stands for a later
 * showing in the same run. Hints and purchase boxes need time to pass before they are checked.
 */
#include "scenes/menu_main.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenes/popup_box.h"
#include "scenes/screen_fixture.h"
#include "services/multi/invitation.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/metrics.h"
#include "ui/sheets.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

constexpr float kNewDaySeconds = 1.1f;
// Message numbers as PopupBox::message() returns them. None is 0, which CardCase uses for no box.
constexpr int kPurchasedBox = 10;
constexpr int kPurchaseFailedBox = 12;
constexpr int kSignInBox = 4;
constexpr int kInvitationBox = 5;

class MenuMainTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Both flags are static and would keep the last test's value. With onceIn at 0 the next
        // entry counts as the first of a run.
        ui::MenuScene::onceIn = 0;
        services::invitationAsk = false;
    }

    // Builds the main menu on the window as the loading scene does, and lets its cards land.
    void enter() {
        // The screen before leaves first and releases every sheet, as on the way through the loading scene.
        menu = nullptr;
        show(ui::SceneId::kLoading);
        frames(1);
        // Loaded only after the frame above, because the leaving screen releases the sheets and
        // would take these with it.
        for (const char* sheet : {"misc", "mmenu", "mmenu_bg", "mmenu_text"}) ui::loadPList(sheet);
        menu = MenuMain::create();
        ASSERT_TRUE(menu);
        showLayer(menu);
        seconds(1.0f);
    }
    // The message box on top of the popup stack, or null.
    static const PopupBox* topBox() {
        // Null also when the top popup is of another kind, not only when the stack is empty.
        if (ui::MenuScene::popupArray.empty()) return nullptr;
        return dynamic_cast<const PopupBox*>(ui::MenuScene::popupArray.back());
    }
    // Closes through the popup's own handler, then gives it half a second to go and whatever
    // follows it to appear.
    void closeTopBox() {
        ASSERT_TRUE(topBox());
        ui::MenuScene::popupArray.back()->onClose_B(nullptr);
        seconds(0.5f);
    }
    // The settings as the file holds them now.
    static storage::UserInfo onDisk() {
        // Loading overwrites storage::userInfo, so the values in memory are set aside first and
        // put back after the file's have been copied. Without that, later checks of memory would
        // be checking the file.
        const storage::UserInfo inMemory = *storage::userInfo;
        storage::SaveManager::getInstance()->load("0123456789abcdef");
        storage::UserInfo saved = *storage::userInfo;
        *storage::userInfo = inMemory;
        return saved;
    }
    // Turns the table's sign round, so an entry of -30 counts as 30 rubies gained. The pack is
    // counted from 0.
    static std::int32_t packRubies(int pack) {
        return -storage::initTable->rubyPackRubies[static_cast<std::size_t>(pack)];
    }

    engine::RefPtr<MenuMain> menu;
};

TEST_F(MenuMainTest, WaitingPurchaseIsCreditedAndClearedInOneSaveThenTheHintFollows) {
    constexpr int kPack = 2;
    storage::userInfo->ruby = 7;
    // Holds the pack's number plus one, 0 meaning that nothing waits: pack 2 is stored as 3.
    storage::userInfo->firstruby = kPack + 1;
    storage::SaveManager::getInstance()->saveDataStruct();
    enter();
    seconds(kNewDaySeconds);

    // Rubies and mark are read from the same file: a credit saved with the mark still set would be
    // paid again on a later run.
    const storage::UserInfo saved = onDisk();
    EXPECT_EQ(saved.ruby, 7 + packRubies(kPack));
    EXPECT_EQ(saved.firstruby, 0);
    EXPECT_EQ(storage::userInfo->ruby, 7 + packRubies(kPack));
    ASSERT_TRUE(topBox());
    EXPECT_EQ(topBox()->message(), kPurchasedBox);
    EXPECT_TRUE(spritesOf("mmenu_hit").empty());
    // The hint waits behind the box; closing the box is what lets it appear.
    EXPECT_TRUE(menu->hintPending());

    closeTopBox();
    EXPECT_FALSE(menu->hintPending());
    EXPECT_FALSE(spritesOf("mmenu_hit").empty()) << "the hint follows the purchase box";
    EXPECT_EQ(storage::userInfo->ruby, 7 + packRubies(kPack)) << "credited once";
}

TEST_F(MenuMainTest, CreditRefusedAtTheCapKeepsThePurchaseWaitingAndIsNotRetriedBehindEachBox) {
    // Already at the cap, so the credit of pack 0, stored as 1, has no room. The mark must stay in
    // memory and in the file, or the purchase would be lost.
    storage::userInfo->ruby = storage::kMaxRuby;
    storage::userInfo->firstruby = 1;
    storage::SaveManager::getInstance()->saveDataStruct();
    enter();
    seconds(kNewDaySeconds);

    EXPECT_EQ(onDisk().firstruby, 1);
    EXPECT_EQ(storage::userInfo->firstruby, 1);
    EXPECT_EQ(storage::userInfo->ruby, storage::kMaxRuby);
    ASSERT_TRUE(topBox());
    EXPECT_EQ(topBox()->message(), kPurchaseFailedBox);

    // Closing goes on to the next step of the entry. A second try at the credit there would fail
    // again and open the same box.
    closeTopBox();
    EXPECT_EQ(topBox(), nullptr) << "no second box for the same refused credit";
    EXPECT_FALSE(spritesOf("mmenu_hit").empty());
}

TEST_F(MenuMainTest, SecondEntryInARunShowsNoHintAndCreditsNothing) {
    enter();
    seconds(kNewDaySeconds);
    EXPECT_FALSE(menu->hintPending());

    // Set between the two entries, so it shows that the later entry leaves a waiting purchase
    // alone: neither rubies nor mark change.
    storage::userInfo->firstruby = 1;
    const std::int32_t rubies = storage::userInfo->ruby;
    enter();
    seconds(kNewDaySeconds);
    EXPECT_TRUE(spritesOf("mmenu_hit").empty());
    EXPECT_EQ(storage::userInfo->ruby, rubies);
    EXPECT_EQ(storage::userInfo->firstruby, 1);
    EXPECT_EQ(topBox(), nullptr);
}

TEST_F(MenuMainTest, OpenChestPointsAtTheBottomBarOnLaterShowings) {
    enter();
    seconds(kNewDaySeconds);
    // Set after the first entry, so that the second one, no longer the first of the run, finds the
    // chest open.
    storage::userInfo->cheston = 1;
    enter();
    seconds(kNewDaySeconds);
    EXPECT_FALSE(spritesOf("ui_finger").empty());
    EXPECT_TRUE(spritesOf("mmenu_hit").empty());
}

// Each row expects exactly one outcome: a scene, a box or a Java call. The other two stay at 0 or
// null, and for scene and box the test then checks that nothing happened.
struct CardCase {
    const char* name;
    const char* card;
    bool signedIn;
    int load;          // the scene code the card leads to, 0 none
    int box;           // the message box it opens instead, 0 none
    const char* java;  // the games-service call it makes, or null
};

class MenuMainCardTest : public MenuMainTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(MenuMainCardTest, CardLeadsWhereItShould) {
    const CardCase& c = GetParam();
    java->answers["isSignedIn"] = c.signedIn;
    // Both start at values the card has to change: a card that leads to a scene takes plane 3 from
    // cur_hero into planeChosen and clears randomPlane.
    storage::recoInfo->cur_hero = 3;
    storage::userInfo->randomPlane = 1;
    enter();
    seconds(kNewDaySeconds);
    // Drops whatever was recorded while entering, so only the tap's load is counted.
    Recorded().loads.clear();
    tapFrame(c.card);
    seconds(1.0f);

    if (c.load != 0) {
        ASSERT_EQ(Recorded().loads.size(), 1u);
        EXPECT_EQ(Recorded().loads.front(), c.load);
        EXPECT_EQ(storage::userInfo->planeChosen, 3);
        EXPECT_EQ(storage::userInfo->randomPlane, 0);
    } else {
        EXPECT_TRUE(Recorded().loads.empty());
    }
    if (c.box != 0) {
        ASSERT_TRUE(topBox());
        EXPECT_EQ(topBox()->message(), c.box);
    } else {
        EXPECT_EQ(topBox(), nullptr);
    }
    if (c.java) {
        EXPECT_EQ(java->count(c.java), 1);
    }
}

// The single card works signed out. The other three are tried both ways, and signed out they open
// the sign-in box instead.
INSTANTIATE_TEST_SUITE_P(
    Cards, MenuMainCardTest,
    ::testing::Values(
        CardCase{"Single", "mmenu_single_button", false, ui::SceneCode::kSingleSelect, 0, nullptr},
        CardCase{"MultiSignedIn", "mmenu_multi_button", true, ui::SceneCode::kMultiQuickMatch, 0, nullptr},
        CardCase{"MultiSignedOut", "mmenu_multi_button", false, 0, kSignInBox, nullptr},
        CardCase{"LeaderSignedIn", "mmenu_leader_button", true, 0, 0, "showLeaderboards"},
        CardCase{"LeaderSignedOut", "mmenu_leader_button", false, 0, kSignInBox, nullptr},
        CardCase{"AchieveSignedIn", "mmenu_achieve_button", true, 0, 0, "showAchievements"},
        CardCase{"AchieveSignedOut", "mmenu_achieve_button", false, 0, kSignInBox, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

// The first entry finds the invitation: it clears the flag, opens the box and does not sign in,
// although loginApp is set.
TEST_F(MenuMainTest, SignsInAgainOnlyOnTheFirstEntryAndNotWhenAnInvitationWaits) {
    storage::SaveManager::getInstance()->loginApp = true;
    services::invitationAsk = true;
    enter();
    EXPECT_EQ(java->count("gameServicesSignIn"), 0);
    EXPECT_FALSE(services::invitationAsk);
    ASSERT_TRUE(topBox());
    EXPECT_EQ(topBox()->message(), kInvitationBox);

    // Makes the next entry the first of a run again, now without an invitation. The entry after it
    // leaves onceIn alone, and the count, which adds up over entries, stays at 1.
    ui::MenuScene::onceIn = 0;
    enter();
    EXPECT_EQ(java->count("gameServicesSignIn"), 1);
    enter();
    EXPECT_EQ(java->count("gameServicesSignIn"), 1) << "only the first entry of a run signs in";
}

class MenuMainWindowTest : public MenuMainTest, public ::testing::WithParamInterface<testing::WindowSize> {};

// The belts part by 240 design units times min(1.8 - height / width, 0.21) about the centre line.
TEST_P(MenuMainWindowTest, LaysOutInsideTheWindowWithTheBeltsApartByTheWindowsShape) {
    const testing::WindowSize& size = GetParam();
    // Before enter(), so that the menu is built for this window.
    useWindow(size.width, size.height);
    enter();
    seconds(kNewDaySeconds + 1.5f);
    writePng(std::string("menu_main_") + size.name);
    for (const char* frame : {"mmenu_single_button", "mmenu_leader_button", "mmenu_achieve_button",
                              "mmenu_multi_button", "mmenu_clip"})
        EXPECT_TRUE(insideWindow(frame));

    // A 640 x 1024 window gives 1.8 - 1.6 = 0.2, or 48 design units each way. A 768 x 1024 one
    // would give 0.467 and is held at 0.21, or 50.4 units.
    const float shift = std::min(1.8f - static_cast<float>(size.height) / size.width, 0.21f);
    const engine::Vec2 centre = ui::CVDNGrp::ptMenuCenter;
    const auto below = spritesOf("mmenu_bg_bullet1");
    const auto above = spritesOf("mmenu_bg_bullet2");
    // Stops here unless there is exactly one of each, since front() below needs an element.
    ASSERT_EQ(below.size(), 1u);
    ASSERT_EQ(above.size(), 1u);
    const float rate = ui::CVDNGrp::fMenuRate;
    // The rate turns design units into window units, and the two belts must lie equally far from
    // the centre on opposite sides.
    EXPECT_NEAR(below.front()->position().y - centre.y, -240 * shift * rate, 0.01f);
    EXPECT_NEAR(above.front()->position().y - centre.y, 240 * shift * rate, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuMainWindowTest, ::testing::ValuesIn(testing::kWindowSizes),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace scenes
