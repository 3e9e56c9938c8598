/*
 * Tests the message box, whose flags word joins button bits with a message number, and whose
 * integer argument fills in the text or picks a follow-up. One group of tests checks the text
 * table for all languages; the others open a box over the fixture's screen, answer it by button or
 * back key, and check what followed. The outcome shows in the recorded Java calls, scene loads and
 * game hooks, and in postPopups, the count of times the layer below was told that the box went. As
 * these records add up, tests clear them or show a new screen between cases.
 */
#include "scenes/popup_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/label_ttf.h"
#include "engine/nine_slice.h"
#include "screen_fixture.h"
#include "services/multi/invitation.h"
#include "services/native_utils.h"
#include "storage/records.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

constexpr int kLanguages = services::kLanguageCount;

// The format directives of a text, in order.
std::vector<std::string> Directives(const std::string& text) {
    // A percent sign, then flags, width and precision, then a letter or a second percent sign.
    // "%s%n%d" gives three directives. As a space is a flag, plain text such as "50% off" counts
    // too, with "% o".
    static const std::regex directive("%[-+ #0-9.]*[a-zA-Z%]");
    std::vector<std::string> found;
    // A default-constructed iterator marks the end of the matches.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), directive); it != std::sregex_iterator();
         ++it)
        found.push_back(it->str());
    return found;
}

TEST(BoxMessages, EveryMessageIsTranslatedWithTheSameDirectives) {
    for (int message = 0; message < BoxMessage::kCount; ++message) {
        const std::string english = BoxText(message, 0);
        for (int language = 0; language < kLanguages; ++language) {
            SCOPED_TRACE("message " + std::to_string(message) + ", language " + std::to_string(language));
            const std::string text = BoxText(message, language);
            EXPECT_FALSE(text.empty());
            // Number, kind and order have to agree with English, so that the same arguments fit
            // the text in any language.
            EXPECT_EQ(Directives(text), Directives(english));
            for (int other = 0; other < language; ++other) EXPECT_NE(text, BoxText(message, other));
        }
    }
    // Both take text: the friend's name as it is, and the amount already written out with its
    // separators.
    EXPECT_EQ(Directives(BoxText(BoxMessage::kInvitation, 0)), std::vector<std::string>{"%s"});
    EXPECT_EQ(Directives(BoxText(BoxMessage::kRubiesBought, 0)), std::vector<std::string>{"%s"});
}

TEST(BoxMessages, UnknownLanguageIsEnglishAndUnknownMessageIsEmpty) {
    // kLanguages is the first index past the table and -1 lies just before it; both fall back to
    // English. An unknown message has no such fallback.
    EXPECT_STREQ(BoxText(BoxMessage::kSaveDone, kLanguages), "Save done");
    EXPECT_STREQ(BoxText(BoxMessage::kSaveDone, -1), "Save done");
    EXPECT_STREQ(BoxText(BoxMessage::kCount, 0), "");
}

// Fixture for opening and answering boxes. tapNo and backKey are public because a test below takes
// their addresses through PopupBoxTest, which C++ does not allow a derived test class to do with
// protected members.
class PopupBoxTest : public ScreenFixture {
  public:
    void tapNo() { tapFrame("popup_btn_no"); }
    void backKey() {
        engine::Director::instance().backKey();
        frames(1);
    }

