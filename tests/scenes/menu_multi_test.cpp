/*
 * Takes the multiplayer plane selection from choosing a plane to waiting for a room and on to the
 * game, or back to choosing when the room fails or is left. enter() builds the screen from the
 * stored user data, start() taps the start button and checks that the wait has begun, and report()
 * plays the part of the Java side by writing the shared participant count and room state. The
 * screen picks those up on its next frames. Tests look at the open popups, the pictures shown, the
 * recorded scene loads and the Java calls.
 */
#include "scenes/menu_multi.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/multi.h"
#include "platform/log.h"
#include "scenes/menu_multi/wait_panel.h"
#include "scenes/popup_box.h"
#include "scenes/screen_fixture.h"
#include "services/multi/invitation.h"
#include "services/multi_state.h"
#include "services/native_utils.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/ranks.h"
#include "ui/format/text.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

constexpr std::array kSheets{"misc",   "background", "backharvond", "mbutton",
                             "mmulti", "hplane",     "cloud",       "insignia"};

class MenuMultiTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        platform::ClearLogMemory();
        ui::MenuScene::onceIn = 0;
        auto& user = *storage::userInfo;
        user.gold = 100000;
        user.planeChosen = 2;
        user.randomPlane = 0;
        user.totalpt = 0;
        for (auto& hero : user.hero) hero.level = 1;
        // Saves the reset values as well, so that reading the data back gives these and not an
        // earlier test's.
        storage::SaveManager::getInstance()->saveDataStruct();
        services::multiStateNew = services::multiStateOld = 0;
        services::partiCount = 1;
        services::invitationId.clear();
        game::multiCount = 0;
        java->answers["isSignedIn"] = services::JavaValue{true};
    }
    void TearDown() override {
        // The popups still open release their sheets while the package is there to name their pictures.
        ui::MenuScene::clearPopup(true);
        selection = nullptr;
        ScreenFixture::TearDown();
    }

    // Builds the selection as the loading scene does for `mode` and lets it settle.
    void enter(std::int32_t mode = MultiPlayMode::kQuickMatch) {
        // Releases the last screen first, since several tests enter once per case.
        selection = nullptr;
        show(ui::SceneId::kLoading);
        for (const char* sheet : kSheets) ui::loadPList(sheet);
        selection = MenuMulti::create(mode);
        ASSERT_TRUE(selection);
        showLayer(selection);
        seconds(0.5f);
        // Forgets everything recorded while the screen was being built, so tests see only what
        // they cause themselves.
        Recorded() = {};
    }
    // What the room reports, as the Java side writes it; the screen reads it on its next frames.
    void report(std::int32_t state, std::int32_t participants = 1) {
        // Count and state are both written before a frame runs, so the screen never sees the new
        // state with the old count.
        services::partiCount = participants;
        services::multiStateNew = state;
        frames(2);
    }
    void start() {
        tapFrame("mmulti_button_start");
        // Guards the tests that go on to report states, as the screen acts on those only while it
        // waits for a room.
        ASSERT_TRUE(selection->waitingForRoom());
    }
    MultiWaitPanel* panel() const {
        // Other popups may be open too, so the whole list is searched; null means that the wait is
        // not shown.
        for (ui::MenuScene* popup : ui::MenuScene::popupArray) {
            if (auto* wait = dynamic_cast<MultiWaitPanel*>(popup)) return wait;
        }
        return nullptr;
    }
    PopupBox* topBox() const {
        // Looks at the topmost popup only, and is null when that is of another kind.
        return ui::MenuScene::popupArray.empty() ? nullptr
                                                 : dynamic_cast<PopupBox*>(ui::MenuScene::popupArray.back());
    }
    int boxesOpen() const {
        int n = 0;
        for (ui::MenuScene* popup : ui::MenuScene::popupArray) n += dynamic_cast<PopupBox*>(popup) ? 1 : 0;
        return n;
    }
    static bool shows(std::string_view frame) { return !spritesOf(frame).empty(); }
    static std::vector<std::string> missingNames() {
        std::vector<std::string> names;
        for (const auto& entry : platform::Missing()) names.push_back(entry.name);
        return names;
    }

    engine::RefPtr<MenuMulti> selection;
};

