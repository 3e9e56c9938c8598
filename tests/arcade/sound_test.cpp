/*
 * Checks the sound layer by installing a player that records its calls as text and comparing those
 * lines with the expected ones. Within a frame, Effect() plays one immediate effect at once and
 * holds deferred ones back until EffectPost(), which plays one if no immediate effect has played.
 * Music requests stop the current tune, start the new one, and record its number in NowPlayMusic.
 * The player, the save manager's sound switch and gameInfo are global, so the fixture installs
 * them before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "arcade/assert.h"
#include "arcade/sound.h"
#include "platform/audio.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace arcade {
namespace {

// Writes down every call as one line.
class RecordingPlayer : public platform::AudioPlayer {
  public:
    std::vector<std::string> calls;
    std::vector<float> gains;  // of the effects played with a gain

    void playBackgroundMusic(const std::string& path, bool loop) override {
        calls.push_back("music " + path + (loop ? " loop" : " once"));
    }
    void stopBackgroundMusic() override { calls.push_back("stop music"); }
    void setBackgroundMusicVolume(float v) override { calls.push_back("music volume " + std::to_string(v)); }
    void setEffectsVolume(float v) override { calls.push_back("effects volume " + std::to_string(v)); }
    void playEffect(const std::string& path) override { calls.push_back("effect " + path); }
    // Writes the same line as the overload without a gain, so expected calls need not say which
    // was used. The gains list tells them apart: it grows only here.
    void playEffect(const std::string& path, float gain) override {
        calls.push_back("effect " + path);
        gains.push_back(gain);
    }
    void stopAllEffects() override { calls.push_back("stop effects"); }
    void unloadEffect(const std::string& path) override { calls.push_back("unload " + path); }
};

using Calls = std::vector<std::string>;

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetAudio(&player_);
        storage::SaveManager::getInstance()->soundDevice = true;
        // Music requests write the boss word in gameInfo, so an object has to exist before any
        // test asks for a tune.
        storage::gameInfo = std::make_unique<storage::GameInfo>();
        NowMusicSoundOff = 0;
        NowEffectSoundOff = 0;
        NowEffectOnce = 0;
        EffectFrameInit();
        SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back(std::string(where) + ": " + std::string(what));
        });
    }
    void TearDown() override {
        // The observer holds this fixture's address and the audio layer holds player_'s, so both
        // are detached before the fixture is destroyed.
        SetAssertObserver({});
        platform::SetAudio(nullptr);
        storage::SaveManager::getInstance()->soundDevice = true;
        storage::gameInfo.reset();
    }

    // One sound frame with these requests; what it played.
    Calls frame(std::initializer_list<int> requests) {
        // Clearing first makes the result this frame's calls alone. EffectFrame is stepped before
        // the requests to open a new frame, and EffectPost() comes last because deferred effects
        // are played there.
        player_.calls.clear();
        ++EffectFrame;
        for (const int n : requests) Effect(n);
        EffectPost();
        return player_.calls;
    }

    RecordingPlayer player_;
    std::vector<std::string> reports_;
};

std::string EffectCall(const char* name) { return std::string("effect wav/") + name + ".ogg"; }

TEST(SoundTables, TellingRows) {
    EXPECT_EQ(kMusicTable.size(), 17u);
    EXPECT_STREQ(kMusicTable[0], "00_sel");
    EXPECT_STREQ(kMusicTable[12], "12_clr");
    EXPECT_STREQ(kMusicTable[15], "");
    EXPECT_STREQ(kMusicTable[16], "16_menu");

    EXPECT_EQ(kEffectTable.size(), 166u);
    struct Row {
        std::size_t n;
        const char* name;
        int volume;
    };
    const Row rows[] = {
        {0, "ucredit", 100},     {15, "tbakhat01", 100},  {21, "uinitial22", 100}, {41, "shoot1_ch", 79},
        {42, "shoot2_ch", 77},   {43, "bakhat01", 100},   {46, "bakhat04", 120},   {47, "bakhat05", 122},
        {48, "bakhat06", 124},   {54, "bakhat12", 100},   {55, "bomb1a", 100},     {57, "bomb2b", 70},
        {67, "shoot_ok_ch", 96}, {68, "shoot_ng_ch", 77}, {80, "sub_3", 40},       {87, "motion07", 100},
        {88, "motion01", 100},   {98, "motion11", 100},   {99, "vengine2", 100},   {105, "motion04", 100},
        {106, "", 100},          {107, "wbomb", 100},     {108, "tame_ok", 127},   {111, "wdead", 120},
        {125, "sub_6", 100},     {126, "zboss1", 100},    {130, "zboss5", 100},    {131, "", 100},
        {132, "zwaters", 100},   {140, "zbakhat3", 120},  {165, "vmiso_on", 100},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(kEffectTable[r.n].name, r.name) << r.n;
        EXPECT_EQ(kEffectTable[r.n].volume, r.volume) << r.n;
    }
    // Counting over the whole table catches a name missing from a row not listed above. The two
    // nameless rows are 106 and 131.
    int unnamed = 0;
    for (const EffectSound& e : kEffectTable) unnamed += std::strlen(e.name) == 0 ? 1 : 0;
    EXPECT_EQ(unnamed, 2);
}

TEST_F(SoundTest, OneImmediateEffectPerFrameAndDeferredOnesOnlyInQuietFrames) {
    struct Case {
        std::initializer_list<int> requests;
        Calls played;
    };
    // Effects 5, 7 and 100 are immediate: the first one asked for wins, and 100 silences 41 in
    // either order. Numbers 41, 42, 68 and 78 are deferred, and one is played however many wait. A
    // nameless number plays nothing and does not use up the frame, so 5 still sounds after 131.
    const Case cases[] = {
        {{5, 5}, {EffectCall("uprazma22")}},
        {{5, 7}, {EffectCall("uprazma22")}},
        {{41}, {EffectCall("shoot1_ch")}},
        {{41, 100}, {EffectCall("vengine")}},
        {{100, 41}, {EffectCall("vengine")}},
        {{41, 42}, {EffectCall("shoot2_ch")}},  // a later request of a group replaces the earlier one
        {{78, 41}, {EffectCall("shoot1_ch")}},
        {{78, 41, 68}, {EffectCall("shoot_ng_ch")}},
        {{83}, {EffectCall("sub_6")}},
        {{106}, {}},
        {{131, 5}, {EffectCall("uprazma22")}},
    };
    for (const Case& c : cases) {
        std::string requests;
        for (const int n : c.requests) requests += std::to_string(n) + " ";
        // Rows follow each other without a reset, so a deferred effect that lost its frame would
        // show up in a later row if it were kept.
        EXPECT_EQ(frame(c.requests), c.played) << requests;
    }
    // Deferred requests that were not played are dropped with their frame, leaving each slot at 0.
    EXPECT_EQ(EffectFramePost, (std::array<std::uint16_t, kPostSlots>{}));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SoundTest, AnEffectMayPlayAgainInTheNextFrame) {
    EXPECT_EQ(frame({5}), Calls{EffectCall("uprazma22")});
    EXPECT_EQ(frame({5}), Calls{EffectCall("uprazma22")});
    EXPECT_EQ(frame({41}), Calls{EffectCall("shoot1_ch")});
}

TEST_F(SoundTest, EffectsPlayWithTheGainOfTheirVolume) {
    // Each number gets its own frame; in a shared one most would be dropped and the list of gains
    // would come up short.
    for (const int n : {0, 41, 80, 108}) frame({n});
    const double volumes[] = {100, 79, 40, 127};
    ASSERT_EQ(player_.gains.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(player_.gains[i], std::pow(volumes[i] / 140, 1.6), 1e-5) << i;
}

TEST_F(SoundTest, EffectNumbersOutsideTheTableAreReported) {
    // 166 is the first number past the table and -1 lies before it. Each one gets its own report,
    // and neither reaches the player.
    EXPECT_EQ(frame({166, -1}), Calls{});
    EXPECT_EQ(reports_,
              (std::vector<std::string>{"Effect(): overflow effect no!", "Effect(): overflow effect no!"}));
}

TEST_F(SoundTest, NothingPlaysWhileSoundIsOffOrSkipped) {
    storage::SaveManager::getInstance()->soundDevice = false;
    EXPECT_EQ(frame({5, 41}), Calls{});
    MusicSet(10);
    // Turning sound off silences the player but not the bookkeeping: the tune number and the boss
    // word change as usual.
    EXPECT_EQ(NowPlayMusic, 10);  // still recorded
    EXPECT_EQ(storage::gameInfo->boss, 1);
    buttonClick();
    radioClick();
    // The calls were last cleared inside frame(), so this covers the music request and both button
    // sounds.
    EXPECT_EQ(player_.calls, Calls{});

    storage::SaveManager::getInstance()->soundDevice = true;
    EffectSkipOn();
    EXPECT_EQ(frame({5, 41}), Calls{});
    EffectSkipOff();
    // Only the new request is heard: those made during the skip are lost, not kept for later.
    EXPECT_EQ(frame({5}), Calls{EffectCall("uprazma22")});

    player_.calls.clear();
    MusicSkipOn();
    MusicSet(3);
    EXPECT_EQ(NowPlayMusic, 3);
    EXPECT_EQ(player_.calls, Calls{});
    MusicSkipOff();
    // Ending the skip sends the music volume but does not start tune 3, which was asked for
    // meanwhile.
    EXPECT_EQ(player_.calls, Calls{"music volume " + std::to_string(7.0F / 9)});
}

TEST_F(SoundTest, MusicRequests) {
    struct Case {
        int n;
        Calls calls;
    };
    // Tune 12 plays once while 3 and 16 loop. Number 15 has no name and 17 lies past the table;
    // both just stop the music, yet NowPlayMusic still takes the number.
    const Case cases[] = {
        {3, {"stop music", "music snd/03_bgm7.mp3 loop"}},
        {12, {"stop music", "music snd/12_clr.mp3 once"}},
        {15, {"stop music"}},
        {17, {"stop music"}},
        {16, {"stop music", "music snd/16_menu.mp3 loop"}},
    };
    for (const Case& c : cases) {
        player_.calls.clear();
        MusicSet(c.n);
        EXPECT_EQ(player_.calls, c.calls) << c.n;
        EXPECT_EQ(NowPlayMusic, c.n);
    }
    EXPECT_EQ(storage::gameInfo->boss, 0);
}

TEST_F(SoundTest, BossTunesRaiseTheBossWordExceptWhenPlayedOnce) {
    // Tunes 8 and 12 lie just outside the boss range of 9 to 11.
    for (const int n : {8, 12}) MusicSet(n);
    EXPECT_EQ(storage::gameInfo->boss, 0);
    MusicOnce(9);
    EXPECT_EQ(storage::gameInfo->boss, 0);
    EXPECT_EQ(player_.calls.back(), "music snd/09_boss1.mp3 once");
    for (const int n : {9, 10, 11}) {
        // Cleared for each tune, since a 1 left by the one before would let the check pass by
        // itself.
        storage::gameInfo->boss = 0;
        MusicSet(n);
        EXPECT_EQ(storage::gameInfo->boss, 1) << n;
    }
}

TEST_F(SoundTest, MenuTitleAndResultMusicStartOnlyWhenNotAlreadyPlaying) {
    // SetUp() leaves NowPlayMusic alone, so a number left by an earlier test could keep the first
    // request from starting.
    NowPlayMusic = kNoMusic;
    MusicMenu();
    MusicMenu();
    MusicTitle();
    MusicResult();
    MusicResult();
    EXPECT_EQ(player_.calls,
              (Calls{"stop music", "music snd/00_sel.mp3 loop", "stop music", "music snd/16_menu.mp3 loop",
                     "stop music", "music snd/14_rank.mp3 loop"}));
}

TEST_F(SoundTest, InitVolumesAndStops) {
    // Both stops come before their volume calls. The effects volume, 7/18, is half the music
    // volume of 7/9.
    SoundInit();
    EXPECT_EQ(player_.calls, (Calls{"stop music", "music volume " + std::to_string(7.0F / 9), "stop effects",
                                    "effects volume " + std::to_string(7.0F / 18)}));
    EXPECT_EQ(NowPlayMusic, kNoMusic);
}

TEST_F(SoundTest, EffectStopEndsTheFramesImmediateEffect) {
    // EffectFrame is stepped once and not again, so both effects fall in one frame. Without the
    // stop, 7 would be dropped, as in the {5, 7} row above.
    ++EffectFrame;
    Effect(5);
    EffectStop();
    Effect(7);  // another effect may start now
    EXPECT_EQ(player_.calls, (Calls{EffectCall("uprazma22"), "stop effects", EffectCall("urazer222")}));
}

TEST_F(SoundTest, EffectPlayPlaysAtOnceEvenADeferredEffect) {
    // Through Effect() number 41 would wait for EffectPost(). EffectPlay() skips both the wait and
    // the limit of one effect per frame, so two calls give two sounds.
    EffectPlay(41);
    EffectPlay(41);
    EXPECT_EQ(player_.calls, (Calls{EffectCall("shoot1_ch"), EffectCall("shoot1_ch")}));
}

TEST_F(SoundTest, UnloadCoversEveryNamedEffect) {
    EffectUnload();
    // Of the 166 rows, the two without a name are passed over, which leaves 164.
    ASSERT_EQ(player_.calls.size(), 164u);
    EXPECT_EQ(player_.calls.front(), "unload wav/ucredit.ogg");
    EXPECT_EQ(player_.calls.back(), "unload wav/vmiso_on.ogg");
    for (const std::string& call : player_.calls) EXPECT_NE(call, "unload wav/.ogg");
}

TEST_F(SoundTest, ButtonSounds) {
    // Five sounds pass with no frame step between them, so the one-per-frame limit of Effect()
    // does not apply to buttons.
    buttonClick();
    buttonStart();
    buttonPicture();
    buttonCancel();
    radioClick();
    EXPECT_EQ(player_.calls, (Calls{"effect wav/btn146.ogg", "effect wav/btn100.ogg", "effect wav/btn101.ogg",
                                    "effect wav/btn021.ogg", "effect wav/btn153"}));
    EXPECT_TRUE(player_.gains.empty());  // full gain
}

TEST_F(SoundTest, WithNoPlayerInstalledTheGameRunsSilent) {
    // player_ is still there but detached, so a call reaching it would mean the sound layer had
    // kept the old pointer.
    platform::SetAudio(nullptr);
    SoundInit();
    MusicSet(3);
    EXPECT_EQ(frame({5, 41}), Calls{});
    buttonClick();
    EXPECT_TRUE(player_.calls.empty());
}

}  // namespace
}  // namespace arcade
