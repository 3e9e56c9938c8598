// Mode 3, the ending: the normal ending after a loop of stages (with the medals) and the final ending
// after the second loop, each until a start press or its script's end, then the hand-back to the host.
#include <array>

#include "arcade/actv.h"
#include "arcade/assert.h"
#include "arcade/color.h"
#include "arcade/input.h"
#include "arcade/sound.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/mode/steps.h"
#include "game/player.h"
#include "game/rank.h"
#include "game/stage.h"
#include "game/upcalls.h"

namespace game {

namespace {

using modestep::Steps;

constexpr std::uint16_t kEndingFadeFrames = 30;
constexpr int kEndingMusic = 13;
constexpr int kEndingPlayers = 2;
// A score of 123400 leaves 0 and counts as cleared without a continue; 123402 leaves 2 and does
// not.
constexpr std::int32_t kContinueDigits = 100;  // a score's last two digits count the continues
constexpr std::int16_t kClearedOneCredit = 1;
constexpr std::int16_t kClearedFinalOneCredit = 2;
constexpr int kLastPosition = static_cast<int>(kStagePositions) - 1;

// The ending script's LocalWork words.
constexpr std::size_t kEndingLayoutWords = 4;     // words 0-3: the first four layouts
constexpr std::size_t kEndingPlayerCount = 4;     // word 4
constexpr std::size_t kEndingFirstCharacter = 8;  // words 8 and 9

// Raises a one-credit mark from 1 to 2. A mark of 0 stays 0, so the final ending alone does not
// grant it.
void StartFinalEnding() {
    if (Coin1Clear != 0) Coin1Clear = kClearedFinalOneCredit;
    modestep::StartScreenScript(screenscript::kFinalEnding);
}

// The script has to be started first, because its LocalWork takes the layouts and characters. The
// shared step counter serves as the count of players shown.
void StartEnding() {
    GoldSilver();
    arcade::Actv* ending = modestep::StartScreenScript(screenscript::kEnding);
    for (std::size_t i = 0; i < kEndingLayoutWords; ++i) modestep::SetLocalWork(ending, i, RandomStage[i]);
    std::int32_t& shown = Steps().counter;
    shown = 0;
    for (int n = 0; n < kEndingPlayers; ++n) {
        const _player& p = Player[static_cast<std::size_t>(n)];
        if ((p.state & playerstate::kFlying) == 0) continue;
        if (p.score % kContinueDigits == 0) Coin1Clear = kClearedOneCredit;
        // Characters are packed from word 8 on: if only player 1 is flying, its character goes to
        // word 8, not 9, and word 4 becomes 1.
        modestep::SetLocalWork(ending, kEndingFirstCharacter + static_cast<std::size_t>(shown), p.character);
        ++shown;
    }
    modestep::SetLocalWork(ending, kEndingPlayerCount, shown);
    arcade::AssertLog(shown == 0, "game.c  G_Ending()", "Nobody Player !");
    arcade::MusicSet(kEndingMusic);
}

// One frame of an ending's screen; true once it is finished.
bool EndingFrame() {
    WaitDisplayFrame();
    const bool start0 =
        (Player[0].state & playerstate::kInGame) != 0 && (arcade::Key1Rep & arcade::kKeyStart) != 0;
    const bool start1 =
        (Player[1].state & playerstate::kInGame) != 0 && (arcade::Key2Rep & arcade::kKeyStart) != 0;
    // Here stageResult is only a flag that start was pressed. It stays set until G_Ending clears
    // it again.
    if (start0 || start1) Steps().stageResult = 1;
    return Steps().stageResult != 0 || StageEnd != 0;
}

// True means that the frame has already been spent on the running fade, so the caller must return
// at once to keep to one frame step per call.
bool WaitForFade() {
    if (!modestep::FadeRunning()) return false;
    WaitDisplayFrame();
    return true;
}

int LeaveEnding() {
    arcade::RemoveAllProcess();
    arcade::EffectStop();
    arcade::EffectUnload();
    GameEnd();
    return GameModeOver;
}

}  // namespace

int G_Ending() {
    modestep::ReadScreenScripts();
    // A cleared stage leaves kStageCleared here, which EndingFrame would take for a start press
    // and end the screen after one frame.
    Steps().stageResult = 0;
    arcade::MusicInit();
    arcade::EffectInit();
    arcade::DisPause();
    SetSprite(bank::kEnding);
    GameFunc = G_Ending_1;
    return G_Ending_1();
}

// Emptying the pools waits until the fade is over. StageEnd may still be set from play and would
// finish the ending on its first frame. The mode returned by G_StageInit is ignored, as the ending
// goes on in its own steps.
int G_Ending_1() {
    if (WaitForFade()) return GameModeEnding;
    G_StageInit();
    StageEnd = 0;
    if (NowStage > kLastPosition) {
        StartFinalEnding();
        GameFunc = G_Ending_2;
        return G_Ending_2();
    }
    StartEnding();
    GameFunc = G_Ending_5;
    return G_Ending_5();
}

int G_Ending_2() {
    if (EndingFrame()) GameFunc = G_Ending_3;
    return GameModeEnding;
}

// A fade that is still running is waited out before the fade to black starts. G_Ending_4 then runs
// in the same call and spends this frame on the new fade.
int G_Ending_3() {
    if (WaitForFade()) return GameModeEnding;
    modestep::Fade(static_cast<int>(arcade::FadeType::OutToBlack), kEndingFadeFrames);
    GameFunc = G_Ending_4;
    return G_Ending_4();
}

int G_Ending_4() {
    if (WaitForFade()) return GameModeEnding;
    return LeaveEnding();
}

int G_Ending_5() {
    if (EndingFrame()) GameFunc = G_Ending_6;
    return GameModeEnding;
}

int G_Ending_6() {
    if (WaitForFade()) return GameModeEnding;
    modestep::Fade(static_cast<int>(arcade::FadeType::OutToBlack), kEndingFadeFrames);
    GameFunc = G_Ending_7;
    return G_Ending_7();
}

int G_Ending_7() {
    if (WaitForFade()) return GameModeEnding;
    // Ends the music that StartEnding set; the final ending's last step goes straight to
    // LeaveEnding.
    arcade::MusicStop();
    return LeaveEnding();
}

}  // namespace game
