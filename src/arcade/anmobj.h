// Display objects and sprite priorities. A display object is a pattern or an animation of the data
// image placed on the playfield; once a frame AnmObjManager steps the animations and turns the visible
// objects into sprite attribute entries sorted by priority class, and PriorityManager merges them with
// the lists of the other sprite producers into the sprite list that the screen update draws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "arcade/image.h"

namespace arcade {

inline constexpr int kAnmObjCount = 256;
// What a full pool hands out: it addresses the spare record, which nothing draws.
inline constexpr int kSpareObject = -1;

inline constexpr int kPriorityClasses = 128;
inline constexpr std::uint8_t kDefaultClass = 16;
inline constexpr std::uint8_t kZoomOne = 63;  // zoom index of 1:1

// AnmObj::state.
enum ObjState : std::uint8_t {
    kObjFree = 0,
    kObjAnimating = 1,
    kObjStill = 2,
    kObjText = 5,
    kObjValue = 6,
    // Objects whose sprites another manager emits itself (player shots); AnmObjManager skips them.
    kObjOwnStill = 8,
    kObjOwnAnimating = 9,
};

// AnmObj::flags.
namespace objflag {
inline constexpr std::uint16_t kHidden = 0x8000;
inline constexpr std::uint16_t kNoEffects = 0x2000;  // no blinking and no flashing
inline constexpr std::uint16_t kFlashRequest = 0x1000;
inline constexpr std::uint16_t kModeMask = 0x0F00;  // the animation mode; bits 8 and 10 are only kept
inline constexpr std::uint16_t kLoop = 0x0200;
inline constexpr std::uint16_t kBackwards = 0x0800;
inline constexpr std::uint16_t kShowOdd = 0x0020;   // shown on odd frames
inline constexpr std::uint16_t kShowEven = 0x0010;  // shown on even frames
inline constexpr std::uint16_t kBlinkTypeMask = 0x0003;
}  // namespace objflag

// AnmObj::hard.
namespace objhard {
inline constexpr std::uint8_t kPriorityMask = 0x03;  // hardware priority 0-3
inline constexpr std::uint8_t kFlipV = 0x04;
inline constexpr std::uint8_t kFlipH = 0x08;
inline constexpr std::uint8_t kFlips = kFlipV | kFlipH;
}  // namespace objhard

// Frames between blinks, by blink type (flags bits 0-1).
inline constexpr std::array<std::int16_t, 4> BlinkTime{0, 7, 15, 31};

struct AnmObj {
    ImageAddress data = 0;  // first cell of a pattern, or the first pattern of an animation
    std::int16_t x = 0;     // across the playfield: the attribute's vertical position
    std::uint16_t y = 0;    // down the playfield: the attribute's horizontal position
    std::uint8_t hard = 0;  // objhard bits
    std::uint8_t zoomV = kZoomOne;
    std::uint8_t zoomH = kZoomOne;
    std::uint8_t prt = 0;    // priority class 0-127, higher in front
    std::uint8_t plt = 0;    // 0: each cell's own palette
    std::uint8_t shade = 0;  // alpha select in bits 4-6
    std::uint8_t state = kObjFree;
    std::uint16_t flags = 0;  // objflag bits
    std::uint8_t textByte = 0;
    std::uint8_t blinkPhase = 0;  // 1 or 2
    std::int16_t blinkTimer = 0;
    std::int16_t flashCount = 0;  // > 0: frames until a new flash may start; < 0: flashing on odd values
    std::uint16_t wait = 0;       // frames until the next animation step (text objects: line spacing)
    std::int16_t frame = 0;       // current pattern (text objects: the mode)
    std::int16_t waitReload = 0;
    std::int16_t frameCount = 0;
    std::uint32_t textWord = 0;  // text objects: the alignment of a value
};

// AnmObjBuf[i] for i in 0-255. Index -1 (kSpareObject), and any index outside the pool, is the spare
// record: every user may write it, and nothing draws it.
class AnmObjPool {
  public:
    AnmObj& operator[](int index) { return records_[Slot(index)]; }
    const AnmObj& operator[](int index) const { return records_[Slot(index)]; }

