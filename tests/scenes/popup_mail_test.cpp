/*
 * Checks the gift mail popup: its list of rows, collecting by tap, the notice for a gift the
 * wallet cannot hold, and its answers to service replies. The gifts are in storage::mailInfo and
 * their count is kept apart in storage::gameInfo->mail_no; give sets both, and some tests make
 * them differ on purpose. Replies are played by calling the services::After functions directly,
 * usually after networkOn has raised the busy overlay that the reply must end. The wallet and the
 * gift list are global, so each test sets up what it depends on.
 */
#include "scenes/popup_mail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/label_ttf.h"
#include "engine/scroll_view.h"
#include "scenes/popup_box.h"
#include "screen_fixture.h"
#include "services/game_manager.h"
#include "services/upcalls.h"
#include "storage/records.h"
#include "ui/metrics.h"

namespace scenes {
namespace {

using testing::ScreenFixture;
using testing::WindowSize;

// Two window sizes with different proportions, so that row positions are tried at more than one
// scale.
constexpr WindowSize kLooks[] = {{"640x1024", 640, 1024}, {"480x800", 480, 800}};
// Leaves room for 500 gold: a gift of 1000 would overshoot the cap by 500, while the 150 and 300
// that Gifts gives its first two rows still fit.
constexpr std::int32_t kNearCap = storage::kMaxGold - 500;
// A gift the wallet near its cap cannot take, and gifts it can.
constexpr std::int32_t kTooMuch = 1000;

// Every third gift has a negative amount, which stands for rubies, and the others are gold.
// Gifts(3) therefore holds 150 gold, 300 gold and 15 rubies, numbered 100 to 102.
std::vector<storage::MailRecord> Gifts(int count) {
    static const char* const kMessages[] = {
        "Fuel and paint for the reef run.", "From the hangar crew: well flown!",
        "A share of the dredger's salvage.", "For the mirror-field survey."};
    std::vector<storage::MailRecord> gifts;
    for (int i = 0; i < count; ++i)
        gifts.push_back({.mailno = 100 + i,
                         .itemcnt = i % 3 == 2 ? -(i + 1) * 5 : (i + 1) * 150,
                         .mailmsg = kMessages[i % 4]});
    return gifts;
}

class PopupMailTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        services::GameManager::getInstance()->setAccountName("pilot7261");
    }
    void TearDown() override {
        // The account name and the gift list outlive the fixture, so they are emptied here to keep
        // them from reaching the next test.
        services::GameManager::getInstance()->setAccountName("");
        ScreenFixture::TearDown();
        storage::mailInfo.clear();
    }
    static void give(std::vector<storage::MailRecord> gifts) {
        // The count has to be read before the move, since the size of a moved-from vector is not
        // to be relied on.
        storage::gameInfo->mail_no = static_cast<std::int32_t>(gifts.size());
        storage::mailInfo = std::move(gifts);
    }
    PopupMail* open() {
        auto popup = PopupMail::create();
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        screen->addPopup(popup, ui::SceneId::kGiftMail);
        frames(30);
        return popup.get();
    }
    static engine::ScrollView* list(const PopupMail& popup) {
        return dynamic_cast<engine::ScrollView*>(popup.childByTag(popup.scrollViewTag));
    }
    // The window point in the middle of the list's width, `below` design units under the top of row `row`.
    static engine::Vec2 rowPoint(const PopupMail& popup, int row, float below) {
        // Heights grow upwards, so the top of row 0 is the container's full height and later rows
        // lie below it. The pitch is rounded once and then multiplied: at 70.4 units a row, row 3
        // would start 210 below the top and not 211. Because the container converts the point, it
        // also follows the scroll position.
        const engine::Node* rows = list(popup)->container();
        const float rate = ui::CVDNGrp::fMenuRate;
        const float pitch = std::round(PopupMail::kRowPitch * rate);
        return rows->convertToWorldSpace(
            {rows->contentSize().width / 2, rows->contentSize().height - pitch * row - below * rate});
    }
    static bool noticeShown(const PopupMail& popup) { return popup.childByTag(popup.noticeTag)->isVisible(); }
    // The rows whose gift is drawn (a shown row holds its picture and message).
    static std::vector<int> shownRows(const PopupMail& popup) {
        std::vector<int> shown;
        // A row out of view may be hidden or simply have no children, so both are tested. The
        // result holds row tags, which the tests expect to be positions in the list.
        for (const auto& row : list(popup)->container()->children())
            if (row->isVisible() && !row->children().empty()) shown.push_back(row->tag());
        return shown;
    }
    static std::string emptyText(const PopupMail& popup, bool& visible) {
        const engine::Node* wrapper = popup.childByTag(popup.listBoxTag)->childByTag(popup.emptyLabelTag);
        // The wrapper is shown or hidden, not the label in it, so the text can be read even when
        // it is not on display.
        visible = wrapper->isVisible();
        return dynamic_cast<const engine::LabelTTF*>(wrapper->childByTag(ui::kLabelTag))->string();
    }
    // The gift badge of the screen's bar: whether it shows, and its number.
    std::string badge(bool& visible) const {
        engine::Node* holder = screen->childByTag(screen->mailTag)->childByTag(ui::kGiftBadgeTag);
        visible = holder->isVisible();
        return dynamic_cast<engine::LabelTTF*>(
                   holder->childByTag(screen->mailLabelTag)->childByTag(ui::kLabelTag))
            ->string();
    }
};

