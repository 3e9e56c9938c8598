/*
 * Keeps a pool of sprite objects and turns the visible ones into hardware sprites. Callers claim a
 * record with AnmObjAwake, set its pattern with ObjSet or AnmSet and show it with ObjDisp.
 * AnmObjManager then steps the animations, writes one attribute per cell and sorts the resulting
 * entry numbers by priority class into Normal_Prt. PriorityManager merges that list with the sub,
 * item, shot, info and hit lists into the final sprite list. It relies on the counts and split
 * points AnmObjManager leaves behind, so it has to run after it in a frame.
 */
#include "arcade/anmobj.h"

#include <algorithm>
#include <utility>

#include "arcade/actv.h"
#include "arcade/assert.h"
#include "arcade/fixed.h"
#include "arcade/layout.h"
#include "arcade/vdc.h"

namespace arcade {

AnmObjPool AnmObjBuf;
// A permutation of the object indices once AnmObjInit has run: the first g_taken positions hold
// the records in use, the rest the free ones. Claiming and freeing only move that border.
std::array<std::int16_t, kAnmObjCount> BufBlank{};
// The highest position of BufBlank that AnmObjAwake may still hand out.
std::int16_t StrBlankPtr = kAnmObjCount - 1;
std::uint8_t StringPrt = kPriorityClasses - 1;
std::uint16_t BlinkPan = 0;
std::uint16_t NowFrame = 0;

std::array<std::uint16_t, kNormalPrtEntries> Normal_Prt{};
std::int16_t NormalPrtCnt = 0;
// Counts down from the top of Normal_Prt, whose bottom holds the sorted objects. Like the other
// counters that start at the last index, it names the position below the last one filled, so its
// start value means an empty list.
std::int16_t StringPrtCnt = kNormalPrtEntries - 1;
std::array<std::uint16_t, kSubPrtEntries> Sub_Prt{};
std::int16_t SubPrtCnt = 0;
std::int16_t TopSubCnt = 0;
std::int16_t SubUnderPrtCnt = kSubPrtEntries - 1;
std::array<std::uint16_t, kItemPrtEntries> Item_Prt{};
std::int16_t ItemPrtCnt = 0;
std::int16_t ItemUnderPrtCnt = kItemPrtEntries - 1;
std::array<std::uint16_t, kShotPrtEntries> Shot_Prt{};
std::int16_t ShotPrtCnt = 0;
std::int16_t ShotUpperPrtCnt = kShotPrtEntries - 1;
std::array<std::uint16_t, kInfoPrtEntries> Info_Prt{};
std::int16_t InfoPrtCnt = 0;
std::array<std::uint16_t, kHitPrtEntries> Hit_Prt{};
std::int16_t HitPrtCnt = 0;
std::uint16_t HitRegionDisp = 0;

// Split points in the sorted Normal_Prt: SubInt is the number of entries of class UnderSubAnmPrt
// or lower, JikiInt the number of entries below class PrtJiki. With both classes at 12, class 12
// counts for SubInt but not for JikiInt.
std::int16_t SubInt = 0;
std::int16_t JikiInt = 0;
std::int16_t InfoInt = 0;
std::int16_t UnderSubAnmPrt = 12;
std::int16_t PrtJiki = 12;

std::uint8_t ShadowSize = 0;
std::int16_t ShadowLengthV = 0;
std::int16_t ShadowLengthH = 0;

namespace {

constexpr std::int16_t kInitialSplitClass = 12;
constexpr std::uint16_t kAwakeFlags =
    objflag::kHidden | objflag::kNoEffects | objflag::kShowOdd | objflag::kShowEven;
constexpr std::uint8_t kAwakeHard = 1;  // hardware priority 1, no flips
// Clears bits 8 to 11 and bit 15 before AnmSet puts in the new mode.
constexpr std::uint16_t kAnmSetKeptFlags = 0x70FF;
// A requested flash colours one shown frame; requests in the next 7 shown frames are used up
// without effect, so a constant request flashes every 8th.
constexpr std::int16_t kFlashFrames = 8;

// Pause levels at which objects behave differently.
constexpr std::uint16_t kAnimatePauseLimit = 29;  // animations step up to this level
constexpr std::uint16_t kAnyParityPause = 21;     // from this level on, both frame parities show

// Palettes of the frame effects, for cells that take them.
constexpr std::uint8_t kFlashPalette = 16;
constexpr std::uint8_t kBlinkPalette = 32;
constexpr std::uint8_t kShadowPalette = 48;

// The system registers AnmObjInit sets: sprite priority by hardware priority.
constexpr std::uint8_t kSpritePriority01 = 0x13;
constexpr std::uint8_t kSpritePriority23 = 0x67;

// A cell of the pattern cell table, native order after ByteOrder.
namespace cell {
using namespace layout::cell;
constexpr ImageAddress kHeight = kSize;       // attribute byte +4; bit 5: takes the flash and blink palettes
constexpr ImageAddress kWidth = kSize + 2;    // attribute byte +6
constexpr ImageAddress kPalette = kSize + 4;  // attribute byte +8
constexpr ImageAddress kDepth = kSize + 5;    // attribute byte +9
constexpr std::uint16_t kShadow = 0x0400;     // in the vertical word
constexpr std::uint16_t kBlink = 0x8000;      // in the vertical word
constexpr std::uint8_t kTakesEffects = 0x20;
constexpr std::uint8_t kWidthKept = 0xCF;  // all but the hardware priority
constexpr std::uint8_t kDepthKept = 0x8F;  // all but the alpha select
}  // namespace cell

// The clip entries 0 and 1, which the screen update never draws.
constexpr video::SpriteAttribute kClipEntry0{.vertical = 448,
                                             .horizontal = 512,
                                             .height = 0,
                                             .zoomV = kZoomOne,
                                             .width = 0,
                                             .zoomH = kZoomOne,
                                             .palette = 0,
                                             .depth = 0,
                                             .tile = 3};
constexpr video::SpriteAttribute kClipEntry1{.vertical = 0,
                                             .horizontal = 512,
                                             .height = 13,
                                             .zoomV = kZoomOne,
                                             .width = 0x31,
                                             .zoomH = kZoomOne,
                                             .palette = 0,
                                             .depth = 0,
                                             .tile = 3};

enum class Effect { kNone, kFlash, kBlink };

// An entry waiting for SortByClass. The class is stored already clamped, so it can index
// g_classTotal directly.
struct Emitted {
    std::uint16_t entry;
    std::uint8_t priorityClass;
};

int g_taken = 0;
std::array<Emitted, kNormalPrtEntries> g_emitted{};
// Holds entries per class while cells are emitted; SortByClass turns it into end positions and
// then uses it as write cursors. It has to be cleared before the next frame's cells are counted.
std::array<int, kPriorityClasses> g_classTotal{};

std::uint8_t ClampClass(int priorityClass) {
    return static_cast<std::uint8_t>(std::clamp(priorityClass, 0, kPriorityClasses - 1));
}

// The count sits in the upper bits of the horizontal word of a pattern's first cell, so only that
// cell may be asked.
int CellCount(ImageAddress first) { return Image().ne16(first + cell::kHorizontal) >> cell::kCountShift; }

// The first cell of the object's current pattern.
ImageAddress CurrentPattern(const AnmObj& obj) {
    ImageAddress at = obj.data;
    // Patterns lie back to back and differ in length, so the way to pattern n leads over all
    // earlier ones. With patterns of 3 and 2 cells, frame 2 starts 5 cells after the data address.
    for (int i = 0; i < obj.frame; ++i) at += static_cast<ImageAddress>(CellCount(at)) * cell::kBytes;
    return at;
}

void StepAnimation(AnmObj& obj) {
    obj.wait = static_cast<std::uint16_t>(obj.wait - 1);
    // Compared as signed so that a reload of 0 steps on every call: 0 becomes 65535, which reads
    // as -1. With a reload of 3, AnmSet starts the counter at 4; three calls leave 3, 2 and 1, the
    // fourth steps, and from then on every third call does.
    if (static_cast<std::int16_t>(obj.wait) > 0) return;
    obj.wait = static_cast<std::uint16_t>(obj.waitReload);
    const bool loop = (obj.flags & objflag::kLoop) != 0;
    if ((obj.flags & objflag::kBackwards) != 0) {
        if (obj.frame > 0) {
            --obj.frame;
        } else if (loop) {
            obj.frame = static_cast<std::int16_t>(obj.frameCount - 1);
        } else {
            // A finished animation stays on its last pattern; AnmObjManager goes on drawing it as
            // a still object.
            obj.state = kObjStill;
        }
    } else {
        if (obj.frame < obj.frameCount - 1) {
            ++obj.frame;
        } else if (loop) {
            obj.frame = 0;
        } else {
            obj.state = kObjStill;
        }
    }
}

bool ParityShows(const AnmObj& obj) {
    if (NowPause >= kAnyParityPause) return true;
    return (obj.flags & (NowFrame == 1 ? objflag::kShowOdd : objflag::kShowEven)) != 0;
}

// Runs only for objects being drawn this frame, so the timers stand still while an object is
// hidden. Both signs of flashCount move towards 0.
void StepTimers(AnmObj& obj) {
    if (obj.blinkTimer != 0) obj.blinkTimer = static_cast<std::int16_t>(obj.blinkTimer - 1);
    if (obj.flashCount > 0) --obj.flashCount;
    if (obj.flashCount < 0) ++obj.flashCount;
}

Effect FrameEffect(AnmObj& obj) {
    if ((obj.flags & objflag::kNoEffects) != 0) return Effect::kNone;
    if ((obj.flags & objflag::kFlashRequest) != 0) {
        // The request is used up even when the flash count is still running; otherwise it would
        // fire late, once the count ends.
        obj.flags &= static_cast<std::uint16_t>(~objflag::kFlashRequest);
        if (obj.flashCount != 0) return Effect::kNone;
        obj.flashCount = kFlashFrames;
        return Effect::kFlash;
    }
    // A negative count flickers on odd values: -5 is stepped to -4 (plain), then -3 flashes, -2 is
    // plain, -1 flashes, and 0 ends it. The remainder of a negative odd number is -1, hence the
    // test against 0 and not 1.
    if (obj.flashCount < 0) return obj.flashCount % 2 != 0 ? Effect::kFlash : Effect::kNone;
    const int blinkType = obj.flags & objflag::kBlinkTypeMask;
    if (NowPause != 0 || blinkType == 0 || obj.blinkTimer != 0) return Effect::kNone;
    // The timer is stepped before it is tested, so a table value of 4 gives one blink every 4
    // shown frames. During a pause the timer still runs down to 0, but the blink waits for the
    // pause to end.
    obj.blinkTimer = BlinkTime[static_cast<std::size_t>(blinkType)];
    return Effect::kBlink;
}

// A cell offset under the object's flip: mirrored about the cell's size in tiles.
int Flipped(int offset, std::uint8_t sizeByte, bool flip) {
    if (!flip) return offset;
    // The far edge becomes the near one, so the size is subtracted as well: a cell of 2 tiles at
    // offset 10 covers 10 to 42 and moves to -42.
    return -(((sizeByte + 1) & video::attr::kSizeMask) * 16) - offset;
}

// The table holds the divisor in units of 1/1024: an entry of 2048 turns offset 40 into 20. The
// division truncates towards 0.
int Zoomed(int offset, std::uint8_t zoom) { return offset * 1024 / ConstTable[zoom]; }

// A negative sum wraps within the position field instead of spilling into the word's flag bits.
std::uint16_t Position(int base, int offset) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(base + offset) & video::attr::kPositionMask);
}