  private:
    static std::size_t Slot(int index) {
        return index >= 0 && index < kAnmObjCount ? static_cast<std::size_t>(index) + 1 : 0;
    }
    std::array<AnmObj, kAnmObjCount + 1> records_{};  // AnmObjDummy: the spare record first
};
extern AnmObjPool AnmObjBuf;

// The pool's indexes: the first AnmObjTakenCount() entries are the taken display objects; the text
// objects take theirs from the top, down from position StrBlankPtr.
extern std::array<std::int16_t, kAnmObjCount> BufBlank;
extern std::int16_t StrBlankPtr;  // position of the next text object; 255 when none is taken
extern std::uint8_t StringPrt;    // priority class of text objects
int AnmObjTakenCount();

// Advanced by every object taken and every blinking script call; its low bit picks the blink phase.
extern std::uint16_t BlinkPan;

// Frame parity (SystemTimer & 1), set at the start of each frame step.
extern std::uint16_t NowFrame;

// Priority lists: attribute entry numbers of each sprite producer, merged by PriorityManager.
inline constexpr std::size_t kNormalPrtEntries = 1024;
inline constexpr std::size_t kSubPrtEntries = 224;
inline constexpr std::size_t kItemPrtEntries = 40;
inline constexpr std::size_t kShotPrtEntries = 256;
inline constexpr std::size_t kInfoPrtEntries = 128;
inline constexpr std::size_t kHitPrtEntries = 1024;

// Display objects from the bottom (sorted by class), text glyphs from the top.
extern std::array<std::uint16_t, kNormalPrtEntries> Normal_Prt;
extern std::int16_t NormalPrtCnt;
extern std::int16_t StringPrtCnt;  // 1023 when empty; counts down
// Sub-animations: normal entries, then top entries, from the bottom; under entries from the top.
extern std::array<std::uint16_t, kSubPrtEntries> Sub_Prt;
extern std::int16_t SubPrtCnt;
extern std::int16_t TopSubCnt;
extern std::int16_t SubUnderPrtCnt;  // 223 when empty
// Items: normal from the bottom, under from the top.
extern std::array<std::uint16_t, kItemPrtEntries> Item_Prt;
extern std::int16_t ItemPrtCnt;
extern std::int16_t ItemUnderPrtCnt;  // 39 when empty
// Player shots: normal from the bottom, upper from the top.
extern std::array<std::uint16_t, kShotPrtEntries> Shot_Prt;
extern std::int16_t ShotPrtCnt;
extern std::int16_t ShotUpperPrtCnt;  // 255 when empty
// Head-up information.
extern std::array<std::uint16_t, kInfoPrtEntries> Info_Prt;
extern std::int16_t InfoPrtCnt;
// Hit-area display, drawn only while HitRegionDisp is nonzero.
extern std::array<std::uint16_t, kHitPrtEntries> Hit_Prt;
extern std::int16_t HitPrtCnt;
extern std::uint16_t HitRegionDisp;

// Split points of Normal_Prt, computed each frame, and the classes at which they split.
extern std::int16_t SubInt;
extern std::int16_t JikiInt;
extern std::int16_t InfoInt;
extern std::int16_t UnderSubAnmPrt;
extern std::int16_t PrtJiki;

// The shadow drawn under cells that have the shadow bit: its zoom index (0: none) and offsets.
extern std::uint8_t ShadowSize;
extern std::int16_t ShadowLengthV;
extern std::int16_t ShadowLengthH;

void AnmObjInit();
int AnmObjAwake();  // kSpareObject once all 256 records are in use
void AnmObjInawake(int index);
void InitAnmObjBuf(int index);
void ObjSet(int index, int x, int y, ImageAddress data);
void AnmSet(int index, int x, int y, ImageAddress data, int count, int wait, std::uint16_t mode);
void ObjDisp(int index);
void ObjUndisp(int index);
void AnmZoomSet(int index, std::uint8_t v, std::uint8_t h);
void AnmArrySet(int index, int x, int y);
void AnmPltSet(int index, std::uint8_t palette);
void AnmTypeSet(int index, std::uint16_t mask, std::uint16_t bits);
void AnmPrtSet(int index, std::uint8_t priorityClass);
void AnmHardPrtSet(int index, std::uint8_t priority);
void AnmInvSet(int index, std::uint8_t flips);  // objhard::kFlipV / kFlipH, in place
void AnmPatSet(int index, int count);
void ShadeRegInit();
void AnmObjManager();
void PriorityManager();

}  // namespace arcade