TEST_F(MenuMultiTest, StartAsksForTheRoomOfThePlayModeWithTheChosenPlane) {
    struct Case {
        std::int32_t mode;
        const char* javaMethod;
    };
    for (const Case& c : {Case{MultiPlayMode::kQuickMatch, "startQuickGame"},
                          Case{MultiPlayMode::kFriends, "startFriendsGame"},
                          Case{MultiPlayMode::kInvitation, "startInvitationGame"}}) {
        SCOPED_TRACE(c.javaMethod);
        // Stands for a state left by an earlier room. Start must clear both values, or the
        // leftover would be taken for news of the new room.
        services::multiStateNew = services::multiStateOld = 7;
        enter(c.mode);
        EXPECT_EQ(ui::MenuMultiPlayMode(), c.mode);
        EXPECT_EQ(game::multiMode, 1);
        start();
        EXPECT_EQ(java->count(c.javaMethod), 1);
        EXPECT_EQ(java->count("JniKeepScreenOn"), 1);
        EXPECT_EQ(storage::userInfo->planeChosen, 2);
        EXPECT_EQ(storage::userInfo->randomPlane, 0);
        // Seat 0 is the local player's, and 2 is the plane chosen in SetUp().
        EXPECT_EQ(storage::multiHero[0].plane, 2);
        EXPECT_EQ(services::multiStateOld, 0);
        EXPECT_EQ(services::multiStateNew, 0);
        ASSERT_TRUE(panel());
        EXPECT_TRUE(shows("mmulti_wait_frame"));
        java->calls.clear();
    }
}

TEST_F(MenuMultiTest, RandomPlaneStartsWithADrawnPlaneOnlyWhenItsPriceCanBePaid) {
    const int price = storage::initTable->randomPlanePrice;
    // Exactly the price is enough; one less opens the shop and starts nothing.
    for (const int gold : {price, price - 1}) {
        SCOPED_TRACE(gold);
        storage::userInfo->randomPlane = 1;
        storage::userInfo->gold = gold;
        enter();
        // Closes any popup left from entering, so the tap lands on the start button.
        ui::MenuScene::clearPopup(true);
        tapFrame("mmulti_button_start");
        const bool paid = gold >= price;
        EXPECT_EQ(selection->waitingForRoom(), paid);
        EXPECT_EQ(java->count("startQuickGame"), paid ? 1 : 0);
        // The price itself is charged when the game starts.
        EXPECT_EQ(storage::userInfo->gold, gold);
        if (paid) {
            EXPECT_EQ(storage::userInfo->randomPlane, 1);
            // The draw replaces the chosen plane with a valid index, while the random flag stays
            // set so that the price can still be charged later.
            EXPECT_GE(storage::userInfo->planeChosen, 0);
            EXPECT_LT(storage::userInfo->planeChosen, kPlaneCount);
        } else {
            EXPECT_TRUE(ui::IsShopPopup(ui::MenuScene::getPopup()));
        }
        java->calls.clear();
    }
}

TEST_F(MenuMultiTest, StartWhileSignedOutAsksToSignInForTheMultiplayerPlane) {
    java->answers["isSignedIn"] = services::JavaValue{false};
    enter();
    tapFrame("mmulti_button_start");
    EXPECT_FALSE(selection->waitingForRoom());
    EXPECT_EQ(java->count("startQuickGame"), 0);
    // The refusal comes before anything is started, so the display is not kept on either.
    EXPECT_EQ(java->count("JniKeepScreenOn"), 0);
    PopupBox* box = topBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->message(), BoxMessage::kSignInFirst);
    box->onButtonYes_B(nullptr);
    ASSERT_EQ(java->count("afterSignIn"), 1);
    // The second argument says what to do after signing in and the third carries the chosen plane,
    // 2, so the choice outlives the sign-in.
    for (const auto& [method, args] : java->calls) {
        if (method != "afterSignIn") continue;
        ASSERT_EQ(args.size(), 3u);
        EXPECT_EQ(std::get<std::int32_t>(args[1]), services::kAfterSignInMultiPlane);
        EXPECT_EQ(std::get<std::int32_t>(args[2]), 2);
    }
}

