/*
 * Checks the games service popup signed in and signed out: its look, what its buttons do, its
 * captions and how it closes. The account state is a faked Java answer to isSignedIn, which open
 * sets before it creates the popup. Taps are then judged by the Java calls recorded, by the
 * loading scenes in Recorded() and by the box on top of the popup stack. Changing the answer under
 * an open popup does not alter its look at once; the buttons follow when the refresh runs.
 */
#include "scenes/popup_login.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/label_ttf.h"
#include "engine/shader_cache.h"
#include "scenes/popup_box.h"
#include "screen_fixture.h"
#include "ui/metrics.h"
#include "ui/sprite_button.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

// The order matters: the caption test pairs these frames by index with its list of texts.
constexpr const char* kServiceFrames[] = {"plogin_leader", "plogin_achieve", "plogin_quick", "plogin_friends",
                                          "plogin_invitation"};
// A box's flags carry its button set and its message in one number, so tests compare the two
// together.
constexpr int kSignInNotice = BoxFlags::kOk | BoxMessage::kSignInFirst;
// Continuation code handed to afterSignIn when sign-in is tapped; the test later passes the same
// number to loginCall to play the service's answer.
constexpr int kRefreshAfterSignIn = 9;

class PopupLoginTest : public ScreenFixture {
  protected:
    // Opens the popup on a screen with the bottom bar, signed in or not.
    PopupLogin* open(bool signedIn) {
        // The recorder is global, so loads left by an earlier round have to be wiped before this
        // one is judged.
        Recorded() = {};
        setSignedIn(signedIn);
        show(ui::SceneId::kSingleSelect);
        screen->MenuUIInit(ui::BarMode::kWithBottom);
        auto popup = PopupLogin::create();
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        screen->addPopup(popup, ui::SceneId::kGamesService);
        frames(30);
        // Drops the calls made while the popup was opening, so later counts cover just what the
        // test itself sets off.
        java->calls.clear();
        return popup.get();
    }
    void setSignedIn(bool on) { java->answers["isSignedIn"] = services::JavaValue{on}; }

    static bool shown(const char* frame) { return !spritesOf(frame).empty(); }
    // Gives null both when the frame is not drawn and when the sprite found is not a button. If
    // several sprites share the frame, the first is taken.
    static ui::SpriteButton* button(const char* frame) {
        const auto found = spritesOf(frame);
        return found.empty() ? nullptr : dynamic_cast<ui::SpriteButton*>(found.front());
    }
    // Labels come back in child order, a label ahead of anything below it, and the caption test
    // relies on this to tell the edge from the letters. A missing button gives an empty list.
    static std::vector<engine::LabelTTF*> captions(const char* frame) {
        std::vector<engine::LabelTTF*> found;
        if (ui::SpriteButton* face = button(frame)) collect(*face, found);
        return found;
    }
    // The box on top of the popup stack, if the top is one.
    static PopupBox* topBox() {
        return ui::MenuScene::popupArray.empty() ? nullptr
                                                 : dynamic_cast<PopupBox*>(ui::MenuScene::popupArray.back());
    }
    // Asks for the flag and the overlay node together, so a false result means that at least one
    // of them is gone, not necessarily both.
    bool busy() const { return screen->m_busy && screen->childByTag(ui::kNetworkLayerTag) != nullptr; }

    // Every service button bright and in colour when signed in, else dimmed and grey; either way it takes
    // touches, and its captions follow its opacity.
    static void expectServices(bool signedIn) {
        const auto* grey = engine::ShaderCache::instance().programForKey(engine::kShaderPositionTextureGray);
        for (const char* frame : kServiceFrames) {
            SCOPED_TRACE(frame);
            ui::SpriteButton* face = button(frame);
            // A failed ASSERT here leaves this helper only; the calling test carries on with its
            // next statement.
            ASSERT_TRUE(face);
            EXPECT_TRUE(face->isEnabled());
            EXPECT_EQ(face->opacity(), signedIn ? 255 : 100);
            // The grey program must be in use exactly when signed out, so a button left grey after
            // signing in fails as well.
            EXPECT_EQ(face->shaderProgram() == grey, !signedIn);
            for (const engine::LabelTTF* caption : captions(frame))
                EXPECT_EQ(caption->opacity(), signedIn ? 255 : 100);
        }
        EXPECT_EQ(shown("plogin_signin"), !signedIn);
        EXPECT_EQ(shown("plogin_signout"), signedIn);
    }

  private:
    static void collect(engine::Node& node, std::vector<engine::LabelTTF*>& found) {
        for (const auto& child : node.children()) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child.get())) found.push_back(label);
            collect(*child, found);
        }
    }
};

// Opens signed in first and signed out second, so the second round also shows that the look is
// worked out anew for a new popup.
TEST_F(PopupLoginTest, TheAccountDecidesTheLook) {
    for (const bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        ASSERT_TRUE(open(signedIn));
        expectServices(signedIn);
    }
}

