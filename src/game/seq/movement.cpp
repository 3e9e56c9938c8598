/*
 * Moves script threads by changing their position, speed and angle, either at once or through
 * small tasks that go on running beside the script. The handlers read their operands, change the
 * current thread and call CalcSpeedVector whenever speed or angle changed, since the velocity is
 * derived from both. Longer effects are handed to SpeedChangeTask, MoveTraceTask and
 * BoundAreaTask, whose parameters carry the thread number so that a new order can first delete the
 * old one for the same thread. Thread positions are 16.16 fixed point, while the task keeps a
 * whole-pixel copy for its object.
 */
#include "game/seq/movement.h"

#include <cstdlib>
#include <optional>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/fixed.h"
#include "game/boot.h"
#include "game/func.h"
#include "game/player.h"
#include "game/seq/code.h"
#include "game/seq/run.h"
#include "game/seq/task.h"

namespace game {

namespace {

// A full turn is 256 steps, so masking with 0xFF wraps any angle. Sine gives x and cosine gives y:
// 0 points toward growing y, 64 toward growing x, 128 and 192 the opposite ways.
constexpr int kAngleMask = 0xFF;
constexpr int kHalfTurn = 128;
constexpr int kQuarterTurn = 64;
constexpr int kThreeQuarterTurn = 192;
constexpr std::int32_t kFieldWidth = 224;
constexpr std::int32_t kFieldHeight = 320;
constexpr std::int16_t kNoPlayerPointX = 112;  // ReflectCode's point when no player is found
constexpr std::int16_t kNoPlayerPointY = -32;
constexpr std::uint32_t kRetargetMask = 15;  // MoveTraceTask aims again every 16th frame
constexpr std::uint16_t kSnapBit = 0x8000;
constexpr std::uint16_t kStepMask = 0x7FFF;
constexpr int kMaxTurnStep = 255;
constexpr int kJkModes = 6;
constexpr std::uint16_t kSpinRegisterMask = 0x7F;  // SpinPointCode: the register of an angle word above 255
// Two below the size and not one, because SpinPointCode also writes the register after the one
// named.
constexpr int kLastSpinRegister = static_cast<int>(kLocalWork) - 2;  // the result takes two registers

// ReflectCode flags.
constexpr std::uint16_t kReflectY = 0x0001;
constexpr std::uint16_t kReflectX = 0x0002;
constexpr std::uint16_t kReflectAim = 0x0004;
constexpr std::uint16_t kReflectAway = 0x0008;

// Mask bits of ActvChkDel for the halves of each task parameter.
constexpr unsigned kMatchP1Low = 0x04;
// The mask bit and the argument position in the ActvChkDel calls must name the same half of the
// same parameter. Speed changes and bounds keep their thread number in p2, a trace keeps it in p1.
constexpr unsigned kMatchP2Low = 0x10;

// The shift rounds down and not toward zero: −0.5 becomes −1.
std::int32_t IntegerPart(arcade::Fixed value) { return value >> 16; }
// Shifts as unsigned so that negative pixels keep their bit pattern: −3 becomes 0xFFFD0000. Bits
// above the low 16 of the pixel value are lost.
arcade::Fixed FromPixels(std::int32_t pixels) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(pixels) << 16);
}
arcade::Fixed FractionCleared(arcade::Fixed value) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(value) & 0xFFFF0000u);
}
// The sum is cut to 16 bits, so it wraps when it leaves the range of the task's fields.
std::int16_t Add16(std::int32_t a, std::int32_t b) { return static_cast<std::int16_t>(a + b); }
arcade::Fixed SpeedOfWord(std::int32_t word) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(word) << kSpeedWordShift);
}
// An angle of 200 becomes 56: the x direction is reversed and the y direction kept.
int Mirrored(int angle) { return (-angle) & kAngleMask; }            // across the y axis
// An angle of 100 becomes 28: the y direction is reversed and the x direction kept.
int Flipped(int angle) { return (kHalfTurn - angle) & kAngleMask; }  // across the x axis