TEST_F(MenuMultiTest, WaitingPanelLightsASeatForEachPilotInTheRoom) {
    enter();
    start();
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->litSeats(), 1);
    // Goes up and then down again: from 4 to 3 a seat must go dark, which rising numbers alone
    // would not check.
    for (const int pilots : {2, 4, 3}) {
        SCOPED_TRACE(pilots);
        report(2, pilots);
        EXPECT_EQ(panel()->litSeats(), pilots);
        // The pictures count from 0, so three pilots light numbers 0 to 2 and number 3 must be
        // absent. With four pilots there is no further picture to look for.
        EXPECT_TRUE(shows(ui::strKind("mmulti_wait_pilot0", static_cast<std::int8_t>(pilots - 1))));
        if (pilots < storage::kMultiParticipantCount) {
            EXPECT_FALSE(shows(ui::strKind("mmulti_wait_pilot0", static_cast<std::int8_t>(pilots))));
        }
    }
    // A forming room's states lead nowhere.
    EXPECT_TRUE(selection->waitingForRoom());
    EXPECT_TRUE(Recorded().loads.empty());
    writePng("menu_multi_waiting");
}

TEST_F(MenuMultiTest, FailedRoomEndsTheWaitAndALostConnectionSaysSoOnce) {
    // All of these end the wait, but only 13 and 14 open the box that tells of the lost
    // connection; the others go back to the selection silently.
    for (const std::int32_t state : {10, 11, 12, 13, 14, 15, 40}) {
        SCOPED_TRACE(state);
        enter();
        start();
        report(state);
        EXPECT_FALSE(selection->waitingForRoom());
        EXPECT_FALSE(panel());
        // The screen must not stay busy after a failure, or its buttons would refuse the next
        // start.
        EXPECT_FALSE(selection->m_busy);
        const bool lost = state == 13 || state == 14;
        EXPECT_EQ(boxesOpen(), lost ? 1 : 0);
        if (lost) {
            ASSERT_TRUE(topBox());
            EXPECT_EQ(topBox()->message(), BoxMessage::kRoomLost);
        }
        // The state is acted on once, however long it stays.
        seconds(0.5f);
        EXPECT_EQ(boxesOpen(), lost ? 1 : 0);
        EXPECT_TRUE(Recorded().loads.empty());
        // The box's OK leaves the player choosing again on this screen.
        if (lost) {
            topBox()->onButtonOk_B(nullptr);
            EXPECT_EQ(boxesOpen(), 0);
        }
        // A second start has to work, which shows that the failed state is cleared and does not
        // end the new wait at once.
        start();
        EXPECT_TRUE(panel());
    }
}

TEST_F(MenuMultiTest, CompleteRoomLeadsToTheGameWithItsParticipants) {
    enter();
    start();
    // State 4 means that the room is complete; the count reported with it becomes the game's
    // number of participants.
    report(4, 3);
    EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kGame});
    EXPECT_EQ(game::multiCount, 3);
    EXPECT_FALSE(selection->waitingForRoom());
    EXPECT_FALSE(panel());
    // The room is the game's now: the screen on its way out neither closes it nor reacts to it.
    EXPECT_EQ(java->count("JniCloseRoom"), 0);
    // A lost connection would open a box during the wait. After the handover it must neither do
    // that nor load a second scene.
    report(13, 3);
    EXPECT_EQ(boxesOpen(), 0);
    EXPECT_EQ(Recorded().loads.size(), 1u);
}