void Record(std::uint16_t entry, int priorityClass) {
    // Entries without an attribute are left out of both the list and the class total, so the
    // totals add up to NormalPrtCnt, which SortByClass depends on.
    if (entry == kNoAttribute || NormalPrtCnt >= static_cast<int>(kNormalPrtEntries)) return;
    g_emitted[static_cast<std::size_t>(NormalPrtCnt)] = {entry, ClampClass(priorityClass)};
    ++g_classTotal[ClampClass(priorityClass)];
    ++NormalPrtCnt;
}

void EmitCell(const AnmObj& obj, ImageAddress at, Effect effect) {
    const DataImage& image = Image();
    const std::uint16_t vertical = image.ne16(at + cell::kVertical);
    const std::uint16_t horizontal = image.ne16(at + cell::kHorizontal);
    const std::uint8_t height = image.u8(at + cell::kHeight);
    const std::uint8_t width = image.u8(at + cell::kWidth);
    // With NowFrame 0 or 1 this tests bit 1 or 2, so an object's phase holds on every other frame.
    // Blinking cells are skipped while it holds and shadows are drawn only then; AnmObjAwake
    // alternates the phase so that the objects' shadows share out over both frames.
    const bool phaseShown = (obj.blinkPhase & (NowFrame + 1)) != 0;
    if ((vertical & cell::kBlink) != 0 && phaseShown) return;

    const bool flipV = (obj.hard & objhard::kFlipV) != 0;
    const bool flipH = (obj.hard & objhard::kFlipH) != 0;
    const int v = Flipped(video::SignExtend10(vertical), height, flipV);
    const int h = Flipped(video::SignExtend10(horizontal), width, flipH);
    // At normal size on both axes the offsets are used as they are, without the zoom table. If
    // just one axis is zoomed, both go through it.
    const bool unzoomed = obj.zoomV == kZoomOne && obj.zoomH == kZoomOne;

    const bool takesEffects = (height & cell::kTakesEffects) != 0;
    // An object palette of 0 means each cell keeps its own; a flash or blink overrides either.
    std::uint8_t palette = obj.plt != 0 ? obj.plt : image.u8(at + cell::kPalette);
    if (takesEffects && effect == Effect::kFlash) palette = kFlashPalette;
    if (takesEffects && effect == Effect::kBlink) palette = kBlinkPalette;
    const auto hardPriority =
        static_cast<std::uint8_t>((obj.hard & objhard::kPriorityMask) << video::attr::kHardwarePriorityShift);

    // The object's x feeds the vertical position and y the horizontal one. Flips are toggled, not
    // set, so a cell stored flipped comes out unflipped when its object is flipped.
    video::SpriteAttribute a{
        .vertical = Position(obj.x, unzoomed ? v : Zoomed(v, obj.zoomV)),
        .horizontal = Position(obj.y, unzoomed ? h : Zoomed(h, obj.zoomH)),
        .height = static_cast<std::uint8_t>(height ^ (flipV ? video::attr::kFlip : 0)),
        .zoomV = obj.zoomV,
        .width = static_cast<std::uint8_t>(((width & cell::kWidthKept) | hardPriority) ^
                                           (flipH ? video::attr::kFlip : 0)),
        .zoomH = obj.zoomH,
        .palette = palette,
        .depth = static_cast<std::uint8_t>((image.u8(at + cell::kDepth) & cell::kDepthKept) |
                                           (obj.shade & video::attr::kAlphaSelectMask)),
        .tile = image.ne16(at + cell::kTile),
    };
    Record(WriteAttribute(a), obj.prt);

    // The shadow reuses the attribute just written, with tile and flips kept, and goes to the
    // under-sub class whatever the object's own class. A ShadowSize of 0 turns shadows off.
    if ((vertical & cell::kShadow) == 0 || ShadowSize == 0 || !phaseShown) return;
    a.vertical = Position(obj.x, Zoomed(v, ShadowSize) + ShadowLengthV);
    a.horizontal = Position(obj.y, Zoomed(h, ShadowSize) + ShadowLengthH);
    a.zoomV = a.zoomH = ShadowSize;
    a.palette = kShadowPalette;
    Record(WriteAttribute(a), UnderSubAnmPrt);
}

