// The script functions: the table's bounds, the player choice, register checks, the waits and jumps they
// drive, lock-on steering, the raster plug-ins and the intro text.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arcade/anmobj.h"
#include "arcade/bg.h"
#include "arcade/text.h"
#include "arcade/vdc.h"
#include "game/func.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "seq_script.h"
#include "video/memory.h"

namespace game::seqtest {
namespace {

// Each test starts with its own video memory and both player records cleared, so no position or
// in-play state carries over from the test before. The player functions read the global Player
// array, which is why a test has to call Place() before it expects anybody to be chosen.
class FuncTest : public SeqWorld {
  protected:
    void SetUp() override {
        SeqWorld::SetUp();
        memory_ = std::make_unique<video::Memory>();
        arcade::AttachVideoMemory(memory_.get());
        Player.fill(_player{});
        Player1 = &Player[0];
        Player2 = &Player[1];
    }
    void TearDown() override {
        // The global pointer has to go before memory_ is destroyed with the fixture, or it would
        // point at freed memory.
        arcade::AttachVideoMemory(nullptr);
        SeqWorld::TearDown();
    }
    // A task at (x, y) that waits; functions are then called with it as the running task.
    arcade::Actv* Idle(std::int16_t x = 0, std::int16_t y = 0) {
        Script s;
        s.label("main").wait(1000);
        arcade::Actv* task = Start(s);
        Task(task).x = x;
        Task(task).y = y;
        return task;
    }
    // Looks the function up by number, as a script call would, and runs it with the task as
    // NowActv, where the functions find their registers. The old NowActv is put back afterwards.
    // The layer is null, so a raster function that needs one is called directly instead.
    void Call(arcade::Actv* task, int n, std::int32_t argument) {
        arcade::Actv* caller = arcade::NowActv;
        arcade::NowActv = task;
        arcade::GetFunctionProcess(n)({.value = argument, .layer = nullptr});
        arcade::NowActv = caller;
    }
    // Positions are 16.16 fixed point, so whole pixels go into the upper half. A player who is not
    // in play gets the started state and still has a position, so only the state can exclude him.
    static void Place(_player& p, int x, int y, bool inPlay = true) {
        p.x = x << 16;
        p.y = y << 16;
        p.state = inPlay ? playerstate::kInPlay : playerstate::kStarted;
    }

    std::unique_ptr<video::Memory> memory_;
};

// Packs two 16-bit halves: Arg(5, 1) is 0x00050001. The shift is done unsigned, and lo must lie in
// 0 to 65535, or its upper bits would spill into hi.
constexpr std::int32_t Arg(int hi, int lo) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(hi) << 16 | static_cast<std::uint32_t>(lo));
}

enum : int {
    kFncGetJkLength = 3,
    kFncGetJkPosi = 4,
    kFncEnemyHpCheck = 6,
    kFncPureJkPosi = 12,
    kFncJumpByWork = 33,
    kFncWaitByWork = 34,
    kFncLILockAngleCalc = 36,
    kFncLockPosiGet = 37,
    kFncStgDemoStringInit = 38,
    kFncStgDemoString = 39,
    kFncRateCalc = 46,
};

// Entry 0 is DummyFunc itself, so the returned pointer alone cannot tell a valid 0 from a refused
// number; the report does. 49 is the last valid number and 50 the first refused.
TEST_F(FuncTest, NumbersOutsideTheTableAreReportedAndDoNothing) {
    EXPECT_EQ(arcade::GetFunctionProcess(0), &DummyFunc);
    EXPECT_EQ(arcade::GetFunctionProcess(49), &FncPrtSet);
    EXPECT_TRUE(reports_.empty());
    for (int n : {50, 1000, -1}) {
        reports_.clear();
        EXPECT_EQ(arcade::GetFunctionProcess(n), &DummyFunc);
        EXPECT_TRUE(Reported("ProcessNo overflow")) << n;
    }
}