  protected:
    // Opens a box on the topmost layer and lets its pop-in and the buttons' first moments pass.
    PopupBox* open(int flags, int argument = 0) {
        // The flags word carries buttons and message together, as in BoxFlags::kOk |
        // BoxMessage::kSaveDone. Returns null after a recorded failure if no box could be created.
        auto box = PopupBox::create(flags, argument);
        EXPECT_TRUE(box);
        if (!box) return nullptr;
        // The topmost layer takes the box, which is the fixture's screen unless another popup is
        // already open.
        ui::MenuScene::getPopup()->addPopup(box, ui::SceneId::kMessageBox);
        frames(30);
        return box.get();
    }
    bool isOpen(const PopupBox* box) const {
        // Looks the pointer up before following it, because a box that has closed may no longer
        // exist.
        return std::find(ui::MenuScene::popupArray.begin(), ui::MenuScene::popupArray.end(), box) !=
                   ui::MenuScene::popupArray.end() &&
               box->parent() != nullptr;
    }
    // The corners of the box's text in window points.
    static std::pair<engine::Vec2, engine::Vec2> textCorners(const PopupBox& box) {
        const engine::LabelTTF* label = findLabel(box);
        // Without a label both corners are zero, so a check for a minimum text height fails
        // instead of crashing.
        if (!label) return {};
        const engine::Size size = label->contentSize();
        // Converts the label's own corners, so scaling and position of all its parents are
        // included.
        return {label->convertToWorldSpace({0, 0}), label->convertToWorldSpace({size.width, size.height})};
    }
    // The corners of the box's panel in window points.
    static std::pair<engine::Vec2, engine::Vec2> panelCorners(const PopupBox& box) {
        // Looks at direct children alone and takes the first nine-slice sprite as the panel. If
        // there is none, both corners are zero.
        for (const auto& child : box.children()) {
            if (const auto* panel = dynamic_cast<const engine::NineSliceSprite*>(child.get())) {
                const engine::Size size = panel->contentSize();
                return {panel->convertToWorldSpace({0, 0}),
                        panel->convertToWorldSpace({size.width, size.height})};
            }
        }
        return {};
    }
    // Depth first, and the first label found wins; null if the tree holds none.
    static const engine::LabelTTF* findLabel(const engine::Node& node) {
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&node)) return label;
        for (const auto& child : node.children())
            if (const engine::LabelTTF* label = findLabel(*child)) return label;
        return nullptr;
    }
    std::vector<std::string> signInCalls() const {
        std::vector<std::string> calls;
        for (const auto& [method, args] : java->calls) {
            if (method != "afterSignIn") continue;
            // Joins text, kind and value with spaces, so the arguments "T", 1 and 4567 give "T 1
            // 4567". A type other than the expected one makes std::get throw, which fails the
            // test.
            calls.push_back(std::get<std::string>(args[0]) + " " +
                            std::to_string(std::get<std::int32_t>(args[1])) + " " +
                            std::to_string(std::get<std::int32_t>(args[2])));
        }
        return calls;
    }
};

TEST_F(PopupBoxTest, FlagsChooseTheButtonsAndTheBackKey) {
    struct Case {
        const char* name;
        int buttons;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        bool backCloses;
    };
    // OK takes precedence when both flags are set. The back key closes a box with exactly one of
    // the two flags; with both or neither it does nothing.
    const Case cases[] = {
        {"ok", BoxFlags::kOk, {"popup_btn_ok"}, {"popup_btn_no", "popup_btn_yes", "popup_close"}, true},
        {"no and yes",
         BoxFlags::kNoYes,
         {"popup_btn_no", "popup_btn_yes"},
         {"popup_btn_ok", "popup_close"},
         true},
        {"both flags",
         BoxFlags::kOk | BoxFlags::kNoYes,
         {"popup_btn_ok"},
         {"popup_btn_no", "popup_close"},
         false},
        {"none", 0, {"popup_close"}, {"popup_btn_ok", "popup_btn_no", "popup_btn_yes"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(ui::SceneId::kSingleSelect);
        PopupBox* box = open(c.buttons | BoxMessage::kSaveDone);
        for (const char* frame : c.shown) EXPECT_EQ(spritesOf(frame).size(), 1u) << frame;
        for (const char* frame : c.hidden) EXPECT_TRUE(spritesOf(frame).empty()) << frame;
        engine::Director::instance().backKey();
        frames(1);
        EXPECT_EQ(isOpen(box), !c.backCloses);
        // The screen is new in each case, so the count starts at zero and shows whether closing
        // was reported.
        EXPECT_EQ(screen->postPopups, c.backCloses ? 1 : 0);
    }
}

TEST_F(PopupBoxTest, CloseButtonOfABoxWithoutButtonsCloses) {
    PopupBox* box = open(BoxMessage::kNoSavedData);
    const auto found = spritesOf("popup_close");
    ASSERT_EQ(found.size(), 1u);
    auto* close = dynamic_cast<ui::SpriteButton*>(found.front());
    ASSERT_TRUE(close);
    // Pressed by a direct call. The back key leaves a box without flags open, so this button is
    // its way out.
    close->beginner();
    EXPECT_FALSE(isOpen(box));
    EXPECT_EQ(screen->postPopups, 1);
}

TEST_F(PopupBoxTest, TextShowsTheArgumentWithSeparatorsAndItsSign) {
    struct Case {
        int message;
        int argument;
        const char* text;
    };
    // The first three amounts show grouping, a kept minus sign and a number too short to group.
    // The last message has no directive, so its 99 appears nowhere.
    const Case cases[] = {
        {BoxMessage::kGiftRubies, 1234567, "You've obtained 1,234,567 rubies."},
        {BoxMessage::kGiftGold, -4321, "You've obtained -4,321 coins."},
        {BoxMessage::kRubiesBought, 30, "You have successfully purchased 30 Rubies."},
        {BoxMessage::kSaveDone, 99, "Save done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is made when the box is created, so the box need not be put on a screen.
        auto box = PopupBox::create(BoxFlags::kOk | c.message, c.argument);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), c.text);
    }
    setLanguage(1);
    // The language is read anew for each box: the one created after setLanguage(1) is Korean.
    EXPECT_EQ(PopupBox::create(BoxFlags::kOk | BoxMessage::kGiftGold, 1000)->text(),
              "코인 1,000개를 획득했습니다.");
}

TEST_F(PopupBoxTest, InvitationShowsTheNameAsItStands) {
    // A name full of directives. It may go into the text as an argument but must not be used as a
    // format itself, or its %s, %n and %d would be acted on instead of shown.
    services::invitationAlias = "Ace%s%n%d";
    auto box = PopupBox::create(BoxFlags::kNoYes | BoxMessage::kInvitation, 0);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "(Ace%s%n%d)\nyour friend invited you to multiplay. Do you agree?");
    // The alias is a global, so it is emptied for the tests that follow.
    services::invitationAlias.clear();
}

