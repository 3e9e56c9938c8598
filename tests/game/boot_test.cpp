/*
 * Checks what a start of the program leaves in its globals, video registers and constant tables,
 * and what one pass of the main loop or of a frame step changes. The tests share global state with
 * the code under test: they preset inputs, modes or registers, make a call such as GameMain,
 * VDC_Init or MainLoop, then read the same globals back. For the frame steps, a summoned task
 * copies what it sees into g_seen during the frame, since the state after the call would not show
 * the order in which the managers ran.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/input.h"
#include "arcade/settings.h"
#include "arcade/vdc.h"
#include "game/boot.h"
#include "game/gamedata.h"
#include "game/hiscore.h"
#include "game/player.h"
#include "machine_fixture.h"

namespace game {
namespace {

using machinetest::Machine;
using machinetest::Report;

using BootTest = Machine;

// Nothing is called before the first checks, so they read the state the fixture's own start left.
// The ranking falls by 1000 points a place: entry 0 holds 15000, entry 3 holds 12000.
TEST_F(BootTest, LeavesTheRankingTheRegionAndTheTestMode) {
    for (std::size_t i = 0; i < kHiScoreEntries; ++i) {
        EXPECT_EQ(HiScorePoint[i], 15000 - 1000 * static_cast<int>(i)) << i;
        EXPECT_EQ(HiScoreChar[i], 1);
        EXPECT_EQ(HiScoreStage[i], 0);
        EXPECT_EQ(HiScoreName[i].code, (std::array<std::int8_t, 3>{30, 30, 30}));
    }
    EXPECT_EQ(National, 2u);
    EXPECT_EQ(SystemTimer, 0u);
    // The extra port reads 0: the operator test is asked for.
    EXPECT_EQ(SystemMode, kSystemTest);

    // With the bit of kExTest set the second start ends in the attract mode, so the operator test
    // is asked for by a clear bit, not by a set one.
    arcade::ExKey = arcade::kExTest;
    GameMain();
    EXPECT_EQ(SystemMode, kSystemIdol);
}

TEST_F(BootTest, BootPalettesReachPaletteRamWithTheFirstFrame) {
    // Palettes hold 16 colours each, so colour 16 + 14 is entry 14 of the second palette. The
    // checks come after a frame step because the boot palettes get to palette RAM there and not in
    // VDC_Init.
    WaitDisplayFrame();
    EXPECT_EQ(vdc().colour(0), 0x21524Au);
    EXPECT_EQ(vdc().colour(6), 0x7B7BFFu);
    EXPECT_EQ(vdc().colour(16), 0x8Au);
    EXPECT_EQ(vdc().colour(16 + 14), 0xBFu);
    // The other palettes stay as VDC_Init left them.
    EXPECT_EQ(vdc().colour(32), 0xFFFFFFFFu);
    EXPECT_EQ(vdc().colour(16 * 255 + 15), 0xFFFFFFFFu);
}

TEST_F(BootTest, DebugOkNeedsButtonsOneToThreeAtBoot) {
    struct Case {
        std::uint8_t key1;
        std::uint16_t debugOk;
    };
    // Bits 1 to 3 must all be set and bit 0 does not matter: 0x0E and 0x0F pass, 0x06 lacks bit 3
    // and 0x0C lacks bit 1. The refused cases follow accepted ones, so they also show that a new
    // start takes the flag back to 0.
    for (const Case c : {Case{0x0E, 1}, Case{0x0F, 1}, Case{0x06, 0}, Case{0x0C, 0}}) {
        arcade::Key1 = c.key1;
        GameMain();
        EXPECT_EQ(arcade::DebugOk, c.debugOk) << int{c.key1};
    }
}

TEST_F(BootTest, VdcInitRegistersPalettesAndClipEntries) {
    for (const std::int16_t videoMode : {0, 1}) {
        vdc() = video::Memory{};
        // The registers start with bits that VDC_Init has to keep, set or clear. From zeroed
        // memory, a plain store and a change of single bits could not be told apart.
        vdc().reg(0xDC) = 0xFF;
        vdc().reg(0xDD) = 0x7F;
        vdc().reg(0xE3) = 0x55;
        arcade::EEPROM_Setting[arcade::setting::kVideoMode] = videoMode;
        arcade::Atb_Cnt = 77;
        VDC_Init();
        EXPECT_EQ(vdc().reg(0xEE), videoMode == 1 ? 0xE0 : 0x20);
        EXPECT_EQ(vdc().reg(0xDC), 0xFE);  // bit 0 cleared, 0x84 set
        EXPECT_EQ(vdc().reg(0xDD), 0xFF);  // the low seven bits kept, bit 7 set
        EXPECT_EQ(vdc().reg(0xE8), 0x35);
        EXPECT_EQ(vdc().reg(0xE9), 0x67);
        EXPECT_EQ(vdc().reg(0xEB), 0x87);
        EXPECT_EQ(vdc().reg(0xFC), 8);
        EXPECT_EQ(vdc().reg(0xF5), 0xFF);
        EXPECT_EQ(vdc().reg(0xE3), 0);
        EXPECT_EQ(vdc().colour(0), 0xFFFFFFFFu);
        EXPECT_EQ(vdc().colour(4095), 0xFFFFFFFFu);
        // A colour takes four bytes, so 4096 colours fill the 16 KB. Colour 4096 is the first one
        // past them and keeps the zero of the fresh memory.
        EXPECT_EQ(vdc().colour(4096), 0u);  // only the first 16 KB
        // The counter starts at 77 and must come back as 2, which leaves attribute entries 0 and 1
        // to the clip entries checked below.
        EXPECT_EQ(arcade::Atb_Cnt, 2);
        for (std::size_t entry : {0u, 1u}) {
            const video::SpriteAttribute a = vdc().attribute(entry);
            EXPECT_EQ(a.vertical, 0xFFF0);
            EXPECT_EQ(a.horizontal, 0xFFF0);
            EXPECT_EQ(a.zoomV, 63);
            EXPECT_EQ(a.zoomH, 63);
            EXPECT_EQ(a.tile, 0);
        }
        EXPECT_EQ(vdc().spriteList(0), 0);
        EXPECT_EQ(vdc().spriteList(1), 0x4000);
    }
    // The setting is a global, so mode 1 from the last pass is taken back here.
    arcade::EEPROM_Setting[arcade::setting::kVideoMode] = 0;
}

TEST_F(BootTest, MainLoopReportsAnUnknownSystemModeAndRunsNothing) {
    // The hook is in place before the first call, so the empty call list below shows that MainLoop
    // did not run the attract machine in the frame that reported the mode.
    testhooks::Hooks().idolLoop = [] { return kSystemGame; };
    SystemMode = kSystemTest;
    EXPECT_EQ(MainLoop(), kSystemIdol);
    EXPECT_EQ(SystemMode, kSystemIdol);
    EXPECT_EQ(reports_, (std::vector<Report>{{"MainLoop", "Unknown SystemMode"}}));
    EXPECT_TRUE(testhooks::Hooks().calls.empty());
    EXPECT_EQ(frames(), 0);

    // The next frame runs the attract machine, whose result becomes the mode.
    EXPECT_EQ(MainLoop(), kSystemGame);
    EXPECT_EQ(testhooks::TakeCalls(), (std::vector<std::string>{"IdolLoop"}));
    EXPECT_EQ(SystemMode, kSystemGame);
}

TEST_F(BootTest, MainLoopRunsTheGameMachineInSystemModeOne) {
    SystemMode = kSystemGame;
    // Starting from GameModeNone makes the change visible: a single pass must take the game
    // machine on to GameModeSelect.
    NowGameMode = GameModeNone;
    EXPECT_EQ(MainLoop(), kSystemGame);
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeSelect));
    EXPECT_TRUE(reports_.empty());
}

// What a task sees of the frame step it runs in.
struct Seen {
    std::uint8_t key1 = 0;
    std::uint16_t nowFrame = 0;
    int tasks = 0;
};
// RecordFrame takes no arguments and returns nothing, so its readings reach the test through this
// global. The test clears it before each kind of step.
Seen g_seen;
void RecordFrame() {
    g_seen.key1 = arcade::Key1;
    g_seen.nowFrame = arcade::NowFrame;
    ++g_seen.tasks;
}

enum class Step { Plain, Play, Demo };

// The two demo bytes matter only for Step::Demo; the other steps ignore them.
void RunStep(Step step, std::uint8_t demo1, std::uint8_t demo2) {
    switch (step) {
        case Step::Plain:
            WaitDisplayFrame();
            break;
        case Step::Play:
            WaitDisplayFrame_G();
            break;
        case Step::Demo:
            WaitDisplayFrame_D(demo1, demo2);
            break;
    }
}

TEST_F(BootTest, EveryFrameStepRunsTheManagersAndEndsTheFrame) {
    for (const Step step : {Step::Plain, Step::Play, Step::Demo}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The pools are set up anew for each kind of step. A recording task left from the previous
        // kind would run as well and push the task count above 3.
        arcade::ActvInit();
        arcade::AnmObjInit();
        PlayerStartupInit();
        g_seen = {};
        arcade::Summon(arcade::ActvEntry{.task = RecordFrame}, nullptr);
        // Visible objects, so that the display objects emit sprite attributes.
        for (int i = 0; i < 5; ++i) {
            const int object = arcade::AnmObjAwake();
            arcade::ObjSet(object, 40 + 20 * i, 100, shiptest::PictureOf(1, 0, 0));
            arcade::ObjDisp(object);
        }
        const int framesBefore = frames();
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t timer = SystemTimer;
            arcade::IOKey1 = static_cast<std::uint8_t>(0x10 + k);
            arcade::IOKey2 = 0x20;
            // Both values are the opposite of what the end of the frame must leave, bit 0 set and
            // the counter at 0, so values left over from the previous frame cannot satisfy the
            // checks.
            vdc().reg(0xDD) = 0;
            V_BlankIn = 5;
            RunStep(step, 0x44, 0x48);
            EXPECT_EQ(SystemTimer, timer + 1);
            // The key manager latched the input and the parity was set before the activities ran.
            EXPECT_EQ(g_seen.key1, 0x10 + k);
            // The parity comes from the timer before it is advanced: with the timer at 7 the task
            // sees 1, although SystemTimer is 8 once the step returns.
            EXPECT_EQ(g_seen.nowFrame, timer & 1);
            EXPECT_EQ(arcade::Atb_Cnt, 2);
            EXPECT_EQ(vdc().reg(0xDD) & 1, 1);
            EXPECT_EQ(V_BlankIn, 0u);
        }
        EXPECT_EQ(g_seen.tasks, 3);
        EXPECT_EQ(frames(), framesBefore + 3);
        EXPECT_GT(arcade::Prt_Cnt, 0) << "the objects were drawn";
        // The recorded bytes are seen only by the player manager; the keys are the host's afterwards.
        EXPECT_EQ(arcade::Key1, 0x12);
        EXPECT_EQ(arcade::Key2, 0x20);
        switch (step) {
            case Step::Plain:
                EXPECT_EQ(Player[0].input, 0);  // no player manager
                break;
            case Step::Play:
                EXPECT_EQ(Player[0].input, 0x12);
                EXPECT_EQ(Player[1].input, 0x20);
                break;
            case Step::Demo:
                EXPECT_EQ(Player[0].input, 0x44);
                EXPECT_EQ(Player[1].input, 0x48);
                break;
        }
    }
}

TEST_F(BootTest, DebugHooksAreEmpty) {
    // The first four calls have no result to check and only need to return; the other two give
    // fixed values.
    FRC_Init();
    FRC_Set();
    NogoDebugerInit();
    NogoDebuger();
    EXPECT_EQ(DebugLoop(), 3);
    EXPECT_EQ(BreakPointCheck(), 0);
}

// The constant sets of GameDataInit, on a constant table whose word i holds 1000 + i.
TEST_F(BootTest, GameDataInitCopiesTheSetOfTheRegion) {
    for (int i = 0; i < 144; ++i)
        arcade::Image().setNe32(ConstTbl + 4 * static_cast<std::uint32_t>(i),
                                1000u + static_cast<std::uint32_t>(i));
    DataAddressInit();
    // DataAddressInit must fill these itself, from words 26 and 136 to 143, because GameDataInit
    // has not yet run on the new table.
    EXPECT_EQ(Player2Dec, 1026);
    EXPECT_EQ(ItemMovePoint[0], 1136);
    EXPECT_EQ(ItemMovePoint[7], 1143);
    struct Case {
        std::uint32_t national;
        std::int32_t decTime, defense0, defense24, accel0, accel7, accel8, accel23, limitWord;
    };
    // An expected value less 1000 is the index of its word. Region 0 takes FireAccel from two
    // separate runs, words 0 to 7 and 53 to 68, while region 2 has one run, 85 to 108. The limit
    // is scaled by 68/100 in integers: word 84 holds 1084, and 1084 * 68 / 100 gives 737.
    for (const Case c : {Case{0, 1027, 1028, 1052, 1000, 1007, 1053, 1068, 1084},
                         Case{2, 1110, 1111, 1135, 1085, 1092, 1093, 1108, 1109}}) {
        National = c.national;
        GameDataInit();
        EXPECT_EQ(DefenseDecTime, c.decTime);
        EXPECT_EQ(Defense[0], c.defense0);
        EXPECT_EQ(Defense[24], c.defense24);
        EXPECT_EQ(FireAccel[0], c.accel0);
        EXPECT_EQ(FireAccel[7], c.accel7);
        EXPECT_EQ(FireAccel[8], c.accel8);
        EXPECT_EQ(FireAccel[23], c.accel23);
        EXPECT_EQ(FireSpeedLimit, c.limitWord * 68 / 100);
    }
    // The speed limit truncates toward zero.
    arcade::Image().setNe32(ConstTbl + 4 * 84, static_cast<std::uint32_t>(-150));
    // The limit of region 0 is in word 84, the one just overwritten. Region 2, left by the loop,
    // would read word 109 instead.
    National = 0;
    GameDataInit();
    EXPECT_EQ(FireSpeedLimit, -102);
}

}  // namespace
}  // namespace game
