/*
 * Creates script tasks, runs them once per frame and takes them down again. SequenceAwake summons
 * an activity and points its main thread at a script; the per-frame handler then tests for death
 * or a signal from the master, runs the script, moves the task and checks its out area, in that
 * order. Further threads run through OnSub_Sequence and only add offsets, which the next move
 * folds into the position. Everything works on the activity in NowActv and on the thread number
 * kept in its SeqTask, so that number must name the main thread whenever a main handler runs.
 */
#include "game/seq/task.h"

#include <algorithm>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/bg.h"
#include "game/boot.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/player.h"
#include "game/seq/code.h"
#include "game/seq/run.h"
#include "game/shot.h"

namespace game {

// Member count of each group. LeaveGroup takes a task out of it, and SeqInit sets the counts back
// to zero.
std::array<std::int32_t, kGroups> Group{};
std::array<arcade::ActvHandle, kSyncSeqs> SyncSeq{};
// Filled by CollectTarget as enemies finish their frame. The lock-on functions read SearchPrevList
// instead, so they do not see a half-filled list.
std::array<arcade::ActvHandle, kSearchList> SearchList{};
std::int16_t SearchListCnt = 0;
std::array<arcade::ActvHandle, kSearchList> SearchPrevList{};
std::int16_t SearchPrevListCnt = 0;
std::uint16_t NowLockPoint = 0;
std::array<std::int32_t, kGlobalWork> GlobalWork{};

// IsScriptTask recognises a script task by its dismiss handler, so a new kind must use
// RemoveSequence or RemoveBgSequence, or masters and followers will ignore it. Only the layer kind
// uses the second, because only there is thirdWord a layer number to delete.
const arcade::ActvEntry E_Sequence{&OnE_Sequence, nullptr, &InitE_Sequence, &RemoveSequence};
const arcade::ActvEntry D_Sequence{&OnD_Sequence, nullptr, &InitD_Sequence, &RemoveSequence};
const arcade::ActvEntry G_Sequence{&OnG_Sequence, nullptr, &InitG_Sequence, &RemoveBgSequence};
const arcade::ActvEntry B_Sequence{&OnB_Sequence, nullptr, &InitB_Sequence, &RemoveSequence};

namespace {

constexpr std::int16_t kNoObject = -1;
constexpr std::int16_t kNoGroup = -1;
constexpr std::size_t kLastDefenseStep = kDefenseSteps - 1;
constexpr std::uint16_t kMasterSignals = mailbit::kMasterEnded | mailbit::kMasterRemoved;
// 19 is 16 fraction bits plus 3 for the division by 8: 80 hit points are stored as 80 × 65536, and
// shifting that right by 19 gives 10.
constexpr int kDeadPlayerCutShift = 19;  // the cut per dead player: the integer hit points ÷ 8
constexpr std::int16_t kEndRequestMask = 0x7FFF;
constexpr int kBgAwakeMode = 2;
constexpr std::int16_t kFieldHeight = 320;
constexpr std::int16_t kSearchMaxX = 223;
constexpr std::uint16_t kClearedObjectMask = 3;
constexpr std::uint16_t kClearedObjectFlags = 0x2030;

// The shift rounds down, not toward zero: a position of -0.5 gives pixel -1.
std::int32_t IntegerPart(arcade::Fixed value) { return value >> 16; }
// Shifting as unsigned keeps negative pixels and overflow well defined; Add does the same for
// sums, which wrap around.
arcade::Fixed FromPixels(std::int32_t pixels) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(pixels) << 16);
}
arcade::Fixed Add(arcade::Fixed a, arcade::Fixed b) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int16_t Add16(std::int32_t a, std::int32_t b) { return static_cast<std::int16_t>(a + b); }

SeqCtrl& MainThread(arcade::Actv& actv) { return ThreadOf(actv, kMainThreadSlot); }

