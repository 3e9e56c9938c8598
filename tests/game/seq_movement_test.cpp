// The movement operations: positions over frames, speed changes, moves to a point, bounces, reflections,
// turns toward a player and the out area.
#include <gtest/gtest.h>

#include <cstdint>

#include "arcade/fixed.h"
#include "game/player.h"
#include "game/seq/movement.h"
#include "game/seq/task.h"
#include "seq_script.h"

namespace game::seqtest {
namespace {

using SeqMovementTest = SeqWorld;

// Shifts as unsigned so that a negative pixel count gives the right two's complement pattern
// without left-shifting a negative int. Px(100) is 0x640000 in 16.16.
constexpr arcade::Fixed Px(int pixels) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(pixels) << 16);
}

// Appends an operation that stores v in GlobalWork[n]. The tests poll that global to learn in
// which frame a script got past a given point.
Script& Mark(Script& s, int n, std::int64_t v) {
    return s.op("CalcWorkCode", {Calc(kCalcSet, kValueGlobal, kValueImmediate), n, v});
}

TEST_F(SeqMovementTest, SpeedSixteenAtAngle64MovesOnePixelAFrameTowardPlusX) {
    Script s;
    s.label("main").op("AngleSetCode", {64}).op("SpeedSetCode", {16}).wait(1000);
    arcade::Actv* task = Start(s);
    // Start creates the task but runs none of its script, so a position written here is in place
    // before the first operation executes. The thread holds 16.16 positions; the task's x and y
    // are the whole pixels that the move derives from them.
    Main(task).x = Px(100);
    Main(task).y = Px(50);
    for (int frame = 1; frame <= 5; ++frame) {
        Frame();
        EXPECT_EQ(Task(task).x, 100 + frame);
        EXPECT_EQ(Task(task).y, 50);
        EXPECT_EQ(Task(task).dx, frame == 1 ? 101 : 1);  // the first move counts from the zeroed start
    }
    EXPECT_EQ(Main(task).speed, 1 << 16);
}

