/*
 * Exercises the plane selection screen: the paid partner roll, boosters, the random plane, locked
 * planes, the start button and the layout. The fixture puts known settings in memory and on disk,
 * a test adjusts storage::userInfo, and enter() then builds MenuSingle from it. Taps go through
 * drawn frames where a button is on screen, and handlers are called directly in a few other
 * places. Results are read from three sides: the selection's own fields, the sprites shown, and
 * the settings in memory and in the file. Changes to userInfo that the screen should open with
 * have to come before enter().
 */
#include "scenes/menu_single.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/scroll_view.h"
#include "scenes/popup_plane_buy.h"
#include "scenes/screen_fixture.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

// Loaded by enter() before the screen is created, since its pictures are looked up by frame name.
constexpr std::array kSheets{"misc", "background", "backharvond", "mbutton", "msingle", "hplane", "cloud"};
// A roll: the pictures start after 0.5 s and the five slides take 1.6 × (1/7 + 1/5 + 1/4 + 1/3 + 1/2) s.
constexpr float kWholeRollSeconds = 3.2f;
// The tag under which the partner window keeps the picture now on show.
constexpr int kShownPartnerTag = 102;

class MenuSingleTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A static member, so a value left by an earlier test would otherwise carry over.
        ui::MenuScene::onceIn = 0;
        auto& user = *storage::userInfo;
        user.gold = 100000;
        user.ruby = 0;
        user.sinpart = kNoPartner;
        user.planeChosen = 0;
        user.randomPlane = 0;
        // Saved at once, so that the file and the memory agree before a test starts changing
        // either.
        storage::SaveManager::getInstance()->saveDataStruct();
    }

    // Builds the selection as the loading scene does and lets it settle.
    void enter() {
        // Releasing the old selection first lets a test call enter() again and get a screen built
        // afresh from the current settings.
        selection = nullptr;
        show(ui::SceneId::kLoading);
        for (const char* sheet : kSheets) ui::loadPList(sheet);
        selection = MenuSingle::create();
        ASSERT_TRUE(selection);
        showLayer(selection);
        seconds(0.5f);
    }
    // The settings as the file holds them now.
    static storage::UserInfo onDisk() {
        // load() writes into the global settings, so the ones in memory are copied aside and put
        // back afterwards. A test can then compare file and memory without disturbing the running
        // screen.
        const storage::UserInfo inMemory = *storage::userInfo;
        storage::SaveManager::getInstance()->load("0123456789abcdef");
        storage::UserInfo saved = *storage::userInfo;
        *storage::userInfo = inMemory;
        return saved;
    }
    ui::CoreScene* partnerWindow() const {
        // The window is the scroll view's container. Null comes back if the view is absent or
        // either cast fails, and shownPartner() turns that into -1.
        auto* view = dynamic_cast<engine::ScrollView*>(selection->childByTag(selection->partnerViewTag));
        return view ? dynamic_cast<ui::CoreScene*>(view->container()) : nullptr;
    }
    // The partner plane whose picture the window shows, -1 for none.
    int shownPartner() const {
        ui::CoreScene* window = partnerWindow();
        if (!window) return -1;
        auto* shown = dynamic_cast<engine::Sprite*>(window->childByTag(kShownPartnerTag));
        if (!shown) return -1;
        // Finds the plane by comparing the sprite's frame with each plane's cached frame by
        // identity. Colour and opacity play no part, so a darkened picture counts as well.
        for (int plane = 0; plane < kPlaneCount; ++plane) {
            const auto frame = engine::SpriteFrameCache::instance().spriteFrameByName(
                ui::strKind("msingle_partner_air000", static_cast<std::int8_t>(plane)));
            if (frame && shown->spriteFrame().get() == frame.get()) return plane;
        }
        return -1;
    }
    // Also takes kRandomPlane, whose button follows the same naming.
    void tapPlane(int plane) {
        tapFrame(ui::strKind("msingle_select_air000", static_cast<std::int8_t>(plane)));
    }
    static bool shows(std::string_view frame) { return !spritesOf(frame).empty(); }

    engine::RefPtr<MenuSingle> selection;
};

