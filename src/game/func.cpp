/*
 * Holds the functions that scripts call by number: GetFunctionProcess looks one up in FncTbl, and
 * a call passes it a single ScriptArgument. The task functions unpack register numbers and small
 * values from that argument, check them with BadRegister and then trade data between the task's
 * LocalWork and players, threads, objects or layers. Player searches run through CalcLength, and
 * Choose also records the result as the task's target. The layer plug-ins receive a tile-map layer
 * instead of a number and rewrite its line table. Two groups keep state between calls and need
 * their start function first: FncStgDemoStringInit for the intro text and FncSt6RasterInit for the
 * St6 scrolling, whose ScrollChase and ZoomChase FncSt6ScrollChase then applies to the layer it is
 * called with.
 */
#include "game/func.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/bg.h"
#include "arcade/fixed.h"
#include "arcade/image.h"
#include "arcade/settings.h"
#include "arcade/sound.h"
#include "arcade/text.h"
#include "arcade/vdc.h"
#include "game/jiki.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/stage.h"

namespace game {

// 16.16 scroll positions that add up from call to call. Each entry serves two screen lines,
// mirrored about the middle of the screen, and reaches the line table negated and in whole pixels.
std::array<arcade::Fixed, kRasterLines> RasterPara{};
// Already negated and in whole pixels, so FncSt6ScrollChase can write it to the line table as it
// is.
std::int16_t ScrollChase = 0;
std::int16_t ZoomChase = 0;
// 16.16 zoom distance. FncSt6RasterScrollAcc advances it until its whole part reaches 240, and
// FncSt6RasterInit sets it back to 0.
arcade::Fixed ZoomWork = 0;
// Calls of FncSt6RasterScrollAcc since the last init. It sets the size of the next zoom step,
// which makes the zoom accelerate.
std::int16_t ZoomCount = 0;
// Letters that have finished growing, one buffer per row. The extra byte stays 0 and ends the
// string even when the row is full.
std::array<std::array<std::uint8_t, kStgDemoRowChars + 1>, kStgDemoRows> StgDemoString{};
std::array<std::array<std::uint8_t, 2>, kStgDemoNewest> StgDemoChar{};
// Index of the newest visible letter, counted through all rows. It is not a number of letters: 0
// already shows the first one.
std::int16_t StgDemoStringCnt = 0;
std::int32_t PushButtonPosition = 0;
std::int16_t InfoBlinkTime = 0;
std::int16_t InfoDispFlg = 0;

namespace {

constexpr int kLastRegister = static_cast<int>(kLocalWork) - 1;
constexpr int kTextLineSpacing = 15;
constexpr std::uint32_t kRegisterFlag = 0x8000;
constexpr std::uint32_t kLowByte = 0xFF;

// Where no player is found the point (112, 80) stands in.
constexpr std::int32_t kNoPlayerX = 112;
constexpr std::int32_t kNoPlayerY = 80;

// The values arrive in the low part of script arguments, so they are part of the script data and
// must keep their numbers.
enum PlayerChoice : int {
    kNearer = 0,
    kFarther = 1,
    kLongLife = 2,
    kTarget = 3,
    kFirstThenSecond = 4,
    kSecondThenFirst = 5,
};

// --- Small arithmetic helpers (wrapping, no shifts of negative values) ---

std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
// The sum is formed unsigned because overflow of signed integers is undefined in C++, while
// register values may be anything a script put there.
std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
// The integer part of a 16.16 value (an arithmetic shift by 16).
std::int32_t Whole(std::int32_t v) {
    // Rounds towards minus infinity, unlike a plain division: -0x8000 (-0.5) gives -1, and
    // -0x18000 (-1.5) gives -2. Scrolling across zero therefore has no doubled pixel.
    return v >= 0 ? v / arcade::kFixedOne
                  : -static_cast<std::int32_t>((-static_cast<std::int64_t>(v) + 0xFFFF) >> 16);
}
arcade::Fixed ToFixed(std::int32_t pixels) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(pixels) << 16);
}
std::int32_t Pixel(arcade::Fixed v) { return Whole(v); }

// A null pointer counts as not in play, so callers may pass Player1 and Player2 unchecked.
bool InPlay(const _player* p) { return p != nullptr && (p->state & playerstate::kPlaying) != 0; }

// Valid only for an element of Player, since the number is the distance from the start of that
// array.
int NumberOf(const _player& p) { return static_cast<int>(&p - Player.data()); }

// A register number, reported when the block from it does not fit LocalWork.
bool BadRegister(std::int64_t n, int blockSize, std::string_view where, std::string_view what) {
    // The whole block is tested, not just its first register: a block of two starting at the last
    // register is refused. The sum is 64-bit, so a huge script value cannot wrap into the valid
    // range. True means bad, and callers return without touching LocalWork.
    return arcade::AssertLog(n < 0 || n + blockSize - 1 > kLastRegister, where, what);
}

// Does no check of its own; a number from a script must have passed BadRegister first. The
// reference belongs to the task running now.
std::int32_t& Reg(std::int64_t n) { return NowTask().LocalWork[static_cast<std::size_t>(n)]; }

std::int32_t Distance2(std::int32_t dx, std::int32_t dy) {
    // This is the square of the distance, with no root taken: an offset of (3, 4) gives 25. Script
    // thresholds compared with it have to be squared too.
    return Wrap(static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dy) * dy);
}

struct Offset {
    std::int32_t dx;
    std::int32_t dy;
};
Offset OffsetTo(const _player& p) {
    const SeqTask& task = NowTask();
    // Player positions are 16.16 and task positions whole pixels, so the player's fraction is
    // dropped before subtracting.
    return {Sub(Pixel(p.x), task.x), Sub(Pixel(p.y), task.y)};
}

// With one player in play the wish for nearer or farther has no effect and that player is
// returned; with none the result is null.
_player* ChooseByDistance(bool nearer, std::int32_t& distance2) {
    const bool first = InPlay(Player1);
    const bool second = InPlay(Player2);
    if (first && second) {
        const Offset a = OffsetTo(*Player1);
        const Offset b = OffsetTo(*Player2);
        const std::int32_t da = Distance2(a.dx, a.dy);
        const std::int32_t db = Distance2(b.dx, b.dy);
        // On equal distances the nearer search takes Player1 and the farther search Player2, so
        // the two modes still name different players.
        const bool takeFirst = nearer ? da <= db : da > db;
        distance2 = takeFirst ? da : db;
        return takeFirst ? Player1 : Player2;
    }
    if (first) {
        const Offset a = OffsetTo(*Player1);
        distance2 = Distance2(a.dx, a.dy);
        return Player1;
    }
    return second ? Player2 : nullptr;
}

