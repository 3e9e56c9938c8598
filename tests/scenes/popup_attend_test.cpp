/*
 * Tests the daily chest popup: choosing a chest, the gold it pays, the countdown once it is taken,
 * and the ways out. The fixture feeds a faked uptime to the time service and seeds the random
 * generator, so that both the remaining time and the gold tier are known beforehand. A test opens
 * the popup over the fixture's screen, touches sprites by frame name and lets time pass; it then
 * checks the sprites, the labels, the user record in memory and the record read back from the
 * save. The cheston field decides which face the popup shows: 1 for a chest to take, 0 for the
 * countdown.
 */
#include "scenes/popup_attend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "arcade/random.h"
#include "engine/director.h"
#include "engine/label_ttf.h"
#include "scenes/interstitial.h"
#include "screen_fixture.h"
#include "services/game_manager.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

using testing::ScreenFixture;

constexpr char kUptime[] = "JniGetSystemUptime";
// Frame names indexed by chest. In the box frames the first digit tells closed (0) from open (1)
// and the last one is the chest.
constexpr const char* kClosedChest[] = {"pattend_box000", "pattend_box001", "pattend_box002"};
constexpr const char* kOpenChest[] = {"pattend_box100", "pattend_box101", "pattend_box102"};
constexpr const char* kArrows[] = {"pattend_arrow000", "pattend_arrow001", "pattend_arrow002"};

// Fixture that starts each test with an available chest, an empty wallet and 1:02:05 left of the
// day.
class PopupAttendTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Network time is known and today is its day 0.
        services::GameManager::getInstance()->m_nUtcOffset = 1;
        storage::userInfo->lastday = 0;
        setRemaining(3725);
        storage::userInfo->gold = 0;
        storage::userInfo->cheston = 1;
    }
    void TearDown() override {
        // The manager is a singleton, so the offset would otherwise carry over into tests that
        // expect it unset.
        services::GameManager::getInstance()->m_nUtcOffset = 0;
        ScreenFixture::TearDown();
    }
    // Network time leaves `seconds` until the next day.
    void setRemaining(std::int32_t seconds) {
        // The extra 1 makes up for the offset of 1 from SetUp. For 3725 seconds the uptime is
        // 86400 - 1 - 3725 = 82674; with the offset that is 82675, which leaves 3725 until
        // midnight.
        java->answers[kUptime] = std::int32_t{services::kSecondsPerDay - 1 - seconds};
    }
    // Returns a borrowed pointer, or null after a recorded failure: ASSERT macros cannot be used
    // in a function that returns a value, so callers check the result themselves. The half second
    // lets the popup settle before it is touched.
    PopupAttend* open() {
        auto popup = PopupAttend::create();
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        screen->addPopup(popup, ui::SceneId::kAttendance);
        seconds(0.5f);
        return popup.get();
    }
    // The list is searched first and the pointer followed only on a match, since a closed popup
    // may already be destroyed. Swapping the two conditions could read freed memory.
    static bool isOpen(const PopupAttend* popup) {
        return std::ranges::find(ui::MenuScene::popupArray, popup) != ui::MenuScene::popupArray.end() &&
               popup->parent() != nullptr;
    }
    // A touch at the middle of the sprite of `frame`, and one frame.
    void touch(const char* frame) {
        engine::Vec2 point;
        ASSERT_TRUE(centreOf(frame, point));
        auto& director = engine::Director::instance();
        // Began and ended with the same touch id and point make a tap. Just one frame follows, so
        // a test can still look at the chest while it is opening.
        director.handleTouches(engine::TouchPhase::kBegan, {{0, point}});
        director.handleTouches(engine::TouchPhase::kEnded, {{0, point}});
        frames(1);
    }
    // Seeds the menus' random generator so that its next Random(100) is `draw`.
    static void nextDrawIs(std::uint32_t draw) {
        // Tries seeds until one yields the wanted draw, then seeds again, because the trial used
        // that draw up. Call it right before the touch: any other draw in between would take the
        // prepared value.
        for (std::uint32_t seed = 0; seed < 100'000; ++seed) {
            arcade::Seed(seed);
            if (arcade::Random(100) != draw) continue;
            arcade::Seed(seed);
            return;
        }
        FAIL() << "no seed draws " << draw;
    }
    // The texts of the labels under `root`.
    static std::vector<std::string> texts(const engine::Node& root) {
        std::vector<std::string> found;
        collectTexts(root, found);
        return found;
    }
    // Exactly one label has to carry the text; a duplicate fails just as a missing one does.
    static bool shows(const engine::Node& root, const std::string& text) {
        return std::ranges::count(texts(root), text) == 1;
    }
    static storage::UserInfo onDisk() {
        // load() writes into the global record, so the state in memory is set aside here and put
        // back before returning. The test can go on as if nothing had been read.
        const storage::UserInfo inMemory = *storage::userInfo;
        storage::SaveManager::getInstance()->load("0123456789abcdef");
        storage::UserInfo saved = *storage::userInfo;
        *storage::userInfo = inMemory;
        return saved;
    }
    static const char* message(int number, int language) {
        // The table is flat, with all languages of message 0 before those of message 1: message 1
        // in language 3 is at kLanguageCount + 3.
        return popupAttendMsg[static_cast<std::size_t>(number * services::kLanguageCount + language)];
    }

  private:
    static void collectTexts(const engine::Node& node, std::vector<std::string>& found) {
        // Visits the node itself and then its children, so a label at the root is found too and
        // the texts come in tree order.
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&node))
            found.push_back(label->string());
        for (const auto& child : node.children()) collectTexts(*child, found);
    }
};