// The remainder is taken unsigned, so even a negative parameter yields an index from 0 to kThreads
// − 1.
SeqCtrl& ThreadOfTask(std::int32_t area) {
    return ThreadOf(*arcade::NowActv, static_cast<int>(static_cast<std::uint32_t>(area) % kThreads));
}
std::int16_t CurrentArea() { return NowTask().thread; }

// Matches by thread number, so speed changes that belong to the task's other threads go on.
void DeleteSpeedChange(int area) {
    arcade::ActvChkDel(&SpeedChangeTask, kMatchP2Low, 0, 0, 0, 0, static_cast<std::int16_t>(area), 0);
}
void DeleteBound(int area) {
    arcade::ActvChkDel(&BoundAreaTask, kMatchP2Low, 0, 0, 0, 0, static_cast<std::int16_t>(area), 0);
}
void DeleteMoveTrace(int area) {
    arcade::ActvChkDel(&MoveTraceTask, kMatchP1Low, 0, 0, static_cast<std::int16_t>(area), 0, 0, 0);
}

// A negative object number means that the task has no object to place.
void PlaceObject(const SeqTask& task) {
    if (task.object >= 0) arcade::AnmArrySet(task.object, task.x, task.y);
}

// A position operand through its value mode; a failed read uses the operand itself.
std::int32_t PositionValue(int mode, std::int32_t v) { return JumpCompare(mode, v).value_or(v); }

// Reads target, interval and amount in that order; step supplies only the sign. The amount is
// itself signed, so SpeedChange2Code with −5 raises the speed. The interval is packed twice: in p0
// as the running counter, in p1 as the value to reload it from. An earlier change of this thread
// is deleted first, or both would alter the same speed.
void StartSpeedChange(std::int16_t step) {
    const auto target = static_cast<std::int16_t>(ReadWord());
    const auto interval = static_cast<std::int16_t>(ReadWord());
    const auto word = static_cast<std::int16_t>(ReadWord());
    const auto stepValue = static_cast<std::int16_t>(step < 0 ? -word : word);
    const int area = CurrentArea();
    DeleteSpeedChange(area);
    arcade::ActvAddTask(arcade::NowActv, &SpeedChangeTask, PackPair(stepValue, interval),
                        PackPair(interval, target), area);
}

// Whether the thread's integer speed covers the distance to (tx, ty) on both axes.
bool WithinOneStep(const SeqCtrl& thread, std::int32_t tx, std::int32_t ty) {
    // Drops the fraction of the speed. At 2.5 pixels per frame an offset of (2, −2) counts as
    // reached and (3, 0) does not; below one pixel per frame both whole-pixel distances must be 0.
    const std::int32_t speed = IntegerPart(thread.speed);
    return speed >= std::abs(tx - IntegerPart(thread.x)) && speed >= std::abs(ty - IntegerPart(thread.y));
}

// Works from whole pixels and refreshes the velocity, without which the thread would go on in its
// old direction.
void AimAt(SeqCtrl& thread, std::int32_t tx, std::int32_t ty) {
    thread.angle = arcade::GetAngle(tx - IntegerPart(thread.x), ty - IntegerPart(thread.y));
    CalcSpeedVector(thread);
}

// The direction of motion on one axis: +1, −1, or 0 when slower than one pixel per 256 frames.
int Heading(arcade::Fixed component) {
    // The factor is 256.0 in 16.16, so a component of 1/256 scales to exactly kFixedOne and gives
    // 1. A negative product gives −1 at any size.
    const arcade::Fixed scaled = arcade::DMul(component, 0x1000000);
    if (scaled >= arcade::kFixedOne) return 1;
    if (scaled < 0) return -1;
    return 0;
}

// The player a turn operation chooses and the angle toward it; the player becomes the task's target.
int AngleToPlayer(int mode) {
    std::int32_t distance2 = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    _player* player = CalcLength(mode, distance2, dx, dy);
    // Stores the player as an index into Player, or kNoPlayer. Callers come here only after their
    // operands proved usable, so a rejected operation leaves the target as it was.
    SetTarget(NowTask(), player != nullptr ? static_cast<int>(player - Player.data()) : kNoPlayer);
    return arcade::GetTrueAngle(dx, dy);
}