// The count is capped so that a too large one cannot read past the array, and zeroed so that a
// second call frees nothing.
void FreeHitBoxes(SeqTask& task) {
    const int count = std::min<int>(task.hitBoxCount, kTaskHitBoxes);
    for (int i = 0; i < count; ++i) HitInawake(task.hitBoxes[static_cast<std::size_t>(i)]);
    task.hitBoxCount = 0;
}

// Must run before the task is dismissed or cleared, because RemoveSysSequence picks the children's
// signal from deathKind. Leaving the group here is not counted twice: LeaveGroup sets the number
// to none, so the later call on release does nothing.
void MarkDeath(std::uint8_t kind) {
    SeqTask& task = NowTask();
    NowThread().flags |= threadflag::kSectionJumpsOff;
    LeaveGroup(task);
    task.deathKind = kind;
    if (kind > kDestroyed) task.killer = kNoKiller;
}

void MarkAndRemove() {
    MarkDeath(kRemoved);
    arcade::dismiss(arcade::NowActv);
}

void Remove() {
    NowTask().deathKind = kRemoved;
    arcade::dismiss(arcade::NowActv);
}

// The halt countdown, or the wait and the interpreter. A halted or waiting thread stops for the frame.
ActionResult RunScript(SeqCtrl& thread) {
    if ((thread.flags & threadflag::kHalted) != 0) {
        // A suspend of 3 stops the thread for three frames and the script goes on in the fourth.
        // With 0 there is no countdown, and the halt lasts until something else clears the flag.
        // The wait does not run down meanwhile.
        if (thread.suspend != 0 && --thread.suspend == 0) thread.flags &= ~threadflag::kHalted;
        return kActionStopped;
    }
    // Counting down before the test makes a wait of 3 skip two frames and run in the third; a wait
    // of 1 runs at once, like 0.
    if (thread.wait > 0) --thread.wait;
    if (thread.wait > 0) return kActionStopped;
    return Action();
}

// The source a thread follows, or null.
arcade::Actv* FollowSource(const SeqCtrl& thread) {
    if (thread.syncNumber < 0) return MasterOf(*arcade::NowActv);
    if (arcade::AssertLog(thread.syncNumber >= static_cast<int>(kSyncSeqs), "seq.c  move()",
                          "Not exist that SyncNo"))
        return nullptr;
    arcade::Actv* source = arcade::Resolve(SyncSeq[static_cast<std::size_t>(thread.syncNumber)]);
    // The caller reads the source's work as a SeqTask, so anything but a live script task must
    // come back as null.
    return IsScriptTask(source) ? source : nullptr;
}

// Following, then the thread's own velocity.
void AdvanceThread(SeqCtrl& thread) {
    // Without a source the thread still moves by its own velocity; only the followed part is left
    // out.
    const bool followX = thread.moveMode == kMoveFollowDx || thread.moveMode == kMoveFollowBoth;
    const bool followY = thread.moveMode == kMoveFollowDy || thread.moveMode == kMoveFollowBoth;
    if (followX || followY) {
        if (arcade::Actv* source = FollowSource(thread)) {
            const SeqTask& followed = TaskOf(*source);
            if (followX) thread.x = Add(thread.x, arcade::DMul(FromPixels(followed.dx), thread.followFactor));
            if (followY) thread.y = Add(thread.y, arcade::DMul(FromPixels(followed.dy), thread.followFactor));
        }
    }
    thread.x = Add(thread.x, thread.vx);
    thread.y = Add(thread.y, thread.vy);
}

// The edges belong to the area: a task exactly at area.right stays.
bool OutsideOutArea(const SeqTask& task) {
    const OutArea& area = task.outArea;
    return task.x < area.left || task.y < area.top || task.x > area.right || task.y > area.bottom;
}

void CollectTarget(SeqTask& task) {
    // The last accepted entry goes to index kSearchList - 1; further enemies are dropped without a
    // report.
    if (SearchListCnt > static_cast<int>(kSearchList) - 1) return;
    if (task.seqType != kSeqEnemy || task.hitBoxCount == 0) return;
    if (task.y <= 0 || task.y >= kFieldHeight || task.x <= 0 || task.x > kSearchMaxX) return;
    SearchList[static_cast<std::size_t>(SearchListCnt++)] = arcade::HandleOf(arcade::NowActv);
}