// ObjAttributeSet: the sprites of one object's current pattern.
void ObjAttributeSet(AnmObj& obj) {
    const ImageAddress first = CurrentPattern(obj);
    const int cells = CellCount(first);
    StepTimers(obj);
    // Chosen once per object, since the call uses up the flash request and reloads the blink
    // timer; asking per cell would colour the first cell only.
    const Effect effect = FrameEffect(obj);
    for (int i = 0; i < cells; ++i)
        EmitCell(obj, first + static_cast<ImageAddress>(i) * cell::kBytes, effect);
    AssertLog(NormalPrtCnt > static_cast<int>(kNormalPrtEntries), "ObjAttributeSet()",
              "Normal Priority Work OverFlow");
}

// Sorts the frame's entries into Normal_Prt by class; within a class the first emitted stands last.
// Each class counts the entries actually written, so the sorted list has no gaps even when cells are
// skipped by blinking or dropped at the end of the attribute region.
void SortByClass() {
    // A counting sort. Totals of 2, 0 and 1 become end positions 2, 2 and 3. If A (class 0), B
    // (class 2) and C (class 0) were emitted in that order, they land at 1, 2 and 0, giving C, A,
    // B.
    int total = 0;
    for (int& count : g_classTotal) {
        total += count;
        count = total;
    }
    // Both split points have to be read here, while the totals are still end positions; the loop
    // below counts them down.
    SubInt = static_cast<std::int16_t>(g_classTotal[ClampClass(UnderSubAnmPrt)]);
    JikiInt = static_cast<std::int16_t>(PrtJiki <= 0 ? 0 : g_classTotal[ClampClass(PrtJiki - 1)]);
    for (int k = 0; k < NormalPrtCnt; ++k) {
        const Emitted& e = g_emitted[static_cast<std::size_t>(k)];
        Normal_Prt[static_cast<std::size_t>(--g_classTotal[e.priorityClass])] = e.entry;
    }
}