// The angle a turn operation turns: the thread's, or a register's low byte. Null when the register is
// outside LocalWork.
struct TurnedAngle {
    // Exactly one of the two pointers is set. They can't be merged because the thread's angle has
    // 16 bits and a register 32; get and set hide that and keep the angle within 0 to 255.
    std::int16_t* thread = nullptr;
    std::int32_t* reg = nullptr;
    int get() const { return thread != nullptr ? (*thread & kAngleMask) : (*reg & kAngleMask); }
    void set(int angle) const {
        if (thread != nullptr) {
            *thread = static_cast<std::int16_t>(angle & kAngleMask);
        } else {
            *reg = angle & kAngleMask;
        }
    }
};

// Takes all three words before judging any, so the script position is right for what follows even
// when the result is empty. The top bit of the first word is the snap flag and the rest is the
// step: 0x8010 means step 16 with snapping. A step above 255 is logged and still used.
std::optional<TurnedAngle> ReadTurnOperands(std::string_view where, int& step, bool& snap, int& mode) {
    const std::uint16_t stepWord = ReadWord();
    const auto where16 = static_cast<std::int16_t>(ReadWord());
    mode = static_cast<std::int16_t>(ReadWord());
    snap = (stepWord & kSnapBit) != 0;
    step = stepWord & kStepMask;
    arcade::AssertLog(step > kMaxTurnStep, where, "Set MoveAngle is too big");
    std::optional<TurnedAngle> angle;
    // Any negative register number selects the angle of the thread itself.
    if (where16 < 0) {
        angle = TurnedAngle{.thread = &NowThread().angle};
    } else if (!arcade::AssertLog(where16 >= static_cast<int>(kLocalWork), where,
                                  "Set LocalWorkNo is too big")) {
        angle = TurnedAngle{.reg = &NowTask().LocalWork[static_cast<std::size_t>(where16)]};
    }
    arcade::AssertLog(mode < 0 || mode >= kJkModes, where, "Set JkMode is Illegal");
    return angle;
}

}  // namespace

// Places the thread relative to the main thread of its master, or at absolute pixels when there is
// no master or it has been cleaned up. With the master at x 100.5 and an operand of −20, the
// thread starts at 80.5 and the task at 80.
void AppearPointCode() {
    const auto x = static_cast<std::int16_t>(ReadWord());
    const auto y = static_cast<std::int16_t>(ReadWord());
    arcade::Actv& actv = *arcade::NowActv;
    SeqCtrl& thread = NowThread();
    arcade::Actv* master = MasterOf(actv);
    if (master != nullptr && TaskOf(*master).seqType != kSeqCleanedUp) {
        // Clears all threads before the current one gets its point; done afterwards, this would
        // wipe the new position. The other threads stay at 0.
        for (int area = 0; area < kThreads; ++area) {
            ThreadOf(actv, area).x = 0;
            ThreadOf(actv, area).y = 0;
        }
        const SeqCtrl& origin = ThreadOf(*master, kMainThreadSlot);
        thread.x = static_cast<arcade::Fixed>(static_cast<std::uint32_t>(origin.x) +
                                              static_cast<std::uint32_t>(FromPixels(x)));
        thread.y = static_cast<arcade::Fixed>(static_cast<std::uint32_t>(origin.y) +
                                              static_cast<std::uint32_t>(FromPixels(y)));
    } else {
        thread.x = FromPixels(x);
        thread.y = FromPixels(y);
    }
    SeqTask& task = NowTask();
    task.x = static_cast<std::int16_t>(IntegerPart(thread.x));
    task.y = static_cast<std::int16_t>(IntegerPart(thread.y));
    PlaceObject(task);
}

