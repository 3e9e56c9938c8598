// The player records, the start of a player with a character and a fresh stock, the placement of its
// ship and its hit boxes, and the arcade's credit functions.
#include "game/player.h"

#include <algorithm>

#include "arcade/assert.h"
#include "arcade/color.h"
#include "arcade/input.h"
#include "arcade/settings.h"
#include "game/boot.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/jiki.h"
#include "game/multi.h"
#include "game/pixel.h"
#include "game/rank.h"
#include "game/stage.h"

namespace game {

// Sets up a player in two stages: a start or return gives the record its lives, bombs, speeds and
// charge thresholds, and a placement then puts the ship on the playfield with cleared work fields
// and new hit boxes. A placement does nothing unless the state is an in-game one, so the stock
// comes first. The credit functions take a credit and prepare the record, leaving a state and a
// counter that tell how the player comes in. The arrays beside the records are indexed by the same
// player number.
std::array<_player, kPlayers> Player;
_player* Player1 = &Player[0];
_player* Player2 = &Player[1];
_player* Player3 = &Player[2];
_player* Player4 = &Player[3];

std::array<std::int16_t, kPlayers> RetryTimer{};
std::array<std::int16_t, kPlayers> SelectingChar{};
std::array<EncountPoint, kPlayers> EncountPosi{};
arcade::Fixed jikiX = 0;
arcade::Fixed jikiY = 0;
std::int32_t Players = 0;
std::int16_t DeadPlayer = 0;
std::int16_t PlayerExit = 0;
std::int16_t NoHit = 0;
std::int32_t NowDemo = 0;

namespace {

constexpr std::int16_t kShipPriority = 47;
constexpr std::array<AuraFunction, kCharacters> kAuraFunctions{&Jiki0Charge, &Jiki1Charge, &Jiki2Charge,
                                                               &Jiki3Charge, &Jiki4Charge, &Jiki5Charge};

// Start columns: single play, and a multiplayer game by rank + 4 × (participants − 2).
constexpr std::int16_t kPlayer0Column = 64;
constexpr std::int16_t kOtherColumn = 160;
constexpr std::array<std::int16_t, 12> kMultiColumns{64, 160, 160, 160, 56, 112, 168, 168, 37, 87, 137, 187};
constexpr int kMultiColumnsPerCount = 4;
constexpr int kFewestParticipants = 2;

// Rows of the placement: the fly-in starts below the bottom edge and climbs 96 pixels to row 64.
constexpr std::int16_t kPlayRow = 64;
constexpr std::int16_t kFlyInRow = -32;
constexpr std::int16_t kFlyInDistance = 96;
constexpr int kReturnSteeringRow = 96;  // jikiY after a death or continue
constexpr int kInvincibilityExtra = 180;

// Charge thresholds: level 1 is 6 steps of K(8), level 2 ten more of K(9), level 3 eighteen more of K(10).
constexpr std::uint32_t kLevel1Steps = 6;
constexpr std::uint32_t kLevel2Steps = 10;
constexpr std::uint32_t kLevel3Steps = 18;
constexpr int kChargeWordsPerCharacter = 3;

// The credit functions.
constexpr std::int32_t kSelectCountdown = 599;
constexpr std::int32_t kReturnAtOnceCounter = -1;
constexpr std::int32_t kContinueCounter = -2;
constexpr std::int32_t kContinueDigits = 100;  // the score's last two digits count the continues
constexpr int kLastJoinStage = 15;

// Ship hit boxes are scaled to the player: three quarters for the human's plane, half for the others.
constexpr int kPlayer0BoxNumerator = 3;
constexpr int kPlayer0BoxDenominator = 4;
constexpr int kOtherBoxDenominator = 2;

_player& P(int n) { return Player[static_cast<std::size_t>(n)]; }

bool ValidPlayer(int n) { return n >= 0 && n < kPlayers; }

// The other of players 0 and 1.
int PartnerOf(int n) { return n == 0 ? 1 : 0; }

bool Playing(const _player& p) { return (p.state & playerstate::kPlaying) != 0; }

// K(i) of the character: ConstTbl word i + 3 × (character − 1).
std::int32_t ChargeStep(const _player& p, int word) {
    return ConstWord(word + kChargeWordsPerCharacter * (p.character - 1));
}

std::int16_t Threshold(std::uint32_t value) { return static_cast<std::int16_t>(value); }

// Keeps the stage within 0-15, so the narrowing to 8 bits loses nothing; stage 20 is stored as 15.
std::int8_t JoinStage() { return static_cast<std::int8_t>(std::clamp<int>(NowStage, 0, kLastJoinStage)); }

// Steps 2 to 4 of a start: the record's speeds and timers, a fresh stock, the charge thresholds.
void FreshStock(int n) {
    _player& p = P(n);
    // The ship's data is found through p.ship, so that address must be set before a fresh stock is
    // asked for.
    const JikiDt ship(p.ship);
    p.horizontalSpeed = ship.speed(0);
    p.verticalSpeed = ship.speed(1);
    p.diagonalVerticalSpeed = ship.speed(2);
    p.diagonalHorizontalSpeed = ship.speed(3);
    p.lives = arcade::EEPROM_Setting[arcade::setting::kLives] + 1;
    p.bombs = kStartBombs;
    p.mainShotTimer = ship.mainShotInterval(p.mainShotLevel);
    p.counter = 0;
    p.bombTimer = ship.bombCooldown();

    // The thresholds are 16-bit; the sums wrap there.
    const std::uint32_t t1 =
        kLevel1Steps * static_cast<std::uint32_t>(ChargeStep(p, constword::kChargeStep1));
    const std::uint32_t t2 =
        t1 + kLevel2Steps * static_cast<std::uint32_t>(ChargeStep(p, constword::kChargeStep2));
    const std::uint32_t t3 =
        t2 + kLevel3Steps * static_cast<std::uint32_t>(ChargeStep(p, constword::kChargeStep3));
    // Each threshold includes the one below: with all three steps at 100 they are 600, 600 + 1000
    // = 1600 and 1600 + 1800 = 3400.
    p.chargeThreshold1 = Threshold(t1);
    p.chargeThreshold2 = Threshold(t2);
    p.chargeThreshold3 = Threshold(t3);
    // The charge is 16.16 while the thresholds are whole units, hence the conversion; a fresh
    // player begins exactly at the level 1 threshold.
    p.charge = FixedOf(p.chargeThreshold1);

    p.state = playerstate::kStarted;
    RetryTimer[static_cast<std::size_t>(n)] = kRetryIdle;
    // Counts the partner only: 0 means this player is alone, 1 that the partner is playing too.
    // For players 2 and 3 the partner looked at is player 0.
    Players = Playing(P(PartnerOf(n))) ? 1 : 0;
    RankCalc();
    arcade::SetPause(0);
    arcade::FadeColorSet(0, 0);
}

std::int16_t SingleColumn(int n) { return n == 0 ? kPlayer0Column : kOtherColumn; }

std::int16_t MultiColumn(int n) {
    // Rank and count must give an entry of 0-11. Rank 1 of three participants gives 1 + 4 = 5,
    // column 112; rank 0 with a count of 1 gives -4, which is logged and falls back to the
    // single-play column.
    const int entry = P(n).multiRank + kMultiColumnsPerCount * (multiCount - kFewestParticipants);
    if (arcade::AssertLog(entry < 0 || entry >= static_cast<int>(kMultiColumns.size()),
                          "player.c  PlayerStartInit()", "Illegal Multi Rank")) {
        return SingleColumn(n);
    }
    return kMultiColumns[static_cast<std::size_t>(entry)];
}

// The start position and state of a placement, with or without the fly-in.
void PlaceAt(int n, std::int16_t column) {
    _player& p = P(n);
    // Read before the state is replaced below, because the row, the distance and the new state all
    // depend on the old one.
    const bool atOnce = (p.state & playerstate::kPlacedAtOnce) != 0;
    const std::int16_t row = atOnce ? kPlayRow : kFlyInRow;
    const std::int16_t distance = atOnce ? 0 : kFlyInDistance;
    p.state = atOnce ? playerstate::kDemoInPlay : playerstate::kFlyingInGame;
    // A respawned ship waits below the screen until its fly-in starts.
    p.x = FixedOf(column);
    p.y = FixedOf(row);
    // Row plus distance is the row where the ship ends up: -32 + 96 = 64 with a fly-in, 64 + 0
    // without.
    EncountPosi[static_cast<std::size_t>(n)] = {column, row, distance};
}

// Step 3, the fields both placements clear.
void ClearShipWork(_player& p) {
    p.bank = 0;
    p.shotBurst = 0;
    p.mainShotTimer = 0;
    p.subShotTimer = 0;
    p.bombTimer = 0;
    p.mainShotPicture = 0;
    p.holdFrames = 0;
    p.damageFlash = 0;
    p.input = 0;
    p.previousInput = 0;
    p.bombFlag = 0;
    p.bombTask = {};
    p.hitWork = 0;
    p.subShotSequence = 0;
    p.chargeShotTask = {};
    p.auraCountdown = 0;
    // Character 2's charge shot changes its speeds.
    if (p.character == 2) {
        const JikiDt ship(p.ship);
        p.horizontalSpeed = ship.speed(0);
        p.verticalSpeed = ship.speed(1);
        p.diagonalVerticalSpeed = ship.speed(2);
        p.diagonalHorizontalSpeed = ship.speed(3);
    }
}

// Steps 4 and 5: controls, invincibility and the ship's objects and hit boxes.
void ReadyShip(int n) {
    _player& p = P(n);
    if ((p.state & playerstate::kPlacedAtOnce) != 0) {
        p.control = 0;
        p.invincibility = 0;
    } else {
        p.control = control::kPlaced;
        p.invincibility =
            static_cast<std::int16_t>(ConstWord(constword::kInvincibility) + kInvincibilityExtra);
    }
    DispJikiInit(n);
    // PlayerHitSet leaves a ship alone when its count is not 0, so without this the placement
    // would keep the old box numbers.
    p.hitEntryCount = 0;
    arcade::ObjDisp(p.shipObject);
    p.shipDisplay = kShipNormal;
    PlayerHitSet(n);
}

// The target is the play position from the start, even while the ship itself is still below the
// screen.
void ResetSteering(_player& p, std::int16_t column) {
    p.steering.goalX = 0;
    p.steering.goalY = 0;
    p.steering.velocityX = 0;
    p.steering.velocityY = 0;
    p.steering.targetX = column;
    p.steering.targetY = kPlayRow;
}

// What a credit gives a player in both of its forms.
void CreditCommon(_player& p) {
    p.shipDisplay = kShipNormal;
    p.control |= control::kHidden;
    p.mainShotLevel = 0;
    p.subShotLevel = 0;
    // With both equal, keys held at the moment of the credit do not look newly pressed.
    p.previousInput = p.input;
}

}  // namespace

void PlayerStartupInit() {
    arcade::PrtJiki = kShipPriority;
    for (int n = 0; n < kPlayers; ++n) {
        _player& p = P(n);
        p.horizontalSpeed = p.verticalSpeed = p.diagonalVerticalSpeed = p.diagonalHorizontalSpeed = 0;
        p.counter = 0;
        p.lives = 0;
        p.bombs = 0;
        p.score = 0;
        p.mainShotLevel = 0;
        p.subShotLevel = 0;
        p.bombFlag = 0;
        p.bombTask = {};
        p.chargeShotTask = {};
        p.nextExtend = 0;
        p.ship = 0;
        p.state = 0;
        p.character = kNoCharacter;
        p.control = control::kHidden;
        p.shipDisplay = kShipNormal;
        p.stageReached = -1;
        p.startStage = 0;
        p.index = static_cast<std::int8_t>(n);
        p.shipObject = -1;
        p.auraObject = -1;
        p.chargeGauge = kGaugeBelowLevel2;
        p.powerUpMark = 0;
        // A remote participant's finish belongs to its game: left set, the same slot would skip its
        // fly-in in the next one.
        p.finished = 0;
        SelectingChar[static_cast<std::size_t>(n)] = 0;
    }
}

// A character outside 1-6 is logged and changes neither ship, aura function nor character, yet the
// player still gets a fresh stock from the ship already set.
void PlayerStartSet(int n, int character) {
    if (!ValidPlayer(n)) return;
    _player& p = P(n);
    if (!arcade::AssertLog(character < 1 || character > kCharacters, "player.c  PlayerSet()",
                           "Unknown Charactor")) {
        p.ship = JikiDt::OfCharacter(character).address();
        p.auraFunction = kAuraFunctions[static_cast<std::size_t>(character - 1)];
        p.character = static_cast<std::int8_t>(character);
    }
    FreshStock(n);
    p.nextExtend = 0;
}

// Renews the stock for the present character; unlike PlayerStartSet it leaves nextExtend as it is.
void PlayerReturnSet(int n) {
    if (!ValidPlayer(n)) return;
    FreshStock(n);
}

// With a nonzero `at` the ship appears at pixel x, y without a fly-in, and steering and
// EncountPosi stay untouched. Otherwise x and y are ignored and the column comes from the player
// number or the multiplayer rank.
void PlayerStartInit(int n, int at, int x, int y) {
    if (!ValidPlayer(n)) return;
    _player& p = P(n);
    if ((p.state & playerstate::kInGame) == 0) return;
    std::int16_t column = 0;
    if (at != 0) {
        p.x = FixedOf(x);
        p.y = FixedOf(y);
        p.state = playerstate::kInPlay;
    } else {
        column = multiMode != 0 ? MultiColumn(n) : SingleColumn(n);
        PlaceAt(n, column);
        if (n == 0) {
            jikiX = FixedOf(column);
            // This is the final row 64, even when PlaceAt has put the ship itself at -32 to fly
            // in.
            jikiY = FixedOf(kPlayRow);
        } else {
            ResetSteering(p, column);
        }
    }
    ClearShipWork(p);
    p.mainShotsOnScreen = 0;
    p.subShotsOnScreen = 0;
    p.sideCounter = 0;
    ReadyShip(n);
}

// Unlike PlayerStartInit, it uses the single-play columns in a multiplayer game too, sets jikiY to
// 96 instead of 64, leaves the other players' steering alone and does not clear the counts of
// shots on screen. The charge goes back to the level 1 threshold.
void PlayerReturnInit(int n) {
    if (!ValidPlayer(n)) return;
    _player& p = P(n);
    if ((p.state & playerstate::kInGame) == 0) return;
    const std::int16_t column = SingleColumn(n);
    PlaceAt(n, column);
    if (n == 0) {
        jikiX = FixedOf(column);
        jikiY = FixedOf(kReturnSteeringRow);
    }
    ClearShipWork(p);
    p.counter = 0;
    p.chargeGauge = kGaugeBelowLevel2;
    p.charge = FixedOf(p.chargeThreshold1);
    ReadyShip(n);
}

void PlayerHitSet(int n) {
    if (!ValidPlayer(n)) return;
    _player& p = P(n);
    // A ship that still has boxes gets no second set.
    if (p.hitEntryCount != 0) return;
    const arcade::ImageAddress list = JikiDt(p.ship).hitBoxes();
    const arcade::DataImage& image = arcade::Image();
    const int listed = image.u8(list + hitareadt::kCount);
    const int count = std::min(listed, kShipHitBoxes);
    const auto scale = [n](int v) {
        // Integer division cuts toward zero: a width of 10 becomes 7 for player 0 and 5 for the
        // others, and an offset of -5 becomes -3 and -2.
        return static_cast<std::int16_t>(n == 0 ? v * kPlayer0BoxNumerator / kPlayer0BoxDenominator
                                                : v / kOtherBoxDenominator);
    };
    int group = kNoHitBox;
    int made = 0;
    for (; made < count; ++made) {
        const int box = HitAwake();
        // With the pool exhausted the ship keeps the boxes it got.
        if (box == kNoHitBox) break;
        // The first box's number names the group, and all boxes made in this call carry it, the
        // first one included.
        if (made == 0) group = box;
        const arcade::ImageAddress entry = list + hitareadt::kBytes * static_cast<arcade::ImageAddress>(made);
        HitEntry& hit = HitBuf[static_cast<std::size_t>(box)];
        hit.action = &HitActP;
        hit.owner = HitOwner{.kind = HitOwnerKind::Ship, .index = static_cast<std::int16_t>(n), .task = {}};
        hit.offsetX = scale(image.bes16(entry + hitareadt::kOffsetX));
        hit.offsetY = scale(image.bes16(entry + hitareadt::kOffsetY));
        hit.width = scale(image.u8(entry + hitareadt::kWidth));
        hit.height = scale(image.u8(entry + hitareadt::kHeight));
        hit.flags = image.u8(entry + hitareadt::kFlags);
        hit.group = static_cast<std::int16_t>(group);
        p.hitEntries[static_cast<std::size_t>(made)] = static_cast<std::int16_t>(box);
    }
    // Counts the boxes really made, so after a shortage the entries beyond it are not taken as
    // valid; a count of 0 lets the next call try again.
    p.hitEntryCount = static_cast<std::int16_t>(made);
}

// Takes a credit for a new game and returns 1. It returns 0 and takes nothing if the number is
// invalid, the player is already in the game or the credit check fails.
int StartCredit(int n) {
    if (!ValidPlayer(n)) return 0;
    _player& p = P(n);
    if ((p.state & playerstate::kInGame) != 0 || arcade::CreditCheck(n, 0) == 0) return 0;
    arcade::CreditDec(n, 0);
    // Forgetting the character sends the player through the selection again.
    if (National != 0) p.character = kNoCharacter;
    if (p.character != kNoCharacter) {
        p.counter = kReturnAtOnceCounter;
        p.state = playerstate::kReturningInGame;
    } else {
        p.counter = kSelectCountdown;
        p.state = playerstate::kSelecting;
        const int other = PartnerOf(n);
        const _player& q = P(other);
        int selection = 0;
        if (q.character != kNoCharacter) {
            // Offers the character after the partner's, so that both do not begin on the same one;
            // after 6 comes 1.
            selection = q.character + 1;
            if (selection > kCharacters) selection = 1;
        } else {
            selection = SelectingChar[static_cast<std::size_t>(other)] + 1;
            if (arcade::AssertLog(selection > kCharacters, "player.c  StartCredit()",
                                  "SelectingChar[] Illegal")) {
                selection = 1;
            }
        }
        SelectingChar[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(selection);
    }
    CreditCommon(p);
    p.score = 0;
    p.stageReached = -1;
    p.startStage = JoinStage();
    return 1;
}

// Grants a continue only while the player waits for one and is not flying; otherwise it returns 0
// and the credit stays.
int ReturnCredit(int n) {
    if (!ValidPlayer(n)) return 0;
    _player& p = P(n);
    const auto waitMask = static_cast<std::uint16_t>(playerstate::kContinueWait | playerstate::kFlying);
    if ((p.state & waitMask) != playerstate::kContinueWait || arcade::CreditCheck(n, 1) == 0) return 0;
    arcade::CreditDec(n, 1);
    p.counter = kContinueCounter;
    p.state = playerstate::kReturningInGame;
    // The points go and the last two digits count up: 123407 becomes 7 + 1 = 8.
    p.score = p.score % kContinueDigits + 1;
    CreditCommon(p);
    if (p.score % kContinueDigits == 0) {
        p.stageReached = -1;
        p.startStage = JoinStage();
    }
    return 1;
}

_player* LongLifePlayer() { return Player1; }

// Touches players 0 and 1 only; an aura that ShotDisable ended is not brought back.
void ShotEnable() {
    for (int n = 0; n < 2; ++n) P(n).control &= static_cast<std::uint16_t>(~control::kShotControls);
}

void ShotDisable(int stop) {
    for (int n = 0; n < 2; ++n) {
        _player& p = P(n);
        p.control |= control::kShotControls;
        p.shotBurst = 0;
        // JikiNormalize runs once per aura, because the bit that lets it through is cleared right
        // after.
        if (stop != 0 && (p.control & control::kAura) != 0) {
            JikiNormalize(n);
            p.control &= static_cast<std::uint16_t>(~control::kAura);
        }
    }
}

}  // namespace game
