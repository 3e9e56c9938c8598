// The game's two tables in the data image and what is copied out of them at boot: the system graphics
// table (SysGraph: big-endian data-image addresses of pictures, item records, hit boxes and scripts the
// program uses by number) and the game constant table (ConstTbl: 144 signed words, native order after
// ByteOrder). DataAddressInit finds both; GameDataInit copies the defence and bullet-speed sets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "arcade/fixed.h"
#include "arcade/image.h"

namespace game {

extern arcade::ImageAddress SysGraph;  // sequence header +0x1C
extern arcade::ImageAddress ConstTbl;  // sequence header +0x14

// Entry i of SysGraph (its 32-bit word i), as an address.
arcade::ImageAddress SysGraphEntry(int i);
// Word i (0-143) of ConstTbl.
std::int32_t ConstWord(int i);

// Entries of SysGraph by use.
namespace sysgraph {
inline constexpr int kBootPattern = 0;    // the hidden object GameMain places
inline constexpr int kBulletSprite0 = 3;  // enemy bullet sprites of kinds 0, 1, 2
inline constexpr int kBulletSprite1 = 4;
inline constexpr int kBulletSprite2 = 5;
inline constexpr int kSelectScript = 28;
inline constexpr int kJiki1SubShot = 32;       // aimed-shot records by sub-shot level
inline constexpr int kJiki1SubShotAngle = 33;  // angles without a target
inline constexpr int kJiki2SubShot = 34;       // missiles, explosions, launch offset
inline constexpr int kNameFont = 35;
inline constexpr int kPortraits = 38;  // + character
inline constexpr int kIcons = 45;      // character icons (piece character + 15) and stage numbers
inline constexpr int kJiki4SubShot = 46;
inline constexpr int kJiki5SubShot = 47;
inline constexpr int kJiki0SubShot = 48;  // homing record, start-angle lists at byte 52
inline constexpr int kGoldPicture = 52;
inline constexpr int kPowerUpPicture = 53;  // frames 0-7; the bomb item uses frames 8-15
inline constexpr int kShipDebris = 54;
inline constexpr int kBulletHitBox0 = 55;  // hit boxes of bullet kinds 0, 1, 2
inline constexpr int kBulletHitBox1 = 56;
inline constexpr int kBulletHitBox2 = 57;
inline constexpr int kPowerUpItem = 58;  // item records of the drops
inline constexpr int kBombItem = 59;
inline constexpr int kStageColourCycle = 64;
}  // namespace sysgraph

// Words of ConstTbl by use. GameDataInit copies one of two sets: the words ending in 0 while National is
// 0, those ending in 1 otherwise.
namespace constword {
inline constexpr int kFireAccelSet0 = 0;  // 8 words; then 53-68 for the 16 others
inline constexpr int kChargeStep1 = 8;    // K(i) = word i + 3 × (character − 1): the three charge steps
inline constexpr int kChargeStep2 = 9;
inline constexpr int kChargeStep3 = 10;
inline constexpr int kPlayer2Dec = 26;
inline constexpr int kDefenseDecTime0 = 27;
inline constexpr int kDefense0 = 28;  // 25 words
inline constexpr int kFireAccelMore0 = 53;
inline constexpr int kDestroyChargeFactor = 69;  // charge gain of a destroying hit
inline constexpr int kInvincibility = 70;        // + 180 frames at a placement
inline constexpr int kChargeSpeeds = 72;         // 4 words per charge level, windows 3 words apart
inline constexpr int kFireSpeedLimit0 = 84;
inline constexpr int kFireAccelSet1 = 85;
inline constexpr int kFireAccelMore1 = 93;
inline constexpr int kFireSpeedLimit1 = 109;
inline constexpr int kDefenseDecTime1 = 110;
inline constexpr int kDefense1 = 111;
inline constexpr int kItemMovePoint = 136;  // 8 words
}  // namespace constword

inline constexpr std::size_t kDefenseSteps = 25;
inline constexpr std::size_t kFireAccelEntries = 24;  // 3 bullet kinds × 8
inline constexpr std::size_t kItemMovePoints = 8;

extern std::int32_t Player2Dec;
extern std::array<std::int16_t, kItemMovePoints> ItemMovePoint;  // rows of the item movement
extern std::int32_t DefenseDecTime;                              // frames per step of the defence decay
extern std::array<std::int32_t, kDefenseSteps> Defense;          // an enemy's defence by age step
extern std::array<arcade::Fixed, kFireAccelEntries> FireAccel;   // bullet speed factors by kind and rank
extern arcade::Fixed FireSpeedLimit;

void DataAddressInit();
void GameDataInit();

}  // namespace game