TEST_F(MenuSingleTest, PartnerOrderIsAPermutationAndASavedPartnerComesFirst) {
    enter();
    // The order is drawn at random, so many draws are checked rather than one that might be right
    // by luck. Sorting a copy must give 0 to 5, which rules out repeats and gaps.
    for (int draw = 0; draw < 40; ++draw) {
        SCOPED_TRACE(draw);
        selection->initPartOrder();
        auto order = selection->partnerOrder;
        std::ranges::sort(order);
        EXPECT_EQ(order, (std::array<std::int32_t, kPlaneCount>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(selection->orderPosition, 0);
    }
    for (int partner = 0; partner < kPlaneCount; ++partner) {
        SCOPED_TRACE(partner);
        storage::userInfo->sinpart = partner;
        // Reads the saved partner again. With one present the idle slide show has to stay off, and
        // that partner leads the order.
        selection->initSingle();
        EXPECT_EQ(selection->partnerOrder[0], partner);
        EXPECT_FALSE(selection->idleCycling);
    }
}

TEST_F(MenuSingleTest, WithoutPartnerDarkSilhouettesSlideEveryPointFiveFiveSeconds) {
    enter();
    ASSERT_TRUE(selection->idleCycling);
    const int before = selection->orderPosition;
    // Just over one period of 0.55 s and well short of two, so the position moves one step,
    // wrapping from 5 to 0.
    seconds(0.56f);
    EXPECT_EQ(selection->orderPosition, (before + 1) % kPlaneCount);
    auto* shown = partnerWindow()->childByTag(kShownPartnerTag);
    ASSERT_TRUE(shown);
    // Black at partial opacity is what makes the picture a silhouette.
    EXPECT_EQ(shown->color(), (engine::Color3{0, 0, 0}));
    EXPECT_EQ(shown->opacity(), 120);
}

TEST_F(MenuSingleTest, FirstDrawAndRedrawArePaidAndSettledWhenPaid) {
    enter();
    const auto& prices = *storage::initTable;
    ASSERT_NE(prices.partnerRollPrice, prices.partnerRerollPrice) << "the test tells the prices apart";
    // The order matters: the change button appears only once the first draw has settled, so the
    // redraw goes on from the same screen without another enter().
    for (const bool redraw : {false, true}) {
        SCOPED_TRACE(redraw ? "redraw" : "first draw");
        const int gold = storage::userInfo->gold;
        tapFrame(redraw ? "msingle_button_change" : "msingle_button_use");
        ASSERT_TRUE(selection->rolling);
        EXPECT_EQ(storage::userInfo->gold,
                  gold - (redraw ? prices.partnerRerollPrice : prices.partnerRollPrice));
        // The outcome is fixed at the moment of payment: it is the last entry of the order,
        // already stored and saved while the pictures still roll. Ending the program during the
        // roll therefore loses neither the partner nor the record of the gold.
        const int stored = storage::userInfo->sinpart;
        EXPECT_EQ(stored, selection->partnerOrder[kPlaneCount - 1]);
        EXPECT_EQ(onDisk().sinpart, stored);
        EXPECT_EQ(onDisk().gold, storage::userInfo->gold);
        EXPECT_TRUE(shows("msingle_button_stop"));
        seconds(kWholeRollSeconds);
        EXPECT_FALSE(selection->rolling);
        EXPECT_EQ(selection->partner, stored);
        EXPECT_EQ(shownPartner(), stored);
        EXPECT_TRUE(shows("msingle_button_change"));
    }
}

TEST_F(MenuSingleTest, StopFixesThePartnerOnThePictureShownAndKeepsTheGold) {
    enter();
    tapFrame("msingle_button_use");
    // Taken after the price was paid, so the last check shows that stopping neither refunds nor
    // charges anything.
    const int gold = storage::userInfo->gold;
    seconds(0.5f);  // the touches blocked after paying
    // The pictures start at 0.5 s and the first two slides take about 0.23 and 0.32 s, so at 0.9 s
    // the roll is in its second slide, well before the last entry that was stored on payment.
    seconds(0.4f);
    ASSERT_TRUE(selection->rolling);
    ASSERT_GE(selection->orderPosition, 2);
    // The position already points past the picture on show: at position 2 the picture is entry 1.
    const int onShow = selection->partnerOrder[static_cast<std::size_t>(selection->orderPosition - 1)];
    writePng("menu_single_roll");
    tapFrame("msingle_button_stop");
    EXPECT_EQ(selection->partner, onShow);
    EXPECT_EQ(storage::userInfo->sinpart, onShow);
    EXPECT_EQ(onDisk().sinpart, onShow);
    // A whole roll's time passes to show that nothing moves on after the stop.
    seconds(kWholeRollSeconds);
    EXPECT_FALSE(selection->rolling);
    EXPECT_EQ(shownPartner(), onShow);
    EXPECT_EQ(storage::userInfo->gold, gold);
}

TEST_F(MenuSingleTest, TooLittleGoldForADrawOrBoostersChangesNothingAndShowsTheToast) {
    // With neither gold nor boosters, any change made by a refused purchase would show up in the
    // checks below.
    storage::userInfo->gold = 0;
    storage::userInfo->hero[0].boost = 0;
    storage::SaveManager::getInstance()->saveDataStruct();
    enter();
    for (const char* button : {"msingle_button_use", "msingle_button_booster"}) {
        SCOPED_TRACE(button);
        const int toasts = java->count("JniToastMessage");
        tapFrame(button);
        // The shop opens for the gold that is lacking; closing it gives the touches back to the selection.
        ui::MenuScene* shop = ui::MenuScene::getPopup();
        ASSERT_TRUE(ui::IsShopPopup(shop));
        shop->onClose_B(nullptr);
        seconds(0.3f);
        EXPECT_EQ(java->count("JniToastMessage"), toasts + 1);
        EXPECT_FALSE(selection->rolling);
        EXPECT_EQ(storage::userInfo->sinpart, kNoPartner);
        EXPECT_EQ(storage::userInfo->hero[0].boost, 0);
        EXPECT_EQ(storage::userInfo->gold, 0);
    }
}

TEST_F(MenuSingleTest, BoostersAddTheirPackAndShowTheAbilitiesWithBoosters) {
    storage::userInfo->hero[0].boost = 0;
    enter();
    // The last digit of the ability frame tells the two states apart: 0 without boosters, 1 with
    // them.
    EXPECT_TRUE(shows("msingle_info_ability000"));
    const int gold = storage::userInfo->gold;
    tapFrame("msingle_button_booster");
    seconds(0.4f);
    const auto& prices = *storage::initTable;
    EXPECT_EQ(storage::userInfo->hero[0].boost, prices.boostsPerPurchase);
    EXPECT_EQ(storage::userInfo->gold, gold - prices.boostPrice);
    EXPECT_EQ(onDisk().hero[0].boost, prices.boostsPerPurchase);
    writePng("menu_single_boosted");
    EXPECT_TRUE(shows("msingle_info_ability001"));
    EXPECT_FALSE(shows("msingle_info_ability000"));
    EXPECT_TRUE(shows("msingle_booster_complete"));
    EXPECT_FALSE(shows("msingle_button_booster"));
}

TEST_F(MenuSingleTest, RandomPlaneFlickersOffersNoBoostersAndShowsInfinity) {
    storage::userInfo->randomPlane = 1;
    enter();
    ASSERT_TRUE(selection->randomMode);
    EXPECT_TRUE(shows("msingle_booster_infinity"));
    EXPECT_FALSE(shows("msingle_button_booster"));
    EXPECT_FALSE(shows("msingle_info"));
    const int before = selection->flickerIndex;
    writePng("menu_single_random");
    // Three flickers fall at 0.05, 0.10 and 0.15 s; the fourth would come at 0.20 s, after the
    // 0.167 s that pass here.
    frames(10);  // 1/6 s: three flickers of 0.05 s
    EXPECT_EQ(selection->flickerIndex, (before + 3) % kPlaneCount);
    const int gold = storage::userInfo->gold;
    // No booster button is drawn in this mode, so the handler is called directly; it must still
    // charge nothing.
    selection->onHeroBooster_B(nullptr);
    EXPECT_EQ(storage::userInfo->gold, gold);
}

TEST_F(MenuSingleTest, StartRecordsTheChoiceAndLeadsToTheModes) {
    struct Case {
        const char* name;
        bool random;
        int gold;
        bool leaves;
    };
    const int price = storage::initTable->randomPlanePrice;
    // Gold equal to the price is enough and one less is not, while a plane picked by hand can
    // start with no gold at all.
    for (const Case& c : {Case{"plane", false, 0, true}, Case{"random, gold enough", true, price, true},
                          Case{"random, too little gold", true, price - 1, false}}) {
        SCOPED_TRACE(c.name);
        storage::userInfo->randomPlane = c.random ? 1 : 0;
        storage::userInfo->planeChosen = 4;
        storage::userInfo->gold = c.gold;
        storage::userInfo->sinpart = 2;
        enter();
        // Forgets loads recorded during entry, so only what the tap causes is compared.
        Recorded() = {};
        ui::MenuScene::clearPopup(true);
        tapFrame("msingle_button_start");
        ui::MenuScene::clearPopup(true);
        EXPECT_EQ(Recorded().loads,
                  c.leaves ? std::vector<int>{ui::SceneCode::kModeSelect} : std::vector<int>{});
        // The random price is charged when the game starts, not here.
        EXPECT_EQ(storage::userInfo->gold, c.gold);
        if (!c.leaves) continue;
        EXPECT_EQ(storage::userInfo->randomPlane, c.random ? 1 : 0);
        EXPECT_EQ(storage::userInfo->partnerInGame, 2);
        if (c.random) {
            // The draw replaces the chosen plane with a real one from 0 to 5. It may happen to be
            // 4 again, so only the range can be checked.
            EXPECT_GE(storage::userInfo->planeChosen, 0);
            EXPECT_LT(storage::userInfo->planeChosen, kPlaneCount);
        } else {
            EXPECT_EQ(storage::userInfo->planeChosen, 4);
        }
    }
}

TEST_F(MenuSingleTest, LockedPlaneOpensItsPurchaseAndOnlyABoughtPlaneIsShown) {
    constexpr int kLocked = 3;
    // Level 0 marks a plane as not owned. Its price of 500 is covered by the 100000 gold from
    // SetUp().
    storage::userInfo->hero[kLocked].level = 0;
    storage::initTable->planePrice[kLocked] = 500;
    // Closing comes before buying, since a bought plane would no longer be locked in the next
    // round.
    for (const bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "bought" : "closed");
        enter();
        tapPlane(kLocked);
        ASSERT_FALSE(ui::MenuScene::popupArray.empty());
        auto* popup = dynamic_cast<PopupPlaneBuy*>(ui::MenuScene::popupArray.back());
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->plane(), kLocked);
        // The plane waits here while the popup is open and goes back to -1 either way; only a
        // purchase makes it the shown plane.
        EXPECT_EQ(selection->pendingPlane, kLocked);
        if (buy) {
            popup->onBuy_B(nullptr);
        } else {
            popup->onClose_B(nullptr);
        }
        seconds(0.4f);
        EXPECT_EQ(selection->shownPlane, buy ? kLocked : 0);
        EXPECT_EQ(selection->pendingPlane, -1);
        EXPECT_EQ(shows("msingle_info_airA003"), buy);
    }
}

