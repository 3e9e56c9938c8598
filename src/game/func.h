// The script functions: FncTbl, fifty functions that scripts call by number with one 32-bit argument
// (FunctionCallCode) and that tile-map layers run as line-effect plug-ins (a plug-in gets the calling
// layer's record instead). They cover what the operations lack: positions and distances of the players,
// lock-on steering, hit-point checks, register-driven waits and jumps, the per-stage raster effects, the
// stage intro's typewriter text and a few player-state switches. GetFunctionProcess, through which the
// runtime's layers reach the table, is declared by the runtime (arcade/upcalls.h) and defined here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arcade/fixed.h"
#include "arcade/upcalls.h"
#include "game/player.h"

namespace game {

inline constexpr int kFncCount = 50;  // a number above 49 is reported and calls nothing

// The argument's halves, as most functions read it: high 16 bits a destination register, low 16 bits a
// value, a mode or a source register.
constexpr int ArgHigh(std::int32_t arg) { return static_cast<int>(static_cast<std::uint32_t>(arg) >> 16); }
constexpr int ArgLow(std::int32_t arg) { return static_cast<int>(static_cast<std::uint32_t>(arg) & 0xFFFFu); }

// The player a mode 0-5 chooses (the nearer or farther one in play, LongLifePlayer, the task's target,
// Player1 first or Player2 first); distance2 is the squared distance in modes 0 and 1, else 0; dx, dy point
// from the task to the player. Null when none is found: then dx, dy point at (112, 80).
_player* CalcLength(int mode, std::int32_t& distance2, std::int32_t& dx, std::int32_t& dy);

inline constexpr std::size_t kRasterLines = 112;
inline constexpr std::size_t kStgDemoRows = 3;
inline constexpr std::size_t kStgDemoRowChars = 28;
inline constexpr std::size_t kStgDemoNewest = 4;

extern std::array<arcade::Fixed, kRasterLines> RasterPara;  // line offsets of the stage-6 perspective
extern std::int16_t ScrollChase;  // scroll values handed from the stage-6 raster functions on
extern std::int16_t ZoomChase;
extern arcade::Fixed ZoomWork;  // zoom position of the stage-6 effect
extern std::int16_t ZoomCount;
// The intro text's rows (NUL-terminated) and the one-character texts of the newest letters.
extern std::array<std::array<std::uint8_t, kStgDemoRowChars + 1>, kStgDemoRows> StgDemoString;
extern std::array<std::array<std::uint8_t, 2>, kStgDemoNewest> StgDemoChar;
extern std::int16_t StgDemoStringCnt;    // characters revealed
extern std::int32_t PushButtonPosition;  // the attract screen's push-button text
extern std::int16_t InfoBlinkTime;
extern std::int16_t InfoDispFlg;

// Entry 0: does nothing.
void DummyFunc(arcade::ScriptArgument argument);
// Functions scripts call.
void FncApplyAngle(arcade::ScriptArgument argument);
void FncIamBoss(arcade::ScriptArgument argument);
void FncGetJkLength(arcade::ScriptArgument argument);
void FncGetJkPosi(arcade::ScriptArgument argument);
void FncGetJkAngle(arcade::ScriptArgument argument);
void FncEnemyHpCheck(arcade::ScriptArgument argument);
void FncRegionCheck(arcade::ScriptArgument argument);
void FncAngleGet(arcade::ScriptArgument argument);
void FncSpeedSet(arcade::ScriptArgument argument);
void FncIdolInfoPosiSet(arcade::ScriptArgument argument);
void FncItemIDCheck(arcade::ScriptArgument argument);
void FncPureJkPosi(arcade::ScriptArgument argument);
void FncCalcAngle(arcade::ScriptArgument argument);
void FncCalcLength(arcade::ScriptArgument argument);
void FncDemoSound(arcade::ScriptArgument argument);
void FncDemoEffect(arcade::ScriptArgument argument);
void FncEnableSound(arcade::ScriptArgument argument);
void FncDisableSound(arcade::ScriptArgument argument);
void FncNowStage(arcade::ScriptArgument argument);
void FncBossAddPoint(arcade::ScriptArgument argument);
void FncDeathMethod(arcade::ScriptArgument argument);
void FncGetBgMapNo(arcade::ScriptArgument argument);
void FncGetBgLoopCnt(arcade::ScriptArgument argument);
void FncShadeRegSet(arcade::ScriptArgument argument);
void FncGetBgScrollCnt(arcade::ScriptArgument argument);
void FncZoomByWork(arcade::ScriptArgument argument);
void FncBgShadeByWork(arcade::ScriptArgument argument);
void FncGetBgMapCnt(arcade::ScriptArgument argument);
void FncJumpByWork(arcade::ScriptArgument argument);
void FncWaitByWork(arcade::ScriptArgument argument);
void FncGetMySpeed(arcade::ScriptArgument argument);
void FncLILockAngleCalc(arcade::ScriptArgument argument);
void FncLockPosiGet(arcade::ScriptArgument argument);
void FncStgDemoStringInit(arcade::ScriptArgument argument);
void FncStgDemoString(arcade::ScriptArgument argument);
void FncStgDemoStringInc(arcade::ScriptArgument argument);
void FncChargeShotEnd(arcade::ScriptArgument argument);
void FncInvincible(arcade::ScriptArgument argument);
void FncAnmModeFlip(arcade::ScriptArgument argument);
void FncPlayerErase(arcade::ScriptArgument argument);
void FncRateCalc(arcade::ScriptArgument argument);
void FncMakeRoll(arcade::ScriptArgument argument);
void FncAnkPrint(arcade::ScriptArgument argument);
void FncPrtSet(arcade::ScriptArgument argument);
// Layer plug-ins.
void FncSt6RasterInit(arcade::ScriptArgument argument);
void FncSt6RasterScroll(arcade::ScriptArgument argument);
void FncSt6RasterScrollAcc(arcade::ScriptArgument argument);
void FncSt6ScrollChase(arcade::ScriptArgument argument);
void FncSt7RasterScroll(arcade::ScriptArgument argument);

struct ScriptFunctionEntry {
    int number;
    std::string_view name;
    arcade::ScriptFunction function;
};

inline constexpr std::array<ScriptFunctionEntry, kFncCount> FncTbl{{
    {0, "DummyFunc", &DummyFunc},
    {1, "FncApplyAngle", &FncApplyAngle},
    {2, "FncIamBoss", &FncIamBoss},
    {3, "FncGetJkLength", &FncGetJkLength},
    {4, "FncGetJkPosi", &FncGetJkPosi},
    {5, "FncGetJkAngle", &FncGetJkAngle},
    {6, "FncEnemyHpCheck", &FncEnemyHpCheck},
    {7, "FncRegionCheck", &FncRegionCheck},
    {8, "FncAngleGet", &FncAngleGet},
    {9, "FncSpeedSet", &FncSpeedSet},
    {10, "FncIdolInfoPosiSet", &FncIdolInfoPosiSet},
    {11, "FncItemIDCheck", &FncItemIDCheck},
    {12, "FncPureJkPosi", &FncPureJkPosi},
    {13, "FncCalcAngle", &FncCalcAngle},
    {14, "FncCalcLength", &FncCalcLength},
    {15, "FncDemoSound", &FncDemoSound},
    {16, "FncDemoEffect", &FncDemoEffect},
    {17, "FncEnableSound", &FncEnableSound},
    {18, "FncDisableSound", &FncDisableSound},
    {19, "FncNowStage", &FncNowStage},
    {20, "FncBossAddPoint", &FncBossAddPoint},
    {21, "FncDeathMethod", &FncDeathMethod},
    {22, "FncGetBgMapNo", &FncGetBgMapNo},
    {23, "FncGetBgLoopCnt", &FncGetBgLoopCnt},
    {24, "FncShadeRegSet", &FncShadeRegSet},
    {25, "FncGetBgScrollCnt", &FncGetBgScrollCnt},
    {26, "FncSt6RasterInit", &FncSt6RasterInit},
    {27, "FncSt6RasterScroll", &FncSt6RasterScroll},
    {28, "FncSt6RasterScrollAcc", &FncSt6RasterScrollAcc},
    {29, "FncZoomByWork", &FncZoomByWork},
    {30, "FncBgShadeByWork", &FncBgShadeByWork},
    {31, "FncGetBgMapCnt", &FncGetBgMapCnt},
    {32, "FncSt6ScrollChase", &FncSt6ScrollChase},
    {33, "FncJumpByWork", &FncJumpByWork},
    {34, "FncWaitByWork", &FncWaitByWork},
    {35, "FncGetMySpeed", &FncGetMySpeed},
    {36, "FncLILockAngleCalc", &FncLILockAngleCalc},
    {37, "FncLockPosiGet", &FncLockPosiGet},
    {38, "FncStgDemoStringInit", &FncStgDemoStringInit},
    {39, "FncStgDemoString", &FncStgDemoString},
    {40, "FncStgDemoStringInc", &FncStgDemoStringInc},
    {41, "FncChargeShotEnd", &FncChargeShotEnd},
    {42, "FncInvincible", &FncInvincible},
    {43, "FncAnmModeFlip", &FncAnmModeFlip},
    {44, "FncPlayerErase", &FncPlayerErase},
    {45, "FncSt7RasterScroll", &FncSt7RasterScroll},
    {46, "FncRateCalc", &FncRateCalc},
    {47, "FncMakeRoll", &FncMakeRoll},
    {48, "FncAnkPrint", &FncAnkPrint},
    {49, "FncPrtSet", &FncPrtSet},
}};

namespace fnc_check {

constexpr bool Valid() {
    for (std::size_t i = 0; i < FncTbl.size(); ++i) {
        if (FncTbl[i].number != static_cast<int>(i)) return false;
        for (std::size_t j = i + 1; j < FncTbl.size(); ++j)
            if (FncTbl[i].name == FncTbl[j].name) return false;
    }
    return true;
}

}  // namespace fnc_check

static_assert(fnc_check::Valid());

}  // namespace game
