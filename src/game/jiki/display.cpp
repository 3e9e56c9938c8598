// The ship on screen: its display objects, the per-frame picture by bank and exhaust phase, the damage
// wobble, the invincibility blink, and the start of the charge aura; also the return to the normal state.
#include <cstdint>
#include <cstdlib>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/sound.h"
#include "game/hit.h"
#include "game/jiki.h"
#include "game/multi.h"
#include "game/pixel.h"
#include "game/subanm.h"

namespace game {
namespace {

// The exhaust counter runs 1, 2, −2, −1, 0: two frames of phase 1 follow three of phase 0.
std::int16_t g_exhaust = 0;
constexpr std::int16_t kExhaustTop = 1;
constexpr std::int16_t kExhaustRestart = -2;

constexpr std::uint8_t kAuraStartPalette = 16;  // the ship flashes in the aura's first frame
constexpr std::uint8_t kShipHardPriority = 2;

constexpr int kEffectLevel3 = 12;
constexpr int kEffectLevel2 = 153;
constexpr int kEffectLevel1 = 154;

// Bank pictures: level within ±10, light bank from 11, strong from 31.
constexpr int kLightBank = 11;
constexpr int kStrongBank = 31;
constexpr int kStrongNegative = 0;
constexpr int kLightNegative = 1;
constexpr int kLightPositive = 3;
constexpr int kStrongPositive = 4;

// The damage wobble: a spark every fourth frame, and the bank swinging in steps of 7 on a 16-frame cycle.
constexpr std::int16_t kSparkQuietBits = 0x5;
constexpr std::int16_t kWobbleBackBit = 0x8;
constexpr std::int16_t kWobblePhase = 0xF;
constexpr int kWobbleStep = 7;
constexpr int kWobbleBackTop = 84;
constexpr int kWobbleLow = 28;

// True when at least one of the bits is set, not only when all are; ShipShown relies on this for
// its three-state mask.
bool Has(std::uint16_t flags, std::uint16_t bits) { return (flags & bits) != 0; }

// One counter serves all ships, so DispJiki steps it once per frame, before its loop. A call per
// ship would speed up the exhaust and put the ships out of phase with each other.
int StepExhaust() {
    g_exhaust = g_exhaust > kExhaustTop ? kExhaustRestart : static_cast<std::int16_t>(g_exhaust + 1);
    return g_exhaust > 0 ? 1 : 0;
}

// The result bounds the loop that indexes Player, hence the clamp of multiCount to 0 to kPlayers.
int HandledPlayers() {
    if (multiMode == 0) return 2;
    return multiCount < 0 ? 0 : (multiCount > kPlayers ? kPlayers : multiCount);
}

void RunAura(_player& p, int n) {
    if (p.auraFunction != nullptr) p.auraFunction(n);
}

// The counter, the frame timer and the charge level must be set before RunAura, because the aura
// animation picks its shape and frame from them.
void StartAura(_player& p, int n) {
    const JikiDt ship(p.ship);
    arcade::AnmPltSet(p.shipObject, kAuraStartPalette);
    p.auraCounter = 0;
    p.control |= control::kAura;
    p.chargeLevel = 0;
    p.auraFrames = ship.auraPeriod();
    // The charge is 16.16 and only its whole part counts: 0x0020C000 gives 32, which meets a
    // threshold of 32 but not one of 33.
    const auto c = static_cast<std::uint32_t>(p.charge) >> 16;
    // A negative threshold becomes a huge unsigned number, above any 16-bit whole part, so its
    // level is never reached.
    const auto reached = [c](std::int16_t threshold) { return c >= static_cast<std::uint32_t>(threshold); };
    // Tested from the top down so that the highest level reached wins.
    if (reached(p.chargeThreshold3)) {
        p.chargeLevel = 3;
        arcade::Effect(kEffectLevel3);
    } else if (reached(p.chargeThreshold2)) {
        p.chargeLevel = 2;
        arcade::Effect(kEffectLevel2);
    } else if (reached(p.chargeThreshold1)) {
        p.chargeLevel = 1;
        arcade::Effect(kEffectLevel1);
    }
    RunAura(p, n);
    arcade::ObjDisp(p.auraObject);
}

void StepAura(_player& p, int n) {
    if (!Has(p.state, playerstate::kPlaying)) {
        arcade::ObjUndisp(p.auraObject);
    } else if (Has(p.control, control::kAura)) {
        // Ends the flash that StartAura set one frame earlier.
        arcade::AnmPltSet(p.shipObject, 0);
        RunAura(p, n);
    } else if (p.auraCountdown > 0) {
        // A countdown of 3 animates the aura for two more frames and hides it on the third. Until
        // then holdFrames is not looked at, so no new aura starts.
        if (--p.auraCountdown == 0) {
            arcade::ObjUndisp(p.auraObject);
        } else {
            RunAura(p, n);
        }
    } else if (p.holdFrames >= JikiDt(p.ship).holdFramesNeeded()) {
        StartAura(p, n);
    }
}

bool ShipShown(const _player& p) {
    constexpr std::uint16_t kOnScreen =
        playerstate::kPlaying | playerstate::kPlacedAtOnce | playerstate::kFlying;
    return Has(p.state, kOnScreen) && !Has(p.control, control::kHidden);
}

void Wobble(_player& p) {
    const std::int16_t d = p.damageFlash;
    if (d <= 0) return;
    // Sparks come at counts that leave 0 or 2 when divided by 8: a flash of 10 frames gives them
    // at 10, 8 and 2.
    if ((d & kSparkQuietBits) == 0) NewDamage(p);
    const int phase = d & kWobblePhase;
    // The two slopes join into a triangle wave between -28 and 28. As the count falls, phase 15
    // gives -21, 12 gives 0, 8 gives 28, 7 gives 21 and 0 gives -28. This replaces the bank that
    // steering left, and never reaches the strong pictures.
    p.bank = static_cast<std::int16_t>((d & kWobbleBackBit) != 0 ? kWobbleBackTop - kWobbleStep * phase
                                                                 : kWobbleStep * phase - kWobbleLow);
    // At count 1 the formula has just given -21, so without this reset the ship would come out of
    // the wobble tilted.
    if (--p.damageFlash == 0) p.bank = 0;
}

// The size picks the strength and the sign the side: -15 gives picture 1, 10 the level one, 31
// picture 4.
int BankPicture(int bank) {
    const int tilt = std::abs(bank);
    if (tilt >= kStrongBank) return bank > 0 ? kStrongPositive : kStrongNegative;
    if (tilt >= kLightBank) return bank > 0 ? kLightPositive : kLightNegative;
    return JikiDt::kLevelPicture;
}

void DrawShip(_player& p, int phase) {
    const int x = PixelOf(p.x);
    const int y = PixelOf(p.y);
    if (p.shipDisplay == kShipNormal) {
        arcade::ObjSet(p.shipObject, x, y, JikiDt(p.ship).picture(BankPicture(p.bank), phase));
        // Skipped during an aura, since StartAura may have set the flash palette in this same
        // frame and it would be lost before being drawn.
        if (!Has(p.control, control::kAura)) arcade::AnmPltSet(p.shipObject, 0);
    }
    // While invincible, the ship shows only in frames where the counter shares a set bit with
    // blinkPhase; a phase of 4 means four frames on, four off.
    const bool shown =
        p.invincibility <= 0 || ((arcade::NowFrame + 1u) & arcade::AnmObjBuf[p.shipObject].blinkPhase) != 0;
    if (shown) {
        arcade::ObjDisp(p.shipObject);
    } else {
        arcade::ObjUndisp(p.shipObject);
    }
    arcade::AnmArrySet(p.shipObject, x, y);
}

}  // namespace

void DispJiki() {
    const int phase = StepExhaust();
    const int handled = HandledPlayers();
    for (int n = 0; n < handled; ++n) {
        _player& p = Player[static_cast<std::size_t>(n)];
        // Comes before the visibility test so that a ship that is no longer playing still gets its
        // aura hidden.
        StepAura(p, n);
        if (!ShipShown(p)) {
            // Skipping Wobble freezes damageFlash, so an interrupted wobble resumes when the ship
            // is shown again.
            arcade::ObjUndisp(p.shipObject);
            continue;
        }
        Wobble(p);
        DrawShip(p, phase);
    }
}

void DispJikiInit(int n) {
    if (n < 0 || n >= kPlayers) return;
    _player& p = Player[static_cast<std::size_t>(n)];
    // -1 marks a ship without objects, and DispJikiClean restores it, so clean up before a second
    // init. p.ship must already be set, as the first picture is read from it.
    arcade::AssertLog(p.shipObject != -1, "jiki.c  DispJikiInit()", "AnmObj is already exist");
    p.shipObject = static_cast<std::int16_t>(arcade::AnmObjAwake());
    p.auraObject = static_cast<std::int16_t>(arcade::AnmObjAwake());
    arcade::ObjSet(p.shipObject, PixelOf(p.x), PixelOf(p.y),
                   JikiDt(p.ship).picture(JikiDt::kLevelPicture, 0));
    arcade::AnmPrtSet(p.shipObject, static_cast<std::uint8_t>(arcade::PrtJiki));
    arcade::AnmPrtSet(p.auraObject, static_cast<std::uint8_t>(arcade::PrtJiki - 1));
    arcade::AnmHardPrtSet(p.shipObject, kShipHardPriority);
    arcade::AnmHardPrtSet(p.auraObject, kShipHardPriority);
}

void DispJikiClean(int n) {
    if (n < 0 || n >= kPlayers) return;
    _player& p = Player[static_cast<std::size_t>(n)];
    if (p.shipObject >= 0) arcade::AnmObjInawake(p.shipObject);
    if (p.auraObject >= 0) arcade::AnmObjInawake(p.auraObject);
    for (int i = 0; i < p.hitEntryCount && i < kShipHitBoxes; ++i)
        HitInawake(p.hitEntries[static_cast<std::size_t>(i)]);
    // Keeps a repeated clean-up from releasing hit entries that may have been handed out again.
    p.hitEntryCount = 0;
    p.shipObject = -1;
    p.auraObject = -1;
}

void JikiNormalize(int n) {
    if (n < 0 || n >= kPlayers) return;
    _player& p = Player[static_cast<std::size_t>(n)];
    const JikiDt ship(p.ship);
    p.horizontalSpeed = ship.speed(0);
    p.verticalSpeed = ship.speed(1);
    p.diagonalVerticalSpeed = ship.speed(2);
    p.diagonalHorizontalSpeed = ship.speed(3);
    p.bank = 0;
    p.shotBurst = 0;
    p.mainShotTimer = 0;
    p.subShotTimer = 0;
    p.bombTimer = 0;
    // Otherwise a button hold already long enough would let StepAura start a new aura in the next
    // frame.
    p.holdFrames = 0;
    // Must be cleared along with the bank, which a running wobble would overwrite again.
    p.damageFlash = 0;
    p.control &= static_cast<std::uint16_t>(~control::kAura);
    p.shipDisplay = kShipNormal;
}

}  // namespace game