void ClearFrameOffset(SeqTask& task) {
    task.frameOffsetX = 0;
    task.frameOffsetY = 0;
}

// Step 5 of the task's frame: the displacement is counted afresh from the last move's.
void MoveStep() {
    SeqTask& task = NowTask();
    NowThread().flags &= ~threadflag::kMailJumped;
    task.dx = static_cast<std::int16_t>(task.dx - task.snapshotDx);
    task.dy = static_cast<std::int16_t>(task.dy - task.snapshotDy);
    move();
}

// Steps 5 and 6: the move and the out-area removal. False when the task was removed.
bool MoveAndCheckOutArea(bool markDeath) {
    SeqTask& task = NowTask();
    MoveStep();
    if ((task.taskFlags & kRemoveOutside) != 0 && OutsideOutArea(task)) {
        markDeath ? MarkAndRemove() : Remove();
        return false;
    }
    return true;
}

// Step 4: false when the task ended or was removed.
bool ScriptStep(bool markDeath) {
    switch (RunScript(NowThread())) {
        case kActionEnded:
            markDeath ? MarkAndRemove() : Remove();
            return false;
        case kActionRemoved:
            return false;
        case kActionStopped:
            break;
    }
    // An operation can dismiss the task and still report a plain stop, so the task is tested again
    // before anything moves it.
    return arcade::NowActv->live();
}

void AgeAndDefense(SeqTask& task) {
    ++task.age;
    if (task.seqType != kSeqEnemy) return;
    if (task.ownDefense != Defense[kLastDefenseStep]) {
        // A zero decay time would divide by zero; it means the last step at once.
        const std::size_t step =
            DefenseDecTime > 0 ? std::min<std::size_t>(task.age / static_cast<std::uint32_t>(DefenseDecTime),
                                                       kLastDefenseStep)
                               : kLastDefenseStep;
        task.ownDefense = Defense[step];
    }
    // The cut is taken once, so each dead player costs the same: 80 points and two dead players
    // leave 60. The test in the loop keeps the cut from killing: with nine dead players the points
    // stop at 10, since 10 is not above the cut of 10.
    const std::int32_t cut = task.hitPoints >> kDeadPlayerCutShift;
    for (int i = 0; i < DeadPlayer; ++i) {
        if (IntegerPart(task.hitPoints) > cut) task.hitPoints = Add(task.hitPoints, -FromPixels(cut));
    }
}

// The kind must be 1 to 3, as it indexes the offsets after subtracting one. Zero means there is no
// script to run.
arcade::ImageAddress DeathScript(const SeqTask& task, int kind) {
    if (task.enemyData == 0) return 0;
    constexpr std::array<arcade::ImageAddress, 3> kOffsets{enemydt::kDeathScript1, enemydt::kDeathScript2,
                                                           enemydt::kDeathScript3};
    return arcade::_NativePtr(
        arcade::Image().pointerAt(task.enemyData + kOffsets[static_cast<std::size_t>(kind - 1)]));
}

void RunDeathScript(std::uint8_t kind) {
    MarkDeath(kind);
    const arcade::ImageAddress script = DeathScript(NowTask(), kind);
    if (script == 0) {
        arcade::dismiss(arcade::NowActv);
        return;
    }
    // Brings task.x and task.y up to date, including the offsets of the other threads, because
    // SequenceClear restarts the main thread from them.
    MoveStep();
    SequenceClear(script);
}

