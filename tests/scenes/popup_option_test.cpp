/*
 * Drives the options popup by taps on its sprites and checks what follows: the sprites on screen,
 * the settings in memory and in the file, the calls to Java and the audio player, and the counters
 * in Recorded(). Tests open the popup through openOn, which first clears Recorded(), then shows a
 * menu or the gameplay layer, since that choice decides the entries offered and whether a switch
 * rebuilds the game's controls. Settings live in the global user record and the save manager, so a
 * test sets them before opening the popup. Reading the file goes through the same globals, which
 * is why the helpers put the live values back afterwards.
 */
#include "scenes/popup_option.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arcade/sound.h"
#include "engine/nine_slice.h"
#include "platform/audio.h"
#include "scenes/popup_box.h"
#include "screen_fixture.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

class PopupOptionTest : public ScreenFixture {
  protected:
    // Shows a screen of `sceneId` (the gameplay layer when `gameplay`) and opens the popup on it.
    PopupOption* openOn(int sceneId, bool gameplay = false) {
        // Cleared before the screen is built, so the counts of an earlier loop pass are gone,
        // while anything recorded during the opening itself still counts.
        Recorded() = {};
        if (gameplay) {
            showGameplay();
        } else {
            show(sceneId);
        }
        auto popup = PopupOption::create();
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        screen->addPopup(popup, ui::SceneId::kOptions);
        frames(30);
        // The local reference ends here, so the raw pointer is good only while the screen keeps
        // the popup. A test that closes the popup and still looks at it must take its own RefPtr
        // first.
        return popup.get();
    }
    static bool shown(const char* frame) { return !spritesOf(frame).empty(); }
    // Takes the first direct child that is a nine-slice sprite and divides by the menu scale, so
    // that the expected heights do not depend on the window. Without such a child it returns 0,
    // which matches no expected height.
    static float panelHeight(const PopupOption& popup) {
        for (const auto& child : popup.children())
            if (const auto* panel = dynamic_cast<const engine::NineSliceSprite*>(child.get()))
                return panel->preferredSize().height / ui::CVDNGrp::fMenuRate;
        return 0;
    }
    // The settings as the settings file has them now.
    static storage::UserInfo savedUser() {
        // Loading overwrites the live record, so it is copied first and put back before returning.
        // Otherwise a comparison of saved with live values would compare the file with itself.
        const storage::UserInfo now = *storage::userInfo;
        storage::SaveManager::getInstance()->loadDataStruct();
        const storage::UserInfo saved = *storage::userInfo;
        *storage::userInfo = now;
        return saved;
    }
    // Works like savedUser for the sound flag, which the save manager holds itself. Only that flag
    // is put back afterwards.
    static bool savedSound() {
        storage::SaveManager* saves = storage::SaveManager::getInstance();
        const bool now = saves->soundDevice;
        saves->loadDataStruct();
        const bool saved = saves->soundDevice;
        saves->soundDevice = now;
        return saved;
    }
};