TEST_F(PopupMailTest, ARowTakesTapsInItsFirst90UnitsOnly) {
    for (const WindowSize& size : kLooks) {
        SCOPED_TRACE(size.name);
        useWindow(size.width, size.height);
        storage::userInfo->gold = kNearCap;
        auto gifts = Gifts(3);
        gifts[0].itemcnt = kTooMuch;
        give(gifts);
        PopupMail* popup = open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(shownRows(*popup), (std::vector<int>{0, 1, 2}));
        writePng(std::string("popup_mail_three_") + size.name);

        // Row 0 is tried just outside and then exactly on its limit: 92 units below its top must
        // do nothing, and 90 must still count.
        tap(rowPoint(*popup, 0, 92));
        EXPECT_FALSE(noticeShown(*popup)) << "the gap under a row collects nothing";
        EXPECT_EQ(ui::MenuScene::getPopup(), popup);
        tap(rowPoint(*popup, 0, 90));
        EXPECT_TRUE(noticeShown(*popup)) << "mail 0 was asked for, and cannot be taken";
        writePng(std::string("popup_mail_too_many_") + size.name);
        // The refusal happens on the device: no overlay is raised, and neither the gift list nor
        // the wallet changes.
        EXPECT_FALSE(screen->m_busy);
        EXPECT_EQ(storage::mailInfo.size(), 3u) << "the gift stays to be collected later";
        EXPECT_EQ(storage::userInfo->gold, kNearCap);
        // The next round opens a popup of its own, so this one is closed first.
        popup->onClose_B(nullptr);
    }
}

TEST_F(PopupMailTest, WithoutGiftsTheListSaysEmpty) {
    for (const WindowSize& size : kLooks) {
        SCOPED_TRACE(size.name);
        useWindow(size.width, size.height);
        for (const int language : {0, 1}) {
            setLanguage(language);
            give({});
            PopupMail* popup = open();
            ASSERT_TRUE(popup);
            bool visible = false;
            // The message table keeps one entry per language for each message, so this index picks
            // message 3 in language 1.
            EXPECT_EQ(emptyText(*popup, visible),
                      language == 0 ? "Empty" : services::popupLackMsg[3 * services::kLanguageCount + 1]);
            EXPECT_TRUE(visible);
            EXPECT_TRUE(spritesOf("pgift_listbar").empty());
            // An empty list is exactly as large as its view, which leaves nothing to scroll.
            EXPECT_EQ(list(*popup)->contentSize(), list(*popup)->viewSize());
            if (language == 0) writePng(std::string("popup_mail_empty_") + size.name);
            popup->onClose_B(nullptr);
        }
    }
    // The loop ends in language 1, so the default is put back.
    setLanguage(0);
}

