// The script operations by number: each one's name and operand forms, in one table that the interpreter's
// dispatch table (seq/ops.h) is checked against and that a script assembler reads without the handlers.
// The numbers with no operation (17, 75, 83, 88-91, 93-96) share the name NotImplementedCode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/seq/code.h"

namespace game {

// Ties an operation's number to its handler's name and to the operands that handler reads, in
// reading order. The rows hold nothing but constants, so the constexpr checks below can walk the
// whole table while compiling, and a reader needs no handler code. A row has to agree with the
// reads of its handler: AppearPointCode takes two words from the script, so row 8 lists Word,
// Word. A form too many or too few would shift the place where the next operation is read.
struct OperationForm {
    // Repeats the row's own index so that a misplaced row can be noticed. One byte covers the
    // present range of 0 to 148 and leaves room up to 255.
    std::uint8_t number;
    // Views a string literal, which lives as long as the program, so a copied row or a kept name
    // stays valid and nothing has to be freed.
    std::string_view name;
    // The checks look at the first count entries of form and no further. MakeForms() without
    // arguments gives a count of 0, which the numbers without an operation must have.
    OperandForms operands;
};

// The checks compare this with the text of each row, by characters and not by address. Rows spell
// the name out, so a change here must be made in those eleven rows too; otherwise NamesUnique
// meets the old spelling more than once and the build stops.
inline constexpr std::string_view kNotImplementedName = "NotImplementedCode";

// The position of a row is its operation number, so a row may not be moved, and an operation that
// is dropped has to leave a NotImplementedCode row behind to keep later numbers in place. Within a
// row the order of the forms is the order of the operands in the script. For example row 33 puts
// PositionWord before two Longs because PosAddCode reads its control word first and then the x and
// y operands.
inline constexpr std::array<OperationForm, kOperationCount> kOperationForms{{
    {0, "DummyFunc", MakeForms()},
    {1, "NopCode", MakeForms()},
    {2, "SeqStopCode", MakeForms()},
    {3, "JumpCode", MakeForms(Operand::Address)},
    {4, "CallCode", MakeForms(Operand::Address)},
    {5, "RetCode", MakeForms()},
    {6, "LoopCountSetCode", MakeForms(Operand::Word)},
    {7, "LoopCode", MakeForms(Operand::Address)},
    {8, "AppearPointCode", MakeForms(Operand::Word, Operand::Word)},
    {9, "OutAreaSetCode", MakeForms(Operand::Long)},
    {10, "AnmDataSetCode", MakeForms(Operand::Address)},
    {11, "SyncParamSetCode", MakeForms(Operand::Word, Operand::Word, Operand::Long)},
    {12, "GroupSetCode", MakeForms(Operand::Word)},
    {13, "SetDtCode", MakeForms(Operand::Address, Operand::Word)},
    {14, "ShadowInit", MakeForms(Operand::Word, Operand::Word, Operand::Word)},
    {15, "TaskParamSetCode", MakeForms(Operand::Word)},
    {16, "SoundFadeCode", MakeForms(Operand::Word)},
    {17, "NotImplementedCode", MakeForms()},
    {18, "SetHitAreaCode", MakeForms(Operand::Address)},
    {19, "ThreadJumpOnCode", MakeForms()},
    {20, "ThreadJumpOffCode", MakeForms()},
    {21, "AnmPrtSetCode", MakeForms(Operand::Byte)},
    {22, "ObjSetDispCode", MakeForms(Operand::Address)},
    {23, "AnmSetDispCode", MakeForms(Operand::Address, Operand::Word, Operand::Word, Operand::Word)},
    {24, "AnmAngleChangeCode", MakeForms(Operand::Address, Operand::Word, Operand::Word)},
    {25, "ObjUndispCode", MakeForms()},
    {26, "ObjDispCode", MakeForms()},
    {27, "HitMarkCode", MakeForms()},
    {28, "AnmZoomSetCode", MakeForms(Operand::Byte, Operand::Byte)},
    {29, "SpeedSetCode", MakeForms(Operand::Word)},
    {30, "AngleSetCode", MakeForms(Operand::Word)},
    {31, "SpeedChangeCode", MakeForms(Operand::Word, Operand::Word, Operand::Word)},
    {32, "SpeedChange2Code", MakeForms(Operand::Word, Operand::Word, Operand::Word)},
    {33, "PosAddCode", MakeForms(Operand::PositionWord, Operand::Long, Operand::Long)},
    {34, "ReflectCode", MakeForms(Operand::Word, Operand::Word, Operand::Word)},
    {35, "MoveTraceCode", MakeForms(Operand::Word, Operand::Word)},
    {36, "SpinPointCode", MakeForms(Operand::Word, Operand::Word, Operand::Word)},
    {37, "PosSetCode", MakeForms(Operand::PositionWord, Operand::Long, Operand::Long)},
    {38, "BoundAreaCode", MakeForms(Operand::Word, Operand::Word, Operand::Word, Operand::Word)},
    {39, "BoundAreaStopCode", MakeForms()},
    {40, "BombSealer", MakeForms(Operand::Word, Operand::Word)},
    {41, "DmgLinkHalfSetCode", MakeForms()},
    {42, "DmgLinkHalfClearCode", MakeForms()},
    {43, "DmgSyncStartCode", MakeForms()},
    {44, "DmgSyncStopCode", MakeForms()},
    {45, "DmgLinkSetCode", MakeForms()},
    {46, "DmgLinkClearCode", MakeForms()},
    {47, "MailToMasterCode", MakeForms(Operand::Word)},
    {48, "MailToChildCode", MakeForms(Operand::Word)},
    {49, "BattleEndCode", MakeForms()},
    {50, "TurnToJKLimit",
     MakeForms(Operand::Word, Operand::Word, Operand::Word, Operand::WordOrRegister,
               Operand::WordOrRegister)},
    {51, "JikiPrtChangeCode", MakeForms(Operand::Word)},
    {52, "SeqShotCode",
     MakeForms(Operand::Address, Operand::Word, Operand::WordOrRegister, Operand::Word, Operand::Word)},
    {53, "BombPrtChangeCode", MakeForms(Operand::Word)},
    {54, "BombPrtSetCode", MakeForms()},
    {55, "DebugCommentCode", MakeForms(Operand::Text)},
    {56, "TaskFlagOnCode", MakeForms()},
    {57, "TaskFlagOffCode", MakeForms()},
    {58, "SubShotCountDecCode", MakeForms(Operand::WordOrRegister)},
    {59, "JikiPrtSetCode", MakeForms(Operand::Byte)},
    {60, "SeqAssertCode", MakeForms(Operand::Text)},
    {61, "KanjiPrint2", MakeForms(Operand::Word, Operand::Word, Operand::Word, Operand::Word)},
    {62, "TurnToJK", MakeForms(Operand::Word, Operand::Word, Operand::Word)},
    {63, "StageEndCode", MakeForms()},
    {64, "ShellEraseCode", MakeForms(Operand::Word)},
    {65, "FadeSetCode", MakeForms(Operand::Byte)},
    {66, "AnmTypeSetCode", MakeForms(Operand::Word)},
    {67, "ObjFlagSetCode", MakeForms()},
    {68, "SetNewActCode", MakeForms(Operand::Word, Operand::Address)},
    {69, "SeqNewActPCode", MakeForms(Operand::Word, Operand::Address, Operand::Word, Operand::Word)},
    {70, "FunctionCallCode", MakeForms(Operand::Word, Operand::Long)},
    {71, "Explosion2Code", MakeForms(Operand::Address, Operand::Word, Operand::Word)},
    {72, "ManyPieceCode", MakeForms(Operand::Address, Operand::Address, Operand::Address, Operand::Word)},
    {73, "ExplosionCode", MakeForms(Operand::Address, Operand::Word, Operand::Word, Operand::Word)},
    {74, "HelperDefense", MakeForms(Operand::Word)},
    {75, "NotImplementedCode", MakeForms()},
    {76, "ItemDataSetCode", MakeForms(Operand::Address)},
    {77, "ItemCode", MakeForms(Operand::Address, Operand::Word, Operand::Word)},
    {78, "FireCode",
     MakeForms(Operand::Address, Operand::Word, Operand::Word, Operand::Word, Operand::Word, Operand::Word,
               Operand::Word)},
    {79, "RankFireCode",
     MakeForms(Operand::Address, Operand::Word, Operand::Word, Operand::Word, Operand::Word, Operand::Word,
               Operand::Word)},
    {80, "LowPowerCheckCode", MakeForms(Operand::Word)},
    {81, "RankFire1Code",
     MakeForms(Operand::Address, Operand::Word, Operand::Word, Operand::Word, Operand::Word, Operand::Word,
               Operand::Word)},
    {82, "ExRankCalcCode", MakeForms(Operand::Word, Operand::Word, Operand::Word, Operand::Word)},
    {83, "NotImplementedCode", MakeForms()},
    {84, "MixTime2Code",
     MakeForms(Operand::Byte, Operand::Word, Operand::Address, Operand::Address, Operand::Byte,
               Operand::Byte)},
    {85, "MixTimeCode",
     MakeForms(Operand::Byte, Operand::Word, Operand::Address, Operand::Address, Operand::Byte)},
    {86, "MusicCode", MakeForms(Operand::Word)},
    {87, "ScoreAddCode", MakeForms()},
    {88, "NotImplementedCode", MakeForms()},
    {89, "NotImplementedCode", MakeForms()},
    {90, "NotImplementedCode", MakeForms()},
    {91, "NotImplementedCode", MakeForms()},
    {92, "PltSetCode", MakeForms(Operand::Byte, Operand::Address)},
    {93, "NotImplementedCode", MakeForms()},
    {94, "NotImplementedCode", MakeForms()},
    {95, "NotImplementedCode", MakeForms()},
    {96, "NotImplementedCode", MakeForms()},
    {97, "SyncBgChangeCharCode",
     MakeForms(Operand::Address, Operand::WordOrRegister, Operand::WordOrRegister, Operand::Word)},
    {98, "BgChangeCharCode", MakeForms(Operand::Address, Operand::WordOrRegister, Operand::WordOrRegister)},
    {99, "BgTranceSizeSetCode", MakeForms(Operand::Word)},
    {100, "JumpForMailCode", MakeForms(Operand::Word, Operand::Address)},
    {101, "BgPluginFuncSetCode", MakeForms(Operand::Word, Operand::Word)},
    {102, "BgPrioSetCode", MakeForms(Operand::Word)},
    {103, "BgDispOnCode", MakeForms()},
    {104, "BgDispOffCode", MakeForms()},
    {105, "BgShadeSetCode", MakeForms(Operand::WordOrRegister)},
    {106, "BgCfdSetCode", MakeForms(Operand::Word)},
    {107, "BgLoopFlgSetCode", MakeForms(Operand::Word, Operand::Word)},
    {108, "BgChangePltSetCode", MakeForms(Operand::Word)},
    {109, "BgLineModeSetCode", MakeForms(Operand::Word)},
    {110, "BgScreenNoSetCode", MakeForms(Operand::Word)},
    {111, "BgScrollParamSetCode", MakeForms(Operand::Word, Operand::WordOrRegister)},
    {112, "BgUpdateCode", MakeForms(Operand::Word)},
    {113, "BgHScreenSizeSetCode", MakeForms(Operand::Word)},
    {114, "EffectCode", MakeForms(Operand::Word)},
    {115, "AnmPltSetCode", MakeForms(Operand::Byte)},
    {116, "ExtraStopCode", MakeForms(Operand::Word)},
    {117, "SetSyncPtrCode", MakeForms(Operand::Word)},
    {118, "MixClearCode", MakeForms(Operand::Word)},
    {119, "SubSeqAwakeCode", MakeForms(Operand::Word, Operand::Address, Operand::Address)},
    {120, "ExtraCallCode", MakeForms(Operand::Word, Operand::Address)},
    {121, "ExtraKillCode", MakeForms(Operand::Word, Operand::Address)},
    {122, "ReplaceableSetCode", MakeForms(Operand::Word)},
    {123, "PltBlockSetCode", MakeForms(Operand::Byte, Operand::Address)},
    {124, "ColorCycleCode", MakeForms(Operand::Word, Operand::Word, Operand::Word, Operand::Address)},
    {125, "ColorCycleStopCode", MakeForms(Operand::Word, Operand::Word)},
    {126, "JumpCompareCode",
     MakeForms(Operand::CompareWord, Operand::SelectorA, Operand::SelectorB, Operand::Address)},
    {127, "CalcWorkCode", MakeForms(Operand::CalcWord, Operand::Word, Operand::SelectorB)},
    {128, "ThreadMarkCode", MakeForms()},
    {129, "ThreadStartCode", MakeForms()},
    {130, "ThreadKillCode", MakeForms(Operand::Address)},
    {131, "EndingDispCode",
     MakeForms(Operand::Word, Operand::Word, Operand::Word, Operand::Word, Operand::Word)},
    {132, "ExDefense", MakeForms(Operand::Word, Operand::Word)},
    {133, "UnderSubPrtCode", MakeForms(Operand::Word)},
    {134, "JikiSpeedSetCode", MakeForms(Operand::Long, Operand::Long, Operand::Long, Operand::Long)},
    {135, "NationalPrintCode", MakeForms(Operand::Address, Operand::Address, Operand::Word, Operand::Word)},
    {136, "AnmInvSetCode", MakeForms(Operand::Word)},
    {137, "HardObjPriorityCode", MakeForms(Operand::Word)},
    {138, "GroupPrtObj", MakeForms(Operand::Word, Operand::Word)},
    {139, "ScreenFadeCode", MakeForms(Operand::Word, Operand::Word)},
    {140, "BackColorCode", MakeForms(Operand::Long, Operand::Long, Operand::Byte, Operand::Byte)},
    {141, "KillSyncPtrCode", MakeForms(Operand::Word)},
    {142, "TaskLongSetCode", MakeForms(Operand::Long)},
    {143, "ObjSetCode", MakeForms(Operand::Address)},
    {144, "AnmSetCode", MakeForms(Operand::Address, Operand::Word, Operand::Word, Operand::Word)},
    {145, "SkipCode", MakeForms(Operand::Word, Operand::Word, Operand::Word)},
    {146, "StringPrintCode", MakeForms(Operand::Address, Operand::Word, Operand::Word, Operand::Byte)},
    {147, "BgMapListSetCode", MakeForms(Operand::Address, Operand::Long)},
    {148, "ChangeShadeObj", MakeForms(Operand::Word)},
}};

namespace forms_check {

// Proves that kOperationForms[n] describes operation n, so that a lookup needs no search. It also
// catches a table that is too short: an array fills missing rows with zeros, and such a row at
// index 148 would carry number 0, which differs from 148.
constexpr bool NumbersInOrder() {
    // The index is a std::size_t and the number a byte; the byte is widened for the comparison, so
    // nothing is cut off.
    for (std::size_t i = 0; i < kOperationForms.size(); ++i)
        if (kOperationForms[i].number != i) return false;
    // Reached when no row disagreed with its index, which rules out gaps and repeated numbers as
    // well as wrong order.
    return true;
}

// Every name but the shared one of the numbers without an operation is used once.
constexpr bool NamesUnique() {
    // Compares each name with those after it only. The pair of rows 3 and 7 is tested when i is 3
    // and need not be tested again when i is 7.
    for (std::size_t i = 0; i < kOperationForms.size(); ++i) {
        // An empty name is refused before any comparison, since a single one would be unique and
        // pass unnoticed. It is also what a row filled in by default would hold.
        if (kOperationForms[i].name.empty()) return false;
        // Skipping the shared name here is enough to exempt it in the inner loop too: there the
        // name at i is already known to be a different one, so it can't match a later
        // NotImplementedCode row.
        if (kOperationForms[i].name == kNotImplementedName) continue;
        // Starts one past i, so a row is never compared with itself; for the last row the loop has
        // no turns.
        for (std::size_t j = i + 1; j < kOperationForms.size(); ++j)
            if (kOperationForms[i].name == kOperationForms[j].name) return false;
    }
    return true;
}

// A selector takes its mode from the control word before it; a numbers-only operation has no operands.
constexpr bool FormsConsistent() {
    // Two separate rules are tested for each row: the shared name goes with an empty operand list,
    // and a selector needs a control word. The first broken rule ends the check.
    for (const OperationForm& op : kOperationForms) {
        if (op.name == kNotImplementedName && op.operands.count != 0) return false;
        // Stops at count, so unused entries of form are not judged. A row without operands passes
        // straight through.
        for (std::size_t k = 0; k < op.operands.count; ++k) {
            const Operand form = op.operands.form[k];
            // Both selectors are treated alike: either one alone, or the two together, needs the
            // control word that holds the modes.
            const bool selector = form == Operand::SelectorA || form == Operand::SelectorB;
            if (!selector) continue;
            // A selector in first place has nothing in front of it that could supply its mode.
            if (k == 0) return false;
            // Looks at the first operand and not at the one directly in front. In row 127 the
            // forms are CalcWord, Word, SelectorB: the selector at index 2 follows a plain Word,
            // but its mode comes from the CalcWord at index 0.
            const Operand before = op.operands.form[0];
            // PositionWord is not accepted here. The operations that begin with it, 33 and 37,
            // take their two values as Longs and not as selectors, so a new selector row has to
            // start with CompareWord or CalcWord.
            if (before != Operand::CompareWord && before != Operand::CalcWord) return false;
        }
    }
    return true;
}

}  // namespace forms_check

// Pins the count to the number written here, for operations 0 to 148. Because the array takes its
// size from kOperationCount, changing that constant stops the build at this line until the table
// and this figure have been brought into step.
static_assert(kOperationForms.size() == 149);
// From here on the checks run in each source file that includes this header, at compile time only;
// a broken row is a build error and costs nothing when the program runs.
static_assert(forms_check::NumbersInOrder());
// Lets a script assembler turn a name into one number. The shared name is the exception, as it
// stands for several numbers.
static_assert(forms_check::NamesUnique());
// Guards how a script is read: a selector without its control word would have no mode by which to
// read its value.
static_assert(forms_check::FormsConsistent());

}  // namespace game
