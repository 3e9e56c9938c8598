// The ship's movement: the bank from the host's steering and from the input byte, the move by the input
// byte within the playfield's margins, and the fly-in and fly-off.
#include <algorithm>
#include <cstdint>

#include "arcade/actv.h"
#include "arcade/input.h"
#include "game/jiki.h"
#include "game/mode.h"
#include "game/pixel.h"

namespace game {
namespace {

enum class BankSide { Negative, Level, Positive };

// The bank's steps: away from the other side, while within the limit, and back toward level.
struct BankSteps {
    int reverse;
    int forward;
    int level;
};
constexpr BankSteps kOwnShip{.reverse = 6, .forward = 4, .level = 2};
constexpr BankSteps kOtherShip{.reverse = 18, .forward = 12, .level = 6};
constexpr int kBankLimit = 39;  // the bank grows while within ±39, so it stops at about ±40

// Where the ship may go, in pixels.
constexpr int kLeftmost = 10;
constexpr int kRightmost = 213;
constexpr int kLowest = 24;
constexpr int kHighest = 278;

// The fly-off climbs 4 pixels a frame until the ship is past the top edge; the fly-in 2.
constexpr int kFlyOffStep = 4;
constexpr int kGoneRow = 384;
constexpr std::int16_t kFlyInStep = 2;
constexpr int kFlyOffLevelStep = 2;

BankSide SideOfCode(int code) {
    switch (code) {
        case kDirectionRight:
        case kDirectionUpRight:
        case kDirectionDownRight:
            return BankSide::Positive;
        case kDirectionUpLeft:
        case kDirectionLeft:
        case kDirectionDownLeft:
            return BankSide::Negative;
        default:
            return BankSide::Level;
    }
}

int BankStep(int bank, BankSide side, const BankSteps& steps) {
    switch (side) {
        case BankSide::Positive:
            if (bank < 0) return steps.reverse;
            return bank <= kBankLimit ? steps.forward : 0;
        case BankSide::Negative:
            if (bank > 0) return -steps.reverse;
            return bank >= -kBankLimit ? -steps.forward : 0;
        case BankSide::Level:
            break;
    }
    if (bank < 0) return steps.level;
    return bank > 0 ? -steps.level : 0;
}

void StepBank(_player& p, BankSide side, const BankSteps& steps) {
    p.bank = static_cast<std::int16_t>(p.bank + BankStep(p.bank, side, steps));
}

bool Steerable(const _player& p) {
    return arcade::NowPause <= kJikiPauseLevel && (p.control & control::kNoMove) == 0;
}

void LevelBy(_player& p, int step) {
    if (p.bank < 0)
        p.bank = static_cast<std::int16_t>(p.bank + step);
    else if (p.bank > 0)
        p.bank = static_cast<std::int16_t>(p.bank - step);
}

// The fly-off at a stage end; true once the ship has left through the top edge.
bool FlyOff(_player& p) {
    if (PixelOf(p.y) >= kGoneRow) return true;
    p.y = static_cast<arcade::Fixed>(static_cast<std::uint32_t>(p.y) +
                                     static_cast<std::uint32_t>(FixedOf(kFlyOffStep)));
    LevelBy(p, kFlyOffLevelStep);
    return false;
}

// One move by the input byte's direction bits: the steps across and along, and the bank's side.
struct Move {
    int across;  // -1, 0, 1 times the speed
    int along;
    bool diagonal;
};

bool MoveOfInput(std::uint16_t input, Move& move) {
    using arcade::kKeyDown;
    using arcade::kKeyLeft;
    using arcade::kKeyRight;
    using arcade::kKeyUp;
    switch (input & arcade::kKeyDirections) {
        case kKeyLeft:
            move = {-1, 0, false};
            return true;
        case kKeyRight:
            move = {1, 0, false};
            return true;
        case kKeyDown:
            move = {0, -1, false};
            return true;
        case kKeyUp:
            move = {0, 1, false};
            return true;
        case kKeyDown | kKeyLeft:
            move = {-1, -1, true};
            return true;
        case kKeyDown | kKeyRight:
            move = {1, -1, true};
            return true;
        case kKeyUp | kKeyLeft:
            move = {-1, 1, true};
            return true;
        case kKeyUp | kKeyRight:
            move = {1, 1, true};
            return true;
        default:
            return false;  // none, opposite directions, three or four bits
    }
}

arcade::Fixed Stepped(arcade::Fixed value, int sign, arcade::Fixed speed) {
    const auto v = static_cast<std::uint32_t>(value);
    const auto s = static_cast<std::uint32_t>(speed);
    if (sign > 0) return static_cast<arcade::Fixed>(v + s);
    if (sign < 0) return static_cast<arcade::Fixed>(v - s);
    return value;
}

arcade::Fixed Clamped(arcade::Fixed value, int low, int high) {
    const int pixel = PixelOf(value);
    return WithPixel(value, std::clamp(pixel, low, high));
}

}  // namespace

void JikiDirect1(int code) {
    _player& p = Player[0];
    if (!Steerable(p)) return;
    StepBank(p, SideOfCode(code), kOwnShip);
}

void JikiDirect2(_player& player, int code) {
    if (!Steerable(player)) return;
    StepBank(player, SideOfCode(code), kOtherShip);
}

int MoveJiki(int n) {
    if (n < 0 || n >= kPlayers) return 0;
    _player& p = Player[static_cast<std::size_t>(n)];
    if (!Steerable(p)) return 0;
    const arcade::Fixed oldX = p.x;
    const arcade::Fixed oldY = p.y;
    Move move{};
    BankSide side = BankSide::Level;
    if (MoveOfInput(p.input, move)) {
        p.x = Stepped(p.x, move.across, move.diagonal ? p.diagonalHorizontalSpeed : p.horizontalSpeed);
        p.y = Stepped(p.y, move.along, move.diagonal ? p.diagonalVerticalSpeed : p.verticalSpeed);
        if (move.across < 0) side = BankSide::Negative;
        if (move.across > 0) side = BankSide::Positive;
    }
    StepBank(p, side, kOwnShip);
    p.x = Clamped(p.x, kLeftmost, kRightmost);
    p.y = Clamped(p.y, kLowest, kHighest);
    return p.x != oldX || p.y != oldY ? 1 : 0;
}

int JikiEncount(int n) {
    if (n < 0 || n >= kPlayers) return 0;
    _player& p = Player[static_cast<std::size_t>(n)];
    if (StageEnd != 0) return FlyOff(p) ? 1 : 0;
    if (p.finished != 0) {
        // A participant that finished flies off but is never counted as gone.
        FlyOff(p);
        return 0;
    }
    EncountPoint& from = EncountPosi[static_cast<std::size_t>(n)];
    p.x = FixedOf(from.x);
    p.y = FixedOf(from.y);
    if (from.count <= 0) return 0;
    from.count = static_cast<std::int16_t>(from.count - kFlyInStep);
    from.y = static_cast<std::int16_t>(from.y + kFlyInStep);
    return 1;
}

}  // namespace game
