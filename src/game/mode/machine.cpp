// The outer level of the game-mode machine: one frame of GameLoop, the start and the reset of a game,
// and the entry step of each mode.
#include <array>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/bg.h"
#include "arcade/color.h"
#include "arcade/sound.h"
#include "game/boot.h"
#include "game/fire.h"
#include "game/hit.h"
#include "game/item.h"
#include "game/mode.h"
#include "game/mode/steps.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/shot.h"
#include "game/stage.h"
#include "game/subanm.h"
#include "game/testplay.h"
#include "game/upcalls.h"
#include "storage/records.h"

namespace game {

std::uint32_t NowGameMode = GameModeNone;
GameStep GameFunc = nullptr;
GameStep IdolFunc = nullptr;
std::int16_t StageEnd = 0;
std::int16_t BattleEnd = 0;
std::uint32_t GameTimer = 0;
std::int16_t RankCalcTimer = 0;

namespace {

// The entry step of each mode; null for the modes that have none.
constexpr std::array<GameStep, GameModeOver + 1> kEntrySteps{
    nullptr,      // GameModeNone
    G_StageInit,  // GameModeStageInit
    G_Exit,       // GameModeExit
    G_Ending,     // GameModeEnding
    G_Ranking,    // GameModeRanking
    G_GameInit,   // GameModeGameInit
    G_Prize,      // GameModePrize
    nullptr,      // GameModeTest
    G_StageDemo,  // GameModeStageDemo
    G_Select,     // GameModeSelect
    G_Game,       // GameModeGame
    nullptr,      // GameModeOver
};

}  // namespace

// Runs one step and acts on the mode it returns. Over and exit both clear GameFunc, so that the
// next call starts a new game; another changed mode gets its entry step, which first runs on the
// next call.
int GameLoop() {
    ++arcade::EffectFrame;
    if (GameFunc == nullptr) {
        arcade::EffectFrameInit();
        GameLoopInit();
    }
    const int next = GameFunc();
    // The hand-back to the host skips both EffectPost and G_Exit, and still reports kSystemGame.
    if (next == GameModeOver) {
        GameFunc = nullptr;
        IdolFunc = nullptr;
        NowGameMode = GameModeOver;
        return kSystemGame;
    }
    arcade::EffectPost();
    if (next == GameModeExit) {
        G_Exit();
        GameFunc = nullptr;
        IdolFunc = nullptr;
        return kSystemIdol;
    }
    // A step that stays in its mode keeps the successor it stored in GameFunc. On a change
    // GameFuncNew overwrites that successor, so a step cannot choose where another mode begins by
    // storing it there.
    if (static_cast<std::uint32_t>(next) != NowGameMode) {
        arcade::EffectFrameInit();
        NowGameMode = static_cast<std::uint32_t>(next);
        GameFuncNew();
    }
    return kSystemGame;
}

// NowGameMode must be set before GameFuncNew, which looks up the entry step by it.
void GameLoopInit() {
    GameInit();
    NowGameMode = GameModeGameInit;
    SystemTimer = 0;
    GameTimer = 0;
    GameFuncNew();
}

// The display stays off while the pools are emptied and comes back after one frame step. Starting
// a game therefore spends a frame here, before the first step runs.
void GameInit() {
    SystemTimer = 0;
    arcade::DisplayOff();
    modestep::BackColourBlack();
    modestep::DismissFade();
    arcade::MixClear(modestep::kAllPalettes);
    arcade::ActvInit();
    arcade::AnmObjInit();
    arcade::CycleInit();
    SubAnmInit();
    ShotManagerInit();
    FireManagerInit();
    HitManagerInit();
    SeqInit();
    PlayerStartupInit();
    NowGameMode = GameModeGameInit;
    Round = 0;
    Coin1Clear = 0;
    WaitDisplayFrame();
    arcade::DisplayOn();
    arcade::MusicSkipOff();
    arcade::EffectSkipOff();
}

void GameFuncNew() {
    // The mode is unsigned, so a step that returned -1 arrives here as 4294967295, fails the size
    // test and takes the same fallback as a mode without an entry step.
    const GameStep entry = NowGameMode < kEntrySteps.size() ? kEntrySteps[NowGameMode] : nullptr;
    if (arcade::AssertLog(entry == nullptr, "game.c  GameLoop()", "Illegual GameMode")) {
        GameFunc = G_Game;
        return;
    }
    GameFunc = entry;
}

int G_Exit() {
    // The score is saved before the resets below reach the player records.
    if (storage::gameInfo != nullptr) storage::gameInfo->lastScore = Player[0].score;
    SystemTimer = 0;
    modestep::BackColourBlack();
    arcade::DisplayOff();
    arcade::VblankFuncClear();
    arcade::ActvInit();
    arcade::NowFade = {};
    arcade::BgManInit();
    arcade::AnmObjInit();
    arcade::CycleInit();
    HitManagerInit();
    ItemManagerInit();
    ShotManagerInit();
    FireManagerInit();
    arcade::MixClear(modestep::kAllPalettes);
    SubAnmInit();
    SeqInit();
    PlayerStartupInit();
    arcade::EffectStop();
    arcade::MusicStop();
    arcade::MusicVolume(modestep::kNormalMusicVolume);
    BattleEnd = 0;
    WaitDisplayFrame();
    arcade::DisplayOn();
    return TestPlayFlg != kTestPlayOff ? GameModeTest : GameModeExit;
}

int G_GameInit() {
    GameStageInit();
    arcade::MusicInit();
    arcade::EffectInit();
    // Storing the mode here, together with GameFunc, lets GameLoop see no change when G_Select
    // returns the select mode, so G_Select is not entered a second time.
    NowGameMode = GameModeSelect;
    GameFunc = G_Select;
    return G_Select();
}

}  // namespace game