// Step 3: true when the task died this frame.
bool DeathTests(SeqTask& task) {
    // A signal from the master counts only when the task's link flags ask for it.
    const std::uint16_t signals = task.mail & task.linkFlags;
    if (IntegerPart(task.hitPoints) <= 0) {
        RunDeathScript(kDestroyed);
        return true;
    }
    const std::uint16_t timeout =
        task.enemyData != 0 ? arcade::Image().be16(task.enemyData + enemydt::kTimeout) : std::uint16_t{0};
    // A timeout of 0 means none. With 300, the task dies in the frame its age becomes 301.
    if (timeout != 0 && task.age > timeout) {
        RunDeathScript(kTimedOut);
        return true;
    }
    if ((signals & mailbit::kMasterEnded) != 0) {
        RunDeathScript(kEndedWithMaster);
        return true;
    }
    if ((signals & mailbit::kMasterRemoved) != 0) {
        MarkAndRemove();
        return true;
    }
    return false;
}

// The plain tasks' master test: a shared master signal removes the task.
bool MasterSignalled(SeqTask& task) {
    if ((task.mail & task.linkFlags & kMasterSignals) == 0) return false;
    Remove();
    return true;
}

void ReleaseScriptTask(bool layer) {
    RemoveSysSequence();
    arcade::Actv& actv = *arcade::NowActv;
    // The interpreter sees a null pc as a removed task, whichever thread was running.
    for (int area = 0; area < kThreads; ++area) ThreadOf(actv, area).pc = 0;
    SeqTask& task = TaskOf(actv);
    // Guards against releasing twice: a second pass would free an object or layer that may by then
    // belong to another task.
    if (task.seqType == kSeqCleanedUp) return;
    task.seqType = kSeqCleanedUp;
    LeaveGroup(task);
    if (layer) {
        arcade::BgDelete(task.thirdWord);
        return;
    }
    if (task.object >= 0) arcade::AnmObjInawake(task.object);
    FreeHitBoxes(task);
}

void StartMainThread(arcade::Actv& actv, arcade::ImageAddress script) {
    actv.workOwner[kMainThreadSlot] = kOwnedByTask;
    TaskOf(actv).thread = kMainThreadSlot;
    SeqCtrl& thread = MainThread(actv);
    thread.pc = script;
    thread.slot = kMainThreadSlot;
    thread.id = kMainThreadId;
}

}  // namespace

// ---- shared helpers ----

bool IsScriptTask(const arcade::Actv* actv) {
    return actv != nullptr && actv->live() &&
           (actv->dismiss == &RemoveSequence || actv->dismiss == &RemoveBgSequence);
}

arcade::Actv* MasterOf(arcade::Actv& task) { return IsScriptTask(task.parent) ? task.parent : nullptr; }

void LeaveGroup(SeqTask& task) {
    if (task.group < 0 || task.group >= static_cast<int>(kGroups)) {
        task.group = kNoGroup;
        return;
    }
    std::int32_t& count = Group[static_cast<std::size_t>(task.group)];
    --count;
    if (arcade::AssertLog(count < 0, "seq.c -- RemoveSequence", "Group is Dead Over")) count = 0;
    task.group = kNoGroup;
}

// Both tests are needed: a finished thread has its id set free, even where the area's owner byte
// is still set.
SeqCtrl* ThreadInUse(arcade::Actv& actv, int area) {
    if (area < 0 || area >= kThreads || actv.workOwner[static_cast<std::size_t>(area)] == 0) return nullptr;
    SeqCtrl& thread = ThreadOf(actv, area);
    return thread.id != kThreadFree ? &thread : nullptr;
}

// The owner byte is the slot number plus one, so 3 means task[2]; 0 is a free area and the main
// thread's mark is negative. Unlike ThreadInUse, this does not check the range of the area.
arcade::ActvTask* SlotOfArea(arcade::Actv& actv, int area) {
    const int owner = actv.workOwner[static_cast<std::size_t>(area)];
    if (owner <= 0) return nullptr;
    return &actv.task[static_cast<std::size_t>(owner - 1)];
}

// ---- creation and removal ----