// An interval of n means the speed holds for n frames, counted from the frame that starts the
// change, and then moves by one step. Going up, 16 lasts four frames, then 24, then 32. Going down
// from 32 to 14 by 8, the values are 24 and 16, and the last step stops at 14 because 8 would pass
// the target.
TEST_F(SeqMovementTest, SpeedChangesStepUntilTheirTargetAndStop) {
    struct Case {
        const char* name;
        const char* op;
        int from, target, interval, step;
        std::vector<int> speedWords;  // after each frame from the one that started the change
    };
    const Case cases[] = {
        {"up", "SpeedChangeCode", 16, 32, 4, 8, {16, 16, 16, 16, 24, 24, 24, 24, 32, 32, 32}},
        {"down", "SpeedChange2Code", 32, 14, 2, 8, {32, 32, 24, 24, 16, 16, 14, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reinitialises the pool so that the previous case's task does not go on running beside
        // this one.
        arcade::ActvInit();
        Script s;
        s.label("main").op("SpeedSetCode", {c.from}).op(c.op, {c.target, c.interval, c.step}).wait(1000);
        arcade::Actv* task = Start(s);
        for (std::size_t frame = 0; frame < c.speedWords.size(); ++frame) {
            Frame();
            EXPECT_EQ(Main(task).speed, c.speedWords[frame] << kSpeedWordShift) << frame;
        }
        // The change runs as an extra task function on the same activity. Once the target is
        // reached it must be gone, or it would go on acting on a speed that later operations set.
        EXPECT_EQ(arcade::ActvChkTask(task, &SpeedChangeTask), nullptr);
    }
}

// Both changes start in the first frame, and the second has to push out the first. The speed
// starts at 0 and the interval is 1, so after two more frames a lone step of 2 gives 4, while both
// running together would give 6. The wait of 3 then ends, and SpeedSetCode has to stop the change
// as well as write 5.
TEST_F(SeqMovementTest, SetSpeedEndsASpeedChangeAndANewChangeReplacesTheOld) {
    Script s;
    s.label("main").op("SpeedChangeCode", {100, 1, 1}).op("SpeedChangeCode", {100, 1, 2}).wait(3);
    s.op("SpeedSetCode", {5}).wait(1000);
    arcade::Actv* task = Start(s);
    int changes = 0;
    // Counts into the same total before and after the first frame. A sum of 1 therefore also shows
    // that no change was attached before the script ran.
    for (int i = 0; i < task->taskCount; ++i) changes += task->task[i].fn == &SpeedChangeTask ? 1 : 0;
    Frame();
    for (int i = 0; i < task->taskCount; ++i) changes += task->task[i].fn == &SpeedChangeTask ? 1 : 0;
    EXPECT_EQ(changes, 1);
    Frame(2);
    EXPECT_EQ(Main(task).speed, 4 << kSpeedWordShift);  // two frames of step 2
    Frame();
    EXPECT_EQ(Main(task).speed, 5 << kSpeedWordShift);
    EXPECT_EQ(arcade::ActvChkTask(task, &SpeedChangeTask), nullptr);
}

// The bytes are margins in the order left, top, right, bottom, measured outward from a 224 by 320
// area. 0x01020304 gives left −1, top −2, right 224 + 3 = 227 and bottom 320 + 4 = 324. An operand
// of 0 turns the removal off by clearing kRemoveOutside.
TEST_F(SeqMovementTest, TheOutAreaIsReadFromFourBytes) {
    Script s;
    s.label("main").op("OutAreaSetCode", {0x20202020}).wait(1).op("OutAreaSetCode", {0x01020304}).wait(1);
    s.op("OutAreaSetCode", {0}).wait(100);
    arcade::Actv* task = Start(s);
    Frame();
    EXPECT_EQ(Task(task).outArea.left, -32);
    EXPECT_EQ(Task(task).outArea.top, -32);
    EXPECT_EQ(Task(task).outArea.right, 256);
    EXPECT_EQ(Task(task).outArea.bottom, 352);
    EXPECT_NE(Task(task).taskFlags & kRemoveOutside, 0);
    Frame();
    EXPECT_EQ(Task(task).outArea.left, -1);
    EXPECT_EQ(Task(task).outArea.top, -2);
    EXPECT_EQ(Task(task).outArea.right, 227);
    EXPECT_EQ(Task(task).outArea.bottom, 324);
    Frame();
    EXPECT_EQ(Task(task).taskFlags & kRemoveOutside, 0);
}

// Speed 32 is 2 pixels a frame, and the target lies 1 pixel away in x and 2 in y. The operation
// then neither halts the thread nor attaches MoveTraceTask, so the mark is written within the same
// frame.
TEST_F(SeqMovementTest, AMoveToAPointWithinOneStepContinuesInTheSameOperation) {
    Script s;
    s.label("main").op("SpeedSetCode", {32}).op("MoveTraceCode", {101, 52});
    Mark(s, 0, 1);
    s.wait(100);
    arcade::Actv* task = Start(s);
    Main(task).x = Px(100);
    Main(task).y = Px(50);
    Frame();
    EXPECT_EQ(GlobalWork[0], 1);
    EXPECT_EQ(Main(task).flags & threadflag::kHalted, 0);
    EXPECT_EQ(arcade::ActvChkTask(task, &MoveTraceTask), nullptr);
}

// The operation aims the thread itself, attaches MoveTraceTask and sets kHalted, which holds back
// the mark until arrival. The speed is not cleared on arrival, which is why y still moves from 78
// to 80 in the frame that writes the mark.
TEST_F(SeqMovementTest, AMoveToAPointHaltsTheScriptUntilItArrives) {
    Script s;
    s.label("main").op("SpeedSetCode", {32}).op("MoveTraceCode", {100, 80});
    Mark(s, 0, 1);
    s.wait(100);
    arcade::Actv* task = Start(s);
    Main(task).x = Px(100);
    Main(task).y = Px(50);
    Frame();
    EXPECT_EQ(Main(task).angle, 0);  // straight up
    EXPECT_NE(Main(task).flags & threadflag::kHalted, 0);
    int frames = 1;
    // The limit of 40 frames turns a move that never arrives into a failed expectation instead of
    // an endless loop.
    while (GlobalWork[0] == 0 && frames < 40) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 15);        // 2 pixels a frame: within one step of 80 after 14 moves
    EXPECT_EQ(Task(task).y, 80);  // 78 at the arrival, then this frame's move
    EXPECT_EQ(arcade::ActvChkTask(task, &MoveTraceTask), nullptr);
    EXPECT_TRUE(reports_.empty());
}

// The script sets no speed, so the thread still has 0 and could never reach the point. The
// operation has to report this.
TEST_F(SeqMovementTest, AMoveWithoutSpeedIsReported) {
    Script s;
    s.label("main").op("MoveTraceCode", {100, 80}).wait(100);
    Start(s);
    Frame();
    EXPECT_TRUE(Reported("Speed <= 0"));
}

// Angles run 256 to the turn, with 0 toward +y and 64 toward +x. A side edge mirrors x, turning a
// into 256 − a (160 becomes 96); a y limit turns a into 128 − a, modulo 256 (100 becomes 28).
TEST_F(SeqMovementTest, ABounceTurnsAtTheEdgeItWouldCross) {
    struct Case {
        int angle;
        int x, y;
        int turned;
    };
    // Rectangle (8, 8)-(200, 300); 4 pixels a frame.
    const Case cases[] = {
        {160, 11, 100, 96},   // left edge, moving to −x
        {32, 197, 100, 224},  // right edge, moving to +x
        {100, 100, 11, 28},   // top (the low y limit), moving to −y
        {16, 100, 297, 112},  // bottom (the high y limit), moving to +y
        {64, 11, 100, 64},    // moving away from the left edge: no turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        arcade::ActvInit();
        Script s;
        s.label("main")
            .op("AngleSetCode", {c.angle})
            .op("SpeedSetCode", {64})
            .op("BoundAreaCode", {8, 8, 200, 300});
        s.wait(1000);
        arcade::Actv* task = Start(s);
        Main(task).x = Px(c.x);
        Main(task).y = Px(c.y);
        // One frame is not enough for every case. At 4 pixels on a diagonal, x changes by about
        // 2.8, so the first case goes from 11 to about 8.2 and would cross the edge at 8 with its
        // next move.
        Frame(2);
        EXPECT_EQ(Main(task).angle, c.turned);
    }
}

// Each nibble of the mode word picks the source of one coordinate, the high one for x and the low
// one for y. Here 0 takes the operand as it stands, 9 reads LocalWork and A reads GlobalWork. So
// 0x90 with 3 and 40 gives x = LocalWork[3] = 30 and y = 40, and 0x0A with −5 and 1 adds −5 and
// GlobalWork[1] = −7.
TEST_F(SeqMovementTest, PositionsSetAndAddedThroughValueModes) {
    Script s;
    s.label("main").op("PosSetCode", {0x90, 3, 40}).wait(1);
    s.op("PosAddCode", {0x0A, -5, 1}).wait(100);
    arcade::Actv* task = Start(s);
    Task(task).LocalWork[3] = 30;
    GlobalWork[1] = -7;
    // The extra half pixel shows that setting a position replaces the fraction too: x must end at
    // exactly Px(30).
    Main(task).x = Px(10) + 0x8000;
    Frame();
    EXPECT_EQ(Task(task).x, 30);
    EXPECT_EQ(Task(task).y, 40);
    EXPECT_EQ(Main(task).x, Px(30));
    EXPECT_EQ(Task(task).dx, 20);  // from the thread's 10
    EXPECT_EQ(Task(task).dy, 40);
    Frame();
    EXPECT_EQ(Task(task).x, 25);
    EXPECT_EQ(Task(task).y, 33);
    EXPECT_EQ(Task(task).dx, -5);
    EXPECT_EQ(Task(task).dy, -7);
    EXPECT_EQ(arcade::AnmObjBuf[Task(task).object].x, 25);
}

// The child takes the master's 16.16 position plus the offset, so the master's quarter pixel
// carries over: 100.25 + 10 = 110.25. A task without a master uses the operands as the position
// itself.
TEST_F(SeqMovementTest, AnAppearPointIsRelativeToTheMaster) {
    Script s;
    s.label("idle").wait(1000);
    s.label("child").op("AppearPointCode", {10, -20}).wait(1000);
    Load(s);
    arcade::Actv* master = SequenceAwake(kAwakeRoot, s.at("idle"));
    Main(master).x = Px(100) + 0x4000;
    Main(master).y = Px(200);
    // SequenceAwake links the new task to the activity in NowActv, so the master has to be current
    // while the child is made.
    arcade::NowActv = master;
    arcade::Actv* child = SequenceAwake(kSeqPlain, s.at("child"));
    arcade::NowActv = nullptr;
    // A leftover offset in another thread of the child. The operation has to zero it along with
    // placing the main thread.
    ThreadOf(*child, 2).x = Px(9);
    arcade::Actv* root = SequenceAwake(kAwakeRoot, s.at("child"));
    Frame();
    EXPECT_EQ(Main(child).x, Px(110) + 0x4000);
    EXPECT_EQ(Task(child).x, 110);
    EXPECT_EQ(Task(child).y, 180);
    EXPECT_EQ(ThreadOf(*child, 2).x, 0);
    EXPECT_EQ(Task(root).x, 10);
    EXPECT_EQ(Task(root).y, -20);
}

// The operands are radius, angle and first register; x goes to that register and y to the next. An
// angle of 0x8001 names LocalWork[1], and 0x8040 takes the thread's own angle. Radius 10 at angle
// 64 from (50, 60) gives (60, 60). A pair starting at 23 would need register 24, so it is reported
// and nothing is written.
TEST_F(SeqMovementTest, SpinPointWritesTwoRegisters) {
    Script s;
    s.label("main").op("SpinPointCode", {10, 64, 4}).op("SpinPointCode", {8, 0x8001, 6});
    s.op("SpinPointCode", {8, 0x8040, 8}).op("SpinPointCode", {8, 0, 23}).wait(100);
    arcade::Actv* task = Start(s);
    Task(task).x = 50;
    Task(task).y = 60;
    Task(task).LocalWork[1] = 0x180;  // angle 128 in its low byte
    Main(task).angle = 192;
    // Calls the interpreter directly instead of running a frame. No move step follows, so the
    // task's x and y set by hand stay the centre of the circle.
    arcade::NowActv = task;
    Action();
    arcade::NowActv = nullptr;
    EXPECT_EQ(Task(task).LocalWork[4], 60);
    EXPECT_EQ(Task(task).LocalWork[5], 60);
    EXPECT_EQ(Task(task).LocalWork[6], 50);
    EXPECT_EQ(Task(task).LocalWork[7], 52);  // 60 − 8
    EXPECT_EQ(Task(task).LocalWork[8], 42);  // the thread's angle: toward −x
    EXPECT_EQ(Task(task).LocalWork[9], 60);
    EXPECT_EQ(Task(task).LocalWork[23], 0);
    EXPECT_TRUE(Reported("Illegal LocalWork No"));
}

TEST_F(SeqMovementTest, ReflectAimsAtOrMirrorsAgainstThePlayer) {
    struct Case {
        const char* name;
        // Bit 0x4 aims at the point, 0x2 mirrors in x, 0x1 mirrors in y, and 0x8 reverses the
        // sense from toward to away. Mirroring in x turns 64 into 256 − 64 = 192, and happens when
        // the thread heads the wrong way.
        int flags, angle;
        int expected;
    };
    // The thread at (100, 100), the player at (60, 100) (left of it) or none.
    const Case cases[] = {
        {"aim", 0x4, 0, 192},
        {"aim away", 0xC, 0, 64},
        {"toward: moving away in x is mirrored", 0x2, 64, 192},
        {"toward: moving toward in x stays", 0x2, 192, 192},
        {"away: moving toward in x is mirrored", 0xA, 192, 64},
        {"toward in y: level with the point, nothing", 0x1, 32, 32},
    };
    // The player pointer is a global that outlives the test, so it is put back after the loop.
    // EXPECT failures do not return early, so the restore still runs.
    _player* const saved = Player1;
    Player1 = &Player[0];
    Player[0] = _player{};
    Player[0].x = Px(60);
    Player[0].y = Px(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arcade::ActvInit();
        Script s;
        s.label("main").op("AngleSetCode", {c.angle}).op("ReflectCode", {c.flags, 0, 0}).wait(100);
        arcade::Actv* task = Start(s);
        Main(task).x = Px(100);
        Main(task).y = Px(100);
        Frame();
        EXPECT_EQ(Main(task).angle, c.expected);
        EXPECT_EQ(Main(task).vx, arcade::DMul(arcade::Sin(c.expected), Main(task).speed));
    }
    Player1 = saved;
    Player[0] = _player{};
}

// With no player in play the turns aim at (112, 80): from (112, 40) that is angle 0.
class SeqTurnTest : public SeqWorld {
  protected:
    // The base fixture resets the pool and the sequence globals but not the players, so they are
    // blanked here. A player left over from another test would change the point that the turns aim
    // at.
    void SetUp() override {
        SeqWorld::SetUp();
        for (_player& p : Player) p = _player{};
    }
    // Runs a single turn operation with the task 40 pixels below its target in y and returns the
    // thread's angle. LocalWork[2] gets the same angle with extra high bits, 0x364 for 100, to
    // show that the low byte is what counts as the angle. Its value afterwards goes to register_.
    int Turn(const char* op, std::initializer_list<Arg> operands, int angle) {
        arcade::ActvInit();
        Script s;
        s.label("main").op("AngleSetCode", {angle}).op(op, operands).wait(100);
        arcade::Actv* task = Start(s);
        Task(task).x = 112;
        Task(task).y = 40;
        Task(task).LocalWork[2] = 0x300 | angle;
        arcade::NowActv = task;
        Action();
        arcade::NowActv = nullptr;
        register_ = Task(task).LocalWork[2];
        return Main(task).angle;
    }
    std::int32_t register_ = 0;
};

// The second operand, −1, selects the thread's own angle. The target is 0, so 250 is 6 away going
// up through 256 and steps to 254, while 100 steps down to 96. Bit 0x8000 of the step lets a
// remainder smaller than the step close completely.
TEST_F(SeqTurnTest, TurnToJKStepsTowardThePlayerOrSnaps) {
    const struct {
        int step, angle, expected;
    } cases[] = {
        {4, 3, 3},           // closer than a step: no turn
        {0x8000 | 4, 3, 0},  // ... unless it snaps
        {4, 100, 96},        // the short way round is down
        {4, 20, 16},        {4, 250, 254},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.angle);
        EXPECT_EQ(Turn("TurnToJK", {c.step, -1, 0}, c.angle), c.expected);
    }
}