// The save entry appears on the main menu alone and makes the panel 68 units taller there, 468
// against 400. The second case expects poption_save gone right after the first has shown it, so
// nothing of the earlier popup may still be found.
TEST_F(PopupOptionTest, EntriesAndPanelFollowTheScreenBelow) {
    struct Case {
        const char* name;
        int screenId;
        bool gameplay;
        std::vector<const char*> shownFrames;
        std::vector<const char*> hiddenFrames;
        float height;
    };
    const Case cases[] = {
        {"main menu",
         ui::SceneId::kMainMenu,
         false,
         {"poption_mainmenu", "poption_save"},
         {"poption_singlemenu"},
         468},
        {"other menu",
         ui::SceneId::kSingleSelect,
         false,
         {"poption_mainmenu"},
         {"poption_save", "poption_singlemenu"},
         400},
        {"game",
         ui::SceneId::kHeadUpDisplay,
         true,
         {"poption_singlemenu"},
         {"poption_save", "poption_mainmenu"},
         400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupOption* popup = openOn(c.screenId, c.gameplay);
        ASSERT_TRUE(popup);
        for (const char* frame :
             {"poption_sound", "poption_sensitivity", "poption_button", "poption_control", "poption_close"})
            EXPECT_TRUE(shown(frame)) << frame;
        for (const char* frame : c.shownFrames) EXPECT_TRUE(shown(frame)) << frame;
        for (const char* frame : c.hiddenFrames) EXPECT_FALSE(shown(frame)) << frame;
        EXPECT_FLOAT_EQ(panelHeight(*popup), c.height);
    }
}

TEST_F(PopupOptionTest, EachSwitchStepsItsSettingShowsItAndSavesIt) {
    struct Case {
        const char* button;
        const char* caption;  // with the value as its last digit
        // Returns a reference, so one lambda both writes the start value and reads the result
        // after a tap.
        std::function<int&()> setting;
        int start;
        std::vector<int> steps;
    };
    storage::UserInfo& user = *storage::userInfo;
    // Speed runs through five values: from 0 the taps give 1, 2, 3, 4 and then 0 again. The other
    // two switch between 0 and 1. The rows starting at 9, 5 and -3 hold values outside those
    // ranges, and one tap must bring them to 0 rather than count on from them.
    const Case cases[] = {
        {"poption_sensitivity",
         "poption_text_sense0",
         [&]() -> int& { return user.option_speed; },
         0,
         {1, 2, 3, 4, 0, 1}},
        {"poption_sensitivity", "poption_text_sense0", [&]() -> int& { return user.option_speed; }, 9, {0}},
        {"poption_button",
         "poption_text_button0",
         [&]() -> int& { return user.option_button; },
         0,
         {1, 0, 1}},
        {"poption_button", "poption_text_button0", [&]() -> int& { return user.option_button; }, 5, {0}},
        {"poption_control",
         "poption_text_control0",
         [&]() -> int& { return user.option_control; },
         1,
         {0, 1}},
        {"poption_control", "poption_text_control0", [&]() -> int& { return user.option_control; }, -3, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.start));
        // Set before the popup opens, so that the popup is built from this value and the first tap
        // steps on from it.
        c.setting() = c.start;
        openOn(ui::SceneId::kSingleSelect);
        int previous = c.start;
        for (const int expected : c.steps) {
            tapFrame(c.button);
            EXPECT_EQ(c.setting(), expected);
            EXPECT_TRUE(shown(ui::strKind(c.caption, static_cast<std::int8_t>(expected))));
            // The old caption must go as the new one comes. No step in the table repeats the value
            // before it, so this check and the one above never ask for the same frame.
            EXPECT_FALSE(shown(ui::strKind(c.caption, static_cast<std::int8_t>(previous))));
            previous = expected;
        }
        // Read after the last tap. The long rows end on 1, so a file still holding the starting 0
        // of speed or button would fail the comparison.
        const storage::UserInfo saved = savedUser();
        EXPECT_EQ(saved.option_speed, user.option_speed);
        EXPECT_EQ(saved.option_button, user.option_button);
        EXPECT_EQ(saved.option_control, user.option_control);
    }
}

TEST_F(PopupOptionTest, SoundSwitchShowsAndSavesTheSound) {
    storage::SaveManager::getInstance()->soundDevice = true;
    openOn(ui::SceneId::kMainMenu);
    EXPECT_TRUE(shown("poption_text_sound1"));
    for (const bool expected : {false, true, false}) {
        tapFrame("poption_sound");
        EXPECT_EQ(storage::SaveManager::getInstance()->soundDevice, expected);
        EXPECT_TRUE(shown(expected ? "poption_text_sound1" : "poption_text_sound0"));
        EXPECT_FALSE(shown(expected ? "poption_text_sound0" : "poption_text_sound1"));
        EXPECT_EQ(savedSound(), expected);
    }
    // The last pass leaves the sound off in a singleton, so it is turned on again rather than left
    // off for whatever runs next.
    storage::SaveManager::getInstance()->soundDevice = true;
}