arcade::Actv* SequenceAwake(int type, arcade::ImageAddress script) {
    const arcade::ActvEntry* entry = &D_Sequence;
    if (type == kSeqLayer) {
        entry = &G_Sequence;
    } else if (type == kSeqPlayerSide || type > kSeqLayer) {
        entry = &B_Sequence;
    }
    arcade::Actv* actv = type < 0 ? arcade::Summon(*entry, nullptr) : arcade::Summon(*entry);
    if (actv == nullptr) return nullptr;
    SeqTask& task = TaskOf(*actv);
    task.group = kNoGroup;
    if (type == kSeqLayer) {
        const int layer = arcade::BgNew(0, 0, 0, 0, kBgAwakeMode, 0, 0);
        if (arcade::AssertLog(layer < 0, "seq.c -- SequenceAwake", "BG Awake Error")) {
            // Still cleaned up: the dismiss handler must not free a layer this task never had.
            arcade::dismiss(actv);
            return nullptr;
        }
        task.thirdWord = static_cast<std::int16_t>(layer);
    }
    // Set only once the layer exists, since the release reads thirdWord as a layer number. Types
    // other than the player side and the layer become plain, even those above kSeqLayer that run
    // with the B_Sequence handler.
    task.seqType = type == kSeqPlayerSide ? kSeqPlayerSide : type == kSeqLayer ? kSeqLayer : kSeqPlain;
    task.deathKind = kAlive;
    task.startTime = SystemTimer;
    StartMainThread(*actv, script);
    return actv;
}

// Gives the running task a new script in place. Position and display object stay, while its other
// threads, hit boxes and group go, and from now on it runs as a plain task under OnD_Sequence.
void SequenceClear(arcade::ImageAddress script) {
    arcade::Actv& actv = *arcade::NowActv;
    SeqTask& task = TaskOf(actv);
    arcade::ActvDelAllTask(&actv);
    task.seqType = kSeqPlain;
    actv.task[0] = arcade::ActvTask{.param = {}, .fn = &OnD_Sequence};
    actv.taskCount = 1;
    if (task.object >= 0) {
        std::uint8_t& state = arcade::AnmObjBuf[task.object].state;
        if (state == arcade::kObjOwnStill) state = arcade::kObjStill;
        if (state == arcade::kObjOwnAnimating) state = arcade::kObjAnimating;
    }
    LeaveGroup(task);
    FreeHitBoxes(task);
    for (int area = 0; area < kThreads; ++area) ThreadOf(actv, area).id = kThreadFree;
    SeqCtrl& thread = MainThread(actv);
    // Speed, angle, velocity and move mode are not reset, so the task keeps drifting or following
    // until the new script changes that.
    thread.nest = 0;
    thread.wait = 0;
    thread.loopCounter = 0;
    thread.flags = 0;
    thread.suspend = 0;
    thread.mark = 0;
    thread.x = FromPixels(task.x);
    thread.y = FromPixels(task.y);
    StartMainThread(actv, script);
    ClearFrameOffset(task);
    // The mail bit that may have led here is still set. Without dropping the link, OnD_Sequence
    // would see it in the next frame and remove the task before its new script got far.
    task.linkFlags &= static_cast<std::uint16_t>(~kMasterSignals);
    if (task.object >= 0) arcade::AnmTypeSet(task.object, kClearedObjectMask, kClearedObjectFlags);
    RemoveSysSequence();
}

// Only leaves mail: each child acts on it in its own handler, and only if linked. Children that
// are not script tasks are skipped, as their work area is not a SeqTask.
void RemoveSysSequence() {
    arcade::Actv& actv = *arcade::NowActv;
    const std::uint16_t signal =
        TaskOf(actv).deathKind <= kEndedWithMaster ? mailbit::kMasterEnded : mailbit::kMasterRemoved;
    for (arcade::Actv* child = actv.lastChild; child != nullptr; child = child->prevSibling) {
        if (IsScriptTask(child)) TaskOf(*child).mail |= signal;
    }
}

void RemoveSequence() { ReleaseScriptTask(false); }

void RemoveBgSequence() { ReleaseScriptTask(true); }

// ---- the per-frame steps ----