// The sprite list as PriorityManager builds it: appending stops when it is full.
class SpriteListBuilder {
  public:
    // The length goes on counting past the capacity, so PriorityManager can tell by how much the
    // list ran over.
    void push(std::uint16_t entry) {
        if (length_ < static_cast<int>(video::kSpriteListEntries)) Vdc().setSpriteList(length_, entry);
        ++length_;
    }
    template <std::size_t N>
    void ascending(const std::array<std::uint16_t, N>& list, int begin, int end) {
        // An empty or reversed range lists nothing, which PriorityManager relies on for its split
        // points.
        begin = std::max(begin, 0);
        end = std::min(end, static_cast<int>(N));
        for (int i = begin; i < end; ++i) push(list[static_cast<std::size_t>(i)]);
    }
    // Entries from the top of a list down to (and without) position `stop`.
    template <std::size_t N>
    void descending(const std::array<std::uint16_t, N>& list, int stop) {
        // With 8 entries and a stop of 5, this lists positions 7 and 6; a stop at the last index
        // lists nothing.
        for (int i = static_cast<int>(N) - 1; i > std::max(stop, -1); --i)
            push(list[static_cast<std::size_t>(i)]);
    }
    int length() const { return length_; }

  private:
    int length_ = 0;
};

AnmObj& Obj(int index) { return AnmObjBuf[index]; }

}  // namespace

