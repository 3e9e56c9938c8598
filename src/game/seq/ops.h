// SeqTbl, the interpreter's dispatch table: the handler of each operation number 0-148, checked against the
// number and name of kOperationForms (seq/forms.h), which also gives each entry's operand forms. Handlers
// take no arguments: they find the task in NowActv and read their operands at its current thread's pc.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arcade/actv.h"
#include "game/seq/display.h"
#include "game/seq/enemy.h"
#include "game/seq/flow.h"
#include "game/seq/forms.h"
#include "game/seq/movement.h"

namespace game {

using SeqHandler = arcade::TaskFn;

// One row of the dispatch table. It carries its own number besides its position, which lets the
// compile-time check below notice a row put in the wrong place. The name is a view of a string
// literal and the handler a plain function address, so a row owns nothing and can be copied
// freely.
struct Operation {
    std::uint8_t number;
    std::string_view name;
    SeqHandler handler;

    // The forms are looked up by number in kOperationForms instead of being stored here, so the
    // two tables cannot disagree about them. The index is not range checked: an Operation built
    // outside SeqTbl must carry a number below the size of that table. Row 29 gets the forms at
    // index 29, the entry named SpeedSetCode. The result is a reference into the table, not a
    // copy.
    constexpr const OperandForms& operands() const { return kOperationForms[number].operands; }
};

// Rows must stand in number order without gaps, since a row's position and its number have to
// agree. Numbers without an operation of their own, such as 17 or 88 to 91, keep a row with
// NotImplementedCode, so that later rows stay at their index and a lookup still finds a callable
// handler. One row more than kOperationCount does not compile; one row fewer leaves a zeroed row
// at the end, with number 0, an empty name and a null handler, which MatchesForms rejects.
inline constexpr std::array<Operation, kOperationCount> SeqTbl{{
    {0, "DummyFunc", &arcade::DummyFunc},
    {1, "NopCode", &NopCode},
    {2, "SeqStopCode", &SeqStopCode},
    {3, "JumpCode", &JumpCode},
    {4, "CallCode", &CallCode},
    {5, "RetCode", &RetCode},
    {6, "LoopCountSetCode", &LoopCountSetCode},
    {7, "LoopCode", &LoopCode},
    {8, "AppearPointCode", &AppearPointCode},
    {9, "OutAreaSetCode", &OutAreaSetCode},
    {10, "AnmDataSetCode", &AnmDataSetCode},
    {11, "SyncParamSetCode", &SyncParamSetCode},
    {12, "GroupSetCode", &GroupSetCode},
    {13, "SetDtCode", &SetDtCode},
    {14, "ShadowInit", &ShadowInit},
    {15, "TaskParamSetCode", &TaskParamSetCode},
    {16, "SoundFadeCode", &SoundFadeCode},
    {17, "NotImplementedCode", &NotImplementedCode},
    {18, "SetHitAreaCode", &SetHitAreaCode},
    {19, "ThreadJumpOnCode", &ThreadJumpOnCode},
    {20, "ThreadJumpOffCode", &ThreadJumpOffCode},
    {21, "AnmPrtSetCode", &AnmPrtSetCode},
    {22, "ObjSetDispCode", &ObjSetDispCode},
    {23, "AnmSetDispCode", &AnmSetDispCode},
    {24, "AnmAngleChangeCode", &AnmAngleChangeCode},
    {25, "ObjUndispCode", &ObjUndispCode},
    {26, "ObjDispCode", &ObjDispCode},
    {27, "HitMarkCode", &HitMarkCode},
    {28, "AnmZoomSetCode", &AnmZoomSetCode},
    {29, "SpeedSetCode", &SpeedSetCode},
    {30, "AngleSetCode", &AngleSetCode},
    {31, "SpeedChangeCode", &SpeedChangeCode},
    {32, "SpeedChange2Code", &SpeedChange2Code},
    {33, "PosAddCode", &PosAddCode},
    {34, "ReflectCode", &ReflectCode},
    {35, "MoveTraceCode", &MoveTraceCode},
    {36, "SpinPointCode", &SpinPointCode},
    {37, "PosSetCode", &PosSetCode},
    {38, "BoundAreaCode", &BoundAreaCode},
    {39, "BoundAreaStopCode", &BoundAreaStopCode},
    {40, "BombSealer", &BombSealer},
    {41, "DmgLinkHalfSetCode", &DmgLinkHalfSetCode},
    {42, "DmgLinkHalfClearCode", &DmgLinkHalfClearCode},
    {43, "DmgSyncStartCode", &DmgSyncStartCode},
    {44, "DmgSyncStopCode", &DmgSyncStopCode},
    {45, "DmgLinkSetCode", &DmgLinkSetCode},
    {46, "DmgLinkClearCode", &DmgLinkClearCode},
    {47, "MailToMasterCode", &MailToMasterCode},
    {48, "MailToChildCode", &MailToChildCode},
    {49, "BattleEndCode", &BattleEndCode},
    {50, "TurnToJKLimit", &TurnToJKLimit},
    {51, "JikiPrtChangeCode", &JikiPrtChangeCode},
    {52, "SeqShotCode", &SeqShotCode},
    {53, "BombPrtChangeCode", &BombPrtChangeCode},
    {54, "BombPrtSetCode", &BombPrtSetCode},
    {55, "DebugCommentCode", &DebugCommentCode},
    {56, "TaskFlagOnCode", &TaskFlagOnCode},
    {57, "TaskFlagOffCode", &TaskFlagOffCode},
    {58, "SubShotCountDecCode", &SubShotCountDecCode},
    {59, "JikiPrtSetCode", &JikiPrtSetCode},
    {60, "SeqAssertCode", &SeqAssertCode},
    {61, "KanjiPrint2", &KanjiPrint2},
    {62, "TurnToJK", &TurnToJK},
    {63, "StageEndCode", &StageEndCode},
    {64, "ShellEraseCode", &ShellEraseCode},
    {65, "FadeSetCode", &FadeSetCode},
    {66, "AnmTypeSetCode", &AnmTypeSetCode},
    {67, "ObjFlagSetCode", &ObjFlagSetCode},
    {68, "SetNewActCode", &SetNewActCode},
    {69, "SeqNewActPCode", &SeqNewActPCode},
    {70, "FunctionCallCode", &FunctionCallCode},
    {71, "Explosion2Code", &Explosion2Code},
    {72, "ManyPieceCode", &ManyPieceCode},
    {73, "ExplosionCode", &ExplosionCode},
    {74, "HelperDefense", &HelperDefense},
    {75, "NotImplementedCode", &NotImplementedCode},
    {76, "ItemDataSetCode", &ItemDataSetCode},
    {77, "ItemCode", &ItemCode},
    {78, "FireCode", &FireCode},
    {79, "RankFireCode", &RankFireCode},
    {80, "LowPowerCheckCode", &LowPowerCheckCode},
    {81, "RankFire1Code", &RankFire1Code},
    {82, "ExRankCalcCode", &ExRankCalcCode},
    {83, "NotImplementedCode", &NotImplementedCode},
    {84, "MixTime2Code", &MixTime2Code},
    {85, "MixTimeCode", &MixTimeCode},
    {86, "MusicCode", &MusicCode},
    {87, "ScoreAddCode", &ScoreAddCode},
    {88, "NotImplementedCode", &NotImplementedCode},
    {89, "NotImplementedCode", &NotImplementedCode},
    {90, "NotImplementedCode", &NotImplementedCode},
    {91, "NotImplementedCode", &NotImplementedCode},
    {92, "PltSetCode", &PltSetCode},
    {93, "NotImplementedCode", &NotImplementedCode},
    {94, "NotImplementedCode", &NotImplementedCode},
    {95, "NotImplementedCode", &NotImplementedCode},
    {96, "NotImplementedCode", &NotImplementedCode},
    {97, "SyncBgChangeCharCode", &SyncBgChangeCharCode},
    {98, "BgChangeCharCode", &BgChangeCharCode},
    {99, "BgTranceSizeSetCode", &BgTranceSizeSetCode},
    {100, "JumpForMailCode", &JumpForMailCode},
    {101, "BgPluginFuncSetCode", &BgPluginFuncSetCode},
    {102, "BgPrioSetCode", &BgPrioSetCode},
    {103, "BgDispOnCode", &BgDispOnCode},
    {104, "BgDispOffCode", &BgDispOffCode},
    {105, "BgShadeSetCode", &BgShadeSetCode},
    {106, "BgCfdSetCode", &BgCfdSetCode},
    {107, "BgLoopFlgSetCode", &BgLoopFlgSetCode},
    {108, "BgChangePltSetCode", &BgChangePltSetCode},
    {109, "BgLineModeSetCode", &BgLineModeSetCode},
    {110, "BgScreenNoSetCode", &BgScreenNoSetCode},
    {111, "BgScrollParamSetCode", &BgScrollParamSetCode},
    {112, "BgUpdateCode", &BgUpdateCode},
    {113, "BgHScreenSizeSetCode", &BgHScreenSizeSetCode},
    {114, "EffectCode", &EffectCode},
    {115, "AnmPltSetCode", &AnmPltSetCode},
    {116, "ExtraStopCode", &ExtraStopCode},
    {117, "SetSyncPtrCode", &SetSyncPtrCode},
    {118, "MixClearCode", &MixClearCode},
    {119, "SubSeqAwakeCode", &SubSeqAwakeCode},
    {120, "ExtraCallCode", &ExtraCallCode},
    {121, "ExtraKillCode", &ExtraKillCode},
    {122, "ReplaceableSetCode", &ReplaceableSetCode},
    {123, "PltBlockSetCode", &PltBlockSetCode},
    {124, "ColorCycleCode", &ColorCycleCode},
    {125, "ColorCycleStopCode", &ColorCycleStopCode},
    {126, "JumpCompareCode", &JumpCompareCode},
    {127, "CalcWorkCode", &CalcWorkCode},
    {128, "ThreadMarkCode", &ThreadMarkCode},
    {129, "ThreadStartCode", &ThreadStartCode},
    {130, "ThreadKillCode", &ThreadKillCode},
    {131, "EndingDispCode", &EndingDispCode},
    {132, "ExDefense", &ExDefense},
    {133, "UnderSubPrtCode", &UnderSubPrtCode},
    {134, "JikiSpeedSetCode", &JikiSpeedSetCode},
    {135, "NationalPrintCode", &NationalPrintCode},
    {136, "AnmInvSetCode", &AnmInvSetCode},
    {137, "HardObjPriorityCode", &HardObjPriorityCode},
    {138, "GroupPrtObj", &GroupPrtObj},
    {139, "ScreenFadeCode", &ScreenFadeCode},
    {140, "BackColorCode", &BackColorCode},
    {141, "KillSyncPtrCode", &KillSyncPtrCode},
    {142, "TaskLongSetCode", &TaskLongSetCode},
    {143, "ObjSetCode", &ObjSetCode},
    {144, "AnmSetCode", &AnmSetCode},
    {145, "SkipCode", &SkipCode},
    {146, "StringPrintCode", &StringPrintCode},
    {147, "BgMapListSetCode", &BgMapListSetCode},
    {148, "ChangeShadeObj", &ChangeShadeObj},
}};

namespace ops_check {

// Walks both tables in step and stops at the first row that differs. Names are compared by
// content, not by address. The handler takes no part in the comparison, so a new or moved row
// needs its function matched to its name by eye: row 29 with the right name and another
// operation's function would still pass.
constexpr bool MatchesForms() {
    for (std::size_t i = 0; i < SeqTbl.size(); ++i) {
        const Operation& op = SeqTbl[i];
        // Both halves are needed. If rows 29 and 30 changed places, index 29 would hold number 30
        // and the first test would fail. If they were also renumbered to fit, index 29 would hold
        // the name AngleSetCode against SpeedSetCode in the form table, and the second test would
        // fail.
        if (op.number != i || op.name != kOperationForms[i].name) return false;
    }
    return true;
}

}  // namespace ops_check

// Equal sizes matter because the loop runs over SeqTbl alone: extra entries at the end of
// kOperationForms would not be visited, and would be operations with forms but no handler.
static_assert(SeqTbl.size() == kOperationForms.size());
// Evaluated while compiling, so a mismatch stops the build of each source that includes this
// header, and nothing is checked at run time.
static_assert(ops_check::MatchesForms());

}  // namespace game
