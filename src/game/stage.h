// The stage order: a loop is eight stages, and the stage data exists for sixteen layouts (0-7 the first
// loop, 8-15 the second). At the start of a game the order is drawn, partly at random; NowStage walks
// through it, and difficultyStage counts stages on the chosen difficulty's scale (the rank, the bullet
// tables and the stage rewards follow it). Also the per-position statistics the medals are made of.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "arcade/actv.h"

namespace game {

inline constexpr std::size_t kStagePositions = 16;
inline constexpr int kStagesPerLoop = 8;

extern std::array<std::int8_t, kStagePositions> RandomStage;  // the layout played at each position
extern std::int8_t NowStage;                                  // the current position, 0-15
extern std::int8_t Round;                                     // 0 first loop, 1 second (faster bullets)

// The shared difficulty globals: the mode menu sets all three before a game (difficultyStage =
// difficultyStart = 0, 8, 16 or 24 for modes 0-3); the game advances difficultyStage; the host reads them.
extern std::int32_t difficultyMode;   // 0-3
extern std::int32_t difficultyStage;  // 0-32
extern std::int32_t difficultyStart;

// Per-position statistics, indexed by NowStage, cleared at the start of a game.
extern std::array<std::int16_t, kStagePositions> StageClearTime;   // frames the stage took
extern std::array<std::int16_t, kStagePositions> StageGoldGet;     // gold items picked up
extern std::array<std::int16_t, kStagePositions> StageAwakeEnemy;  // enemies that appeared
extern std::array<std::int16_t, kStagePositions> StageHitEnemy;    // enemies destroyed by a player

// 0; 1 the players cleared without continuing; 2 the same in the final ending.
extern std::int16_t Coin1Clear;

// Clears the statistics and Coin1Clear, ends demo play, draws the order; NowStage and Round 0.
void GameStageInit();
// Starts the root script of layout RandomStage[NowStage] as a root script task; null when none was made.
arcade::Actv* StageSchedAwake();
// Advances after a cleared stage of a single-player game; returns the next mode, 3 (ending) or 1.
int NextStage();

}  // namespace game