TEST(AttendMessages, BothMessagesAreTranslatedIntoEveryLanguage) {
    for (int number = 0; number < AttendMessage::kCount; ++number) {
        for (int language = 0; language < services::kLanguageCount; ++language) {
            SCOPED_TRACE("message " + std::to_string(number) + ", language " + std::to_string(language));
            const std::string text =
                popupAttendMsg[static_cast<std::size_t>(number * services::kLanguageCount + language)];
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('%'), std::string::npos);
            // Comparing with the earlier languages alone is enough to meet each pair once. An
            // equal text would mean an entry copied but not translated.
            for (int other = 0; other < language; ++other)
                EXPECT_NE(
                    text,
                    popupAttendMsg[static_cast<std::size_t>(number * services::kLanguageCount + other)]);
        }
    }
    // Pins the layout of the table: message 0 starts at index 0 and message 1 at kLanguageCount,
    // both in English.
    EXPECT_STREQ(popupAttendMsg[0], "Please check the box.");
    EXPECT_STREQ(popupAttendMsg[services::kLanguageCount], "You've completed today's attendance check.");
}

TEST_F(PopupAttendTest, TheToolkitOpensIt) {
    // The returned temporary lives until the end of the statement, so the cast looks at a live
    // popup.
    EXPECT_TRUE(dynamic_cast<PopupAttend*>(ui::PopupAttendCreate().get()));
}

TEST_F(PopupAttendTest, AnAvailableChestShowsThreeClosedChestsWithArrowsAndAsksForOne) {
    PopupAttend* popup = open();
    ASSERT_TRUE(popup);
    for (int chest = 0; chest < PopupAttend::kChestCount; ++chest) {
        EXPECT_EQ(spritesOf(kClosedChest[chest]).size(), 1u);
        EXPECT_EQ(spritesOf(kArrows[chest]).size(), 1u);
        EXPECT_TRUE(spritesOf(kOpenChest[chest]).empty());
    }
    // The OK button belongs to the opened state and the clock to the countdown; neither may show
    // while a chest is waiting.
    EXPECT_TRUE(spritesOf("pattend_button_ok").empty());
    EXPECT_TRUE(spritesOf("pattend_time").empty());
    EXPECT_TRUE(shows(*popup, message(AttendMessage::kPickAChest, 0)));
    // The ad is requested on opening, ahead of the interstitial that the popup leaves through.
    EXPECT_EQ(java->count("preloadInterstitialAd"), 1);
}

