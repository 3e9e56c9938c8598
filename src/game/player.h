// The players: one ship in play each, the human's plane (player 0), the computer-flown partner plane
// (player 1) in a single-player game, or the participants of a multiplayer room (players 0-3, 0 the local
// one). This module owns the player record, the start of a player with a character and a fresh stock,
// the placement of its ship at a stage start or after a death or a continue, the ship's hit boxes and the
// arcade's credit functions. The per-frame handling is the player manager's (player_manager.h); the ship,
// its shots and its hits are jiki.h, shot.h and hit.h. The ships' display priority PrtJiki is the runtime's
// (arcade/anmobj.h).
#pragma once

#include <array>
#include <cstdint>

#include "arcade/actv.h"
#include "arcade/fixed.h"
#include "arcade/image.h"

namespace game {

inline constexpr int kPlayers = 4;
inline constexpr int kCharacters = 6;  // characters 1-6
inline constexpr std::int8_t kNoCharacter = -1;
inline constexpr int kShipHitBoxes = 3;  // a ship's hit-box list is cut here
inline constexpr int kMaxShotLevel = 4;  // main-shot and sub-shot levels 0-4
inline constexpr std::int32_t kStartBombs = 2;

// State flags (a value is a combination).
namespace playerstate {
inline constexpr std::uint16_t kInGame = 0x01;        // the slot is used
inline constexpr std::uint16_t kChoosing = 0x02;      // choosing a character after a credit
inline constexpr std::uint16_t kContinueWait = 0x04;  // waiting for a continue
inline constexpr std::uint16_t kPlaying = 0x08;       // ship under control
inline constexpr std::uint16_t kPlacedAtOnce = 0x10;  // placed in position without the fly-in (the demo)
inline constexpr std::uint16_t kFlying = 0x20;        // flying in or off the screen
inline constexpr std::uint16_t kReturning = 0x40;     // returning after a continue
// Values the game uses whole.
inline constexpr std::uint16_t kStarted = kInGame;                       // 1: in the game, not placed
inline constexpr std::uint16_t kSelecting = kInGame | kChoosing;         // 3
inline constexpr std::uint16_t kWaiting = kInGame | kContinueWait;       // 5
inline constexpr std::uint16_t kInPlay = kInGame | kPlaying;             // 9
inline constexpr std::uint16_t kDemoStart = kInGame | kPlacedAtOnce;     // 0x11
inline constexpr std::uint16_t kDemoInPlay = kInPlay | kPlacedAtOnce;    // 0x19
inline constexpr std::uint16_t kFlyingInGame = kInGame | kFlying;        // 0x21
inline constexpr std::uint16_t kReturningInGame = kInGame | kReturning;  // 0x41
}  // namespace playerstate

// Control flags.
namespace control {
inline constexpr std::uint16_t kNoMainShot = 0x0001;
inline constexpr std::uint16_t kNoCharge = 0x0002;  // also while a charge shot moves the ship
inline constexpr std::uint16_t kNoBomb = 0x0004;
inline constexpr std::uint16_t kAura = 0x0008;  // the charge aura runs
inline constexpr std::uint16_t kNoMove = 0x0040;
inline constexpr std::uint16_t kNoPickup = 0x0080;
inline constexpr std::uint16_t kNoSubShot = 0x0100;
inline constexpr std::uint16_t kHidden = 0x8000;
inline constexpr std::uint16_t kShotControls = kNoMainShot | kNoCharge | kNoBomb;  // ShotEnable, ShotDisable
inline constexpr std::uint16_t kPlaced = kNoMainShot | kNoCharge | kNoMove;     // 0x43, until the fly-in ends
inline constexpr std::uint16_t kBattleOver = kNoCharge | kNoBomb | kNoSubShot;  // 0x106
// FncPlayerErase: the ship vanishes (no shots, no movement, no pickup, hidden), and comes back.
inline constexpr std::uint16_t kErased = kNoMainShot | kNoMove | kNoPickup | kNoSubShot | kHidden;
static_assert(kErased == 0x81C1 && static_cast<std::uint16_t>(~kErased) == 0x7E3E);
}  // namespace control

// Ship display values.
inline constexpr std::int16_t kShipNormal = 1;
inline constexpr std::int16_t kShipDying = 11;

// Charge gauge values of player 0 (read by the host's head-up display).
inline constexpr std::int16_t kGaugeBelowLevel2 = 0;
inline constexpr std::int16_t kGaugeLevel2 = 1;
inline constexpr std::int16_t kGaugeLevel3First = 2;  // 2-6 count the frames after level 3 was reached
inline constexpr std::int16_t kGaugeLevel3Last = 6;
inline constexpr std::int16_t kGaugeLevel3 = 100;

// One frame of a character's charge aura (Jiki0Charge ... Jiki5Charge), by player number.
using AuraFunction = void (*)(int n);

// Steering of the partner plane and of remote planes, in pixels, kept by the host.
struct PartnerSteering {
    float goalX = 0;
    float goalY = 0;
    float velocityX = 0;
    float velocityY = 0;
    std::int32_t targetX = 0;
    std::int32_t targetY = 0;
};

// One ship in play.
struct _player {
    arcade::Fixed x = 0;                // 16.16, 0-224
    arcade::Fixed y = 0;                // 16.16, upward from the bottom edge, 0-320
    arcade::Fixed horizontalSpeed = 0;  // steps for left and right, up and down, and a diagonal's two
    arcade::Fixed verticalSpeed = 0;
    arcade::Fixed diagonalVerticalSpeed = 0;
    arcade::Fixed diagonalHorizontalSpeed = 0;
    std::int32_t counter = 0;  // frames alive while playing; a countdown while choosing a character
    std::int32_t lives = 0;    // ships left, the one in play included
    std::int32_t bombs = 0;
    std::int32_t score = 0;          // its last two decimal digits count the continues (ReturnCredit)
    arcade::ImageAddress ship = 0;   // the character's record (JikiDt); 0 none
    std::int16_t bank = 0;           // tilt, about −40 to +40
    std::int16_t shotBurst = 0;      // 11 on a new shot press, then down to 0; main shots fire while > 0
    std::int16_t mainShotTimer = 0;  // frames until the next main shot
    std::int16_t subShotTimer = 0;
    std::int16_t bombTimer = 0;
    std::int16_t mainShotPicture = 0;    // the volley counter 0-2 that picks the main shots' picture
    std::int16_t mainShotsOnScreen = 0;  // live shots of kind 0
    std::int16_t subShotsOnScreen = 0;   // live shots of kind 1
    std::int16_t holdFrames = 0;         // frames the shot button is held with the charge at level 1 or more
    std::uint16_t state = 0;             // playerstate bits
    std::int16_t damageFlash = 0;        // frames of the hit wobble of a ship that cannot die
    std::int8_t character = kNoCharacter;  // 1-6
    std::int32_t subShotLevel = 0;         // 0-4
    std::int32_t mainShotLevel = 0;        // 0-4, the power
    std::uint16_t input = 0;               // this frame's input byte (arcade/input.h bits)
    std::uint16_t previousInput = 0;
    std::uint16_t control = 0;       // control bits
    std::int16_t invincibility = 0;  // frames left; the ship blinks while above 0
    std::int16_t shipDisplay = kShipNormal;
    std::int16_t stageReached = -1;                        // written at a stage clear and at the last death
    std::int8_t startStage = 0;                            // where this player joined (for the grade)
    std::int8_t index = 0;                                 // 0-3
    std::int16_t shipObject = -1;                          // display object of the ship
    std::int16_t hitWork = 0;                              // cleared when placed
    std::int16_t subShotSequence = 0;                      // runs 1 to n as sub shots are made
    std::array<std::int16_t, kShipHitBoxes> hitEntries{};  // the ship's HitBuf entries
    std::int16_t bombFlag = 0;       // 1 while the character's bomb runs: the ship cannot be hit
    arcade::ActvHandle bombTask;     // the script task whose end clears bombFlag
    std::int16_t hitEntryCount = 0;  // 0 none
    arcade::Fixed charge = 0;        // 16.16 meter; its integer part is compared with the thresholds
    std::int16_t sideCounter = 0;    // odd or even side of the next sub shot
    std::int16_t chargeLevel = 0;    // 0-3, reached when the aura started
    std::int16_t auraCounter = 0;
    AuraFunction auraFunction = nullptr;
    std::int16_t auraObject = -1;
    std::int16_t auraCountdown = 0;     // frames the aura stays after a charge shot
    arcade::ActvHandle chargeShotTask;  // the script task of a running charge shot or option
    std::int16_t chargeThreshold1 = 0;  // charge levels 1, 2, 3
    std::int16_t chargeThreshold2 = 0;
    std::int16_t chargeThreshold3 = 0;
    std::int16_t auraFrames = 0;
    std::int32_t nextExtend = 0;                   // score that adds a life; 0 none
    std::int16_t chargeGauge = kGaugeBelowLevel2;  // player 0 only
    std::int16_t multiRank = -1;                   // rank of the participant this element plays
    std::int16_t powerUpMark = 0;                  // 4 after a power-up, 2 after a power-down
    std::int16_t finished = 0;  // a remote participant finished the stage: its ship flies off
    PartnerSteering steering;
};

inline constexpr int kNoPlayer = -1;

extern std::array<_player, kPlayers> Player;
extern _player* Player1;  // Player[0] to Player[3], set by the host before each game
extern _player* Player2;
extern _player* Player3;
extern _player* Player4;

// Fly-in start column and row and the remaining fly-in distance of a player.
struct EncountPoint {
    std::int16_t x;
    std::int16_t y;
    std::int16_t count;
};

inline constexpr std::int16_t kRetryIdle = -1;
inline constexpr std::int16_t kRetryFrames = 90;

extern std::array<std::int16_t, kPlayers> RetryTimer;     // frames to the fly-in or the continue offer
extern std::array<std::int16_t, kPlayers> SelectingChar;  // character being chosen after a credit; 0 none
extern std::array<EncountPoint, kPlayers> EncountPosi;
extern arcade::Fixed jikiX;  // where player 0 was last placed (16.16)
extern arcade::Fixed jikiY;
extern std::int32_t Players;     // 1 while players 0 and 1 both play
extern std::int16_t DeadPlayer;  // players that died this frame
extern std::int16_t PlayerExit;  // players that finished flying off this frame
extern std::int16_t NoHit;       // a ship that was hit does not die (the demo)
extern std::int32_t NowDemo;     // a recorded demo plays

// All four players empty.
void PlayerStartupInit();
// Gives player n (0-3) character 1-6 and a fresh stock; state 1. Another character is reported and ignored.
void PlayerStartSet(int n, int character);
// A fresh stock for a continue, keeping the character and the next extend; state 1.
void PlayerReturnSet(int n);
// Places the ship at a stage start; at ≠ 0 places it at pixel (x, y), playing. Nothing unless state bit 0.
void PlayerStartInit(int n, int at, int x, int y);
// Places the ship again after a death or a continue.
void PlayerReturnInit(int n);
// Gives the ship its hit boxes, once: at most three, and the ship keeps those it got when the pool runs out.
void PlayerHitSet(int n);
// The arcade's credit start and continue; 1 when a credit was used.
int StartCredit(int n);
int ReturnCredit(int n);
// The player aimed items and enemy code follow (player 0); null when there is none.
_player* LongLifePlayer();
// Clear or set control bits 0-2 of players 0 and 1; stop ≠ 0 also ends a running aura.
void ShotEnable();
void ShotDisable(int stop);

}  // namespace game