TEST_F(PopupMailTest, ACollectedGiftLeavesTheListAndTheBadgeAndTheBoxTellsWhatCame) {
    struct Case {
        const char* name;
        int result;
        std::int32_t amount;
        int box;
        int argument;
    };
    // The sign of the amount picks the box: 1500 is reported as gold, and -30 as rubies with the
    // sign removed. An amount of 0 still counts as gold, while result -3 gives the taken box
    // whatever was collected.
    const Case cases[] = {
        {"gold", 1, 1500, BoxFlags::kOk | BoxMessage::kGiftGold, 1500},
        {"gift not found", 1, 0, BoxFlags::kOk | BoxMessage::kGiftGold, 0},
        {"rubies", 1, -30, BoxFlags::kOk | BoxMessage::kGiftRubies, 30},
        {"already taken", -3, 0, BoxFlags::kOk | BoxMessage::kGiftTaken, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(ui::SceneId::kMainMenu);
        give(Gifts(3));
        screen->MenuUIInit(ui::BarMode::kWithBottom);
        PopupMail* popup = open();
        ASSERT_TRUE(popup);
        bool visible = false;
        EXPECT_EQ(badge(visible), "3");
        // The reply handler has taken the gift off the list before it reports.
        storage::mailInfo.erase(storage::mailInfo.begin());
        storage::gameInfo->mail_no = 2;
        // The overlay is raised by hand, as if the request were still out, so the check after the
        // reply shows that the reply ends it.
        ui::MenuScene::networkOn();
        services::AfterH7261MailRecv(c.result, c.amount);
        EXPECT_FALSE(screen->m_busy);
        auto* box = dynamic_cast<PopupBox*>(ui::MenuScene::getPopup());
        ASSERT_TRUE(box);
        // The box hangs on the mail popup and not on the screen, so the list stays open beneath
        // it.
        EXPECT_EQ(box->parent(), popup);
        EXPECT_EQ(box->flags(), c.box);
        EXPECT_EQ(box->argument(), c.argument);
        // The list is read after two frames, once it has been rebuilt from the gifts that are
        // left.
        frames(2);
        EXPECT_EQ(list(*popup)->container()->children().size(), 2u);
        // The remaining rows are numbered again from 0; the tags 1 and 2 are not kept.
        EXPECT_EQ(shownRows(*popup), (std::vector<int>{0, 1}));
        EXPECT_EQ(badge(visible), "2");
        EXPECT_TRUE(visible);
        ui::MenuScene::clearPopup(true);
    }
}

TEST_F(PopupMailTest, TheListReplyOpensThePopupOnceAndClosingItForgetsTheList) {
    give(Gifts(2));
    ui::MenuScene::networkOn();
    services::AfterH7261MailList(1);
    // The second reply finds the popup already open and must not stack another one on it.
    services::AfterH7261MailList(1);
    EXPECT_FALSE(screen->m_busy);
    ASSERT_EQ(ui::MenuScene::popupArray.size(), 1u);
    auto* popup = dynamic_cast<PopupMail*>(ui::MenuScene::popupArray.back());
    ASSERT_TRUE(popup);
    frames(30);
    EXPECT_EQ(java->count("showAd"), 1);
    // Earlier steps may have hidden the ad already, so closing is measured as one call more than
    // this count.
    const int hides = java->count("hideAd");
    tapFrame("popup_close");
    EXPECT_TRUE(ui::MenuScene::popupArray.empty());
    EXPECT_TRUE(storage::mailInfo.empty());
    EXPECT_EQ(java->count("hideAd"), hides + 1);
}

TEST_F(PopupMailTest, TheListShowsTheGiftsItHoldsWhenTheCountRunsAhead) {
    show(ui::SceneId::kMainMenu);
    give(Gifts(2));
    screen->MenuUIInit(ui::BarMode::kWithBottom);
    PopupMail* popup = open();
    ASSERT_TRUE(popup);
    // A count reply while the list is open: the badge follows it, the list keeps its two gifts.
    storage::gameInfo->mail_no = 5;
    services::AfterH7261MailCnt(1);
    bool visible = false;
    EXPECT_EQ(badge(visible), "5");
    // Forces a rebuild while the count says 5 and two gifts are held: rows must be made from
    // mailInfo, or three of them would have no gift behind them.
    popup->updateMail();
    frames(2);
    EXPECT_EQ(list(*popup)->container()->children().size(), 2u);
    EXPECT_EQ(shownRows(*popup), (std::vector<int>{0, 1}));
    // Row 2 would be the third gift, one past the last that is held.
    tap(rowPoint(*popup, 2, 45));
    EXPECT_FALSE(screen->m_busy) << "below the last gift there is nothing to collect";
    EXPECT_EQ(ui::MenuScene::getPopup(), popup);
}

TEST_F(PopupMailTest, TheBusyOverlayBlocksTapsUntilTheReplyEndsIt) {
    storage::userInfo->gold = kNearCap;
    auto gifts = Gifts(3);
    gifts[0].itemcnt = kTooMuch;
    give(gifts);
    PopupMail* popup = open();
    ASSERT_TRUE(popup);
    ui::MenuScene::networkOn();
    // The same tap is made twice, and the overlay is the only difference between them. Gift 0
    // cannot be taken, so a tap that gets through shows at once as the notice, with no request
    // sent.
    tap(rowPoint(*popup, 0, 45));
    EXPECT_FALSE(noticeShown(*popup));
    ui::MenuScene::networkOff();
    tap(rowPoint(*popup, 0, 45));
    EXPECT_TRUE(noticeShown(*popup));
}

TEST_F(PopupMailTest, ALongListShowsOnlyTheRowsInViewAndTapsFollowTheScroll) {
    for (const WindowSize& size : kLooks) {
        SCOPED_TRACE(size.name);
        useWindow(size.width, size.height);
        storage::userInfo->gold = kNearCap;
        auto gifts = Gifts(12);
        // Only gift 4 is too large, so the notice later proves that row 4 was the one tapped.
        gifts[4].itemcnt = kTooMuch;
        give(gifts);
        PopupMail* popup = open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(shownRows(*popup), (std::vector<int>{0, 1, 2}));

        // A drag up by three rows, held still before the finger lifts so that the list does not glide on.
        const float pitch = std::round(PopupMail::kRowPitch * ui::CVDNGrp::fMenuRate);
        const engine::Vec2 from = rowPoint(*popup, 2, 45);
        // One unit beyond the threshold turns the touch into a drag; the three row pitches are
        // added on top of that.
        const engine::Vec2 dragging = from + engine::Vec2{0, engine::ScrollView::kDragThreshold + 1};
        const engine::Vec2 to = dragging + engine::Vec2{0, 3 * pitch};
        auto& director = engine::Director::instance();
        director.handleTouches(engine::TouchPhase::kBegan, {{0, from}});
        // The end point is sent twice, so the last move covers no distance and leaves no speed for
        // a glide.
        for (const engine::Vec2 at : {dragging, to, to})
            director.handleTouches(engine::TouchPhase::kMoved, {{0, at}});
        director.handleTouches(engine::TouchPhase::kEnded, {{0, to}});
        frames(30);
        EXPECT_FALSE(noticeShown(*popup)) << "a drag collects nothing";
        EXPECT_EQ(shownRows(*popup), (std::vector<int>{3, 4, 5}));
        writePng(std::string("popup_mail_scrolled_") + size.name);

        // After the scroll row 4 is the middle one of the three in view, where row 1 was before.
        // If taps ignored the scroll they would land on gift 1, whose 300 gold fits, and no notice
        // would appear.
        tap(rowPoint(*popup, 4, 45));
        EXPECT_TRUE(noticeShown(*popup));
        popup->onClose_B(nullptr);
    }
}

}  // namespace
}  // namespace scenes