TEST_F(MenuMultiTest, CancelTheBackKeyOrLeavingTheScreenClosesTheFormingRoom) {
    enum class Leave { kCancelButton, kBackKey, kScreenLeft };
    struct Case {
        const char* name;
        Leave leave;
    };
    for (const Case& c : {Case{"cancel button", Leave::kCancelButton}, Case{"back key", Leave::kBackKey},
                          Case{"screen left", Leave::kScreenLeft}}) {
        SCOPED_TRACE(c.name);
        enter();
        start();
        // Stop calls may already have been made before this point, so the leave is measured as one
        // more than the present number.
        const int stopped = java->count("JniStopScreenOn");
        switch (c.leave) {
            case Leave::kCancelButton:
                tapFrame("mmulti_button_cancel");
                break;
            case Leave::kBackKey:
                ASSERT_TRUE(panel());
                // The key goes to the panel, which lies on top, and not to the selection behind
                // it.
                panel()->keyBackClicked();
                break;
            case Leave::kScreenLeft:
                // Replaces the scene while the wait is on. The test's own reference keeps the
                // selection alive, so its state can still be read below.
                show(ui::SceneId::kMainMenu);
                break;
        }
        EXPECT_EQ(java->count("JniCloseRoom"), 1);
        EXPECT_FALSE(selection->waitingForRoom());
        // The remaining checks tap the selection, which is no longer shown in this case.
        if (c.leave == Leave::kScreenLeft) continue;
        EXPECT_FALSE(panel());
        EXPECT_EQ(java->count("JniStopScreenOn"), stopped + 1);
        // The left room filling up afterwards starts nothing.
        report(4, 2);
        EXPECT_TRUE(Recorded().loads.empty());
        // The screen's own buttons take touches again.
        tapFrame("msingle_select_air004");
        EXPECT_EQ(selection->shownPlane, 4);
        java->calls.clear();
    }
}

TEST_F(MenuMultiTest, StatesOfNoRoomAskedForChangeNothing) {
    // The two values differ, as they would right after a change, yet no room was asked for.
    // Neither this leftover nor the complete state reported below may open a box or load the game.
    services::multiStateNew = 13;
    services::multiStateOld = 4;
    enter();
    report(4, 2);
    EXPECT_TRUE(Recorded().loads.empty());
    EXPECT_EQ(boxesOpen(), 0);
}

TEST_F(MenuMultiTest, InsigniaAndGaugeShowTheTotalPoints) {
    struct Case {
        const char* name;
        std::int32_t points;
    };
    // The first rank needs 15 points, the second 30 more.
    for (const Case& c :
         {Case{"none", 0}, Case{"into the second rank", 15 + 12}, Case{"top rank", 1000000}}) {
        SCOPED_TRACE(c.name);
        storage::userInfo->totalpt = c.points;
        enter();
        const int rank = ui::totalPointToInsignia(c.points);
        // With 27 points the first rank takes 15, which leaves 12 of the 30 for the second, a
        // ratio of 0.4.
        const float ratio = static_cast<float>(ui::totalPointToCurrent(c.points)) /
                            static_cast<float>(ui::totalPointToNext(c.points));
        EXPECT_EQ(selection->insignia, rank);
        EXPECT_TRUE(shows(ui::strKind("insignia_00", static_cast<std::int8_t>(rank))));
        // The top rank has nothing to progress to, so neither a next insignia nor a progress label
        // is expected there.
        const bool top = rank == ui::kInsigniaRankCount - 1;
        if (!top) {
            EXPECT_TRUE(shows(ui::strKind("insignia_00", static_cast<std::int8_t>(rank + 1))));
        }
        EXPECT_FLOAT_EQ(selection->gageRatio(selection->gaugeTag), ratio);
        engine::Node* gauge = selection->childByTag(selection->gaugeTag);
        ASSERT_TRUE(gauge);
        // A tag of 0 means that no label was made, so it is tested before the lookup.
        EXPECT_EQ(selection->progressLabelTag != 0 && gauge->childByTag(selection->progressLabelTag), !top);
        // Fails with the names of any pictures that were asked for but not found.
        EXPECT_EQ(missingNames(), std::vector<std::string>{});
        writePng("menu_multi_insignia" + std::to_string(rank));
    }
    EXPECT_EQ(ui::totalPointToInsignia(15 + 12), 1) << "the case above is inside the second rank";
}

