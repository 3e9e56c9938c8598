// Script operations that place and steer a task's threads: the appear point and positions, speed and angle
// (with gradual speed changes), moving to a point, bouncing inside a rectangle or off lines through a point
// near the player, turning toward a player, following another task, and the out area after which a task is
// removed. Three small movement tasks, added to the script task and bound to a thread by its work area,
// adjust a thread every frame.
#pragma once

#include <cstdint>

#include "arcade/actv.h"

namespace game {

void AppearPointCode();
void OutAreaSetCode();
void SyncParamSetCode();
void SpeedSetCode();
void AngleSetCode();
void SpeedChangeCode();
void SpeedChange2Code();
void PosAddCode();
void ReflectCode();
void MoveTraceCode();
void SpinPointCode();
void PosSetCode();
void BoundAreaCode();
void BoundAreaStopCode();
void TurnToJKLimit();
void TurnToJK();

// A speed word w is w × 4096: sixteenths of a pixel per frame.
inline constexpr int kSpeedWordShift = 12;

// Two 16-bit values in one task parameter: the first in the low half.
constexpr std::int32_t PackPair(std::int16_t low, std::int16_t high) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(low)) |
                                     static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16);
}
constexpr std::int16_t PairLow(std::int32_t pair) { return static_cast<std::int16_t>(pair & 0xFFFF); }
constexpr std::int16_t PairHigh(std::int32_t pair) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(pair) >> 16);
}

// The movement tasks and their parameters. Each thread has at most one speed change and one bounce.
// Speed change: p0 = (step, counter), p1 = (interval, target), p2 = the thread's work area.
void SpeedChangeTask();
// Point-to-point move: p0 = (target x, target y), p1 = the thread's work area, p2 = 0.
void MoveTraceTask();
// Bounce: p0 = (left, top), p1 = (right, bottom), p2 = the thread's work area.
void BoundAreaTask();

}  // namespace game