// The chest's gold by the draw of Random(100): each tier's first and last draws.
struct TierCase {
    std::uint32_t draw;
    std::size_t tier;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TierCase; without it a failing case would be printed as raw bytes.
void PrintTo(const TierCase& c, std::ostream* os) { *os << "draw " << c.draw << ", tier " << c.tier; }

class PopupAttendTiers : public PopupAttendTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(PopupAttendTiers, TheDrawPicksTheTiersGoldWhichIsCreditedAndSaved) {
    const TierCase& c = GetParam();
    // A wallet that is not empty tells adding the gold apart from overwriting the balance.
    storage::userInfo->gold = 1000;
    PopupAttend* popup = open();
    ASSERT_TRUE(popup);
    // Seeded after the popup is open, so that nothing drawn during opening can use up the value.
    nextDrawIs(c.draw);
    touch(kClosedChest[1]);
    seconds(1.0f);
    const std::int32_t gold = storage::initTable->chestGold[c.tier];
    EXPECT_EQ(storage::userInfo->gold, 1000 + gold);
    EXPECT_EQ(storage::userInfo->cheston, 0);
    EXPECT_TRUE(shows(*popup, ui::strFormat("+%s", ui::intToComma(gold))));
    // Memory and save are checked separately: a credit that was never written would pass the
    // checks above and fail here.
    const storage::UserInfo saved = onDisk();
    EXPECT_EQ(saved.gold, 1000 + gold);
    EXPECT_EQ(saved.cheston, 0);
}

// The eight tiers cover 7, 18, 19, 22, 15, 10, 7 and 2 of the hundred draws. Testing both ends of
// a range catches a limit that is off by one: draw 6 still pays tier 0, draw 7 already tier 1.
INSTANTIATE_TEST_SUITE_P(TableEdges, PopupAttendTiers,
                         ::testing::Values(TierCase{0, 0}, TierCase{6, 0}, TierCase{7, 1}, TierCase{24, 1},
                                           TierCase{25, 2}, TierCase{43, 2}, TierCase{44, 3}, TierCase{65, 3},
                                           TierCase{66, 4}, TierCase{80, 4}, TierCase{81, 5}, TierCase{90, 5},
                                           TierCase{91, 6}, TierCase{97, 6}, TierCase{98, 7},
                                           TierCase{99, 7}),
                         [](const auto& test) { return "draw" + std::to_string(test.param.draw); });

TEST_F(PopupAttendTest, TheChestOpensOnceAndCloseAndBackWaitForIt) {
    PopupAttend* popup = open();
    ASSERT_TRUE(popup);
    touch(kClosedChest[2]);
    EXPECT_EQ(popup->openingChest, 2);
    // All three arrows go as soon as one chest is chosen, not just the one above it.
    for (const char* arrow : kArrows) EXPECT_TRUE(spritesOf(arrow).empty());
    // While the dust flies, the close button, the back key and the other chests do nothing.
    touch("popup_close");
    engine::Director::instance().backKey();
    frames(1);
    touch(kClosedChest[0]);
    EXPECT_TRUE(isOpen(popup));
    EXPECT_EQ(popup->openingChest, 2);
    // The gold is not yet credited at this point; it arrives once the opening has run its course.
    EXPECT_EQ(storage::userInfo->gold, 0);

    seconds(1.0f);
    EXPECT_EQ(popup->openingChest, PopupAttend::kNoChest);
    EXPECT_EQ(spritesOf(kOpenChest[2]).size(), 2u) << "the chest and its glow";
    EXPECT_EQ(spritesOf(kClosedChest[0]).size(), 1u);
    EXPECT_EQ(spritesOf(kClosedChest[1]).size(), 1u);
    const std::int32_t paid = storage::userInfo->gold;
    // The draw is not seeded here, so the test can ask for no more than a positive amount and
    // keeps it for the comparison below.
    EXPECT_GT(paid, 0);
    tapFrame(kClosedChest[0]);
    EXPECT_EQ(storage::userInfo->gold, paid) << "one chest a day";

    // OK leads through the interstitial to the main menu, and the popup leaves the stack.
    tapFrame("pattend_button_ok");
    seconds(0.5f);
    EXPECT_NE(dynamic_cast<Interstitial*>(ui::MenuScene::getScene()), nullptr);
    // The interstitial stands in between, so the main menu is still the next scene and not the
    // current one.
    EXPECT_EQ(ui::MenuScene::nextScene, ui::SceneCode::kMainMenu);
    EXPECT_TRUE(ui::MenuScene::popupArray.empty());
}

TEST_F(PopupAttendTest, CloseAndBackLeaveThroughTheInterstitialWhenNoChestOpens) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back);
        show(ui::SceneId::kMainMenu);
        // Cleared in each round, so that the second one cannot pass on the value the first one
        // left.
        ui::MenuScene::nextScene = ui::SceneCode::kNone;
        open();
        if (back) {
            engine::Director::instance().backKey();
            frames(1);
        } else {
            tapFrame("popup_close");
        }
        seconds(0.5f);
        EXPECT_NE(dynamic_cast<Interstitial*>(ui::MenuScene::getScene()), nullptr);
        EXPECT_EQ(ui::MenuScene::nextScene, ui::SceneCode::kMainMenu);
        EXPECT_EQ(storage::userInfo->cheston, 1) << "closing takes no chest";
    }
}