TEST_F(MenuMultiTest, BoostersAddTheirPackAndShowTheAbilitiesWithBoosters) {
    // With no boosters left, the plane starts with the plain ability picture and the buy button.
    storage::userInfo->hero[2].boost = 0;
    enter();
    EXPECT_TRUE(shows("mmulti_info_ability200"));
    EXPECT_TRUE(shows("mmulti_info_airB002"));
    EXPECT_TRUE(shows("mmulti_info_name002"));
    const int gold = storage::userInfo->gold;
    tapFrame("mmulti_button_booster");
    seconds(0.4f);
    const auto& prices = *storage::initTable;
    // One tap buys a whole pack for one price. The ability picture then changes from 200 to 201,
    // and the completed sign takes the place of the button.
    EXPECT_EQ(storage::userInfo->hero[2].boost, prices.boostsPerPurchase);
    EXPECT_EQ(storage::userInfo->gold, gold - prices.boostPrice);
    EXPECT_TRUE(shows("mmulti_info_ability201"));
    EXPECT_FALSE(shows("mmulti_info_ability200"));
    EXPECT_TRUE(shows("mmulti_booster_complete"));
    EXPECT_FALSE(shows("mmulti_button_booster"));
}

TEST_F(MenuMultiTest, RandomPlaneFlickersOffersNoBoostersAndShowsInfinity) {
    storage::userInfo->randomPlane = 1;
    enter();
    ASSERT_TRUE(selection->randomMode);
    // Number 6 is the plate for the random choice; it has to go again once a real plane is tapped.
    EXPECT_TRUE(shows("mmulti_info_airB006"));
    EXPECT_TRUE(shows("mmulti_booster_infinity"));
    EXPECT_FALSE(shows("mmulti_button_booster"));
    const int before = selection->flickerIndex;
    frames(10);  // 1/6 s: three flickers of 0.05 s
    // The index wraps at the number of planes: from the last plane, three flickers lead to index
    // 2.
    EXPECT_EQ(selection->flickerIndex, (before + 3) % kPlaneCount);
    writePng("menu_multi_random");
    // Back to a plane: the random plate goes and the plane's pictures come.
    tapFrame("msingle_select_air001");
    seconds(0.4f);
    EXPECT_FALSE(selection->randomMode);
    EXPECT_FALSE(shows("mmulti_info_airB006"));
    EXPECT_TRUE(shows("mmulti_info_airB001"));
}

TEST_F(MenuMultiTest, LaysOutInsideEveryWindowAndButtonsTakeTouchesWhereDrawn) {
    for (const auto& size : testing::kWindowSizes) {
        SCOPED_TRACE(size.name);
        // The window is set before enter(), so the screen is built for this size.
        useWindow(size.width, size.height);
        enter();
        for (const char* frame :
             {"mmulti_button_start", "mmulti_button_booster", "msingle_select_air000",
              "msingle_select_air006", "mmulti_info_frame", "mmulti_info_ability", "today_gage0"})
            EXPECT_TRUE(insideWindow(frame));
        writePng(std::string("menu_multi_") + size.name);
        // Tapping where the picture is drawn checks that touch areas are scaled along with the
        // layout.
        tapFrame("msingle_select_air004");
        EXPECT_EQ(selection->shownPlane, 4);
        start();
        EXPECT_TRUE(insideWindow("mmulti_wait_frame"));
        EXPECT_TRUE(insideWindow("mmulti_button_cancel"));
        writePng(std::string("menu_multi_waiting_") + size.name);
        // Ends the wait by its own button, so the next size starts without a room being formed.
        tapFrame("mmulti_button_cancel");
        EXPECT_FALSE(selection->waitingForRoom());
    }
}

}  // namespace
}  // namespace scenes
