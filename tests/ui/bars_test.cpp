/*
 * Checks the menu bars: what MenuUIInit builds for each mode, how editMail keeps the gift badge up
 * to date, how the bars slide in, and what their buttons open. A test sets the shared records and
 * the Java side's answer first, because the screen reads them while it builds. It then finds the
 * parts through the tags the screen keeps, or reads what was asked for from Recorded() and the
 * RecordingJava. Handlers are called directly where just their effect matters, and through real
 * touches where hit testing and timing count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/build_settings.h"
#include "ui/bars_fixture.h"

namespace ui {
namespace {

using testing::Recorded;

class BarsTest : public testing::BarsFixture {
  protected:
    // A tag of 0 stands for a part that was not built, as loginTag and mailTag are without the
    // bottom bar. It gives null, which frameOf turns into "".
    engine::Node* child(int tag) const { return tag == 0 ? nullptr : screen_->childByTag(tag); }
    engine::Node* mailPart(int tag) const {
        engine::Node* holder = child(screen_->mailTag);
        return holder ? holder->childByTag(tag) : nullptr;
    }
    engine::Node* childShowing(const std::string& frame) const {
        // Gives the first child showing the frame, and null when there is none. A holder counts by
        // the button inside it.
        for (const auto& node : screen_->children())
            if (frameOf(node.get()) == frame) return node.get();
        return nullptr;
    }
    // The holder at `tag` takes touches where it is drawn: its position is the graphic's centre.
    void tapButton(int tag) { tap(child(tag)->position()); }
};

TEST_F(BarsTest, ModeDecidesTheBarsAndTheirButtonsShowTheState) {
    struct Case {
        const char* name;
        int mode;
        bool signedIn;
        // The rows expect ui_attend01 for 0 and ui_attend00 for 1.
        std::int32_t cheston;
        const char* back;
        bool bottom;
        const char* login;
        const char* attend;
    };
    const Case cases[] = {
        {"main menu", BarMode::kMainMenu, true, 0, "ui_end", true, "ui_gplus1", "ui_attend01"},
        {"back with bottom bar", BarMode::kWithBottom, false, 1, "ui_back", true, "ui_gplus0", "ui_attend00"},
        {"top bar only", BarMode::kTopOnly, false, 0, "ui_back", false, "", ""},
        {"unknown mode", 0, false, 0, "ui_back", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MenuUIInit adds to the screen it is called on, so each row needs a fresh one.
        show(SceneId::kSingleSelect);
        java_->signedIn = c.signedIn;
        storage::userInfo->gold = 1234567;
        storage::userInfo->ruby = 89;
        storage::userInfo->cheston = c.cheston;
        // The offset is added to the balance for display: 1234567 - 7 is shown as 1,234,560, while
        // the ruby balance stays as it is.
        screen_->goldOffset = -7;
        // Taken before the bars are built, so that their own children alone are counted: 5 for the
        // top bar and 13 with the bottom bar. The gift badge and the new-gift mark hang under the
        // mail holder and are not among them.
        const std::size_t before = screen_->children().size();
        screen_->MenuUIInit(c.mode);

        EXPECT_EQ(buttonLabel(screen_->goldTag, screen_->goldLabelTag), "1,234,560");
        EXPECT_EQ(buttonLabel(screen_->rubyTag, screen_->rubyLabelTag), "89");
        EXPECT_EQ(screen_->shownGold, 1234560);
        EXPECT_EQ(screen_->shownRuby, 89);
        std::vector<std::string> shown;
        for (const auto& node : screen_->children()) shown.push_back(frameOf(node.get()));
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.back), shown.end());
        EXPECT_EQ(screen_->children().size() - before, c.bottom ? 13u : 5u);
        EXPECT_EQ(screen_->loginTag != 0, c.bottom);
        EXPECT_EQ(screen_->mailTag != 0, c.bottom);
        if (!c.bottom) continue;
        EXPECT_EQ(frameOf(child(screen_->loginTag)), c.login);
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.attend), shown.end());
    }
}

TEST_F(BarsTest, GiftBadgeFollowsTheCountAndTheNewGiftMarkTheFlag) {
    storage::gameInfo->mail_no = 0;
    screen_->MenuUIInit(BarMode::kWithBottom);
    // Both nodes are looked up once and checked through all the steps, so editMail has to change
    // these very nodes and not put new ones in their place. They exist, hidden, even when there
    // are no gifts.
    engine::Node* badge = mailPart(kGiftBadgeTag);
    engine::Node* mark = mailPart(kNewGiftTag);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(frameOf(badge), "ui_gift001");
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(mark->isVisible());

    struct Step {
        std::int32_t gifts, fresh;
        const char* label;
        bool badge, mark;
    };
    // The middle step changes the flag alone: the mark must go out although the count, and with it
    // the label, stays the same.
    for (const Step& s : {Step{1234, 1, "1,234", true, true}, Step{1234, 0, "1,234", true, false},
                          Step{0, 0, "0", false, false}}) {
        SCOPED_TRACE(s.gifts);
        storage::gameInfo->mail_no = s.gifts;
        storage::gameInfo->mail_new = s.fresh;
        screen_->editMail();
        EXPECT_EQ(labelOn(badge, screen_->mailLabelTag), s.label);
        EXPECT_EQ(screen_->shownMail, s.gifts);
        EXPECT_EQ(badge->isVisible(), s.badge);
        EXPECT_EQ(mark->isVisible(), s.mark);
    }
}

TEST_F(BarsTest, EditMailRebuildsTheBadgeOnlyWhenTheCountChanges) {
    storage::gameInfo->mail_no = 3;
    screen_->MenuUIInit(BarMode::kWithBottom);
    engine::Node* badge = mailPart(kGiftBadgeTag);
    auto* label =
        dynamic_cast<engine::LabelTTF*>(badge->childByTag(screen_->mailLabelTag)->childByTag(kLabelTag));
    ASSERT_NE(label, nullptr);
    // A text that editMail would never write serves as a marker. It survives the call with the
    // count still at 3 and is overwritten with "4" once the count changes.
    label->setString("kept");
    screen_->editMail();
    EXPECT_EQ(label->string(), "kept");
    storage::gameInfo->mail_no = 4;
    screen_->editMail();
    EXPECT_EQ(label->string(), "4");
}

TEST_F(BarsTest, MainMenuSlidesTheBarsInAndTheirButtonsWaitForIt) {
    show(SceneId::kMainMenu);
    screen_->MenuUIInit(BarMode::kMainMenu);
    // The first frame leaves the parts at the start of their slide, which is where `start` is
    // read.
    frames(1);
    // The bars' frames are 4 high: the top bar's parts start 4 above their places, the bottom bar's 4 below.
    struct Part {
        const char* frame;
        float dy;
    };
    // dy is the start height minus the final one, so parts coming down from above have a positive
    // value and those rising from below a negative one.
    const Part parts[] = {
        {"ui_top", 4}, {"ui_gold", 4}, {"ui_end", 4}, {"ui_bottom", -4}, {"ui_gift000", -4}};
    std::vector<engine::Vec2> start;
    for (const Part& p : parts) start.push_back(childShowing(p.frame)->position());
    // With the frame above, 71 frames or about 1.18 s have passed since the bars were built.
    frames(70);  // past 1.1 s: arrived
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        SCOPED_TRACE(parts[i].frame);
        EXPECT_NEAR(start[i].y - childShowing(parts[i].frame)->position().y, parts[i].dy, 1e-3);
    }
    // At about 1.18 s the touch is refused, but tap() still runs its 40 frames. That brings the
    // clock to about 1.85 s, so the same tap is accepted the second time.
    tapButton(screen_->goldTag);  // before 1.5 s: refused
    EXPECT_TRUE(Recorded().popups.empty());
    tapButton(screen_->goldTag);
    EXPECT_EQ(Recorded().popups, std::vector<int>{SceneId::kShopFromBar});
}

TEST_F(BarsTest, BarButtonsOpenTheirPopupsOnThisLayer) {
    using Press = void (MenuScene::*)(SpriteButton*);
    struct Case {
        const char* name;
        Press press;
        int popup;
        std::vector<int> shopTabs;
    };
    const Case cases[] = {
        {"gold", &MenuScene::onGold_B, SceneId::kShopFromBar, {0}},
        {"ruby", &MenuScene::onRuby_B, SceneId::kShopFromBar, {1}},
        {"options", &MenuScene::onOption_B, SceneId::kOptions, {}},
        {"games service", &MenuScene::onLogin_B, SceneId::kGamesService, {}},
        {"attendance", &MenuScene::onPopupAttend_B, SceneId::kAttendance, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(SceneId::kSingleSelect);
        Recorded() = {};
        // 7 is neither of the expected tabs, so a handler that opened the shop without choosing
        // its tab would show up in shopTabs.
        storage::userInfo->shopTab = 7;
        (screen_.get()->*c.press)(nullptr);
        EXPECT_EQ(Recorded().popups, std::vector<int>{c.popup});
        EXPECT_EQ(Recorded().shopTabs, c.shopTabs);
        ASSERT_EQ(MenuScene::popupArray.size(), 1u);
        // The popup must hang on the screen whose button was pressed, with its own scene number as
        // its z-order.
        EXPECT_EQ(MenuScene::popupArray.back()->parent(), screen_.get());
        EXPECT_EQ(MenuScene::popupArray.back()->zOrder(), c.popup);
    }
}

TEST_F(BarsTest, TouchesReachTheHandlersOfTheButtonsTheyFallOn) {
    struct Case {
        const char* name;
        // Holds which member to read and not a tag value, because the tags are given out by
        // MenuUIInit, after the table has been made.
        int MenuScene::*tag;
        int popup;
    };
    for (const Case& c : {Case{"gold", &MenuScene::goldTag, SceneId::kShopFromBar},
                          Case{"ruby", &MenuScene::rubyTag, SceneId::kShopFromBar},
                          Case{"games service", &MenuScene::loginTag, SceneId::kGamesService}}) {
        SCOPED_TRACE(c.name);
        show(SceneId::kSingleSelect);
        Recorded() = {};
        screen_->MenuUIInit(BarMode::kWithBottom);
        // Half a second, so that the new buttons no longer refuse hits.
        frames(30);
        tapButton(screen_.get()->*c.tag);
        EXPECT_EQ(Recorded().popups, std::vector<int>{c.popup});
    }
}

TEST_F(BarsTest, MailAsksToSignInFirstOrWaitsForTheGiftList) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        show(SceneId::kMainMenu);
        Recorded() = {};
        java_->signedIn = signedIn;
        screen_->onMail_B(nullptr);
        // Signed out, one box appears, nothing is sent and the screen stays free. Signed in, there
        // is no box but one server request, and the screen is busy until the answer.
        const std::vector<std::pair<int, int>> boxes =
            signedIn ? std::vector<std::pair<int, int>>{} : std::vector<std::pair<int, int>>{{0x2004, 8}};
        EXPECT_EQ(Recorded().boxes, boxes);
        EXPECT_EQ(Recorded().serverRequests, signedIn ? 1 : 0);
        EXPECT_EQ(screen_->m_busy, signedIn);
        // Ends the wait the signed-in round began, so that it does not last beyond the round.
        MenuScene::networkOff();
    }
}

TEST_F(BarsTest, LinkButtonsAskTheJavaSide) {
    struct Case {
        const char* name;
        void (MenuScene::*press)(SpriteButton*);
        // 1 leads to the Korean page; 0 and the unknown country -1 both lead to the general one.
        int country;
        const char* method;
        std::string url;  // empty: the call takes no address
    };
    const Case cases[] = {
        {"social page in Korea", &MenuScene::onFace_B, 1, "JniOpenUrl", storage::settings::kSocialPageKorea},
        {"social page elsewhere", &MenuScene::onFace_B, 0, "JniOpenUrl", storage::settings::kSocialPage},
        {"social page, country unknown", &MenuScene::onFace_B, -1, "JniOpenUrl",
         storage::settings::kSocialPage},
        {"review", &MenuScene::onReview_B, 0, "JniOpenReview", ""},
        {"share", &MenuScene::onShare_B, 0, "JniOpenShare", ""},
    };
    // With equal addresses the rows for the two pages could not tell a right choice from a wrong
    // one.
    ASSERT_STRNE(storage::settings::kSocialPageKorea, storage::settings::kSocialPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One screen serves all rows, so the calls of the row before have to be dropped for the
        // count of one to hold.
        java_->calls.clear();
        services::GameManager::getInstance()->m_nCountry = c.country;
        (screen_.get()->*c.press)(nullptr);
        const auto calls = java_->callsOf(c.method);
        ASSERT_EQ(calls.size(), 1u);
        if (c.url.empty()) continue;
        ASSERT_EQ(calls[0].args.size(), 1u);
        EXPECT_EQ(std::get<std::string>(calls[0].args[0]), c.url);
    }
}

}  // namespace
}  // namespace ui