TEST_F(PopupBoxTest, MessageOutsideTheTableBuildsNoBox) {
    // kCount is the first number past the last message. For such numbers create() gives null
    // instead of a box with no text.
    EXPECT_FALSE(PopupBox::create(BoxFlags::kOk | BoxMessage::kCount, 0));
    EXPECT_FALSE(PopupBox::create(BoxFlags::kOk | 0xFFF, 0));
    EXPECT_TRUE(ui::PopupBoxCreate(BoxFlags::kOk | BoxMessage::kUnstableNetwork, 0));
}

TEST_F(PopupBoxTest, CloseGameQuestionShowsTheBannerUntilItGoes) {
    struct Case {
        const char* name;
        void (PopupBoxTest::*close)();
    };
    const Case cases[] = {
        {"no", &PopupBoxTest::tapNo},
        {"back key", &PopupBoxTest::backKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the box opens, since opening is what shows the banner.
        java->calls.clear();
        PopupBox* box = open(BoxFlags::kNoYes | BoxMessage::kCloseGame);
        EXPECT_EQ(java->count("showAd"), 1);
        EXPECT_EQ(java->count("hideAd"), 0);
        (this->*c.close)();
        EXPECT_FALSE(isOpen(box));
        EXPECT_EQ(java->count("hideAd"), 1);
    }
    // For any other message the sum has to be zero from opening to closing; kSaveDone stands for
    // them here.
    java->calls.clear();
    open(BoxFlags::kOk | BoxMessage::kSaveDone);
    tapFrame("popup_btn_ok");
    EXPECT_EQ(java->count("showAd") + java->count("hideAd"), 0);
}

TEST_F(PopupBoxTest, YesToClosingAndOkToMustUpdateEndTheApplication) {
    open(BoxFlags::kNoYes | BoxMessage::kCloseGame);
    tapFrame("popup_btn_yes");
    EXPECT_TRUE(engine::Director::instance().hasEnded());
    // hasEnded() stays true once set, so without the reset the second half would pass whatever the
    // OK button did.
    engine::Director::instance().reset();
    show(ui::SceneId::kMainMenu);
    EXPECT_EQ(PopupBox::checkVersion(kProgramVersion + 1, 0), 1);
    // checkVersion opened the box itself, without open(), so the time for the pop-in has to pass
    // here.
    frames(30);
    tapFrame("popup_btn_ok");
    EXPECT_TRUE(engine::Director::instance().hasEnded());
}

TEST_F(PopupBoxTest, CheckVersionOpensTheBoxTheVersionsAskFor) {
    struct Case {
        int required;
        int latest;
        int opened;  // the flags of the box, 0 none
    };
    // A required version above the program's own forces the update, even with 0 as the latest. A
    // higher latest version alone merely announces itself, and equal or lower numbers open
    // nothing.
    const Case cases[] = {
        {kProgramVersion, kProgramVersion, 0},
        {0, 0, 0},
        {kProgramVersion + 1, 0, BoxFlags::kOk | BoxMessage::kMustUpdate},
        {kProgramVersion, kProgramVersion + 1, BoxFlags::kOk | BoxMessage::kNewVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.required) + " " + std::to_string(c.latest));
        show(ui::SceneId::kMainMenu);
        EXPECT_EQ(PopupBox::checkVersion(c.required, c.latest), c.opened ? 1 : 0);
        // If no box was opened the topmost layer is something else, the cast gives null and the
        // flags count as 0.
        auto* box = dynamic_cast<PopupBox*>(ui::MenuScene::getPopup());
        EXPECT_EQ(box ? box->flags() : 0, c.opened);
    }
}

