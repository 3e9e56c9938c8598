// Collisions. Everything that can touch another thing carries hit boxes in the pool HitBuf: the ships, the
// players' shots, the enemy bullets, the items and the script tasks. Once a play frame HitManager tests
// attacker boxes against target boxes and contact boxes against each other and calls the hit action of
// both boxes of every touching pair; the actions decide what a touch means (damage to an enemy and the
// charge it earns, the death or wobble of a ship, the removal of a shot or bullet, the pickup of an item).
#pragma once

#include <array>
#include <cstdint>

#include "arcade/actv.h"
#include "arcade/image.h"
#include "game/subanm.h"

namespace game {

inline constexpr int kHitBoxes = 256;
inline constexpr int kNoHitBox = -1;

// What a box belongs to. The owner's pixel position is read through it each frame, so a box holds no
// reference into its owner's record; a task is named by its activity handle.
enum class HitOwnerKind : std::uint8_t { None, Ship, Shot, Fire, Item, Task };

struct HitOwner {
    HitOwnerKind kind = HitOwnerKind::None;
    std::int16_t index = -1;  // player, ShotBuf, FireBuf or ItemBuf index
    arcade::ActvHandle task;  // the script task
};

// The part a box plays in a reported pair: the code passed to its action.
enum class HitCode : int {
    Target = -1,    // this box was attacked
    Attacker = -2,  // this box attacked
    Contact = -3,
};

using HitAction = int (*)(const HitOwner& owner, HitCode code);

// HitEntry::flags (also the flags byte of HitAreaDt).
namespace hitflag {
inline constexpr std::uint16_t kAttacker = 0x01;
inline constexpr std::uint16_t kTarget = 0x02;
inline constexpr std::uint16_t kContact = 0x04;
}  // namespace hitflag

// One hit box. It covers the owner's pixel position + offset to that + size; arithmetic is 16-bit.
struct HitEntry {
    HitAction action = nullptr;
    HitOwner owner;
    std::int16_t offsetX = 0;
    std::int16_t offsetY = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::uint16_t flags = 0;
    std::int16_t group = 0;  // HitBuf index of the owner's first box, shared by all its boxes
};

// HitAreaDt, a hit-box list of the data image: 1-8 consecutive big-endian records of 8 bytes.
namespace hitareadt {
inline constexpr arcade::ImageAddress kBytes = 8;
inline constexpr arcade::ImageAddress kOffsetX = 0;  // signed 16
inline constexpr arcade::ImageAddress kOffsetY = 2;  // signed 16
inline constexpr arcade::ImageAddress kFlags = 4;
inline constexpr arcade::ImageAddress kWidth = 5;
inline constexpr arcade::ImageAddress kCount = 6;  // boxes in the list, read from the first record only
inline constexpr arcade::ImageAddress kHeight = 7;
}  // namespace hitareadt

// The overlap of the pair being reported.
struct HitRect {
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;  // left + overlap width
    std::int16_t top = 0;    // bottom + overlap height
};

extern std::array<HitEntry, kHitBoxes> HitBuf;
extern std::int16_t HitBlankPtr;  // boxes in use
// The other box of the pair being reported. A box freed by its own action in the same pair stays
// readable until it is taken again.
extern HitEntry* HitPartner;
extern HitRect HitRegion;  // also the rectangle of random hit sparks (subanm.h)
// Set by a bullet or hostile bomb that hits a ship; read and cleared by the ship's action in the same pair.
extern std::int16_t HitNowTime;

// Above this pause level nothing touches anything.
inline constexpr std::uint16_t kHitPauseLevel = 30;

void HitManagerInit();
int HitAwake();  // kNoHitBox when all 256 are in use: the caller must not use it
void HitInawake(int i);
void HitManager();
// The pixel position of a box's owner (for HitManager); false when the owner is gone.
bool HitOwnerPosition(const HitOwner& owner, std::int16_t& x, std::int16_t& y);
// One box from the first record of a HitAreaDt list, in a group of its own; kNoHitBox when none is free.
int NewHitBox(arcade::ImageAddress list, HitAction action, const HitOwner& owner);

// The hit actions.
int HitActE(const HitOwner& owner, HitCode code);  // enemy task (SeqType 1 or 48)
int HitActD(const HitOwner& owner, HitCode code);  // plain task
int HitActB(const HitOwner& owner, HitCode code);  // bomb or shot sequence (SeqType 3)
int HitActH(const HitOwner& owner, HitCode code);  // Helper (SeqType 64)
int HitActP(const HitOwner& owner, HitCode code);  // ship
int HitActS(const HitOwner& owner, HitCode code);  // player shot
int HitActF(const HitOwner& owner, HitCode code);  // enemy bullet
int HitActI(const HitOwner& owner, HitCode code);  // item (the pickup is item.h's)

// Player 0 loses one main-shot and one sub-shot level.
void HitActPowerDown();
// A debugging view of every box; nothing calls it.
void DisplayHit();

// The explosion of a destroyed ship: the activity started at the ship's pixel position.
struct JikiBakuWork {
    std::int16_t counter;
    std::int16_t x;
    std::int16_t y;
};
static_assert(arcade::kFitsStorage<JikiBakuWork, arcade::kOwnWorkBytes>);

// Its two explosions, made in its first frame. The records are the program's own.
extern const ExplosionDt JikiBigExp;
extern const ExplosionDt JikiSmallExp;

extern const arcade::ActvEntry JikiBaku;
void JikiBakuConst();
void JikiBakuActv();

}  // namespace game
