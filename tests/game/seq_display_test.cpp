// The display operations: animation kinds and blinking, flips, sprite priority groups, faults that must
// consume their operands, and the ending's clear-time row.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arcade/anmobj.h"
#include "arcade/text.h"
#include "arcade/vdc.h"
#include "game/rank.h"
#include "game/seq/display.h"
#include "game/seq/task.h"
#include "seq_script.h"
#include "video/memory.h"

namespace game::seqtest {
namespace {

// Fixture that gives each test its own video memory on top of the scripted world. Scripts run as
// real tasks, and the checks read back the task's display object, the shared text object list and
// the video registers, so a test sees what an operation left behind and not just that it ran.
class DisplayTest : public SeqWorld {
  protected:
    void SetUp() override {
        SeqWorld::SetUp();
        memory_ = std::make_unique<video::Memory>();
        arcade::AttachVideoMemory(memory_.get());
    }
    // Detaches the memory while memory_ still owns it. The buffer is freed only when the fixture
    // is destroyed, so the arcade layer never holds a pointer to freed memory.
    void TearDown() override {
        arcade::AttachVideoMemory(nullptr);
        SeqWorld::TearDown();
    }
    // A plain task (it has a display object) that runs `s` from "main" in its first frame.
    arcade::Actv* Plain(Script& s) {
        // The one frame run here is the script's first, so a later Frame() in a test resumes after
        // the script's first wait.
        arcade::Actv* task = Start(s, "main", kAwakeRoot);
        Frame();
        return task;
    }
    // Looks the object up by the index stored in the task. The reference is to a shared buffer
    // slot, so it speaks for this task only while the task keeps that object.
    arcade::AnmObj& ObjOf(arcade::Actv* task) { return arcade::AnmObjBuf[Task(task).object]; }