// One long holds four margins around the field, from the top byte down: left, top, right, bottom.
// 0x10203040 gives left −16, top −32, right 48 + 224 = 272 and bottom 64 + 320 = 384. Zero
// switches removal off and leaves the stored area alone, so four zero margins can't be requested.
void OutAreaSetCode() {
    const std::uint32_t area = ReadLong();
    SeqTask& task = NowTask();
    if (area == 0) {
        task.taskFlags &= static_cast<std::uint16_t>(~kRemoveOutside);
        return;
    }
    const auto byte = [area](int n) { return static_cast<std::int16_t>((area >> (24 - 8 * n)) & 0xFF); };
    task.outArea = OutArea{.left = static_cast<std::int16_t>(-byte(0)),
                           .top = static_cast<std::int16_t>(-byte(1)),
                           .right = static_cast<std::int16_t>(byte(2) + kFieldWidth),
                           .bottom = static_cast<std::int16_t>(byte(3) + kFieldHeight)};
    task.taskFlags |= kRemoveOutside;
}

void SyncParamSetCode() {
    SeqCtrl& thread = NowThread();
    thread.moveMode = static_cast<std::int16_t>(ReadWord());
    thread.syncNumber = static_cast<std::int16_t>(ReadWord());
    thread.followFactor = static_cast<arcade::Fixed>(ReadLong());
}

void SpeedSetCode() {
    const std::uint16_t word = ReadWord();
    SeqCtrl& thread = NowThread();
    // The word is taken as unsigned, while the target of a gradual speed change is signed.
    thread.speed = SpeedOfWord(word);
    CalcSpeedVector(thread);
    // Without this a change still running would move the speed away from the value just set.
    DeleteSpeedChange(CurrentArea());
}

void AngleSetCode() {
    const auto angle = static_cast<std::int16_t>(ReadWord());
    SeqCtrl& thread = NowThread();
    // Stored without masking; the code here that calculates with a thread's angle masks it first.
    thread.angle = angle;
    CalcSpeedVector(thread);
    // Dropping the fractions makes the new course start on whole pixels. Negative positions go
    // down: −0.5 becomes −1.
    thread.x = FractionCleared(thread.x);
    thread.y = FractionCleared(thread.y);
}

void SpeedChangeCode() { StartSpeedChange(1); }

void SpeedChange2Code() { StartSpeedChange(-1); }

// Shifts by whole pixels and keeps the thread's fraction. The task position is moved by the same
// amount and not copied from the thread, so any offset between them survives. dx and dy add up the
// shift.
void PosAddCode() {
    const std::uint16_t control = ReadWord();
    const auto xOperand = static_cast<std::int32_t>(ReadLong());
    const auto yOperand = static_cast<std::int32_t>(ReadLong());
    const std::int32_t x = PositionValue(ControlModeA(control), xOperand);
    const std::int32_t y = PositionValue(ControlModeB(control), yOperand);
    SeqCtrl& thread = NowThread();
    SeqTask& task = NowTask();
    thread.x = static_cast<arcade::Fixed>(static_cast<std::uint32_t>(thread.x) +
                                          static_cast<std::uint32_t>(FromPixels(x)));
    thread.y = static_cast<arcade::Fixed>(static_cast<std::uint32_t>(thread.y) +
                                          static_cast<std::uint32_t>(FromPixels(y)));
    task.x = Add16(task.x, x);
    task.y = Add16(task.y, y);
    task.dx = Add16(task.dx, x);
    task.dy = Add16(task.dy, y);
}