TEST_F(MenuSingleTest, RecordsThatNameNoOwnedPlaneOrPartnerOpenOnAnOwnedOne) {
    struct Case {
        const char* name;
        int chosen;
        int partner;
    };
    for (int plane = 1; plane < kPlaneCount; ++plane)
        storage::userInfo->hero[static_cast<std::size_t>(plane)].level = 0;
    storage::userInfo->hero[0].level = 1;
    // Plane 3 exists but is not owned, while 42 and -1 lie outside the table. The partners 9, -7
    // and 6 are out of range too, 6 being the first number past the last plane.
    for (const Case& c :
         {Case{"locked plane", 3, 9}, Case{"no such plane", 42, -7}, Case{"negative", -1, 6}}) {
        SCOPED_TRACE(c.name);
        storage::userInfo->planeChosen = c.chosen;
        storage::userInfo->sinpart = c.partner;
        enter();
        EXPECT_EQ(selection->shownPlane, 0);
        EXPECT_EQ(selection->partner, kNoPartner);
        EXPECT_TRUE(selection->idleCycling);
    }
}

TEST_F(MenuSingleTest, LaysOutInsideEveryWindowAndButtonsTakeTouchesWhereDrawn) {
    for (const auto& size : testing::kWindowSizes) {
        SCOPED_TRACE(size.name);
        useWindow(size.width, size.height);
        enter();
        // The booster button and msingle_info are absent in random mode, so the screen has to open
        // on an ordinary plane for each window size.
        for (const char* frame :
             {"msingle_button_start", "msingle_button_use", "msingle_button_booster", "msingle_select_air000",
              "msingle_select_air006", "msingle_info_frame", "msingle_partner000", "msingle_info"})
            EXPECT_TRUE(insideWindow(frame));
        writePng(std::string("menu_single_") + size.name);
        tapPlane(4);
        EXPECT_EQ(selection->shownPlane, 4);
        tapPlane(kRandomPlane);
        EXPECT_EQ(selection->shownPlane, kRandomPlane);
    }
}

}  // namespace
}  // namespace scenes