    std::unique_ptr<video::Memory> memory_;
};

// Writes 7 to GlobalWork[0]. Placed straight after the operation under test, it runs only if that
// operation left the script position on the next opcode, so the 7 proves that the right number of
// operands was consumed.
Script& Marker(Script& s) {
    return s.op("CalcWorkCode", {Calc(kCalcSet, kValueGlobal, kValueImmediate), 0, 7});
}

// A negative speed makes the object blink: each call shows one parity and the next call shows the
// other. The script issues -3, -3 and then 3 in successive frames, so the shown bits go from one
// parity to the opposite one and finally to both.
TEST_F(DisplayTest, AnimationSpeedPicksTheShownParities) {
    constexpr std::uint16_t kShow = arcade::objflag::kShowOdd | arcade::objflag::kShowEven;
    Script s;
    s.label("main").op("AnmSetDispCode", {"pic", -3, 5, 2}).wait(1);
    s.op("AnmSetDispCode", {"pic", -3, 5, 2}).wait(1);
    s.op("AnmSetDispCode", {"pic", 3, 5, 0}).wait(100);
    s.label("pic").word(0);
    arcade::Actv* task = Plain(s);
    const arcade::AnmObj& obj = ObjOf(task);
    // Which parity comes first is left open. The two checks below only demand exactly one of the
    // two bits: not both and not none.
    const std::uint16_t first = obj.flags & kShow;
    EXPECT_NE(first, kShow);
    EXPECT_NE(first, 0);
    EXPECT_EQ(obj.flags & arcade::objflag::kModeMask, 0xA00);
    EXPECT_EQ(obj.frameCount, 3);  // the speed's magnitude
    EXPECT_EQ(obj.flags & arcade::objflag::kHidden, 0);
    Frame();
    EXPECT_EQ(obj.flags & kShow, kShow & ~first);  // the other parity on the next blinking call
    Frame();
    EXPECT_EQ(obj.flags & kShow, kShow);
    EXPECT_EQ(obj.flags & arcade::objflag::kModeMask, 0x200);
    EXPECT_EQ(Task(task).animData, s.at("pic"));
}

// Word 1 flips horizontally, 2 vertically, 3 both ways, and 0 or 4 leaves no flip.
TEST_F(DisplayTest, FlipWordsSetBothOneOrNoFlip) {
    struct Case {
        int word;
        std::uint8_t flips;
    };
    const Case cases[] = {{1, arcade::objhard::kFlipH},
                          {2, arcade::objhard::kFlipV},
                          {3, arcade::objhard::kFlips},
                          {0, 0},
                          {4, 0}};
    for (const Case& c : cases) {
        Script s;
        // Word 3 is set first so that both flip bits are on before the tested word. An operation
        // that only added bits would leave 3 in place and fail for 1, 2, 0 and 4.
        s.label("main").op("AnmInvSetCode", {3}).op("AnmInvSetCode", {c.word}).wait(100);
        arcade::Actv* task = Plain(s);
        EXPECT_EQ(ObjOf(task).hard & arcade::objhard::kFlips, c.flips) << "word " << c.word;
    }
}

// Each register holds two groups, the even one in the high nibble. Group 0 with priority 5 turns
// 0xAB into 0x5B, group 1 turns it into 0xA5, and group 3 with priority 6 turns 0xCD into 0xC6.
// Group 4 has no nibble, so both registers keep their values.
TEST_F(DisplayTest, GroupPriorityWritesOnlyItsNibble) {
    struct Case {
        int group;
        int priority;
        std::uint8_t e8;
        std::uint8_t e9;
    };
    const Case cases[] = {
        {0, 5, 0x5B, 0xCD}, {1, 5, 0xA5, 0xCD}, {2, 6, 0xAB, 0x6D}, {3, 6, 0xAB, 0xC6}, {4, 5, 0xAB, 0xCD}};
    for (const Case& c : cases) {
        // Four different nibbles are loaded before every case, so a write to a wrong one shows up.
        memory_->reg(video::reg::kSpritePriority01) = 0xAB;
        memory_->reg(video::reg::kSpritePriority23) = 0xCD;
        Script s;
        s.label("main").op("GroupPrtObj", {c.group, c.priority});
        Marker(s).wait(100);
        Plain(s);
        EXPECT_EQ(memory_->reg(video::reg::kSpritePriority01), c.e8) << "group " << c.group;
        EXPECT_EQ(memory_->reg(video::reg::kSpritePriority23), c.e9) << "group " << c.group;
        EXPECT_EQ(GlobalWork[0], 7);
        // Cleared so that the 7 from this case cannot satisfy the marker check of the next one.
        GlobalWork[0] = 0;
    }
    EXPECT_TRUE(Reported("Group No Illegal"));
}

// An operand outside its table is reported; the operation consumes its operands and changes nothing.
TEST_F(DisplayTest, FaultsConsumeTheirOperandsAndChangeNothing) {
    struct Case {
        std::string op;
        std::vector<Arg> args;
        std::string report;
    };
    // The EndingDispCode rows each put a single operand out of range (stage 16, kind 3, shade 8)
    // and keep the others valid, so the report names the operand that was refused.
    const std::vector<Case> cases = {
        {"ChangeShadeObj", {8}, "Shade Level Illegal"},
        {"HardObjPriorityCode", {4}, "Illegal Priority"},
        {"JikiPrtChangeCode", {128}, "Too large JikiPrt"},
        {"BombPrtChangeCode", {200}, "Too large BombPrt"},
        {"UnderSubPrtCode", {128}, "Priority Value is Illegal"},
        {"KanjiPrint2", {24, 0, 0, 0}, "Set LocalWorkNo is too big"},
        {"AnmAngleChangeCode", {"main", 256, 24}, "Illegal Local No"},
        {"EndingDispCode", {16, 0, 0, 10, 10}, "Stage is Too Big !"},
        {"EndingDispCode", {0, 3, 0, 10, 10}, "Disp kind Illegal !"},
        {"EndingDispCode", {0, 0, 8, 10, 10}, "Shade Group Illegal !"},
        {"SyncBgChangeCharCode", {"main", 0, 0, 16}, "SyncSeq No Illegal"},
    };
    for (const Case& c : cases) {
        reports_.clear();
        GlobalWork[0] = 0;
        // Three different non-zero values, so that a fault which still stored its operand, a zero
        // or a neighbour's value would be noticed below.
        arcade::PrtJiki = 40;
        UnderBombAnmPrt = 30;
        arcade::UnderSubAnmPrt = 20;
        Script s;
        s.label("main");
        // Spells the operands out by count. The default branch reads args[4] and so fits five
        // operands only; a case with two, or with more than five, needs its own branch.
        switch (c.args.size()) {
            case 1:
                s.op(c.op, {c.args[0]});
                break;
            case 3:
                s.op(c.op, {c.args[0], c.args[1], c.args[2]});
                break;
            case 4:
                s.op(c.op, {c.args[0], c.args[1], c.args[2], c.args[3]});
                break;
            default:
                s.op(c.op, {c.args[0], c.args[1], c.args[2], c.args[3], c.args[4]});
                break;
        }
        Marker(s).wait(100);
        // StrBlankPtr falls by one for each text object taken, so an unchanged value means that
        // nothing was printed.
        const int textsBefore = arcade::StrBlankPtr;
        arcade::Actv* task = Plain(s);
        EXPECT_TRUE(Reported(c.report)) << c.op;
        EXPECT_EQ(GlobalWork[0], 7) << c.op << " did not consume its operands";
        EXPECT_EQ(arcade::StrBlankPtr, textsBefore) << c.op << " printed";
        EXPECT_EQ(ObjOf(task).shade, 0) << c.op;
        EXPECT_EQ(ObjOf(task).hard & arcade::objhard::kPriorityMask, 1) << c.op;
        EXPECT_EQ(arcade::PrtJiki, 40);
        EXPECT_EQ(UnderBombAnmPrt, 30);
        EXPECT_EQ(arcade::UnderSubAnmPrt, 20);
        arcade::dismiss(task);
    }
}

// The sprite attributes the frame's text objects lay out, from a clean attribute region.
std::vector<video::SpriteAttribute> LaidOut(video::Memory& memory) {
    // Layout starts at entry 2 and StringManager advances Atb_Cnt, so the loop below reads just
    // the entries written by this call.
    arcade::Atb_Cnt = 2;
    arcade::StringManager();
    std::vector<video::SpriteAttribute> out;
    for (std::size_t e = 2; e < arcade::Atb_Cnt; ++e) out.push_back(memory.attribute(e));
    // Gives the text objects back after reading. The next prints then take entries from the top of
    // BufBlank again, which the hand-printed row relies on.
    arcade::StringValueInawake();
    return out;
}

// Compares all four attribute words in order. The size check comes first, so the loop never
// indexes past the shorter list.
bool Same(const std::vector<video::SpriteAttribute>& a, const std::vector<video::SpriteAttribute>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].vertical != b[i].vertical || a[i].horizontal != b[i].horizontal || a[i].tile != b[i].tile ||
            a[i].width != b[i].width)
            return false;
    return true;
}