void ReflectCode() {
    const std::uint16_t flags = ReadWord();
    const auto dx = static_cast<std::int16_t>(ReadWord());
    const auto dy = static_cast<std::int16_t>(ReadWord());
    std::int32_t px = kNoPlayerPointX + dx;
    std::int32_t py = kNoPlayerPointY + dy;
    if (const _player* player = LongLifePlayer()) {
        px = IntegerPart(player->x) + dx;
        py = IntegerPart(player->y) + dy;
    }
    SeqCtrl& thread = NowThread();
    const std::int32_t x = IntegerPart(thread.x);
    const std::int32_t y = IntegerPart(thread.y);
    const bool away = (flags & kReflectAway) != 0;
    if ((flags & kReflectAim) != 0) {
        thread.angle = away ? arcade::GetAngle(x - px, y - py) : arcade::GetAngle(px - x, py - y);
    } else {
        // Turning toward the point mirrors a motion away from it; turning away mirrors one toward it.
        const int toward = away ? -1 : 1;
        // Tells whether the motion on one axis goes the unwanted way. With the point at x 50 and
        // the thread at 100, angle 64 moves toward growing x, so the heading is 1; turning toward
        // the point mirrors it to 192. A heading of 0 or an equal coordinate changes nothing.
        const auto movesAway = [toward](std::int32_t point, std::int32_t own, int heading) {
            return (point < own && heading == toward) || (point > own && heading == -toward);
        };
        int angle = thread.angle & kAngleMask;
        if ((flags & kReflectX) != 0 && movesAway(px, x, Heading(arcade::Sin(angle))))
            angle = Mirrored(angle);
        // Uses the angle the x test may have mirrored. That does no harm, as mirroring keeps the
        // cosine.
        if ((flags & kReflectY) != 0 && movesAway(py, y, Heading(arcade::Cos(angle)))) angle = Flipped(angle);
        thread.angle = static_cast<std::int16_t>(angle);
    }
    CalcSpeedVector(thread);
}

void MoveTraceCode() {
    const auto tx = static_cast<std::int16_t>(ReadWord());
    const auto ty = static_cast<std::int16_t>(ReadWord());
    SeqCtrl& thread = NowThread();
    const int area = CurrentArea();
    // Set before the distance is known; it is taken back below when the point is already in reach,
    // otherwise by MoveTraceTask on arrival.
    thread.flags |= threadflag::kHalted;
    // A speed of 0 is accepted while a speed change is running, because that may still set the
    // thread in motion.
    const bool changing = arcade::ActvChkTask(arcade::NowActv, &SpeedChangeTask) != nullptr;
    arcade::AssertLog(thread.speed <= 0 && !changing, "seqcode.c MoveTraceCode", "Speed <= 0");
    if (WithinOneStep(thread, tx, ty)) {
        thread.flags &= ~threadflag::kHalted;
        return;
    }
    AimAt(thread, tx, ty);
    DeleteMoveTrace(area);
    arcade::ActvAddTask(arcade::NowActv, &MoveTraceTask, PackPair(tx, ty), area, 0);
}

// Writes the point at the given radius around the task position into registers n and n + 1. An
// angle word up to 255 is the angle itself; above that its low 7 bits name a register, so 0x0105
// names register 5, and an index outside LocalWork selects the thread's angle. The angle is
// fetched before the results are written, so its register may be one of the two.
void SpinPointCode() {
    const auto radius = static_cast<std::int16_t>(ReadWord());
    const std::uint16_t angleWord = ReadWord();
    const auto n = static_cast<std::int16_t>(ReadWord());
    if (arcade::AssertLog(n < 0 || n > kLastSpinRegister, "seqcode.c  SpinPointCode()",
                          "Illegal LocalWork No"))
        return;
    SeqTask& task = NowTask();
    int angle = 0;
    const int index = angleWord & kSpinRegisterMask;
    if (angleWord <= kAngleMask) {
        angle = angleWord;
    } else if (index >= static_cast<int>(kLocalWork)) {
        angle = NowThread().angle & kAngleMask;
    } else {
        angle = task.LocalWork[static_cast<std::size_t>(index)] & kAngleMask;
    }
    const arcade::Fixed r = FromPixels(radius);
    task.LocalWork[static_cast<std::size_t>(n)] = task.x + IntegerPart(arcade::DMul(arcade::Sin(angle), r));
    task.LocalWork[static_cast<std::size_t>(n) + 1] =
        task.y + IntegerPart(arcade::DMul(arcade::Cos(angle), r));
}

