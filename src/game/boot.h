// Start-up and the frame: GameMain boots the arcade layer once per game, MainLoop runs one step of the
// machine SystemMode selects, and every step of the game and attract machines ends in one of the three
// frame steps, which run all per-frame managers in a fixed order and hand the finished video memory to
// the host. The frame parity NowFrame, the boot input DebugOk and the extra port ExKey are the runtime's
// (arcade/anmobj.h, arcade/input.h).
#pragma once

#include <cstdint>

namespace game {

// SystemMode values.
enum SystemModeValue : std::int16_t {
    kSystemIdol = 0,  // the attract machine (IdolLoop)
    kSystemGame = 1,  // the game machine (GameLoop)
    kSystemTest = 2,  // left by GameMain when the operator test is asked for; MainLoop does not run it
};

extern std::int16_t SystemMode;
extern std::uint32_t SystemTimer;  // frames run since boot; +1 at the end of each frame step
// Region, 2 since GameMain; it selects the constant set of GameDataInit (0 the first, else the second).
extern std::uint32_t National;
extern std::uint32_t V_BlankIn;  // cleared by every frame step; nothing reads it

// Boots the arcade layer for one game, after the host has attached the video memory and the activity pool.
void GameMain();
// One frame: one step of the machine SystemMode selects; returns the new SystemMode.
int MainLoop();

// The frame steps. WaitDisplayFrame_G serves stage play (players, items and collisions run as well);
// WaitDisplayFrame_D the recorded demo, whose bytes stand in for Key1 and Key2 while PlayerManager runs
// (they are restored after it); WaitDisplayFrame everything else.
void WaitDisplayFrame();
void WaitDisplayFrame_G();
void WaitDisplayFrame_D(std::uint8_t key1, std::uint8_t key2);

// Parts of the boot.
void VDC_Init();

// Debugging hooks of the board, all empty: DebugLoop returns 3 and BreakPointCheck 0.
void FRC_Init();
void FRC_Set();
void NogoDebugerInit();
void NogoDebuger();
int DebugLoop();
int BreakPointCheck();

}  // namespace game
