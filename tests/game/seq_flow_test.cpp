// The flow operations: jumps, calls, loops, halts, mails, groups, sync entries, extra threads and
// parallel sections.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "game/seq/flow.h"
#include "game/seq/movement.h"
#include "game/seq/task.h"
#include "seq_script.h"

namespace game::seqtest {
namespace {

using SeqFlowTest = SeqWorld;

// Adds v to GlobalWork[n]. The tests use these counters as traces: a separate slot or a distinct
// amount for each path shows which code ran and how often.
Script& Add(Script& s, int n, std::int64_t v) {
    return s.op("CalcWorkCode", {Calc(kCalcAdd, kValueGlobal, kValueImmediate), n, v});
}

// The loop count is the total number of passes, not the number of repeats after the first. All
// three passes and the fall-through happen in one frame, as no wait intervenes.
TEST_F(SeqFlowTest, ALoopOfThreeRunsItsBodyThreeTimes) {
    Script s;
    s.label("main").op("LoopCountSetCode", {3}).label("body");
    Add(s, 0, 1);
    s.op("LoopCode", {"body"});
    Add(s, 1, 1);
    s.end();
    Start(s);
    Frame();
    EXPECT_EQ(GlobalWork[0], 3);
    EXPECT_EQ(GlobalWork[1], 1);
}

// f1 to f4 each add 1 and call the next. The 1000 is added only after the whole chain has returned
// to main, so 1004 proves both the four calls and the way back.
TEST_F(SeqFlowTest, CallsNestFourDeepAndReturn) {
    Script s;
    s.label("main").op("CallCode", {"f1"});
    Add(s, 0, 1000);
    s.wait(10);
    // The empty fifth name only fills the array; f4 makes no call, so it is never used as a
    // target.
    const std::array<std::string, 5> names{"f1", "f2", "f3", "f4", ""};
    for (std::size_t depth = 0; depth < 4; ++depth) {
        s.label(names[depth]);
        Add(s, 0, 1);
        if (depth < 3) s.op("CallCode", {names[depth + 1]});
        s.op("RetCode");
    }
    arcade::Actv* task = Start(s);
    Frame();
    EXPECT_EQ(GlobalWork[0], 1004);
    EXPECT_EQ(Main(task).nest, 0);
    EXPECT_TRUE(reports_.empty());
}

// The subroutine calls itself, so the fifth call exceeds the four levels allowed. One report in
// total shows that the script stopped at that point instead of carrying on.
TEST_F(SeqFlowTest, AFifthNestedCallIsReportedAndEndsTheTask) {
    Script s;
    s.label("main").label("f").op("CallCode", {"f"});
    arcade::Actv* task = Start(s);
    Frame();
    EXPECT_FALSE(task->live());
    EXPECT_TRUE(Reported("Overflow Subroutine nest"));
    EXPECT_EQ(reports_.size(), 1u);
}

// Nothing in this test releases the halt, so the addition after it must not have run even after
// five frames.
TEST_F(SeqFlowTest, HaltsStopTheScriptUntilReleased) {
    Script s;
    s.label("main").op("SeqStopCode");
    Add(s, 0, 1);
    s.wait(100);
    arcade::Actv* task = Start(s);
    Frame(5);
    EXPECT_EQ(GlobalWork[0], 0);
    EXPECT_NE(Main(task).flags & threadflag::kHalted, 0);
}

// The halt is set in the first frame, holds through the second to fourth, and the main script goes
// on in the fifth. The extra thread is covered as well, although it had not yet run when the halt
// was issued.
TEST_F(SeqFlowTest, ExtraStopHaltsEveryThreadForItsFrames) {
    Script s;
    s.label("main").op("SubSeqAwakeCode", {5, "sub", std::int64_t{0}}).op("ExtraStopCode", {3});
    Add(s, 0, 1);
    s.wait(100);
    s.label("sub").wait(1);
    Add(s, 1, 1);
    s.op("JumpCode", {"sub"});
    Start(s);
    Frame();  // the extra thread starts next frame; both halt for three frames
    EXPECT_EQ(GlobalWork[0], 0);
    Frame(3);
    EXPECT_EQ(GlobalWork[0], 0);
    EXPECT_EQ(GlobalWork[1], 0);
    Frame();
    EXPECT_EQ(GlobalWork[0], 1);
}

// The operand 0x0F must be skipped even though there is nobody to receive it. It must not end up
// in the sender's own mail either.
TEST_F(SeqFlowTest, MailToMasterWithoutAMasterSkipsItsOperand) {
    Script s;
    s.label("main").op("MailToMasterCode", {0x0F});
    Add(s, 0, 1);
    s.wait(10);
    arcade::Actv* task = Start(s);
    Frame();
    EXPECT_EQ(GlobalWork[0], 1);
    EXPECT_EQ(Task(task).mail, 0);
}

// Both children mail 0x05 upwards in their first frame, and the master answers with 0x30 in the
// second, which is why two frames are run.
TEST_F(SeqFlowTest, MailsGoToTheMasterAndToEveryChild) {
    Script s;
    s.label("master").wait(1).op("MailToChildCode", {0x30}).wait(100);
    s.label("child").op("MailToMasterCode", {0x05}).wait(100);
    Load(s);
    arcade::Actv* master = SequenceAwake(kAwakeRoot, s.at("master"));
    // A new task becomes a child of the current activity, so the master is made current just for
    // these two calls and cleared again before the frames run.
    arcade::NowActv = master;
    arcade::Actv* a = SequenceAwake(kSeqPlain, s.at("child"));
    arcade::Actv* b = SequenceAwake(kSeqPlain, s.at("child"));
    arcade::NowActv = nullptr;
    Frame(2);
    EXPECT_EQ(Task(master).mail, 0x05);
    EXPECT_EQ(Task(a).mail, 0x30);
    EXPECT_EQ(Task(b).mail, 0x30);
}

// Mail 0x0103 matches the mask 0x01, so the script jumps. The whole low byte is then cleared,
// including bit 0x02, which the mask did not name, while 0x0100 above it stays.
TEST_F(SeqFlowTest, AMailJumpClearsAllScriptMailsAndKeepsTheMasterSignals) {
    Script s;
    s.label("main").op("JumpForMailCode", {0x01, "yes"});
    Add(s, 1, 1);
    s.wait(10).label("yes");
    Add(s, 0, 1);
    s.wait(10);
    arcade::Actv* task = Start(s);
    Task(task).mail = 0x0103;
    Frame();
    EXPECT_EQ(GlobalWork[0], 1);
    EXPECT_EQ(GlobalWork[1], 0);
    EXPECT_EQ(Task(task).mail, 0x0100);
}

// The mask 0x104 shares no bit with the mail 0x03, so there is no jump and the mail is left as it
// was. The mask also reaches above the eight script mails, which is reported without stopping the
// script.
TEST_F(SeqFlowTest, AMailJumpOnOtherBitsDoesNotJump) {
    Script s;
    s.label("main").op("JumpForMailCode", {0x104, "yes"});
    Add(s, 1, 1);
    s.wait(10).label("yes");
    Add(s, 0, 1);
    s.wait(10);
    arcade::Actv* task = Start(s);
    Task(task).mail = 0x0003;
    Frame();
    EXPECT_EQ(GlobalWork[0], 0);
    EXPECT_EQ(GlobalWork[1], 1);
    EXPECT_TRUE(Reported("Only use 8 mails"));
    EXPECT_EQ(Task(task).mail, 0x0003);
}

// Joining a group leaves the previous one, and -1 leaves without joining another. With two-frame
// waits the steps fall in frames 1, 3, 5 and 7; the last asks for group 16, which is refused with
// the test's single report.
TEST_F(SeqFlowTest, GroupsCountTheirMembers) {
    Script s;
    s.label("main").op("GroupSetCode", {4}).wait(2).op("GroupSetCode", {6}).wait(2).op("GroupSetCode", {-1});
    s.wait(2).op("GroupSetCode", {16}).wait(2).end();
    Start(s);
    Frame();
    EXPECT_EQ(Group[4], 1);
    Frame(2);
    EXPECT_EQ(Group[4], 0);
    EXPECT_EQ(Group[6], 1);
    Frame(2);
    EXPECT_EQ(Group[6], 0);
    Frame(2);
    EXPECT_TRUE(Reported("Group No is too large"));
    EXPECT_EQ(reports_.size(), 1u);
}

// Both tasks end in the second frame by reaching the end of their script, not by leaving the group
// first, so the count returns to 0 only if ending a task takes it out.
TEST_F(SeqFlowTest, AnEndingTaskLeavesItsGroup) {
    Script s;
    s.label("main").op("GroupSetCode", {2}).wait(1).end();
    Start(s);
    Start(s);
    Frame();
    EXPECT_EQ(Group[2], 2);
    Frame();
    EXPECT_EQ(Group[2], 0);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SeqFlowTest, SyncEntriesNameTasksUntilKilled) {
    Script s;
    s.label("target").op("SetSyncPtrCode", {3}).wait(100);
    // Waits one frame so that the entry can be checked while the target is alive. The first kill
    // then removes the target and clears the entry, the second finds it empty, and number 16 is
    // refused by both the set and the kill.
    s.label("killer")
        .wait(1)
        .op("KillSyncPtrCode", {3})
        .op("KillSyncPtrCode", {3})
        .op("SetSyncPtrCode", {16});
    s.op("KillSyncPtrCode", {16}).wait(100);
    Load(s);
    arcade::Actv* target = SequenceAwake(kAwakeRoot, s.at("target"));
    SequenceAwake(kAwakeRoot, s.at("killer"));
    Frame();
    // The table stores a handle, not a pointer, so it has to be resolved before it can be compared
    // with the task.
    EXPECT_EQ(arcade::Resolve(SyncSeq[3]), target);
    Frame();
    EXPECT_FALSE(target->live());
    EXPECT_EQ(SyncSeq[3], arcade::ActvHandle{});
    EXPECT_TRUE(Reported("SyncPtr is NULL"));
    EXPECT_TRUE(Reported("Not exist that SyncNo"));
    EXPECT_TRUE(Reported("SyncPtrNo is too big"));
}

// The first frame covers operations that store a value or are skipped over, and the addition at
// its end shows that the operands of all of them, text included, were consumed.
TEST_F(SeqFlowTest, TaskValuesAndComments) {
    Script s;
    s.label("main").op("TaskParamSetCode", {-5}).op("TaskLongSetCode", {0x12345678}).op("TaskFlagOnCode");
    s.op("DebugCommentCode", {std::string("a comment")}).op("SkipCode", {1, 2, 3});
    s.op("SeqAssertCode", {std::string("Boss ready")});
    Add(s, 0, 1);
    // After the wait comes the bare word 17, which no operation answers. It is reported, but the
    // task must stay alive.
    s.wait(1).op("TaskFlagOffCode").word(17).wait(100);
    arcade::Actv* task = Start(s);
    Frame();
    EXPECT_EQ(Task(task).taskParam, -5);
    EXPECT_EQ(Task(task).taskLong, 0x12345678);
    EXPECT_EQ(Task(task).taskFlag, 1);
    EXPECT_EQ(GlobalWork[0], 1);
    // Just one report so far: the debug comment and the skipped words stay silent, and only the
    // assert text comes through.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "seqcode.c  SeqAssertCode(): Boss ready");
    Frame();
    EXPECT_EQ(Task(task).taskFlag, 0);
    EXPECT_TRUE(Reported("This Code wasnot impriment"));
    EXPECT_TRUE(task->live());
}

// ---- extra threads ----

TEST_F(SeqFlowTest, AnExtraThreadOffsetsTheTaskWhileItExists) {
    Script s;
    s.label("main").op("SubSeqAwakeCode", {0, "sub", std::int64_t{0}}).wait(100);
    s.label("sub").op("PosSetCode", {0x00, 8, 0}).wait(3).end();
    arcade::Actv* task = Start(s);
    // Places the main thread at x = 50 before the first frame. The extra thread's 8 is added on
    // top without changing it: the task stands at 50, then at 58 for three frames, then at 50
    // again.
    Main(task).x = 50 << 16;
    Frame();
    EXPECT_EQ(Task(task).x, 50);  // the thread runs from the next frame on
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(Task(task).x, 58) << frame;
    }
    Frame();  // the extra thread ended
    EXPECT_EQ(Task(task).x, 50);
    // The end of the thread must free its area and the ownership mark of that area, or the area
    // could not be used again.
    EXPECT_EQ(ThreadOf(*task, 1).id, kThreadFree);
    EXPECT_EQ(task->workOwner[1], 0);
}

// unused
TEST_F(SeqFlowTest, StartingARunningThreadThatIsNotKillableSendsTheCallerToAlt) {
    Script s;
    s.label("main").op("SubSeqAwakeCode", {3, "sub", std::int64_t{0}}).wait(1);
    s.op("SubSeqAwakeCode", {3, "other", "alt"});
    Add(s, 0, 1);
    s.wait(100).label("alt");
    Add(s, 0, 10);
    s.wait(100);
    s.label("sub").wait(1);
    Add(s, 1, 1);
    s.op("JumpCode", {"sub"});
    s.label("other");
    Add(s, 2, 1);
    s.wait(100);
    // The thread's own loop reaches its counter in frames 3 and 4, so at least 2 there shows that
    // the refused start did not disturb it.
    Start(s);
    Frame(4);
    EXPECT_EQ(GlobalWork[0], 10);
    EXPECT_GE(GlobalWork[1], 2);
    EXPECT_EQ(GlobalWork[2], 0);
}

// The two-frame wait lets the new thread, which first runs in frame 2, declare itself replaceable
// before main starts id 3 again in frame 3. The start then succeeds, so "alt" is not taken.
TEST_F(SeqFlowTest, StartingAKillableThreadRestartsIt) {
    Script s;
    s.label("main").op("SubSeqAwakeCode", {3, "sub", std::int64_t{0}}).wait(2);
    s.op("SubSeqAwakeCode", {3, "other", "alt"}).wait(100).label("alt");
    Add(s, 0, 10);
    s.wait(100);
    s.label("sub").op("ReplaceableSetCode", {1}).wait(100);
    s.label("other");
    Add(s, 2, 1);
    s.wait(100);
    arcade::Actv* task = Start(s);
    Frame(4);
    EXPECT_EQ(GlobalWork[0], 0);
    EXPECT_EQ(GlobalWork[2], 1);
    int threads = 0;
    // Counts the extra areas that carry id 3. The restart has to take over the old area; a second
    // one with the same id would make this 2.
    for (int area = 1; area < kThreads; ++area) threads += ThreadOf(*task, area).id == 3 ? 1 : 0;
    EXPECT_EQ(threads, 1);
}

// Three attempts in frames 3, 5 and 7: the first is refused, the second kills the thread, the
// third finds it gone. GlobalWork[3] is added to only on wrong paths, so it must stay 0.
TEST_F(SeqFlowTest, ExtraKillEndsAKillableThreadOrSendsTheCallerToAlt) {
    Script s;
    s.label("main").op("SubSeqAwakeCode", {4, "sub", std::int64_t{0}}).wait(2);
    s.op("ExtraKillCode", {4, "a1"});  // not killable yet
    Add(s, 3, 1);
    s.wait(100).label("a1");
    Add(s, 0, 1);
    s.wait(2).op("ExtraKillCode", {4, "a2"});  // killable now
    Add(s, 1, 1);
    s.wait(2).op("ExtraKillCode", {4, "a3"});  // gone
    Add(s, 3, 1);
    s.wait(100).label("a2");
    Add(s, 3, 1);
    s.wait(100).label("a3");
    Add(s, 2, 1);
    s.wait(100);
    // This thread starts in frame 2 and turns killable in frame 5, the frame of the second
    // attempt, so the test relies on the extra thread taking its turn before the main one.
    s.label("sub").wait(3).op("ReplaceableSetCode", {1}).label("spin").wait(1).op("JumpCode", {"spin"});
    arcade::Actv* task = Start(s);
    Frame(8);
    EXPECT_EQ(GlobalWork[0], 1);
    EXPECT_EQ(GlobalWork[1], 1);
    EXPECT_EQ(GlobalWork[2], 1);
    EXPECT_EQ(GlobalWork[3], 0);
    EXPECT_EQ(task->workOwner[1], 0);
    EXPECT_EQ(ThreadOf(*task, 1).id, kThreadFree);
}

// Id 1 names the main thread here. Killing it takes the whole task along, so the addition after
// the kill must never run.
TEST_F(SeqFlowTest, ExtraKillOfTheKillableMainThreadRemovesTheTask) {
    Script s;
    s.label("main").op("ReplaceableSetCode", {1}).op("ExtraKillCode", {1, std::int64_t{0}});
    Add(s, 0, 1);
    s.wait(10);
    arcade::Actv* task = Start(s);
    Frame();
    EXPECT_FALSE(task->live());
    EXPECT_EQ(GlobalWork[0], 0);
}

// The extra thread ends in the middle of its own turn. Main adds 1 in each of frames 2 to 4, which
// gives 3 and shows that it lost no turn.
TEST_F(SeqFlowTest, AnExtraThreadThatKillsItselfLeavesTheMainThreadRunning) {
    Script s;
    s.label("main").op("SubSeqAwakeCode", {6, "sub", std::int64_t{0}});
    s.label("loop").wait(1);
    Add(s, 0, 1);
    s.op("JumpCode", {"loop"});
    s.label("sub").op("ReplaceableSetCode", {1}).op("ExtraKillCode", {6, std::int64_t{0}});
    Add(s, 1, 1);  // never runs
    s.wait(100);
    arcade::Actv* task = Start(s);
    Frame(4);
    EXPECT_EQ(GlobalWork[1], 0);
    EXPECT_EQ(GlobalWork[0], 3);
    // The task's current-thread field must be back on the main slot, not left on the thread that
    // has just been removed.
    EXPECT_EQ(Task(task).thread, kMainThreadSlot);
    EXPECT_EQ(task->workOwner[1], 0);
}

// Main makes thread 2 call f, which adds 1 and returns to that thread's own loop, so its nest is 0
// again. Id 9 belongs to no thread and is only reported.
TEST_F(SeqFlowTest, ExtraCallRunsASubroutineOnAnotherThread) {
    Script s;
    s.label("main").op("SubSeqAwakeCode", {2, "sub", std::int64_t{0}}).wait(2);
    s.op("ExtraCallCode", {2, "f"}).op("ExtraCallCode", {9, "f"}).wait(100);
    s.label("sub").wait(1).op("JumpCode", {"sub"});
    s.label("f");
    Add(s, 0, 1);
    s.op("RetCode");
    arcade::Actv* task = Start(s);
    Frame(4);
    EXPECT_EQ(GlobalWork[0], 1);
    EXPECT_EQ(ThreadOf(*task, 1).nest, 0);
    EXPECT_TRUE(Reported("Cannot Found ID"));
}

// ---- parallel sections ----

// A section that counts GlobalWork[0] every frame and compare-jumps to "out" once GlobalWork[1] is set.
Script SectionScript(bool jumpsOff) {
    Script s;
    s.label("main");
    // Issued before the mark, so it lies outside the section and runs once.
    if (jumpsOff) s.op("ThreadJumpOffCode");
    s.op("ThreadMarkCode").word(0).label("section");
    Add(s, 0, 1);
    // The section has two ways out, this comparison and the mail 0x02 below, and both lead to
    // "out", where GlobalWork[2] records the arrival.
    s.op("JumpCompareCode", {Cmp(kEqual, kValueGlobal, kValueImmediate), 1, 1, "out"});
    s.op("JumpForMailCode", {0x02, "out"});
    s.op("ThreadStartCode");
    // The script itself stays in this loop for good, so it can reach "out" only if the section
    // moves it there.
    s.label("wait").wait(100).op("JumpCode", {"wait"});
    s.label("out");
    Add(s, 2, 1);
    s.wait(100);
    return s;
}

// The first frame counts once, from the script walking through the section. From the second frame
// on the section runs by itself, so three more frames give 4.
TEST_F(SeqFlowTest, ASectionRunsEveryFrameBesideTheScript) {
    const Script s = SectionScript(false);
    arcade::Actv* task = Start(s);
    Frame();  // the script passes through the section once
    EXPECT_EQ(GlobalWork[0], 1);
    EXPECT_EQ(Main(task).mark, 0u);
    Frame(3);
    EXPECT_EQ(GlobalWork[0], 4);
    EXPECT_EQ(Main(task).pc, s.at("wait") + 2);  // the section leaves the script's pc alone
}

// The section still counts in the third frame before its comparison jumps, so GlobalWork[0] stops
// at 3. The script must already have run at "out" in that same frame, and JumpTask must be
// detached.
TEST_F(SeqFlowTest, AJumpOutOfASectionMovesTheScriptInTheSameFrame) {
    const Script s = SectionScript(false);
    arcade::Actv* task = Start(s);
    Frame(2);
    GlobalWork[1] = 1;
    Frame();
    EXPECT_EQ(GlobalWork[2], 1);
    EXPECT_EQ(arcade::ActvChkTask(task, &JumpTask), nullptr);
    Frame(2);
    EXPECT_EQ(GlobalWork[0], 3);  // the section is gone
}

// The thread is halted on purpose, and the jump has to lift the halt for "out" to be reached. Mail
// 0x0106 keeps only 0x0100: bit 0x02 triggers the jump, and 0x04 is cleared with it.
TEST_F(SeqFlowTest, AMailJumpOutOfASectionMarksTheThreadAndClearsTheMails) {
    const Script s = SectionScript(false);
    arcade::Actv* task = Start(s);
    Frame(2);
    Task(task).mail = 0x0106;
    Main(task).flags |= threadflag::kHalted;
    Frame();
    EXPECT_EQ(GlobalWork[2], 1);
    EXPECT_EQ(Task(task).mail, 0x0100);
    EXPECT_EQ(Main(task).flags & threadflag::kHalted, 0);
    EXPECT_EQ(arcade::ActvChkTask(task, &JumpTask), nullptr);
}

// The comparison holds from the third frame on, yet the section goes on counting to 4 and stays
// attached.
TEST_F(SeqFlowTest, WithJumpsOffASectionIgnoresItsJumps) {
    const Script s = SectionScript(true);
    arcade::Actv* task = Start(s);
    Frame(2);
    GlobalWork[1] = 1;
    Frame(2);
    EXPECT_EQ(GlobalWork[2], 0);
    EXPECT_EQ(GlobalWork[0], 4);
    EXPECT_NE(arcade::ActvChkTask(task, &JumpTask), nullptr);
}

TEST_F(SeqFlowTest, ThreadKillEndsTheSectionStartingThere) {
    Script s = SectionScript(false);
    // Appended behind the endless loop, so the script never gets here by itself; the test moves
    // the pc to it.
    s.label("kill").op("ThreadKillCode", {"section"}).wait(100);
    arcade::Actv* task = Start(s);
    Frame(2);
    EXPECT_EQ(GlobalWork[0], 2);
    // Action works on the current activity, so the task is made current by hand. Calling it
    // directly runs the kill without a full frame, in which the section would have counted once
    // more.
    arcade::NowActv = task;
    Main(task).pc = s.at("kill");
    Action();
    arcade::NowActv = nullptr;
    Frame(2);
    EXPECT_EQ(GlobalWork[0], 2);
}

// A wait inside a section would be reported, so the empty report list shows that the section stops
// right after ThreadStartCode. The count is one per frame, 3 in all.
TEST_F(SeqFlowTest, ASectionEndsAtTheWordAfterItsStart) {
    Script s;
    s.label("main").op("ThreadMarkCode");
    Add(s, 0, 1);
    s.op("ThreadStartCode").wait(100);
    Start(s);
    Frame(3);
    EXPECT_EQ(GlobalWork[0], 3);  // the wait after the start is outside the section
    EXPECT_TRUE(reports_.empty());
}

// Additions stand before and after the wait and the end word. Two per frame over two frames give
// 4, so a section passes over both words, and the end word does not end the task.
TEST_F(SeqFlowTest, InsideASectionAWaitIsReportedAndTheEndWordDoesNothing) {
    Script s;
    s.label("main").wait(100);
    s.label("section");
    Add(s, 0, 1);
    s.wait(5).end();
    Add(s, 0, 1);
    s.label("sectionEnd").wait(100);
    arcade::Actv* task = Start(s);
    // Attaches the section directly with its start, its end and the thread it belongs to, because
    // ThreadStartCode is not used in this script.
    arcade::ActvAddTask(task, &JumpTask, static_cast<std::int32_t>(s.at("section")),
                        static_cast<std::int32_t>(s.at("sectionEnd")), kMainThreadSlot);
    Frame(2);
    EXPECT_EQ(GlobalWork[0], 4);
    EXPECT_TRUE(Reported("JumpTask find Wait"));
    EXPECT_TRUE(task->live());
    // The script is still parked just past its own first wait, so the section's run did not move
    // it.
    EXPECT_EQ(Main(task).pc, s.at("main") + 2);
}

}  // namespace
}  // namespace game::seqtest
