// Sub-animations: short-lived pictures that need no script (explosions, debris, bonus-point and power
// labels, hit sparks, a ship's damage mark, small rings, bullet-erase flashes). Each is an entry of a fixed
// pool that moves by itself, animates, dies after a time or at the end of its animation, and is written
// straight into the sprite attribute memory once a frame by SubAnmManager. The sub-animations' sprite list
// Sub_Prt and its counts are the runtime's (arcade/anmobj.h).
#pragma once

#include <array>
#include <cstdint>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/fixed.h"
#include "arcade/image.h"

namespace game {

struct _player;

inline constexpr int kSubAnms = 224;
inline constexpr int kSubAnmUsable = 223;  // one entry always stays free
inline constexpr int kTopSubAnms = 40;     // entries of the top list listed per frame

// SubAnmEntry::showFlags.
namespace subshow {
inline constexpr std::uint8_t kEvenFrames = 0x01;
inline constexpr std::uint8_t kOddFrames = 0x02;
inline constexpr std::uint8_t kEveryFrame = 0x03;
inline constexpr std::uint8_t kMirrorY = 0x40;
inline constexpr std::uint8_t kMirrorX = 0x80;
}  // namespace subshow

enum SubAnmEndMode : std::int8_t {
    kSubNoAnimation = 0,
    kSubEndAfterLast = 1,
    kSubRepeat = 2,
};

enum SubAnmList : std::int8_t {
    kSubListNormal = 0,
    kSubListLower = 1,
    kSubListTop = 2,
};

enum SubAnmFollow : std::int16_t {
    kSubFree = 0,
    kSubThreadVelocity = 1,  // given the creating thread's velocity at creation
    kSubFollowTask = 2,
};

struct SubAnmEntry {
    arcade::ImageAddress picture = 0;  // frames, each a group of pieces
    arcade::Fixed x = 0;
    arcade::Fixed y = 0;  // upward from the bottom edge
    arcade::Fixed vx = 0;
    arcade::Fixed vy = 0;
    std::int16_t frame = -1;  // −1 free
    std::int16_t frameCount = 0;
    std::int16_t framePeriod = 0;
    std::int16_t frameTimer = 0;
    std::int16_t speed = 0;  // 1/16 pixel per frame, for decelerating movement
    std::int16_t angle = 0;
    std::int16_t slowingStep = 0;  // speed decrease every 4 frames; 0 none
    std::int16_t slowingTimer = 0;
    std::int16_t lifetime = 0;  // frames left; 0 unlimited
    std::uint8_t showFlags = 0;
    std::uint8_t bank = 0;  // overrides the pieces' bank when nonzero
    std::uint8_t zoomX = arcade::kZoomOne;
    std::uint8_t zoomY = arcade::kZoomOne;
    std::int8_t endMode = kSubNoAnimation;
    std::int8_t list = kSubListNormal;
    std::int16_t priority = 0;  // hardware priority, low 2 bits used
    std::int16_t follow = kSubFree;
    std::int16_t followOffsetX = 0;
    std::int16_t followOffsetY = 0;
    arcade::ActvHandle followed;  // the task followed in follow mode 2
};

extern std::array<SubAnmEntry, kSubAnms> SubAnm;
extern std::array<std::int16_t, kSubAnms> SubAnmBlank;  // index list; the first SubBlankPtr are in use
extern std::int16_t SubBlankPtr;
extern std::int16_t NowTick_HitMark;  // a hit spark was made this frame
extern arcade::ImageAddress AnmPtr;   // the animation table (sequence header +0x2C)

// Explosion data: a 10-byte big-endian record of the data image, or one the program holds.
struct ExplosionDt {
    std::uint16_t mode;   // bits 0-3 type 1-6; bit 7 every other frame; bits 8-15 zoom
    std::int16_t period;  // frames per picture
    std::uint16_t angle;  // used modulo 256
    std::int16_t speed;   // 1/16 pixel per frame
    std::uint8_t follow;  // a SubAnmFollow
    std::uint8_t list;    // a SubAnmList
};
ExplosionDt ReadExplosionDt(arcade::ImageAddress data);

// The debris list: 8-byte entries {piece data address, delay before the next entry, 2 spare bytes}, ended
// by address 0; a piece: offset x, offset y (signed 8), type 0-11, angle, period, speed, slowing step.
namespace debris {
inline constexpr arcade::ImageAddress kEntryBytes = 8;
inline constexpr arcade::ImageAddress kPiece = 0;
inline constexpr arcade::ImageAddress kDelay = 4;
inline constexpr arcade::ImageAddress kPieceOffsetX = 0;
inline constexpr arcade::ImageAddress kPieceOffsetY = 1;
inline constexpr arcade::ImageAddress kPieceType = 2;
inline constexpr arcade::ImageAddress kPieceAngle = 3;
inline constexpr arcade::ImageAddress kPiecePeriod = 4;
inline constexpr arcade::ImageAddress kPieceSpeed = 6;
inline constexpr arcade::ImageAddress kPieceSlowing = 8;
inline constexpr int kPieceTypes = 12;  // larger types become 9
}  // namespace debris

// The debris activity's own work.
struct ManyPiecesWork {
    std::int16_t x;
    std::int16_t y;
    arcade::ImageAddress list;  // the next entry
    std::int16_t delay;
    std::uint8_t bank;
};
static_assert(arcade::kFitsStorage<ManyPiecesWork, arcade::kOwnWorkBytes>);

extern const arcade::ActvEntry ManyPieces;
void OnManyPieces();  // its task

// Above this pause level nothing moves, ages or animates; above kSubAnmBlinkPause every entry is drawn.
inline constexpr std::uint16_t kSubAnmPauseLevel = 40;
inline constexpr std::uint16_t kSubAnmBlinkPause = 30;

void SubAnmInit();
void SubAnmInawake(int index);
void SubAnmManager();
void NewExplosion(arcade::ImageAddress data, int x, int y, int priority);
void NewExplosion(const ExplosionDt& data, int x, int y, int priority);
// Starts a debris activity (a root activity).
void NewManyPiece(arcade::ImageAddress list, int x, int y, int bank);
// points: 200, 500, 1000, 2000, 4000 or 10000.
void NewBonusPoint(int points, int x, int y);
// type: 0 power up, 1 power down.
void NewPower(int type, int x, int y);
// Hit sparks, at most one per frame: at a random place in HitRegion, or at a position.
void NewHitMark();
void NewHitMarkPosi(int x, int y);
void NewDamage(const _player& player);
void NewSmallRing(int x, int y);
// type 1-6.
void ShellErase(int type, int x, int y);
// type 2, 3 or 4; big doubles the zoom and the lifetime. Nothing calls it.
void NewTimes(int type, int x, int y, int big);
// SubAnmInit, and every debris activity ends. Nothing calls it.
void SubAnmEnd();

}  // namespace game
