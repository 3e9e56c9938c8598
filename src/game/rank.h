// The difficulty rank, the player grade and the stage medals. The rank follows the stage scale and player
// 0's power and sets how hard enemies shoot; enemy scripts may compute a second, script-biased rank. The
// grade rates a one-credit run; the medals (gold, silver or none for time, gold items and hit ratio) are
// awarded for each stage of a finished loop and printed by the ending.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

inline constexpr std::size_t kMedals = 24;  // three per stage of a loop
inline constexpr std::int16_t kMedalGold = 2;
inline constexpr std::int16_t kMedalSilver = 1;
inline constexpr int kWorstGrade = 13;

extern std::int16_t EnemyRank;         // 0-3: enemy hit points and bullet speeds
extern std::int16_t FireAllowAngle;    // steepest aimed fire allowed
extern std::int16_t FireAllowLength;   // squared distance below which enemies may not fire at a player
extern std::int16_t FireAllowAngleEx;  // the same from ExRankCalc
extern std::int16_t FireAllowLengthEx;
extern std::int16_t GoldPrizeCnt;  // sum of the 24 medal values, 0-48
// Per stage of a loop: minutes, tens of seconds, seconds of its clear time.
extern std::array<std::int16_t, kMedals> ClearTimeDisp;

// Sets FireAllowAngle, EnemyRank and FireAllowLength; returns EnemyRank.
int RankCalc();
// Sets FireAllowAngleEx and FireAllowLengthEx; only while SystemMode is 1. `spare` is ignored.
void ExRankCalc(int rankStep, int stageStep, int spare, int powerStep);
// Grade 0 (best) to 13 of player 0 or 1.
int PlayerGrade(int n);
// The medals of stages 0-7 into GlobalWork 0-23, GoldPrizeCnt and ClearTimeDisp; returns the last hit ratio.
int GoldSilver();

}  // namespace game
