/*
 * Carries out the script operations that draw: on the running task's object, its tile-map layer,
 * palettes, fades and text. Handlers take their operands through the Read functions, check them
 * where a range matters, and pass them on to the arcade layer. Operands are read before any early
 * return, in script order, because each read moves the thread's pc and a word left unread would be
 * taken for the next operation. Object() and Layer() find the target in the running task. The
 * priority classes of ships and bombs are kept in globals, so one operation sets a class that
 * others take up later.
 */
#include "game/seq/display.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/bg.h"
#include "arcade/color.h"
#include "arcade/text.h"
#include "arcade/vdc.h"
#include "game/boot.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/rank.h"
#include "game/seq/code.h"
#include "game/seq/task.h"
#include "game/stage.h"

namespace game {

// The class that BombPrtChangeCode stores and BombPrtSetCode gives to objects.
std::int16_t UnderBombAnmPrt = 0;

namespace {

constexpr int kMaxPriorityClass = arcade::kPriorityClasses - 1;
constexpr int kMaxShadowSize = 63;
constexpr int kMaxHardPriority = 3;
constexpr int kMaxShade = 7;
constexpr int kShadeShift = 4;
constexpr std::uint8_t kShadeBits = 0x70;
constexpr std::uint16_t kObjFlagShowBoth = arcade::objflag::kShowOdd | arcade::objflag::kShowEven;
constexpr std::uint16_t kRegisterSelect = kRegisterOperand;  // bit 15 of a register-or-angle word
constexpr int kTextLineSpacing = 15;

// Animation kinds by the mode word of the animation operations.
constexpr std::array<std::uint16_t, 4> kAnimationKinds{0x200, 0, 0xA00, 0x800};

// AnmTypeSet of AnmTypeSetCode: the blink type and the shown parities.
constexpr std::uint16_t kTypeMask = 48;
// Together these two bits are exactly kTypeMask, so setting one under the mask clears the other.
constexpr std::uint16_t kTypeOdd = 32;
constexpr std::uint16_t kTypeEven = 16;
enum AnmTypeWord : std::uint16_t { kTypeAlwaysOdd = 1, kTypeAlwaysEven = 2 };

// Flips of AnmInvSetCode by its word 1-3.
std::uint8_t FlipOf(std::uint16_t word) {
    switch (word) {
        case 1:
            return arcade::objhard::kFlipH;
        case 2:
            return arcade::objhard::kFlipV;
        case 3:
            return arcade::objhard::kFlips;
        default:
            return 0;
    }
}

// The sprite priority groups: register and nibble of each group 0-3.
struct GroupNibble {
    std::size_t reg;
    int shift;
};
constexpr std::array<GroupNibble, 4> kGroupNibbles{{
    {video::reg::kSpritePriority01, 4},
    {video::reg::kSpritePriority01, 0},
    {video::reg::kSpritePriority23, 4},
    {video::reg::kSpritePriority23, 0},
}};

// The ending's result table.
constexpr int kEndingStages = 16;
// The numbers are those the script gives as its kind word. EndingDispCode tests against
// kEndingHits, so that one must stay the largest.
enum EndingKind : int { kEndingTime = 0, kEndingGold = 1, kEndingHits = 2 };
constexpr int kEndingHardPriority = 2;
constexpr int kRandomStagePositions = 4;  // positions 0-3 may have no stage drawn: they show "-"
constexpr std::size_t kTimeDigits = 3;    // minutes, tens of seconds, units of seconds
constexpr int kValueAlign = 2;
// EndDisp: the minutes and seconds marks.
constexpr std::array<std::string_view, 2> EndDisp{"'", "\""};
// Pen offsets of the clear-time row.
constexpr int kTimeMinutesMark = 8;
constexpr int kTimeTens = 14;
constexpr int kTimeUnits = 22;
constexpr int kTimeSecondsMark = 30;

// National print: offsets of the alphabet text.
constexpr int kAlphabetDx = -4;
constexpr int kAlphabetDy = -3;

int Object() { return NowTask().object; }
int Layer() { return NowTask().thirdWord; }
std::int16_t Signed(std::uint16_t word) { return static_cast<std::int16_t>(word); }

bool BadClass(int p, std::string_view where, std::string_view what) {
    return arcade::AssertLog(p > kMaxPriorityClass, where, what);
}

// The show bits of an animation kind for a speed: both parities, or alternate ones while it blinks.
std::uint16_t AnimationMode(std::uint16_t kind, std::int16_t speed) {
    // A negative speed asks for blinking. BlinkPan then advances with each blinking object that is
    // set, so objects set one after the other show on opposite parities: with BlinkPan 6 the first
    // is even and the next odd. Call this once for each object, since every call with a negative
    // speed moves the count.
    if (speed >= 0) return kind | kObjFlagShowBoth;
    const bool odd = (arcade::BlinkPan & 1u) != 0;
    ++arcade::BlinkPan;
    return kind | (odd ? arcade::objflag::kShowOdd : arcade::objflag::kShowEven);
}

void AnimationSet(bool show) {
    const arcade::ImageAddress data = ReadAddress();
    const auto speed = Signed(ReadWord());
    const auto count = Signed(ReadWord());
    const std::uint16_t mode = ReadWord();
    SeqTask& task = NowTask();
    task.animData = data;
    if (arcade::AssertLog(mode >= kAnimationKinds.size(), "seqcode.c  AnmSetCode()", "Anim Mode Illegal"))
        return;
    const std::uint16_t flags = AnimationMode(kAnimationKinds[mode], speed);
    // Only the size of the speed goes to AnmSet, its sign having chosen the blink above. The
    // negation is done in int because 32768 does not fit a signed 16-bit number.
    const int speedAbs = speed < 0 ? -static_cast<int>(speed) : speed;
    arcade::AnmSet(task.object, task.x, task.y, data, speedAbs, count, flags);
    // The object keeps its own show bits through AnmSet; the kind's decide whether it blinks.
    arcade::AnmTypeSet(task.object, kObjFlagShowBoth, flags & kObjFlagShowBoth);
    if (show) arcade::ObjDisp(task.object);
}

void ObjectSet(bool show) {
    const arcade::ImageAddress data = ReadAddress();
    SeqTask& task = NowTask();
    task.animData = data;
    arcade::ObjSet(task.object, task.x, task.y, data);
    if (show) arcade::ObjDisp(task.object);
}

void SetShadeOf(int object, int shade) {
    std::uint8_t& byte = arcade::AnmObjBuf[object].shade;
    // Only bits 4-6 change: shade 5 on a byte of 0x8F gives 0xDF.
    byte = static_cast<std::uint8_t>((byte & ~kShadeBits) | ((shade << kShadeShift) & kShadeBits));
}

// Gives a text or value object of the ending's table its shade and hardware priority.
void EndingObject(int object, int shade) {
    // This writes the whole byte, unlike SetShadeOf, so the bits outside the shade become 0. The
    // object is the one a print call has just returned.
    arcade::AnmObjBuf[object].shade = static_cast<std::uint8_t>(shade << kShadeShift);
    arcade::AnmHardPrtSet(object, kEndingHardPriority);
}

void EndingTime(int stage, int shade, int x, int y) {
    // Three entries belong to each stage: stage 7 takes 21-23, the last of the 24. Stage 8 would
    // need 24-26, so this kind is limited to stages 0-7 although EndingDispCode lets through 0-15.
    const auto first = static_cast<std::size_t>(stage) * kTimeDigits;
    if (arcade::AssertLog(first + kTimeDigits > ClearTimeDisp.size(), "seqcode.c  EndingDispCode()",
                          "Stage is Too Big !"))
        return;
    const std::int16_t* digits = &ClearTimeDisp[first];
    // The row is built from five separate objects, each given the shade and priority; the digits
    // 1, 2 and 5 read as 1'25".
    EndingObject(arcade::ValuePrintDecW(&digits[0], x, y, kValueAlign), shade);
    EndingObject(arcade::StringPrint(EndDisp[0], x + kTimeMinutesMark, y), shade);
    EndingObject(arcade::ValuePrintDecW(&digits[1], x + kTimeTens, y, kValueAlign), shade);
    EndingObject(arcade::ValuePrintDecW(&digits[2], x + kTimeUnits, y, kValueAlign), shade);
    EndingObject(arcade::StringPrint(EndDisp[1], x + kTimeSecondsMark, y), shade);
}

void EndingGold(int stage, int shade, int x, int y) {
    const auto s = static_cast<std::size_t>(stage);
    // The stage test comes first so that RandomStage is indexed only at 0-3; later stages always
    // print their count.
    if (stage < kRandomStagePositions && RandomStage[s] == 0) {
        EndingObject(arcade::StringPrint("-", x, y), shade);
        return;
    }
    EndingObject(arcade::ValuePrintDecW(&StageGoldGet[s], x, y, kValueAlign), shade);
}

void EndingHits(int stage, int shade, int x, int y) {
    EndingObject(arcade::ValuePrintDecW(&StageHitEnemy[static_cast<std::size_t>(stage)], x, y, kValueAlign),
                 shade);
}

}  // namespace

// --- The task's display object ---

void AnmDataSetCode() { NowTask().animData = ReadAddress(); }

void ShadowInit() {
    const std::uint16_t size = ReadWord();
    const auto v = Signed(ReadWord());
    const auto h = Signed(ReadWord());
    // The check only reports; size, v and h are stored whatever its result. They are globals of
    // the arcade layer, not of the task.
    arcade::AssertLog(size > kMaxShadowSize, "seqcode.c  ShadowInit()", "Shadow Size is too Large !");
    arcade::ShadowSize = static_cast<std::uint8_t>(size);
    arcade::ShadowLengthV = v;
    arcade::ShadowLengthH = h;
}

void AnmPrtSetCode() { arcade::AnmPrtSet(Object(), ReadByte()); }

void ObjSetDispCode() { ObjectSet(true); }
void ObjSetCode() { ObjectSet(false); }
void AnmSetDispCode() { AnimationSet(true); }
void AnmSetCode() { AnimationSet(false); }

// Picks the animation frame from a direction. Bit 15 of the last word chooses the thread's own
// angle; without it the word is a LocalWork number, and the low 8 bits of that register count, so
// 0x140 is the angle 0x40. An illegal number returns before the object's data or frame is touched.
void AnmAngleChangeCode() {
    const arcade::ImageAddress data = ReadAddress();
    const auto scale = Signed(ReadWord());
    const std::uint16_t n = ReadWord();
    std::int32_t angle = 0;
    if ((n & kRegisterSelect) != 0) {
        angle = NowThread().angle;
    } else {
        if (arcade::AssertLog(n >= kLocalWork, "seqcode.c  AnmAngleChangeCode()", "Illegal Local No")) return;
        angle = static_cast<std::int32_t>(static_cast<std::uint32_t>(NowTask().LocalWork[n]) & 0xFFu);
    }
    arcade::AnmObj& obj = arcade::AnmObjBuf[Object()];
    obj.data = data;
    // An arithmetic shift, written as a floor division so that it is defined for negative products.
    const std::int32_t product = static_cast<std::int32_t>(scale) * angle;
    // The product is divided by 256 and rounded down: scale 16 with angle 64 gives frame 4, and
    // scale -16 with angle 70 gives -1120 / 256, so frame -5. Adding 255 before the division is
    // what rounds the negative case downwards.
    obj.frame = static_cast<std::int16_t>(product >= 0 ? product / 256 : -((-product + 255) / 256));
}

void ObjUndispCode() { arcade::ObjUndisp(Object()); }
void ObjDispCode() { arcade::ObjDisp(Object()); }

void AnmZoomSetCode() {
    // v and h are read in separate statements because C++ does not fix the order in which call
    // arguments are evaluated; reading them inside the call could swap them.
    const std::uint8_t v = ReadByte();
    const std::uint8_t h = ReadByte();
    arcade::AnmZoomSet(Object(), v, h);
}

void AnmTypeSetCode() {
    const std::uint16_t w = ReadWord();
    // Words 1 and 2 fix the parity. Any other word takes it from the frame in which the operation
    // runs: odd while NowFrame is 1, else even.
    const bool odd = w == kTypeAlwaysOdd || (w != kTypeAlwaysEven && arcade::NowFrame == 1);
    arcade::AnmTypeSet(Object(), kTypeMask, odd ? kTypeOdd : kTypeEven);
}

// Or-ing in both bits ends an alternate-frame blink and leaves the other flags alone.
void ObjFlagSetCode() { arcade::AnmObjBuf[Object()].flags |= kObjFlagShowBoth; }

void AnmPltSetCode() { arcade::AnmPltSet(Object(), ReadByte()); }

void AnmInvSetCode() { arcade::AnmInvSet(Object(), FlipOf(ReadWord())); }

void HardObjPriorityCode() {
    const std::uint16_t p = ReadWord();
    if (arcade::AssertLog(p > kMaxHardPriority, "seqcode.c  HardObjPriorityCode()", "Illegal Priority"))
        return;
    arcade::AnmHardPrtSet(Object(), static_cast<std::uint8_t>(p & 0xFF));
}

void ChangeShadeObj() {
    const std::uint16_t n = ReadWord();
    // Levels above 7 must be stopped here, because SetShadeOf would mask them: 9 would come out as
    // 1.
    if (arcade::AssertLog(n > kMaxShade, "seqcode.c  ChangeShadeObj()", "Shade Level Illegal")) return;
    SetShadeOf(Object(), n);
}

// --- Priority classes and sprite priority groups ---

void JikiPrtChangeCode() {
    const std::uint16_t p = ReadWord();
    if (BadClass(p, "seqcode.c  JikiPrtChangeCode()", "Too large JikiPrt")) return;
    // The stored class serves later operations such as JikiPrtSetCode; the loop below brings ships
    // already in play to it at once.
    arcade::PrtJiki = static_cast<std::int16_t>(p);
    // Two slots are visited outside multi mode and multiCount in it, but at most kPlayers in
    // either case.
    const int slots = multiMode != 0 ? multiCount : 2;
    for (int i = 0; i < slots && i < kPlayers; ++i) {
        const _player& player = Player[static_cast<std::size_t>(i)];
        // A negative object number stands for no object, so such a ship is skipped together with
        // its aura.
        if ((player.state & playerstate::kInGame) == 0 || player.shipObject < 0) continue;
        arcade::AnmPrtSet(player.shipObject, static_cast<std::uint8_t>(p & 0xFF));
        if (player.auraObject >= 0)
            arcade::AnmPrtSet(player.auraObject, static_cast<std::uint8_t>(arcade::PrtJiki - 1));
    }
}

void BombPrtChangeCode() {
    const std::uint16_t p = ReadWord();
    if (BadClass(p, "seqcode.c  BombPrtChangeCode()", "Too large BombPrt")) return;
    // No object changes yet: one takes the class when its script runs BombPrtSetCode.
    UnderBombAnmPrt = static_cast<std::int16_t>(p);
}

void BombPrtSetCode() { arcade::AnmPrtSet(Object(), static_cast<std::uint8_t>(UnderBombAnmPrt)); }

void JikiPrtSetCode() {
    const std::uint8_t d = ReadByte();
    // The sum wraps at 256, so the byte can also lower the class: with PrtJiki 5, an operand of
    // 0xFF gives 4.
    arcade::AnmPrtSet(Object(), static_cast<std::uint8_t>((arcade::PrtJiki + d) & 0xFF));
}

void UnderSubPrtCode() {
    const std::uint16_t p = ReadWord();
    if (BadClass(p, "seqcode.c  UnderSubPrtCode()", "Priority Value is Illegal")) return;
    arcade::UnderSubAnmPrt = static_cast<std::int16_t>(p);
}

void GroupPrtObj() {
    const std::uint16_t g = ReadWord();
    const std::uint16_t p = ReadWord();
    if (arcade::AssertLog(g >= kGroupNibbles.size(), "seqcode.c  GroupPrtObj()", "Group No Illegal")) return;
    // A priority above 7 is only reported; its low four bits are still written.
    arcade::AssertLog(p > 7, "seqcode.c  GroupPrtObj()", "Too large Priority");
    const GroupNibble& nibble = kGroupNibbles[g];
    std::uint8_t& reg = arcade::Vdc().reg(nibble.reg);
    const auto mask = static_cast<std::uint8_t>(0x0F << nibble.shift);
    // The register holds two groups, so the neighbour's nibble must be kept: group 2 with priority
    // 5 turns 0x63 into 0x53.
    reg = static_cast<std::uint8_t>((reg & ~mask) | (((p & 0x0F) << nibble.shift) & mask));
}

// --- The task's tile-map layer ---

void SyncBgChangeCharCode() {
    const arcade::ImageAddress cell = ReadAddress();
    const std::optional<std::int16_t> x = ReadWordOrRegister();
    const std::optional<std::int16_t> y = ReadWordOrRegister();
    const std::uint16_t n = ReadWord();
    // All four operands are consumed by now, so an illegal register number drops the operation
    // without upsetting the words after it.
    if (!x || !y) return;
    if (arcade::AssertLog(n >= kSyncSeqs, "seqcode.c  SyncBgChangeCharCode()", "SyncSeq No Illegal")) return;
    // The cell is changed in the layer of the task that SyncSeq[n] refers to, not in the running
    // task's own. An entry that resolves to null ends the operation without a report.
    arcade::Actv* sync = arcade::Resolve(SyncSeq[n]);
    if (sync == nullptr) return;
    arcade::BgChangeChar(TaskOf(*sync).thirdWord, cell, *x, *y);
}

void BgChangeCharCode() {
    const arcade::ImageAddress cell = ReadAddress();
    const std::optional<std::int16_t> x = ReadWordOrRegister();
    const std::optional<std::int16_t> y = ReadWordOrRegister();
    if (x && y) arcade::BgChangeChar(Layer(), cell, *x, *y);
}

void BgTranceSizeSetCode() { arcade::BgTranceSizeSet(Layer(), Signed(ReadWord())); }

void BgPluginFuncSetCode() {
    const std::uint16_t once = ReadWord();
    const std::uint16_t every = ReadWord();
    arcade::BgPluginFuncSet(Layer(), once, every);
}

void BgPrioSetCode() { arcade::BgPrioSet(Layer(), ReadWord()); }
void BgDispOnCode() { arcade::BgDisp(Layer(), 1); }
void BgDispOffCode() { arcade::BgDisp(Layer(), 0); }

void BgShadeSetCode() {
    if (const std::optional<std::int16_t> v = ReadWordOrRegister())
        arcade::BgShadeSet(Layer(), static_cast<std::uint16_t>(*v));
}

void BgCfdSetCode() { arcade::BgCfdSet(Layer(), ReadWord()); }

void BgLoopFlgSetCode() {
    const std::uint16_t piece = ReadWord();
    const std::uint16_t loop = ReadWord();
    arcade::BgLoopFlgSet(Layer(), piece, loop);
}

void BgChangePltSetCode() { arcade::BgChangePltSet(Layer(), ReadWord()); }
void BgLineModeSetCode() { arcade::BgLineModeSet(Layer(), ReadWord()); }
void BgScreenNoSetCode() { arcade::BgScreenNoSet(Layer(), ReadWord()); }

void BgScrollParamSetCode() {
    const std::uint16_t index = ReadWord();
    const std::optional<std::int16_t> value = ReadWordOrRegister();
    if (!value) return;
    // The index is tested here rather than when it is read, so that the value word is consumed
    // even for an illegal one.
    if (arcade::AssertLog(index >= arcade::kBgLineParams, "seqcode.c  BgScrollParamSetCode()",
                          "Param No Illegal"))
        return;
    arcade::BgScrollParamSet(Layer(), index, *value);
}

void BgUpdateCode() { arcade::BgUpdate(Layer(), ReadWord()); }
void BgHScreenSizeSetCode() { arcade::BgHScreenSizeSet(Layer(), ReadWord()); }

void BgMapListSetCode() {
    const arcade::ImageAddress list = ReadAddress();
    const auto screens = static_cast<std::int32_t>(ReadLong());
    arcade::BgMapListSet(Layer(), list, screens);
}

// --- Palettes, fades and colours ---

void FadeSetCode() { arcade::FadeSet(ReadByte()); }

void MixTime2Code() {
    const std::uint8_t palette = ReadByte();
    const std::uint16_t interval = ReadWord();
    const arcade::ImageAddress from = ReadAddress();
    const arcade::ImageAddress to = ReadAddress();
    const std::uint8_t mode = ReadByte();
    const std::uint8_t start = ReadByte();
    // MixTimeSet takes the addresses ahead of the interval, while the script holds the interval
    // ahead of them; keep the two orders apart when editing.
    arcade::MixTimeSet(palette, from, to, interval, mode, start, arcade::kMixScaleMax);
}

void MixTimeCode() {
    const std::uint8_t palette = ReadByte();
    const std::uint16_t interval = ReadWord();
    const arcade::ImageAddress from = ReadAddress();
    const arcade::ImageAddress to = ReadAddress();
    const std::uint8_t mode = ReadByte();
    // This differs from MixTime2Code in that the start is fixed at 1 and takes no word in the
    // script.
    arcade::MixTimeSet(palette, from, to, interval, mode, 1, arcade::kMixScaleMax);
}

void PltSetCode() {
    const std::uint8_t palette = ReadByte();
    const arcade::ImageAddress colours = ReadAddress();
    arcade::PltSet(palette, arcade::kMaxPalettesPerCopy, colours);
}

void MixClearCode() { arcade::MixClear(ReadWord()); }

void PltBlockSetCode() {
    const std::uint8_t palette = ReadByte();
    const arcade::ImageAddress list = ReadAddress();
    arcade::PltBlockSet(palette, list);
}

void ColorCycleCode() {
    const std::uint16_t palette = ReadWord();
    const std::uint16_t colour = ReadWord();
    const std::uint16_t interval = ReadWord();
    const arcade::ImageAddress list = ReadAddress();
    arcade::CycleColorSet(palette, colour, interval, list);
}

void ColorCycleStopCode() {
    const std::uint16_t palette = ReadWord();
    const std::uint16_t colour = ReadWord();
    arcade::CycleColorStop(palette, colour);
}

void ScreenFadeCode() {
    constexpr std::uint32_t kScriptFadePriority = 6;
    const std::uint16_t time = ReadWord();
    const std::uint16_t type = ReadWord();
    // The script gives the time first, the call wants the type first.
    arcade::ScreenFadeSet(type, time, 0, kScriptFadePriority);
}

void BackColorCode() {
    const std::uint32_t a = ReadLong();
    const std::uint32_t b = ReadLong();
    const std::uint8_t start = ReadByte();
    const std::uint8_t end = ReadByte();
    arcade::BackColorSet(a, b, start, end);
}

// --- Text ---

void KanjiPrint2() {
    const std::uint16_t a = ReadWord();
    const std::uint16_t b = ReadWord();
    const auto x = Signed(ReadWord());
    const auto y = Signed(ReadWord());
    if (arcade::AssertLog(a >= kLocalWork || b >= kLocalWork, "SeqCode.c  KanjiPrint2()",
                          "Set LocalWorkNo is too big"))
        return;
    const SeqTask& task = NowTask();
    // Register a holds the address of a table of 4-byte pointers and register b the entry, so the
    // text can be chosen at run time: entry 3 reads the pointer at table + 12. Only the low 16
    // bits of the entry's register count, taken as unsigned.
    const auto table = static_cast<arcade::ImageAddress>(task.LocalWork[a]);
    const auto entry = static_cast<std::uint16_t>(static_cast<std::uint32_t>(task.LocalWork[b]) & 0xFFFFu);
    const arcade::ImageAddress text = arcade::Image().pointerAt(table + 4u * entry);
    arcade::KanjiStringPrint(arcade::TextRef::InImage(text), x, y);
}

void NationalPrintCode() {
    const arcade::ImageAddress kanji = ReadAddress();
    const arcade::ImageAddress alphabet = ReadAddress();
    const auto x = Signed(ReadWord());
    const auto y = Signed(ReadWord());
    // Both texts are named in the script, so both addresses are read whatever the choice. National
    // 0 prints the first; any other value prints the second at x - 4 and y - 3, after setting its
    // line spacing.
    if (National == 0) {
        arcade::KanjiStringPrint(arcade::TextRef::InImage(kanji), x, y);
        return;
    }
    arcade::StringCrOffsetSet(kTextLineSpacing);
    arcade::StringPrint(arcade::TextRef::InImage(alphabet), x + kAlphabetDx, y + kAlphabetDy);
}

void StringPrintCode() {
    const arcade::ImageAddress text = ReadAddress();
    const auto x = Signed(ReadWord());
    const auto y = Signed(ReadWord());
    const std::uint8_t palette = ReadByte();
    arcade::StringCrOffsetSet(kTextLineSpacing);
    // StringPrint returns the number of its text object, which then gets the palette.
    arcade::AnmPltSet(arcade::StringPrint(arcade::TextRef::InImage(text), x, y), palette);
}

void EndingDispCode() {
    const std::uint16_t stage = ReadWord();
    const std::uint16_t kind = ReadWord();
    const std::uint16_t shade = ReadWord();
    const auto x = Signed(ReadWord());
    const auto y = Signed(ReadWord());
    constexpr std::string_view where = "seqcode.c  EndingDispCode()";
    // The three tests are kept in separate variables so that each fault is reported; joined by ||
    // the first would hide the others.
    const bool badStage = arcade::AssertLog(stage >= kEndingStages, where, "Stage is Too Big !");
    const bool badKind = arcade::AssertLog(kind > kEndingHits, where, "Disp kind Illegal !");
    const bool badShade = arcade::AssertLog(shade > kMaxShade, where, "Shade Group Illegal !");
    if (badStage || badKind || badShade) return;
    switch (kind) {
        case kEndingTime:
            EndingTime(stage, shade, x, y);
            break;
        case kEndingGold:
            EndingGold(stage, shade, x, y);
            break;
        // The kind is at most kEndingHits by now, so only that one is left for the default.
        default:
            EndingHits(stage, shade, x, y);
            break;
    }
}

}  // namespace game