void OnE_Sequence() {
    SeqTask& task = NowTask();
    if (task.deathKind != kAlive) return;
    if (task.enemyData != 0) AgeAndDefense(task);
    if (DeathTests(task)) return;
    if (!ScriptStep(true)) return;
    if (!MoveAndCheckOutArea(true)) return;
    // Reached only by an enemy that survived the frame, and after the move, so that the screen
    // test uses the new position.
    CollectTarget(task);
    ClearFrameOffset(task);
}

void OnD_Sequence() {
    SeqTask& task = NowTask();
    if (MasterSignalled(task)) return;
    if (!ScriptStep(false)) return;
    if (!MoveAndCheckOutArea(false)) return;
    ClearFrameOffset(task);
}

void OnG_Sequence() {
    SeqTask& task = NowTask();
    if (MasterSignalled(task)) return;
    if (!ScriptStep(false)) return;
    MoveStep();
    if (task.thirdWord >= 0 && task.thirdWord < static_cast<int>(arcade::kBgLayers)) {
        const arcade::BgLayer& layer = arcade::BgMan[static_cast<std::size_t>(task.thirdWord)];
        const std::uint32_t before = layer.finishedPixels;
        if (arcade::BgPointSet(task.thirdWord, task.x, task.y)) {
            // The view has passed whole pieces: bring the position back by their pixels, so that it
            // stays inside the pieces still ahead.
            const auto passed = static_cast<std::int32_t>(layer.finishedPixels - before);
            task.y = Add16(task.y, passed);
            task.frameOffsetY = Add16(task.frameOffsetY, passed);
            SeqCtrl& main = MainThread(*arcade::NowActv);
            // move() derives the position from the main thread, so without this the next frame
            // would undo the correction. As position and thread shift by the same amount, the jump
            // does not show up in dy.
            main.y = Add(main.y, FromPixels(passed));
        }
    }
    ClearFrameOffset(task);
}

void OnB_Sequence() {
    SeqTask& task = NowTask();
    if (task.deathKind != kAlive) return;
    if (MasterSignalled(task)) return;
    // For this kind thirdWord holds a request to end, with the top bit kept apart. A request is
    // answered before the script runs; any other value is wiped below, leaving only that bit.
    const int request = task.thirdWord & kEndRequestMask;
    if (request == kEndRequestHit || request == kEndRequestBombHit) {
        const arcade::ImageAddress at = request == kEndRequestHit ? bombdt::kEndScript1 : bombdt::kEndScript2;
        const arcade::ImageAddress script =
            task.enemyData != 0 ? arcade::_NativePtr(arcade::Image().pointerAt(task.enemyData + at)) : 0;
        if (script == 0) {
            Remove();
        } else {
            SequenceClear(script);
        }
        return;
    }
    task.thirdWord = static_cast<std::int16_t>(task.thirdWord & kEndRequestBit);
    if (!ScriptStep(false)) return;
    if (!MoveAndCheckOutArea(false)) return;
    if (task.object >= 0) {
        const arcade::AnmObj& object = arcade::AnmObjBuf[task.object];
        const bool own = object.state == arcade::kObjOwnStill || object.state == arcade::kObjOwnAnimating;
        if ((object.flags & arcade::objflag::kHidden) == 0 && own) {
            const std::int16_t strength = task.enemyData != 0
                                              ? arcade::Image().bes16(task.enemyData + bombdt::kStrength)
                                              : std::int16_t{0};
            if (strength != 0) {
                ShotAttributeSet(task.object,
                                 strength >= bombdt::kFirstHostile ? kShotListUpper : kShotListNormal);
            } else {
                arcade::AssertLog(true, "seq.c  OnB_Sequencer()", "Not Jiki Bomb ?");
                ShotAttributeSet(task.object, kShotListInfo);
            }
        }
    }
    ClearFrameOffset(task);
}