TEST_F(FuncTest, PlayerChoiceByMode) {
    struct Case {
        std::string what;
        int mode;
        bool firstInPlay;
        bool secondInPlay;
        int chosen;  // player number, −1 none
        // Squared pixels. The cases expect a real distance only where two players are compared; a
        // choice without a comparison leaves 0.
        std::int32_t distance2;
    };
    // The task at (100, 100); player 0 at (100, 110), player 1 at (110, 100): equally far.
    const std::vector<Case> cases = {
        {"nearer of two at the same distance", 0, true, true, 0, 100},
        {"farther of two at the same distance", 1, true, true, 1, 100},
        {"nearer with only the partner", 0, false, true, 1, 0},
        {"nearer with nobody", 0, false, false, -1, 0},
        {"first then second", 4, false, true, 1, 0},
        {"second then first", 5, true, true, 1, 0},
        {"long life player", 2, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        arcade::Actv* task = Idle(100, 100);
        Place(Player[0], 100, 110, c.firstInPlay);
        Place(Player[1], 110, 100, c.secondInPlay);
        arcade::NowActv = task;
        // −1 cannot be a squared distance, so an expected 0 proves that CalcLength wrote the
        // value.
        std::int32_t d2 = -1, dx = 0, dy = 0;
        const _player* p = CalcLength(c.mode, d2, dx, dy);
        arcade::NowActv = nullptr;
        EXPECT_EQ(p, c.chosen < 0 ? nullptr : &Player[static_cast<std::size_t>(c.chosen)]) << c.what;
        EXPECT_EQ(d2, c.distance2) << c.what;
        // With nobody to choose, the caller gets a null player but still a usable offset, the
        // fixed (12, −20).
        if (c.chosen < 0) {
            EXPECT_EQ(dx, 12) << c.what;
            EXPECT_EQ(dy, -20) << c.what;
        }
        arcade::dismiss(task);
    }
}

TEST_F(FuncTest, AChosenPlayerBecomesTheTarget) {
    arcade::Actv* task = Idle(100, 100);
    Place(Player[0], 100, 110);
    Place(Player[1], 110, 130);
    // The upper half names the register, the lower half the mode. Mode 1 takes the farther player:
    // player 0 is at 10² = 100, player 1 at 10² + 30² = 1000, so register 5 gets 1000 and player 1
    // is remembered as the target.
    Call(task, kFncGetJkLength, Arg(5, 1));
    EXPECT_EQ(Task(task).LocalWork[5], 10 * 10 + 30 * 30);
    EXPECT_EQ(TargetOf(Task(task)), 1);
    // Two registers are written, x then y, both relative to the task: 110 − 100 = 10 and 130 − 100
    // = 30.
    Call(task, kFncGetJkPosi, Arg(7, 3));  // mode 3: the target
    EXPECT_EQ(Task(task).LocalWork[7], 10);
    EXPECT_EQ(Task(task).LocalWork[8], 30);
}

TEST_F(FuncTest, RegisterBlocksThatDoNotFitAreReported) {
    struct Case {
        int n;
        std::int32_t argument;
        std::string report;
    };
    // Registers run from 0 to 23, and a function that writes a block must fit all of it. The lock
    // block has seven registers, so from 18 it would end at 24. For the ratio, the upper half is
    // the dividend, the next byte the divisor and the lowest byte the register: 2 << 8 | 24 fails
    // on the register, a plain 0 on the divisor.
    const Case cases[] = {
        {kFncGetJkPosi, Arg(23, 0), "Set Work No is too large"},
        {kFncPureJkPosi, Arg(23, 0), "Set Work No is too big"},  // y would land past the registers
        {kFncEnemyHpCheck, Arg(23, 100), "Set Work No is Illegal"},
        {kFncWaitByWork, 24, "LocalNo too large"},
        {kFncLockPosiGet, 18, "LocalWork No is too Big"},
        {kFncLILockAngleCalc, 15, "LocalWork No is too Big"},  // the ten-register block from 15 ends past 23
        {kFncRateCalc, Arg(3, 2 << 8 | 24), "LocalWork No is too Big"},
        {kFncRateCalc, Arg(3, 0), "Divide by Zero"},
    };
    // Somebody must be in play, so that the player functions have a choice to store and the
    // register check is what stops them.
    Place(Player[0], 10, 10);
    for (const Case& c : cases) {
        reports_.clear();
        arcade::Actv* task = Idle();
        // A known filling shows a partial write too: a refused call must leave every register at 9
        // and set no wait.
        Task(task).LocalWork.fill(9);
        Call(task, c.n, c.argument);
        EXPECT_TRUE(Reported(c.report)) << "function " << c.n;
        for (std::int32_t r : Task(task).LocalWork) EXPECT_EQ(r, 9) << "function " << c.n;
        EXPECT_EQ(Main(task).wait, 0);
        arcade::dismiss(task);
    }
}

TEST_F(FuncTest, HitPointCheckAndRatio) {
    arcade::Actv* task = Idle();
    Task(task).thirdWord = 100;
    // The current hit points are 16.16 while the full value in thirdWord is a whole number. The
    // ratio is in 1024ths: 40 × 1024 / 100 = 409, rounded down. The flag is 1 when the ratio is
    // below the limit, so 512 sets it and 300 does not.
    Task(task).hitPoints = 40 << 16;
    Call(task, kFncEnemyHpCheck, Arg(4, 512));
    EXPECT_EQ(Task(task).LocalWork[4], 1);
    EXPECT_EQ(Task(task).LocalWork[5], 409);
    Call(task, kFncEnemyHpCheck, Arg(4, 300));
    EXPECT_EQ(Task(task).LocalWork[4], 0);
    // A full value of 0 gives the largest ratio instead of a division, so the task never counts as
    // weakened.
    Task(task).thirdWord = 0;
    Call(task, kFncEnemyHpCheck, Arg(4, 300));
    EXPECT_EQ(Task(task).LocalWork[4], 0);
    EXPECT_EQ(Task(task).LocalWork[5], 0x7FFFFFFF);
    // The quotient is 16.16: 3 / 2 = 1.5, which is 98304.
    Call(task, kFncRateCalc, Arg(3, 2 << 8 | 0));
    EXPECT_EQ(Task(task).LocalWork[0], 98304);
}

// A register wait pauses the script exactly as a wait word of the same count.
TEST_F(FuncTest, WaitByRegisterPausesLikeAWaitWord) {
    // Both scripts set the register first, so they run alike up to the wait and differ only in how
    // they wait. Each then adds 1 to its own global, and the long wait behind it keeps it from
    // running on into the next label.
    Script s;
    s.label("byRegister").op("CalcWorkCode", {Calc(kCalcSet, kValueLocal, kValueImmediate), 0, 30});
    s.op("FunctionCallCode", {kFncWaitByWork, 0});
    s.op("CalcWorkCode", {Calc(kCalcAdd, kValueGlobal, kValueImmediate), 0, 1}).wait(1000);
    s.label("byWord").op("CalcWorkCode", {Calc(kCalcSet, kValueLocal, kValueImmediate), 0, 30}).wait(30);
    s.op("CalcWorkCode", {Calc(kCalcAdd, kValueGlobal, kValueImmediate), 1, 1}).wait(1000);
    s.label("there").wait(1000);
    Start(s, "byRegister");
    arcade::Actv* reference = SequenceAwake(kAwakeRoot, s.at("byWord"));
    ASSERT_NE(reference, nullptr);
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        ASSERT_EQ(GlobalWork[0], GlobalWork[1]) << "frame " << frame;
        // Equality alone would also hold if neither script waited; this shows that the pause is
        // really there.
        if (frame < 20) {
            ASSERT_EQ(GlobalWork[0], 0);
        }
    }
    EXPECT_EQ(GlobalWork[0], 1);

    // The argument names the register that holds the address; the jump puts that address into the
    // script's pc.
    Task(reference).LocalWork[1] = static_cast<std::int32_t>(s.at("there"));
    Call(reference, kFncJumpByWork, 1);
    EXPECT_EQ(Main(reference).pc, s.at("there"));
}