_player* ChoosePlayer(int mode, std::int32_t& distance2) {
    switch (mode) {
        case kNearer:
            return ChooseByDistance(true, distance2);
        case kFarther:
            return ChooseByDistance(false, distance2);
        case kLongLife:
            return LongLifePlayer();
        case kTarget: {
            // The target recorded by an earlier Choose is kept as long as that player is in play.
            // A number out of range or a player who has dropped out falls back to LongLifePlayer.
            const int target = TargetOf(NowTask());
            if (target >= 0 && target < kPlayers && InPlay(&Player[static_cast<std::size_t>(target)]))
                return &Player[static_cast<std::size_t>(target)];
            return LongLifePlayer();
        }
        case kFirstThenSecond:
            // The order of the two tests is the preference. The other player is tried before
            // LongLifePlayer decides.
            if (InPlay(Player1)) return Player1;
            if (InPlay(Player2)) return Player2;
            return LongLifePlayer();
        case kSecondThenFirst:
            if (InPlay(Player2)) return Player2;
            if (InPlay(Player1)) return Player1;
            return LongLifePlayer();
        default:
            arcade::AssertLog(true, "func.c  CalcLength()", "Illegal Get Mode");
            return LongLifePlayer();
    }
}

// CalcLength, and the chosen player becomes the task's target.
_player* Choose(int mode, std::int32_t& distance2, std::int32_t& dx, std::int32_t& dy) {
    _player* p = CalcLength(mode, distance2, dx, dy);
    // This is what lets mode kTarget stay with one player over several calls. When nobody is found
    // the old target is left as it was.
    if (p != nullptr) SetTarget(NowTask(), NumberOf(*p));
    return p;
}

// The player a register names; reported when it names none.
_player* PlayerInRegister(std::int64_t n, std::string_view where, std::string_view what) {
    // The register is checked before it is read, and the number in it before it indexes Player.
    // The player returned need not be in play.
    if (BadRegister(n, 1, where, what)) return nullptr;
    const std::int32_t number = Reg(n);
    if (arcade::AssertLog(number < 0 || number >= kPlayers, where, "Player No is Illegal")) return nullptr;
    return &Player[static_cast<std::size_t>(number)];
}

// The running task's tile-map layer.
arcade::BgLayer* TaskLayer(std::string_view where) {
    // For the tasks that use these functions thirdWord is a layer number. FncEnemyHpCheck reads
    // the same word as starting hit points, so its meaning depends on the kind of task.
    const int layer = NowTask().thirdWord;
    if (arcade::AssertLog(layer < 0 || layer >= arcade::kBgLayers, where, "Bg No is Illegal")) return nullptr;
    return &arcade::BgMan[static_cast<std::size_t>(layer)];
}

// --- Lock-on ---

// The lock-on target of a block: [0] the target task, [1] its list index. The live target from
// SearchPrevList, or null (then [0] = 0 and [1] = −1).
arcade::Actv* LockTarget(std::int32_t& targetWord, std::int32_t& listIndex) {
    const auto handle = arcade::ActvHandle::FromWord(static_cast<std::uint32_t>(targetWord));
    // The remembered target is looked up first, and a new search starts only when it is no longer
    // found. A lock thus stays on one enemy instead of jumping between them.
    int index = CheckSearch(handle, listIndex);
    if (index < 0) index = GetNewSearch();
    // The list entry is a handle, and resolving it can fail even at a valid index. That case is
    // treated like finding no target.
    arcade::Actv* target = index >= 0 && index < static_cast<int>(kSearchList)
                               ? arcade::Resolve(SearchPrevList[static_cast<std::size_t>(index)])
                               : nullptr;
    if (target == nullptr) {
        targetWord = 0;
        listIndex = -1;
        return nullptr;
    }
    // Both words are written back because the search may have picked another target or found the
    // old one at a new index. The next call starts from them.
    targetWord = static_cast<std::int32_t>(arcade::HandleOf(target).word());
    listIndex = index;
    return target;
}

// Lock-on steering block.
enum SteerWord : int {
    kSteerTarget = 0,
    kSteerIndex,
    // Angle in 256ths of a turn, held in 0-255 by FncLILockAngleCalc; also the starting angle of
    // the next call.
    kSteerAngle,
    kSteerSpeed,
    // Largest change of angle in one call.
    kSteerTurn,
    // Half width of the cone ahead, in angle units. A target within it speeds the object up, one
    // outside slows it down.
    kSteerWindow,
    kSteerAccel,
    kSteerTop,
    // Stored as a positive amount and negated when applied.
    kSteerDecel,
    kSteerLow,
    // Block length for BadRegister, so it must stay last in the list.
    kSteerWords,
};

// Lock-on position block.
enum LockWord : int {
    kLockTarget = 0,
    kLockIndex,
    kLockYOffset,
    // Compared with a squared distance: for a radius of 16 pixels the script stores 256.
    kLockNear,
    kLockAngle,
    kLockX,
    kLockY,
    kLockWords,
};

// Lies outside the byte range of angles, so a script can tell "close enough" from a direction.
constexpr std::int32_t kNoAngle = -1;
constexpr std::int32_t kFullTurn = 256;
// Differences up to 127 are turned through upwards; from 128 on, downwards is no longer than
// upwards.
constexpr std::int32_t kHalfTurn = 127;

// Frame and flips of a steered object by direction step k 0-16.
struct Direction {
    std::int16_t frame;
    std::uint8_t flips;
};
Direction DirectionOf(int k) {
    using arcade::objhard::kFlipH;
    using arcade::objhard::kFlipV;
    // Five drawn frames, 0-4, cover the circle by flipping. Steps 0-4 use them as they are, 5-7
    // run back through 3-1 with a horizontal flip, 8-11 run through 0-3 with both flips, and 12-15
    // run back through 4-1 with a vertical flip. Step 16 is a full circle and equals step 0.
    if (k == 16) return {0, 0};
    if (k > 11) return {static_cast<std::int16_t>(16 - k), kFlipV};
    if (k >= 8) return {static_cast<std::int16_t>(k - 8), static_cast<std::uint8_t>(kFlipV | kFlipH)};
    if (k >= 5) return {static_cast<std::int16_t>(8 - k), kFlipH};
    return {static_cast<std::int16_t>(k), 0};
}

// --- Raster effects ---

constexpr int kSt6Lines = 96;
// The row whose position starts at 0 and which moves exactly one pixel a call; the speeds and
// start positions of the others are measured from it.
constexpr int kSt6Middle = 16;
// 0.6875 pixels of 16.16 offset between neighbouring rows at the start.
constexpr std::int32_t kSt6Slope = 0xB000;
// 1/256 pixel in 16.16, the difference in speed between neighbouring rows.
constexpr std::int32_t kSt6Step = 256;
constexpr std::int32_t kZoomFar = 0x30000;
constexpr std::int32_t kZoomBase = 0xD0000;
constexpr int kZoomShift = 12;
constexpr std::int32_t kZoomEdge = 208;
constexpr std::int64_t kZoomDivisor = 16000;
constexpr std::int64_t kZoomSquare = 5;
constexpr std::int64_t kZoomOffset = 98816;
constexpr std::size_t kZoomChaseRow = 14;
constexpr std::int32_t kZoomEnd = 240;
constexpr std::int32_t kZoomStep = 2048;
constexpr int kChaseTopEnd = 56;        // lines 0-55
constexpr int kChaseBottomStart = 168;  // lines 168-223
constexpr std::uint32_t kWaveBits = 0x1FF;
// 1/16 in 16.16, so amplitudes and radii are given in sixteenths: 32 becomes 0x20000, a factor of
// 2.0.
constexpr std::int32_t kAmplitudeScale = 4096;
constexpr std::uint32_t kScrollHalf = 0xFFFF;

