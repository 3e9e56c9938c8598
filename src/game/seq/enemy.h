// Script operations that make a plain script task into an enemy with hit points and hit boxes, tie it to
// its master's damage, spawn further tasks, fire enemy bullets and player-side shots, release items,
// trigger explosions and debris, award the kill, drive music and sound effects, and set game-wide flags.
#pragma once

namespace game {

// Enemy data, hit boxes, defences and the damage link.
void SetDtCode();
void SetHitAreaCode();  // at most eight boxes; the task keeps those it got when the pool runs out
void DmgLinkHalfSetCode();
void DmgLinkHalfClearCode();
void DmgLinkSetCode();
void DmgLinkClearCode();
void DmgSyncStartCode();
void DmgSyncStopCode();
void HelperDefense();
void ExDefense();
void ScoreAddCode();
// Per frame while a damage sync runs: the object flashes with its master's; a task whose master is gone
// under a damage link is told so.
void DmgSyncTask();

// Spawning.
void SetNewActCode();
void SeqNewActPCode();

// Bullets, shots and the players.
void FireCode();
void RankFireCode();
void RankFire1Code();
void ExRankCalcCode();
void SeqShotCode();
void SubShotCountDecCode();
void BombSealer();
void JikiSpeedSetCode();
void LowPowerCheckCode();

// Items and effects.
void ItemDataSetCode();
void ItemCode();
void ExplosionCode();
void Explosion2Code();
void ManyPieceCode();  // no table chosen (null): nothing
void HitMarkCode();
void ShellEraseCode();

// Sound and game state.
void MusicCode();
void EffectCode();
void SoundFadeCode();
void BattleEndCode();
void StageEndCode();

}  // namespace game