void PosSetCode() {
    const std::uint16_t control = ReadWord();
    const auto xOperand = static_cast<std::int32_t>(ReadLong());
    const auto yOperand = static_cast<std::int32_t>(ReadLong());
    const std::int32_t x = PositionValue(ControlModeA(control), xOperand);
    const std::int32_t y = PositionValue(ControlModeB(control), yOperand);
    SeqCtrl& thread = NowThread();
    SeqTask& task = NowTask();
    // Must come before thread.x is overwritten, as it needs the old position. Going from 100.7 to
    // 130 adds 30 to dx, and the fraction is gone afterwards.
    task.dx = Add16(task.dx, x - IntegerPart(thread.x));
    task.dy = Add16(task.dy, y - IntegerPart(thread.y));
    task.x = static_cast<std::int16_t>(x);
    task.y = static_cast<std::int16_t>(y);
    thread.x = FromPixels(x);
    thread.y = FromPixels(y);
    PlaceObject(task);
}

void BoundAreaCode() {
    const auto left = static_cast<std::int16_t>(ReadWord());
    const auto top = static_cast<std::int16_t>(ReadWord());
    const auto right = static_cast<std::int16_t>(ReadWord());
    const auto bottom = static_cast<std::int16_t>(ReadWord());
    const int area = CurrentArea();
    // Keeps one set of bounds per thread; two would turn the angle by different limits.
    DeleteBound(area);
    arcade::ActvAddTask(arcade::NowActv, &BoundAreaTask, PackPair(left, top), PackPair(right, bottom), area);
}

void BoundAreaStopCode() { DeleteBound(CurrentArea()); }

void TurnToJK() {
    int step = 0;
    bool snap = false;
    int mode = 0;
    const std::optional<TurnedAngle> turned = ReadTurnOperands("SeqCode.c  TurnToJK()", step, snap, mode);
    if (!turned) return;
    const int target = AngleToPlayer(mode);
    const int current = turned->get();
    const auto d = static_cast<std::int16_t>(target - current);
    int angle = current;
    // The difference is taken without wrapping, but the direction is chosen from its low byte.
    // From 250 to 10 it is −240, whose low byte 16 means upward, so step 4 gives 254. A difference
    // of exactly half a turn goes downward. Once the step covers the difference, the angle moves
    // only if snap is set.
    if (step < std::abs(d)) {
        angle = (d & kAngleMask) <= kHalfTurn - 1 ? current + step : current - step;
    } else if (snap) {
        angle = target;
    }
    turned->set(angle);
}

void TurnToJKLimit() {
    int step = 0;
    bool snap = false;
    int mode = 0;
    const std::optional<TurnedAngle> turned =
        ReadTurnOperands("SeqCode.c  TurnToJKLimit()", step, snap, mode);
    // Both words are read before the test for failure, so that all five operands are consumed in
    // any case.
    const std::optional<std::int16_t> baseWord = ReadWordOrRegister();
    const std::optional<std::int16_t> widthWord = ReadWordOrRegister();
    if (!turned || !baseWord || !widthWord) return;
    const int base = *baseWord & kAngleMask;
    const int width = *widthWord & kAngleMask;
    const int target = AngleToPlayer(mode);
    // Measures everything from base, which turns the permitted arc into the plain range 0 to w.
    // The second operand is therefore the angle where the arc ends, not its size. Base 200 and end
    // 40 give w = 96; a current angle of 220 becomes r = 20 and a target of 10 becomes t = 66.
    int r = (turned->get() - base) & kAngleMask;
    const int t = (target - base) & kAngleMask;
    const int w = (width - base) & kAngleMask;
    const int h = w / 2;
    const int diff = std::abs(t - r);
    // Splits the circle opposite the middle of the arc: targets up to here are approached upward,
    // later ones downward toward base. With w = 96 the limit is 48 + 127 = 175, so from r = 20
    // with step 8 a target at 66 gives 28 and one at 200 gives 12.
    const int reach = h + kHalfTurn - 1;
    if (step > diff) {
        if (snap) r = (t <= r || t <= reach) ? t : r - diff;
    } else {
        r = (t > r && t <= reach) ? r + step : r - step;
    }
    // The limits apply even when no turn was made, so an angle outside the arc is brought to one
    // of its ends.
    if (r < 0) r = 0;
    if (r > w) r = w;
    turned->set(base + r);
}

// ---- the movement tasks ----

