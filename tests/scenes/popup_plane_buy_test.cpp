/*
 * Checks the popup that sells a plane or, opened for information, only describes it. The fixture
 * shows the single-player selection screen and opens the popup there; a test sets the price table
 * and the player's gold, rubies and plane levels beforehand, since these globals decide how a
 * purchase ends. Purchases are made by a tap or by calling the buy handler directly, then judged
 * by the balances, the saved file, the calls to Java and whether the popup is still on the stack.
 */
#include "scenes/popup_plane_buy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/label_ttf.h"
#include "scenes/screen_fixture.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/sheets.h"

namespace scenes {
namespace {

using testing::ScreenFixture;

constexpr int kPlane = 2;

class PopupPlaneBuyTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Loaded before the screen is shown, so that its sprites find their frames.
        for (const char* sheet : {"background", "backharvond"}) ui::loadPList(sheet);
        show(ui::SceneId::kSingleSelect);
        java->answers["isSignedIn"] = true;
    }
    PopupPlaneBuy* open(int plane, bool infoOnly) {
        auto popup = PopupPlaneBuy::create(plane, infoOnly);
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        screen->addPopup(popup, ui::SceneId::kPlanePurchase);
        seconds(0.5f);
        return popup.get();
    }
    // Compares addresses only and never reads through the pointer, so it may be asked about a
    // popup that closing has already destroyed.
    static bool isOpen(const PopupPlaneBuy* popup) {
        return std::ranges::find(ui::MenuScene::popupArray, popup) != ui::MenuScene::popupArray.end();
    }
    // The texts of the labels under `root`.
    static void texts(const engine::Node& root, std::vector<std::string>& found) {
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&root))
            found.push_back(label->string());
        for (const auto& child : root.children()) texts(*child, found);
    }
    // The load overwrites the record in memory, so the live values are kept aside and put back. A
    // test can then go on comparing balances after looking at the file.
    static storage::UserInfo onDisk() {
        const storage::UserInfo inMemory = *storage::userInfo;
        storage::SaveManager::getInstance()->load("0123456789abcdef");
        storage::UserInfo saved = *storage::userInfo;
        *storage::userInfo = inMemory;
        return saved;
    }
};

// A price of zero or more is gold, a negative one rubies by its magnitude.
struct PriceCase {
    const char* name;
    int price;
    const char* coin;
    const char* shown;
};

// GoogleTest finds this by its name and uses it to print the parameter; without it a failure would
// show the struct as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class PopupPlaneBuyPrices : public PopupPlaneBuyTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PopupPlaneBuyPrices, BuyingTakesThePriceInItsCurrencyOwnsThePlaneAndSaves) {
    const PriceCase& c = GetParam();
    storage::initTable->planePrice[kPlane] = c.price;
    auto& user = *storage::userInfo;
    // Level 0 is a locked plane; buying raises it to 1.
    user.hero[kPlane].level = 0;
    user.gold = 5000;
    user.ruby = 50;
    PopupPlaneBuy* popup = open(kPlane, false);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(spritesOf(c.coin).empty());
    std::vector<std::string> labels;
    texts(*popup, labels);
    EXPECT_NE(std::ranges::find(labels, std::string(c.shown)), labels.end());
    writePng(std::string("popup_plane_buy_") + c.name);

    tapFrame("pplane_button_buy");
    EXPECT_EQ(user.hero[kPlane].level, 1);
    // Only the currency of the price changes. At 1500, gold goes from 5000 to 3500 and rubies stay
    // at 50; at -30, gold stays and rubies go to 50 + -30 = 20.
    EXPECT_EQ(user.gold, c.price >= 0 ? 5000 - c.price : 5000);
    EXPECT_EQ(user.ruby, c.price < 0 ? 50 + c.price : 50);
    EXPECT_EQ(onDisk().hero[kPlane].level, 1);
    EXPECT_FALSE(isOpen(popup));
    EXPECT_EQ(screen->postPopups, 1);
}