int LayerNumber(const arcade::BgLayer& layer) { return static_cast<int>(&layer - arcade::BgMan.data()); }

// Layer plug-ins find their layer in the argument itself. The pointer is turned into a number to
// make sure it is an element of BgMan; otherwise the error is logged and the caller gets null and
// leaves.
arcade::BgLayer* PluginLayer(arcade::ScriptArgument argument, std::string_view where) {
    arcade::BgLayer* layer = argument.layer;
    const bool ok = layer != nullptr && LayerNumber(*layer) >= 0 && LayerNumber(*layer) < arcade::kBgLayers;
    return arcade::AssertLog(!ok, where, "Not called by a Bg") ? nullptr : layer;
}

// A line's scroll value: the low half of its line-table word.
std::int16_t LineScroll(const arcade::BgLayer& layer, int line) {
    return static_cast<std::int16_t>(
        arcade::Vdc().vdc32(layer.lineTable + 4u * static_cast<std::uint32_t>(line)) & kScrollHalf);
}
void SetLineScroll(const arcade::BgLayer& layer, int line, std::int32_t value) {
    video::Memory& vdc = arcade::Vdc();
    const std::uint32_t at = layer.lineTable + 4u * static_cast<std::uint32_t>(line);
    // The upper half of the word belongs to something else and is preserved. A negative scroll
    // value goes in as its low 16 bits, for example -11 as 0xFFF5.
    vdc.setVdc32(at, (vdc.vdc32(at) & ~kScrollHalf) | (static_cast<std::uint32_t>(value) & kScrollHalf));
}

// Lines k and 223 − k from RasterPara[k].
void St6Mirror(const arcade::BgLayer& layer, int k) {
    // Negated after rounding down, so a position of 54.3125 is written as -54.
    const std::int32_t value = -Whole(RasterPara[static_cast<std::size_t>(k)]);
    SetLineScroll(layer, k, value);
    SetLineScroll(layer, arcade::kLineCount - 1 - k, value);
}

// --- Intro text ---

constexpr int kDemoX = 24;
constexpr std::array<int, kStgDemoRows> kDemoLetterY{62, 33, 4};
constexpr std::array<int, kStgDemoRows> kDemoRowY{62, 34, 4};
// Indexed by slot, with the oldest growing letter in slot 0 and the newest in slot 3. As the count
// rises, one letter goes through 20, 35, 49 and 59 before it joins the row buffer.
constexpr std::array<std::uint8_t, kStgDemoNewest> kDemoLetterZoom{59, 49, 35, 20};
constexpr std::uint8_t kDemoPalette = 254;
constexpr int kDemoGrowing = 3;  // letters StgDemoStringCnt − 3 to StgDemoStringCnt grow in
constexpr int kDemoIntroEffect = 80;
// A fixed register, whatever the argument of FncStgDemoString is. The text address must therefore
// be kept in another one, or the completion mark overwrites it.
constexpr std::size_t kDemoDoneRegister = 1;

// A character past the font table gets width 0 instead of reading outside it.
int GlyphWidth(std::uint8_t c) { return c < arcade::FontOffset.size() ? arcade::FontOffset[c] : 0; }

// Reads one row of the intro text from `at`; false when a later character cut it short. `at` ends past the
// row's end byte either way.
bool DemoRow(arcade::ImageAddress& at, std::size_t row, int& index) {
    const arcade::DataImage& image = arcade::Image();
    std::array<std::uint8_t, kStgDemoRowChars + 1>& buffer = StgDemoString[row];
    buffer.fill(0);
    std::size_t length = 0;
    int x = kDemoX;
    bool whole = true;
    for (;; ++at) {
        // Text that runs off the data image ends the row as not whole, so completion is not
        // reported for it.
        if (!image.contains(at)) return false;
        const std::uint8_t c = image.u8(at);
        if (c == 0) break;
        // Splits the text into three ranges. With a count of 5, letters 0-1 go into the row
        // buffer, letters 2-5 are drawn one by one in slots 0-3, and letters from 6 on stay
        // hidden. With a count of 0 the value is -3, and letter 0 appears in slot 3.
        const int first = StgDemoStringCnt - kDemoGrowing;
        if (index < first) {
            if (!arcade::AssertLog(length >= kStgDemoRowChars, "func.c  FncStgDemoStringInit()",
                                   "String too long!"))
                buffer[length++] = c;
        } else if (index <= StgDemoStringCnt) {
            const auto slot = static_cast<std::size_t>(index - first);
            StgDemoChar[slot] = {c, 0};
            // Each growing letter is an object of its own, because the zoom applies to a whole
            // object.
            const int object = arcade::StringPrint(std::span<const std::uint8_t>(StgDemoChar[slot].data(), 1),
                                                   x, kDemoLetterY[row]);
            arcade::AnmPltSet(object, kDemoPalette);
            arcade::AnmZoomSet(object, arcade::kZoomOne, kDemoLetterZoom[slot]);
        } else {
            whole = false;
        }
        // Runs for stored, growing and hidden letters alike, so a growing letter stands where it
        // will be in the finished row.
        x += GlyphWidth(c);
        ++index;
    }
    // Steps over the end byte, so that the next call begins with the following row.
    ++at;
    return whole;
}

// FncAnkPrint's alignments.
enum AnkAlign : std::int32_t { kAlignStart = 0, kAlignEnd = 1, kAlignCentre = 2 };
constexpr int kShadeShift = 4;
constexpr std::uint8_t kShadeBits = 0x70;

constexpr int kCharacterWithExtra = 5;  // its extra object follows the erase

}  // namespace

_player* CalcLength(int mode, std::int32_t& distance2, std::int32_t& dx, std::int32_t& dy) {
    distance2 = 0;
    std::int32_t d2 = 0;
    _player* p = ChoosePlayer(mode, d2);
    if (p == nullptr) {
        const SeqTask& task = NowTask();
        dx = kNoPlayerX - task.x;
        dy = kNoPlayerY - task.y;
        return nullptr;
    }
    const Offset o = OffsetTo(*p);
    dx = o.dx;
    dy = o.dy;
    // The other modes leave the distance at 0, so FncGetJkLength gives a real length only for
    // kNearer and kFarther.
    if (mode == kNearer || mode == kFarther) distance2 = d2;
    return p;
}

// GetFunctionProcess returns this for a number outside the table, so its caller gets something it
// can call.
void DummyFunc(arcade::ScriptArgument) {}