void SpeedChangeTask() {
    arcade::TaskParams& p = *arcade::FuncWorkPtr;
    const std::int16_t step = PairLow(p.p0);
    // A step of 0 could never reach the target; the task then leaves the speed alone until it is
    // deleted.
    if (step == 0) return;
    // Counts down in p0, which keeps its value between runs. With an interval of 4 the speed
    // changes on every fourth run, with 1 or less on every run.
    const auto counter = static_cast<std::int16_t>(PairHigh(p.p0) - 1);
    p.p0 = PackPair(step, counter);
    if (counter > 0) return;
    const std::int16_t interval = PairLow(p.p1);
    const arcade::Fixed target = SpeedOfWord(PairHigh(p.p1));
    p.p0 = PackPair(step, interval);
    SeqCtrl& thread = ThreadOfTask(p.p2);
    thread.speed = static_cast<arcade::Fixed>(static_cast<std::uint32_t>(thread.speed) +
                                              static_cast<std::uint32_t>(SpeedOfWord(step)));
    // The sign of the step decides which side counts as arrived. In speed words, 0x130 plus 0x30
    // passes a target of 0x150, so the speed is set to exactly 0x150 and the task ends. A speed
    // already beyond the target is set to it on the first step.
    if ((step > 0 && thread.speed >= target) || (step < 0 && thread.speed <= target)) {
        thread.speed = target;
        arcade::ActvDelTaskDirect(arcade::NowActv, arcade::NowFunc);
    }
    // Needed on the last step as well, so it follows the deletion; from there on only the thread
    // is used and no longer the parameters.
    CalcSpeedVector(thread);
}

void MoveTraceTask() {
    const arcade::TaskParams& p = *arcade::FuncWorkPtr;
    const std::int16_t tx = PairLow(p.p0);
    const std::int16_t ty = PairHigh(p.p0);
    SeqCtrl& thread = ThreadOfTask(p.p1);
    // Tested on every run, unlike the aiming below, so that the thread is released as soon as it
    // gets within one step and doesn't run past the point.
    if (WithinOneStep(thread, tx, ty)) {
        thread.flags &= ~threadflag::kHalted;
        arcade::ActvDelTaskDirect(arcade::NowActv, arcade::NowFunc);
        return;
    }
    if ((SystemTimer & kRetargetMask) != 0) return;
    arcade::AssertLog(thread.speed <= 0, "seqcode.c MoveTraceTask", "Speed <= 0");
    AimAt(thread, tx, ty);
}

void BoundAreaTask() {
    const arcade::TaskParams& p = *arcade::FuncWorkPtr;
    SeqCtrl& thread = ThreadOfTask(p.p2);
    // Tests the position after the coming move, added in 64 bits so that a large sum can't wrap
    // round to the other side.
    const std::int64_t nextX = std::int64_t{thread.x} + thread.vx;
    const std::int64_t nextY = std::int64_t{thread.y} + thread.vy;
    const auto limit = [](std::int16_t v) { return std::int64_t{v} * arcade::kFixedOne; };
    const int angle = thread.angle & kAngleMask;
    int turned = angle;
    if (nextX <= limit(PairLow(p.p0))) {
        // Turns only a motion that leads outward. At the left side 200 becomes 56, and on the next
        // run 56 is left alone even if the thread is still outside; without this test it would
        // flip back and forth.
        if (angle > kHalfTurn) turned = Mirrored(angle);
    } else if (nextX >= limit(PairLow(p.p1))) {
        // The sides are tried in turn and one is handled per run, x before y. In a corner the y
        // side waits until x no longer matches.
        if (angle < kHalfTurn) turned = Mirrored(angle);
    } else if (nextY <= limit(PairHigh(p.p0))) {
        if (angle > kQuarterTurn && angle < kThreeQuarterTurn) turned = Flipped(angle);
    } else if (nextY >= limit(PairHigh(p.p1))) {
        if (angle < kQuarterTurn || angle > kThreeQuarterTurn) turned = Flipped(angle);
    } else {
        return;
    }
    thread.angle = static_cast<std::int16_t>(turned);
    CalcSpeedVector(thread);
}

}  // namespace game
