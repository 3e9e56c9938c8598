// The per-frame step of the players: controls, shots, bombs, charge shots, extends, deaths, respawns,
// the continue hand-over and the fly-off at a stage end.
#include "game/player_manager.h"

#include <cstdint>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/color.h"
#include "arcade/input.h"
#include "arcade/sound.h"
#include "game/boot.h"
#include "game/gamedata.h"
#include "game/jiki.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/pixel.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/shot.h"
#include "game/stage.h"
#include "game/upcalls.h"
#include "storage/init_table.h"
#include "storage/records.h"

namespace game {
namespace {

using arcade::kKeyBomb;
using arcade::kKeyLeft;
using arcade::kKeyRight;
using arcade::kKeyShot;

constexpr int kEffectChargeGauge = 155;
constexpr int kEffectExtend = 102;

constexpr std::int16_t kShotBurstFrames = 11;
constexpr std::uint16_t kControlPauseLevel = 19;  // above it the controls are not read
constexpr std::int16_t kInvincibilityCeiling = 1000;
constexpr std::int16_t kAuraAfterShot = 3;

// The continue offer: the arcade pauses and dims the screen while the host asks.
constexpr std::uint16_t kContinuePause = 40;
constexpr std::uint32_t kContinueFadePriority = 6;
constexpr std::uint32_t kContinueFadeWord = 72;

// Choosing a character after a credit.
constexpr std::int32_t kSelectNoEarlyPick = 568;  // a button picks only once the countdown is at or below

// The achievement conditions are lost only up to these stages of the difficulty scale.
constexpr std::int32_t kLastNoChargeStage = 10;
constexpr std::int32_t kLastNoBombStage = 11;

// Charge left after a shot released at level 1 or 2, counted in steps of K(8), K(9), K(10).
constexpr std::int32_t kLevel1Steps = 6;
constexpr std::int32_t kLevel2Steps = 16;
constexpr int kChargeWordsPerCharacter = 3;

// LocalWork words of the players' script tasks.
constexpr std::size_t kWorkPlayer = 0;      // bombs: the player; charge shots: 2 for a shot with children
constexpr std::size_t kWorkPlayers = 1;     // second bomb script: 2 with the partner playing, else 1
constexpr std::size_t kWorkPower = 2;       // second bomb script: the main-shot level
constexpr std::size_t kWorkEndRequest = 2;  // character 2's charge shot: 1 ends it
constexpr std::size_t kWorkFollowing = 3;   // a charge shot of kind 2: its children follow the ship
constexpr std::int32_t kChargeShotWithChildren = 2;

// The characters whose bomb is the record's first bomb script; character 2's charge shot holds the ship.
constexpr bool FirstBombCharacter(int c) { return c == 1 || c == 3 || c == 5; }
constexpr int kHoldingCharacter = 2;

_player& P(int n) { return Player[static_cast<std::size_t>(n)]; }
std::int16_t& Retry(int n) { return RetryTimer[static_cast<std::size_t>(n)]; }

int PartnerOf(int n) { return n == 0 ? 1 : 0; }
bool Playing(const _player& p) { return (p.state & playerstate::kPlaying) != 0; }
bool Dying(const _player& p) { return p.shipDisplay == kShipDying; }
bool NewlyPressed(const _player& p, std::uint16_t bits) {
    return (p.input & bits) != 0 && (p.previousInput & bits) == 0;
}
bool Has(std::uint16_t flags, std::uint16_t bits) { return (flags & bits) != 0; }
std::int32_t ChargeInteger(const _player& p) { return p.charge >> 16; }
std::int32_t ChargeStep(const _player& p, int word) {
    return ConstWord(word + kChargeWordsPerCharacter * (p.character - 1));
}

int HandledPlayers() {
    if (multiMode == 0) return 2;
    return multiCount < 0 ? 0 : (multiCount > kPlayers ? kPlayers : multiCount);
}

void CountDown(std::int16_t& timer) {
    if (timer > 0) --timer;
}

void LoseCondition(std::size_t which, std::int32_t lastStage) {
    if (difficultyStage <= lastStage && storage::gameInfo) storage::gameInfo->conditions[which] = 0;
}

// --- the charge gauge of the host's head-up display ---

void StepChargeGauge(_player& p) {
    const std::int32_t c = ChargeInteger(p);
    if (c >= p.chargeThreshold3) {
        if (p.chargeGauge <= kGaugeLevel2) {
            arcade::Effect(kEffectChargeGauge);
            p.chargeGauge = kGaugeLevel3First;
        } else if (p.chargeGauge < kGaugeLevel3Last) {
            ++p.chargeGauge;
        } else if (p.chargeGauge == kGaugeLevel3Last) {
            arcade::Effect(kEffectChargeGauge);
            p.chargeGauge = kGaugeLevel3;
        }
    } else if (c >= p.chargeThreshold2 && p.chargeGauge <= kGaugeBelowLevel2) {
        arcade::Effect(kEffectChargeGauge);
        p.chargeGauge = kGaugeLevel2;
    }
}

// --- the charge shot ---

// 32-bit arithmetic of the charge, wrapping.
std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }
std::int32_t Steps(std::int32_t base, std::int32_t count, std::int32_t step) {
    return Wrap(U(base) + U(count) * U(step));
}

// q steps of `step` above `base`; a zero step in the data counts as no steps.
std::int32_t StepsAbove(std::int32_t c, std::int32_t base, std::int32_t step) {
    return step != 0 ? (c - base) / step : 0;
}

// The charge left after a shot of the level reached.
std::int32_t ChargeAfterShot(const _player& p) {
    const std::int32_t c = ChargeInteger(p);
    const std::int32_t t1 = p.chargeThreshold1;
    const std::int32_t t2 = p.chargeThreshold2;
    const std::int32_t k8 = ChargeStep(p, constword::kChargeStep1);
    const std::int32_t k9 = ChargeStep(p, constword::kChargeStep2);
    const std::int32_t k10 = ChargeStep(p, constword::kChargeStep3);
    const auto belowLevel2 = [&](std::int32_t q) {
        return q > kLevel1Steps ? Steps(t1, q - kLevel1Steps, k9) : Steps(0, q, k8);
    };
    switch (p.chargeLevel) {
        case 3:
            return 0;
        case 2: {
            const std::int32_t q = StepsAbove(c, t2, k10);
            return q > kLevel2Steps ? Steps(t2 + t1, q - kLevel2Steps, k10) : belowLevel2(q);
        }
        case 1:
            return belowLevel2(StepsAbove(c, t1, k9));
        default:
            return c;
    }
}

void ReleaseChargeShot(int n) {
    _player& p = P(n);
    if (p.chargeLevel != 0) p.charge = FixedOf(ChargeAfterShot(p));
    p.chargeGauge = kGaugeBelowLevel2;
    JikiNormalize(n);
    arcade::AnmPltSet(p.shipObject, 0);
    NewChargeShot(n);
    p.auraCountdown = kAuraAfterShot;
    // The partner plane answers every charge shot.
    if (multiMode == 0 && SystemMode == kSystemGame && Playing(P(1))) {
        P(1).chargeLevel = p.chargeLevel;
        NewChargeShot(1);
    }
    LoseCondition(condition::kNoCharge, kLastNoChargeStage);
}

// --- bombs ---

bool CanBuyBomb() {
    if (!storage::userInfo || !storage::initTable) return false;
    const std::int32_t bought = storage::userInfo->goldBombs;
    return bought >= 0 && bought < storage::kMaxGoldBombs &&
           CheckCost(storage::initTable->bombPrice[static_cast<std::size_t>(bought)]) != 0;
}

bool MayBuyBomb() { return storage::userInfo && storage::userInfo->goldBombs < storage::kMaxGoldBombs; }

// A player-side script task at the ship, with the player in LocalWork word 0.
arcade::Actv* StartShipScript(int n, arcade::ImageAddress script) {
    if (script == 0) return nullptr;
    arcade::Actv* actv = SequenceAwake(kAwakePlayerSide, script);
    if (actv == nullptr) return nullptr;
    const _player& p = P(n);
    SeqTask& task = TaskOf(*actv);
    SeqCtrl& thread = ThreadOf(*actv, kMainThreadSlot);
    thread.x = FixedOf(PixelOf(p.x));
    thread.y = FixedOf(PixelOf(p.y));
    task.x = PixelOf(p.x);
    task.y = PixelOf(p.y);
    task.LocalWork[kWorkPlayer] = n;
    return actv;
}

void StartBomb(int n) {
    _player& p = P(n);
    const JikiDt ship(p.ship);
    if (FirstBombCharacter(p.character)) {
        p.bombFlag = 1;
        p.bank = 0;
        p.bombTask = arcade::HandleOf(StartShipScript(n, ship.firstBombScript()));
    }
    if (arcade::Actv* actv = StartShipScript(n, ship.secondBombScript())) {
        SeqTask& task = TaskOf(*actv);
        task.LocalWork[kWorkPlayers] = n < 2 && Playing(P(PartnerOf(n))) ? 2 : 1;
        task.LocalWork[kWorkPower] = p.mainShotLevel;
    }
    LoseCondition(condition::kNoBomb, kLastNoBombStage);
    if (p.bombs > 0) {
        --p.bombs;
    } else if (MayBuyBomb()) {
        UsedGoldBomb();
    }
    p.bombTimer = ship.bombCooldown();
}

// --- one playing frame ---

void ReadShotButton(_player& p, int n) {
    if (Has(p.input, kKeyShot)) {
        if (!Has(p.control, control::kNoCharge | control::kAura) && ChargeInteger(p) >= p.chargeThreshold1) {
            ++p.holdFrames;
        }
        if (NewlyPressed(p, kKeyShot)) {
            p.shotBurst = kShotBurstFrames;
        } else {
            CountDown(p.shotBurst);
        }
        return;
    }
    p.holdFrames = 0;
    if (Has(p.control, control::kAura) && !Has(p.control, control::kNoMainShot) && !Dying(p))
        ReleaseChargeShot(n);
    CountDown(p.shotBurst);
}

void FireShots(_player& p, int n) {
    const JikiDt ship(p.ship);
    CountDown(p.mainShotTimer);
    if (p.mainShotTimer == 0 && p.shotBurst > 0 && !Has(p.control, control::kNoMainShot)) {
        NewMainShot(n);
        p.mainShotTimer = ship.mainShotInterval(p.mainShotLevel);
    }
    CountDown(p.subShotTimer);
    if (p.subShotTimer == 0 && p.shotBurst > 0 &&
        !Has(p.control, control::kNoMainShot | control::kNoSubShot) && p.subShotLevel > 0 &&
        NewlyPressed(p, kKeyShot)) {
        NewSubShot(n);
        p.subShotTimer = ship.subShotInterval(p.subShotLevel);
    }
}

void ReadBombButton(_player& p, int n) {
    CountDown(p.bombTimer);
    if (p.bombTimer != 0 || !NewlyPressed(p, kKeyBomb) || Has(p.control, control::kNoBomb) || Dying(p))
        return;
    if (p.bombs > 0 || CanBuyBomb()) StartBomb(n);
}

void ApplyExtend(_player& p) {
    if (p.nextExtend == 0 || p.score < p.nextExtend) return;
    p.nextExtend = 0;
    ++p.lives;
    arcade::Effect(kEffectExtend);
}

void MoveTaskBy(arcade::Actv* actv, std::int16_t x, std::int16_t y) {
    if (actv == nullptr) return;
    SeqTask& task = TaskOf(*actv);
    task.x = static_cast<std::int16_t>(task.x + x);
    task.y = static_cast<std::int16_t>(task.y + y);
    arcade::AnmArrySet(task.object, task.x, task.y);
}

// A running charge shot follows the ship; a shot with children carries its two newest along.
void FollowChargeShot(const _player& p) {
    arcade::Actv* actv = arcade::Resolve(p.chargeShotTask);
    if (actv == nullptr) return;
    SeqTask& task = TaskOf(*actv);
    const std::int16_t x = PixelOf(p.x);
    const std::int16_t y = PixelOf(p.y);
    if (task.LocalWork[kWorkPlayer] != kChargeShotWithChildren) {
        task.x = x;
        task.y = y;
        arcade::AnmArrySet(task.object, x, y);
        return;
    }
    if (task.LocalWork[kWorkFollowing] == 0) return;
    arcade::Actv* newest = actv->lastChild;
    if (newest == nullptr) return;
    arcade::Actv* previous = newest->prevSibling;
    MoveTaskBy(newest, x, y);
    MoveTaskBy(previous, x, y);
}

void Die(_player& p, int n) {
    ++DeadPlayer;
    JikiNormalize(n);
    JikiBreakItemAwake(n);
    p.control |= control::kHidden;
    DispJikiClean(n);
    Retry(n) = kRetryFrames;
    if (p.character == kHoldingCharacter) {
        if (arcade::Actv* actv = arcade::Resolve(p.chargeShotTask))
            TaskOf(*actv).LocalWork[kWorkEndRequest] = 1;
        p.chargeShotTask = {};
    }
    if (p.lives <= 1) {
        p.lives = 0;
        p.state = playerstate::kWaiting;
        p.stageReached = NowStage;
    } else {
        PlayerReturnInit(n);
        Players = 0;
    }
}

void PlayFrame(_player& p, int n) {
    ++p.counter;
    if (n == 0) StepChargeGauge(p);
    if (arcade::NowPause <= kControlPauseLevel) {
        ReadShotButton(p, n);
        FireShots(p, n);
        ReadBombButton(p, n);
    }
    ApplyExtend(p);
    MoveJiki(n);
    FollowChargeShot(p);
    if (Dying(p) && NoHit == 0) Die(p, n);
}

// --- choosing a character after a credit ---

int StepSelection(int selection, int step) {
    selection += step;
    if (selection < 1) return kCharacters;
    if (selection > kCharacters) return 1;
    return selection;
}

void MoveSelection(int n, int step) {
    const _player& other = P(PartnerOf(n));
    const int taken = SelectingChar[static_cast<std::size_t>(PartnerOf(n))];
    int selection = StepSelection(SelectingChar[static_cast<std::size_t>(n)], step);
    if (selection == other.character || selection == taken) selection = StepSelection(selection, step);
    SelectingChar[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(selection);
}

void ChooseFrame(_player& p, int n) {
    if (NowGameMode != GameModeGame || NowDemo != 0) return;
    if (NewlyPressed(p, kKeyLeft)) MoveSelection(n, -1);
    if (NewlyPressed(p, kKeyRight)) MoveSelection(n, 1);
    --p.counter;
    const bool picked = NewlyPressed(p, arcade::kKeyButtons) && p.counter <= kSelectNoEarlyPick;
    if (!picked && p.counter > 0) return;
    p.counter = 0;
    PlayerStartSet(n, SelectingChar[static_cast<std::size_t>(n)]);
    PlayerReturnInit(n);
    SelectingChar[static_cast<std::size_t>(n)] = 0;
    arcade::SetPause(0);
    arcade::FadeColorSet(0, 0);
}

// --- flying in and off, waiting and returning ---

void FlyFrame(_player& p, int n) {
    if (StageEnd != 0 || (multiMode != 0 && p.finished != 0)) {
        PlayerExit = static_cast<std::int16_t>(PlayerExit + JikiEncount(n));
        return;
    }
    std::int16_t& retry = Retry(n);
    if (retry < 0) {
        if (JikiEncount(n) == 0) {
            p.state = playerstate::kInPlay;
            p.shipDisplay = kShipNormal;
            p.control = 0;
        }
    } else if (retry > 0) {
        --retry;
    } else {
        // The new ship's life is taken as its fly-in starts.
        --p.lives;
        p.mainShotLevel = 0;
        p.subShotLevel = 0;
        p.bombs = kStartBombs;
        retry = kRetryIdle;
    }
}

void WaitFrame(int n) {
    if (NowDemo != 0) return;
    std::int16_t& retry = Retry(n);
    if (retry < 0) return;
    if (retry > 0) {
        --retry;
        return;
    }
    arcade::SetPause(kContinuePause);
    arcade::FadePrioSet(kContinueFadePriority);
    arcade::FadeColorSet(kContinueFadeWord, 0);
    retry = kRetryIdle;
    GameRelay();
}

// Nothing in a script can clear the bomb flag, which left the ship unhittable for the rest of the stage
// and held the stage end until its time limit: the flag ends with the bomb's own task.
void EndFinishedBomb(_player& p) {
    if (p.bombFlag == 0 || p.bombTask == arcade::ActvHandle{}) return;
    if (arcade::Resolve(p.bombTask) != nullptr) return;
    p.bombFlag = 0;
    p.bombTask = {};
}

void StepPlayer(int n) {
    _player& p = P(n);
    EndFinishedBomb(p);
    p.previousInput = p.input;
    p.input = n == 0 ? arcade::Key1 : arcade::Key2;
    if (!Has(p.state, playerstate::kInGame)) return;
    if (p.invincibility > 0) {
        --p.invincibility;
        if (p.invincibility == 0) arcade::ObjDisp(p.shipObject);
        if (p.invincibility > kInvincibilityCeiling) p.invincibility = 0;
    }
    // Each step sees the state the one before left, so a death starts its countdown in the same frame.
    if (Has(p.state, playerstate::kPlaying)) PlayFrame(p, n);
    if (Has(p.state, playerstate::kChoosing)) ChooseFrame(p, n);
    if (Has(p.state, playerstate::kFlying)) FlyFrame(p, n);
    if (Has(p.state, playerstate::kContinueWait)) WaitFrame(n);
    if (Has(p.state, playerstate::kReturning)) {
        PlayerReturnSet(n);
        PlayerReturnInit(n);
    }
}

}  // namespace

void PlayerManager() {
    DeadPlayer = 0;
    const int handled = HandledPlayers();
    for (int n = 0; n < handled; ++n) StepPlayer(n);
    DispJiki();
}

}  // namespace game