// Counts what the sound module asks of the audio player.
class CountingAudio final : public platform::AudioPlayer {
  public:
    void playBackgroundMusic(const std::string&, bool) override { ++tunesStarted; }
    void stopBackgroundMusic() override { ++tunesStopped; }
    void setBackgroundMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void playEffect(const std::string&) override {}
    void playEffect(const std::string&, float) override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
    // Each case makes a new player, so both counts start at 0.
    int tunesStarted = 0;
    int tunesStopped = 0;
};

// Turning the sound on starts the tune in NowPlayMusic, if there is one: 3 gives one start,
// kNoMusic gives none. Turning it off starts nothing.
TEST_F(PopupOptionTest, TurningTheSoundOnRestartsTheCurrentTuneOnly) {
    struct Case {
        const char* name;
        std::int8_t tune;
        bool soundBefore;
        int started;
    };
    const Case cases[] = {
        {"on during a stage", 3, false, 1},
        {"on without a tune", arcade::kNoMusic, false, 0},
        {"off during a stage", 3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage::SaveManager::getInstance()->soundDevice = c.soundBefore;
        arcade::NowPlayMusic = c.tune;
        openOn(ui::SceneId::kSingleSelect);
        CountingAudio audio;
        // Installed only after the popup is open, so that the counts hold what the tap causes and
        // not what opening the screen played.
        platform::SetAudio(&audio);
        tapFrame("poption_sound");
        // The player is a local of this loop pass, so it is taken out before it is destroyed;
        // otherwise the audio module would keep a dangling pointer.
        platform::SetAudio(nullptr);
        EXPECT_EQ(audio.tunesStarted, c.started);
        EXPECT_GE(audio.tunesStopped, 1);
        // Switching the sound leaves the current tune noted even when it goes off, which is what
        // lets a later switch to on find the tune to restart.
        EXPECT_EQ(arcade::NowPlayMusic, c.tune);
    }
    storage::SaveManager::getInstance()->soundDevice = true;
    arcade::NowPlayMusic = arcade::kNoMusic;
}

TEST_F(PopupOptionTest, OverTheGameTheSwitchesRebuildItsControls) {
    struct Case {
        const char* name;
        const char* button;
        int control;
        bool gameplay;
        int controlRebuilds;
        int buttonRebuilds;
    };
    // The control column is the setting before the tap. A sensitivity change rebuilds the controls
    // only when it is 1; a layout change rebuilds the buttons in both modes and, with 1, the
    // controls too. On a menu there is nothing to rebuild, so both counts stay 0.
    const Case cases[] = {
        {"sensitivity, drag", "poption_sensitivity", 0, true, 0, 0},
        {"sensitivity, pad", "poption_sensitivity", 1, true, 1, 0},
        {"layout, drag", "poption_button", 0, true, 0, 1},
        {"layout, pad", "poption_button", 1, true, 1, 1},
        {"control", "poption_control", 0, true, 1, 0},
        {"layout on a menu", "poption_button", 1, false, 0, 0},
        {"control on a menu", "poption_control", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage::userInfo->option_control = c.control;
        openOn(c.gameplay ? ui::SceneId::kHeadUpDisplay : ui::SceneId::kSingleSelect, c.gameplay);
        tapFrame(c.button);
        EXPECT_EQ(Recorded().controlRebuilds, c.controlRebuilds);
        EXPECT_EQ(Recorded().buttonRebuilds, c.buttonRebuilds);
    }
}

TEST_F(PopupOptionTest, ClosingAlwaysLetsTheGameRunAgain) {
    struct Case {
        const char* name;
        bool gameplay;
        bool backKey;
    };
    const Case cases[] = {{"close over the game", true, false},
                          {"back key over the game", true, true},
                          {"close on a menu", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An own reference keeps the popup alive past its closing, so that its parent and
        // reference count can still be read.
        engine::RefPtr<PopupOption> popup(
            openOn(c.gameplay ? ui::SceneId::kHeadUpDisplay : ui::SceneId::kMainMenu, c.gameplay));
        java->calls.clear();
        if (c.backKey) {
            engine::Director::instance().backKey();
            frames(1);
        } else {
            tapFrame("poption_close");
        }
        // Expected on the menu as well: closing resumes the game without regard to the screen
        // below.
        EXPECT_EQ(Recorded().gameplayResumes, 1);
        EXPECT_EQ(screen->postPopups, 1);
        EXPECT_TRUE(ui::MenuScene::popupArray.empty());
        EXPECT_EQ(popup->parent(), nullptr);
        EXPECT_EQ(java->count("hideAd"), 0) << "the banner stays while the popup lives";
        // One reference left means the screen has let go, so the reset below destroys the popup.
        // The hideAd count going from 0 to 1 across it ties hiding the banner to destruction, not
        // to closing.
        EXPECT_EQ(popup->referenceCount(), 1);
        popup.reset();
        EXPECT_EQ(java->count("hideAd"), 1);
    }
}

TEST_F(PopupOptionTest, LeavingTheGameAsksFirst) {
    PopupOption* popup = openOn(ui::SceneId::kHeadUpDisplay, true);
    tapFrame("poption_singlemenu");
    auto* box = dynamic_cast<PopupBox*>(ui::MenuScene::getPopup());
    ASSERT_TRUE(box);
    // The flags hold the button set and the message in one value, so this checks both at once.
    EXPECT_EQ(box->flags(), BoxFlags::kNoYes | BoxMessage::kLeaveGame);
    EXPECT_EQ(box->parent(), popup);
}

TEST_F(PopupOptionTest, MainMenuEntryLoadsTheMainMenu) {
    openOn(ui::SceneId::kSingleSelect);
    tapFrame("poption_mainmenu");
    // One tap loads the menu with no question in between, unlike leaving a game.
    EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kMainMenu});
}

TEST_F(PopupOptionTest, CloudSaveNeedsTheSignIn) {
    PopupOption* popup = openOn(ui::SceneId::kMainMenu);
    // Set after the popup is open: the sign-in is asked for at the tap, not when the popup is
    // built.
    java->answers["isSignedIn"] = false;
    tapFrame("poption_save");
    auto* box = dynamic_cast<PopupBox*>(ui::MenuScene::getPopup());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->flags(), BoxFlags::kNoYes | BoxMessage::kSignInFirst);
    EXPECT_EQ(box->argument(), -1);
    EXPECT_EQ(box->parent(), popup);

    const engine::RefPtr<PopupOption> held(openOn(ui::SceneId::kMainMenu));
    java->answers["isSignedIn"] = true;
    tapFrame("poption_save");
    EXPECT_EQ(held->parent(), nullptr) << "the options popup gives way to the cloud save";
    // Giving way to another popup is no return to the screen, so the screen is not told that its
    // popups are over, as it is after a plain close.
    EXPECT_EQ(screen->postPopups, 0);
}

TEST_F(PopupOptionTest, ShowsTheBannerWhileOpen) {
    // Cleared before opening, because showAd is expected from the opening itself.
    java->calls.clear();
    openOn(ui::SceneId::kMainMenu);
    EXPECT_EQ(java->count("showAd"), 1);
    EXPECT_EQ(java->count("hideAd"), 0);
}

TEST_F(PopupOptionTest, FitsEveryWindow) {
    for (const testing::WindowSize& window : testing::kWindowSizes) {
        SCOPED_TRACE(window.name);
        // The window changes before the popup is opened, so each popup is laid out for the size
        // under test.
        useWindow(window.width, window.height);
        for (const bool gameplay : {false, true}) {
            openOn(gameplay ? ui::SceneId::kHeadUpDisplay : ui::SceneId::kMainMenu, gameplay);
            for (const char* frame :
                 {"poption_sound", "poption_sensitivity", "poption_button", "poption_control",
                  "poption_close", gameplay ? "poption_singlemenu" : "poption_save"})
                EXPECT_TRUE(insideWindow(frame));
            writePng(std::string("popup_option_") + window.name + (gameplay ? "_game" : "_menu"));
        }
    }
}

}  // namespace
}  // namespace scenes
