/*
 * Checks how the gold and ruby wallet changes through the screen: credits are refused past a cap,
 * payments are refused when short, and rewards are cut off at the cap. Three parameterized suites
 * set a balance in memory, make the change and compare both the memory and the saved copy with a
 * table row. The other tests drive the screen itself and read the bar labels, the recorded Java
 * calls, the popup list and what Recorded() gathers, which their loops clear before each round.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "ui/bars_fixture.h"

namespace ui {
namespace {

using testing::Recorded;

// Equality covers both currencies, so a change that touches the wrong one fails as well.
struct Balance {
    std::int32_t gold = 0;
    std::int32_t ruby = 0;
    bool operator==(const Balance&) const = default;
};

// One change of the wallet: the balance before, the cost, whether it goes through and the balance after.
struct CostCase {
    const char* name;
    Balance before;
    // The sign picks the currency: 100 is a hundred gold, -5 is five rubies and 0 counts as gold.
    // The method called, not the sign, decides whether the amount is added or taken.
    std::int32_t cost;
    bool done;
    Balance after;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// CostCase; without it a failing case is printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const CostCase& c) { return out << c.name; }

// GoogleTest accepts only letters, digits and underscores here, and names must differ within a
// suite. Separate suites may share one, as LowestRubyCost does.
std::string CaseName(const ::testing::TestParamInfo<CostCase>& info) { return info.param.name; }

class CurrencyTest : public testing::BarsFixture {
  protected:
    // Changes memory only and saves nothing, so saved() shows whether the call under test wrote
    // the balance.
    void setBalance(Balance b) {
        storage::userInfo->gold = b.gold;
        storage::userInfo->ruby = b.ruby;
    }
    static Balance balance() { return {storage::userInfo->gold, storage::userInfo->ruby}; }
    Balance saved() const {
        const auto [gold, ruby] = savedBalances();
        return {gold, ruby};
    }
};

// CurrencyTest already brings the test base, so only the parameter interface is added;
// TestWithParam would add a second ::testing::Test base.
class CreditTest : public CurrencyTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(CreditTest, CreditStaysWithinTheCapWhateverTheBalance) {
    const CostCase& c = GetParam();
    setBalance(c.before);
    // Asked before the change, so that the check and the change judge the same balance and must
    // agree.
    EXPECT_EQ(MenuScene::checkCost(c.cost, true), c.done);
    EXPECT_EQ(MenuScene::addCost(c.cost), c.done);
    EXPECT_EQ(balance(), c.after);
    // A credit is saved at once; a refused one leaves the file as it was.
    EXPECT_EQ(saved(), c.done ? c.after : Balance{});
}

// 999'999'000 gold takes 999 more but not 1000, and 9'999'990 rubies take 9 but not 10. The
// INT_MAX and INT_MIN rows cover sums and negations that don't fit in 32 bits. A credit of 0
// succeeds and is saved too.
INSTANTIATE_TEST_SUITE_P(
    Wallet, CreditTest,
    ::testing::Values(CostCase{"GoldPastTheCap", {999'999'000, 0}, 1000, false, {999'999'000, 0}},
                      CostCase{"GoldToTheCap", {999'999'000, 0}, 999, true, {999'999'999, 0}},
                      CostCase{"RubiesToTheCap", {0, 9'999'990}, -9, true, {0, 9'999'999}},
                      CostCase{"RubiesPastTheCap", {0, 9'999'990}, -10, false, {0, 9'999'990}},
                      CostCase{"GoldOverTheIntegerRange", {INT_MAX, 0}, INT_MAX, false, {INT_MAX, 0}},
                      CostCase{"LowestRubyCost", {0, 5}, INT_MIN, false, {0, 5}},
                      CostCase{"RubiesOverTheIntegerRange", {0, INT_MAX}, -1, false, {0, INT_MAX}},
                      CostCase{"LoadedNegativeGold", {-50, 0}, 80, true, {30, 0}},
                      CostCase{"NothingIsGold", {7, 3}, 0, true, {7, 3}}),
    CaseName);

class PaymentTest : public CurrencyTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(PaymentTest, PaymentNeedsTheWholeAmount) {
    const CostCase& c = GetParam();
    setBalance(c.before);
    EXPECT_EQ(MenuScene::checkCost(c.cost, false), c.done);
    EXPECT_EQ(MenuScene::subCost(c.cost), c.done);
    EXPECT_EQ(balance(), c.after);
    EXPECT_EQ(saved(), c.done ? c.after : Balance{});
}

// Paying the exact balance leaves zero. INT_MIN asks for 2'147'483'648 rubies, one more than
// INT_MAX can hold, so even the fullest balance is short. The last two rows show that one currency
// never covers for the other.
INSTANTIATE_TEST_SUITE_P(Wallet, PaymentTest,
                         ::testing::Values(CostCase{"RubiesExactly", {0, 5}, -5, true, {0, 0}},
                                           CostCase{"RubiesShort", {0, 4}, -5, false, {0, 4}},
                                           CostCase{"GoldExactly", {100, 0}, 100, true, {0, 0}},
                                           CostCase{"GoldShort", {99, 0}, 100, false, {99, 0}},
                                           CostCase{
                                               "LowestRubyCost", {0, INT_MAX}, INT_MIN, false, {0, INT_MAX}},
                                           CostCase{"GoldPaysNotRubies", {10, 500}, 20, false, {10, 500}},
                                           CostCase{"RubiesPayNotGold", {500, 10}, -20, false, {500, 10}}),
                         CaseName);

class RewardTest : public CurrencyTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(RewardTest, RewardStopsAtTheCapAndNeverTakes) {
    const CostCase& c = GetParam();
    setBalance(c.before);
    MenuScene::addReward(c.cost);
    EXPECT_EQ(balance(), c.after);
    // Unlike a credit, a reward is saved in each case, even when the balance stays the same.
    EXPECT_EQ(saved(), c.after);
}

// 999'999'000 gold plus 5000 stops at 999'999'999 instead of being refused. A balance already
// above the cap is kept, not lowered to it.
INSTANTIATE_TEST_SUITE_P(
    Wallet, RewardTest,
    ::testing::Values(CostCase{"GoldUnderTheCap", {100, 0}, 50, true, {150, 0}},
                      CostCase{"GoldPastTheCap", {999'999'000, 0}, 5000, true, {999'999'999, 0}},
                      CostCase{"RubiesPastTheCap", {0, 9'999'990}, -50, true, {0, 9'999'999}},
                      CostCase{"LowestRubyCost", {0, 1}, INT_MIN, true, {0, 9'999'999}},
                      CostCase{"GoldAlreadyPastTheCap", {INT_MAX, 0}, INT_MAX, true, {INT_MAX, 0}},
                      CostCase{"RubiesAlreadyPastTheCap", {0, INT_MAX}, -1, true, {0, INT_MAX}}),
    CaseName);

TEST_F(CurrencyTest, ChangesOfTheWalletShowInTheBar) {
    // The bar is built before the balance is set, so the labels below can only be right if the
    // changes refresh them.
    screen_->MenuUIInit(BarMode::kTopOnly);
    setBalance({1000, 50});
    ASSERT_TRUE(MenuScene::addCost(234));
    ASSERT_TRUE(MenuScene::subCost(-8));
    EXPECT_EQ(buttonLabel(screen_->goldTag, screen_->goldLabelTag), "1,234");
    EXPECT_EQ(buttonLabel(screen_->rubyTag, screen_->rubyLabelTag), "42");
    ASSERT_FALSE(MenuScene::subCost(5000));
    EXPECT_EQ(buttonLabel(screen_->goldTag, screen_->goldLabelTag), "1,234");
}

TEST_F(CurrencyTest, ShortBalanceToastsAndOpensTheShopOnItsTab) {
    struct Case {
        const char* name;
        std::int32_t cost;
        std::int32_t toast;
        int tab;
    };
    for (const Case& c : {Case{"gold", 100, 0, 0}, Case{"rubies", -5, 1, 1}}) {
        SCOPED_TRACE(c.name);
        show(SceneId::kModeSelect);
        Recorded() = {};
        java_->calls.clear();
        screen_->lackCost(c.cost);
        const auto toasts = java_->callsOf("JniToastMessage");
        ASSERT_EQ(toasts.size(), 1u);
        services::GameManager* manager = services::GameManager::getInstance();
        // The messages lie in one flat table, with kLanguageCount texts for each message: message
        // 1 in language 2 is at kLanguageCount + 2.
        const std::size_t text =
            static_cast<std::size_t>(c.toast * services::kLanguageCount + manager->getLanguageCode());
        EXPECT_EQ(std::get<std::string>(toasts[0].args.at(0)), services::popupLackMsg[text]);
        EXPECT_EQ(Recorded().shopTabs, std::vector<int>{c.tab});
        ASSERT_EQ(MenuScene::popupArray.size(), 1u);
        EXPECT_EQ(MenuScene::popupArray.back()->m_sceneId, SceneId::kShopFromBar);
    }
}

TEST_F(CurrencyTest, ShortBalanceWithTheShopOnTopTurnsItToRubiesOnlyForGold) {
    for (const std::int32_t cost : {100, -5}) {
        SCOPED_TRACE(cost);
        show(SceneId::kModeSelect);
        Recorded() = {};
        java_->calls.clear();
        auto shop = engine::MakeRef<MenuScene>();
        ASSERT_TRUE(shop->init(SceneId::kOptions, false));
        screen_->addPopup(shop, SceneId::kOptions);
        // Must follow the reset of Recorded() above, which would clear the pointer again.
        Recorded().shop = shop.get();
        screen_->lackCost(cost);
        // Short gold turns the open shop to rubies once; short rubies leave it alone. Neither
        // opens a second shop or shows a toast.
        EXPECT_EQ(Recorded().shopRubyTurns, cost >= 0 ? 1 : 0);
        EXPECT_TRUE(java_->callsOf("JniToastMessage").empty());
        EXPECT_TRUE(Recorded().shopTabs.empty());
        EXPECT_EQ(MenuScene::popupArray.size(), 1u);
    }
}

// The store's credit is the services' work; the screen only reports it.
TEST_F(CurrencyTest, PurchasedBoxOnlyForRubiesCreditedAndTheBarShowsThem) {
    // Pack amounts are ruby costs and therefore negative; index 2 holds -120, which the box
    // reports as 120.
    storage::initTable->rubyPackRubies = {-10, -55, -120, -300, -1000};
    struct Case {
        const char* name;
        bool credited;
        std::pair<int, int> box;
        const char* label;
    };
    for (const Case& c : {Case{"credited", true, {0x100A, 120}, "130"},
                          Case{"refused at the cap", false, {0x100C, 0}, "10"}}) {
        SCOPED_TRACE(c.name);
        show(SceneId::kSingleSelect);
        setBalance({0, 10});
        screen_->MenuUIInit(BarMode::kTopOnly);
        Recorded() = {};
        if (c.credited) storage::userInfo->ruby += 120;  // as the store's callback does
        // The result arrives on a thread other than the test's. Joining first keeps the captured
        // references valid and makes sure the call has ended before the frame that is run to show
        // the box.
        std::thread platform([&] { screen_->costSuccess(2, c.credited); });
        platform.join();
        frames(1);
        EXPECT_EQ(Recorded().boxes, (std::vector<std::pair<int, int>>{c.box}));
        // 10 + 120 gives 130; if the screen credited the pack again, the label would read 250.
        EXPECT_EQ(buttonLabel(screen_->rubyTag, screen_->rubyLabelTag), c.label);
    }
}

}  // namespace
}  // namespace ui