TEST_F(FuncTest, LockOnFollowsALiveTargetAndDropsAGoneOne) {
    arcade::Actv* self = Idle(100, 100);
    arcade::Actv* target = Idle(100, 150);
    SearchPrevList[0] = arcade::HandleOf(target);
    SearchPrevListCnt = 1;
    SeqTask& t = Task(self);
    // No handle and list index −1 mean that nothing is locked, so the first call has to take a
    // target from the list.
    t.LocalWork[0] = 0;
    t.LocalWork[1] = -1;
    t.LocalWork[2] = 10;   // y offset
    t.LocalWork[3] = 100;  // near limit
    Call(self, kFncLockPosiGet, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(t.LocalWork[0]), arcade::HandleOf(target).word());
    EXPECT_EQ(t.LocalWork[1], 0);
    EXPECT_EQ(t.LocalWork[5], 100);
    EXPECT_EQ(t.LocalWork[6], 160);
    EXPECT_EQ(t.LocalWork[4], 0);  // straight up (+y)

    arcade::dismiss(target);
    Idle();  // may reuse the record: the old handle must still read as gone
    // The registers still hold the first lock and the list still holds the old handle, so neither
    // may bring the gone target back.
    Call(self, kFncLockPosiGet, 0);
    EXPECT_EQ(t.LocalWork[0], 0);
    EXPECT_EQ(t.LocalWork[1], -1);
}

