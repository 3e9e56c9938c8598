// Mode 1, stage init, and mode 8, the stage intro.
#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/bg.h"
#include "arcade/color.h"
#include "arcade/input.h"
#include "arcade/sound.h"
#include "arcade/vdc.h"
#include "game/boot.h"
#include "game/fire.h"
#include "game/hit.h"
#include "game/item.h"
#include "game/mode.h"
#include "game/mode/steps.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/shot.h"
#include "game/stage.h"
#include "game/subanm.h"
#include "game/upcalls.h"
#include "storage/records.h"
#include "video/memory.h"

namespace game {

namespace {

using modestep::Steps;

// Resets the stage's tasks, objects, shots, hits and timers, then shows the stage intro and hands
// over to play. The intro moves from step to step through GameFunc: it reads the script table,
// waits out a running fade, starts the script with its layout, counts frames until a limit, a key
// or stageResult ends it, then fades and removes the tasks. Steps() carries introCounter and
// stageResult between these calls, so G_StageDemo zeroes both before the first step runs.
constexpr std::int16_t kStageUnderSubAnmPrt = 12;
constexpr std::uint16_t kIntroFadeFrames = 2;

// The intro script's LocalWork words.
constexpr std::size_t kIntroLayoutWord = 22;  // the layout 0-7
constexpr std::size_t kIntroShowWord = 1;
constexpr std::size_t kIntroSpareWord = 2;

constexpr int kIntroStartEffect = 4;
constexpr int kIntroTickEffect = 9;
constexpr std::int32_t kIntroFirstTick = 1;
constexpr std::int32_t kIntroShortest = 90;  // frames before a shot press (and a multiplayer intro) ends it
constexpr std::int32_t kIntroLongest = 180;

// Sprite priorities of play, set as the intro ends.
constexpr std::uint8_t kPlayPriority01 = 0x13;
constexpr std::uint8_t kPlayPriority23 = 0x67;

// With the limits 90 and 180, a shot press or a multiplayer game can end the intro from frame 91,
// and frame 181 ends it in any case. A nonzero stageResult comes before both and ends it at once.
bool IntroFinished(std::int32_t frames) {
    if (Steps().stageResult != 0) return true;
    if (frames > kIntroLongest) return true;
    if (frames <= kIntroShortest) return false;
    return multiMode != 0 || (arcade::Key1Rep & arcade::kKeyShot) != 0;
}

}  // namespace

int G_StageInit() {
    SyncSeq.fill({});
    modestep::DismissFade();
    arcade::MixClear(modestep::kAllPalettes);
    arcade::ActvInit();
    arcade::AnmObjInit();
    for (_player& player : Player) {
        // The objects have just been reset, so a number kept from the last stage no longer stands
        // for this ship.
        player.shipObject = arcade::kSpareObject;
        player.bombFlag = 0;
        player.bombTask = {};
    }
    arcade::CycleInit();
    SubAnmInit();
    ItemManagerInit();
    ShotManagerInit();
    FireManagerInit();
    HitManagerInit();
    SeqInit();
    arcade::BgManInit();
    GameTimer = 0;
    RankCalcTimer = 1;
    arcade::UnderSubAnmPrt = kStageUnderSubAnmPrt;
    modestep::BackColourBlack();
    if (storage::gameInfo != nullptr) storage::gameInfo->boss = 0;
    arcade::ShadowSize = 0;
    arcade::ShadowLengthV = 0;
    arcade::ShadowLengthH = 0;
    NowLockPoint = 0;
    SearchListCnt = 0;
    SearchPrevListCnt = 0;
    return GameModeStageDemo;
}

int G_StageDemo() {
    // StartScreenScript takes its entry from this table, so the read must come before
    // G_StageDemo_1.
    modestep::ReadScreenScripts();
    Steps().introCounter = 0;
    Steps().stageResult = 0;
    arcade::MusicInit();
    arcade::EffectInit();
    arcade::MusicStop();
    SetSprite(bank::kStageIntro);
    GameFunc = G_StageDemo_1;
    return G_StageDemo_1();
}

int G_StageDemo_1() {
    if (modestep::FadeRunning()) {
        WaitDisplayFrame();
        return GameModeStageDemo;
    }
    arcade::Actv* intro = modestep::StartScreenScript(screenscript::kStageIntro);
    int layout = RandomStage[static_cast<std::size_t>(NowStage) % kStagePositions];
    // From the second loop on, the table's entry is taken as counted from kStagesPerLoop, and the
    // subtraction brings it back to the script's 0-7.
    if (NowStage >= kStagesPerLoop) layout -= kStagesPerLoop;
    modestep::SetLocalWork(intro, kIntroLayoutWord, layout);
    modestep::SetLocalWork(intro, kIntroShowWord, 1);
    modestep::SetLocalWork(intro, kIntroSpareWord, 0);
    arcade::Effect(kIntroStartEffect);
    GameFunc = G_StageDemo_2;
    return G_StageDemo_2();
}

int G_StageDemo_2() {
    WaitDisplayFrame();
    // Counted after the wait, so the first pass is frame 1 and sounds the tick at once; frame 90
    // sounds it again.
    const std::int32_t frames = ++Steps().introCounter;
    if (frames == kIntroFirstTick || frames == kIntroShortest) arcade::Effect(kIntroTickEffect);
    if (IntroFinished(frames)) {
        Steps().stageResult = 1;
        GameFunc = G_StageDemo_3;
    }
    return GameModeStageDemo;
}

int G_StageDemo_3() {
    if (modestep::FadeRunning()) {
        WaitDisplayFrame();
        return GameModeStageDemo;
    }
    modestep::Fade(static_cast<int>(arcade::FadeType::OutToBlack), kIntroFadeFrames);
    arcade::RemoveAllProcess();
    WaitDisplayFrame();
    FadeOut();
    StageEnd = 0;
    video::Memory& vdc = arcade::Vdc();
    vdc.reg(video::reg::kSpritePriority01) = kPlayPriority01;
    vdc.reg(video::reg::kSpritePriority23) = kPlayPriority23;
    // Effects are stopped before the unload, so that none still plays from data that goes away.
    arcade::EffectStop();
    arcade::EffectUnload();
    return GameModeGame;
}

}  // namespace game
