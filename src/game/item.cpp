/*
 * Runs the items a player can collect: power-ups and bombs that bounce around the playfield, and
 * gold bars that fall or ride on a task. NewItem takes an entry of ItemBuf and a hit box and sets
 * course and picture; from then on ItemManager animates, moves and draws each entry in use. An
 * entry goes back through ItemInawake, either because Move found it off screen or without its
 * carrier, or because HitActI let player 0's ship collect it. ItemManagerInit has to run before
 * the first item is made, since it sets up the index stack and both ends of the sprite list. The
 * drop activity spreads a batch of items over time, and InfoAttributeSet draws multi-piece
 * information pictures.
 */
#include "game/item.h"

#include <algorithm>
#include <cstddef>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/random.h"
#include "arcade/sound.h"
#include "arcade/vdc.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/pixel.h"
#include "game/player.h"
#include "game/pool.h"
#include "game/seq/task.h"
#include "game/stage.h"
#include "game/subanm.h"

namespace game {

std::array<ItemEntry, kItems> ItemBuf{};
// The number of entries in use, and so the length of the used part of ItemStack.
std::int16_t ItemBlankPtr = 0;
// Power-ups now in use: raised by NewItem and lowered by ItemInawake, so an entry has to be freed
// by the path that matches how far it was built.
std::int16_t PowerItemNum = 0;
// One counter for all items, so they change their picture frame in the same call.
std::int16_t ItemAnmCnt = 0;

namespace {

// ItemBuf indices, those in use first. Entries themselves never move; freeing one reorders just
// this list, so an index held by a hit box stays valid while its item lives.
std::array<std::int16_t, kItems> ItemStack{};

constexpr std::int16_t kAnimationPace = 6;  // ItemAnmCnt runs 0 to this
// From this main-shot level on, the second entry of each weak/strong pair in ItemMovePoint
// applies.
constexpr int kStrongLevel = 2;

// ItemMovePoint entries.
constexpr std::size_t kPowerBounceWeak = 0;
constexpr std::size_t kPowerGatherWeak = 2;
constexpr std::size_t kBombBounceWeak = 4;
constexpr std::size_t kOtherGatherWeak = 6;

// Where an item with nobody to aim at goes: below the middle of the bottom edge.
constexpr int kGatherColumn = 112;
constexpr int kNoTargetRow = -32;
constexpr std::uint16_t kAimPlayerMask = 0x0003;
constexpr std::uint16_t kAngleMask = 0x00FF;

// The playfield an item lives in, and its walls.
constexpr int kLeftCull = -16;
constexpr int kRightCull = 240;
constexpr int kBottomCull = -16;
constexpr int kTopCull = 336;
constexpr int kLeftWall = 13;
constexpr int kRightWall = 209;
constexpr int kTopWall = 274;
// Bounces 1 to 9 leave the item confined; after the tenth the walls are ignored and it drifts
// until it passes a cull edge.
constexpr std::int8_t kFreeBounces = 9;  // more bounces and the item may leave

constexpr std::uint8_t kItemPalette = 1;
constexpr int kAbovePriority = 2;  // power-ups and bombs
constexpr int kBelowPriority = 1;  // gold bars
constexpr int kMaxInfoPriority = 7;

// Pieces: the cell layout of the display objects' patterns.
constexpr arcade::ImageAddress kPieceBytes = 12;
constexpr arcade::ImageAddress kPieceX = 0;
constexpr arcade::ImageAddress kPieceY = 2;
constexpr arcade::ImageAddress kPieceSize = 4;
constexpr arcade::ImageAddress kPieceAttribute = 6;
constexpr arcade::ImageAddress kPieceDepth = 9;
constexpr arcade::ImageAddress kPieceTile = 10;
constexpr int kPieceCountShift = 10;

// The pickup.
constexpr std::int32_t kBombsFull = 8;  // above this a bomb gives points instead
constexpr int kBombsFullPoints = 10000;
constexpr int kPowerFullPoints = 4000;
constexpr std::int32_t kMaxRaisedLevel = 3;  // a level above this is not raised
constexpr std::int16_t kPowerUpMark = 4;
// Points by the picture frame showing at the moment of pickup, so timing decides what a bar is
// worth: 200 at frame 0, 2000 at frame 3, 1000 again at frame 4.
constexpr std::array<int, kItemFrames> kGoldValues{200, 500, 1000, 2000, 1000, 500, 200, 200};
constexpr int kGoldBestFrame = 3;
constexpr int kSoundBomb = 107;
constexpr int kSoundGold = 103;
constexpr int kSoundGoldBest = 104;
constexpr int kSoundPowerUp = 71;
constexpr int kPowerUpLabel = 0;

// The drop activity.
constexpr std::int16_t kDropPeriod = 10;
constexpr std::uint32_t kDropSpread = 32;

bool Playing(const _player& p) { return (p.state & playerstate::kPlaying) != 0; }

// The higher main-shot level of players 0 and 1 that are playing.
int Strength() {
    int level = 0;
    for (std::size_t n = 0; n < 2; ++n)
        if (Playing(Player[n])) level = std::max(level, static_cast<int>(Player[n].mainShotLevel));
    return level;
}

// Turns the index of a weak ItemMovePoint entry into the one for the current strength: 2 stays 2
// at level 1 and becomes 3 at level 2.
std::size_t ByStrength(std::size_t weak) { return Strength() >= kStrongLevel ? weak + 1 : weak; }

// Works in unsigned arithmetic, as Add does, so an extreme value wraps instead of being a signed
// overflow, which C++ leaves undefined.
arcade::Fixed Negated(arcade::Fixed a) {
    return static_cast<arcade::Fixed>(0u - static_cast<std::uint32_t>(a));
}

arcade::Fixed Add(arcade::Fixed a, arcade::Fixed b) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

int AngleToward(int x, int y, int tx, int ty) { return arcade::GetTrueAngle(tx - x, ty - y); }

// The low two bits choose the player: 0 takes the one LongLifePlayer names, 1 takes Player[0] with
// Player[1] as the substitute, 2 the reverse. Null means that nobody suitable is playing, and
// ItemAngle then aims below the screen.
const _player* AimedPlayer(std::uint16_t aim) {
    const int n = aim & kAimPlayerMask;
    if (n == 0) {
        const _player* p = LongLifePlayer();
        return p != nullptr && Playing(*p) ? p : nullptr;
    }
    const _player& chosen = Player[static_cast<std::size_t>(n - 1)];
    if (Playing(chosen)) return &chosen;
    const _player& other = Player[static_cast<std::size_t>(2 - n)];
    return Playing(other) ? &other : nullptr;
}

// Picks the starting direction. The aimed flag is tested before the fixed-angle flag and wins if
// both are set; with neither, the item heads for the gather row of its kind and the current
// strength. Power-ups have a gather row of their own, the other kinds share one.
int ItemAngle(std::uint16_t aim, int kind, int x, int y) {
    if ((aim & itemdt::kAimed) != 0) {
        // Taking the thread's angle needs a running activity; without one the choice falls through
        // to the players.
        if (aim == itemdt::kAimThread && arcade::NowActv != nullptr) return NowThread().angle & kAngleMask;
        if (const _player* p = AimedPlayer(aim)) return AngleToward(x, y, PixelOf(p->x), PixelOf(p->y));
        return AngleToward(x, y, kGatherColumn, kNoTargetRow);
    }
    if ((aim & itemdt::kFixedAngle) != 0) return aim & kAngleMask;
    const std::size_t point = ByStrength(kind == kItemPowerUp ? kPowerGatherWeak : kOtherGatherWeak);
    return AngleToward(x, y, kGatherColumn, ItemMovePoint[point]);
}

// Gives back an entry that was never finished.
void Discard(int i, int box) {
    if (box != kNoHitBox) HitInawake(box);
    ItemBuf[static_cast<std::size_t>(i)].picture = 0;
    pool::Free(ItemStack, ItemBlankPtr, i);
}

bool Outside(int x, int y, int bottom, int top) {
    return x < kLeftCull || x > kRightCull || y < bottom || y > top;
}

// Moves a bouncing item; false when it left the screen and was freed.
bool Bounce(ItemEntry& item, int row) {
    item.x = Add(item.x, item.vx);
    item.y = Add(item.y, item.vy);
    const int x = PixelOf(item.x);
    const int y = PixelOf(item.y);
    if (item.bounces > kFreeBounces) {
        if (Outside(x, y, kBottomCull, kTopCull)) {
            ItemInawake(item.index);
            return false;
        }
        return true;
    }
    // A wall turns the item just when it is moving toward that wall. Without the sign test an item
    // still beyond the wall on the next frame would be turned back again and could stick there.
    // Hitting a corner reverses both axes and counts as two bounces.
    if ((item.vx < 0 && x <= kLeftWall) || (item.vx > 0 && x > kRightWall)) {
        item.vx = Negated(item.vx);
        ++item.bounces;
    }
    if ((item.vy < 0 && y < row) || (item.vy > 0 && y > kTopWall)) {
        item.vy = Negated(item.vy);
        ++item.bounces;
    }
    return true;
}

// There is no test against the top edge, so a bar that starts above the screen is kept and can
// fall into view.
bool LeftAsBar(ItemEntry& item) {
    const int x = PixelOf(item.x);
    const int y = PixelOf(item.y);
    if (y < kBottomCull || x < kLeftCull || x > kRightCull) {
        ItemInawake(item.index);
        return true;
    }
    return false;
}

// One frame's movement; false when the item was freed.
bool Move(ItemEntry& item, int strength) {
    const bool strong = strength >= kStrongLevel;
    switch (item.kind) {
        case kItemPowerUp: {
            // A zero in the power-up row means that it has no floor of its own, and the bomb's row
            // for the same strength is used.
            int row = ItemMovePoint[kPowerBounceWeak + (strong ? 1 : 0)];
            if (row == 0) row = ItemMovePoint[kBombBounceWeak + (strong ? 1 : 0)];
            return Bounce(item, row);
        }
        case kItemBomb:
            return Bounce(item, ItemMovePoint[kBombBounceWeak + (strong ? 1 : 0)]);
        case kItemGold:
            // Speed separates the two sorts of bar: a nonzero speed moves it vertically on its
            // own, zero ties it to its carrier.
            if (item.speed != 0) {
                item.y = Add(item.y, item.vy);
            } else {
                arcade::Actv* carrier = arcade::Resolve(item.carrier);
                // The handle is resolved anew each frame because the task may have ended since; a
                // carried bar disappears with its carrier.
                if (carrier == nullptr) {
                    ItemInawake(item.index);
                    return false;
                }
                // Position is rebuilt from the task plus the stored offset. A bar made at x 100 on
                // a task at 90 has offset 10, and stands at 105 once the task reaches 95.
                const SeqTask& task = TaskOf(*carrier);
                item.x = WithPixel(item.x, task.x + item.offsetX);
                item.y = WithPixel(item.y, task.y + item.offsetY);
            }
            return !LeftAsBar(item);
        default:
            arcade::AssertLog(true, "item.c  ItemManager()", "Illegal Item");
            return true;
    }
}

void Draw(const ItemEntry& item) {
    if (!arcade::HasVideoMemory()) return;
    const arcade::DataImage& image = arcade::Image();
    const bool above = item.kind == kItemPowerUp || item.kind == kItemBomb;
    // Offset, size and depth come from the first cell for every frame; just the tile is taken from
    // the current one. Frame 3 therefore reads its tile from the cell 36 bytes further on.
    const arcade::ImageAddress first = item.picture;
    const arcade::ImageAddress current = first + static_cast<arcade::ImageAddress>(item.frame) * kPieceBytes;
    const int priority = above ? kAbovePriority : kBelowPriority;
    // Game x goes into the vertical position and game y into the horizontal one.
    const video::SpriteAttribute a{
        .vertical =
            static_cast<std::uint16_t>(static_cast<unsigned>(PixelOf(item.x) + image.ne16(first + kPieceX)) &
                                       video::attr::kPositionMask),
        .horizontal =
            static_cast<std::uint16_t>(static_cast<unsigned>(PixelOf(item.y) + image.ne16(first + kPieceY)) &
                                       video::attr::kPositionMask),
        .height = image.u8(first + kPieceSize),
        .zoomV = arcade::kZoomOne,
        .width = static_cast<std::uint8_t>((priority << video::attr::kHardwarePriorityShift) |
                                           image.u8(first + kPieceAttribute)),
        .zoomH = arcade::kZoomOne,
        .palette = kItemPalette,
        .depth = image.u8(first + kPieceDepth),
        .tile = image.ne16(current + kPieceTile),
    };
    const std::uint16_t entry = arcade::WriteAttribute(a);
    if (entry == arcade::kNoAttribute) return;
    // Both classes share Item_Prt: power-ups and bombs fill it upward from the start, bars
    // downward from the end. Once the two counters have crossed the list is full, and further
    // entries are left out of it so that neither class overwrites the other.
    if (above) {
        if (arcade::ItemPrtCnt >= 0 && arcade::ItemPrtCnt <= arcade::ItemUnderPrtCnt)
            arcade::Item_Prt[static_cast<std::size_t>(arcade::ItemPrtCnt++)] = entry;
    } else if (arcade::ItemUnderPrtCnt >= arcade::ItemPrtCnt &&
               arcade::ItemUnderPrtCnt < static_cast<int>(arcade::kItemPrtEntries)) {
        arcade::Item_Prt[static_cast<std::size_t>(arcade::ItemUnderPrtCnt--)] = entry;
    }
}

}  // namespace

const arcade::ActvEntry NewItemInTime{&OnNewItemInTime};

void OnNewItemInTime() {
    arcade::Actv* self = arcade::NowActv;
    NewItemInTimeWork& w = self->own<NewItemInTimeWork>();
    // The timer is reset to 10 and acts on reaching -1, so drops come every eleventh call. A work
    // record starting with timer 0 acts on its first call.
    if (--w.timer >= 0) return;
    w.timer = kDropPeriod;
    // Tested before dropping, so the activity lives one more period after its last item and then
    // ends.
    if (w.bombs <= 0 && w.powerUps <= 0) {
        arcade::dismiss(self);
        return;
    }
    const int x = w.x + static_cast<int>(arcade::Random(kDropSpread)) - static_cast<int>(kDropSpread / 2);
    const int y = w.y + static_cast<int>(arcade::Random(kDropSpread)) - static_cast<int>(kDropSpread / 2);
    // Bombs go first, then the power-ups. The count goes down whatever NewItem returns, so a drop
    // that finds no free entry or hit box is lost and not retried.
    if (w.bombs > 0) {
        --w.bombs;
        NewItem(SysGraphEntry(sysgraph::kBombItem), x, y, arcade::ActvHandle{});
    } else {
        --w.powerUps;
        NewItem(SysGraphEntry(sysgraph::kPowerUpItem), x, y, arcade::ActvHandle{});
    }
}

void ItemManagerInit() {
    for (ItemEntry& item : ItemBuf) item = ItemEntry{};
    pool::Reset(ItemStack, ItemBlankPtr);
    ItemAnmCnt = 0;
    arcade::ItemPrtCnt = 0;
    // The downward end of the shared sprite list starts at its last slot; see Draw.
    arcade::ItemUnderPrtCnt = static_cast<std::int16_t>(arcade::kItemPrtEntries - 1);
    PowerItemNum = 0;
}

int ItemAwake() {
    const int i = pool::Take(ItemStack, ItemBlankPtr);
    return i == pool::kFull ? kNoItem : i;
}

void ItemInawake(int index) {
    if (arcade::AssertLog(ItemBlankPtr <= 0, "item.c  ItemInawake()", "ItemBuf UnderFlow")) return;
    // An index not in use stops here, so freeing an item twice can't release a hit box or lower
    // PowerItemNum a second time.
    if (pool::Position(ItemStack, ItemBlankPtr, index) < 0) return;
    ItemEntry& item = ItemBuf[static_cast<std::size_t>(index)];
    if (item.hitEntry != kNoHitBox) HitInawake(item.hitEntry);
    item.hitEntry = kNoHitBox;
    // A zero picture marks the entry as dead; HitActI checks it before giving anything.
    item.picture = 0;
    if (item.kind == kItemPowerUp &&
        !arcade::AssertLog(PowerItemNum <= 0, "item.c  ItemInawake()", "PowerUp Item Lost Over !"))
        --PowerItemNum;
    pool::Free(ItemStack, ItemBlankPtr, index);
}

int NewItem(arcade::ImageAddress data, int x, int y, arcade::ActvHandle carrier) {
    const int i = ItemAwake();
    if (i == kNoItem) return kNoItem;
    const arcade::DataImage& image = arcade::Image();
    const arcade::ImageAddress hitBox = image.pointerAt(data + itemdt::kHitBox);
    // The box is taken before the entry is written, so a failure here leaves nothing to undo but
    // the entry itself.
    const int box =
        NewHitBox(hitBox, &HitActI,
                  HitOwner{.kind = HitOwnerKind::Item, .index = static_cast<std::int16_t>(i), .task = {}});
    if (box == kNoHitBox) {
        Discard(i, kNoHitBox);
        return kNoItem;
    }
    const auto kind = static_cast<std::int8_t>(image.be16(data + itemdt::kKind));
    const arcade::Fixed speed = image.bes32(data + itemdt::kSpeed);
    const int angle = ItemAngle(image.be16(data + itemdt::kAim), kind, x, y);

    ItemEntry& item = ItemBuf[static_cast<std::size_t>(i)];
    // Clears what the previous item left, such as its bounces and frame. Index and hitEntry must
    // be set again right after, because ItemInawake frees by them.
    item = ItemEntry{};
    item.index = static_cast<std::int16_t>(i);
    item.hitEntry = static_cast<std::int16_t>(box);
    item.kind = kind;
    item.x = FixedOf(x);
    item.y = FixedOf(y);
    // Sine feeds x and cosine feeds y, so angle 0 with a positive speed moves straight toward
    // higher y.
    item.vx = arcade::DMul(arcade::Sin(angle), speed);
    item.vy = arcade::DMul(arcade::Cos(angle), speed);
    item.speed = speed;
    switch (kind) {
        case kItemPowerUp:
            item.picture = SysGraphEntry(sysgraph::kPowerUpPicture);
            ++PowerItemNum;
            break;
        case kItemBomb:
            // The bomb's cells follow directly after the power-up's frames in the same picture
            // list.
            item.picture = SysGraphEntry(sysgraph::kPowerUpPicture) + kItemFrames * kPieceBytes;
            break;
        case kItemGold:
            item.picture = SysGraphEntry(sysgraph::kGoldPicture);
            // A bar drops the aimed course computed above: it moves along y alone, and a negative
            // speed takes it down.
            if (speed != 0) {
                item.vx = 0;
                item.vy = speed;
            } else {
                // A bar with zero speed can't exist without a live carrier. PowerItemNum has not
                // been touched for this kind, so Discard is enough.
                arcade::Actv* task = arcade::Resolve(carrier);
                if (arcade::AssertLog(task == nullptr, "item.c  NewItem()", "Illegal Kinkai")) {
                    Discard(i, box);
                    return kNoItem;
                }
                item.carrier = carrier;
                item.offsetX = static_cast<std::int16_t>(x - TaskOf(*task).x);
                item.offsetY = static_cast<std::int16_t>(y - TaskOf(*task).y);
            }
            break;
        default:
            // An unknown kind is logged but kept, with the gold picture; Move leaves it in place
            // and a pickup frees it without reward.
            arcade::AssertLog(true, "item.c  NewItem()", "Item kind is Unknown");
            item.picture = SysGraphEntry(sysgraph::kGoldPicture);
            break;
    }
    return i;
}

void ItemManager() {
    if (++ItemAnmCnt > kAnimationPace) ItemAnmCnt = 0;
    const int strength = Strength();
    // A pause above the level stops movement, while animation and drawing go on.
    const bool moving = arcade::NowPause <= kItemPauseLevel;
    // p is a position in ItemStack, not an ItemBuf index.
    for (int p = 0; p < ItemBlankPtr;) {
        ItemEntry& item = ItemBuf[static_cast<std::size_t>(ItemStack[static_cast<std::size_t>(p)])];
        // The counter is zero once in seven calls, so each picture frame lasts seven calls.
        if (ItemAnmCnt == 0 && ++item.frame >= item.frameCount) item.frame = 0;
        // A freed item hands its place to the last one in use, which is handled at the same position.
        if (moving && !Move(item, strength)) continue;
        Draw(item);
        ++p;
    }
}

void InfoAttributeSet(arcade::ImageAddress picture, int x, int y, int palette, int priority) {
    arcade::AssertLog(priority > kMaxInfoPriority, "info.c  InfoAttributeSet", "Hard Priority is too large");
    if (!arcade::HasVideoMemory()) return;
    const arcade::DataImage& image = arcade::Image();
    // The top six bits of the first piece's y word hold the number of pieces, so SignExtend10 is
    // needed below to get the coordinate from the same word.
    const int count = image.ne16(picture + kPieceY) >> kPieceCountShift;
    arcade::ImageAddress piece = picture;
    for (int n = 0; n < count; ++n, piece += kPieceBytes) {
        const video::SpriteAttribute a{
            .vertical = static_cast<std::uint16_t>(
                static_cast<unsigned>(x + video::SignExtend10(image.ne16(piece + kPieceX))) &
                video::attr::kPositionMask),
            .horizontal = static_cast<std::uint16_t>(
                static_cast<unsigned>(y + video::SignExtend10(image.ne16(piece + kPieceY))) &
                video::attr::kPositionMask),
            .height = image.u8(piece + kPieceSize),
            .zoomV = arcade::kZoomOne,
            .width = static_cast<std::uint8_t>(
                (static_cast<unsigned>(priority) << video::attr::kHardwarePriorityShift) |
                image.u8(piece + kPieceAttribute)),
            .zoomH = arcade::kZoomOne,
            .palette = static_cast<std::uint8_t>(palette),
            .depth = image.u8(piece + kPieceDepth),
            .tile = image.ne16(piece + kPieceTile),
        };
        const std::uint16_t entry = arcade::WriteAttribute(a);
        if (entry == arcade::kNoAttribute) continue;
        if (arcade::InfoPrtCnt >= 0 && arcade::InfoPrtCnt < static_cast<int>(arcade::kInfoPrtEntries))
            arcade::Info_Prt[static_cast<std::size_t>(arcade::InfoPrtCnt++)] = entry;
    }
}

int HitActI(const HitOwner& owner, HitCode) {
    // The partner's action is compared as well as its owner, so a touch counts as a pickup just
    // for the ship box of player 0.
    const bool byShip0 = HitPartner != nullptr && HitPartner->action == &HitActP &&
                         HitPartner->owner.kind == HitOwnerKind::Ship && HitPartner->owner.index == 0;
    if (!byShip0) return 0;
    if (owner.index < 0 || owner.index >= kItems) return 0;
    ItemEntry& item = ItemBuf[static_cast<std::size_t>(owner.index)];
    _player& player = Player[0];
    if (item.picture == 0 || (player.control & control::kNoPickup) != 0) return 0;
    // Position is read before the item is freed, for the labels shown afterwards.
    const int x = PixelOf(item.x);
    const int y = PixelOf(item.y);
    int points = 0;
    switch (item.kind) {
        case kItemBomb:
            if (player.bombs > kBombsFull)
                points = kBombsFullPoints;
            else
                ++player.bombs;
            arcade::Effect(kSoundBomb);
            break;
        case kItemGold: {
            // The remainder keeps the table index in range whatever frame the item shows.
            const auto frame = static_cast<std::size_t>(item.frame) % kGoldValues.size();
            points = kGoldValues[frame];
            auto& gold = StageGoldGet[static_cast<std::size_t>(NowStage) % StageGoldGet.size()];
            gold = static_cast<std::int16_t>(gold + 1);
            arcade::Effect(frame == kGoldBestFrame ? kSoundGoldBest : kSoundGold);
            break;
        }
        case kItemPowerUp:
            // Levels up to 3 are raised, so 4 is the highest reached here; at 4 the pickup gives
            // 4000 points instead.
            if (player.mainShotLevel > kMaxRaisedLevel) {
                points = kPowerFullPoints;
            } else {
                player.powerUpMark = kPowerUpMark;
                ++player.mainShotLevel;
                NewPower(kPowerUpLabel, x, y);
            }
            arcade::Effect(kSoundPowerUp);
            // The sub-shot rises on its own test, even when the main shot was full and points were
            // given.
            if (player.subShotLevel <= kMaxRaisedLevel) ++player.subShotLevel;
            break;
        default:
            arcade::AssertLog(true, "hit.c  HitActI()", "Item kind is Unknown");
            ItemInawake(owner.index);
            return 0;
    }
    ItemInawake(owner.index);
    if (points > 0) {
        NewBonusPoint(points, x, y);
        // Unsigned addition makes an overflowing score wrap, with defined behaviour.
        player.score = static_cast<std::int32_t>(static_cast<std::uint32_t>(player.score) +
                                                 static_cast<std::uint32_t>(points));
    }
    return 0;
}

}  // namespace game