TEST_F(PopupLoginTest, EachServiceButtonAnswersSignedInOrWithTheSignInNotice) {
    struct Case {
        const char* frame;
        const char* serviceCall;  // the service's method when signed in, or none
        int sceneCode;            // the loading scene's code when signed in, or 0
        int noticeArgument;
    };
    // A service button either calls a Java method or loads a scene, and the unused column holds
    // null or 0. Signed in, plogin_friends must load kMultiFriends; signed out, it must open the
    // notice with argument 6 and load nothing.
    const Case cases[] = {
        {"plogin_leader", "showLeaderboards", 0, 0},
        {"plogin_achieve", "showAchievements", 0, 1},
        {"plogin_quick", nullptr, ui::SceneCode::kMultiQuickMatch, 2},
        {"plogin_friends", nullptr, ui::SceneCode::kMultiFriends, 6},
        {"plogin_invitation", nullptr, ui::SceneCode::kMultiInbox, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        {
            SCOPED_TRACE("signed in");
            ASSERT_TRUE(open(true));
            tapFrame(c.frame);
            EXPECT_FALSE(topBox());
            if (c.serviceCall) {
                EXPECT_EQ(java->count(c.serviceCall), 1);
            }
            // A code of 0 stands for no load at all, so the expected list is empty rather than a
            // list holding 0.
            EXPECT_EQ(Recorded().loads, c.sceneCode ? std::vector<int>{c.sceneCode} : std::vector<int>{});
        }
        {
            SCOPED_TRACE("signed out");
            ASSERT_TRUE(open(false));
            tapFrame(c.frame);
            PopupBox* box = topBox();
            ASSERT_TRUE(box) << "the dimmed button still answers";
            EXPECT_EQ(box->flags(), kSignInNotice);
            EXPECT_EQ(box->argument(), c.noticeArgument);
            // The three counts are added up, so the sum is zero only if none of the methods was
            // called: the notice must not start a sign-in by itself.
            EXPECT_EQ(java->count("showLeaderboards") + java->count("showAchievements") +
                          java->count("gameServicesSignIn"),
                      0);
            EXPECT_TRUE(Recorded().loads.empty());
            // OK takes the notice off the stack but leaves the login popup beneath it, still
            // dimmed.
            tapFrame("popup_btn_ok");
            EXPECT_FALSE(topBox());
            EXPECT_TRUE(shown(c.frame)) << "OK leaves the popup as it was";
            expectServices(false);
        }
    }
}

TEST_F(PopupLoginTest, SigningInWaitsForTheAnswerThenRefreshesThePopupAndTheBar) {
    PopupLogin* popup = open(false);
    ASSERT_TRUE(popup);
    tapFrame("plogin_signin");
    EXPECT_TRUE(busy());
    // These two checks must be fatal, because the lookup below returns the end iterator for a
    // method that was not called, and that must not be dereferenced.
    ASSERT_EQ(java->count("afterSignIn"), 1);
    ASSERT_EQ(java->count("gameServicesSignIn"), 1);
    const auto at = [&](std::string_view method) {
        return std::ranges::find_if(java->calls, [&](const auto& call) { return call.first == method; });
    };
    // Comparing the iterators compares the places of the two calls in the recorded list, so a
    // smaller one means an earlier call.
    EXPECT_LT(at("afterSignIn"), at("gameServicesSignIn")) << "the continuation is asked for first";
    EXPECT_EQ(at("afterSignIn")->second,
              (std::vector<services::JavaValue>{std::string(), std::int32_t{kRefreshAfterSignIn},
                                                std::int32_t{0}}));

    // The service answers: signed in, continuing with the refresh, which also ends the overlay.
    setSignedIn(true);
    screen->loginCall(kRefreshAfterSignIn);
    frames(1);
    expectServices(true);
    // The bar belongs to the screen and not to the popup, so its icon is checked separately.
    EXPECT_TRUE(shown("ui_gplus1"));
    EXPECT_FALSE(shown("ui_gplus0"));
    EXPECT_FALSE(busy());
}

TEST_F(PopupLoginTest, SigningOutShowsTheOverlayForASecondThenDimsTheButtons) {
    ASSERT_TRUE(open(true));
    tapFrame("plogin_signout");
    EXPECT_EQ(java->count("gameServicesSignOut"), 1);
    // The account answer changes while the overlay is up, yet the buttons must stay bright until
    // it ends.
    setSignedIn(false);
    EXPECT_TRUE(busy());
    seconds(0.4f);  // the tap's own frames took half a second
    EXPECT_TRUE(busy());
    expectServices(true);
    // With the half second of the tap this makes 0.5 + 0.4 + 0.2 = 1.1 seconds. The check before
    // it stood at 0.9, so the two checks lie on either side of the one-second limit.
    seconds(0.2f);
    EXPECT_FALSE(busy());
    expectServices(false);
    EXPECT_TRUE(shown("ui_gplus0"));
}

TEST_F(PopupLoginTest, CaptionsAreInThePlayersLanguageAtItsSize) {
    struct Case {
        int language;
        float size;
        std::vector<std::string> texts;  // leaderboard, achievements, quick match, friends, invitations
    };
    // The texts are compared character by character, and the trailing space in the friend caption
    // of language 7 is part of the expected string. Font sizes are in design units and differ by
    // language.
    const Case cases[] = {
        {0, 30, {"Leaderboard", "Achievements", "Multiplayer", "Invite friend", "Invitations"}},
        {1, 34, {"리더보드", "업적", "멀티플레이", "친구초대", "초대장"}},
        {3, 30, {"リーダーボード", "実績", "マルチプレイ", "友人を招待", "招待状"}},
        {5, 27, {"Bestenlisten", "Erfolge", "Multiplayer", "Freund einladen", "Einladungen"}},
        {7, 27, {"Рейтинг игроков", "достижениям", "мультиплеера", "Пригласить друга ", "Приглашения"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        setLanguage(c.language);
        ASSERT_TRUE(open(true));
        // The popup's scale is already worked into the font size, so the label is expected to hold
        // 34 times both factors for language 1, not 34.
        const float drawnSize = c.size * ui::CVDNGrp::fMenuRate * ui::CVDNGrp::fMenuScaleY;
        for (std::size_t i = 0; i < std::size(kServiceFrames); ++i) {
            SCOPED_TRACE(kServiceFrames[i]);
            const auto labels = captions(kServiceFrames[i]);
            ASSERT_EQ(labels.size(), 2u) << "the engraved edge and the letters";
            for (const engine::LabelTTF* label : labels) {
                EXPECT_EQ(label->string(), c.texts[i]);
                EXPECT_FLOAT_EQ(label->fontSize(), drawnSize);
            }
            // The edge comes first among the button's labels and the letters second; swapping the
            // two children would fail here.
            EXPECT_EQ(labels[0]->color(), (engine::Color3{162, 153, 123}));
            EXPECT_EQ(labels[1]->color(), (engine::Color3{0, 0, 0}));
        }
    }
}

// Every caption of every language stays on its name plate, short of the plate's chevron.
TEST_F(PopupLoginTest, EveryCaptionFitsItsPlate) {
    // In design units, hence the scaling by fMenuRate before it is taken off the plate's right
    // edge, which is in window units. If the rate were 0.5, a caption would have to end more than
    // 26 units short of that edge.
    constexpr float kChevronRoom = 52;
    for (int language = 0; language < services::kLanguageCount; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        setLanguage(language);
        ASSERT_TRUE(open(true));
        for (const char* frame : kServiceFrames) {
            SCOPED_TRACE(frame);
            const auto [plateLow, plateHigh] = drawnCorners(*button(frame));
            for (const engine::LabelTTF* label : captions(frame)) {
                const auto [low, high] = drawnCorners(*label);
                EXPECT_LT(high.x, plateHigh.x - kChevronRoom * ui::CVDNGrp::fMenuRate) << label->string();
                EXPECT_GT(low.y, plateLow.y);
                EXPECT_LT(high.y, plateHigh.y);
            }
        }
        writePng("popup_login_language" + std::to_string(language));
    }
}

TEST_F(PopupLoginTest, FitsEveryWindowSignedInAndOut) {
    for (const auto& window : testing::kWindowSizes) {
        useWindow(window.width, window.height);
        // Both states are tried in each window because the sign-in and sign-out buttons are
        // different frames and just one of them is drawn at a time.
        for (const bool signedIn : {true, false}) {
            SCOPED_TRACE(std::string(window.name) + (signedIn ? " signed in" : " signed out"));
            ASSERT_TRUE(open(signedIn));
            for (const char* frame : kServiceFrames) EXPECT_TRUE(insideWindow(frame));
            EXPECT_TRUE(insideWindow(signedIn ? "plogin_signout" : "plogin_signin"));
            EXPECT_TRUE(insideWindow("popup_close"));
            writePng(std::string("popup_login_") + window.name + (signedIn ? "_in" : "_out"));
        }
    }
}

TEST_F(PopupLoginTest, TheCloseButtonAndTheBackKeyClose) {
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "back key" : "close button");
        ASSERT_TRUE(open(true));
        if (byBack) {
            engine::Director::instance().backKey();
            // The back key is sent straight to the director, so the frames in which the popup
            // closes have to be run here; tapFrame runs frames of its own.
            frames(30);
        } else {
            tapFrame("popup_close");
        }
        EXPECT_TRUE(ui::MenuScene::popupArray.empty());
        EXPECT_FALSE(shown("plogin_leader"));
    }
}

}  // namespace
}  // namespace scenes
