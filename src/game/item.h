// Items, the pickups of a stage: power-ups, bombs and gold bars. Enemy scripts drop them, a destroyed ship
// scatters its power-ups and bombs over time, and a multiplayer stage starts with three power-ups. This
// module owns the item pool, NewItem, the per-frame item step, the item-drop activity and the pickup by
// player 0 (the hit action HitActI, declared with the others in hit.h); also InfoAttributeSet, which writes a
// head-up picture straight into the sprite attributes. The items' sprite list Item_Prt and the head-up list
// Info_Prt are the runtime's (arcade/anmobj.h).
#pragma once

#include <array>
#include <cstdint>

#include "arcade/actv.h"
#include "arcade/fixed.h"
#include "arcade/image.h"

namespace game {

inline constexpr int kItems = 40;
inline constexpr int kNoItem = -1;
inline constexpr int kItemFrames = 8;

enum ItemKind : std::int8_t {
    kItemPowerUp = 1,
    kItemBomb = 2,
    kItemGold = 3,
};

struct ItemEntry {
    arcade::Fixed x = 0;
    arcade::Fixed y = 0;
    arcade::Fixed vx = 0;  // moving items
    arcade::Fixed vy = 0;
    std::int16_t offsetX = 0;  // a carried gold bar's distance from its carrier
    std::int16_t offsetY = 0;
    arcade::Fixed speed = 0;           // 0 makes a gold bar a carried one
    arcade::ImageAddress picture = 0;  // 0 marks a free entry
    std::int16_t frame = 0;
    std::int16_t frameCount = kItemFrames;
    std::int8_t bounces = 0;
    std::int8_t kind = kItemPowerUp;
    std::int16_t hitEntry = -1;
    std::int16_t index = 0;
    arcade::ActvHandle carrier;  // the script task that carries a gold bar; stale once it is gone
};

// Item data, a 12-byte big-endian record of the data image.
namespace itemdt {
inline constexpr arcade::ImageAddress kSpeed = 0;  // 16.16
inline constexpr arcade::ImageAddress kAim = 4;
inline constexpr arcade::ImageAddress kKind = 6;
inline constexpr arcade::ImageAddress kHitBox = 8;  // HitAreaDt
// Aim word: aimed (low two bits: 0 LongLifePlayer, 1 or 2 player 0 or 1; kAimThread the creating thread's
// move angle), or a fixed angle in the low byte, or else toward a gathering point.
inline constexpr std::uint16_t kAimed = 0x8000;
inline constexpr std::uint16_t kFixedAngle = 0x4000;
inline constexpr std::uint16_t kAimThread = 0x8003;
}  // namespace itemdt

extern std::array<ItemEntry, kItems> ItemBuf;
extern std::int16_t ItemBlankPtr;  // items in use
extern std::int16_t PowerItemNum;  // power-ups on the screen
extern std::int16_t ItemAnmCnt;    // 0-6: the animation steps at 0

// The item-drop activity of a destroyed ship: bombs first, then power-ups, one every 11 frames.
struct NewItemInTimeWork {
    std::int16_t bombs;
    std::int16_t powerUps;
    std::int16_t x;
    std::int16_t y;
    std::int16_t timer;
};
static_assert(arcade::kFitsStorage<NewItemInTimeWork, arcade::kOwnWorkBytes>);

extern const arcade::ActvEntry NewItemInTime;
void OnNewItemInTime();

// Items stay still above this pause level (they are still drawn).
inline constexpr std::uint16_t kItemPauseLevel = 19;

void ItemManagerInit();
int ItemAwake();  // kNoItem when all 40 are in use
void ItemInawake(int index);
// Makes an item at pixel (x, y). A gold bar whose data has speed 0 is carried by `carrier` (the running
// script task) and is not made without one. kNoItem when no entry or no hit box was free.
int NewItem(arcade::ImageAddress data, int x, int y, arcade::ActvHandle carrier);
void ItemManager();
// picture in the piece format of the display objects; hardware priority 0-7.
void InfoAttributeSet(arcade::ImageAddress picture, int x, int y, int palette, int priority);

}  // namespace game