int AnmObjTakenCount() { return g_taken; }

void ShadeRegInit() {
    for (std::size_t i = 0; i < video::reg::kAlphaCount; ++i) Vdc().reg(video::reg::kAlpha + i) = 0;
}

void AnmObjInit() {
    Vdc().setAttribute(0, kClipEntry0);
    Vdc().setAttribute(1, kClipEntry1);
    ShadeRegInit();
    Vdc().reg(video::reg::kSpritePriority01) = kSpritePriority01;
    Vdc().reg(video::reg::kSpritePriority23) = kSpritePriority23;

    // Starts at kSpareObject so that the spare record is free and hidden too.
    for (int i = kSpareObject; i < kAnmObjCount; ++i) {
        Obj(i).state = kObjFree;
        Obj(i).flags = objflag::kHidden;
    }
    for (int i = 0; i < kAnmObjCount; ++i)
        BufBlank[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    g_taken = 0;
    StrBlankPtr = kAnmObjCount - 1;
    StringPrt = kPriorityClasses - 1;

    NormalPrtCnt = 0;
    StringPrtCnt = kNormalPrtEntries - 1;
    InfoPrtCnt = 0;
    SubPrtCnt = 0;
    SubUnderPrtCnt = kSubPrtEntries - 1;
    ShotPrtCnt = 0;
    ShotUpperPrtCnt = kShotPrtEntries - 1;
    ItemPrtCnt = 0;
    ItemUnderPrtCnt = kItemPrtEntries - 1;
    JikiInt = 0;
    SubInt = 0;
    TopSubCnt = 0;
    PrtJiki = kInitialSplitClass;
    UnderSubAnmPrt = kInitialSplitClass;
    ShadowSize = 0;
    ShadowLengthV = 0;
    ShadowLengthH = 0;
}

// Claims the first free position of BufBlank and resets the record there. Position, data address
// and text fields other than textByte keep their old values, so set a pattern before showing the
// object; it starts hidden. The spare record is returned as it stands, without the reset.
int AnmObjAwake() {
    AssertLog(g_taken >= StrBlankPtr, "AnmObjAwake", "AnmObjBuf is OverFlow");
    // Every record is in use (display and text objects together): hand out the spare record rather
    // than one that a text object holds.
    if (g_taken > StrBlankPtr) return kSpareObject;
    const int index = BufBlank[static_cast<std::size_t>(g_taken++)];
    AnmObj& obj = Obj(index);
    obj.plt = 0;
    obj.shade = 0;
    obj.textByte = 0;
    obj.blinkTimer = 0;
    obj.flashCount = 0;
    obj.wait = 0;
    obj.frame = 0;
    obj.waitReload = 0;
    obj.frameCount = 0;
    obj.zoomV = obj.zoomH = kZoomOne;
    obj.hard = kAwakeHard;
    obj.state = kObjAnimating;
    obj.flags = kAwakeFlags;
    obj.prt = kDefaultClass;
    obj.blinkPhase = (BlinkPan & 1) != 0 ? 1 : 2;
    ++BlinkPan;
    return index;
}

// Frees a record by swapping it with the last one in use, which keeps the used positions together:
// with 4, 7, 9 in use, freeing 4 leaves 9, 7. This also changes the order in which objects are
// emitted, and so their order within a class. An index not in use changes no count.
void AnmObjInawake(int index) {
    Obj(index).state = kObjFree;
    Obj(index).flags = objflag::kHidden;
    for (int pos = 0; pos < g_taken; ++pos) {
        if (BufBlank[static_cast<std::size_t>(pos)] != index) continue;
        --g_taken;
        AssertLog(g_taken < 0, "AnmObjInawake()", "AnmObjBuf UnderFlow");
        std::swap(BufBlank[static_cast<std::size_t>(pos)], BufBlank[static_cast<std::size_t>(g_taken)]);
        return;
    }
}

// Resets looks and state only; flags, timers and the claim in BufBlank stay as they are.
void InitAnmObjBuf(int index) {
    AnmObj& obj = Obj(index);
    obj.zoomV = obj.zoomH = kZoomOne;
    obj.plt = 0;
    obj.shade = 0;
    obj.prt = kDefaultClass;
    obj.state = kObjStill;
}

void ObjSet(int index, int x, int y, ImageAddress data) {
    AnmObj& obj = Obj(index);
    obj.data = data;
    obj.x = static_cast<std::int16_t>(x);
    obj.y = static_cast<std::uint16_t>(y);
    // Objects in one of the two own states stay in that group, which AnmObjManager neither steps
    // nor draws. Unlike AnmSet, this leaves the flags alone, so a visible object stays visible.
    const bool own = obj.state == kObjOwnStill || obj.state == kObjOwnAnimating;
    obj.state = own ? kObjOwnStill : kObjStill;
    obj.frame = 0;
}

void AnmSet(int index, int x, int y, ImageAddress data, int count, int wait, std::uint16_t mode) {
    AnmObj& obj = Obj(index);
    obj.data = data;
    obj.x = static_cast<std::int16_t>(x);
    obj.y = static_cast<std::uint16_t>(y);
    obj.frameCount = static_cast<std::int16_t>(count);
    obj.waitReload = static_cast<std::int16_t>(wait);
    // One more than the reload, because the manager steps before it draws; without it the first
    // pattern would show one frame less than the others.
    obj.wait = static_cast<std::uint16_t>(wait + 1);
    // Backward animations start at the last pattern and run down to 0.
    obj.frame = static_cast<std::int16_t>((mode & objflag::kBackwards) != 0 ? count - 1 : 0);
    const bool own = obj.state == kObjOwnStill || obj.state == kObjOwnAnimating;
    obj.state = own ? kObjOwnAnimating : kObjAnimating;
    // The object is hidden again by every call, so ObjDisp has to follow.
    obj.flags = static_cast<std::uint16_t>((obj.flags & kAnmSetKeptFlags) | (mode & objflag::kModeMask) |
                                           objflag::kHidden);
}

void ObjDisp(int index) { Obj(index).flags &= static_cast<std::uint16_t>(~objflag::kHidden); }

void ObjUndisp(int index) { Obj(index).flags |= objflag::kHidden; }

void AnmZoomSet(int index, std::uint8_t v, std::uint8_t h) {
    Obj(index).zoomV = v;
    Obj(index).zoomH = h;
}

void AnmArrySet(int index, int x, int y) {
    Obj(index).x = static_cast<std::int16_t>(x);
    Obj(index).y = static_cast<std::uint16_t>(y);
}

void AnmPltSet(int index, std::uint8_t palette) { Obj(index).plt = palette; }

void AnmTypeSet(int index, std::uint16_t mask, std::uint16_t bits) {
    AnmObj& obj = Obj(index);
    // The new bits are not limited to the mask: a bit outside it is set but never cleared.
    obj.flags = static_cast<std::uint16_t>((obj.flags & ~mask) | bits);
}

// Stored unchecked; Record clamps it to the valid classes when the object is drawn.
void AnmPrtSet(int index, std::uint8_t priorityClass) { Obj(index).prt = priorityClass; }

void AnmHardPrtSet(int index, std::uint8_t priority) {
    AnmObj& obj = Obj(index);
    obj.hard =
        static_cast<std::uint8_t>((obj.hard & ~objhard::kPriorityMask) | (priority & objhard::kPriorityMask));
}

void AnmInvSet(int index, std::uint8_t flips) {
    AnmObj& obj = Obj(index);
    obj.hard = static_cast<std::uint8_t>((obj.hard & ~objhard::kFlips) | (flips & objhard::kFlips));
}

// The current frame is not adjusted. If it lies beyond the new count, the next forward step goes
// to pattern 0 when looping, or else stops there.
void AnmPatSet(int index, int count) { Obj(index).frameCount = static_cast<std::int16_t>(count); }

void AnmObjManager() {
    AssertLog(g_taken >= StrBlankPtr, "AnmObjManager()", "AnmObjBuf Over Flow");
    JikiInt = InfoInt = SubInt = -1;
    g_classTotal.fill(0);
    NormalPrtCnt = 0;
    for (int pos = 0; pos < g_taken; ++pos) {
        AnmObj& obj = Obj(BufBlank[static_cast<std::size_t>(pos)]);
        // Stepping comes before the state test, so an animation that ends on this call is still
        // drawn, now as a still object.
        if (obj.state == kObjAnimating && NowPause <= kAnimatePauseLimit) StepAnimation(obj);
        if (obj.state != kObjAnimating && obj.state != kObjStill) continue;
        if ((obj.flags & objflag::kHidden) == 0 && ParityShows(obj)) ObjAttributeSet(obj);
    }
    SortByClass();
}

void PriorityManager() {
    // Clears what the last frame left, since this frame's list may be shorter.
    for (std::size_t i = 0; i < video::kSpriteListEntries; ++i) Vdc().setSpriteList(i, 0);
    SpriteListBuilder list;
    // Entries 0 and 1 are the clip entries AnmObjInit wrote; they lead the list every frame.
    list.push(0);
    list.push(1);
    list.ascending(Normal_Prt, 0, SubInt);
    list.descending(Item_Prt, ItemUnderPrtCnt);
    // Each list is emptied once it has been copied, so whatever belongs in a frame must be entered
    // before this call. NormalPrtCnt is the exception: AnmObjManager resets it.
    ItemUnderPrtCnt = kItemPrtEntries - 1;
    list.descending(Sub_Prt, SubUnderPrtCnt);
    SubUnderPrtCnt = kSubPrtEntries - 1;
    // Empty when JikiInt is not above SubInt. With SubInt 5, JikiInt 4 and 9 entries, the first
    // range lists 0 to 4, this one nothing and the last one 5 to 8.
    list.ascending(Normal_Prt, SubInt, JikiInt);
    list.ascending(Sub_Prt, 0, SubPrtCnt);
    list.ascending(Shot_Prt, 0, ShotPrtCnt);
    ShotPrtCnt = 0;
    // With the player's class at or below the under-sub class, its entries went out with the first
    // range already; they are not listed twice.
    list.ascending(Normal_Prt, std::max(JikiInt, SubInt), NormalPrtCnt);
    list.ascending(Item_Prt, 0, ItemPrtCnt);
    ItemPrtCnt = 0;
    // These entries stand directly behind the normal sub entries in the same array, so SubPrtCnt
    // must keep its value until they are listed.
    list.ascending(Sub_Prt, SubPrtCnt, SubPrtCnt + TopSubCnt);
    TopSubCnt = 0;
    SubPrtCnt = 0;
    list.descending(Shot_Prt, ShotUpperPrtCnt);
    ShotUpperPrtCnt = kShotPrtEntries - 1;
    AssertLog(InfoPrtCnt > static_cast<int>(kInfoPrtEntries) - 1, "anmobj.c  PritorityManager",
              "Info Priority Work OverFlow");
    list.ascending(Info_Prt, 0, InfoPrtCnt);
    InfoPrtCnt = 0;
    list.descending(Normal_Prt, StringPrtCnt);
    StringPrtCnt = kNormalPrtEntries - 1;
    if (HitRegionDisp != 0) {
        list.ascending(Hit_Prt, 0, HitPrtCnt);
        HitPrtCnt = 0;
    }
    AssertLog(list.length() > static_cast<int>(video::kSpriteListEntries) + 2, "PriorityManager",
              "Too Many Object");
    // Capped because the length also counts entries that no longer fitted.
    Prt_Cnt =
        static_cast<std::uint16_t>(std::min(list.length(), static_cast<int>(video::kSpriteListEntries)));
}

}  // namespace arcade