void FncApplyAngle(arcade::ScriptArgument argument) {
    const std::int32_t n = argument.value;
    if (BadRegister(n, 1, "func.c  FncApplyAngle()", "LocalWork only 24")) return;
    // Wrapped to one byte, so a register that counted past a full turn still works: 260 becomes 4.
    // The vector is recalculated after the new angle is stored, since the thread's movement would
    // otherwise keep the old direction.
    NowThread().angle = static_cast<std::int16_t>(static_cast<std::uint32_t>(Reg(n)) & kLowByte);
    SeqCalcSpeedVector();
}

void FncIamBoss(arcade::ScriptArgument) {}

// The high part of the argument is the result register and the low part the player mode; the other
// FncGetJk functions and FncPureJkPosi use the same layout. Each of them also changes the task's
// target through Choose.
void FncGetJkLength(arcade::ScriptArgument argument) {
    const int hi = ArgHigh(argument.value);
    if (BadRegister(hi, 1, "func.c  GetJkLength()", "Set Work No is Illegal")) return;
    std::int32_t d2 = 0, dx = 0, dy = 0;
    Choose(ArgLow(argument.value), d2, dx, dy);
    Reg(hi) = d2;
}

void FncGetJkPosi(arcade::ScriptArgument argument) {
    const int hi = ArgHigh(argument.value);
    if (BadRegister(hi, 2, "func.c  GetJkPosi()", "Set Work No is too large")) return;
    std::int32_t d2 = 0, dx = 0, dy = 0;
    Choose(ArgLow(argument.value), d2, dx, dy);
    // These are offsets from the task to the player, not a screen position. FncPureJkPosi stores
    // the position itself.
    Reg(hi) = dx;
    Reg(hi + 1) = dy;
}

void FncGetJkAngle(arcade::ScriptArgument argument) {
    const int hi = ArgHigh(argument.value);
    if (BadRegister(hi, 1, "func.c  GetJkAngle()", "Set Work No is too big")) return;
    std::int32_t d2 = 0, dx = 0, dy = 0;
    Choose(ArgLow(argument.value), d2, dx, dy);
    Reg(hi) = arcade::GetAngle(dx, dy);
}

void FncEnemyHpCheck(arcade::ScriptArgument argument) {
    constexpr std::string_view where = "func.c  EnemyHpCheck()";
    constexpr std::int32_t kFull = 1024;
    constexpr std::int32_t kNoStart = 0x7FFFFFFF;
    const int hi = ArgHigh(argument.value);
    const int lo = ArgLow(argument.value);
    if (BadRegister(hi, 2, where, "Set Work No is Illegal")) return;
    // A limit above 1024 is only logged and the check goes on.
    arcade::AssertLog(lo > kFull, where, "Illegal Check Value");
    const SeqTask& task = NowTask();
    const std::int32_t start = task.thirdWord;
    // Guards the division below. A task without starting hit points reports "not below the limit"
    // and the largest rate, so a script waiting for damage does not trigger.
    if (start == 0) {
        Reg(hi) = 0;
        Reg(hi + 1) = kNoStart;
        return;
    }
    // Remaining share in 1024ths: 300 of 1200 hit points give 256, so a limit of 512 sets the
    // first register to 1. The product is 64-bit because large hit points times 1024 would
    // overflow 32 bits.
    const std::int32_t rate = Wrap(static_cast<std::int64_t>(Whole(task.hitPoints)) * kFull / start);
    Reg(hi) = rate < lo ? 1 : 0;
    Reg(hi + 1) = rate;
}

void FncRegionCheck(arcade::ScriptArgument argument) {
    constexpr std::uint16_t kStateMask = 0x000F;
    const auto rect = static_cast<arcade::ImageAddress>(argument.value);
    if (arcade::AssertLog(rect == 0, "func.c  RegionCheck()", "Illegal Pointer")) return;
    const arcade::DataImage& image = arcade::Image();
    const std::int32_t left = image.bes16(rect);
    const std::int32_t top = image.bes16(rect + 2);
    const std::int32_t right = image.bes16(rect + 4);
    const std::int32_t bottom = image.bes16(rect + 6);
    auto ready = [](const _player* p) {
        // Compares the whole low four bits, which is stricter than the single bit InPlay tests.
        return p != nullptr && (p->state & kStateMask) == playerstate::kInPlay;
    };
    // One player is examined: Player2 counts only while Player1 is not ready, even if Player2
    // alone stands in the rectangle.
    const _player* p = ready(Player1) ? Player1 : ready(Player2) ? Player2 : nullptr;
    bool inside = false;
    if (p != nullptr) {
        const std::int32_t x = Pixel(p->x);
        const std::int32_t y = Pixel(p->y);
        // The corners may come in either order, and the edges themselves are outside: with 40 and
        // 80 as left and right, x must be 41-79.
        inside = x > std::min(left, right) && x < std::max(left, right) && y > std::min(top, bottom) &&
                 y < std::max(top, bottom);
    }
    // The answer goes to register 0, since the argument is taken up by the rectangle's address.
    Reg(0) = inside ? 1 : 0;
}

void FncAngleGet(arcade::ScriptArgument argument) {
    if (BadRegister(argument.value, 1, "func.c  FncAngleGet()", "LocalWork only 24")) return;
    Reg(argument.value) = NowThread().angle;
}

void FncSpeedSet(arcade::ScriptArgument argument) {
    if (BadRegister(argument.value, 1, "func.c  SpeedSet()", "LocalWork exists 16")) return;
    NowThread().speed = Reg(argument.value);
    SeqCalcSpeedVector();
}

void FncIdolInfoPosiSet(arcade::ScriptArgument argument) {
    PushButtonPosition = argument.value;
    // The blink and the display flag start afresh with each new position, so nothing carries over
    // from the previous prompt.
    InfoBlinkTime = 0;
    InfoDispFlg = 0;
}

void FncItemIDCheck(arcade::ScriptArgument argument) {
    constexpr arcade::ImageAddress kIdLow = 6;
    constexpr arcade::ImageAddress kIdHigh = 7;
    if (BadRegister(argument.value, 1, "func.c  FncJikiScrollCheck()", "LocalWork exists 16")) return;
    const arcade::ImageAddress item = NowTask().itemData;
    const arcade::DataImage& image = arcade::Image();
    // The low byte comes first here, so the bytes 0x34, 0x12 give 0x1234. The result is
    // sign-extended: an ID of 0x8000 or more reaches the register as a negative number.
    Reg(argument.value) = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(image.u8(item + kIdHigh) << 8 | image.u8(item + kIdLow)));
}

void FncPureJkPosi(arcade::ScriptArgument argument) {
    const int hi = ArgHigh(argument.value);
    // The pair must fit: a register of 23 would put y past LocalWork.
    if (BadRegister(hi, 2, "func.c  GetJkAngle()", "Set Work No is too big")) return;
    std::int32_t d2 = 0, dx = 0, dy = 0;
    const _player* p = Choose(ArgLow(argument.value), d2, dx, dy);
    if (p == nullptr) return;  // no player: the registers keep their values
    Reg(hi) = Pixel(p->x);
    Reg(hi + 1) = Pixel(p->y);
}

