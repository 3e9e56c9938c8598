// Script operations that steer a script: jumps, calls and loops, halts, mails between master and children,
// conditional jumps on the value modes, register arithmetic, extra threads of the same task, parallel
// sections that run every frame beside the script, and the bookkeeping words (groups, sync entries, free
// task values, comments). Each handler reads its operands from the current thread (seq/code.h); the
// numbers and operand forms are in seq/ops.h. Operation 0 is the runtime's DummyFunc.
#pragma once

namespace game {

// Jumps, calls, loops and halts.
void NopCode();
void SeqStopCode();
void JumpCode();
void CallCode();
void RetCode();
void LoopCountSetCode();
void LoopCode();
void JumpCompareCode();
void JumpForMailCode();
void SkipCode();

// Registers, groups and free task values.
void CalcWorkCode();
void GroupSetCode();
void TaskParamSetCode();
void TaskLongSetCode();
void TaskFlagOnCode();
void TaskFlagOffCode();

// Mails and sync entries.
void MailToMasterCode();
void MailToChildCode();
void SetSyncPtrCode();
void KillSyncPtrCode();

// Extra threads.
void SubSeqAwakeCode();
void ExtraCallCode();
void ExtraKillCode();
void ExtraStopCode();
void ReplaceableSetCode();

// Parallel sections.
void ThreadMarkCode();
void ThreadStartCode();
void ThreadKillCode();
void ThreadJumpOnCode();
void ThreadJumpOffCode();

// Script functions, comments and the numbers that have no operation.
void FunctionCallCode();
void DebugCommentCode();
void SeqAssertCode();
void NotImplementedCode();

}  // namespace game
