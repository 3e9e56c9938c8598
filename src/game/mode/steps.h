// What the steps of the game-mode machine share among themselves: the outcome of the running stage or
// screen, the step counters, the screen scripts and the functions every mode's steps use.
#pragma once

#include <cstdint>

#include "arcade/actv.h"
#include "arcade/image.h"

namespace game::modestep {

struct StepState {
    // In play: a StageResultValue. The select, intro and ending steps use it as their own busy or
    // finished flag.
    std::int16_t stageResult = 0;
    std::int32_t introCounter = 0;  // frames of the stage intro
    // Frames waited by G_Select_1 and G_Game_1; during a stage clear the players that must fly off;
    // during the ending the players written into the ending script.
    std::int32_t counter = 0;
    arcade::ImageAddress screenScripts = 0;  // the screen-script table, read by the intro and the ending
    arcade::ActvHandle lastScreenTask;       // the task the last screen step started
};

StepState& Steps();

// The fades the machine asks for run at this priority.
inline constexpr std::uint32_t kScreenFadePriority = 6;
inline constexpr int kAllPalettes = 500;  // MixClear of every palette
inline constexpr int kNormalMusicVolume = 7;
// Word of a charge-shot task's LocalWork that asks it to end.
inline constexpr std::size_t kChargeEndRequest = 4;

// A screen fade of ScreenFadeSet (start level 0: the default).
void Fade(int type, std::uint16_t frames, std::uint16_t start = 0);
bool FadeRunning();
void DismissFade();
// Black on every line of the back-colour table.
void BackColourBlack();
// Reads the screen-script table from the sequence header.
void ReadScreenScripts();
// Starts screen script `entry` as a plain task and keeps it as the last screen task; null when none was made.
arcade::Actv* StartScreenScript(int entry);
// Writes LocalWork word `word` of a script task; nothing for null.
void SetLocalWork(arcade::Actv* task, std::size_t word, std::int32_t value);

}  // namespace game::modestep