TEST_F(PopupBoxTest, YesToLeavingTheGameEndsItAndOpensThePlaneSelection) {
    // Registers the screen as the running game, which the answer is about to end.
    Recorded().gameplay = screen.get();
    open(BoxFlags::kNoYes | BoxMessage::kLeaveGame);
    // Empties the hook record, so that what is compared below comes from the Yes button and not
    // from opening the box.
    game::testhooks::TakeCalls();
    tapFrame("popup_btn_yes");
    EXPECT_EQ(game::testhooks::TakeCalls(), std::vector<std::string>{"GameEnd"});
    EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kSingleSelect});
}

TEST_F(PopupBoxTest, SignInAsksForTheFollowUpOfItsArgument) {
    // Three different numbers, so that a row of the table shows which field its value was taken
    // from: 4567 the last score, 3 the plane, 890 the total.
    storage::gameInfo->lastScore = 4567;
    storage::userInfo->planeChosen = 3;
    storage::userInfo->totalpt = 890;
    const std::string single(services::SingleBoard());
    const std::string multi(services::MultiBoard());
    struct Case {
        int argument;
        std::vector<std::string> afterSignIn;  // text, kind, value
    };
    // The argument names what the player wanted before signing in. -1 asks for no follow-up, yet
    // the sign-in itself still starts.
    const Case cases[] = {
        {0, {" 5 0"}},  {1, {" 4 0"}},
        {2, {" 8 0"}},  {3, {single + " 1 4567"}},
        {4, {" 7 3"}},  {5, {multi + " 1 890"}},
        {6, {" 10 0"}}, {7, {" 11 0"}},
        {8, {" 12 0"}}, {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        show(ui::SceneId::kMainMenu);
        java->calls.clear();
        PopupBox* box = open(BoxFlags::kNoYes | BoxMessage::kSignInFirst, c.argument);
        tapFrame("popup_btn_yes");
        EXPECT_FALSE(isOpen(box));
        EXPECT_EQ(signInCalls(), c.afterSignIn);
        EXPECT_EQ(java->count("gameServicesSignIn"), 1);
        EXPECT_TRUE(screen->m_busy) << "the busy overlay waits for the sign-in";
        // The layer below is not told that the box closed; it stays busy while the sign-in is
        // pending.
        EXPECT_EQ(screen->postPopups, 0);
    }
}

TEST_F(PopupBoxTest, LostRoomOkLeavesTheGameUnlessOnTheMultiplayerSelection) {
    struct Case {
        const char* name;
        int screenId;
        bool gameplay;
        std::vector<std::string> hooks;
        std::vector<int> loads;
    };
    // On the multiplayer selection the box just closes. Elsewhere OK leads to the quick match, and
    // the game is ended first if one is running, so the result screen calls no hook.
    const Case cases[] = {
        {"multiplayer selection", ui::SceneId::kMultiSelect, false, {}, {}},
        {"game", ui::SceneId::kHeadUpDisplay, true, {"GameEnd"}, {ui::SceneCode::kMultiQuickMatch}},
        {"multiplayer result", ui::SceneId::kMultiResult, false, {}, {ui::SceneCode::kMultiQuickMatch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.screenId);
        // Reset after show(), so that neither its loads nor the gameplay pointer of the case
        // before remain; the pointer is then set to the new screen.
        Recorded() = {};
        if (c.gameplay) Recorded().gameplay = screen.get();
        PopupBox* box = open(BoxFlags::kOk | BoxMessage::kRoomLost);
        game::testhooks::TakeCalls();
        tapFrame("popup_btn_ok");
        EXPECT_FALSE(isOpen(box));
        EXPECT_EQ(game::testhooks::TakeCalls(), c.hooks);
        EXPECT_EQ(Recorded().loads, c.loads);
        // Gameplay is resumed exactly when a scene is loaded, so a paused state does not follow
        // the player out.
        EXPECT_EQ(Recorded().gameplayResumes, c.loads.empty() ? 0 : 1);
        EXPECT_EQ(screen->postPopups, 0);
    }
}

TEST_F(PopupBoxTest, InvitationYesJoinsAndNoDeclines) {
    open(BoxFlags::kNoYes | BoxMessage::kInvitation);
    tapFrame("popup_btn_no");
    EXPECT_EQ(screen->postPopups, 1);
    EXPECT_TRUE(Recorded().loads.empty());
    open(BoxFlags::kNoYes | BoxMessage::kInvitation);
    tapFrame("popup_btn_yes");
    EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kMultiInbox});
    // Still the 1 from the No above: the count was not reset, so this shows that Yes adds nothing
    // to it.
    EXPECT_EQ(screen->postPopups, 1);
}