void FncCalcAngle(arcade::ScriptArgument argument) {
    constexpr std::string_view where = "func.c  CalcAngle()";
    const int hi = ArgHigh(argument.value);
    const int lo = ArgLow(argument.value);
    // Both checks run before the return, so two bad register numbers in one argument are both
    // logged.
    const bool badOut = BadRegister(hi, 1, where, "Set Work No is Illegal");
    const bool badIn = BadRegister(lo, 2, where, "Get Work No is Illegal");
    if (badOut || badIn) return;
    const SeqTask& task = NowTask();
    // The high part names the result register, the low part a pair holding a point in pixels. The
    // result may overwrite one of the pair, as both are read before the store.
    Reg(hi) = arcade::GetAngle(Sub(Reg(lo), task.x), Sub(Reg(lo + 1), task.y)) & kLowByte;
}

void FncCalcLength(arcade::ScriptArgument argument) {
    constexpr std::string_view where = "func.c  CalcAngle()";
    const int hi = ArgHigh(argument.value);
    const int lo = ArgLow(argument.value);
    const bool badOut = BadRegister(hi, 1, where, "Set Work No is Illegal");
    const bool badIn = BadRegister(lo, 2, where, "Get Work No is Illegal");
    if (badOut || badIn) return;
    const SeqTask& task = NowTask();
    // The offsets are cut to 16 bits before squaring. The result is the squared length.
    const auto dx = static_cast<std::int16_t>(Sub(Reg(lo), task.x));
    const auto dy = static_cast<std::int16_t>(Sub(Reg(lo + 1), task.y));
    Reg(hi) = Distance2(dx, dy);
}

void FncDemoSound(arcade::ScriptArgument argument) {
    // Stopping works whatever the setting says; only starting depends on it. Values from 1 up mean
    // music 0 and up, because 0 is taken by the stop. FncDemoEffect follows the same scheme for
    // effects.
    if (argument.value == 0) {
        arcade::MusicStop();
        return;
    }
    if (arcade::EEPROM_Setting[arcade::setting::kDemoSound] != 0) arcade::MusicSet(argument.value - 1);
}

void FncDemoEffect(arcade::ScriptArgument argument) {
    if (argument.value == 0) {
        arcade::EffectStop();
        return;
    }
    if (arcade::EEPROM_Setting[arcade::setting::kDemoSound] != 0) arcade::Effect(argument.value - 1);
}

void FncEnableSound(arcade::ScriptArgument) {}
void FncDisableSound(arcade::ScriptArgument) {}

void FncNowStage(arcade::ScriptArgument argument) {
    if (BadRegister(argument.value, 1, "func.c  FncNowStage()", "Too big LocalWork No")) return;
    // The round is folded into the number, so a script can tell a stage from the same stage in
    // another round.
    Reg(argument.value) = NowStage + static_cast<std::int32_t>(kStagePositions) * Round;
}

void FncBossAddPoint(arcade::ScriptArgument) {}

void FncDeathMethod(arcade::ScriptArgument argument) {
    if (BadRegister(argument.value, 2, "func.c  FncDeathMethod()", "argument too large")) return;
    Reg(argument.value) = NowTask().deathKind;
    // The character is that of Player1, whether or not that player is in play, and not of whoever
    // destroyed the task.
    Reg(argument.value + 1) = Player1 != nullptr ? Player1->character : kNoCharacter;
}

void FncGetBgMapNo(arcade::ScriptArgument argument) {
    constexpr std::string_view where = "func.c  FncGetBgMapNo()";
    if (BadRegister(argument.value, 1, where, "LocalNo too large")) return;
    if (const arcade::BgLayer* layer = TaskLayer(where)) Reg(argument.value) = layer->viewPiece;
}

void FncGetBgLoopCnt(arcade::ScriptArgument argument) {
    constexpr std::string_view where = "func.c  FncGetBgLoopCnt()";
    if (BadRegister(argument.value, 1, where, "LocalNo too large")) return;
    // The piece index is held to the last entry of the repeat table, so a view beyond it reads
    // that entry.
    if (const arcade::BgLayer* layer = TaskLayer(where))
        Reg(argument.value) =
            layer->repeat[std::min<std::size_t>(layer->viewPiece, arcade::kBgMaxPieces - 1)];
}

void FncShadeRegSet(arcade::ScriptArgument argument) {
    constexpr std::string_view where = "func.c  FncShadeRegSet()";
    const int hi = ArgHigh(argument.value);
    const auto lo = static_cast<std::uint32_t>(ArgLow(argument.value));
    if (arcade::AssertLog(hi >= static_cast<int>(video::reg::kAlphaCount), where, "Argument Illegal")) return;
    std::uint32_t value = lo & kLowByte;
    // The flag decides between a direct value and a register: a low part of 0x0040 writes 0x40,
    // while 0x8005 writes the low byte of register 5. Without the flag no register is checked or
    // read.
    if ((lo & kRegisterFlag) != 0) {
        if (arcade::AssertLog(value > static_cast<std::uint32_t>(kLastRegister), where, "LocalNo Illegal"))
            return;
        value = static_cast<std::uint32_t>(Reg(value)) & kLowByte;
    }
    arcade::Vdc().reg(video::reg::kAlpha + static_cast<std::size_t>(hi)) = static_cast<std::uint8_t>(value);
}

void FncGetBgScrollCnt(arcade::ScriptArgument argument) {
    constexpr std::string_view where = "func.c  FncGetBgScrollCnt()";
    if (BadRegister(argument.value, 1, where, "LocalNo too large")) return;
    if (const arcade::BgLayer* layer = TaskLayer(where))
        Reg(argument.value) = Sub(static_cast<std::int32_t>(layer->finishedPixels), layer->horizontal);
}

void FncZoomByWork(arcade::ScriptArgument argument) {
    if (BadRegister(argument.value, 2, "func.c  FncZoomByWork()", "LocalNo too large")) return;
    arcade::AnmZoomSet(NowTask().object, static_cast<std::uint8_t>(Reg(argument.value) & 0xFF),
                       static_cast<std::uint8_t>(Reg(argument.value + 1) & 0xFF));
}

void FncBgShadeByWork(arcade::ScriptArgument argument) {
    if (BadRegister(argument.value, 1, "func.c  FncBgShadeByWork()", "LocalNo too large")) return;
    arcade::BgShadeSet(NowTask().thirdWord, static_cast<std::uint16_t>(Reg(argument.value) & 0xFFFF));
}

void FncGetBgMapCnt(arcade::ScriptArgument argument) {
    constexpr std::string_view where = "func.c  FncGetBgMapCnt()";
    if (BadRegister(argument.value, 1, where, "LocalNo too large")) return;
    if (const arcade::BgLayer* layer = TaskLayer(where)) Reg(argument.value) = layer->pieceCount;
}

