/*
 * Drives the game's mode machine through GameLoop on the machine of the fixture and checks where
 * control goes: the mode, the step function in GameFunc, the frames shown and the host hooks
 * called. The state is global, so a test sets the globals it cares about, enters a mode, and then
 * steps the loop with bounded helpers. Frame counts and hook calls come from the recording hooks,
 * which the tests reset or drain to leave earlier calls out of a comparison. The first tests pin
 * single modes; the later ones let a host answer inside the hooks and play from select to game
 * end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/color.h"
#include "arcade/input.h"
#include "arcade/random.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/rank.h"
#include "game/seq/task.h"
#include "game/stage.h"
#include "game/testplay.h"
#include "game/upcalls.h"
#include "machine_fixture.h"

namespace game {
namespace {

using machinetest::Machine;
using machinetest::Report;
using Calls = std::vector<std::string>;

// Half open: `end` is the first address of the next script and does not belong to the range.
struct ImageAddressRange {
    arcade::ImageAddress first;
    arcade::ImageAddress end;
};

// Helpers to jump straight into a mode and to measure it. The static ones work on the game's
// globals alone; FramesInMode also needs the fixture's frame counter.
class ModeTest : public Machine {
  protected:
    // Starts the machine at the entry step of `mode`.
    static void EnterMode(std::uint32_t mode) {
        // The mode comes first because GameFuncNew picks the step from NowGameMode.
        NowGameMode = mode;
        GameFuncNew();
    }

    // GameLoop until the mode changes; the frames it took.
    int FramesInMode(int limit = 20000) {
        // Frames are counted by the host hooks, not by calls of GameLoop, because the two differ:
        // the boot call shows two frames and the stage initialisation none.
        const std::uint32_t mode = NowGameMode;
        const int before = frames();
        // The limit keeps a mode that never ends from hanging the run; the check below then names
        // the stuck mode.
        for (int i = 0; i < limit && NowGameMode == mode; ++i) GameLoop();
        EXPECT_NE(NowGameMode, mode) << "still in mode " << mode;
        return frames() - before;
    }

    // The players of a single-player game, started as the host's start hook does.
    static void StartPlayers() {
        PlayerStartSet(0, 1);
        PlayerStartSet(1, 2);
    }

    // The colour of the running screen fade (bits 8-31 of its word); -1 when none runs.
    static std::int64_t FadeColour() {
        // The fade is reached through a handle, which resolves to null when no fade is running.
        arcade::Actv* fade = arcade::Resolve(arcade::NowFade);
        if (fade == nullptr) return -1;
        // A word of 0xFFFFFF00 gives 0xFFFFFF, white. Black gives 0, which the -1 for no fade
        // cannot be mistaken for.
        return fade->own<arcade::ScreenFade>().fadeWord >> 8;
    }
};

TEST_F(ModeTest, GameFuncNewSelectsTheEntryStepOfTheMode) {
    struct Case {
        std::uint32_t mode;
        GameStep step;
        bool reported;
    };
    // Nine modes have an entry step of their own. The modes None, Test and Over and the numbers
    // outside the list fall back to G_Game and are reported.
    const std::array cases{
        Case{GameModeStageInit, G_StageInit, false},
        Case{GameModeExit, G_Exit, false},
        Case{GameModeEnding, G_Ending, false},
        Case{GameModeRanking, G_Ranking, false},
        Case{GameModeGameInit, G_GameInit, false},
        Case{GameModePrize, G_Prize, false},
        Case{GameModeStageDemo, G_StageDemo, false},
        Case{GameModeSelect, G_Select, false},
        Case{GameModeGame, G_Game, false},
        Case{GameModeNone, G_Game, true},
        Case{GameModeTest, G_Game, true},
        Case{GameModeOver, G_Game, true},
        Case{12, G_Game, true},
        Case{0xFFFFFFFF, G_Game, true},
    };
    for (const Case& c : cases) {
        reports_.clear();
        // Several neighbouring cases expect G_Game, so a step left from the case before could pass
        // unnoticed; clearing it rules that out.
        GameFunc = nullptr;
        EnterMode(c.mode);
        EXPECT_EQ(GameFunc, c.step) << c.mode;
        // The observer records the texts exactly as the game passes them, so the spelling here has
        // to match the game's.
        const std::vector<Report> illegal{{"game.c  GameLoop()", "Illegual GameMode"}};
        EXPECT_EQ(reports_, c.reported ? illegal : std::vector<Report>{}) << c.mode;
    }
}

TEST_F(ModeTest, FirstCallBootsAGameAndRunsTheFirstSelectFrame) {
    NowGameMode = GameModeNone;
    // Any value well above the frames of this call will do: the 1 expected below can then come
    // only from the timer being cleared.
    SystemTimer = 500;
    EXPECT_EQ(GameLoop(), kSystemGame);
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeSelect));
    EXPECT_EQ(GameFunc, G_Select_1);
    // GameInit's frame and the first select frame.
    EXPECT_EQ(frames(), 2);
    EXPECT_EQ(SystemTimer, 1u);  // cleared again after GameInit's frame
    EXPECT_EQ(testhooks::TakeCalls(), Calls{"SetSprite"});
    EXPECT_EQ(testhooks::Hooks().banks, std::vector<int>{bank::kSelect});
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ModeTest, SelectHandsTheStartToTheHostAfterSevenFrames) {
    for (const std::int32_t multi : {0, 1}) {
        SCOPED_TRACE(multi);
        testhooks::ResetHooks();
        // Without a step function GameLoop boots again, so the second pass starts from select
        // although the first one left the mode at stage initialisation.
        GameFunc = nullptr;
        multiMode = multi;
        GameLoop();
        EXPECT_EQ(FramesInMode(), 7 - 1);  // the first came with the boot call
        EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeStageInit));
        EXPECT_EQ(GameFunc, G_StageInit);
        // No host action is installed here, so the start hook is merely recorded and the mode
        // moves on even though no player was started.
        EXPECT_EQ(testhooks::TakeCalls(), (Calls{"SetSprite", multi != 0 ? "MultiStart" : "GameStart"}));
    }
}

TEST_F(ModeTest, TestPlayStartsTheChosenCharacters) {
    TestPlayFlg = kTestPlayFull;
    // The first entry, 3, becomes the character of player 0. Player 1 stays unstarted, as its
    // state of 0 below shows.
    TestPlayData = {3, 0, 1, 2};
    GameLoop();
    FramesInMode();
    EXPECT_EQ(Player[0].character, 3);
    EXPECT_EQ(Player[0].state, playerstate::kStarted);
    EXPECT_EQ(Player[1].state, 0);
    EXPECT_EQ(testhooks::TakeCalls(), (Calls{"SetSprite", "GameStart"}));
}

TEST_F(ModeTest, StageInitEmptiesThePoolsWithoutAFrame) {
    EnterMode(GameModeStageInit);
    // The fields are filled with values that differ from the expected ones, so each check below
    // proves a reset and not a value left from SetUp.
    Player[2].shipObject = 7;
    Player[3].bombFlag = 1;
    RankCalcTimer = 50;
    GameTimer = 99;
    storage::gameInfo->boss = 1;
    EXPECT_EQ(GameLoop(), kSystemGame);
    // The step gives no frame to the display, which is why the frame counts of later tests have no
    // share for it.
    EXPECT_EQ(frames(), 0);
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeStageDemo));
    EXPECT_EQ(GameFunc, G_StageDemo);
    EXPECT_EQ(Player[2].shipObject, -1);
    EXPECT_EQ(Player[3].bombFlag, 0);
    EXPECT_EQ(RankCalcTimer, 1);
    EXPECT_EQ(GameTimer, 0u);
    EXPECT_EQ(storage::gameInfo->boss, 0);
    EXPECT_EQ(arcade::ActvCnt, 0);
}

TEST_F(ModeTest, StageIntroLengths) {
    struct Case {
        std::int32_t multi;
        int pressAt;   // the intro frame before which the shot button goes down; 0 never
        bool release;  // released in the frame after
        int frames;    // intro frames and the closing frame
    };
    const std::array cases{
        Case{0, 0, false, 181 + 1},  Case{0, 95, true, 95 + 1},
        Case{0, 91, true, 91 + 1},   Case{0, 90, true, 181 + 1},  // at frame 90 a press does not cut yet
        Case{0, 50, false, 181 + 1},  // held since frame 50: no new press after 90
        Case{1, 0, false, 91 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressAt);
        // Clears the frame counter too; c.frames is compared with the count since this point.
        testhooks::ResetHooks();
        multiMode = c.multi;
        // The case that holds the button never releases it, so the next case would otherwise begin
        // with a key already down.
        arcade::IOKey1 = 0;
        EnterMode(GameModeStageDemo);
        int frame = 0;
        while (NowGameMode == GameModeStageDemo && frame < 400) {
            // Counts from 1 before the keys are set, so `pressAt` names the frame that the
            // following GameLoop runs and 0 matches none. A press at 95 ends the intro with that
            // frame, and the closing frame makes 96.
            ++frame;
            if (frame == c.pressAt) arcade::IOKey1 = arcade::kKeyShot;
            if (frame == c.pressAt + 1 && c.release) arcade::IOKey1 = 0;
            GameLoop();
        }
        EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeGame));
        EXPECT_EQ(frames(), c.frames);
        EXPECT_EQ(testhooks::TakeCalls(), (Calls{"SetSprite", "FadeOut"}));
        EXPECT_EQ(testhooks::Hooks().banks, std::vector<int>{bank::kStageIntro});
        EXPECT_EQ(vdc().reg(0xE8), 0x13);
        EXPECT_EQ(vdc().reg(0xE9), 0x67);
        // Every activity was removed with the intro.
        EXPECT_EQ(arcade::ActvCnt, 0);
    }
}

TEST_F(ModeTest, PlayStartsAfterTenPlainFramesAndRecalculatesTheRank) {
    // A fixed seed makes the random parts of the run the same every time.
    arcade::Seed(3);
    GameStageInit();
    NowStage = 2;
    StartPlayers();
    G_StageInit();
    // Comes after G_StageInit, which leads on to the stage intro; entering play here skips the
    // intro's frames.
    EnterMode(GameModeGame);
    for (int i = 0; i < 10; ++i) GameLoop();
    EXPECT_EQ(GameTimer, 0u);
    EXPECT_EQ(testhooks::Hooks().banks, std::vector<int>{RandomStage[2] & 7});
    EXPECT_EQ(Player[0].state & 7, playerstate::kInGame);  // placed
    // FireAllowAngle serves as a probe for RankCalc. The difficulty is changed between the calls,
    // and the angle follows only once the rank is computed again: 31 gives 57 plus the shot
    // levels, 0 gives 9.
    difficultyStage = 31;
    GameLoop();  // the fade in and the first frame of play
    EXPECT_EQ(GameTimer, 1u);
    EXPECT_EQ(frames(), 11);
    EXPECT_EQ(FireAllowAngle, 57 + Player[0].mainShotLevel + Player[0].subShotLevel)
        << "RankCalc at the start of play";
    difficultyStage = 0;
    GameLoop();
    EXPECT_EQ(FireAllowAngle, 9) << "the second frame of play recalculates";
    difficultyStage = 31;
    // GameTimer is 2 at the recalculation above and 102 after these calls. The next call makes it
    // 103, 101 frames after that recalculation, and the angle changes.
    for (int i = 0; i < 100; ++i) GameLoop();
    EXPECT_EQ(FireAllowAngle, 9) << "not before 101 frames";
    GameLoop();
    EXPECT_EQ(GameTimer, 103u);
    EXPECT_NE(FireAllowAngle, 9);
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeGame));
}

// Play until the players have flown off and the way on is taken.
TEST_F(ModeTest, TimeLimitEndsTheStageAsCleared) {
    arcade::Seed(3);
    GameStageInit();
    NowStage = 4;
    difficultyStage = 4;
    StartPlayers();
    G_StageInit();
    EnterMode(GameModeGame);
    for (int i = 0; i < 12; ++i) GameLoop();
    // Jumps close to the limit instead of playing up to it. The next frame reaches the limit
    // exactly and the stage goes on; the one after exceeds it by 1 and ends the stage.
    GameTimer = kStageTimeLimit - 1;
    GameLoop();
    EXPECT_EQ(StageEnd, 0);
    // A continuing player is made to play so that it flies off too.
    Player[1].state = playerstate::kWaiting;
    GameLoop();
    EXPECT_EQ(StageEnd, 1);
    EXPECT_EQ(GameTimer, kStageTimeLimit + 1);
    // The clear time is kept in 16 bits, so the expected value is narrowed in the same way.
    EXPECT_EQ(StageClearTime[4], static_cast<std::int16_t>(kStageTimeLimit + 1));
    EXPECT_EQ(GameFunc, G_Game_3);
    EXPECT_EQ(Player[0].state, playerstate::kFlyingInGame);
    EXPECT_EQ(Player[1].state, playerstate::kFlyingInGame);
    // Drops the calls made so far, so that the reward is the single call left to compare.
    testhooks::TakeCalls();
    FramesInMode();
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeStageInit));
    EXPECT_EQ(testhooks::TakeCalls(), Calls{"RewardBonus"});
    EXPECT_EQ(difficultyStage, 5);
    EXPECT_EQ(NowStage, 5);
    EXPECT_EQ(Player[0].stageReached, 5);
    EXPECT_EQ(Player[1].stageReached, 5);
}

// The live script task running screen script `entry` of the test image; null when none runs it.
arcade::Actv* ScreenTask(int entry) {
    // The program counter moves on as a script runs, so a task is recognised by any address inside
    // its script's 8 bytes. Entry 1 is script 17 and covers bytes 136 to 143 of the script area.
    const ImageAddressRange range{machinetest::ScriptOf(machinetest::kScreenScript0 + entry),
                                  machinetest::ScriptOf(machinetest::kScreenScript0 + entry + 1)};
    for (arcade::Actv& actv : *arcade::ActvBlank) {
        // The task function is tested before the thread is read, because other activities do not
        // keep a script thread in their work area.
        if (!actv.live() || actv.task[0].fn != OnD_Sequence) continue;
        const arcade::ImageAddress pc = ThreadOf(actv, kMainThreadSlot).pc;
        if (pc >= range.first && pc < range.end) return &actv;
    }
    return nullptr;
}

TEST_F(ModeTest, TheIntroScriptIsToldTheLayoutOfItsLoop) {
    // One position from each loop of eight stages. Layout 3 of the first loop is passed on as it
    // is; layout 10 of the second is passed as 2, its number within the loop.
    for (const std::int8_t position : {2, 9}) {
        RandomStage[2] = 3;
        RandomStage[9] = 10;
        NowStage = position;
        // Removes the intro of the first pass, which ScreenTask could otherwise find in place of
        // the new one.
        arcade::RemoveAllProcess();
        EnterMode(GameModeStageDemo);
        GameLoop();
        arcade::Actv* intro = ScreenTask(screenscript::kStageIntro);
        ASSERT_NE(intro, nullptr);
        const SeqTask& task = TaskOf(*intro);
        EXPECT_EQ(task.LocalWork[22], position == 2 ? 3 : 2);
        EXPECT_EQ(task.LocalWork[1], 1);
        EXPECT_EQ(task.LocalWork[2], 0);
    }
}

TEST_F(ModeTest, TheEndingScriptIsToldTheLayoutsAndTheFlyingPlayers) {
    RandomStage[0] = 2;
    RandomStage[1] = 0;
    RandomStage[2] = 3;
    RandomStage[3] = 1;
    NowStage = 0;
    Player[0].state = playerstate::kFlyingInGame;
    Player[0].character = 3;
    Player[0].score = 1201;  // a continue was used
    Player[1].state = playerstate::kFlyingInGame;
    Player[1].character = 5;
    Player[1].score = 4500;
    StageClearTime[0] = 61 * 60;
    EnterMode(GameModeEnding);
    GameLoop();
    EXPECT_EQ(testhooks::Hooks().banks, std::vector<int>{bank::kEnding});
    arcade::Actv* ending = ScreenTask(screenscript::kEnding);
    ASSERT_NE(ending, nullptr);
    const SeqTask& task = TaskOf(*ending);
    // The first four positions of the stage order are handed over unchanged, one to each work
    // slot.
    EXPECT_EQ((std::array{task.LocalWork[0], task.LocalWork[1], task.LocalWork[2], task.LocalWork[3]}),
              (std::array<std::int32_t, 4>{2, 0, 3, 1}));
    EXPECT_EQ(task.LocalWork[4], 2);
    // Slots 8 and 9 receive the characters of the two players who fly off.
    EXPECT_EQ(task.LocalWork[8], 3);
    EXPECT_EQ(task.LocalWork[9], 5);
    EXPECT_EQ(Coin1Clear, 1);
    EXPECT_EQ(ClearTimeDisp[0], 1) << "the medals were computed";
    EXPECT_EQ(GameTimer, 0u) << "the pools were emptied";
    EXPECT_TRUE(reports_.empty());

    // Nobody flying off is reported.
    Player[0].state = Player[1].state = playerstate::kInPlay;
    EnterMode(GameModeEnding);
    GameLoop();
    EXPECT_EQ(reports_, (std::vector<Report>{{"game.c  G_Ending()", "Nobody Player !"}}));
}

TEST_F(ModeTest, AfterTheSecondLoopTheFinalEndingRuns) {
    // Positions 0 to 15 are the two loops of eight stages, so 16 means both are done.
    NowStage = 16;
    Coin1Clear = 1;
    Player[0].state = playerstate::kFlyingInGame;
    EnterMode(GameModeEnding);
    GameLoop();
    EXPECT_NE(ScreenTask(screenscript::kFinalEnding), nullptr);
    EXPECT_EQ(ScreenTask(screenscript::kEnding), nullptr);
    EXPECT_EQ(Coin1Clear, 2);
    EXPECT_EQ(GameFunc, G_Ending_2);
    // The final ending ends with its script's stage end, too.
    StageEnd = 1;
    // The image's script waits 30000 frames, more than the 20000 this helper allows, so the stage
    // end is raised by hand.
    FramesInMode();
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeOver));
    EXPECT_EQ(testhooks::TakeCalls(), (Calls{"SetSprite", "GameEnd"}));
}

// Plays until player 0 has flown in and is under control; the frames it took.
int PlayUntilInPlay() {
    int n = 0;
    // Compares the whole state, so flying in or returning after a continue does not count as being
    // in play. The helper therefore works for both.
    while (Player[0].state != playerstate::kInPlay && n < 1000) {
        GameLoop();
        ++n;
    }
    EXPECT_EQ(Player[0].state, playerstate::kInPlay);
    return n;
}

// Player 0 loses its last ship; the frames until the host is offered a continue.
int LoseLastShipUntilRelay() {
    // With one ship left and the ship already dying, the normal death sequence runs and ends in
    // the offer to continue.
    Player[0].lives = 1;
    Player[0].shipDisplay = kShipDying;
    int n = 0;
    // The list is compared by length, not emptied, so a test can still check the calls of the
    // whole game. Any new call stops the loop, and the check below fails if it is not the relay.
    const int before = static_cast<int>(testhooks::Hooks().calls.size());
    while (static_cast<int>(testhooks::Hooks().calls.size()) == before && n < 1000) {
        GameLoop();
        ++n;
    }
    EXPECT_EQ(testhooks::Hooks().calls.back(), "GameRelay");
    return n;
}

// The host's continue answer: 1 continue, 0 give up.
void AnswerRelays(int answer) {
    // Keeps the action already installed and runs it first. HostStartsGames replaces the action
    // outright, so it has to be called before this function.
    auto previous = testhooks::Hooks().after;
    testhooks::Hooks().after = [previous, answer](const std::string& hook) {
        if (previous) previous(hook);
        if (hook == "GameEnd") G_Exit();
        if (hook != "GameRelay") return;
        if (answer == 0) {
            // Both players leave, since the host's single-player start also brings in a partner.
            Player[0].state &= static_cast<std::uint16_t>(~playerstate::kInGame);
            Player[1].state &= static_cast<std::uint16_t>(~playerstate::kInGame);
        } else {
            PlayerStartSet(0, Player[0].character);
            // Set after PlayerStartSet, which would otherwise overwrite it with the state of a
            // fresh start.
            Player[0].state = playerstate::kReturningInGame;
        }
        arcade::DisPause();
        arcade::FadeColorSet(0, 0);
    };
}

TEST_F(ModeTest, ASinglePlayerGameFromSelectToGameEnd) {
    HostStartsGames(0);
    AnswerRelays(1);
    arcade::Seed(11);
    difficultyStage = 0;
    NowGameMode = GameModeNone;
    std::vector<std::int64_t> clearFades;
    std::vector<int> introFrames;
    // Grows along with the game and is compared once at the end. The recorded calls must not be
    // drained or reset on the way.
    Calls expected{"SetSprite", "GameStart"};
    std::vector<int> banks{bank::kSelect};
    for (int stage = 0; stage < 8; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_LT(RunUntilMode(GameModeStageDemo), 5000);
        ASSERT_EQ(NowStage, stage);
        introFrames.push_back(FramesInMode());
        ASSERT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeGame));
        expected.insert(expected.end(), {"SetSprite", "FadeOut", "SetSprite"});
        PlayUntilInPlay();
        // Each stage loads the intro's bank and then that of its layout, the low three bits of the
        // number: layout 10 would use bank 2.
        banks.insert(banks.end(), {bank::kStageIntro, RandomStage[static_cast<std::size_t>(stage)] & 7});
        if (stage == 0) {
            EXPECT_EQ(LoseLastShipUntilRelay(), 91) << "the death frame and 90 more";
            expected.push_back("GameRelay");
            PlayUntilInPlay();
        }
        StageEnd = 1;
        int guard = 0;
        while (GameFunc != G_Game_5 && guard++ < 2000) GameLoop();
        // Read as soon as the closing step is reached, while the fade is still alive; FramesInMode
        // then runs it to its end.
        clearFades.push_back(FadeColour());
        FramesInMode();
        expected.push_back("RewardBonus");
        EXPECT_EQ(Player[0].stageReached, stage + 1);
        EXPECT_GT(StageClearTime[static_cast<std::size_t>(stage)], 0);
    }
    ASSERT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeEnding));
    // Eight intros without a key press, each 181 frames and the closing one.
    EXPECT_EQ(introFrames, std::vector<int>(8, 182));
    // Only the last stage of the loop fades to white.
    EXPECT_EQ(clearFades, (std::vector<std::int64_t>{0, 0, 0, 0, 0, 0, 0, 0xFFFFFF}));
    EXPECT_EQ(difficultyStage, 8);

    // The ending runs until a start press, then fades out and hands back.
    for (int i = 0; i < 30; ++i) GameLoop();
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeEnding));
    arcade::IOKey1 = arcade::kKeyStart;
    GameLoop();
    arcade::IOKey1 = 0;
    FramesInMode();
    expected.insert(expected.end(), {"SetSprite", "GameEnd"});
    banks.push_back(bank::kEnding);
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeOver));
    // The empty step function is what makes the next GameLoop boot again.
    EXPECT_EQ(GameFunc, nullptr);
    EXPECT_EQ(testhooks::Hooks().calls, expected);
    EXPECT_EQ(testhooks::Hooks().banks, banks);
    EXPECT_TRUE(reports_.empty());

    // A further call would begin a new game.
    GameLoop();
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeSelect));
}

TEST_F(ModeTest, GivingUpTheContinueEndsTheGame) {
    HostStartsGames(0);
    AnswerRelays(0);
    NowGameMode = GameModeNone;
    ASSERT_LT(RunUntilMode(GameModeGame), 5000);
    PlayUntilInPlay();
    // Leaves out the calls of select, intro and stage start; the comparison below begins with the
    // relay.
    testhooks::TakeCalls();
    EXPECT_EQ(LoseLastShipUntilRelay(), 91);
    const int before = frames();
    GameLoop();
    EXPECT_EQ(GameFunc, G_Game_5);
    EXPECT_EQ(FadeColour(), 0);
    FramesInMode();
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeOver));
    EXPECT_EQ(testhooks::TakeCalls(), (Calls{"GameRelay", "GameEnd"}));
    // The play frame that saw the player gone, the 30-frame fade from level 72, and G_Exit's frame.
    EXPECT_EQ(frames() - before, 1 + 13 + 1);
    EXPECT_EQ(storage::gameInfo->lastScore, 0);
}

TEST_F(ModeTest, AMultiplayerGamePlaysOneStage) {
    multiMode = 1;
    multiCount = 2;
    // A rank of -1 marks the entries that take no part; the two players then get theirs.
    for (auto& hero : storage::multiHero) hero.rank = -1;
    storage::multiHero[0].rank = 0;
    storage::multiHero[1].rank = 1;
    storage::multiHero[1].playerIndex = 1;
    // Installed directly instead of through HostStartsGames, because this game needs its own stage
    // and a second player with plane 4.
    testhooks::Hooks().after = [](const std::string& hook) {
        if (hook != "MultiStart") return;
        NowStage = 3;
        PlayerStartSet(0, 1);
        PlayerStartSet(1, 4);
    };
    NowGameMode = GameModeNone;
    ASSERT_LT(RunUntilMode(GameModeStageDemo), 5000);
    // The multiplayer intro of 91 frames and the closing one.
    EXPECT_EQ(FramesInMode(), 92);
    GameLoop();
    EXPECT_EQ(Player[0].bombs, 0);
    EXPECT_EQ(Player[1].state & playerstate::kInGame, playerstate::kInGame);
    PlayUntilInPlay();
    // Player 1 flies in on its own and may arrive later than player 0, for whom the helper waits.
    for (int i = 0; i < 200 && Player[1].state != playerstate::kInPlay; ++i) GameLoop();
    ASSERT_EQ(Player[1].state, playerstate::kInPlay);
    StageEnd = 1;
    FramesInMode();
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeOver));
    // There is no reward call and no second intro: the game ends with its single stage.
    EXPECT_EQ(testhooks::Hooks().calls,
              (Calls{"SetSprite", "MultiStart", "SetSprite", "FadeOut", "SetSprite", "GameEnd"}));
    EXPECT_EQ(storage::multiHero[0].finishTime, 0);
    EXPECT_EQ(Player[1].state, playerstate::kInPlay) << "only player 0 flies off";
}

TEST_F(ModeTest, TheFlyOffWaitsForBombsAndChargeShots) {
    arcade::Seed(3);
    GameStageInit();
    StartPlayers();
    G_StageInit();
    EnterMode(GameModeGame);
    PlayUntilInPlay();
    for (int i = 0; i < 200 && Player[1].state != playerstate::kInPlay; ++i) GameLoop();
    // A script that waits 30000 frames plays the part of a charge shot that stays alive until the
    // test removes it.
    arcade::Actv* charge = SequenceAwake(kSeqPlain, machinetest::ScriptOf(machinetest::kSelectScript));
    ASSERT_NE(charge, nullptr);
    Player[1].chargeShotTask = arcade::HandleOf(charge);
    // Both obstacles are set at once and then lifted one by one, so each is shown to hold the
    // fly-off back by itself.
    Player[0].bombFlag = 1;
    StageEnd = 1;
    GameLoop();
    EXPECT_EQ(GameFunc, G_Game_2) << "a bomb runs";
    EXPECT_EQ(TaskOf(*charge).LocalWork[4], 1) << "the charge shot is asked to end";
    Player[0].bombFlag = 0;
    // Cleared so that the check below proves the request is made again on each waiting frame.
    TaskOf(*charge).LocalWork[4] = 0;
    GameLoop();
    EXPECT_EQ(GameFunc, G_Game_2) << "a charge shot runs";
    EXPECT_EQ(TaskOf(*charge).LocalWork[4], 1);
    // The player keeps the handle, so the step has to notice through it that the task is gone.
    arcade::dismiss(charge);
    GameLoop();
    EXPECT_EQ(GameFunc, G_Game_3);
    EXPECT_EQ(Player[0].state, playerstate::kFlyingInGame);
    EXPECT_EQ(Player[1].state, playerstate::kFlyingInGame);
}

// The arcade's own character select, which the hand-over step never enters.
TEST_F(ModeTest, TheInteractiveSelectStartsTheChosenCharacter) {
    GameLoop();
    // The boot call leaves G_Select_1 as the next step, which would hand over to the host;
    // replacing it enters the interactive select.
    GameFunc = G_Select_2;
    arcade::IOKey1 = arcade::kKeyRight;
    GameLoop();
    arcade::IOKey1 = 0;
    for (int i = 0; i < 10; ++i) GameLoop();
    arcade::IOKey1 = arcade::kKeyStart;  // too early: the input lock still runs
    GameLoop();
    arcade::IOKey1 = 0;
    // Input is read one call late, so the refused start press can show its effect only after this
    // call.
    GameLoop();
    EXPECT_EQ(GameFunc, G_Select_2);
    // The start press came on the 12th call since the key to the right and was refused. The shot
    // press on the 33rd is accepted, so the lock has run out in between.
    for (int i = 0; i < 19; ++i) GameLoop();
    arcade::IOKey1 = arcade::kKeyShot;
    GameLoop();
    arcade::IOKey1 = 0;
    GameLoop();  // the step reads the input the last frame step latched
    EXPECT_EQ(GameFunc, G_Select_3);
    testhooks::TakeCalls();
    const int before = frames();
    FramesInMode();
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeStageInit));
    EXPECT_EQ(frames() - before, 40 + 21);  // 40 frames, then the fade out to its end
    EXPECT_EQ(Player[0].character, 2);
    EXPECT_EQ(Player[0].state, playerstate::kStarted);
    // This select starts one player and no partner.
    EXPECT_EQ(Player[1].state, 0);
    EXPECT_EQ(testhooks::TakeCalls(), Calls{"GameStart"});
}

}  // namespace
}  // namespace game