// A second operand of 2 turns LocalWork[2] and leaves the thread alone; the result, 96, no longer
// has the high bits. A rejected register number must leave the register at its old 0x364.
TEST_F(SeqTurnTest, TurnToJKTurnsARegisterWhenAsked) {
    EXPECT_EQ(Turn("TurnToJK", {4, 2, 0}, 100), 100);  // the thread's angle stays
    EXPECT_EQ(register_, 96);
    // Reports pile up over a test, so the list is emptied before each check to keep an earlier
    // message from satisfying it.
    reports_.clear();
    EXPECT_EQ(Turn("TurnToJK", {4, 24, 0}, 100), 100);
    EXPECT_TRUE(Reported("Set LocalWorkNo is too big"));
    EXPECT_EQ(register_, 0x300 | 100);
    reports_.clear();
    Turn("TurnToJK", {4, -1, 6}, 100);
    EXPECT_TRUE(Reported("Set JkMode is Illegal"));
}

// The last two operands are the start and the width of the allowed window. With base 32, an angle
// of 40 steps to 36, but 33 would reach 29 and is held at 32.
TEST_F(SeqTurnTest, TurnToJKLimitStaysInsideItsWindow) {
    const struct {
        int step, angle, base, width, expected;
    } cases[] = {
        {4, 40, 32, 96, 36},                        // toward the player, which is outside the window
        {4, 33, 32, 96, 32},                        // clamped at the window's start
        {4, 210, 200, 40, 214},                     // the player inside the window: toward it
        {4, 2, 0, 64, 2},                           // closer than a step
        {0x8000 | 4, 2, 0, 64, 0},                  // ... snapping
        {4, 40, static_cast<int>(Reg(5)), 96, 36},  // the base from a register (LocalWork[5] = 32)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.base << " " << c.width);
        arcade::ActvInit();
        Script s;
        s.label("main")
            .op("AngleSetCode", {c.angle})
            .op("TurnToJKLimit", {c.step, -1, 0, c.base, c.width})
            .wait(100);
        arcade::Actv* task = Start(s);
        Task(task).x = 112;
        Task(task).y = 40;
        // Only the low byte of the register serves as the base: 0x120 stands for 0x20, which is
        // 32.
        Task(task).LocalWork[5] = 0x120;
        arcade::NowActv = task;
        Action();
        arcade::NowActv = nullptr;
        EXPECT_EQ(Main(task).angle, c.expected);
    }
}

}  // namespace
}  // namespace game::seqtest
