// Standings and progress bars: the score ranks of the four multiplayer seats, the insignia rank of a
// player's total multiplayer points, and the stage of the daily-points gauge that today's points reach.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace ui {

inline constexpr int kInsigniaRankCount = 15;  // ranks 0 to 14
// The points each insignia rank needs beyond the previous one; entry 0 is never read and the last entry
// stops the walk.
inline constexpr std::array<std::int32_t, kInsigniaRankCount + 1> pointInsignia{
    0,   15,  30,   90,   120,  150,  300,  500,
    600, 700, 1000, 1500, 2000, 2500, 3000, std::numeric_limits<std::int32_t>::max()};

// Fills scoreRank (seats ahead, a tie going to the larger rank value) and scoreAbove (seats with a strictly
// higher score) of every filled seat of storage::multiHero; a seat whose rank is negative is empty and is
// neither ranked nor counted.
void sortScore();

// The insignia rank 0 to 14 of a points total, the points earned inside that rank and the points the rank
// needs in all; at the top rank both of the latter are 1 (a full bar).
std::int32_t totalPointToInsignia(std::int32_t points);
std::int32_t totalPointToCurrent(std::int32_t points);
std::int32_t totalPointToNext(std::int32_t points);

inline constexpr int kGaugeStageCount = 6;  // the gauge fills stages 0 to 5; 6 is all filled

// With the stage sizes of the constants table: the stage 0 to 6 that today's points reach, the points
// inside the stage not yet filled and that stage's size; with every stage filled, the last stage's size
// for both.
std::int32_t todayPointToRuby(std::int32_t points);
std::int32_t todayPointToCurrent(std::int32_t points);
std::int32_t todayPointToNext(std::int32_t points);

}  // namespace ui
