/*
 * Drives the shop and the gold exchange through the fixture's real scene, mostly by tapping
 * sprites found by frame name. A test sets balances in storage::userInfo, opens the shop on a tab,
 * taps a pack, then checks the records, the popup stack and the calls recorded on the Java side.
 * Both popups share the one userInfo record, so balances must be set before the tap that reads
 * them. Parameterised suites repeat the refusals for two causes and the layout for several window
 * sizes.
 */
#include "scenes/popup_shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/label_ttf.h"
#include "scenes/popup_gold.h"
#include "scenes/screen_fixture.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

using testing::ScreenFixture;

// Zero-based index of the pack used by tests that need just one.
constexpr int kPack = 1;

class PopupShopTest : public ScreenFixture {
  protected:
    // The base SetUp ends with the "misc" sheet loaded and a screen shown. The two sheets are
    // added after it, and a fresh screen is then made with them in place.
    void SetUp() override {
        ScreenFixture::SetUp();
        for (const char* sheet : {"background", "backharvond"}) ui::loadPList(sheet);
        show(ui::SceneId::kMainMenu);
    }
    // Opens the shop on `tab` as the top bar does.
    PopupShop* open(int tab) {
        // Recorded before the shop is created, because the shop opens on the tab the record holds.
        storage::userInfo->shopTab = tab;
        auto shop = PopupShop::create();
        // A fatal ASSERT needs a void function, so this one reports with EXPECT and returns null;
        // callers that use the pointer assert on it.
        EXPECT_TRUE(shop);
        if (!shop) return nullptr;
        screen->addPopup(shop, ui::SceneId::kShopFromBar);
        // 0.5 s is 30 frames, which lets the popup settle before anything is tapped or measured.
        seconds(0.5f);
        return shop.get();
    }
    static ui::MenuScene* top() {
        return ui::MenuScene::popupArray.empty() ? nullptr : ui::MenuScene::popupArray.back();
    }
    // Null both when no popup is open and when the top one is of another type, since dynamic_cast
    // passes a null pointer through. A false result therefore doesn't tell which popup is on top.
    static PopupGold* exchange() { return dynamic_cast<PopupGold*>(top()); }
    static std::vector<std::string> texts(const engine::Node& root) {
        std::vector<std::string> found;
        collectTexts(root, found);
        return found;
    }
    // Depth first, a node before its children. Visibility is not looked at, so unlike spritesOf
    // this also finds labels under hidden nodes.
    static void collectTexts(const engine::Node& root, std::vector<std::string>& found) {
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&root))
            found.push_back(label->string());
        for (const auto& child : root.children()) collectTexts(*child, found);
    }
    // How many of a tab's five packs show.
    static int packsShown(const char* first) {
        // A pack counts once however many visible sprites show its frame. Packs under a hidden
        // node count as 0, which is how the tests see that the other tab is put away.
        int shown = 0;
        for (int pack = 0; pack < PopupShop::kPackCount; ++pack)
            shown += spritesOf(ui::strKind(first, static_cast<std::int8_t>(pack))).empty() ? 0 : 1;
        return shown;
    }
    // Loading overwrites the shared record, so the balances in memory are set aside first and put
    // back afterwards. Without that, a check after this call would read the saved values instead
    // of the live ones.
    static storage::UserInfo onDisk() {
        const storage::UserInfo inMemory = *storage::userInfo;
        storage::SaveManager::getInstance()->load("0123456789abcdef");
        storage::UserInfo saved = *storage::userInfo;
        *storage::userInfo = inMemory;
        return saved;
    }
    // The table holds prices as negative numbers: an entry of -1234 is a price of 1234 rubies.
    static std::int32_t rubiesOf(int pack) { return -storage::initTable->goldPackPrice[pack]; }
    static std::int32_t goldOf(int pack) { return storage::initTable->goldPackGold[pack]; }
    // Whether the shop shows its ruby tab: the ruby radio chosen, the ruby packs out, the record set.
    static ::testing::AssertionResult onRubyTab() {
        if (storage::userInfo->shopTab != PopupShop::kRubyTab)
            return ::testing::AssertionFailure() << "shopTab is " << storage::userInfo->shopTab;
        // A radio's frame ends in 0 when chosen and in 1 when not, so ruby0 together with gold1
        // means the ruby tab.
        if (spritesOf("shop_tab_ruby0").empty() || spritesOf("shop_tab_gold1").empty())
            return ::testing::AssertionFailure() << "the radios do not show the ruby tab chosen";
        if (packsShown("shop_ruby0") != PopupShop::kPackCount || packsShown("shop_gold0") != 0)
            return ::testing::AssertionFailure() << "the packs shown are not the ruby packs";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(PopupShopTest, OpensOnTheRecordedTabAndTheTabsSwitchIt) {
    open(PopupShop::kRubyTab);
    EXPECT_TRUE(onRubyTab());

    // The unchosen face is the one on screen, so the tap must name the frame ending in 1.
    tapFrame("shop_tab_gold1");
    EXPECT_EQ(storage::userInfo->shopTab, PopupShop::kGoldTab);
    EXPECT_FALSE(spritesOf("shop_tab_gold0").empty());
    EXPECT_FALSE(spritesOf("shop_tab_ruby1").empty());
    EXPECT_EQ(packsShown("shop_gold0"), PopupShop::kPackCount);
    EXPECT_EQ(packsShown("shop_ruby0"), 0);

    tapFrame("shop_tab_ruby1");
    EXPECT_TRUE(onRubyTab());
}

TEST_F(PopupShopTest, TheTopBarChoosesTheOpeningTab) {
    screen->onRuby_B(nullptr);
    seconds(0.5f);
    ASSERT_TRUE(ui::IsShopPopup(top()));
    EXPECT_TRUE(onRubyTab());
    // The first shop has to be gone before the second opens, or top() could still answer with it
    // and the gold checks would look at the wrong popup.
    ui::MenuScene::clearPopup(true);
    frames(1);

    screen->onGold_B(nullptr);
    seconds(0.5f);
    ASSERT_TRUE(ui::IsShopPopup(top()));
    EXPECT_EQ(storage::userInfo->shopTab, PopupShop::kGoldTab);
    EXPECT_EQ(packsShown("shop_gold0"), PopupShop::kPackCount);
    EXPECT_EQ(packsShown("shop_ruby0"), 0);
}

TEST_F(PopupShopTest, GoldPacksShowTheirRubyPricesWithCommas) {
    // Changed before the shop opens, so that the price labels are built from it. Four digits are
    // the least that need a comma.
    storage::initTable->goldPackPrice[4] = -1234;
    PopupShop* shop = open(PopupShop::kGoldTab);
    ASSERT_TRUE(shop);
    const std::vector<std::string> shown = texts(*shop);
    for (int pack = 0; pack < PopupShop::kPackCount; ++pack) {
        // std::to_string adds no commas, so the other packs match only while their prices stay
        // below 1000.
        const std::string price = pack == 4 ? "1,234" : std::to_string(rubiesOf(pack));
        EXPECT_NE(std::ranges::find(shown, price), shown.end()) << "pack " << pack;
    }
}

TEST_F(PopupShopTest, TheExchangeTakesTheRubiesCreditsTheGoldSavesAndReturnsToTheShop) {
    // Three rubies more than the price and a gold balance that isn't zero show that the exchange
    // subtracts and adds, rather than overwriting the balances.
    storage::userInfo->ruby = rubiesOf(kPack) + 3;
    storage::userInfo->gold = 100;
    PopupShop* shop = open(PopupShop::kGoldTab);
    ASSERT_TRUE(shop);
    tapFrame(ui::strKind("shop_gold0", kPack));
    seconds(0.5f);
    PopupGold* gold = exchange();
    ASSERT_TRUE(gold) << "the pack opens the exchange";
    EXPECT_EQ(gold->pack(), kPack);
    const std::vector<std::string> shown = texts(*gold);
    EXPECT_NE(std::ranges::find(shown, std::to_string(rubiesOf(kPack))), shown.end());
    EXPECT_NE(std::ranges::find(shown, std::string(ui::intToComma(goldOf(kPack)))), shown.end());

    tapFrame("shop_change_ok");
    EXPECT_EQ(storage::userInfo->ruby, 3);
    EXPECT_EQ(storage::userInfo->gold, 100 + goldOf(kPack));
    // Read back from the save, so a change made in memory alone would fail here.
    EXPECT_EQ(onDisk().ruby, 3);
    EXPECT_EQ(onDisk().gold, 100 + goldOf(kPack));
    EXPECT_EQ(top(), shop) << "back to the shop";
    // The screen counts popups closing over it; the exchange closes over the shop, so the count
    // stays 0.
    EXPECT_EQ(screen->postPopups, 0) << "the shop stays open";
}

// Why a gold pack cannot be exchanged: the rubies are short, or the gold would pass its cap.
struct Refusal {
    const char* name;
    std::int32_t rubiesShort;
    std::int32_t goldBelowCap;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// WithParamInterface adds the parameter to a fixture that already has its own test base, so the
// helpers above stay usable.
class PopupShopRefusals : public PopupShopTest, public ::testing::WithParamInterface<Refusal> {
  protected:
    // Balances with which pack `pack` is refused for this case's reason.
    void setBalances(int pack) {
        const Refusal& r = GetParam();
        storage::userInfo->ruby = rubiesOf(pack) - r.rubiesShort;
        storage::userInfo->gold = storage::kMaxGold - goldOf(pack) + 1 - r.goldBelowCap;
    }
};

TEST_P(PopupShopRefusals, APackThatCannotBeExchangedTurnsTheShopToItsRubies) {
    constexpr int kLast = PopupShop::kPackCount - 1;
    setBalances(kLast);
    const storage::UserInfo before = *storage::userInfo;
    open(PopupShop::kGoldTab);
    // Drops the calls made while opening, so the count below covers the tap alone.
    java->calls.clear();
    tapFrame(ui::strKind("shop_gold0", kLast));
    EXPECT_FALSE(exchange());
    EXPECT_TRUE(onRubyTab());
    EXPECT_EQ(java->count("JniToastMessage"), 1);
    EXPECT_EQ(storage::userInfo->ruby, before.ruby);
    EXPECT_EQ(storage::userInfo->gold, before.gold);
}

TEST_P(PopupShopRefusals, AnExchangeThatCanNoLongerBePaidChangesNothing) {
    // The exchange opened while it could be paid; the balances changed before its OK.
    storage::userInfo->ruby = rubiesOf(kPack);
    // Rubies equal to the price are enough to open the exchange, and zero gold leaves the most
    // room under the cap.
    storage::userInfo->gold = 0;
    open(PopupShop::kGoldTab);
    tapFrame(ui::strKind("shop_gold0", kPack));
    seconds(0.5f);
    ASSERT_TRUE(exchange());
    setBalances(kPack);
    // Copied after the balances change, so the checks compare with what the OK tap found, not with
    // what the exchange opened on.
    const storage::UserInfo before = *storage::userInfo;
    java->calls.clear();
    tapFrame("shop_change_ok");
    EXPECT_EQ(storage::userInfo->ruby, before.ruby) << "no rubies without the gold";
    EXPECT_EQ(storage::userInfo->gold, before.gold) << "no gold without the rubies";
    EXPECT_FALSE(exchange());
    EXPECT_TRUE(onRubyTab());
    EXPECT_EQ(java->count("JniToastMessage"), 1);
}

// With the empty prefix, test names start at the suite's name. The generator's names must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, PopupShopRefusals,
                         ::testing::Values(Refusal{"rubies_short", 1, 0}, Refusal{"gold_at_cap", 0, -1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PopupShopTest, ARubyPackStartsItsStorePurchaseUnlessTheRubiesWouldPassTheCap) {
    open(PopupShop::kRubyTab);
    const std::int32_t rubies = -storage::initTable->rubyPackRubies[kPack];
    for (const bool fits : {true, false}) {
        SCOPED_TRACE(fits ? "fits under the cap" : "would pass the cap");
        // Landing exactly on the cap is accepted and one past it is refused. With a cap of 1000
        // and a pack of 50, a balance of 950 starts the purchase and 951 does not.
        storage::userInfo->ruby = storage::kMaxRuby - rubies + (fits ? 0 : 1);
        java->calls.clear();
        tapFrame(ui::strKind("shop_ruby0", kPack));
        ASSERT_EQ(java->count("JniPurchase"), fits ? 1 : 0);
        if (fits) {
            // Takes the last recorded call, so the purchase must be the final Java call the tap
            // makes.
            const auto& args = java->calls.back().second;
            ASSERT_FALSE(args.empty());
            EXPECT_EQ(std::get<std::string>(args[0]), storage::initTable->rubyPackProductCode[kPack]);
        }
        EXPECT_EQ(storage::userInfo->ruby, storage::kMaxRuby - rubies + (fits ? 0 : 1))
            << "the store credits later";
    }
}

TEST_F(PopupShopTest, AShortGoldPriceWithTheShopOnTopTurnsItToItsRubies) {
    PopupShop* shop = open(PopupShop::kGoldTab);
    ASSERT_TRUE(shop);
    // Called directly, with the shop already on top; the shop must switch its own tab instead of
    // opening another shop over itself.
    shop->lackCost(100);
    EXPECT_TRUE(onRubyTab());
    EXPECT_EQ(top(), shop) << "no second shop";
}

TEST_F(PopupShopTest, NudgesInQuickSuccessionLeaveTheShopAtItsSize) {
    PopupShop* shop = open(PopupShop::kGoldTab);
    ASSERT_TRUE(shop);
    const float restX = shop->scaleX();
    const float restY = shop->scaleY();
    shop->changeRuby();
    // Three frames are 0.05 s, so the second nudge comes right after the first. If it took a scale
    // in mid-motion as the resting one, the shop would end at the wrong size.
    frames(3);
    shop->changeRuby();
    seconds(0.6f);
    EXPECT_FLOAT_EQ(shop->scaleX(), restX);
    EXPECT_FLOAT_EQ(shop->scaleY(), restY);
}

TEST_F(PopupShopTest, TheExchangeIsOnlyForTheFivePacks) {
    // The two values just outside the valid range of 0 to kPackCount - 1; create answers null for
    // both.
    EXPECT_FALSE(PopupGold::create(-1));
    EXPECT_FALSE(PopupGold::create(PopupShop::kPackCount));
}

class PopupShopWindowTest : public PopupShopTest,
                            public ::testing::WithParamInterface<testing::WindowSize> {};

TEST_P(PopupShopWindowTest, BothTabsAndTheExchangeLayOutInsideTheWindow) {
    const testing::WindowSize& size = GetParam();
    useWindow(size.width, size.height);
    // useWindow empties the frame cache and reloads only "misc", so the sheets loaded in SetUp
    // have to be loaded again before the screen is shown.
    for (const char* sheet : {"background", "backharvond"}) ui::loadPList(sheet);
    show(ui::SceneId::kMainMenu);
    // Must cover the price of pack 3, or the later tap would turn the shop to its rubies and no
    // exchange would open.
    storage::userInfo->ruby = 1000;
    open(PopupShop::kGoldTab);
    // The first and last packs stand for the row's ends.
    for (const char* frame : {"shop_bg", "shop_tab_gold0", "shop_tab_ruby1", "shop_gold0", "shop_gold4"})
        EXPECT_TRUE(insideWindow(frame)) << frame;
    writePng(std::string("popup_shop_gold_") + size.name);

    tapFrame("shop_tab_ruby1");
    for (const char* frame : {"shop_ruby0", "shop_ruby4"}) EXPECT_TRUE(insideWindow(frame)) << frame;
    writePng(std::string("popup_shop_ruby_") + size.name);

    tapFrame("shop_tab_gold1");
    tapFrame("shop_gold3");
    seconds(0.5f);
    ASSERT_TRUE(exchange());
    for (const char* frame : {"shop_change", "shop_change_ok"}) EXPECT_TRUE(insideWindow(frame)) << frame;
    writePng(std::string("popup_gold_") + size.name);
}

INSTANTIATE_TEST_SUITE_P(, PopupShopWindowTest, ::testing::ValuesIn(testing::kWindowSizes),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace scenes