void FncJumpByWork(arcade::ScriptArgument argument) {
    if (BadRegister(argument.value, 1, "func.c  FncJumpByWork()", "LocalNo too large")) return;
    // The register must hold the address of a script position; the running thread continues from
    // there.
    NowThread().pc = arcade::_NativePtr(static_cast<std::uint32_t>(Reg(argument.value)));
}

void FncWaitByWork(arcade::ScriptArgument argument) {
    constexpr std::string_view where = "func.c  FncWaitByWork()";
    if (BadRegister(argument.value, 1, where, "LocalNo too large")) return;
    const std::int32_t wait = Reg(argument.value);
    // A wait below 1 is refused and the thread keeps the wait it had.
    if (arcade::AssertLog(wait < 1, where, "Wait is Illegal")) return;
    NowThread().wait = static_cast<std::int16_t>(wait);
}

void FncGetMySpeed(arcade::ScriptArgument argument) {
    if (BadRegister(argument.value, 1, "func.c  FncGetMySpeed()", "LocalWork only 24")) return;
    Reg(argument.value) = NowThread().speed;
}

// Steers by one step per call. It changes the register block and the object's picture, not the
// thread, so the new angle and speed take effect when the script passes their registers to
// FncApplyAngle and FncSpeedSet.
void FncLILockAngleCalc(arcade::ScriptArgument argument) {
    const std::int32_t n = argument.value;
    // The ten-register block must fit in LocalWork.
    if (BadRegister(n, kSteerWords, "func.c  FncLockAngleCalc()", "LocalWork No is too Big")) return;
    auto w = [n](int i) -> std::int32_t& { return Reg(n + i); };
    std::int32_t speed = w(kSteerSpeed);
    arcade::Actv* target = LockTarget(w(kSteerTarget), w(kSteerIndex));
    if (target == nullptr) {
        w(kSteerTarget) = 0;
        // With no target the object flies straight on and gathers speed up to the top. Angle and
        // frame stay as they are.
        w(kSteerSpeed) = std::min(Add(speed, w(kSteerAccel)), w(kSteerTop));
        return;
    }
    const SeqTask& task = NowTask();
    const SeqTask& aim = TaskOf(*target);
    std::int32_t g = arcade::GetAngle(Sub(aim.x, task.x), Sub(aim.y, task.y));
    std::int32_t a = w(kSteerAngle);
    // Makes the difference run upwards from the current angle, within 0-255 for byte angles. From
    // 250 to a target at 10, g becomes 266 and h is 16, not -240.
    if (static_cast<std::int16_t>(a) > static_cast<std::int16_t>(g)) g += kFullTurn;
    const std::int32_t h = Sub(g, a);
    const std::int32_t turn = w(kSteerTurn);
    const std::int32_t window = w(kSteerWindow);
    std::int32_t change = 0;
    const bool longWay = h > kHalfTurn;
    // On the long way the real deviation is 256 - h. With a window of 32 and h = 240 the target is
    // 16 units off, so it counts as inside.
    const bool outside = longWay ? h < kFullTurn - window : h > window;
    if (outside) {
        a = longWay ? Sub(a, turn) : Add(a, turn);
        change = -w(kSteerDecel);
    } else {
        const bool turning = longWay ? h < kFullTurn - turn : h > turn;
        // The last step lands exactly on the target angle, which prevents swinging around it. With
        // a turn of 8, an angle of 250 and a target at 10, the calls give 258, stored as 2, and
        // then 10.
        a = turning ? (longWay ? Sub(a, turn) : Add(a, turn)) : g;
        change = w(kSteerAccel);
    }
    speed = Add(speed, change);
    // Only the limit in the direction of the change is applied; a change of zero or less is held
    // at the low limit.
    speed = change > 0 ? std::min(speed, w(kSteerTop)) : std::max(speed, w(kSteerLow));
    // The angle may have left 0-255 by the step above. It must be a byte again for the next
    // comparison and for DirectionOf, which expects steps 0-16.
    const std::int32_t angle = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) & kLowByte);
    w(kSteerAngle) = angle;
    w(kSteerSpeed) = speed;
    // Rounds to the nearest sixteenth of a turn: angles 0-7 give step 0, 8-23 step 1, and 248-255
    // step 16. Angle 100 gives step 6, which is frame 2 flipped horizontally.
    const Direction d = DirectionOf(((angle >> 3) + 1) >> 1);
    const int object = task.object;
    arcade::AnmObjBuf[object].frame = d.frame;
    arcade::AnmInvSet(object, d.flips);
}

void FncLockPosiGet(arcade::ScriptArgument argument) {
    const std::int32_t n = argument.value;
    if (BadRegister(n, kLockWords, "func.c  FncLockAngleCalc()", "LocalWork No is too Big")) return;
    auto w = [n](int i) -> std::int32_t& { return Reg(n + i); };
    arcade::Actv* target = LockTarget(w(kLockTarget), w(kLockIndex));
    // LockTarget has already cleared the first two words. Position and angle keep their last
    // values, so the script must look at the target word before using them.
    if (target == nullptr) return;
    const SeqTask& aim = TaskOf(*target);
    w(kLockX) = aim.x;
    w(kLockY) = Add(aim.y, w(kLockYOffset));
    const SeqTask& task = NowTask();
    const std::int32_t dx = Sub(w(kLockX), task.x);
    const std::int32_t dy = Sub(w(kLockY), task.y);
    // The distance is measured to the point including the y offset, the same point that is stored
    // in the block.
    w(kLockAngle) = Distance2(dx, dy) <= w(kLockNear) ? kNoAngle : arcade::GetAngle(dx, dy);
}

void FncStgDemoStringInit(arcade::ScriptArgument) {
    StgDemoStringCnt = 0;
    arcade::StringCrOffsetSet(kTextLineSpacing);
    for (auto& row : StgDemoString) row.fill(0);
    for (auto& letter : StgDemoChar) letter.fill(0);
}

void FncStgDemoString(arcade::ScriptArgument argument) {
    if (BadRegister(argument.value, 1, "func.c  FncStgDemoString()", "LocalWork No is too Big")) return;
    arcade::ImageAddress at = static_cast<arcade::ImageAddress>(Reg(argument.value));
    int index = 0;
    bool whole = true;
    // DemoRow stands before the && on purpose. It has to run for every row even after one was cut
    // short, because it clears that row's buffer and moves the address on to the next row. The
    // index runs on as well, so rows appear one after another.
    for (std::size_t row = 0; row < kStgDemoRows; ++row) whole = DemoRow(at, row, index) && whole;
    // Set as soon as the last letter is visible, not when it has finished growing. With 10 letters
    // this happens at count 9, and the last letter enters its row buffer at count 13.
    if (whole) NowTask().LocalWork[kDemoDoneRegister] = 1;
    for (std::size_t row = 0; row < kStgDemoRows; ++row) {
        const std::span<const std::uint8_t> text(
            StgDemoString[row].data(),
            std::char_traits<char>::length(reinterpret_cast<const char*>(StgDemoString[row].data())));
        arcade::AnmPltSet(arcade::StringPrint(text, kDemoX, kDemoRowY[row]), kDemoPalette);
    }
}

