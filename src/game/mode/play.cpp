// Mode 10, play: the placement of the players, the frames of play, the time limit, the fly-off at the
// stage end, the fade out and the way on (the next stage, the ending or the end of the game).
#include <array>

#include "arcade/actv.h"
#include "arcade/assert.h"
#include "arcade/color.h"
#include "arcade/input.h"
#include "arcade/sound.h"
#include "game/boot.h"
#include "game/gamedata.h"
#include "game/item.h"
#include "game/jiki.h"
#include "game/mode.h"
#include "game/mode/steps.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/rank.h"
#include "game/seq/task.h"
#include "game/stage.h"
#include "game/testplay.h"
#include "game/upcalls.h"
#include "storage/records.h"

namespace game {

namespace {

using modestep::Steps;

constexpr std::int16_t kPlacementInvincibilityCut = 50;
constexpr std::int32_t kFramesBeforePlay = 10;  // plain frames before the fade in
constexpr std::uint16_t kPlayFadeFrames = 20;
constexpr std::uint16_t kGameOverFadeFrames = 30;
constexpr std::uint16_t kGameOverFadeStart = 72;
constexpr int kStageColourPalette = 1;
constexpr int kStageColour = 14;
constexpr std::uint16_t kStageColourInterval = 8;
constexpr int kPairedPlayers = 2;  // players 0 and 1: the plane and the partner plane
constexpr int kFirstRemoteParticipant = 1;
constexpr std::int32_t kEmptyParticipant = -1;  // MultiHeroRecord::rank of an empty slot
// The masked bits are compared as a whole with kStarted: a masked bit beyond those of kStarted
// also keeps the player from being placed, while bits outside the mask do not matter.
constexpr std::uint16_t kStateNotPlaced =
    playerstate::kInGame | playerstate::kChoosing | playerstate::kContinueWait;
constexpr std::uint16_t kCanLeave = playerstate::kPlaying | playerstate::kFlying;
constexpr std::uint16_t kReachedStage = playerstate::kChoosing | playerstate::kPlaying | playerstate::kFlying;

// The three power-ups of a multiplayer stage, above the top edge.
struct ItemPlace {
    int x;
    int y;
};
constexpr std::array<ItemPlace, 3> kMultiPowerUps{{{0, 350}, {112, 320}, {223, 350}}};

bool Has(std::uint16_t state, std::uint16_t bits) { return (state & bits) != 0; }
bool InGame(const _player& p) { return Has(p.state, playerstate::kInGame); }
bool SinglePlay() { return multiMode == 0; }

// The invincibility cut comes last and is taken from the value that stands after PlayerStartInit.
void Place(int n) {
    _player& p = Player[static_cast<std::size_t>(n)];
    PlayerStartInit(n, 0, 0, 0);
    p.control = 0;
    RetryTimer[static_cast<std::size_t>(n)] = kRetryIdle;
    p.invincibility = static_cast<std::int16_t>(p.invincibility - kPlacementInvincibilityCut);
}

void PlaceIfStarted(int n) {
    if ((Player[static_cast<std::size_t>(n)].state & kStateNotPlaced) == playerstate::kStarted) Place(n);
}

// Player 0 is placed the same way in both modes. In multiplayer the participants from 1 on go to
// the slot named in their record, and their state is forced to kStarted first.
void PlacePlayers() {
    PlaceIfStarted(0);
    if (SinglePlay()) {
        PlaceIfStarted(1);
        return;
    }
    for (int i = kFirstRemoteParticipant; i < storage::kMultiParticipantCount; ++i) {
        const storage::MultiHeroRecord& hero = storage::multiHero[static_cast<std::size_t>(i)];
        if (hero.rank == kEmptyParticipant) continue;
        const int slot = hero.playerIndex;
        // A bad index is logged and skipped before it can be used on the Player array.
        if (arcade::AssertLog(slot < 0 || slot >= kPlayers, "G_Game()", "Illegal player index")) continue;
        Player[static_cast<std::size_t>(slot)].state = playerstate::kStarted;
        Place(slot);
    }
    Player[0].bombs = 0;
}

void PlaceMultiPowerUps() {
    for (const ItemPlace& place : kMultiPowerUps) {
        NewItem(SysGraphEntry(sysgraph::kPowerUpItem), place.x, place.y, arcade::ActvHandle{});
    }
}

// The count must be saved before it is cleared, so that last frame's list stays readable with its
// length while this frame's fills from 0.
void RollLockOnLists() {
    SearchPrevListCnt = SearchListCnt;
    SearchListCnt = 0;
    SearchPrevList = SearchList;
}

// From 100 the timer reaches 0 after 100 calls without a calculation; the next call makes it -1,
// calculates the rank and sets it back to 100.
void TickRank() {
    --RankCalcTimer;
    if (RankCalcTimer < 0) {
        RankCalc();
        RankCalcTimer = kRankCalcPeriod;
    }
}

void ApplyBattleEnd() {
    if (BattleEnd == 0) return;
    for (int n = 0; n < kPairedPlayers; ++n) {
        _player& p = Player[static_cast<std::size_t>(n)];
        if (InGame(p)) p.control |= control::kBattleOver;
    }
}

// Past the time limit the stage ends as cleared; dying or continuing players are made to play first so
// that they fly off too.
void ApplyTimeLimit() {
    // Frame 14400 is still played; 14401 is the first one over the limit.
    if (GameTimer <= kStageTimeLimit) return;
    StageEnd = 1;
    if (!SinglePlay()) {
        multiAction = 0;
        multiAlive = 0;
        std::int32_t& finish = storage::multiHero[0].finishTime;
        // A finish time already recorded is kept; only 0 is replaced.
        if (finish == 0) finish = static_cast<std::int32_t>(GameTimer);
    }
    for (int n = 0; n < kPairedPlayers; ++n) {
        _player& p = Player[static_cast<std::size_t>(n)];
        if (InGame(p)) {
            p.state = playerstate::kInPlay;
            p.shipDisplay = kShipNormal;
        }
        // LeaveStage waits while a bomb flag is set. Clearing it for both players, in the game or
        // not, keeps a bomb from holding up a stage that is over its time.
        p.bombFlag = 0;
        p.bombTask = {};
        p.chargeShotTask = {};
    }
}

bool CanLeave(const _player& p) { return Has(p.state, kCanLeave) && p.shipDisplay != kShipDying; }

// Asks each running charge shot of players 0 and 1 to end.
void EndChargeShots() {
    for (int n = 0; n < kPairedPlayers; ++n) {
        modestep::SetLocalWork(arcade::Resolve(Player[static_cast<std::size_t>(n)].chargeShotTask),
                               modestep::kChargeEndRequest, 1);
    }
}

// The stage is over: the players fly off once no bomb and no charge shot runs. True when they left.
bool LeaveStage() {
    // G_Game_2 calls this again each frame until nothing holds the ships back, and each failed try
    // repeats the end request to the charge shots.
    const _player& p0 = Player[0];
    const _player& p1 = Player[1];
    if (p0.bombFlag != 0 || p1.bombFlag != 0) {
        EndChargeShots();
        return false;
    }
    if (arcade::Resolve(p0.chargeShotTask) != nullptr || arcade::Resolve(p1.chargeShotTask) != nullptr) {
        EndChargeShots();
        return false;
    }
    // From here the counter holds the number of ships sent off, which G_Game_3 compares with
    // PlayerExit. In multiplayer only player 0 is sent.
    Steps().counter = 0;
    const int leaving = SinglePlay() ? kPairedPlayers : 1;
    for (int n = 0; n < leaving; ++n) {
        _player& p = Player[static_cast<std::size_t>(n)];
        if (Has(p.state, kCanLeave)) {
            p.state = playerstate::kFlyingInGame;
            ++Steps().counter;
        }
    }
    // The remainder keeps the index inside the table, so a later loop overwrites the time of the
    // same position.
    StageClearTime[static_cast<std::size_t>(NowStage) % kStagePositions] =
        static_cast<std::int16_t>(GameTimer);
    PlayerExit = 0;
    GameFunc = G_Game_3;
    return true;
}

// False means that the frame was spent waiting for the fade, so the caller returns without another
// frame step.
bool StageFadeDone() {
    if (!modestep::FadeRunning()) return true;
    WaitDisplayFrame_G();
    return false;
}

void StartStageFadeOut() {
    using arcade::FadeType;
    // Game over is tested first, so losing on the last stage of a loop still fades to black, not
    // white.
    if (Steps().stageResult == kStageGameOver) {
        modestep::Fade(static_cast<int>(FadeType::OutToBlack), kGameOverFadeFrames, kGameOverFadeStart);
    } else if (NowStage % kStagesPerLoop == kStagesPerLoop - 1) {
        modestep::Fade(static_cast<int>(FadeType::OutToWhite), kPlayFadeFrames);
    } else {
        modestep::Fade(static_cast<int>(FadeType::OutToBlack), kPlayFadeFrames);
    }
}

bool TestPlayStops() {
    switch (TestPlayFlg) {
        case kTestPlayFull:
            return true;
        case kTestPlayOneStage:
            // Both start keys must be held in the very frame in which the fade out has ended.
            return (arcade::Key1 & arcade::kKeyStart) != 0 && (arcade::Key2 & arcade::kKeyStart) != 0;
        default:
            return false;
    }
}

void RecordClearedPlayers() {
    for (int n = 0; n < kPairedPlayers; ++n) {
        _player& p = Player[static_cast<std::size_t>(n)];
        if (Has(p.state, playerstate::kPlaying)) DispJikiClean(n);
        // Stages are stored counted from 1: a player who clears position 0 gets 1.
        if (Has(p.state, kReachedStage)) p.stageReached = static_cast<std::int16_t>(NowStage + 1);
    }
}

}  // namespace

int G_Game() {
    Steps().stageResult = kStagePlaying;
    arcade::EffectStop();
    arcade::MusicStop();
    arcade::MusicVolume(modestep::kNormalMusicVolume);
    PlacePlayers();
    GlobalWork.fill(0);
    StageSchedAwake();
    arcade::CycleColorSet(kStageColourPalette, kStageColour, kStageColourInterval,
                          SysGraphEntry(sysgraph::kStageColourCycle));
    BattleEnd = 0;
    // StageEnd is still set after the previous stage; left so, G_Game_2 would send the ships off
    // on the first frame of the new one.
    StageEnd = 0;
    // The mask works as a remainder only while kStagesPerLoop is a power of two.
    SetSprite(RandomStage[static_cast<std::size_t>(NowStage) % kStagePositions] & (kStagesPerLoop - 1));
    if (!SinglePlay()) PlaceMultiPowerUps();
    Steps().counter = 0;
    GameFunc = G_Game_1;
    return G_Game_1();
}

int G_Game_1() {
    // The counter runs from 0 to 9 over ten plain frames; a fade still running prolongs the wait.
    if (Steps().counter >= kFramesBeforePlay && !modestep::FadeRunning()) {
        modestep::Fade(static_cast<int>(arcade::FadeType::InFromBlack), kPlayFadeFrames);
        RankCalc();
        arcade::DisPause();
        GameFunc = G_Game_2;
        return G_Game_2();
    }
    WaitDisplayFrame();
    ++Steps().counter;
    return GameModeGame;
}

// The time limit is applied before StageEnd is tested, so it takes effect in the same frame. One
// player able to leave is enough to start the departure, and a dying one does not count.
int G_Game_2() {
    WaitDisplayFrame_G();
    ++GameTimer;
    RollLockOnLists();
    TickRank();
    ApplyBattleEnd();
    ApplyTimeLimit();
    if (StageEnd != 0 && (CanLeave(Player[0]) || CanLeave(Player[1]))) {
        LeaveStage();
        // Returning here skips the game-over test while the ships wait to leave.
        return GameModeGame;
    }
    // Player 0 alone decides: once it is out of the game the stage is lost, even if player 1 still
    // plays.
    if (!InGame(Player[0])) {
        Steps().stageResult = kStageGameOver;
        GameFunc = G_Game_4;
    } else if (Steps().stageResult != kStagePlaying) {
        GameFunc = G_Game_4;
    }
    return GameModeGame;
}

int G_Game_3() {
    // PlayerExit is counted afresh each frame, so all ships must report in the same one: with two
    // sent off, a count of 1 is dropped and both must report again. FlyOff fits this by staying
    // true for a ship past the edge.
    if (PlayerExit < Steps().counter) {
        PlayerExit = 0;
        WaitDisplayFrame_G();
        return GameModeGame;
    }
    Steps().stageResult = kStageCleared;
    GameFunc = G_Game_4;
    return G_Game_4();
}

int G_Game_4() {
    if (!StageFadeDone()) return GameModeGame;
    StartStageFadeOut();
    GameFunc = G_Game_5;
    return G_Game_5();
}

int G_Game_5() {
    if (!StageFadeDone()) return GameModeGame;
    arcade::RemoveAllProcess();
    // Test play leaves before the sound is stopped and before any result is recorded.
    if (TestPlayStops()) return GameModeTest;
    arcade::EffectStop();
    arcade::MusicStop();
    arcade::MusicVolume(modestep::kNormalMusicVolume);
    switch (Steps().stageResult) {
        case kStageGameOver:
            GameFunc = nullptr;
            arcade::MusicStop();
            GameEnd();
            return GameModeOver;
        case kStageCleared:
            RecordClearedPlayers();
            // Only a single game goes on to another stage; a multiplayer game ends after one,
            // handed back like a lost game but with its players recorded first.
            if (SinglePlay()) return NextStage();
            GameEnd();
            return GameModeOver;
        default:
            return GameModeExit;
    }
}

}  // namespace game