void OnSub_Sequence() {
    arcade::Actv& actv = *arcade::NowActv;
    SeqTask& task = TaskOf(actv);
    // The unsigned remainder keeps the index inside the work areas for any p2, even a negative
    // one.
    const int area = static_cast<int>(static_cast<std::uint32_t>(arcade::FuncWorkPtr->p2) % kThreads);
    SeqCtrl& thread = ThreadOf(actv, area);
    // Operations find their thread through this number. Each way out with the task alive sets it
    // back to the main thread, which the main handlers rely on.
    task.thread = static_cast<std::int8_t>(area);
    switch (RunScript(thread)) {
        case kActionEnded:
            arcade::ActvDelTaskDirect(&actv, arcade::NowFunc);
            thread.id = kThreadFree;
            task.thread = kMainThreadSlot;
            return;
        case kActionRemoved:
            if (actv.live()) task.thread = kMainThreadSlot;
            return;
        case kActionStopped:
            break;
    }
    if (!actv.live()) return;
    AdvanceThread(thread);
    // The thread's whole position is added every frame, not its step: it is an offset from the
    // main thread. With the main thread at 100 and two others at 10 and -4, the task stands at
    // 106.
    task.frameOffsetX = Add16(task.frameOffsetX, IntegerPart(thread.x));
    task.frameOffsetY = Add16(task.frameOffsetY, IntegerPart(thread.y));
    thread.flags &= ~threadflag::kMailJumped;
    task.thread = kMainThreadSlot;
}

void InitE_Sequence() {}

void InitD_Sequence() {
    SeqTask& task = NowTask();
    task.object = static_cast<std::int16_t>(arcade::AnmObjAwake());
    if (task.object >= 0) arcade::InitAnmObjBuf(task.object);
    task.hitBoxCount = 0;
}

void InitG_Sequence() { NowTask().object = kNoObject; }

// A task made directly with this kind has no display object yet (the set-data operation gives it one):
// its zeroed object number would name another task's object.
void InitB_Sequence() { NowTask().object = kNoObject; }

void InitSub_Sequence() {}

void move() {
    SeqTask& task = NowTask();
    SeqCtrl& thread = NowThread();
    AdvanceThread(thread);
    const std::int16_t x = Add16(task.frameOffsetX, IntegerPart(thread.x));
    const std::int16_t y = Add16(task.frameOffsetY, IntegerPart(thread.y));
    task.dx = Add16(task.dx, x - task.x);
    task.dy = Add16(task.dy, y - task.y);
    // The offsets now hold the full position, so they must be cleared before the next move;
    // otherwise a task at 100 would jump to 200.
    task.frameOffsetX = task.x = x;
    task.frameOffsetY = task.y = y;
    if (task.object >= 0) arcade::AnmArrySet(task.object, x, y);
    task.snapshotDx = task.dx;
    task.snapshotDy = task.dy;
}

void SeqInit() { Group.fill(0); }

void SeqCalcSpeedVector() { CalcSpeedVector(NowThread()); }

// Angle 0 gives no vx and puts the whole speed into vy. AdvanceThread reads only vx and vy, so a
// change of speed or angle has no effect until this is called.
void CalcSpeedVector(SeqCtrl& thread) {
    thread.vx = arcade::DMul(arcade::Sin(thread.angle), thread.speed);
    thread.vy = arcade::DMul(arcade::Cos(thread.angle), thread.speed);
}

// ---- lock-on ----

int GetNewSearch() {
    if (SearchPrevListCnt <= 0) return -1;
    NowLockPoint = NowLockPoint + 1 < SearchPrevListCnt ? static_cast<std::uint16_t>(NowLockPoint + 1) : 0;
    return NowLockPoint;
}

// Searches downward from n, so entries after n are not looked at. With n at 5 and three entries it
// starts at 2; a negative n or an empty list gives -1.
int CheckSearch(arcade::ActvHandle task, int n) {
    if (arcade::AssertLog(n >= static_cast<int>(kSearchList), "seq.c  CheckSearch()", "List No Illegal"))
        return -1;
    const int count = std::min<int>(SearchPrevListCnt, static_cast<int>(kSearchList));
    for (int i = std::min(n, count - 1); i >= 0; --i) {
        if (SearchPrevList[static_cast<std::size_t>(i)] == task) return i;
    }
    return -1;
}

}  // namespace game