// Prints the time 3'25" through the script, checks its five objects, then prints the same row by
// hand and expects identical sprite attributes.
TEST_F(DisplayTest, EndingTimeRowShowsMinutesAndSecondsWithTheirMarks) {
    constexpr int kStage = 2;
    ClearTimeDisp.fill(0);
    // Each stage owns three consecutive entries: minutes, tens of seconds and seconds. Stage 2
    // therefore uses entries 6, 7 and 8.
    ClearTimeDisp[3 * kStage] = 3;
    ClearTimeDisp[3 * kStage + 1] = 2;
    ClearTimeDisp[3 * kStage + 2] = 5;
    Script s;
    s.label("main").op("EndingDispCode", {kStage, 0, 3, 100, 200}).wait(100);
    Plain(s);
    // Five objects: three values and the two marks, each with the row's shade and hardware priority 2.
    ASSERT_EQ(arcade::StrBlankPtr, arcade::kAnmObjCount - 1 - 5);
    // Offsets from the row's x of 100: a digit advances by 8 and the minute mark by 6, giving 0,
    // 8, 14, 22 and 30.
    const int xs[] = {100, 108, 114, 122, 130};
    for (int k = 0; k < 5; ++k) {
        // Text objects are handed out from the top of BufBlank downwards, so k = 0 is the first
        // one printed, the minutes digit.
        const arcade::AnmObj& obj =
            arcade::AnmObjBuf[arcade::BufBlank[static_cast<std::size_t>(arcade::kAnmObjCount - 1 - k)]];
        EXPECT_EQ(obj.x, xs[k]);
        EXPECT_EQ(obj.y, 200);
        EXPECT_EQ(obj.shade, 0x30);
        EXPECT_EQ(obj.hard & arcade::objhard::kPriorityMask, 2);
    }
    // Must follow the object checks above, because LaidOut releases the text objects once it has
    // read their attributes.
    const std::vector<video::SpriteAttribute> row = LaidOut(*memory_);
    ASSERT_FALSE(row.empty());

    // The same row printed by hand from the digits 3, 2, 5.
    const std::int16_t three = 3, two = 2, five = 5;
    arcade::ValuePrintDecW(&three, 100, 200, 2);
    arcade::StringPrint("'", 108, 200);
    arcade::ValuePrintDecW(&two, 114, 200, 2);
    arcade::ValuePrintDecW(&five, 122, 200, 2);
    arcade::StringPrint("\"", 130, 200);
    // The hand-printed objects need hardware priority 2 like the scripted ones before they are
    // laid out and compared.
    for (int k = 0; k < 5; ++k)
        arcade::AnmHardPrtSet(arcade::BufBlank[static_cast<std::size_t>(arcade::kAnmObjCount - 1 - k)], 2);
    EXPECT_TRUE(Same(row, LaidOut(*memory_)));
}

}  // namespace
}  // namespace game::seqtest
