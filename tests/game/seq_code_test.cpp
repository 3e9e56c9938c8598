// The interpreter loop, the operand readers, the value modes and the compare and calculate words.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "arcade/input.h"
#include "game/player.h"
#include "game/seq/code.h"
#include "game/seq/run.h"
#include "game/seq/task.h"
#include "seq_script.h"

namespace game::seqtest {
namespace {

using SeqCodeTest = SeqWorld;

// GlobalWork[n] = v: the scripts' way of leaving a trace.
Script& Mark(Script& s, int n, std::int64_t v) {
    // The mark is itself an interpreted operation, so it shows up only if the loop got this far
    // with the pc on an operation boundary. Returning the script lets calls be chained.
    return s.op("CalcWorkCode", {Calc(kCalcSet, kValueGlobal, kValueImmediate), n, v});
}

TEST_F(SeqCodeTest, FillerWordsThenAWaitDelayTheNextFetchByItsFrames) {
    Script s;
    s.label("main");
    Mark(s, 0, 1);
    // The zero words cost no frame: the loop passes over both and reaches the wait within the
    // first frame.
    s.word(0).word(0).wait(3);
    Mark(s, 0, 2);
    // Parks the task at the end of the script, so the loop does not fetch whatever follows in the
    // image.
    s.wait(100);
    arcade::Actv* task = Start(s);
    Frame();
    EXPECT_EQ(GlobalWork[0], 1);
    EXPECT_EQ(Main(task).wait, 3);
    // Frames two and three only count the wait down. The next fetch comes in frame four, three
    // frames after the one that met the wait.
    Frame(2);
    EXPECT_EQ(GlobalWork[0], 1);
    Frame();
    EXPECT_EQ(GlobalWork[0], 2);
}

TEST_F(SeqCodeTest, TheHighByteOfAnOperationWordIsIgnored) {
    Script s;
    // Taken whole, 0x0101 is 257, above the highest operation 148, and would end the task as a
    // fault. Only the low byte, 1, may select the operation.
    s.label("main").word(0x0101);
    Mark(s, 0, 7);
    s.wait(10);
    arcade::Actv* task = Start(s);
    Frame();
    EXPECT_TRUE(task->live());
    EXPECT_EQ(GlobalWork[0], 7);
}

TEST_F(SeqCodeTest, AScriptWithoutWaitsRunsToItsEndInOneFrameAndEndsTheTask) {
    Script s;
    s.label("main");
    // No wait stands between the additions, so one frame has to run all five and then the end.
    for (int i = 0; i < 5; ++i) s.op("CalcWorkCode", {Calc(kCalcAdd, kValueGlobal, kValueImmediate), 0, 1});
    s.end();
    Mark(s, 1, 1);  // after the end: never runs
    arcade::Actv* task = Start(s);
    Frame();
    EXPECT_EQ(GlobalWork[0], 5);
    EXPECT_EQ(GlobalWork[1], 0);
    EXPECT_FALSE(task->live());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SeqCodeTest, FaultsThatEndTheTask) {
    struct Case {
        const char* name;
        // A plain function pointer, so the builders cannot capture anything. Each adds only its
        // faulty operation; the loop below supplies the label before it and the mark after it.
        void (*build)(Script&);
        const char* report;
    };
    // 149 is the first number past the operation range. The second case sends the pc far beyond
    // the short script, and the third returns without any call before it.
    const Case cases[] = {
        {"operation above 148", [](Script& s) { s.word(149); }, "Seq Code Over"},
        {"pc outside the image", [](Script& s) { s.op("JumpCode", {std::int64_t{0xF0000}}); },
         "seq.c -- Action"},
        {"return on an empty stack", [](Script& s) { s.op("RetCode"); }, "Bollow Subroutine nest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports_.clear();
        GlobalWork.fill(0);
        Script s;
        s.label("main");
        c.build(s);
        Mark(s, 0, 1);
        s.wait(5);
        arcade::Actv* task = Start(s);
        Frame();
        EXPECT_FALSE(task->live());
        // The mark sits right behind the faulty operation, so a zero here proves that the fault
        // stopped the script at once.
        EXPECT_EQ(GlobalWork[0], 0);
        EXPECT_TRUE(Reported(c.report));
        // Resets the task records, so that each case starts its task in an empty pool.
        arcade::ActvInit();
    }
}

TEST_F(SeqCodeTest, OperandReadersAdvanceThePcAndReadRegisters) {
    Script s;
    // The words, in order: one word, one byte in the low half of a word, a long with its high word
    // first, registers 3 and 24, and a plain value.
    s.label("main").word(0x1234).word(0xFFAB).word(0x0102).word(0x0304).word(Reg(3)).word(Reg(24)).word(
        0x7FFF);
    arcade::Actv* task = Start(s);
    // Only the low 16 bits reach a word operand: 0x12348001 is read as 0x8001, which is negative
    // as a signed word.
    Task(task).LocalWork[3] = 0x12348001;
    // The readers work on the current task, which has to be set by hand because no frame runs
    // here.
    arcade::NowActv = task;
    EXPECT_EQ(ReadWord(), 0x1234);
    EXPECT_EQ(ReadByte(), 0xAB);
    EXPECT_EQ(ReadLong(), 0x01020304u);
    EXPECT_EQ(ReadWordOrRegister(), std::optional<std::int16_t>(static_cast<std::int16_t>(0x8001)));
    EXPECT_EQ(ReadWordOrRegister(), std::nullopt);  // register 24 is outside LocalWork
    EXPECT_TRUE(Reported("Local No is too large"));
    EXPECT_EQ(ReadWordOrRegister(), std::optional<std::int16_t>(0x7FFF));
    // Seven words of two bytes make 14. The failed read of register 24 counts as well: it steps
    // over its word, so the operands after it stay aligned.
    EXPECT_EQ(Main(task).pc, s.at("main") + 14);
}

TEST_F(SeqCodeTest, ArgCheckByComparison) {
    struct Case {
        int comparison;
        bool less, equal, greater;
    };
    // The last two rows, 1 and 12, are no comparisons and must answer false whatever the values
    // are.
    const Case cases[] = {
        {kNotEqual, true, false, true},  {kEqual, false, true, false},   {kLess, true, false, false},
        {kLessEqual, true, true, false}, {kGreater, false, false, true}, {kGreaterEqual, false, true, true},
        {1, false, false, false},        {12, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comparison);
        // The comparison travels in the high byte of the mode word, hence the shift by 8.
        EXPECT_EQ(ArgCheck(-5, 3, c.comparison << 8), c.less);
        EXPECT_EQ(ArgCheck(3, 3, c.comparison << 8), c.equal);
        // The extremes rule out comparing by subtraction: in 32 bits INT32_MAX - INT32_MIN wraps
        // to -1, which would make the greater value look smaller.
        EXPECT_EQ(ArgCheck(INT32_MAX, INT32_MIN, c.comparison << 8), c.greater);
    }
}

// A compare jump of value A (through its mode) = expected, B immediate: GlobalWork[0] tells whether it
// jumped, GlobalWork[1] that the operation after it ran.
class SeqValueModeTest : public SeqWorld {
  protected:
    // Whether the jump was taken.
    bool Compare(arcade::Actv* task, int mode, std::int64_t a, std::int64_t expected) {
        Script s;
        // Not jumping falls through to mark 1 and the wait; jumping sets both marks. Mark 1
        // therefore appears on both paths and mark 0 only after a jump.
        s.label("main").op("JumpCompareCode", {Cmp(kEqual, mode, kValueImmediate), a, expected, "yes"});
        Mark(s, 1, 1);
        s.wait(50).label("yes");
        Mark(s, 0, 1);
        Mark(s, 1, 1);
        s.wait(50);
        // Only the script image is replaced. The task lives on with its registers, position and
        // master, so the values a test has prepared are still there to be read.
        Load(s);
        GlobalWork[0] = GlobalWork[1] = 0;
        // The task still points into the script it was started with, so its pc is moved to the new
        // one and any wait left over is cancelled.
        Main(task).pc = s.at("main");
        Main(task).wait = 0;
        // Calls the interpreter for this one task instead of a whole frame, so the other tasks
        // stay untouched; the result says that it halted at a wait.
        EXPECT_EQ(Run(task), kActionStopped);
        EXPECT_EQ(GlobalWork[1], 1);  // the operands were consumed either way
        return GlobalWork[0] == 1;
    }
};

TEST_F(SeqValueModeTest, EveryModeReadsItsSource) {
    Script none;
    none.label("main").wait(100);
    arcade::Actv* master = Start(none);
    // SequenceAwake takes the current task as the new task's master, so NowActv is set for the
    // call and cleared again afterwards.
    arcade::NowActv = master;
    arcade::Actv* task = SequenceAwake(kSeqPlain, none.at("main"));
    arcade::NowActv = nullptr;
    ASSERT_NE(task, nullptr);
    Group[5] = 9;
    Task(task).LocalWork[23] = -70000;
    GlobalWork[2] = 123456;
    Task(master).LocalWork[4] = 44;
    Task(task).x = 17;
    Task(task).y = -3;
    Task(master).x = 100;
    Task(master).y = 200;
    // Hit points keep their fraction in the low 16 bits. Scripts see the whole part only: 0x2A is
    // 42, and the half is dropped.
    Task(task).hitPoints = 0x002A8000;  // 42.5
    Task(task).deathKind = kTimedOut;
    arcade::Key1 = 8;
    arcade::Key2 = 4;
    // Players holds one less than the number of players, so the script value for it is expected to
    // be 2.
    Players = 1;
    SyncSeq[2] = arcade::HandleOf(master);

    struct Case {
        const char* name;
        int mode;
        std::int64_t a;
        std::int64_t value;
    };
    // A sync operand packs two indexes: 0x0204 means entry 2 of SyncSeq and register 4 of that
    // task. Entry 2 is the master here, so it gives the same 44 as the master row.
    const Case cases[] = {
        {"immediate long", kValueImmediate, 0x12345678, 0x12345678},
        {"group", kValueGroup, 5, 9},
        {"local", kValueLocal, 23, -70000},
        {"global", kValueGlobal, 2, 123456},
        {"master", kValueMaster, 4, 44},
        {"sync", kValueSync, 0x0204, 44},
        {"own x", kValueGame, kGameOwnX, 17},
        {"own y", kValueGame, kGameOwnY, -3},
        {"master x", kValueGame, kGameMasterX, 100},
        {"master y", kValueGame, kGameMasterY, 200},
        {"hit points", kValueGame, kGameHitPoints, 42},
        {"death kind", kValueGame, kGameDeathKind, kTimedOut},
        {"players", kValueGame, kGamePlayerCount, 2},
        {"key 1", kValueGame, kGameKey1, 8},
        {"key 2", kValueGame, kGameKey2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Compare(task, c.mode, c.a, c.value));
        // The neighbouring value must not jump, which catches a mode that would jump on anything.
        EXPECT_FALSE(Compare(task, c.mode, c.a, c.value + 1));
    }
    EXPECT_TRUE(reports_.empty());
    // These globals belong to no task, so they are put back by hand before another test can see
    // them.
    Players = 0;
    arcade::Key1 = arcade::Key2 = 0;
}

TEST_F(SeqValueModeTest, TheAgeCountsFromTheStart) {
    Script none;
    none.label("main").wait(100);
    // Set before the start, because the task's age is measured from the timer at that moment: 1042
    // - 1000 = 42.
    SystemTimer = 1000;
    arcade::Actv* task = Start(none);
    SystemTimer = 1042;
    EXPECT_TRUE(Compare(task, kValueGame, kGameAge, 42));
}

TEST_F(SeqValueModeTest, FailedReadsDoNotJumpAndIndexesOutsideAreReported) {
    Script none;
    none.label("main").wait(100);
    arcade::Actv* task = Start(none);  // a root task: no master
    // The expected value is 0 on purpose: a failed read treated as zero would match and jump.
    EXPECT_FALSE(Compare(task, kValueMaster, 0, 0));
    EXPECT_FALSE(Compare(task, kValueSync, 0x0300, 0));  // entry 3 is null
    EXPECT_TRUE(reports_.empty());

    // The positive indexes are the first ones outside: 24 for LocalWork and GlobalWork, 16 for
    // Group, and 0x1000 names entry 16 of SyncSeq.
    const struct {
        int mode;
        std::int64_t a;
        const char* report;
    } outside[] = {
        {kValueLocal, 24, "Local No is too large"},    {kValueLocal, -1, "Local No is too large"},
        {kValueGroup, 16, "Group No is too large"},    {kValueGlobal, 24, "Global No is too large"},
        {kValueSync, 0x1000, "Not exist that SyncNo"},
    };
    for (const auto& c : outside) {
        SCOPED_TRACE(c.report);
        reports_.clear();
        EXPECT_FALSE(Compare(task, c.mode, c.a, 0));
        EXPECT_TRUE(Reported(c.report));
    }
    // An unknown mode or game value is reported and compares the operand itself.
    reports_.clear();
    EXPECT_TRUE(Compare(task, 3, 77, 77));
    EXPECT_TRUE(Reported("Comp Value Mode is Illegal"));
    reports_.clear();
    EXPECT_TRUE(Compare(task, kValueGame, 25, 25));
    EXPECT_TRUE(Reported("Comp Value Flag is Illegal"));
    reports_.clear();
    // A missing master is handled differently here: the position is reported and the jump on 0 is
    // still taken, whereas kValueMaster above failed without a report and did not jump.
    EXPECT_TRUE(Compare(task, kValueGame, kGameMasterX, 0));
    EXPECT_TRUE(Reported("Master Compare"));
}

TEST_F(SeqValueModeTest, ASyncEntryWhoseTaskIsGoneIsNullEvenAfterItsRecordIsReused) {
    Script none;
    none.label("main").wait(100);
    arcade::Actv* task = Start(none);
    arcade::Actv* gone = SequenceAwake(kAwakeRoot, none.at("main"));
    Task(gone).LocalWork[1] = 5;
    SyncSeq[1] = arcade::HandleOf(gone);
    EXPECT_TRUE(Compare(task, kValueSync, 0x0101, 5));
    // Frees the record while SyncSeq[1] still holds the old handle, and the next awake gets that
    // same record.
    arcade::dismiss(gone);
    arcade::Actv* reused = SequenceAwake(kAwakeRoot, none.at("main"));
    ASSERT_EQ(reused, gone);  // the same record, a new life
    // The register gets the same 5 again, so only the handle can tell the new task from the old
    // one. A bare pointer would match and jump.
    Task(reused).LocalWork[1] = 5;
    EXPECT_FALSE(Compare(task, kValueSync, 0x0101, 5));
}

TEST_F(SeqCodeTest, CompareWord0490ReadsARegisterInOneWordAndBInTwo) {
    Script s;
    s.label("main").op("JumpCompareCode", {0x0490, 2, 100000, "yes"}).label("after");
    Mark(s, 1, 1);
    s.wait(10).label("yes");
    Mark(s, 0, 1);
    s.wait(10);
    arcade::Actv* task = Start(s);
    // Both 99999 and 100000 need more than 16 bits, so a comparison that cut either of them to a
    // word would see other numbers.
    Task(task).LocalWork[2] = 99999;
    // In words: the operation, the mode word and the register take one each, B and the jump target
    // two each, which makes 7 words or 14 bytes.
    EXPECT_EQ(s.at("after") - s.at("main"), 2u * (1 + 1 + 1 + 2 + 2));
    Frame();
    EXPECT_EQ(GlobalWork[0], 1);
}

// CalcWorkCode on LocalWork[0] = d with an immediate source s.
TEST_F(SeqCodeTest, CalculateOperations) {
    struct Case {
        int operation;
        std::int32_t d, s, result;
        const char* report;
    };
    // Arithmetic wraps at 32 bits: 0x10000 * 0x10000 leaves 0. Division truncates toward zero, so
    // -7 / 2 is -3 and the remainder -1. INT32_MIN by -1 is undefined in plain C++ and needs its
    // own handling. A zero divisor or an unknown operation leaves the destination as it was.
    const Case cases[] = {
        {kCalcSet, 5, -9, -9, nullptr},
        {kCalcAdd, INT32_MAX, 1, INT32_MIN, nullptr},
        {kCalcSub, 5, 9, -4, nullptr},
        {kCalcMul, 0x10000, 0x10000, 0, nullptr},
        {kCalcMul, -7, 6, -42, nullptr},
        {kCalcDiv, -7, 2, -3, nullptr},
        {kCalcDiv, INT32_MIN, -1, INT32_MIN, nullptr},
        {kCalcDiv, 7, 0, 7, "Divide by Zero"},
        {kCalcOr, 0x0F, 0x30, 0x3F, nullptr},
        {kCalcAnd, 0x0F, 0x3C, 0x0C, nullptr},
        {kCalcRem, -7, 2, -1, nullptr},
        {kCalcRem, 7, -2, 1, nullptr},
        {kCalcRem, INT32_MIN, -1, 0, nullptr},
        {kCalcRem, 7, 0, 7, "Divide by Zero"},
        {1, 7, 3, 7, "Illegal Calculater"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << c.operation << " d " << c.d << " s " << c.s);
        reports_.clear();
        Script s;
        s.label("main").op("CalcWorkCode", {Calc(c.operation, kValueLocal, kValueImmediate), 0, c.s});
        Mark(s, 1, 1);
        s.wait(10);
        // The case before has left its mark here, so it is cleared before the check below can mean
        // anything.
        GlobalWork[1] = 0;
        arcade::Actv* task = Start(s);
        Task(task).LocalWork[0] = c.d;
        Frame();
        EXPECT_EQ(Task(task).LocalWork[0], c.result);
        // The script goes on even after a reported error; a bad calculation does not end the task.
        EXPECT_EQ(GlobalWork[1], 1);
        if (c.report != nullptr) {
            EXPECT_TRUE(Reported(c.report));
        } else {
            EXPECT_TRUE(reports_.empty());
        }
        arcade::ActvInit();
    }
}

TEST_F(SeqCodeTest, CalculateDestinationsAndSourceModes) {
    Script s;
    s.label("main");
    s.op("CalcWorkCode", {Calc(kCalcAdd, kValueGroup, kValueImmediate), 3, 2});
    s.op("CalcWorkCode", {Calc(kCalcSet, kValueMaster, kValueLocal), 6, 1});      // master[6] = own[1]
    s.op("CalcWorkCode", {Calc(kCalcSet, kValueSync, kValueGlobal), 0x0507, 4});  // sync 5 [7] = global[4]
    s.op("CalcWorkCode", {Calc(kCalcSet, kValueLocal, kValueGame), 2, kGameOwnX});
    s.wait(10);
    s.label("idle").wait(100);
    // Loaded once for both tasks, which start at different labels of the same image.
    Load(s);
    arcade::Actv* master = SequenceAwake(kAwakeRoot, s.at("idle"));
    arcade::NowActv = master;
    arcade::Actv* task = SequenceAwake(kSeqPlain, s.at("main"));
    arcade::NowActv = nullptr;
    // The entry names the master, so the master store and the sync store reach the same LocalWork,
    // in registers 6 and 7.
    SyncSeq[5] = arcade::HandleOf(master);
    Task(task).LocalWork[1] = -12;
    Task(task).x = 61;
    GlobalWork[4] = 808;
    Frame();
    EXPECT_EQ(Group[3], 2);
    EXPECT_EQ(Task(master).LocalWork[6], -12);
    EXPECT_EQ(Task(master).LocalWork[7], 808);
    EXPECT_EQ(Task(task).LocalWork[2], 61);
    EXPECT_TRUE(reports_.empty());
}

// Each operation here fails in its own way, some with a report and some silently, but none may
// write anything or end the task.
TEST_F(SeqCodeTest, CalculatesThatStoreNothingStillConsumeTheirOperands) {
    Script s;
    s.label("main");
    s.op("CalcWorkCode", {Calc(kCalcSet, kValueMaster, kValueImmediate), 0, 5});     // no master
    s.op("CalcWorkCode", {Calc(kCalcSet, kValueLocal, kValueImmediate), 24, 5});     // outside LocalWork
    s.op("CalcWorkCode", {Calc(kCalcSet, kValueGroup, kValueImmediate), -1, 5});     // outside Group
    s.op("CalcWorkCode", {Calc(kCalcSet, kValueSync, kValueImmediate), 0x0100, 5});  // null entry
    s.op("CalcWorkCode", {Calc(kCalcSet, 11, kValueImmediate), 0, 5});               // not a variable
    s.op("CalcWorkCode", {Calc(kCalcSet, kValueLocal, kValueMaster), 0, 3});         // source read fails
    Mark(s, 0, 1);
    s.wait(10);
    arcade::Actv* task = Start(s);
    Frame();
    // This mark is reached only if all six operations stepped over exactly their own operands;
    // otherwise an operand word would be fetched as an operation.
    EXPECT_EQ(GlobalWork[0], 1);
    for (std::int32_t v : Task(task).LocalWork) EXPECT_EQ(v, 0);
    for (std::int32_t v : Group) EXPECT_EQ(v, 0);
    EXPECT_TRUE(Reported("Local No is too large"));
    EXPECT_TRUE(Reported("Group No is too large"));
    EXPECT_TRUE(Reported("Src Work isnot Variable"));
}

}  // namespace
}  // namespace game::seqtest
