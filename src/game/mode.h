// The game-mode machine: one call of GameLoop per frame turns into the flow of a game (boot, the host's
// start, stage init, stage intro, play, clear or game over, the ending, the hand-back to the host). It is a
// two-level machine: NowGameMode names the mode, GameFunc the step that runs this frame. Each step returns
// the next mode, ends in at most one frame step, and moves on inside its mode by storing its successor in
// GameFunc.
#pragma once

#include <cstdint>

namespace game {

// NowGameMode values.
enum GameMode : int {
    GameModeNone = 0,  // written by the host before each game
    GameModeStageInit = 1,
    GameModeExit = 2,
    GameModeEnding = 3,
    GameModeRanking = 4,
    GameModeGameInit = 5,
    GameModePrize = 6,
    GameModeTest = 7,  // returned only during test play; it has no entry step
    GameModeStageDemo = 8,
    GameModeSelect = 9,
    GameModeGame = 10,
    GameModeOver = 11,  // the game has ended and the host has been told
};

// A step of the game or attract machine: no arguments, the next mode as result.
using GameStep = int (*)();

extern std::uint32_t NowGameMode;
extern GameStep GameFunc;  // null: no game runs, and the next GameLoop starts one
extern GameStep IdolFunc;  // the attract machine's step; GameLoop clears it whenever it ends a game

extern std::int16_t StageEnd;    // the stage is over (script end operation or the time limit)
extern std::int16_t BattleEnd;   // the boss fight is over: no bullets, no charging, bombs or sub shots
extern std::uint32_t GameTimer;  // frames of the current stage
extern std::int16_t RankCalcTimer;

inline constexpr std::uint32_t kStageTimeLimit = 14400;  // frames (4 minutes); later a stage ends as cleared
inline constexpr std::int16_t kRankCalcPeriod = 100;

// StageResult values of the play mode (the mode's own state).
enum StageResultValue : std::int16_t {
    kStagePlaying = 0,
    kStageCleared = 1,
    kStageGameOver = 2,
};

// Entries of the screen-script table (sequence header +0x08): data-image addresses of screen scripts.
namespace screenscript {
inline constexpr int kStageIntro = 0;
inline constexpr int kPlayers = 1;
inline constexpr int kStory = 2;
inline constexpr int kTitle = 3;
inline constexpr int kEnding = 4;
inline constexpr int kFinalEnding = 5;
inline constexpr int kPrize = 6;
inline constexpr int kRanking = 7;
inline constexpr int kDemo0 = 8;  // 8-10: the three demo stages
}  // namespace screenscript

// One frame of the game machine; returns the next SystemMode (1 stay, 0 go to the attract machine).
int GameLoop();
void GameLoopInit();
void GameInit();
void GameFuncNew();
// Resets the machine after a game; returns 2 (7 during test play). The host's GameEnd calls it too.
int G_Exit();

// Mode 1, stage init: empties all pools for a new stage; returns 8 without a frame.
int G_StageInit();
// Mode 5, the first of every game.
int G_GameInit();
// Mode 9, select.
int G_Select();
int G_Select_1();
int G_Select_2();
int G_Select_3();
int G_Select_4();
// Mode 8, stage intro.
int G_StageDemo();
int G_StageDemo_1();
int G_StageDemo_2();
int G_StageDemo_3();
// Mode 10, play.
int G_Game();
int G_Game_1();
int G_Game_2();
int G_Game_3();
int G_Game_4();
int G_Game_5();
// Mode 3, ending (steps 2-4 for the final ending, 5-7 for the normal one).
int G_Ending();
int G_Ending_1();
int G_Ending_2();
int G_Ending_3();
int G_Ending_4();
int G_Ending_5();
int G_Ending_6();
int G_Ending_7();

}  // namespace game
