// The ship of a player: its character record, movement from the input byte, the bank (tilt) that the
// movement and the host's touch steering drive, the drawing of the ship with its bank pictures, exhaust
// and invincibility blink, the start of the charge aura with its three levels and the six aura animations,
// the fly-in and fly-off, the clean-up of the ship's objects, and the items a destroyed ship leaves behind.
#pragma once

#include <cstdint>

#include "arcade/fixed.h"
#include "arcade/image.h"
#include "arcade/layout.h"
#include "game/player.h"

namespace game {

// JikiDt, the character record: six records of 88 bytes in the data image, one per character, which
// ByteOrder has turned to native order (addresses included). A view reads its fields where they lie.
class JikiDt {
  public:
    static constexpr int kBankPictures = 5;
    static constexpr int kExhaustPhases = 2;
    static constexpr arcade::ImageAddress kPictureBytes = 12;  // one sprite definition
    static constexpr int kLevelPicture = 2;
    static constexpr int kChargeLevels = 3;

    // Field offsets.
    static constexpr arcade::ImageAddress kSpeeds = 0x00;  // horizontal, vertical, diagonal v, diagonal h
    static constexpr arcade::ImageAddress kPictures = 0x10;
    static constexpr arcade::ImageAddress kFirstBombScript = 0x14;
    static constexpr arcade::ImageAddress kHitBoxes = 0x18;
    static constexpr arcade::ImageAddress kHoldFramesNeeded = 0x1C;
    static constexpr arcade::ImageAddress kBombCooldown = 0x1E;
    static constexpr arcade::ImageAddress kMainShotIntervals = 0x20;  // by main-shot level 0-4
    static constexpr arcade::ImageAddress kSubShotIntervals = 0x2A;   // by sub-shot level 1-4
    static constexpr arcade::ImageAddress kAuraPeriod = 0x32;
    static constexpr arcade::ImageAddress kSecondBombScript = 0x34;
    static constexpr arcade::ImageAddress kSubShotScript = 0x38;
    static constexpr arcade::ImageAddress kChargeShotScript = 0x3C;
    static constexpr arcade::ImageAddress kAuraBuildUp = 0x40;  // by charge level 1-3
    static constexpr arcade::ImageAddress kAuraLoop = 0x4C;     // by charge level 1-3
    static_assert(kAuraLoop + 4 * kChargeLevels == arcade::layout::ship::kBytes);

    explicit JikiDt(arcade::ImageAddress record) : record_(record) {}
    // The record of character 1-6 (entry character − 1 of the sequence header's ship table).
    static JikiDt OfCharacter(int character);

    arcade::ImageAddress address() const { return record_; }
    // i: 0 horizontal, 1 vertical, 2 diagonal vertical, 3 diagonal horizontal (the player record's order).
    arcade::Fixed speed(int i) const { return word32(kSpeeds + 4 * static_cast<arcade::ImageAddress>(i)); }
    // Bank picture 0-4 (2 level, 0 and 1 banked negative, 3 and 4 positive), exhaust phase 0 or 1.
    arcade::ImageAddress picture(int bank, int phase) const {
        return address32(kPictures) +
               kPictureBytes * static_cast<arcade::ImageAddress>(kExhaustPhases * bank + phase);
    }
    arcade::ImageAddress firstBombScript() const { return address32(kFirstBombScript); }
    arcade::ImageAddress hitBoxes() const { return address32(kHitBoxes); }
    std::int16_t holdFramesNeeded() const { return word16(kHoldFramesNeeded); }
    std::int16_t bombCooldown() const { return word16(kBombCooldown); }
    std::int16_t mainShotInterval(int level) const {
        return word16(kMainShotIntervals + 2 * static_cast<arcade::ImageAddress>(level));
    }
    std::int16_t subShotInterval(int level) const {
        return word16(kSubShotIntervals + 2 * static_cast<arcade::ImageAddress>(level - 1));
    }
    std::int16_t auraPeriod() const { return word16(kAuraPeriod); }
    arcade::ImageAddress secondBombScript() const { return address32(kSecondBombScript); }
    arcade::ImageAddress subShotScript() const { return address32(kSubShotScript); }
    arcade::ImageAddress chargeShotScript() const { return address32(kChargeShotScript); }
    arcade::ImageAddress auraBuildUp(int level) const {
        return address32(kAuraBuildUp + 4 * static_cast<arcade::ImageAddress>(level - 1));
    }
    arcade::ImageAddress auraLoop(int level) const {
        return address32(kAuraLoop + 4 * static_cast<arcade::ImageAddress>(level - 1));
    }

  private:
    arcade::Fixed word32(arcade::ImageAddress offset) const {
        return arcade::Image().nes32(record_ + offset);
    }
    arcade::ImageAddress address32(arcade::ImageAddress offset) const {
        return arcade::_NativePtr(arcade::Image().ne32(record_ + offset));
    }
    std::int16_t word16(arcade::ImageAddress offset) const { return arcade::Image().nes16(record_ + offset); }

    arcade::ImageAddress record_;
};

// Direction codes of the host's touch steering: eighths of a turn from +x toward +y; any other value
// (the host passes −1) levels the ship.
enum JikiDirection : int {
    kDirectionRight = 0,
    kDirectionUpRight = 1,
    kDirectionUp = 2,
    kDirectionUpLeft = 3,
    kDirectionLeft = 4,
    kDirectionDownLeft = 5,
    kDirectionDown = 6,
    kDirectionDownRight = 7,
    kDirectionNone = -1,
};

// Above this pause level ships neither move nor bank.
inline constexpr std::uint16_t kJikiPauseLevel = 10;

// Banks player 0's ship from the host's touch steering.
void JikiDirect1(int code);
// The same for another ship (the partner plane, a remote plane) with larger steps.
void JikiDirect2(_player& player, int code);
// Moves player n's ship by its input byte and steps the bank; 1 when the position changed.
int MoveJiki(int n);
// Per play frame: aura start and animation, ship picture, damage wobble, blink, position of every ship.
void DispJiki();
void DispJikiInit(int n);   // creates the ship and aura display objects
void DispJikiClean(int n);  // frees them and the ship's hit boxes
void JikiNormalize(int n);  // ends the aura and restores the ship's normal state
// One frame of fly-in or fly-off: at a stage end 1 once the ship has left through the top edge; during
// the fly-in 1 while it goes on.
int JikiEncount(int n);
// One frame of the aura animation of characters 1-6.
void Jiki0Charge(int n);
void Jiki1Charge(int n);
void Jiki2Charge(int n);
void Jiki3Charge(int n);
void Jiki4Charge(int n);
void Jiki5Charge(int n);
// Starts the item drop of a destroyed ship.
void JikiBreakItemAwake(int n);

}  // namespace game