TEST_F(FuncTest, SteeringTurnsTowardTheTargetAndSpeedsUpWhenAimed) {
    struct Case {
        std::string what;
        int angle;
        int targetX, targetY;  // from a task at (100, 100)
        int angleAfter;
        int speedAfter;
    };
    // Turn step 8, window 32, acceleration 2, top 50, deceleration 3, low 10, speed 20.
    const std::vector<Case> cases = {
        {"aimed within one step", 4, 100, 200, 0, 22},
        {"inside the window turns and speeds up", 20, 100, 200, 12, 22},
        {"outside the window turns and slows", 64, 100, 200, 56, 17},
        {"the other way round", 192, 100, 200, 200, 17},
        {"no target speeds up", 30, -1, -1, 30, 22},
    };
    for (const Case& c : cases) {
        arcade::Actv* self = Idle(100, 100);
        // Without this the case with no target would find the previous case's handle in the list.
        SearchPrevListCnt = 0;
        arcade::Actv* target = nullptr;
        if (c.targetX >= 0) {
            target = Idle(static_cast<std::int16_t>(c.targetX), static_cast<std::int16_t>(c.targetY));
            SearchPrevList[0] = arcade::HandleOf(target);
            SearchPrevListCnt = 1;
        }
        SeqTask& t = Task(self);
        // In register order: lock handle, list index, angle, speed, turn step, window,
        // acceleration, top speed, deceleration, low speed.
        const std::int32_t block[] = {0, -1, c.angle, 20, 8, 32, 2, 50, 3, 10};
        for (int i = 0; i < 10; ++i) t.LocalWork[static_cast<std::size_t>(i)] = block[i];
        Call(self, kFncLILockAngleCalc, 0);
        EXPECT_EQ(t.LocalWork[2], c.angleAfter) << c.what;
        EXPECT_EQ(t.LocalWork[3], c.speedAfter) << c.what;
        arcade::dismiss(self);
        if (target != nullptr) arcade::dismiss(target);
    }
}

TEST_F(FuncTest, St6RasterInitMirrorsTheLineOffsets) {
    arcade::BgLayer& layer = arcade::BgMan[1];
    layer.lineTable = video::BankOffset(12);
    for (int line = 0; line < 224; ++line)
        memory_->setVdc32(layer.lineTable + 4u * static_cast<std::uint32_t>(line), 0xABCD0000u);
    arcade::GetFunctionProcess(26)({.value = 0, .layer = &layer});
    // The scroll value is the signed lower half of a line's 32-bit entry; the cast drops the upper
    // half, which the function must not change.
    auto scroll = [&](int line) {
        return static_cast<std::int16_t>(
            memory_->vdc32(layer.lineTable + 4u * static_cast<std::uint32_t>(line)));
    };
    // Line k gets −((k − 16) × 0xB000 >> 16), and so does line 223 − k.
    EXPECT_EQ(scroll(0), 11);  // −(−16 × 0.6875) = 11
    EXPECT_EQ(scroll(223), 11);
    EXPECT_EQ(scroll(16), 0);
    EXPECT_EQ(scroll(95), -54);  // −floor(79 × 0.6875)
    EXPECT_EQ(scroll(128), -54);
    EXPECT_EQ(memory_->vdc32(layer.lineTable) >> 16, 0xABCDu);  // the other half kept
    EXPECT_EQ(ScrollChase, 0);
    reports_.clear();
    // Without a layer there is no line table to write, so the call must report it.
    arcade::GetFunctionProcess(26)({.value = 0, .layer = nullptr});
    EXPECT_FALSE(reports_.empty());
}

TEST_F(FuncTest, IntroTextRevealsRowByRow) {
    Script s;
    // Two characters to a word, the first in the high byte. A zero byte ends a row, and the last
    // word is an empty row.
    s.label("text").word('A' << 8 | 'B').word('C' << 8 | 0).word('D' << 8 | 0).word(0);
    arcade::Actv* task = Idle();
    Load(s);
    Task(task).LocalWork[2] = static_cast<std::int32_t>(s.at("text"));
    Call(task, kFncStgDemoStringInit, 0);
    StgDemoStringCnt = 4;  // A B C settled before 1; the newest letters 1-4
    // Settled letters are collected in StgDemoString and the newest ones stand alone in
    // StgDemoChar. At count 4, A has settled while B, C and D are still new.
    Call(task, kFncStgDemoString, 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(StgDemoString[0].data())), "A");
    EXPECT_EQ(StgDemoChar[0][0], 'B');
    EXPECT_EQ(StgDemoChar[1][0], 'C');
    EXPECT_EQ(StgDemoChar[2][0], 'D');
    EXPECT_EQ(Task(task).LocalWork[1], 1);  // all three rows reached their ends
    arcade::StringValueInawake();

    Task(task).LocalWork[1] = 0;
    StgDemoStringCnt = 1;
    Call(task, kFncStgDemoString, 2);
    EXPECT_EQ(StgDemoString[0][0], 0);
    EXPECT_EQ(Task(task).LocalWork[1], 0);  // D is not reached yet
    arcade::StringValueInawake();
}

}  // namespace
}  // namespace game::seqtest