void FncStgDemoStringInc(arcade::ScriptArgument argument) {
    if (BadRegister(argument.value, 1, "func.c  FncStgDemoStringInc()", "LocalWork No is too Big")) return;
    // Takes the count from the register instead of adding one, so the script does the counting.
    // The sound plays on each call.
    StgDemoStringCnt = static_cast<std::int16_t>(Reg(argument.value));
    arcade::Effect(kDemoIntroEffect);
}

void FncChargeShotEnd(arcade::ScriptArgument) {
    // The player number is expected in register 1; the argument is not used.
    _player* p = PlayerInRegister(1, "func.c  FncChargeShotEnd()", "LocalWork No is too Big");
    if (p == nullptr) return;
    // The task handle and the charge lock are released before the ship test, so a player without a
    // ship record can charge again too. Such a player merely keeps the current speeds.
    p->chargeShotTask = {};
    p->control &= static_cast<std::uint16_t>(~control::kNoCharge);
    if (p->ship == 0) return;
    const JikiDt ship(p->ship);
    p->horizontalSpeed = ship.speed(0);
    p->verticalSpeed = ship.speed(1);
    // The record lists the vertical diagonal speed before the horizontal one, the reverse of the
    // first two.
    p->diagonalVerticalSpeed = ship.speed(2);
    p->diagonalHorizontalSpeed = ship.speed(3);
}

void FncInvincible(arcade::ScriptArgument argument) {
    _player* p =
        PlayerInRegister(ArgHigh(argument.value), "func.c  FncInvincible()", "LocalWork No is too Big");
    // Replaces the time that was left, even a longer one. The high part of the argument names the
    // register holding the player number, not the player.
    if (p != nullptr) p->invincibility = static_cast<std::int16_t>(ArgLow(argument.value));
}

void FncAnmModeFlip(arcade::ScriptArgument) {
    std::uint8_t& state = arcade::AnmObjBuf[NowTask().object].state;
    // Swaps each state with its partner, so a second call undoes the first. Moving stays moving
    // and still stays still; other states are left alone.
    switch (state) {
        case arcade::kObjAnimating:
            state = arcade::kObjOwnAnimating;
            break;
        case arcade::kObjOwnAnimating:
            state = arcade::kObjAnimating;
            break;
        case arcade::kObjStill:
            state = arcade::kObjOwnStill;
            break;
        case arcade::kObjOwnStill:
            state = arcade::kObjStill;
            break;
        default:
            break;
    }
}

void FncPlayerErase(arcade::ScriptArgument argument) {
    _player* p =
        PlayerInRegister(ArgHigh(argument.value), "func.c  FncPlayerErase()", "LocalWork No is too Big");
    if (p == nullptr) return;
    // An object number below 0 means there is no extra object to hide or show.
    const bool hasExtra = p->character == kCharacterWithExtra && p->auraObject >= 0;
    if (ArgLow(argument.value) != 0) {
        p->control |= control::kErased;
        if (hasExtra) arcade::ObjUndisp(p->auraObject);
        return;
    }
    p->control &= static_cast<std::uint16_t>(~control::kErased);
    // Ending the erasure does not by itself bring the extra object back: the player must be
    // playing or the countdown still running, or it would show without its owner.
    if (hasExtra && ((p->state & playerstate::kPlaying) != 0 || p->auraCountdown > 0))
        arcade::ObjDisp(p->auraObject);
}

void FncSt7RasterScroll(arcade::ScriptArgument argument) {
    const arcade::BgLayer* layer = PluginLayer(argument, "func.c  FncSt7RasterScroll()");
    if (layer == nullptr) return;
    const std::int32_t phase = layer->lineParam[0];
    const std::int32_t amplitude = layer->lineParam[1];
    for (int line = 0; line < arcade::kLineCount; ++line) {
        // The wave is added to what the table holds now, not to a stored base. Two calls without
        // fresh scroll values in between add two waves.
        const auto old = static_cast<std::uint16_t>(LineScroll(*layer, line));
        const std::int32_t wave =
            Whole(arcade::DMul(arcade::Sin(line + phase), Wrap(amplitude * kAmplitudeScale)));
        const std::uint32_t bits =
            (static_cast<std::uint32_t>(old) + static_cast<std::uint32_t>(wave)) & kWaveBits;
        // Only the low nine bits take part and wrap among themselves: 510 plus 5 becomes 3. The
        // bits above are kept, so the wave cannot carry into them.
        SetLineScroll(*layer, line, static_cast<std::int32_t>((old & ~kWaveBits) | bits));
    }
}

void FncRateCalc(arcade::ScriptArgument argument) {
    constexpr std::string_view where = "func.c  FncRateCalc()";
    const auto arg = static_cast<std::uint32_t>(argument.value);
    const std::uint32_t n = arg & kLowByte;
    const std::int32_t divisor = static_cast<std::int32_t>((arg >> 8) & kLowByte);
    if (BadRegister(n, 1, where, "LocalWork No is too Big")) return;
    if (arcade::AssertLog(divisor == 0, where, "Divide by Zero")) return;
    // The argument holds numerator, divisor and register in its high part, second byte and low
    // byte. 3 over 4 gives 0x30000 / 4 = 0xC000, which is 0.75 in 16.16.
    Reg(n) = ToFixed(ArgHigh(argument.value)) / divisor;
}

void FncMakeRoll(arcade::ScriptArgument argument) {
    const auto arg = static_cast<std::uint32_t>(argument.value);
    const std::uint32_t n = arg & kLowByte;
    const auto step = static_cast<std::int32_t>((arg >> 8) & kLowByte);
    const std::int32_t radius = static_cast<std::int16_t>(ArgHigh(argument.value));
    if (BadRegister(n, 1, "func.c  FncMakeRoll()", "LocalWork No is too Big")) return;
    // The register is the phase and grows by the step on every call; its low byte is the angle. A
    // step of 4 gives a full swing in 64 calls.
    Reg(n) = Add(Reg(n), step);
    SeqCtrl& thread = NowThread();
    const int angle = static_cast<int>(static_cast<std::uint32_t>(Reg(n)) & kLowByte);
    // The cosine is added to x as a movement, so the radius sets the sideways speed at the peak
    // and not the width of the swing. It is signed, and a negative one starts to the other side.
    thread.x = Add(thread.x, arcade::DMul(arcade::Cos(angle),
                                          Wrap(static_cast<std::int64_t>(radius) * kAmplitudeScale)));
}

