/*
 * Keeps the pool of player shots, from taking an entry to drawing it and giving it back. Shots
 * live in ShotBuf, while ShotStack lists their numbers with the live ones in its first
 * ShotBlankPtr places. MakeShot takes an entry and a hit box together and raises the owner's
 * on-screen count; ShotInawake undoes all of this. ShotManager walks the live shots and either
 * calls a shot's handler or moves, draws and culls the shot itself. ShotManagerInit has to run
 * before the rest, since it resets the pool and finds the sub-shot tables.
 */
#include "game/shot.h"

#include <algorithm>
#include <cstddef>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/vdc.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/player.h"
#include "game/pool.h"
#include "game/shot/common.h"

namespace game {

// A shot keeps its index here for as long as it lives, so hit boxes and handlers can refer to it
// by number while its place in ShotStack may change.
std::array<ShotEntry, kShots> ShotBuf;
// The number of live shots, and so the first place of ShotStack that holds a free one.
std::int16_t ShotBlankPtr = 0;
// This address and those below stay 0 until ShotManagerInit fills them; the sub-shot makers read
// them without a check.
arcade::ImageAddress Jiki0SubShotTemp = 0;
arcade::ImageAddress Jiki0OffTbl = 0;
arcade::ImageAddress Jiki1SubShotTemp = 0;
arcade::ImageAddress Jiki1SShotAngle = 0;
arcade::ImageAddress Jiki2SubShotTemp1 = 0;
arcade::ImageAddress Jiki2SubShotTemp2 = 0;
arcade::ImageAddress Jiki2Off = 0;
arcade::ImageAddress Jiki4SubShotTemp1 = 0;
arcade::ImageAddress Jiki4Off = 0;
arcade::ImageAddress Jiki5SubShotTemp1 = 0;
arcade::ImageAddress Jiki5SubShotTemp2 = 0;
arcade::ImageAddress Jiki5OffTbl = 0;

namespace {

std::array<std::int16_t, kShots> ShotStack;

// Where the sub-shot tables stand in their SysGraph entries.
constexpr arcade::ImageAddress kJiki0Offsets = 52;
constexpr arcade::ImageAddress kSecondTable = 16;
constexpr arcade::ImageAddress kThirdTable = 32;

constexpr std::uint8_t kShotWidthPriority = 0x20;  // hardware priority 2
// Up to this pause level a blinking object is left out on its off frames; above it the object is
// drawn on all of them.
constexpr std::uint16_t kPauseDrawsAll = 20;
// Angles count 256 steps to the circle, so a quarter is 64.
constexpr int kQuarter = 64;
constexpr int kHalf = 128;
constexpr int kThreeQuarters = 192;

// Cells of a display object's pattern.
constexpr arcade::ImageAddress kCellBytes = 12;
constexpr arcade::ImageAddress kCellVertical = 0;
constexpr arcade::ImageAddress kCellHorizontal = 2;
constexpr arcade::ImageAddress kCellHeight = 4;
constexpr arcade::ImageAddress kCellWidth = 6;
constexpr arcade::ImageAddress kCellPalette = 8;
constexpr arcade::ImageAddress kCellDepth = 9;
constexpr arcade::ImageAddress kCellTile = 10;
// The horizontal word of a pattern's first cell carries two values: the cell count in its top six
// bits and a signed offset in the low ten. 0x0FF8 means three cells and an offset of -8.
constexpr int kCellCountShift = 10;
// Clears bits 4 and 5 of the cell's width byte, so that the object's own priority can be or-ed in.
constexpr std::uint8_t kWidthKept = 0xCF;
// Clears bits 4-6 of the cell's depth byte to make room for the object's shade bits.
constexpr std::uint8_t kDepthKept = 0x8F;
constexpr int kCellSizeMask = 15;
constexpr int kTilePixels = 16;

// Null for an owner outside the player range, which lets the callers leave the on-screen counts
// alone.
_player* OwnerOf(const ShotEntry& shot) {
    return shot.owner >= 0 && shot.owner < kPlayers ? &Player[static_cast<std::size_t>(shot.owner)] : nullptr;
}

void WriteShotSprite(const video::SpriteAttribute& attribute, int mode) {
    if (!arcade::HasVideoMemory()) return;
    const std::uint16_t entry = arcade::WriteAttribute(attribute);
    if (entry == arcade::kNoAttribute) return;
    // Normal and upper shots share Shot_Prt from opposite directions: ShotPrtCnt counts up and
    // ShotUpperPrtCnt counts down. Any other mode goes to Info_Prt. An entry whose list has no
    // room is not listed.
    if (mode == kShotListNormal) {
        if (arcade::ShotPrtCnt >= 0 && arcade::ShotPrtCnt < static_cast<int>(arcade::kShotPrtEntries))
            arcade::Shot_Prt[static_cast<std::size_t>(arcade::ShotPrtCnt++)] = entry;
    } else if (mode == kShotListUpper) {
        if (arcade::ShotUpperPrtCnt >= 0 &&
            arcade::ShotUpperPrtCnt < static_cast<int>(arcade::kShotPrtEntries))
            arcade::Shot_Prt[static_cast<std::size_t>(arcade::ShotUpperPrtCnt--)] = entry;
    } else if (arcade::InfoPrtCnt >= 0 && arcade::InfoPrtCnt < static_cast<int>(arcade::kInfoPrtEntries)) {
        arcade::Info_Prt[static_cast<std::size_t>(arcade::InfoPrtCnt++)] = entry;
    }
}

// The animation step of a shot's display object; it never waits for the pause level.
void StepObject(arcade::AnmObj& o) {
    // The signed test makes a wait of 0 or below expire at once. With a reload of 3 the wait goes
    // 3, 2, 1 and the frame changes on the third call.
    const bool expired = static_cast<std::int16_t>(o.wait) <= 1;
    o.wait = static_cast<std::uint16_t>(o.wait - 1);
    if (!expired) return;
    o.wait = static_cast<std::uint16_t>(o.waitReload);
    const bool loop = (o.flags & arcade::objflag::kLoop) != 0;
    // Both directions end alike: a looping object wraps to the far end, while another stops on its
    // last frame and turns still, after which ShotAttributeSet steps it no more.
    if (o.flags & arcade::objflag::kBackwards) {
        if (o.frame > 0)
            --o.frame;
        else if (loop)
            o.frame = static_cast<std::int16_t>(o.frameCount - 1);
        else
            o.state = arcade::kObjOwnStill;
    } else if (o.frame < o.frameCount - 1) {
        ++o.frame;
    } else if (loop) {
        o.frame = 0;
    } else {
        o.state = arcade::kObjOwnStill;
    }
}

// Works out as offset * zoom / 64, rounded toward zero: -20 at zoom 32 gives -10, and 5 at zoom 96
// gives 7.
int Zoomed(int offset, std::uint8_t zoom) { return offset * zoom * 1024 / 65536; }

void DrawCell(const arcade::AnmObj& o, arcade::ImageAddress cell, int mode) {
    const arcade::DataImage& image = arcade::Image();
    const std::uint8_t height = image.u8(cell + kCellHeight);
    const std::uint8_t width = image.u8(cell + kCellWidth);
    int v = video::SignExtend10(image.ne16(cell + kCellVertical));
    int h = video::SignExtend10(image.ne16(cell + kCellHorizontal));
    const bool flipV = (o.hard & arcade::objhard::kFlipV) != 0;
    const bool flipH = (o.hard & arcade::objhard::kFlipH) != 0;
    // A flipped cell is mirrored about the object's origin, so its far edge becomes its near one.
    // The size field holds tiles less one: for a field of 1 (32 pixels) and an offset of 0 the new
    // offset is -32.
    if (flipV) v = -kTilePixels * ((height + 1) & kCellSizeMask) - v;
    if (flipH) h = -kTilePixels * ((width + 1) & kCellSizeMask) - h;
    // Zoom comes after the mirroring, because the mirroring works with unscaled tile sizes.
    if (o.zoomV != arcade::kZoomOne || o.zoomH != arcade::kZoomOne) {
        v = Zoomed(v, o.zoomV);
        h = Zoomed(h, o.zoomH);
    }
    const auto priority = static_cast<std::uint8_t>((o.hard & arcade::objhard::kPriorityMask)
                                                    << video::attr::kHardwarePriorityShift);
    // A palette of 0 in the object means that each cell keeps its own.
    const std::uint8_t palette = o.plt != 0 ? o.plt : image.u8(cell + kCellPalette);
    // Game x goes into the vertical position and game y into the horizontal one. The flips are
    // applied with exclusive or, so a cell already flipped in the data turns back when its object
    // is flipped.
    WriteShotSprite(
        video::SpriteAttribute{
            .vertical = static_cast<std::uint16_t>((o.x + v) & video::attr::kPositionMask),
            .horizontal = static_cast<std::uint16_t>((o.y + h) & video::attr::kPositionMask),
            .height = static_cast<std::uint8_t>(height ^ (flipV ? video::attr::kFlip : 0)),
            .zoomV = o.zoomV,
            .width = static_cast<std::uint8_t>(((width & kWidthKept) | priority) ^
                                               (flipH ? video::attr::kFlip : 0)),
            .zoomH = o.zoomH,
            .palette = palette,
            .depth = static_cast<std::uint8_t>((o.shade & video::attr::kAlphaSelectMask) |
                                               (image.u8(cell + kCellDepth) & kDepthKept)),
            .tile = image.ne16(cell + kCellTile),
        },
        mode);
}

}  // namespace

namespace shotpart {

// The entry is taken before the hit box because the box must name the shot's index as its owner.
int MakeShot(arcade::ImageAddress hitList, ShotHandler handler, int owner, ShotKind kind) {
    const int i = ShotAwake();
    if (i == kNoShot) return kNoShot;
    const int box =
        NewHitBox(hitList, &HitActS,
                  HitOwner{.kind = HitOwnerKind::Shot, .index = static_cast<std::int16_t>(i), .task = {}});
    if (box == kNoHitBox) {
        // The entry goes straight back to the pool. ShotInawake would not fit here, as it also
        // releases a hit box and lowers a count that this shot has not raised yet.
        pool::Free(ShotStack, ShotBlankPtr, i);
        return kNoShot;
    }
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
    // Entries are reused, so whatever the last shot left behind is wiped before the new fields go
    // in.
    shot = ShotEntry{};
    shot.index = static_cast<std::int16_t>(i);
    shot.hitBox = static_cast<std::int16_t>(box);
    shot.handler = handler;
    shot.owner = static_cast<std::int16_t>(owner);
    shot.kind = kind;
    // The counts rise after both the entry and the box are certain; ShotInawake lowers them by the
    // same kind and owner.
    if (_player* p = OwnerOf(shot)) {
        if (kind == kShotMain) ++p->mainShotsOnScreen;
        if (kind == kShotSub) ++p->subShotsOnScreen;
    }
    return i;
}

// Angle 0 puts the whole speed into vy and angle 64 puts it into vx. A later change of speed or
// angle has no effect on the flight until this is called again.
void SetVelocity(ShotEntry& shot) {
    shot.vx = arcade::DMul(shot.speed, arcade::Sin(shot.angle));
    shot.vy = arcade::DMul(shot.speed, arcade::Cos(shot.angle));
}

void StepBack(ShotEntry& shot) {
    // The sums here and in Move are done unsigned because signed overflow is undefined in C++.
    shot.x =
        static_cast<arcade::Fixed>(static_cast<std::uint32_t>(shot.x) - static_cast<std::uint32_t>(shot.vx));
    shot.y =
        static_cast<arcade::Fixed>(static_cast<std::uint32_t>(shot.y) - static_cast<std::uint32_t>(shot.vy));
}

void Move(ShotEntry& shot) {
    shot.x =
        static_cast<arcade::Fixed>(static_cast<std::uint32_t>(shot.x) + static_cast<std::uint32_t>(shot.vx));
    shot.y =
        static_cast<arcade::Fixed>(static_cast<std::uint32_t>(shot.y) + static_cast<std::uint32_t>(shot.vy));
}

bool Outside(const ShotEntry& shot, Bounds bounds) {
    const std::int32_t x = Pixel(shot.x);
    const std::int32_t y = Pixel(shot.y);
    // The limits themselves are still inside: with kWideBounds x 240 stays and 241 is out. Pixel
    // rounds down, so -16.5 counts as -17 and is out.
    return x < bounds.low || x > bounds.right || y < bounds.low || y > bounds.top;
}

void DrawShot(const ShotEntry& shot) {
    const arcade::DataImage& image = arcade::Image();
    const arcade::ImageAddress d = shot.sprite;
    // A sprite definition has the layout of one pattern cell. Its offsets need no sign extension,
    // since the sum is cut to the position bits and a negative offset wraps to the right value.
    WriteShotSprite(
        video::SpriteAttribute{
            .vertical = static_cast<std::uint16_t>((image.ne16(d + kCellVertical) + Pixel(shot.x)) &
                                                   video::attr::kPositionMask),
            .horizontal = static_cast<std::uint16_t>((image.ne16(d + kCellHorizontal) + Pixel(shot.y)) &
                                                     video::attr::kPositionMask),
            .height = static_cast<std::uint8_t>(image.u8(d + kCellHeight) | shot.firstFlip),
            .zoomV = arcade::kZoomOne,
            .width =
                static_cast<std::uint8_t>(image.u8(d + kCellWidth) | shot.secondFlip | kShotWidthPriority),
            .zoomH = arcade::kZoomOne,
            .palette = image.u8(d + kCellPalette),
            .depth = image.u8(d + kCellDepth),
            .tile = image.ne16(d + kCellTile),
        },
        kShotListNormal);
}

void DrawObject(const ShotEntry& shot) {
    arcade::AnmObj& o = arcade::AnmObjBuf[shot.object];
    o.x = static_cast<std::int16_t>(Pixel(shot.x));
    o.y = static_cast<std::uint16_t>(Pixel(shot.y));
    // This call also advances the animation, so drawing twice in a frame would run it at double
    // speed.
    ShotAttributeSet(shot.object, kShotListNormal);
}

}  // namespace shotpart

void ShotManagerInit() {
    // The reset drops the live shots without ShotInawake, which is why the players' on-screen
    // counts are set to 0 below.
    pool::Reset(ShotStack, ShotBlankPtr);
    const arcade::ImageAddress jiki0 = SysGraphEntry(sysgraph::kJiki0SubShot);
    Jiki0SubShotTemp = jiki0;
    Jiki0OffTbl = jiki0 + kJiki0Offsets;
    Jiki1SubShotTemp = SysGraphEntry(sysgraph::kJiki1SubShot);
    Jiki1SShotAngle = SysGraphEntry(sysgraph::kJiki1SubShotAngle);
    const arcade::ImageAddress j2 = SysGraphEntry(sysgraph::kJiki2SubShot);
    Jiki2SubShotTemp1 = j2;
    Jiki2SubShotTemp2 = j2 + kSecondTable;
    Jiki2Off = j2 + kThirdTable;
    const arcade::ImageAddress j4 = SysGraphEntry(sysgraph::kJiki4SubShot);
    Jiki4SubShotTemp1 = j4;
    Jiki4Off = j4 + kSecondTable;
    const arcade::ImageAddress j5 = SysGraphEntry(sysgraph::kJiki5SubShot);
    Jiki5SubShotTemp1 = j5;
    Jiki5SubShotTemp2 = j5 + kSecondTable;
    Jiki5OffTbl = j5 + kThirdTable;
    for (std::size_t n = 0; n < 2; ++n) {
        _player& p = Player[n];
        p.mainShotPicture = 0;
        p.mainShotsOnScreen = 0;
        p.subShotsOnScreen = 0;
        p.subShotSequence = 0;
        p.sideCounter = 0;
    }
}

int ShotAwake() { return pool::Take(ShotStack, ShotBlankPtr); }

void ShotInawake(int i) {
    if (arcade::AssertLog(i < 0 || i >= kShots, "shot.c  ShotInawake()", "ShotBuf UnderFlow")) return;
    // Freeing a shot twice must stop here, or its owner's count would be lowered a second time.
    if (pool::Position(ShotStack, ShotBlankPtr, i) < 0) return;  // already free
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
    _player* p = OwnerOf(shot);
    switch (shot.kind) {
        case kShotMain:
            // The decrement stands inside the check's condition, so removing the check would also
            // stop the counting.
            if (p)
                arcade::AssertLog(--p->mainShotsOnScreen < 0, "shot.c  ShotInawake()", "ShotNum UnderFlow");
            break;
        case kShotSub:
            if (p)
                arcade::AssertLog(--p->subShotsOnScreen < 0, "shot.c  ShotInawake()", "SubShotNum UnderFlow");
            break;
        // These kinds raise no count in MakeShot, so there is none to lower.
        case kShotCharge:
        case kShotBomb:
            break;
        default:
            arcade::AssertLog(true, "shot.c  ShotInawake()", "Ellegal Shot Type");
            break;
    }
    shot.sprite = 0;
    // The hit box goes before the entry, while shot.hitBox still belongs to this shot.
    HitInawake(shot.hitBox);
    pool::Free(ShotStack, ShotBlankPtr, i);
    arcade::AssertLog(ShotBlankPtr < 0, "shot.c  ShotInawake()", "ShotBuf UnderFlow");
}

void ShotManager() {
    // The loop reads ShotBlankPtr anew on each turn, because shots are freed while it runs. If the
    // shot at place 1 is freed, p stays 1 and the shot that moved there gets its turn.
    for (int p = 0; p < ShotBlankPtr;) {
        const int i = ShotStack[static_cast<std::size_t>(p)];
        ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
        // A handler does all the work of its shot, culling included, and must return 1 exactly
        // when it has freed it.
        if (shot.handler) {
            if (shot.handler(i) == 1) continue;  // another shot took this place
            ++p;
            continue;
        }
        shotpart::Move(shot);
        shotpart::DrawShot(shot);
        if (shotpart::Outside(shot, shotpart::kWideBounds)) {
            ShotInawake(i);
            continue;
        }
        ++p;
    }
}

// Takes the player as 1 or higher, unlike the makers, which count from 0; a caller holding
// shot.owner adds 1.
void SubShotNoDec(int n) {
    if (arcade::AssertLog(n < 1 || n > kPlayers, "shot.c  SubShotNoDec()", "SubShotNo UnderFlow")) return;
    _player& p = Player[static_cast<std::size_t>(n - 1)];
    arcade::AssertLog(--p.subShotsOnScreen < 0, "shot.c  SubShotNoDec()", "SubShotNo UnderFlow");
}

// Pictures exist for one quarter of the circle, from 0 for straight up to frames for sideways, and
// the flips supply the rest. With four frames, angle 40 gives 4 * 40 / 64 = 2; angle 100 is 36
// into its quarter and gives 4 - 2 = 2 with the second flip. Since angles 64 and 192 return frames
// itself, frames + 1 pictures are needed.
int AnmAngleShot(ShotEntry& shot, int frames) {
    const int a = shot.angle & 0xFF;
    const int within = a & (kQuarter - 1);
    int frame = 0;
    if (a < kQuarter) {
        shot.firstFlip = 0, shot.secondFlip = 0;
        frame = frames * a / kQuarter;
    } else if (a < kHalf) {
        shot.firstFlip = 0, shot.secondFlip = kShotFlip;
        frame = frames - frames * within / kQuarter;
    } else if (a < kThreeQuarters) {
        shot.firstFlip = kShotFlip, shot.secondFlip = kShotFlip;
        frame = frames * within / kQuarter;
    } else {
        shot.firstFlip = kShotFlip, shot.secondFlip = 0;
        frame = frames - frames * within / kQuarter;
    }
    return frame;
}

void ShotAttributeSet(int object, int mode) {
    arcade::AnmObj& o = arcade::AnmObjBuf[object];
    // The step comes first, so the picture drawn below already belongs to the new frame.
    if (o.state == arcade::kObjOwnAnimating) StepObject(o);
    const arcade::DataImage& image = arcade::Image();
    auto cells = [&](arcade::ImageAddress first) {
        return image.ne16(first + kCellHorizontal) >> kCellCountShift;
    };
    arcade::ImageAddress pattern = o.data;
    // Patterns differ in length, so a frame is found by walking over those before it. If the first
    // two have 2 and 3 cells, frame 2 starts 60 bytes in.
    for (int f = 0; f < o.frame; ++f)
        pattern += static_cast<arcade::ImageAddress>(cells(pattern)) * kCellBytes;
    // The flag bits from bit 4 up are a mask against the frame number plus one, and one shared bit
    // is enough to show the object. Flags 0x2210 give the mask 0x221, which skips number 2 and
    // shows number 3.
    const bool shown = ((arcade::NowFrame + 1u) & (static_cast<unsigned>(o.flags) >> 4)) != 0;
    if (!shown && arcade::NowPause <= kPauseDrawsAll) return;
    const int count = cells(pattern);
    for (int c = 0; c < count; ++c)
        DrawCell(o, pattern + static_cast<arcade::ImageAddress>(c) * kCellBytes, mode);
}

}  // namespace game
