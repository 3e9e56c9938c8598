// Purchases arriving from the store on a Java thread: credited at once and saved, held for the main menu,
// never lost without a word and never credited twice; and the one retry of a failed purchase.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/frame_lock.h"
#include "fixture.h"
#include "services/callbacks.h"
#include "services/game_manager.h"

namespace services::test {
namespace {

using Calls = std::vector<std::string>;

struct PurchaseCase {
    const char* name;
    bool mainMenuShown;
    bool screenWithoutTransition;
    std::int32_t firstruby;  // before
    std::int32_t ruby;       // before
    std::string product;
    std::int32_t rubyAfter;
    std::int32_t firstrubyAfter;
    Calls screenCalls;
    friend void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
};

class PurchaseTest : public ServicesTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, CreditsHoldsOrKeepsWaiting) {
    const PurchaseCase& c = GetParam();
    TheScreens().mainMenuShown = c.mainMenuShown;
    TheScreens().withoutTransition = c.screenWithoutTransition;
    storage::userInfo->firstruby = c.firstruby;
    storage::userInfo->ruby = c.ruby;
    nativePurchase(c.product);
    EXPECT_EQ(storage::userInfo->ruby, c.rubyAfter);
    EXPECT_EQ(storage::userInfo->firstruby, c.firstrubyAfter);
    EXPECT_EQ(TheScreens().calls, c.screenCalls);
    // What the records say is on disk at once, whether or not frames run.
    const storage::UserInfo before = *storage::userInfo;
    storage::userInfo = std::make_unique<storage::UserInfo>();
    if (c.rubyAfter != c.ruby || c.firstrubyAfter != c.firstruby) {
        ASSERT_TRUE(saves->loadDataStruct());
        EXPECT_EQ(storage::userInfo->ruby, before.ruby);
        EXPECT_EQ(storage::userInfo->firstruby, before.firstruby);
    }
}

constexpr std::int32_t kCap = storage::kMaxRuby;

INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseTest,
    ::testing::Values(
        PurchaseCase{"BeforeTheMenuWaitsInFirstruby", false, true, 0, 5, "ruby_l", 5, 3, {"NetworkOff"}},
        PurchaseCase{
            "ASecondPackBeforeTheMenuIsCredited", false, true, 1, 5, "ruby_l", 75, 1, {"NetworkOff"}},
        PurchaseCase{
            "ASecondPackAtTheCapKeepsTheFirst", false, true, 1, kCap, "ruby_l", kCap, 1, {"NetworkOff"}},
        PurchaseCase{"OnAScreenIsCreditedAndShown",
                     true,
                     true,
                     0,
                     5,
                     "ruby_l",
                     75,
                     0,
                     {"NetworkOff", "CostSuccess 2 credited"}},
        PurchaseCase{"AtTheCapItWaitsAndTheScreenSaysSo",
                     true,
                     true,
                     0,
                     kCap - 69,
                     "ruby_l",
                     kCap - 69,
                     3,
                     {"NetworkOff", "CostSuccess 2 waiting"}},
        PurchaseCase{"UpToTheCapExactlyIsCredited",
                     true,
                     true,
                     0,
                     kCap - 70,
                     "ruby_l",
                     kCap,
                     0,
                     {"NetworkOff", "CostSuccess 2 credited"}},
        PurchaseCase{
            "DuringATransitionIsCreditedUnannounced", true, false, 0, 5, "ruby_s", 15, 0, {"NetworkOff"}},
        PurchaseCase{"AnUnknownProductOnlyEndsTheWait", true, true, 0, 5, "ruby_zz", 5, 0, {"NetworkOff"}}),
    [](const ::testing::TestParamInfo<PurchaseCase>& c) { return std::string(c.param.name); });

TEST_F(ServicesTest, AFailedPurchaseIsRetriedOnceThenReported) {
    struct Step {
        std::int32_t code;
        Calls javaCalls;
        Calls screenCalls;
        std::int32_t retryAfter;
    };
    const std::vector<Step> steps{
        {0, {}, {}, 0},                              // nothing pending: nothing happens
        {5, {"JniPurchaseAgain"}, {}, 5},            // the first error asks for one retry
        {9, {}, {"NetworkOff", "CostFailed 5"}, 0},  // the second shows the first code
        {7, {"JniPurchaseAgain"}, {}, 7},
        {0, {}, {"NetworkOff", "CostFailed 7"}, 0},  // a retry that ends with no code fails too
        {1, {}, {"NetworkOff", "CostFailed 1"}, 0},  // cancelled: at once, no retry
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        java->calls.clear();
        TheScreens().calls.clear();
        nativePurchaseError(step.code);
        EXPECT_EQ(java->methods(), step.javaCalls);
        EXPECT_EQ(TheScreens().calls, step.screenCalls);
        EXPECT_EQ(PurchaseRetryCode(), step.retryAfter);
    }
}

TEST_F(ServicesTest, APurchaseClearsAPendingRetry) {
    nativePurchaseError(5);
    nativePurchase("ruby_s");
    EXPECT_EQ(PurchaseRetryCode(), 0);
}

// Callbacks from several Java threads while the frame thread runs frames under the frame lock: every
// pack is credited exactly once and the frame never sees a half-made change.
TEST_F(ServicesTest, CallbacksFromSeveralThreadsDuringFrames) {
    constexpr int kThreads = 4;
    constexpr int kPurchasesEach = 25;
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    std::thread frameThread([&] {
        while (!stop) {
            std::lock_guard lock(engine::TheFrameLock());
            const std::int32_t ruby = storage::userInfo->ruby;
            EXPECT_EQ(ruby % 10, 0);
            ++frames;
        }
    });
    std::vector<std::thread> javaThreads;
    for (int t = 0; t < kThreads; ++t) {
        javaThreads.emplace_back([t] {
            for (int i = 0; i < kPurchasesEach; ++i) {
                nativePurchase("ruby_s");
                nativeCountryCode(t % 2 == 0 ? 450 : 310);
                nativeReceiveUTC(1'700'000'000 + i);
                nativeISO3166Code(t % 2 == 0 ? "kr" : "us");
            }
        });
    }
    for (std::thread& t : javaThreads) t.join();
    stop = true;
    frameThread.join();
    EXPECT_EQ(storage::userInfo->ruby, kThreads * kPurchasesEach * 10);
    EXPECT_GT(frames.load(), 0);
    const std::string iso = GameManager::getISO3166Text();
    EXPECT_TRUE(iso == "kr" || iso == "us") << iso;
}

}  // namespace
}  // namespace services::test
