/*
 * Runs a fixed pool of short-lived picture effects such as explosions, debris, hit marks and score
 * labels. Spawn functions take an entry through TakeEntry, mostly by way of Make, and then set
 * what differs: motion, zoom, palette bank or blinking. SubAnmManager, the per-frame pass, moves
 * and ages entries in Step, turns the survivors into sprite attributes in Draw and files those in
 * the shared list Sub_Prt. SubAnmInit has to run before the first spawn, because it resets the
 * pool and loads AnmPtr, without which entries get no picture.
 */
#include "game/subanm.h"

#include <algorithm>
#include <cstddef>

#include "arcade/assert.h"
#include "arcade/layout.h"
#include "arcade/random.h"
#include "arcade/vdc.h"
#include "game/hit.h"
#include "game/pixel.h"
#include "game/player.h"
#include "game/pool.h"
#include "game/seq/task.h"

namespace game {

std::array<SubAnmEntry, kSubAnms> SubAnm{};
// Indices into SubAnm. The first SubBlankPtr elements name the entries in use, and SubAnmManager
// walks exactly those.
std::array<std::int16_t, kSubAnms> SubAnmBlank{};
std::int16_t SubBlankPtr = 0;
// Nonzero once a hit mark has been made since the last SubAnmManager pass; further marks are
// dropped until that pass clears it.
std::int16_t NowTick_HitMark = 0;
arcade::ImageAddress AnmPtr = 0;

namespace {

// Counts successful spawns. Its parity decides whether a new entry shows on odd or even frames, so
// neighbouring spawns blink in turn.
std::uint16_t g_spawnCounter = 0;

constexpr arcade::ImageAddress kWordBytes = 4;
constexpr int kSpeedUnits = 16;  // speeds count 1/16 pixel per frame
constexpr std::int16_t kSlowingPeriod = 4;
constexpr std::int16_t kSlowestSpeed = 4;
constexpr int kMinColumn = -64;
constexpr int kMaxColumn = 288;
constexpr int kMinRow = -64;
constexpr int kMaxRow = 384;
constexpr std::int16_t kLabelLifetime = 36;
constexpr std::int16_t kBigLabelLifetime = 120;
constexpr std::uint8_t kBigZoom = 127;
constexpr std::uint8_t kEraseBank = 77;
constexpr int kAngleMask = 0xFF;

// Explosion data (big-endian).
constexpr arcade::ImageAddress kExplMode = 0;
constexpr arcade::ImageAddress kExplPeriod = 2;
constexpr arcade::ImageAddress kExplAngle = 4;
constexpr arcade::ImageAddress kExplSpeed = 6;
constexpr arcade::ImageAddress kExplFollow = 8;
constexpr arcade::ImageAddress kExplList = 9;
constexpr std::uint16_t kExplTypeMask = 0x000F;
constexpr std::uint16_t kExplAlternate = 0x0080;
constexpr int kExplZoomShift = 8;
constexpr int kMirrorShift = 6;

// Pieces are the pattern cells of the display objects: across the playfield first, then along it.
namespace cell = arcade::layout::cell;
// Keeps bits 0-3 and 6 of a piece's size and width bytes. The dropped bits make room for the flip
// and priority that Draw puts in.
constexpr std::uint8_t kPieceBitsKept = 0x4F;
constexpr std::uint8_t kNibble = 0x0F;
constexpr int kTilePixels = 16;
constexpr int kZoomDivisor = 64;

// The picture word gives only the start of the first frame; Draw finds later frames by walking the
// pattern cells from there.
struct ExplosionType {
    int picture;  // word of AnmPtr
    std::int16_t frames;
    // False clears the random Y mirroring in NewExplosion, leaving only the X mirroring to chance.
    bool mirrorsY;
};
constexpr std::array<ExplosionType, 6> kExplosionTypes{{
    {0, 15, true},
    {15, 15, true},
    {30, 16, false},
    {46, 12, true},
    {204, 14, true},
    {218, 20, false},
}};

struct BonusLabel {
    int points;
    int picture;
};
constexpr std::array<BonusLabel, 6> kBonusLabels{{
    {200, 188},
    {500, 190},
    {1000, 192},
    {2000, 194},
    {4000, 196},
    {10000, 198},
}};
constexpr std::int16_t kBonusFrames = 2;
constexpr std::int16_t kBonusPeriod = 10;

constexpr std::array<int, 2> kPowerPictures{200, 202};
// Pixels per frame along y: type 0 moves by +1, type 1 by -1.
constexpr std::array<int, 2> kPowerDirection{1, -1};
constexpr std::int16_t kPowerFrames = 2;
constexpr std::int16_t kPowerPeriod = 6;

constexpr int kHitMarkPicture = 58;
constexpr std::int16_t kHitMarkFrames = 18;
constexpr std::int16_t kHitMarkPeriod = 2;
constexpr std::uint32_t kHitMarkZoomXRange = 20;
constexpr std::uint32_t kHitMarkZoomYRange = 10;

constexpr int kDamagePicture = 76;
constexpr std::int16_t kDamageFrames = 12;
constexpr std::int16_t kDamagePeriod = 4;

// The damage picture at word 76 has 12 frames although the ring starts at word 77, so a picture's
// frame count says nothing about how many words it occupies.
constexpr int kRingPicture = 77;
constexpr std::int16_t kRingFrames = 10;
constexpr std::int16_t kRingPeriod = 4;

struct EraseFlash {
    int picture;
    std::int16_t frames;
    std::int16_t period;
};
constexpr std::array<EraseFlash, 6> kEraseFlashes{{
    {238, 6, 4},
    {239, 6, 4},
    {240, 5, 4},
    {238, 6, 1},
    {241, 8, 4},
    {242, 10, 4},
}};

constexpr std::array<int, debris::kPieceTypes> kDebrisPictures{88,  96,  104, 112, 120, 128,
                                                               136, 144, 152, 160, 168, 178};
// Stands in for a piece type outside the table, so that bad data still gives a valid picture.
constexpr int kDebrisTypeClamp = 9;
constexpr int kDebrisLongTypes = 9;  // types above this have 10 frames
constexpr std::int16_t kDebrisFrames = 8;
constexpr std::int16_t kDebrisLongFrames = 10;

// Gives 0 while AnmPtr is 0, and Draw skips an entry whose picture is 0. Spawning without a data
// image therefore still works but shows nothing.
arcade::ImageAddress AnmWord(int word) {
    return AnmPtr == 0
               ? 0
               : arcade::Image().pointerAt(AnmPtr + static_cast<arcade::ImageAddress>(word) * kWordBytes);
}

// Adds as unsigned so that a sum out of range wraps instead of being signed overflow, which is
// undefined.
arcade::Fixed Add(arcade::Fixed a, arcade::Fixed b) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// (sin, cos)(angle) × speed / 16 pixels.
void SetVelocity(SubAnmEntry& e) {
    // Only the low 8 bits of the angle count, so 300 acts as 44. The product is formed in 64 bits
    // because sine times speed may not fit in 32; a speed of 24 gives 1.5 pixels per frame along
    // an axis.
    const int angle = e.angle & kAngleMask;
    e.vx = static_cast<arcade::Fixed>(std::int64_t{arcade::Sin(angle)} * e.speed / kSpeedUnits);
    e.vy = static_cast<arcade::Fixed>(std::int64_t{arcade::Cos(angle)} * e.speed / kSpeedUnits);
}

// The common part of every spawn; −1 when the pool has no usable entry.
int TakeEntry() {
    // Spawns stop at kSubAnmUsable entries in use, whatever room the pool itself has left.
    if (SubBlankPtr >= kSubAnmUsable) return -1;
    const int i = pool::Take(SubAnmBlank, SubBlankPtr);
    if (i == pool::kFull) return -1;
    SubAnmEntry& e = SubAnm[static_cast<std::size_t>(i)];
    // Wipes what the previous user of the entry left. Spawn functions rely on this for the fields
    // they don't set, such as bank, follow and slowingStep.
    e = SubAnmEntry{};
    e.showFlags = (g_spawnCounter & 1u) != 0 ? subshow::kEvenFrames : subshow::kOddFrames;
    ++g_spawnCounter;
    return i;
}

// The values Make copies into an entry. A negative picture means none, and a lifetime of 0 means
// no time limit.
struct Spawn {
    int picture;
    std::int16_t frames;
    std::int16_t period;
    std::int16_t lifetime;
    std::int8_t endMode;
    std::int8_t list;
    std::int16_t priority;
};

// Returns null when no entry is free, and every caller drops its effect then. Velocity, zoom, bank
// and the blinking chosen by TakeEntry are left for the caller to change.
SubAnmEntry* Make(const Spawn& s, int x, int y) {
    const int i = TakeEntry();
    if (i < 0) return nullptr;
    SubAnmEntry& e = SubAnm[static_cast<std::size_t>(i)];
    e.picture = s.picture < 0 ? 0 : AnmWord(s.picture);
    e.x = FixedOf(x);
    e.y = FixedOf(y);
    e.frame = 0;
    e.frameCount = s.frames;
    e.framePeriod = s.period;
    // Starts the timer at a full period so the first frame lasts as long as the others.
    e.frameTimer = s.period;
    e.lifetime = s.lifetime;
    e.endMode = s.endMode;
    e.list = s.list;
    e.priority = s.priority;
    return &e;
}

// Offsets of a piece, 10-bit signed, mirrored and zoomed as the entry asks.
int ZoomX(int v, int zoom) {
    // Scales by (zoom + 1) / 64, rounding down, then moves negative offsets one pixel up. With
    // zoom 31, 10 gives 320 / 64 = 5, and -8 gives -256 / 64 + 1 = -3.
    int r = v * (zoom + 1);
    r = r >= 0 ? r / kZoomDivisor : -((-r + kZoomDivisor - 1) / kZoomDivisor);
    return v < 0 ? r + 1 : r;
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int ZoomY(int v, int zoom) {
    // Unlike ZoomX, positive offsets lose one pixel before scaling: with zoom 31, 10 gives 9 * 32
    // / 64 = 4. Negative ones are treated as in ZoomX.
    if (v < 0) return FloorDiv(v * (zoom + 1), kZoomDivisor) + 1;
    if (v > 0) return FloorDiv((v - 1) * (zoom + 1), kZoomDivisor);
    return 0;
}

void ListEntry(const SubAnmEntry& e, std::uint16_t attribute, std::array<std::uint16_t, kTopSubAnms>& top,
               int& topCount) {
    switch (e.list) {
        case kSubListNormal:
            // Normal entries fill Sub_Prt upwards from the start and lower ones downwards from the
            // end. Both checks stop when the two counters meet, so neither list overwrites the
            // other.
            if (arcade::SubPrtCnt >= 0 && arcade::SubPrtCnt < arcade::SubUnderPrtCnt)
                arcade::Sub_Prt[static_cast<std::size_t>(arcade::SubPrtCnt++)] = attribute;
            break;
        case kSubListLower:
            if (arcade::SubUnderPrtCnt > arcade::SubPrtCnt &&
                arcade::SubUnderPrtCnt < static_cast<int>(arcade::kSubPrtEntries))
                arcade::Sub_Prt[static_cast<std::size_t>(arcade::SubUnderPrtCnt--)] = attribute;
            break;
        case kSubListTop:
            // Top entries wait in a local array, since their place in Sub_Prt is known only after
            // the last normal entry is filed. Those beyond kTopSubAnms are dropped.
            if (topCount < kTopSubAnms) top[static_cast<std::size_t>(topCount++)] = attribute;
            break;
        default:
            arcade::AssertLog(true, "subanm.c  SubAnmManager()", "Unknown SubAnm");
            break;
    }
}

void Draw(const SubAnmEntry& e, std::array<std::uint16_t, kTopSubAnms>& top, int& topCount) {
    if (e.picture == 0 || !arcade::HasVideoMemory()) return;
    const arcade::DataImage& image = arcade::Image();
    arcade::ImageAddress piece = e.picture;
    // Frames have differing numbers of pieces and lie one after another, so frame f is reached by
    // skipping the pieces of each frame before it. The first piece of a frame holds the count in
    // the upper bits of its horizontal word.
    for (int f = 0; f < e.frame; ++f)
        piece +=
            static_cast<arcade::ImageAddress>(image.ne16(piece + cell::kHorizontal) >> cell::kCountShift) *
            cell::kBytes;
    const int count = image.ne16(piece + cell::kHorizontal) >> cell::kCountShift;
    const bool mirrorX = (e.showFlags & subshow::kMirrorX) != 0;
    const bool mirrorY = (e.showFlags & subshow::kMirrorY) != 0;
    const bool zoomed = e.zoomX != arcade::kZoomOne || e.zoomY != arcade::kZoomOne;
    const int column = PixelOf(e.x);
    const int row = PixelOf(e.y);
    for (int n = 0; n < count; ++n, piece += cell::kBytes) {
        const std::uint8_t size = image.u8(piece + cell::kSize);
        const std::uint8_t attr = image.u8(piece + cell::kWidth);
        int dx = video::SignExtend10(image.ne16(piece + cell::kVertical));
        int dy = video::SignExtend10(image.ne16(piece + cell::kHorizontal));
        // Mirrors about the entry's position, allowing for the piece's own size: a piece of two
        // tiles at offset 0 covers 0 to 31 and moves to -32, covering -32 to -1.
        if (mirrorX) dx = -dx - kTilePixels * ((size & kNibble) + 1);
        if (mirrorY) dy = -dy - kTilePixels * ((attr & kNibble) + 1);
        if (zoomed) {
            dx = ZoomX(dx, e.zoomX);
            dy = ZoomY(dy, e.zoomY);
        }
        // Across the playfield is the hardware's vertical direction, so column, zoomX and the X
        // mirror go into the vertical and height fields, and row, zoomY and the Y mirror into the
        // horizontal and width ones.
        const video::SpriteAttribute a{
            .vertical =
                static_cast<std::uint16_t>(static_cast<unsigned>(dx + column) & video::attr::kPositionMask),
            .horizontal =
                static_cast<std::uint16_t>(static_cast<unsigned>(dy + row) & video::attr::kPositionMask),
            .height = static_cast<std::uint8_t>((size & kPieceBitsKept) | (mirrorX ? video::attr::kFlip : 0)),
            .zoomV = e.zoomX,
            .width = static_cast<std::uint8_t>((mirrorY ? video::attr::kFlip : 0) |
                                               ((e.priority & 3) << video::attr::kHardwarePriorityShift) |
                                               (attr & kPieceBitsKept)),
            .zoomH = e.zoomY,
            .palette = e.bank != 0 ? e.bank : image.u8(piece + cell::kPalette),
            .depth = image.u8(piece + cell::kDepth),
            .tile = image.ne16(piece + cell::kTile),
        };
        const std::uint16_t entry = arcade::WriteAttribute(a);
        if (entry != arcade::kNoAttribute) ListEntry(e, entry, top, topCount);
    }
}

// Steps 1-5 of an entry's frame; false when the entry ended.
bool Step(SubAnmEntry& e, int index) {
    // A following entry takes its position from the task each frame and ignores its own velocity.
    // It can't outlive the task: once the handle no longer resolves, the entry ends.
    if (e.follow == kSubFollowTask) {
        arcade::Actv* followed = arcade::Resolve(e.followed);
        if (followed == nullptr) {
            arcade::AssertLog(true, "subanm.c  SubAnmManager()", "SyncPtr Sequencer is lost !");
            SubAnmInawake(index);
            return false;
        }
        const SeqTask& task = TaskOf(*followed);
        e.x = WithPixel(e.x, task.x + e.followOffsetX);
        e.y = WithPixel(e.y, task.y + e.followOffsetY);
    } else {
        e.x = Add(e.x, e.vx);
        e.y = Add(e.y, e.vy);
    }
    const int column = PixelOf(e.x);
    const int row = PixelOf(e.y);
    // The limits themselves are still inside: column 288 stays, 289 ends the entry.
    if (column < kMinColumn || column > kMaxColumn || row < kMinRow || row > kMaxRow) {
        SubAnmInawake(index);
        return false;
    }
    // The entry ends on the step that reaches 0, before it is drawn. A lifetime of 36 is thus
    // drawn after 35 steps.
    if (e.lifetime > 0 && --e.lifetime == 0) {
        SubAnmInawake(index);
        return false;
    }
    // Every fourth step takes slowingStep off the speed until it would fall below 4, then holds 4
    // and stops slowing. Speed 20 with step 6 goes 14, 8, 4. The velocity is rebuilt from the
    // angle each time, so a slowing entry needs a valid angle.
    if (e.slowingStep != 0 && --e.slowingTimer <= 0) {
        e.slowingTimer = kSlowingPeriod;
        if (e.slowingStep > 0) e.speed = static_cast<std::int16_t>(e.speed - e.slowingStep);
        if (e.speed < kSlowestSpeed) {
            e.speed = kSlowestSpeed;
            e.slowingStep = 0;
        }
        SetVelocity(e);
    }
    // With 15 frames of period 2, the frame changes on every second step and kSubEndAfterLast
    // frees the entry on step 30. An end mode that neither ends nor repeats holds the last frame.
    if (e.endMode != kSubNoAnimation && --e.frameTimer <= 0) {
        e.frameTimer = e.framePeriod;
        if (e.frame < e.frameCount - 1) {
            ++e.frame;
        } else if (e.endMode == kSubEndAfterLast) {
            SubAnmInawake(index);
            return false;
        } else if (e.endMode == kSubRepeat) {
            e.frame = 0;
        }
    }
    return true;
}

void HitMarkAt(int x, int y) {
    if (NowTick_HitMark != 0) return;
    SubAnmEntry* e =
        Make({kHitMarkPicture, kHitMarkFrames, kHitMarkPeriod, 0, kSubEndAfterLast, kSubListNormal, 1}, x, y);
    if (e == nullptr) return;
    // Shrinks each mark by a random amount, up to 19 steps in x and 9 in y, so that repeated hits
    // don't look alike.
    e->zoomX = static_cast<std::uint8_t>(arcade::kZoomOne - arcade::Random(kHitMarkZoomXRange));
    e->zoomY = static_cast<std::uint8_t>(arcade::kZoomOne - arcade::Random(kHitMarkZoomYRange));
    e->showFlags = subshow::kEveryFrame;
    if (arcade::Random(2) != 0) e->showFlags |= subshow::kMirrorX;
    // Set only after a successful spawn, so a full pool doesn't use up this pass's mark.
    NowTick_HitMark = 1;
}

}  // namespace

ExplosionDt ReadExplosionDt(arcade::ImageAddress data) {
    const arcade::DataImage& image = arcade::Image();
    return ExplosionDt{
        .mode = image.be16(data + kExplMode),
        .period = image.bes16(data + kExplPeriod),
        .angle = image.be16(data + kExplAngle),
        .speed = image.bes16(data + kExplSpeed),
        .follow = image.u8(data + kExplFollow),
        .list = image.u8(data + kExplList),
    };
}

const arcade::ActvEntry ManyPieces{&OnManyPieces};

// Task that works through a debris list, waiting between pieces. The delay stored with a piece is
// the wait after it: 3 makes the next piece three runs later, and 0 or less makes it in the same
// run.
void OnManyPieces() {
    arcade::Actv* self = arcade::NowActv;
    ManyPiecesWork& w = self->own<ManyPiecesWork>();
    const arcade::DataImage& image = arcade::Image();
    --w.delay;
    while (w.delay < 1) {
        const arcade::ImageAddress data = image.pointerAt(w.list + debris::kPiece);
        if (data == 0) {
            arcade::dismiss(self);
            return;
        }
        // Delay and list position advance before the entry is taken. With a full pool the piece is
        // skipped and the timing kept; advancing later would make the continue below retry the
        // same piece endlessly.
        w.delay = image.bes16(w.list + debris::kDelay);
        w.list += debris::kEntryBytes;
        const int i = TakeEntry();
        if (i < 0) continue;
        int type = image.u8(data + debris::kPieceType);
        if (type >= debris::kPieceTypes) type = kDebrisTypeClamp;
        SubAnmEntry& e = SubAnm[static_cast<std::size_t>(i)];
        e.showFlags = subshow::kEveryFrame;
        e.x = FixedOf(w.x + image.s8(data + debris::kPieceOffsetX));
        e.y = FixedOf(w.y + image.s8(data + debris::kPieceOffsetY));
        e.picture = AnmWord(kDebrisPictures[static_cast<std::size_t>(type)]);
        e.frame = 0;
        e.frameCount = type <= kDebrisLongTypes ? kDebrisFrames : kDebrisLongFrames;
        e.framePeriod = image.bes16(data + debris::kPiecePeriod);
        e.frameTimer = e.framePeriod;
        e.angle = image.u8(data + debris::kPieceAngle);
        e.speed = image.bes16(data + debris::kPieceSpeed);
        e.slowingStep = image.bes16(data + debris::kPieceSlowing);
        SetVelocity(e);
        // A nonzero bank replaces the palette of every piece in Draw; 0 keeps the palettes stored
        // with the pieces.
        e.bank = w.bank;
        e.endMode = kSubEndAfterLast;
        e.list = kSubListLower;
        e.priority = 1;
    }
}

void SubAnmInit() {
    AnmPtr = arcade::Image().size() > 0 ? arcade::layout::SequenceTable(arcade::layout::seq::kAnmPtr) : 0;
    for (SubAnmEntry& e : SubAnm) e = SubAnmEntry{};
    pool::Reset(SubAnmBlank, SubBlankPtr);
    arcade::SubPrtCnt = 0;
    arcade::TopSubCnt = 0;
    // The lower list fills downwards, so its counter starts at the last slot.
    arcade::SubUnderPrtCnt = static_cast<std::int16_t>(arcade::kSubPrtEntries - 1);
    NowTick_HitMark = 0;
    g_spawnCounter = 0;
}

// Frees an entry by its index in SubAnm, not its place in SubAnmBlank. Because this reorders the
// entries in use, a loop over them must look at the same place again afterwards.
void SubAnmInawake(int index) {
    if (arcade::AssertLog(SubBlankPtr <= 0, "subanm.c  SubAnmInawake()", "SubAnmBuf UnderFlow")) return;
    if (!pool::Free(SubAnmBlank, SubBlankPtr, index)) return;
    SubAnm[static_cast<std::size_t>(index)].frame = -1;
}

void SubAnmManager() {
    std::array<std::uint16_t, kTopSubAnms> top{};
    int topCount = 0;
    // A pause at or above kSubAnmPauseLevel freezes the entries but still draws them.
    const bool moving = arcade::NowPause < kSubAnmPauseLevel;
    const bool blinking = arcade::NowPause <= kSubAnmBlinkPause;
    const std::uint8_t thisFrame = (arcade::NowFrame & 1u) != 0 ? subshow::kOddFrames : subshow::kEvenFrames;
    for (int p = 0; p < SubBlankPtr;) {
        const int index = SubAnmBlank[static_cast<std::size_t>(p)];
        SubAnmEntry& e = SubAnm[static_cast<std::size_t>(index)];
        // A freed entry hands its place to the last one in use, which is handled at the same position.
        if (moving && !Step(e, index)) continue;
        // Above kSubAnmBlinkPause the blink flags are ignored and every entry is drawn each frame;
        // otherwise a frozen frame would lack half of the blinking ones.
        if (!blinking || (e.showFlags & thisFrame) != 0) Draw(e, top, topCount);
        ++p;
    }
    for (int t = 0; t < topCount; ++t) {
        // Top entries go right behind the normal ones without advancing SubPrtCnt; TopSubCnt tells
        // how many fitted before the lower list.
        const int at = arcade::SubPrtCnt + t;
        if (at >= arcade::SubUnderPrtCnt) break;
        arcade::Sub_Prt[static_cast<std::size_t>(at)] = top[static_cast<std::size_t>(t)];
        arcade::TopSubCnt = static_cast<std::int16_t>(t + 1);
    }
    NowTick_HitMark = 0;
}

void NewExplosion(arcade::ImageAddress data, int x, int y, int priority) {
    NewExplosion(ReadExplosionDt(data), x, y, priority);
}

// The mode word packs three things: type in bits 0-3, blinking in bit 7, zoom in the high byte.
// For example, 0x3F81 is type 1, blinking, with zoom 63 on both axes.
void NewExplosion(const ExplosionDt& data, int x, int y, int priority) {
    const int type = data.mode & kExplTypeMask;
    if (arcade::AssertLog(type < 1 || type > static_cast<int>(kExplosionTypes.size()),
                          "subanm.c  NewExplosion()", "Unknown Expl Mode"))
        return;
    const ExplosionType& kind = kExplosionTypes[static_cast<std::size_t>(type - 1)];
    SubAnmEntry* e = Make({kind.picture, kind.frames, data.period, 0, kSubEndAfterLast,
                           static_cast<std::int8_t>(data.list), static_cast<std::int16_t>(priority)},
                          x, y);
    if (e == nullptr) return;
    // Blinking explosions show on frames of the same parity as the one they are made in, replacing
    // the choice made by TakeEntry.
    if ((data.mode & kExplAlternate) != 0)
        e->showFlags = (arcade::NowFrame & 1u) != 0 ? subshow::kOddFrames : subshow::kEvenFrames;
    else
        e->showFlags = subshow::kEveryFrame;
    // A random 0-3 shifted to bits 6 and 7 picks one of the four mirror combinations.
    e->showFlags = static_cast<std::uint8_t>(e->showFlags | (arcade::Random(4) << kMirrorShift));
    if (!kind.mirrorsY) e->showFlags = static_cast<std::uint8_t>(e->showFlags & ~subshow::kMirrorY);
    const auto zoom = static_cast<std::uint8_t>(data.mode >> kExplZoomShift);
    e->zoomX = zoom;
    e->zoomY = zoom;
    e->follow = static_cast<std::int16_t>(data.follow);
    // The running task counts as the creator and is read as a sequence task. The offsets are
    // stored for every follow mode, but Step uses them only with kSubFollowTask.
    arcade::Actv* creator = arcade::NowActv;
    if (creator != nullptr) {
        const SeqTask& task = TaskOf(*creator);
        e->followOffsetX = static_cast<std::int16_t>(x - task.x);
        e->followOffsetY = static_cast<std::int16_t>(y - task.y);
    }
    switch (data.follow) {
        case kSubFree:
            e->angle = static_cast<std::int16_t>(data.angle & kAngleMask);
            e->speed = data.speed;
            SetVelocity(*e);
            break;
        // Copies the thread's motion once; later changes to the thread don't reach the explosion.
        case kSubThreadVelocity:
            if (creator != nullptr) {
                const SeqCtrl& thread = CurrentThread(*creator);
                e->vx = thread.vx;
                e->vy = thread.vy;
                e->speed = static_cast<std::int16_t>(thread.speed);
                e->angle = thread.angle;
            }
            break;
        case kSubFollowTask:
            e->followed = arcade::HandleOf(creator);
            break;
        default:
            break;
    }
}

// Only starts the task. With delay 0 the first piece is made on the task's first run; if no task
// can be had, the debris is dropped.
void NewManyPiece(arcade::ImageAddress list, int x, int y, int bank) {
    arcade::Actv* actv = arcade::Summon(ManyPieces, nullptr);
    if (actv == nullptr) return;
    actv->own<ManyPiecesWork>() = ManyPiecesWork{
        .x = static_cast<std::int16_t>(x),
        .y = static_cast<std::int16_t>(y),
        .list = list,
        .delay = 0,
        .bank = static_cast<std::uint8_t>(bank),
    };
}

// Only the exact point values in kBonusLabels have a label; others are logged and show nothing.
void NewBonusPoint(int points, int x, int y) {
    const BonusLabel* label = nullptr;
    for (const BonusLabel& l : kBonusLabels)
        if (l.points == points) label = &l;
    if (arcade::AssertLog(label == nullptr, "subanm.c  NewBonusPoint()", "Point is Unknown")) return;
    SubAnmEntry* e = Make(
        {label->picture, kBonusFrames, kBonusPeriod, kLabelLifetime, kSubRepeat, kSubListNormal, 2}, x, y);
    if (e == nullptr) return;
    e->vy = FixedOf(1);
    e->showFlags = subshow::kEveryFrame;
}

void NewPower(int type, int x, int y) {
    if (type < 0 || type >= static_cast<int>(kPowerPictures.size())) return;
    const auto t = static_cast<std::size_t>(type);
    SubAnmEntry* e = Make(
        {kPowerPictures[t], kPowerFrames, kPowerPeriod, kLabelLifetime, kSubRepeat, kSubListTop, 2}, x, y);
    if (e == nullptr) return;
    e->vy = FixedOf(kPowerDirection[t]);
    e->showFlags = subshow::kEveryFrame;
}

void NewHitMark() {
    const HitRect& r = HitRegion;
    // The left edge can be hit but the right edge can't. In y, top is the larger value, and a
    // region without height gives its bottom edge.
    const int x =
        r.left + static_cast<int>(arcade::Random(static_cast<std::uint32_t>(std::max(0, r.right - r.left))));
    const int y =
        r.top > r.bottom
            ? r.bottom + static_cast<int>(arcade::Random(static_cast<std::uint32_t>(r.top - r.bottom)))
            : r.bottom;
    HitMarkAt(x, y);
}

void NewHitMarkPosi(int x, int y) { HitMarkAt(x, y); }

void NewDamage(const _player& player) {
    SubAnmEntry* e =
        Make({kDamagePicture, kDamageFrames, kDamagePeriod, 0, kSubEndAfterLast, kSubListNormal, 1},
             PixelOf(player.x), PixelOf(player.y));
    if (e != nullptr) e->vy = FixedOf(-1);
}

void NewSmallRing(int x, int y) {
    SubAnmEntry* e =
        Make({kRingPicture, kRingFrames, kRingPeriod, 0, kSubEndAfterLast, kSubListLower, 1}, x, y);
    // Adds mirror bits with an OR so that the blinking chosen by TakeEntry is kept.
    if (e != nullptr)
        e->showFlags = static_cast<std::uint8_t>(e->showFlags | (arcade::Random(4) << kMirrorShift));
}

// Types 1 and 4 share a picture but differ in pace: 6 frames of period 4 end on step 24, of period
// 1 on step 6. Types outside 1-6 are ignored without a log entry.
void ShellErase(int type, int x, int y) {
    if (type < 1 || type > static_cast<int>(kEraseFlashes.size())) return;
    const EraseFlash& f = kEraseFlashes[static_cast<std::size_t>(type - 1)];
    SubAnmEntry* e = Make({f.picture, f.frames, f.period, 0, kSubEndAfterLast, kSubListTop, 2}, x, y);
    if (e == nullptr) return;
    e->bank = kEraseBank;
    e->showFlags = subshow::kEveryFrame;
}

// The label pictures of this call are not part of the data image; the entry carries no picture and draws
// nothing.
void NewTimes(int type, int x, int y, int big) {
    constexpr int kFirstType = 2;
    constexpr int kLastType = 4;
    if (type < kFirstType || type > kLastType) return;
    const std::int16_t lifetime = big != 0 ? kBigLabelLifetime : kLabelLifetime;
    // The entry still occupies a pool place until its lifetime runs out, since kSubNoAnimation
    // never ends it.
    SubAnmEntry* e = Make({-1, 1, 1, lifetime, kSubNoAnimation, kSubListTop, 2}, x, y);
    if (e == nullptr) return;
    e->showFlags = subshow::kEveryFrame;
    if (big != 0) {
        e->zoomX = kBigZoom;
        e->zoomY = kBigZoom;
    }
}

void SubAnmEnd() {
    SubAnmInit();
    // Debris tasks still waiting would otherwise go on spawning into the pool just reset.
    arcade::RemoveProcess(&OnManyPieces);
}

}  // namespace game