// The last argument names each test after its case, so the names must be unique and fit for an
// identifier.
INSTANTIATE_TEST_SUITE_P(, PopupPlaneBuyPrices,
                         ::testing::Values(PriceCase{"gold", 1500, "pplane_button_buy_gold", "1,500"},
                                           PriceCase{"rubies", -30, "pplane_button_buy_ruby", "30"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Both balances are one short of their price, 1499 against 1500 and 29 against 30, so a comparison
// off by one would let the purchase through.
TEST_F(PopupPlaneBuyTest, TooLittleCurrencyLeavesThePlaneLockedAndThePopupOpen) {
    for (const int price : {1500, -30}) {
        SCOPED_TRACE(price);
        storage::initTable->planePrice[kPlane] = price;
        storage::userInfo->hero[kPlane].level = 0;
        storage::userInfo->gold = 1499;
        storage::userInfo->ruby = 29;
        PopupPlaneBuy* popup = open(kPlane, false);
        ASSERT_TRUE(popup);
        // Counted before the attempt and compared as a difference, because the calls of the first
        // pass are not cleared.
        const int toasts = java->count("JniToastMessage");
        popup->onBuy_B(nullptr);
        EXPECT_EQ(storage::userInfo->hero[kPlane].level, 0);
        EXPECT_EQ(storage::userInfo->gold, 1499);
        EXPECT_EQ(storage::userInfo->ruby, 29);
        EXPECT_TRUE(isOpen(popup));
        EXPECT_EQ(java->count("JniToastMessage"), toasts + 1);
        EXPECT_EQ(screen->postPopups, 0);
        // The refused popup is still open, so it is removed before the next pass. This must not
        // count as a return to the screen, or the postPopups check would fail on the second price.
        ui::MenuScene::clearPopup(true);
        frames(1);
    }
}

TEST_F(PopupPlaneBuyTest, BuyingTheLastLockedPlaneUnlocksTheAchievement) {
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "last locked plane" : "another still locked");
        for (auto& hero : storage::userInfo->hero) hero.level = 1;
        storage::userInfo->hero[kPlane].level = 0;
        // Keeps a second plane locked, so this purchase does not complete the set and must unlock
        // nothing.
        if (!last) storage::userInfo->hero[5].level = 0;
        storage::userInfo->gold = 999999;
        storage::initTable->planePrice[kPlane] = 10;
        java->calls.clear();
        PopupPlaneBuy* popup = open(kPlane, false);
        ASSERT_TRUE(popup);
        popup->onBuy_B(nullptr);
        EXPECT_EQ(java->count("unlockAchievement"), last ? 1 : 0);
    }
}

TEST_F(PopupPlaneBuyTest, InformationShowsCloseOnlyAndTheAbilitiesWithBoosters) {
    storage::userInfo->hero[kPlane].boost = 2;
    PopupPlaneBuy* popup = open(kPlane, true);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(spritesOf("pplane_button_close").empty());
    EXPECT_TRUE(spritesOf("pplane_button_buy").empty());
    EXPECT_FALSE(spritesOf("pplane_info_ability102").empty());
    EXPECT_FALSE(spritesOf("pplane_info003").empty());
    EXPECT_TRUE(insideWindow("pplane_info_bg"));
    writePng("popup_plane_buy_info");
    tapFrame("pplane_button_close");
    EXPECT_FALSE(isOpen(popup));
    EXPECT_EQ(screen->postPopups, 1);
}

TEST_F(PopupPlaneBuyTest, APlaneOutsideTheSixBuildsNoPopup) {
    // Valid planes are 0 to 5, so -1 and 6 are the nearest values outside. Both create and a
    // direct init must refuse them.
    for (const int plane : {-1, 6, 1000}) {
        SCOPED_TRACE(plane);
        EXPECT_FALSE(PopupPlaneBuy::create(plane, false));
        EXPECT_FALSE(PopupPlaneBuy::create()->init(plane, true));
    }
}

}  // namespace
}  // namespace scenes
