// Enemy bullets. They are not script tasks: they live in the fixed pool FireBuf and move on their own.
// Scripts fire them with a bullet record of the data image and six words that say how many, from where and
// in which direction; speeds scale with the rank, the loop and the stage, a counter thins them out by stage,
// and the ranked variant refuses to fire when a player is too close or the aim too steep. FireManager
// moves, animates and draws every bullet once a frame and frees those that leave the screen; each carries
// a hit box whose action is HitActF (hit.h). The fire limits are the rank's (rank.h), the speed factors
// the constant table's (gamedata.h).
#pragma once

#include <array>
#include <cstdint>

#include "arcade/fixed.h"
#include "arcade/image.h"

namespace game {

inline constexpr int kFires = 192;
inline constexpr int kNoFire = -1;
inline constexpr int kFireKinds = 3;  // a kind above 2 is reported and nothing is fired

enum FireSpeedMode : std::uint8_t {
    kFireConstant = 0,
    kFireAccelerating = 1,  // up to the limit
    kFireSlowing = 2,       // down to the limit
};

// Source modes of NewFire.
enum FireSource : int {
    kFireFromTask = 0,
    kFireAbsolute = 1,
    kFireAhead = 2,  // ahead of the task along a reference angle, bullets side by side
};

// Aim modes of NewFire (high byte of the aim word).
enum FireAim : int {
    kAimFixed = 0,
    kAimLongLifePlayer = 1,
    kAimThreadAngle = 2,
    kAimRegister = 3,
    kAimPlayer1 = 4,
    kAimPlayer2 = 5,
};

struct FireEntry {
    arcade::Fixed x = 0;  // 16.16, 0-224 across, 0-320 upward
    arcade::Fixed y = 0;
    arcade::Fixed vx = 0;
    arcade::Fixed vy = 0;
    arcade::Fixed acceleration = 0;
    arcade::Fixed speed = 0;
    arcade::ImageAddress sprite = 0;  // the bullet's sprite record; 0 while free
    arcade::Fixed limit = 0;          // end speed of the two changing modes
    std::int16_t frame = 0;           // 1-8
    std::uint8_t frameCount = 0;      // 9
    std::uint8_t phase = 0;           // FireAnmCnt at creation: the frame steps when FireAnmCnt equals it
    std::uint8_t speedMode = kFireConstant;
    std::uint8_t angle = 0;
    std::int16_t hitBox = -1;
    std::int16_t index = 0;       // own number in FireBuf
    std::uint16_t eraseKind = 0;  // size class, the ShellErase type: 3 kind 0, 2 kind 1, 1 kind 2
};

// FireDt, the bullet record (16 bytes, big-endian).
namespace firedt {
inline constexpr arcade::ImageAddress kSpeed = 0;         // 16.16
inline constexpr arcade::ImageAddress kAcceleration = 4;  // 16.16
inline constexpr arcade::ImageAddress kLimit = 8;         // 16.16
inline constexpr arcade::ImageAddress kSpeedMode = 13;    // 8 bits
}  // namespace firedt

extern std::array<FireEntry, kFires> FireBuf;
extern std::int16_t FireBlankPtr;  // bullets in use, 0-192
extern std::uint16_t FireAnmCnt;   // 0, 1, 2, 0, ... once a frame

void FireManagerInit();
int FireAwake();  // kNoFire when all 192 are in use
// Frees bullet n and its hit box; the entry stays readable for the partner of the pair that freed it.
void FireInawake(int n);
// 1 when this bullet is to be dropped by the thinning; the counter advances.
int CancelFire();
// 1 when the volley ran through (bullets made or thinned), 0 when nothing was fired. A full pool, or no
// free hit box (the bullet is given back), ends the volley early.
int NewFire(arcade::ImageAddress data, std::uint16_t spread, std::int16_t dx, std::int16_t dy,
            std::int16_t source, std::uint16_t aim, std::int16_t kind);
// As NewFire with the rank limits: variant 0 FireAllowLength and FireAllowAngle, 1 the Ex pair.
int NewRankFire(arcade::ImageAddress data, std::uint16_t spread, std::int16_t dx, std::int16_t dy,
                std::int16_t source, std::uint16_t aim, std::int16_t kind, int variant);
void FireManager();

}  // namespace game