TEST_F(PopupAttendTest, TheSecondOpeningTheSameDayShowsOpenChestsAndCountsDown) {
    open();
    touch(kClosedChest[0]);
    seconds(1.0f);
    const std::int32_t paid = storage::userInfo->gold;

    // The language is changed before the popup is built again, so its message is expected in
    // language 3.
    setLanguage(3);
    show(ui::SceneId::kMainMenu);
    PopupAttend* again = open();
    ASSERT_TRUE(again);
    for (int chest = 0; chest < PopupAttend::kChestCount; ++chest) {
        EXPECT_EQ(spritesOf(kOpenChest[chest]).size(), 1u);
        EXPECT_TRUE(spritesOf(kClosedChest[chest]).empty());
        EXPECT_TRUE(spritesOf(kArrows[chest]).empty());
    }
    EXPECT_TRUE(shows(*again, message(AttendMessage::kAlreadyTaken, 3)));
    // 3725 seconds are one hour (3600), two minutes (120) and five seconds.
    EXPECT_TRUE(shows(*again, "1:02:05"));
    setRemaining(59);
    // One frame is enough to refresh the label. Below an hour the hours are left out and the
    // minutes are not padded.
    frames(1);
    EXPECT_TRUE(shows(*again, "0:59"));
    tapFrame(kOpenChest[1]);
    EXPECT_EQ(storage::userInfo->gold, paid);
    EXPECT_TRUE(isOpen(again));
}

TEST_F(PopupAttendTest, AFullWalletTakesNothingButTheChestIsUsedUpAndSaved) {
    const std::int32_t tierGold = storage::initTable->chestGold[7];
    // One coin too many: nearlyFull + tierGold is kMaxGold + 1. With a limit of 1000 and a chest
    // of 300 the wallet would hold 701, and 1001 does not fit.
    const std::int32_t nearlyFull = storage::kMaxGold - tierGold + 1;
    storage::userInfo->gold = nearlyFull;
    PopupAttend* popup = open();
    ASSERT_TRUE(popup);
    // Draw 99 falls into the last tier, the one whose gold was used for the sum above.
    nextDrawIs(99);
    touch(kClosedChest[1]);
    seconds(1.0f);
    // The chest pays in full or not at all; the wallet is not topped up to the limit.
    EXPECT_EQ(storage::userInfo->gold, nearlyFull);
    EXPECT_EQ(storage::userInfo->cheston, 0);
    EXPECT_TRUE(shows(*popup, "Too many!!!"));
    const storage::UserInfo saved = onDisk();
    EXPECT_EQ(saved.cheston, 0);
    EXPECT_EQ(saved.gold, nearlyFull);
}

TEST_F(PopupAttendTest, FitsEveryWindowClosedOpeningOpenedAndCountingDown) {
    for (const testing::WindowSize& window : testing::kWindowSizes) {
        SCOPED_TRACE(window.name);
        // The round before used the chest up, so it is made available again for the next window.
        storage::userInfo->cheston = 1;
        useWindow(window.width, window.height);
        open();
        for (const char* frame : {"pattend_box000", "pattend_box002", "pattend_arrow000", "pattend_arrow002"})
            EXPECT_TRUE(insideWindow(frame));
        writePng(std::string("popup_attend_closed_") + window.name);
        touch(kClosedChest[1]);
        // Long enough to be in the middle of the opening, for the picture; the further second and
        // a half brings it to its end.
        seconds(0.25f);
        writePng(std::string("popup_attend_opening_") + window.name);
        seconds(1.5f);
        for (const char* frame : {"pattend_box101", "pattend_gold", "pattend_button_ok"})
            EXPECT_TRUE(insideWindow(frame));
        writePng(std::string("popup_attend_opened_") + window.name);
        show(ui::SceneId::kMainMenu);
        // Opening it again with the chest taken gives the fourth state, the countdown.
        open();
        for (const char* frame : {"pattend_box100", "pattend_box102", "pattend_time"})
            EXPECT_TRUE(insideWindow(frame));
        writePng(std::string("popup_attend_countdown_") + window.name);
    }
}

}  // namespace
}  // namespace scenes