void FncAnkPrint(arcade::ScriptArgument argument) {
    const SeqTask& task = NowTask();
    const arcade::TextRef text =
        arcade::TextRef::InImage(static_cast<arcade::ImageAddress>(task.LocalWork[0]));
    std::int32_t x = task.LocalWork[1];
    const std::int32_t y = task.LocalWork[2];
    // Registers 0-3 hold text address, x, y and alignment. For a text 60 wide and x = 200,
    // printing starts at 200, 140 or 170. An unknown alignment leaves before anything is printed.
    switch (task.LocalWork[3]) {
        case kAlignStart:
            break;
        case kAlignEnd:
            x = Sub(x, arcade::StringLength(text));
            break;
        case kAlignCentre:
            x = Sub(x, arcade::StringLength(text) / 2);
            break;
        default:
            return;
    }
    arcade::StringCrOffsetSet(kTextLineSpacing);
    const int object = arcade::StringPrint(text, x, y);
    std::uint8_t& shade = arcade::AnmObjBuf[object].shade;
    // Replaces bits 4-6 and keeps the others. An argument of 3 sets 0x30; values above 7 lose
    // their upper bits, so 9 acts like 1.
    shade = static_cast<std::uint8_t>(
        (shade & ~kShadeBits) | ((static_cast<std::uint32_t>(argument.value) << kShadeShift) & kShadeBits));
}

void FncPrtSet(arcade::ScriptArgument argument) {
    const std::int32_t n = argument.value;
    if (arcade::AssertLog(n < 0 || n >= static_cast<std::int32_t>(kGlobalWork), "func.c  FncPrtSet()",
                          "Too large GlobalWork No"))
        return;
    // The value comes from GlobalWork, which is not part of the task, so tasks reading the same
    // entry get the same setting. Its low byte is used.
    arcade::AnmPrtSet(NowTask().object,
                      static_cast<std::uint8_t>(
                          static_cast<std::uint32_t>(GlobalWork[static_cast<std::size_t>(n)]) & kLowByte));
}

// --- Layer plug-ins ---

void FncSt6RasterInit(arcade::ScriptArgument argument) {
    const arcade::BgLayer* layer = PluginLayer(argument, "func.c  FncSt6RasterInit()");
    if (layer == nullptr) return;
    for (int k = 0; k < kSt6Lines; ++k) {
        RasterPara[static_cast<std::size_t>(k)] = Wrap(static_cast<std::int64_t>(k - kSt6Middle) * kSt6Slope);
        St6Mirror(*layer, k);
    }
    ScrollChase = static_cast<std::int16_t>(-Whole(RasterPara[kSt6Middle]));
    // The zoom state is reset together with the rows, so FncSt6RasterScrollAcc starts again from
    // its first small step.
    ZoomCount = 0;
    ZoomWork = 0;
    ZoomChase = 0;
}

void FncSt6RasterScroll(arcade::ScriptArgument argument) {
    const arcade::BgLayer* layer = PluginLayer(argument, "func.c  FncSt6RasterScroll()");
    if (layer == nullptr) return;
    for (int k = 0; k < kSt6Lines; ++k) {
        arcade::Fixed& para = RasterPara[static_cast<std::size_t>(k)];
        // Rows near the top and bottom edges move faster than those towards the middle: row 0 by
        // 1.0625 pixels a call, row 16 by 1, row 95 by about 0.69.
        para = Add(para, arcade::kFixedOne + (kSt6Middle - k) * kSt6Step);
        St6Mirror(*layer, k);
    }
    ScrollChase = static_cast<std::int16_t>(-Whole(RasterPara[kSt6Middle]));
}

void FncSt6RasterScrollAcc(arcade::ScriptArgument argument) {
    const arcade::BgLayer* layer = PluginLayer(argument, "func.c  FncSt6RasterScrollAcc()");
    if (layer == nullptr) return;
    arcade::Fixed z = ZoomWork;
    const std::int32_t zi = Whole(z);
    // At zoom 0 this is 0xD0000 / 4096 = 208. Beyond 3.0 it falls by one for each whole pixel of
    // zoom and is held at 0 from 208 on, because a negative value would grow again in the fourth
    // power.
    const std::int64_t c = z <= kZoomFar ? (static_cast<std::int64_t>(kZoomBase) - z) / (1 << kZoomShift)
                                         : std::max<std::int64_t>(kZoomEdge - zi, 0);
    // The base speed of all rows in 16.16. At zoom 0 it is 116985 + 98816 = 215801, about 3.3
    // pixels a call.
    const std::int32_t v = Wrap(c * c * c * c / kZoomDivisor - kZoomSquare * zi * zi + kZoomOffset);
    const std::int32_t half = zi / 2;
    for (int i = 0; i < static_cast<int>(kRasterLines); ++i) {
        // i counts outwards from the middle of the screen while the array is indexed from the
        // edge, hence the reversed index. Each row further out is 1/256 pixel a call faster.
        arcade::Fixed& para = RasterPara[kRasterLines - 1 - static_cast<std::size_t>(i)];
        para = Add(para, Add(v, i * kSt6Step));
        const std::int32_t value = -Add(half, Whole(para));
        SetLineScroll(*layer, static_cast<int>(kRasterLines) + i, value);
        SetLineScroll(*layer, static_cast<int>(kRasterLines) - 1 - i, value);
    }
    // Taken after the rows have moved, so a layer chasing this one gets the position just written.
    ScrollChase = static_cast<std::int16_t>(-Add(half, Whole(RasterPara[kZoomChaseRow])));
    const std::int16_t oldCount = ZoomCount;
    ZoomCount = static_cast<std::int16_t>(ZoomCount + 1);
    // Only the zoom stops here. The rows above go on scrolling at each call.
    if (zi >= kZoomEnd) return;
    // The step grows by 1/32 pixel a call, so n calls after the init the zoom is n(n+1)/64 pixels.
    // It passes the end after 124 calls, at about 242.
    z = Add(z, (oldCount + 1) * kZoomStep);
    ZoomWork = z;
    const int number = LayerNumber(*layer);
    arcade::BgScrollParamSet(number, 0, static_cast<std::int16_t>(Whole(z)));
    // The first parameter gets the new zoom and the second the one before this step. ZoomChase
    // keeps the earlier value.
    arcade::BgScrollParamSet(number, 1, static_cast<std::int16_t>(zi));
    ZoomChase = static_cast<std::int16_t>(zi);
}

void FncSt6ScrollChase(arcade::ScriptArgument argument) {
    const arcade::BgLayer* layer = PluginLayer(argument, "func.c  FncSt6ScrollChase()");
    if (layer == nullptr) return;
    for (int line = 0; line < kChaseTopEnd; ++line) SetLineScroll(*layer, line, ScrollChase);
    for (int line = kChaseBottomStart; line < arcade::kLineCount; ++line)
        SetLineScroll(*layer, line, ScrollChase);
    const int number = LayerNumber(*layer);
    arcade::BgScrollParamSet(number, 0, ZoomChase);
    arcade::BgScrollParamSet(number, 1, ZoomChase);
}

}  // namespace game

namespace arcade {

ScriptFunction GetFunctionProcess(int n) {
    // A bad number is logged and answered with a function that does nothing, so a faulty script
    // call does not read past FncTbl.
    if (AssertLog(n < 0 || n >= game::kFncCount, "func.c  GetFunctionProcess()", "ProcessNo overflow"))
        return &game::DummyFunc;
    return game::FncTbl[static_cast<std::size_t>(n)].function;
}

}  // namespace arcade
