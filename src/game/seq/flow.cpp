/*
 * These operations steer script threads by changing the pc, call stack and flags of the thread
 * that NowThread picks from the task's thread field. Other operations compute on registers, pass
 * mails between tasks and start or end extra threads. A parallel section is marked by
 * ThreadMarkCode and handed over by ThreadStartCode; JumpTask then runs it by lending the thread's
 * pc to the section and putting it back. While that happens g_section is set, and compare and mail
 * jumps then leave the section instead of just moving the pc.
 */
#include "game/seq/flow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "arcade/assert.h"
#include "arcade/upcalls.h"
#include "game/seq/code.h"
#include "game/seq/movement.h"
#include "game/seq/run.h"
#include "game/seq/task.h"

namespace game {

namespace {

constexpr int kDefaultExtraId = 2;  // an extra-thread id of 0 means this one
// Past this many words each further word of the text is logged, but the skipping goes on.
constexpr int kCommentLimit = 10000;
constexpr std::size_t kTextKept = 128;
constexpr std::int32_t kSectionLeft = -1;  // a section task's parameter 2 once a jump left the section
constexpr std::uint16_t kScriptMailsMask = mailbit::kScriptMails;
constexpr std::string_view kFlowWhere = "seqcode.c";
constexpr arcade::ImageAddress kWordBytes = 2;
constexpr int kSkippedWords = 3;                   // SkipCode
constexpr std::uint16_t kComparisonBits = 0xFF00;  // of a compare word, as ArgCheck takes it
constexpr int kSyncShift = 8;  // mode 13: the sync entry in the high byte, the register in the low
constexpr std::uint16_t kSyncRegisterMask = 0x00FF;

// The parallel section being run by JumpTask, null outside one.
arcade::ActvTask* g_section = nullptr;

// Mask bits of ActvChkDel for the halves of each task parameter.
constexpr unsigned kMatchP0 = 0x03;
constexpr unsigned kMatchP1 = 0x0C;

// Low and High split a 32-bit parameter into the halves that ActvChkDel compares: 0x00123456 gives
// 0x3456 and 0x0012.
std::int16_t Low(std::uint32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }
std::int16_t High(std::uint32_t value) { return static_cast<std::int16_t>(value >> 16); }

// Jumps of the compare and mail operations: inside a section they leave it, unless the thread ignores them.
void SectionAwareJump(arcade::ImageAddress target, bool mail) {
    SeqCtrl& thread = NowThread();
    SeqTask& task = NowTask();
    if (g_section == nullptr) {
        thread.pc = target;
        // A plain jump forgets the mark, so a ThreadStartCode reached afterwards cannot start a
        // section from before the jump.
        thread.mark = 0;
        // A mail jump uses up all script mails, not just those that matched its mask.
        if (mail) task.mail &= static_cast<std::uint16_t>(~kScriptMailsMask);
        return;
    }
    // This return comes before the mails are cleared, so they stay pending for a later test.
    if ((thread.flags & threadflag::kSectionJumpsOff) != 0) return;
    // The jump takes the thread over from whatever it was doing outside the section: its wait,
    // halt, suspension and open calls are dropped, so it can go on at the target at once.
    thread.wait = 0;
    thread.flags &= ~threadflag::kHalted;
    thread.suspend = 0;
    thread.nest = 0;
    thread.pc = target;
    arcade::ActvDelTaskDirect(arcade::NowActv, g_section);
    // JumpTask is still running this section further up the call chain. The mark in p2 tells it to
    // stop and to leave the pc at the target instead of restoring the saved one.
    g_section->param.p2 = kSectionLeft;
    // The zero mask compares no parameter, so the moves are ended whichever thread they belong to.
    arcade::ActvChkDel(&MoveTraceTask, 0, 0, 0, 0, 0, 0, 0);
    if (mail) {
        thread.flags |= threadflag::kMailJumped;
        task.mail &= static_cast<std::uint16_t>(~kScriptMailsMask);
    }
}

// The first thread in use with that id, and its work area.
SeqCtrl* FindThread(int id, int* areaOut) {
    for (int area = 0; area < kThreads; ++area) {
        SeqCtrl* thread = ThreadInUse(*arcade::NowActv, area);
        if (thread != nullptr && thread->id == id) {
            if (areaOut != nullptr) *areaOut = area;
            return thread;
        }
    }
    return nullptr;
}

bool Killable(const SeqCtrl& thread) { return (thread.flags & threadflag::kKillable) != 0; }

// A null alternative means that the script simply carries on with the next operation.
void JumpIfSet(arcade::ImageAddress alt) {
    if (alt != 0) NowThread().pc = alt;
}

// Ends an extra thread: its slot, its id and its first point-to-point move.
void EndExtraThread(SeqCtrl& thread, int area) {
    arcade::Actv& actv = *arcade::NowActv;
    thread.pc = 0;
    if (arcade::ActvTask* slot = SlotOfArea(actv, area)) arcade::ActvDelTaskDirect(&actv, slot);
    thread.id = kThreadFree;
    // The move is matched by both halves of parameter 1, which hold the thread's area, so moves of
    // other threads go on.
    arcade::ActvChkDel(&MoveTraceTask, kMatchP1, 0, 0, static_cast<std::int16_t>(area), 0, 0, 0);
}

// Skips the words up to and including the first 0 word; the text, two characters a word, is kept for
// the report as far as it fits.
void SkipText(std::string_view where, bool report) {
    std::array<char, kTextKept> text{};
    std::size_t length = 0;
    int words = 0;
    for (;;) {
        // A text running off the image ends there; the next fetch reports the pc.
        if (!arcade::Image().contains(NowThread().pc, kWordBytes)) break;
        const std::uint16_t word = ReadWord();
        if (word == 0) break;
        if (++words > kCommentLimit) arcade::AssertLog(true, where, "Owaranaiyou");
        // The high byte comes first, so 0x4142 adds "AB". A single zero byte is dropped without
        // ending the text, as 0x4100 adds just "A"; only a word that is zero as a whole ends it.
        for (const int shift : {8, 0}) {
            const auto c = static_cast<char>((word >> shift) & 0xFF);
            if (c != 0 && length < text.size()) text[length++] = c;
        }
    }
    if (report) arcade::AssertLog(true, where, std::string_view(text.data(), length));
}

}  // namespace

// ---- jumps, calls, loops and halts ----

void NopCode() {}

// The pc already stands after this operation, so that is where the thread goes on once something
// clears the flag.
void SeqStopCode() { NowThread().flags |= threadflag::kHalted; }

void JumpCode() {
    // Reading the operand itself moves the pc, so the target is stored only afterwards.
    const arcade::ImageAddress target = ReadAddress();
    NowThread().pc = target;
}

void CallCode() {
    const arcade::ImageAddress target = ReadAddress();
    SeqCtrl& thread = NowThread();
    if (arcade::AssertLog(thread.nest >= kCallDepth, "seqcode.c CallCode", "Overflow Subroutine nest")) {
        AbortTask();
        return;
    }
    // The pc has passed the operand by now, so the saved address is the operation after the call,
    // where RetCode continues. The check above keeps nest below kCallDepth, which makes the index
    // valid.
    thread.callStack[static_cast<std::size_t>(thread.nest)] = thread.pc;
    ++thread.nest;
    thread.pc = target;
}

void RetCode() {
    SeqCtrl& thread = NowThread();
    // The lower bound catches a return without a call; the upper one keeps the index nest - 1
    // inside the call stack.
    if (arcade::AssertLog(thread.nest < 1 || thread.nest > kCallDepth, "seqcode.c RetCode",
                          "Bollow Subroutine nest")) {
        AbortTask();
        return;
    }
    --thread.nest;
    thread.pc = thread.callStack[static_cast<std::size_t>(thread.nest)];
}

// Each thread has a single counter and CallCode does not save it, so a loop inside another
// overwrites the outer count.
void LoopCountSetCode() { NowThread().loopCounter = static_cast<std::int16_t>(ReadWord()); }

void LoopCode() {
    const arcade::ImageAddress target = ReadAddress();
    SeqCtrl& thread = NowThread();
    thread.loopCounter = static_cast<std::int16_t>(thread.loopCounter - 1);
    // The test comes after the body: a count of 3 goes to 2 and 1 with a jump and to 0 without,
    // three passes in all. A count of 0 or 1 gives one pass.
    if (thread.loopCounter > 0) thread.pc = target;
}

void JumpCompareCode() {
    const std::uint16_t control = ReadWord();
    // Both selectors and the target are read before either value is worked out, so a value that is
    // not available leaves the pc at the next operation and no jump is made.
    const std::int32_t a = ReadSelector(ControlModeA(control));
    const std::int32_t b = ReadSelector(ControlModeB(control));
    const arcade::ImageAddress target = ReadAddress();
    const std::optional<std::int32_t> valueA = JumpCompare(ControlModeA(control), a);
    if (!valueA) return;
    const std::optional<std::int32_t> valueB = JumpCompare(ControlModeB(control), b);
    if (!valueB) return;
    if (ArgCheck(*valueA, *valueB, control & kComparisonBits)) SectionAwareJump(target, false);
}

void JumpForMailCode() {
    const std::uint16_t mask = ReadWord();
    const arcade::ImageAddress target = ReadAddress();
    arcade::AssertLog(mask > kScriptMailsMask, "seqcode.c  JumpForMailCode()", "Only use 8 mails");
    // One matching bit is enough. A mask wider than the script mails is logged above but used as
    // given.
    if ((NowTask().mail & mask) != 0) SectionAwareJump(target, true);
}

void SkipCode() {
    for (int i = 0; i < kSkippedWords; ++i) ReadWord();
}

// ---- registers, groups and free task values ----

void CalcWorkCode() {
    const std::uint16_t control = ReadWord();
    const auto destination = static_cast<std::uint16_t>(ReadWord());
    const int sourceMode = ControlModeB(control);
    const std::optional<std::int32_t> source = JumpCompare(sourceMode, ReadSelector(sourceMode));
    if (!source) return;
    constexpr std::string_view where = "seqcode.c  CalcWorkCode()";

    // First the destination register is found, then one switch does the arithmetic on it. The
    // pointer stays null when the register does not exist, and the operation then changes nothing.
    std::int32_t* d = nullptr;
    const auto pick = [&](auto& table, std::int32_t index, std::string_view tooLarge) {
        if (arcade::AssertLog(index < 0 || static_cast<std::size_t>(index) >= table.size(), where, tooLarge))
            return;
        d = &table[static_cast<std::size_t>(index)];
    };
    // Read as signed so that a negative register number is caught by the index check in pick.
    const auto signedIndex = static_cast<std::int16_t>(destination);
    switch (ControlModeA(control)) {
        case kValueGroup:
            pick(Group, signedIndex, "Group No is too large");
            break;
        case kValueLocal:
            pick(NowTask().LocalWork, signedIndex, "Local No is too large");
            break;
        case kValueGlobal:
            pick(GlobalWork, signedIndex, "Global No is too large");
            break;
        case kValueMaster:
            // A task without a master has nowhere to write, and the operation ends without a
            // report.
            if (arcade::Actv* master = MasterOf(*arcade::NowActv))
                pick(TaskOf(*master).LocalWork, signedIndex, "Local No is too large");
            break;
        case kValueSync: {
            // A destination of 0x0205 means register 5 of the task in sync entry 2.
            const int entry = destination >> kSyncShift;
            if (arcade::AssertLog(entry >= static_cast<int>(kSyncSeqs), where, "Not exist that SyncNo"))
                break;
            arcade::Actv* sync = arcade::Resolve(SyncSeq[static_cast<std::size_t>(entry)]);
            if (IsScriptTask(sync))
                pick(TaskOf(*sync).LocalWork, destination & kSyncRegisterMask, "Local No is too large");
            break;
        }
        default:
            arcade::AssertLog(true, where, "Src Work isnot Variable");
            break;
    }
    if (d == nullptr) return;

    // Signed 32-bit arithmetic that wraps.
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    // Going through unsigned avoids undefined signed overflow: INT32_MAX + 1 becomes INT32_MIN.
    const auto s = [](std::uint32_t v) { return static_cast<std::int32_t>(v); };
    const std::int32_t value = *source;
    // INT32_MIN / -1 does not fit in 32 bits and is undefined in C++, for the remainder too, so
    // that pair gets the wrapped results INT32_MIN and 0 without dividing.
    const bool overflowDivide = *d == INT32_MIN && value == -1;
    switch (ControlHigh(control)) {
        case kCalcSet:
            *d = value;
            break;
        case kCalcAdd:
            *d = s(u(*d) + u(value));
            break;
        case kCalcSub:
            *d = s(u(*d) - u(value));
            break;
        case kCalcMul:
            *d = s(u(*d) * u(value));
            break;
        case kCalcDiv:
            // Division by zero is logged and leaves the register as it was; the remainder below
            // does the same.
            if (arcade::AssertLog(value == 0, where, "Divide by Zero")) break;
            *d = overflowDivide ? INT32_MIN : *d / value;
            break;
        case kCalcOr:
            *d = *d | value;
            break;
        case kCalcAnd:
            *d = *d & value;
            break;
        case kCalcRem:
            if (arcade::AssertLog(value == 0, where, "Divide by Zero")) break;
            *d = overflowDivide ? 0 : *d % value;
            break;
        default:
            arcade::AssertLog(true, where, "Illegal Calculater");
            break;
    }
}

void GroupSetCode() {
    const auto group = static_cast<std::int16_t>(ReadWord());
    // A number that is too large returns before the old group is left, so the task stays where it
    // was.
    if (arcade::AssertLog(group >= static_cast<int>(kGroups), "seqcode.c  GroupSetCode()",
                          "Group No is too large"))
        return;
    SeqTask& task = NowTask();
    // The old group is left before the new one is counted, so a task belongs to one group at a
    // time. Any negative number means no group and is stored as -1.
    LeaveGroup(task);
    if (group >= 0) ++Group[static_cast<std::size_t>(group)];
    task.group = group < 0 ? std::int16_t{-1} : group;
}

void TaskParamSetCode() { NowTask().taskParam = static_cast<std::int16_t>(ReadWord()); }

void TaskLongSetCode() { NowTask().taskLong = static_cast<std::int32_t>(ReadLong()); }

void TaskFlagOnCode() { NowTask().taskFlag = 1; }

void TaskFlagOffCode() { NowTask().taskFlag = 0; }

// ---- mails and sync entries ----

void MailToMasterCode() {
    const std::uint16_t mail = ReadWord();
    if (arcade::Actv* master = MasterOf(*arcade::NowActv)) TaskOf(*master).mail |= mail;
}

void MailToChildCode() {
    const std::uint16_t mail = ReadWord();
    // Goes through the direct children only, from the last back to the first, and adds the bits to
    // those already waiting.
    for (arcade::Actv* child = arcade::NowActv->lastChild; child != nullptr; child = child->prevSibling) {
        if (IsScriptTask(child)) TaskOf(*child).mail |= mail;
    }
}

void SetSyncPtrCode() {
    const std::uint16_t n = ReadWord();
    if (arcade::AssertLog(n >= kSyncSeqs, "seqcode.c  SetSyncPtrCode()", "Not exist that SyncNo")) return;
    // Stores a handle that is resolved at each use, and replaces whatever task held the entry.
    SyncSeq[n] = arcade::HandleOf(arcade::NowActv);
}

void KillSyncPtrCode() {
    const std::uint16_t n = ReadWord();
    constexpr std::string_view where = "seqcode.c  KillSyncPtrCode()";
    if (arcade::AssertLog(n >= kSyncSeqs, where, "SyncPtrNo is too big")) return;
    arcade::Actv* sync = arcade::Resolve(SyncSeq[n]);
    // The entry is emptied before the task is looked at, so it is free even when the task had
    // already gone.
    SyncSeq[n] = {};
    if (arcade::AssertLog(sync == nullptr, where, "SyncPtr is NULL")) return;
    // Marked as removed, not destroyed, so ScoreAddCode awards nothing for it.
    if (IsScriptTask(sync)) TaskOf(*sync).deathKind = kRemoved;
    arcade::dismiss(sync);
}

// ---- extra threads ----

void SubSeqAwakeCode() {
    int id = static_cast<std::int16_t>(ReadWord());
    const arcade::ImageAddress script = ReadAddress();
    const arcade::ImageAddress alt = ReadAddress();
    if (id == 0) id = kDefaultExtraId;
    arcade::Actv& actv = *arcade::NowActv;
    int area = 0;
    if (SeqCtrl* running = FindThread(id, &area)) {
        // A running thread with this id that may not be killed keeps running, and the caller takes
        // the alternative path instead of starting a second one.
        if (!Killable(*running)) {
            JumpIfSet(alt);
            return;
        }
        // The main thread is not ended this way: it would leave a task with no step.
        if (!arcade::AssertLog(id == kMainThreadId, "seqcode.c  SubSeqAwakeCode()", "Now Killing Parent"))
            EndExtraThread(*running, area);
    }
    int newArea = 0;
    arcade::WorkArea* work = arcade::ActvTaskSetWorkGet(&actv, &OnSub_Sequence, 0, 0, &newArea);
    // No free work area is handled like a protected thread. A thread ended above to make room
    // stays ended.
    if (work == nullptr) {
        JumpIfSet(alt);
        return;
    }
    SeqCtrl& thread = work->as<SeqCtrl>();
    // The area may have served an earlier thread, so all fields are reset before the new ones are
    // set.
    thread = SeqCtrl{};
    thread.pc = script;
    thread.slot = static_cast<std::int16_t>(newArea);
    thread.id = static_cast<std::int16_t>(id);
}

void ExtraCallCode() {
    const int id = static_cast<std::int16_t>(ReadWord());
    const arcade::ImageAddress target = ReadAddress();
    SeqCtrl* thread = FindThread(id, nullptr);
    if (arcade::AssertLog(thread == nullptr, "seqcode.c ExtraCallCode", "Cannot Found ID")) return;
    if (arcade::AssertLog(thread->nest >= kCallDepth, "seqcode.c ExtraCallCode",
                          "Overflow Subroutine nest")) {
        AbortTask();
        return;
    }
    // Makes another thread of the task call the target: its own pc is saved, so its next RetCode
    // brings it back to where it was. An overflow there aborts the whole task, not just that
    // thread.
    thread->callStack[static_cast<std::size_t>(thread->nest)] = thread->pc;
    ++thread->nest;
    thread->pc = target;
}

void ExtraKillCode() {
    const int id = static_cast<std::int16_t>(ReadWord());
    const arcade::ImageAddress alt = ReadAddress();
    arcade::AssertLog(id == kThreadFree, "seqcode.c  ExtraKillCode()", "ID is Illegal");
    int area = 0;
    SeqCtrl* thread = FindThread(id, &area);
    if (thread == nullptr || !Killable(*thread)) {
        JumpIfSet(alt);
        return;
    }
    // Killing the main thread ends the task as a whole; the caller's pc is cleared too, since the
    // caller may be one of the extra threads.
    if (id == kMainThreadId) {
        thread->pc = 0;
        NowThread().pc = 0;
        AbortTask();
        return;
    }
    // Compared before the thread is ended. If the caller ended itself, its area no longer belongs
    // to it, so the task's current thread goes back to the main one.
    const bool self = &NowThread() == thread;
    EndExtraThread(*thread, area);
    if (self) NowTask().thread = kMainThreadSlot;
}

void ExtraStopCode() {
    const std::uint16_t frames = ReadWord();
    // Suspends each thread in use for the same number of frames, the calling one included.
    for (int area = 0; area < kThreads; ++area) {
        if (SeqCtrl* thread = ThreadInUse(*arcade::NowActv, area)) {
            thread->suspend = frames;
            thread->flags |= threadflag::kHalted;
        }
    }
}

// The flag decides whether SubSeqAwakeCode may replace this thread and whether ExtraKillCode may
// end it.
void ReplaceableSetCode() {
    const std::uint16_t on = ReadWord();
    SeqCtrl& thread = NowThread();
    if (on != 0) {
        thread.flags |= threadflag::kKillable;
    } else {
        thread.flags &= ~threadflag::kKillable;
    }
}

// ---- parallel sections ----

void ThreadJumpOnCode() { NowThread().flags &= ~threadflag::kSectionJumpsOff; }

// While set, compare and mail jumps inside a section do nothing for this thread; outside a section
// they work as usual.
void ThreadJumpOffCode() { NowThread().flags |= threadflag::kSectionJumpsOff; }

void ThreadMarkCode() {
    SeqCtrl& thread = NowThread();
    // Steps over zero words so that the section starts at a real word; the range check ends the
    // search at the end of the image.
    while (arcade::Image().contains(thread.pc, kWordBytes) && arcade::Image().be16(thread.pc) == 0)
        thread.pc += kWordBytes;
    thread.mark = thread.pc;
}

void ThreadStartCode() {
    SeqCtrl& thread = NowThread();
    // The section's end lies after this operation, so JumpTask runs it again as the last one of
    // the section. The mark is 0 by then, and this return keeps the section from starting itself
    // anew.
    if (thread.mark == 0) return;
    arcade::ActvAddTask(arcade::NowActv, &JumpTask, static_cast<std::int32_t>(thread.mark),
                        static_cast<std::int32_t>(thread.pc), NowTask().thread);
    thread.mark = 0;
}

void ThreadKillCode() {
    // Must be the address where the mark was set, after any zero words, because it is compared
    // with the section's parameter 0.
    const arcade::ImageAddress start = ReadAddress();
    arcade::ActvChkDel(&JumpTask, kMatchP0, Low(start), High(start), 0, 0, 0, 0);
}

void JumpTask() {
    arcade::Actv& actv = *arcade::NowActv;
    SeqTask& task = TaskOf(actv);
    arcade::ActvTask* const section = arcade::NowFunc;
    const auto end = static_cast<arcade::ImageAddress>(section->param.p1);
    const std::int8_t previous = task.thread;
    task.thread = static_cast<std::int8_t>(static_cast<std::uint32_t>(section->param.p2) % kThreads);
    SeqCtrl& thread = NowThread();
    // The thread's own place is kept here while its pc walks through the section.
    const arcade::ImageAddress saved = thread.pc;
    thread.pc = static_cast<arcade::ImageAddress>(section->param.p0);
    g_section = section;
    for (;;) {
        const std::optional<std::int16_t> word = FetchWord();
        if (!word) break;
        // A section has to run through in one go, so a wait is only logged and the next word is
        // fetched.
        if (*word < 0) {
            arcade::AssertLog(true, "seq.c  JumpTask()", "JumpTask find Wait");
        } else if (*word != kWordEnd && !RunOperation(static_cast<std::uint16_t>(*word))) {
            break;
        }
        // The operation may have ended the task, so this is tested before the section or the
        // thread is used again.
        if (!actv.live()) break;
        // After a jump out of the section the pc already holds the target and must not be
        // restored. Halt and wait are cleared again because they could have been set since the
        // jump.
        if (section->param.p2 == kSectionLeft) {
            thread.flags &= ~threadflag::kHalted;
            thread.wait = 0;
            task.thread = kMainThreadSlot;
            break;
        }
        // The end is met only by an exact match, so the section's last operation has to finish
        // precisely there.
        if (thread.pc == end) {
            thread.pc = saved;
            task.thread = previous;
            break;
        }
    }
    // Cleared on each way out of the loop, so later jumps outside a section move the pc directly.
    g_section = nullptr;
}

// ---- script functions, comments and the numbers without an operation ----

void FunctionCallCode() {
    // The number selects a function from the runtime, which gets the 32-bit operand and no layer.
    const int n = ReadWord();
    const auto argument = static_cast<std::int32_t>(ReadLong());
    arcade::GetFunctionProcess(n)(arcade::ScriptArgument{.value = argument, .layer = nullptr});
}

// Passes over the text without a report, while SeqAssertCode below logs the part that was kept.
void DebugCommentCode() { SkipText("seqcode.c  DebugCommentCode()", false); }

void SeqAssertCode() { SkipText("seqcode.c  SeqAssertCode()", true); }

// Reads no operands, so the script goes on with the word right after the operation number.
void NotImplementedCode() { arcade::AssertLog(true, kFlowWhere, "This Code wasnot impriment"); }

}  // namespace game
