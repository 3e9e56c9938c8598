// The players' shots: the pool ShotBuf, the main shot fired in volleys by main-shot level, the six kinds of
// sub shots (one per character), the shots scripts fire (bombs and charge shots), the charge shot that
// starts a character's charge script, and the per-frame movement and drawing of all of them. Hits reach a
// shot through its hit action (hit.h), which frees plain shots and sets the state of the others for their
// handler. ShotEnable and ShotDisable are the players' (player.h).
#pragma once

#include <array>
#include <cstdint>

#include "arcade/actv.h"
#include "arcade/fixed.h"
#include "arcade/image.h"

namespace game {

inline constexpr int kShots = 256;
inline constexpr int kNoShot = -1;

// A shot's per-frame routine by its index; 1 when it freed the shot.
using ShotHandler = int (*)(int index);

enum ShotKind : std::int16_t {
    kShotMain = 0,
    kShotSub = 1,  // counted in the owner's sub shots on screen
    kShotCharge = 2,
    kShotBomb = 3,
};

enum ShotState : std::int16_t {
    kShotFlying = 0,
    kShotHit = 1,  // a hit was reported; the handler reacts next frame
    kShotExploding = 2,
    kShotSecondPhase = 3,
};

// ShotEntry::sprite of a shot drawn through a display object.
inline constexpr arcade::ImageAddress kShotDrawnByObject = 0xFFFFFFFF;
inline constexpr std::uint8_t kShotFlip = 128;

struct ShotEntry {
    arcade::ImageAddress sprite = 0;  // 12-byte sprite definition; 0 once freed
    arcade::Fixed x = 0;
    arcade::Fixed y = 0;
    arcade::Fixed vx = 0;
    arcade::Fixed vy = 0;
    arcade::Fixed speed = 0;
    arcade::Fixed damage = 0;
    ShotHandler handler = nullptr;  // null for plain main shots
    std::int16_t owner = 0;         // player 0-3
    std::int16_t angle = 0;         // 0-255
    std::int16_t kind = kShotMain;
    std::int16_t index = 0;    // own index in ShotBuf
    std::int16_t object = -1;  // display object (missiles, drifting shots)
    std::int16_t state = kShotFlying;
    std::int16_t timer = 0;
    std::int16_t hitBox = -1;
    arcade::ActvHandle searchTarget;  // homing shots: the lock-on entry followed
    std::int16_t searchIndex = -1;    // homing shots: its index in the lock-on list
    std::int16_t pierce = 0;          // aimed shots: nonzero when the shot ends at its first hit
    std::int16_t accelStep = 0;       // missiles: step of the acceleration table
    std::int16_t level = 0;           // the level the shot was made with, minus 1
    std::uint8_t firstFlip = 0;       // 0 or kShotFlip, merged into attribute bytes 4 and 6
    std::uint8_t secondFlip = 0;
};

extern std::array<ShotEntry, kShots> ShotBuf;
extern std::int16_t ShotBlankPtr;  // shots in use

// ShotDt: per character, five 16-byte records by main-shot level (big-endian).
namespace shotdt {
inline constexpr arcade::ImageAddress kBytes = 16;
inline constexpr arcade::ImageAddress kPatterns = 0;   // address of the volley's pattern list
inline constexpr arcade::ImageAddress kDamage = 4;     // 16.16
inline constexpr arcade::ImageAddress kPerVolley = 8;  // main shots per volley
inline constexpr arcade::ImageAddress kMainLimit = 10;
inline constexpr arcade::ImageAddress kSubLimit = 12;
inline constexpr arcade::ImageAddress kSubPerVolley = 14;
}  // namespace shotdt

// One entry of a pattern list per main shot of a volley (18 bytes).
namespace shotpattern {
inline constexpr arcade::ImageAddress kBytes = 18;
inline constexpr arcade::ImageAddress kSprites = 0;  // three 12-byte definitions, by volley counter
inline constexpr arcade::ImageAddress kHitBoxes = 4;
inline constexpr arcade::ImageAddress kSpeed = 8;
inline constexpr arcade::ImageAddress kAngle = 12;
inline constexpr arcade::ImageAddress kOffsetX = 14;
inline constexpr arcade::ImageAddress kOffsetY = 16;
}  // namespace shotpattern

// Missile, explosion and drifting-shot records.
namespace missiledt {
inline constexpr arcade::ImageAddress kAnimation = 0;
inline constexpr arcade::ImageAddress kHitBoxes = 4;
inline constexpr arcade::ImageAddress kFrameCount = 10;
inline constexpr arcade::ImageAddress kFramePeriod = 12;
inline constexpr arcade::ImageAddress kDamage = 16;
}  // namespace missiledt

// The script-shot record of NewSeqShot.
namespace seqshotdt {
inline constexpr arcade::ImageAddress kType = 0;  // 0 fixed picture, 1 aimed at a target, 2 by angle
inline constexpr arcade::ImageAddress kFrames = 2;
inline constexpr arcade::ImageAddress kSprites = 4;
inline constexpr arcade::ImageAddress kHitBoxes = 8;
inline constexpr arcade::ImageAddress kDamage = 12;
inline constexpr arcade::ImageAddress kSpeed = 16;
inline constexpr arcade::ImageAddress kKind = 20;  // a ShotKind 1-3
}  // namespace seqshotdt

// The sub-shot tables, found by ShotManagerInit through the system graphics table.
extern arcade::ImageAddress Jiki0SubShotTemp;
extern arcade::ImageAddress Jiki0OffTbl;
extern arcade::ImageAddress Jiki1SubShotTemp;
extern arcade::ImageAddress Jiki1SShotAngle;
extern arcade::ImageAddress Jiki2SubShotTemp1;
extern arcade::ImageAddress Jiki2SubShotTemp2;
extern arcade::ImageAddress Jiki2Off;
extern arcade::ImageAddress Jiki4SubShotTemp1;
extern arcade::ImageAddress Jiki4Off;
extern arcade::ImageAddress Jiki5SubShotTemp1;
extern arcade::ImageAddress Jiki5SubShotTemp2;
extern arcade::ImageAddress Jiki5OffTbl;

// ShotAttributeSet modes: which sprite list the entries go to.
enum ShotListMode : int {
    kShotListNormal = 0,  // Shot_Prt from the bottom
    kShotListUpper = 1,   // Shot_Prt from the top
    kShotListInfo = 2,    // Info_Prt (any other value)
};

void ShotManagerInit();
int ShotAwake();  // kNoShot when all 256 are in use
// Frees shot i and its hit box. The entry stays readable: the partner of a pair in which the shot's own
// action freed it still reads it.
void ShotInawake(int i);
void ShotManager();
// The volleys end early when no shot or no hit box is free; a shot without a box is given back.
void NewMainShot(int n);
void NewSubShot(int n);
void NewChargeShot(int n);
// A shot fired by a script; its hit-box index, kNoShot when no shot (or no hit box) is free.
int NewSeqShot(int player, arcade::ImageAddress record, int angle, int x, int y);
// Sub shots on screen of player n − 1.
void SubShotNoDec(int n);
// Direction frame (0 to frames) and flips for the shot's angle; returns the frame.
int AnmAngleShot(ShotEntry& shot, int frames);
void ShotAttributeSet(int object, int mode);

// The sub-shot makers and their handlers, by character.
void Jk0NewSubShot(int n);  // 1: homing
int Jiki0SShotFnc(int index);
void Jk1NewSubShot(int n);  // 2: aimed
int Jiki1SShotFnc(int index);
void Jk2NewSubShot(int n);  // 3: accelerating missiles
int Jiki2SShotFnc(int index);
void Jk4NewSubShot(int n);  // 5: drifting and turning
int Jiki4SShotFnc(int index);
void Jk5NewSubShot(int n);  // 6: accelerating missiles
int Jiki5SShotFnc(int index);
int SeqShotFnc(int index);

}  // namespace game