TEST_F(PopupBoxTest, OtherAnswersCloseTheBoxAndTellTheLayerBelow) {
    struct Case {
        int flags;
        const char* button;
        int postPopups;
    };
    // Four of the answers are reported to the layer below; Yes to a new version closes the box
    // without that report.
    const Case cases[] = {
        {BoxFlags::kOk | BoxMessage::kNetworkFailed, "popup_btn_ok", 1},
        {BoxFlags::kNoYes | BoxMessage::kSaveQuestion, "popup_btn_no", 1},
        {BoxFlags::kNoYes | BoxMessage::kLeaveGame, "popup_btn_no", 1},
        {BoxFlags::kNoYes | BoxMessage::kNewVersion, "popup_btn_yes", 0},
        {BoxFlags::kNoYes | BoxMessage::kNoNetwork, "popup_btn_yes", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        show(ui::SceneId::kSingleSelect);
        PopupBox* box = open(c.flags);
        tapFrame(c.button);
        EXPECT_FALSE(isOpen(box));
        EXPECT_EQ(screen->postPopups, c.postPopups);
        // The box going away has to leave the screen able to take touches again, whether or not it
        // was told.
        EXPECT_TRUE(screen->m_touchOn);
        EXPECT_TRUE(Recorded().loads.empty());
    }
}

TEST_F(PopupBoxTest, FitsEveryWindowInEveryLanguage) {
    for (const testing::WindowSize& window : testing::kWindowSizes) {
        useWindow(window.width, window.height);
        for (int language = 0; language < kLanguages; ++language) {
            SCOPED_TRACE(std::string(window.name) + " language " + std::to_string(language));
            setLanguage(language);
            for (const int flags :
                 {BoxFlags::kNoYes | BoxMessage::kSaveQuestion, BoxFlags::kOk | BoxMessage::kSaveNotice}) {
                show(ui::SceneId::kMainMenu);
                PopupBox* box = open(flags, 0);
                ASSERT_TRUE(box);
                const auto buttons = flags & BoxFlags::kOk
                                         ? std::vector<const char*>{"popup_btn_ok"}
                                         : std::vector<const char*>{"popup_btn_no", "popup_btn_yes"};
                const auto [panelLow, panelHigh] = panelCorners(*box);
                // Collects the highest upper edge among the buttons. With y growing upwards, the
                // text has to start above it.
                engine::Vec2 top{0, 0};
                for (const char* frame : buttons) {
                    EXPECT_TRUE(insideWindow(frame));
                    const auto [buttonLow, buttonHigh] = drawnCorners(*spritesOf(frame).front());
                    top.y = std::max(top.y, buttonHigh.y);
                    EXPECT_GT(buttonLow.y, panelLow.y) << frame << " lies on the panel";
                    EXPECT_GT(buttonLow.x, panelLow.x) << frame;
                    EXPECT_LT(buttonHigh.x, panelHigh.x) << frame;
                }
                // The text is checked on all sides: below the panel's upper edge, above the
                // buttons and within the window's width.
                const auto [low, high] = textCorners(*box);
                EXPECT_LT(high.y, panelHigh.y) << "the text lies on the panel";
                EXPECT_GT(low.y, top.y) << "the text stands clear above the buttons";
                EXPECT_GE(low.x, 0);
                EXPECT_LE(high.x, static_cast<float>(window.width));
                // Guards the checks before it, since a label of no height could satisfy them
                // without showing anything.
                EXPECT_GT(high.y - low.y, 10) << "the text shows";
                // One picture per window and language is written, from the box with two buttons.
                if (flags & BoxFlags::kNoYes)
                    writePng("popup_box_" + std::string(window.name) + "_" + std::to_string(language));
            }
        }
    }
}

}  // namespace
}  // namespace scenes
