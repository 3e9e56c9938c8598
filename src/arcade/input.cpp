/*
 * Turns the host's raw input into the frame's keys and keeps the credit count. KeyManager latches
 * the key bytes first, so that the repeat copies come from one fixed input, and runs the service
 * switch before the coin count, which reads ServiceCheck in the same frame. Coins then become
 * credits. CreditCheck and CreditDec work on the balance this leaves, and the globals and g_
 * variables carry the state from frame to frame.
 */
#include "arcade/input.h"

#include <array>

#include "arcade/settings.h"
#include "arcade/sound.h"

namespace arcade {

std::uint8_t IOKey1 = 0;
std::uint8_t IOKey2 = 0;
std::uint8_t Key1 = 0;
std::uint8_t Key2 = 0;
std::uint8_t Key1Rep = 0;
std::uint8_t Key2Rep = 0;
std::uint8_t KeyRepeatStart = 0;
std::uint8_t KeyRepeatInterval = 0;
std::uint8_t ExKey = 0;
std::uint8_t NowCoin1 = 0;
std::uint8_t NowCoin2 = 0;
std::uint8_t NowCredit1 = 0;
std::uint8_t NowCredit2 = 0;
std::uint32_t OldCoin1 = 0;
std::uint32_t OldCoin2 = 0;
std::uint8_t ServiceCheck = 0;
std::uint16_t SystemPause = 0;
std::uint16_t SP_ExitCnt = 0;
std::uint16_t DebugOk = 0;

namespace {

constexpr int kCoinSound = 0;
constexpr int kServiceHoldFrames = 8;  // the switch must be held longer than this
constexpr std::uint16_t kPauseExitFrames = 60;

// Coins per credit and credits per coin of each coin rate setting.
struct CoinRate {
    unsigned coins;
    unsigned credits;
};
// The setting word is the index here: 1 means two coins for one credit, 3 means one coin for two
// credits.
constexpr std::array<CoinRate, 8> kCoinRates{{
    {1, 1},
    {2, 1},
    {3, 1},
    {1, 2},
    {1, 3},
    {1, 4},
    {1, 5},
    {1, 6},
}};

// What the repeat logic remembers of one player's input.
struct RepeatState {
    std::uint8_t directions = 0;
    std::uint8_t buttons = 0;
    int counter = 0;
};

std::array<RepeatState, 2> g_repeat;
int g_serviceHeld = 0;
bool g_serviceWas = false;
bool g_pauseWas = false;

std::int16_t Setting(std::size_t word) { return EEPROM_Setting[word]; }
bool SeparateSlots() { return Setting(setting::kSeparateSlots) == 1; }
std::int16_t CurrentCreditMode() { return Setting(setting::kCreditMode); }

// Clearing the host's bytes makes a key count as released unless it is written again for the next
// frame, even while it is held.
void Latch() {
    Key1 = IOKey1;
    Key2 = IOKey2;
    IOKey1 = 0;
    IOKey2 = 0;
}

void ServiceSwitch() {
    const bool held = (ExKey & kExService) != 0;
    // g_serviceHeld still has the count up to the previous frame, so a release after 9 held frames
    // grants the credit and one after 8 does not.
    if (held != g_serviceWas && g_serviceHeld > kServiceHoldFrames) {
        ServiceCheck = 1;
        Effect(kCoinSound);
        g_serviceHeld = 0;
    } else {
        ServiceCheck = 0;
    }
    g_serviceWas = held;
    g_serviceHeld = held ? g_serviceHeld + 1 : 0;
}

std::uint8_t Repeat(RepeatState& s, std::uint8_t key) {
    const auto directions = static_cast<std::uint8_t>(key & kKeyDirections);
    const auto buttons = static_cast<std::uint8_t>(key & kKeyButtons);
    std::uint8_t copy = key;
    // An unchanged direction is hidden until the counter falls below 0. With KeyRepeatStart 10 and
    // KeyRepeatInterval 3, a press passes at once, the next 10 frames are hidden, the 11th passes,
    // and then every fourth one does.
    if (directions == s.directions) {
        if (--s.counter < 0) {
            s.counter = KeyRepeatInterval;
        } else {
            copy &= static_cast<std::uint8_t>(~kKeyDirections);
        }
    } else {
        s.directions = directions;
        s.counter = KeyRepeatStart;
    }
    // Buttons are compared as one group: with shot held, pressing bomb lets both bits through for
    // that frame.
    if (buttons == s.buttons) copy &= static_cast<std::uint8_t>(~kKeyButtons);
    s.buttons = buttons;
    return copy;
}

// Counts a coin when its switch is let go.
void CoinSwitch(std::uint8_t bit, std::uint32_t& old, std::uint8_t& coins) {
    if ((ExKey & bit) != 0) {
        old = 1;
    } else if (old != 0) {
        old = 0;
        ++coins;
        Effect(kCoinSound);
    }
}

void CountCoins() {
    if (CurrentCreditMode() == kCreditFreePlay) return;
    if (ServiceCheck != 0) {
        ++NowCredit1;
        if (SeparateSlots()) ++NowCredit2;
    }
    CoinSwitch(kExCoin1, OldCoin1, NowCoin1);
    CoinSwitch(kExCoin2, OldCoin2, NowCoin2);
}

// Moves the coins of one slot into credits by the credit mode and a coin rate setting.
void Convert(std::uint8_t& coins, std::uint8_t& credits, std::int16_t rateSetting) {
    unsigned total = credits;
    switch (CurrentCreditMode()) {
        case kCreditTwoForFirstStart:
            total += coins;
            coins = 0;
            break;
        case kCreditFreePlay:
            coins = 0;
            break;
        default:
            if (rateSetting >= 0 && static_cast<std::size_t>(rateSetting) < kCoinRates.size()) {
                const CoinRate rate = kCoinRates[static_cast<std::size_t>(rateSetting)];
                // At rate setting 1, 5 coins give 2 credits and 1 coin stays behind for the next
                // conversion.
                total += coins / rate.coins * rate.credits;
                coins = static_cast<std::uint8_t>(coins % rate.coins);
            }
            break;
    }
    // Held to the limit here already, so that the byte cannot wrap before LimitCredits.
    credits = static_cast<std::uint8_t>(total > kMaxCredits ? kMaxCredits : total);
}

void CoinsToCredits() {
    Convert(NowCoin1, NowCredit1, Setting(setting::kCoinRate1));
    if (SeparateSlots()) {
        Convert(NowCoin2, NowCredit2, Setting(setting::kCoinRate1));
    } else {
        Convert(NowCoin2, NowCredit1, Setting(setting::kCoinRate2));
    }
}

void LimitCredits() {
    if (NowCredit1 > kMaxCredits) NowCredit1 = kMaxCredits;
    // Convert does not touch NowCredit2 while the slots are shared, so it is held to the limit
    // here.
    if (NowCredit2 > kMaxCredits) NowCredit2 = kMaxCredits;
}

void PauseSwitch() {
    if (DebugOk == 0) return;
    const bool pressed = (ExKey & kExPause) != 0;
    // A new press reloads the count, and the pause begins one frame later. Letting go keeps the
    // count and so the pause; holding the switch for 60 more frames runs it down to 0 and ends the
    // pause.
    if (pressed && !g_pauseWas) {
        SP_ExitCnt = kPauseExitFrames;
        SystemPause = 0;
    } else if (pressed) {
        if (SP_ExitCnt != 0) --SP_ExitCnt;
        SystemPause = SP_ExitCnt != 0 ? 1 : 0;
    } else {
        SystemPause = SP_ExitCnt != 0 ? 1 : 0;
    }
    g_pauseWas = pressed;
}

std::uint8_t& CreditsOf(int player) { return player == 1 && SeparateSlots() ? NowCredit2 : NowCredit1; }

// Credits a start costs.
unsigned StartPrice(int continuing) {
    return CurrentCreditMode() == kCreditTwoForFirstStart && continuing == 0 ? 2 : 1;
}

}  // namespace

void KeyManager() {
    Latch();
    ServiceSwitch();
    Key1Rep = Repeat(g_repeat[0], Key1);
    Key2Rep = Repeat(g_repeat[1], Key2);
    CountCoins();
    CoinsToCredits();
    LimitCredits();
    PauseSwitch();
}

int CreditCheck(int player, int continuing) {
    if (CurrentCreditMode() == kCreditFreePlay) return 1;
    return CreditsOf(player) >= StartPrice(continuing) ? 1 : 0;
}

// Call it only after CreditCheck returned 1 for the same arguments: the balance is not tested
// here, and 0 minus 1 would wrap to 255.
void CreditDec(int player, int continuing) {
    if (CurrentCreditMode() == kCreditFreePlay) return;
    std::uint8_t& credits = CreditsOf(player);
    credits = static_cast<std::uint8_t>(credits - StartPrice(continuing));
}

void IOInit() {
    NowCoin1 = 0;
    NowCoin2 = 0;
    NowCredit1 = 0;
    NowCredit2 = 0;
}

}  // namespace arcade
