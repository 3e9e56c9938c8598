/*
 * Drives KeyManager() one frame at a time and checks what it makes of the host input: latched
 * keys, repeat copies, coins, credits, and the service and pause switches. A test writes IOKey1 or
 * ExKey, calls KeyManager(), then reads the resulting globals. That state outlives a test, so the
 * fixture resets it before and after each one, and table tests that run frames reset it again for
 * each row. CreditCheck() and CreditDec() are called directly, with no frame run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "arcade/input.h"
#include "arcade/settings.h"

namespace arcade {
namespace {

// Starts from settings 0, no coins or credits, no repeat delays and one frame of nothing held.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // The closing KeyManager() must follow the assignments: it runs a frame with nothing held, so
    // the next press counts as new. An OldCoin word left at 1 with its switch up would look like a
    // coin just let go. Since this zeroes the settings and repeat delays too, tests set theirs
    // after calling it.
    static void Reset() {
        EEPROM_Setting.fill(0);
        IOInit();
        KeyRepeatStart = 0;
        KeyRepeatInterval = 0;
        ExKey = 0;
        IOKey1 = 0;
        IOKey2 = 0;
        OldCoin1 = 0;
        OldCoin2 = 0;
        DebugOk = 0;
        SystemPause = 0;
        SP_ExitCnt = 0;
        KeyManager();
    }

    // One frame with player 1's input.
    static void Frame(std::uint8_t key1) {
        // KeyManager() clears IOKey1 once it has latched it, so a held key has to be written again
        // for each frame.
        IOKey1 = key1;
        KeyManager();
    }

    // Drops `n` coins into a slot, one press and release each.
    static void Coins(std::uint8_t slot, int n) {
        for (int i = 0; i < n; ++i) {
            // ExKey, unlike the key bytes, stays set across KeyManager() calls. The release
            // therefore needs its own assignment and frame, and that second frame is where the
            // coin is counted.
            ExKey = slot;
            KeyManager();
            ExKey = 0;
            KeyManager();
        }
    }
};

TEST_F(InputTest, LatchesAndClearsTheHostBytes) {
    IOKey1 = kKeyShot | kKeyLeft;
    IOKey2 = kKeyBomb;
    KeyManager();
    EXPECT_EQ(Key1, kKeyShot | kKeyLeft);
    EXPECT_EQ(Key2, kKeyBomb);
    EXPECT_EQ(IOKey1, 0);
    EXPECT_EQ(IOKey2, 0);
    KeyManager();
    EXPECT_EQ(Key1, 0);
}

TEST_F(InputTest, ButtonsAppearInTheRepeatCopyOnlyWhenTheyChange) {
    std::vector<int> rep;
    for (int f = 0; f < 3; ++f) {
        Frame(kKeyShot);
        EXPECT_EQ(Key1, kKeyShot);
        rep.push_back(Key1Rep);
    }
    // Adding the bomb to a held shot shows both buttons in Key1Rep, not just the new one: a change
    // publishes the whole set of held buttons.
    Frame(kKeyShot | kKeyBomb);
    rep.push_back(Key1Rep);
    Frame(0);
    rep.push_back(Key1Rep);
    EXPECT_EQ(rep, (std::vector<int>{kKeyShot, 0, 0, kKeyShot | kKeyBomb, 0}));
}

// The press itself shows at frame 0, the first repeat comes start + 1 frames later, and further
// ones every interval + 1 frames. Start 2 with interval 1 gives frames 0, 3, 5 and 7; start 1 with
// interval 3 gives 0, 2 and 6.
TEST_F(InputTest, DirectionsRepeatAfterTheStartDelayAndThenByTheInterval) {
    struct Case {
        std::uint8_t start;
        std::uint8_t interval;
        std::vector<int> shown;  // frames of a held direction in which Key1Rep has it
    };
    const Case cases[] = {
        {0, 0, {1, 1, 1, 1, 1, 1}},
        {2, 1, {1, 0, 0, 1, 0, 1, 0, 1}},
        {1, 3, {1, 0, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Reset();
        KeyRepeatStart = c.start;
        KeyRepeatInterval = c.interval;
        std::vector<int> shown;
        for (std::size_t f = 0; f < c.shown.size(); ++f) {
            Frame(kKeyUp);
            shown.push_back((Key1Rep & kKeyUp) != 0 ? 1 : 0);
        }
        EXPECT_EQ(shown, c.shown) << "start " << int{c.start} << " interval " << int{c.interval};
    }
}

// One credit is too few to start in kCreditTwoForFirstStart but enough to continue. Player 1 here
// means the second player, who draws on NowCredit1 unless separate slots are set.
TEST_F(InputTest, CreditCheck) {
    struct Case {
        std::int16_t mode;
        std::int16_t separate;
        std::uint8_t credit1;
        std::uint8_t credit2;
        int player;
        int continuing;
        int may;
    };
    const Case cases[] = {
        {kCreditNormal, 0, 0, 0, 0, 0, 0},           {kCreditNormal, 0, 1, 0, 0, 0, 1},
        {kCreditTwoForFirstStart, 0, 1, 0, 0, 0, 0}, {kCreditTwoForFirstStart, 0, 1, 0, 0, 1, 1},
        {kCreditTwoForFirstStart, 0, 2, 0, 0, 0, 1}, {kCreditFreePlay, 0, 0, 0, 0, 0, 1},
        {kCreditNormal, 0, 1, 0, 1, 0, 1},  // shared credits
        {kCreditNormal, 1, 1, 0, 1, 0, 0},  // player 2's own credits
        {kCreditNormal, 1, 0, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        EEPROM_Setting[setting::kCreditMode] = c.mode;
        EEPROM_Setting[setting::kSeparateSlots] = c.separate;
        NowCredit1 = c.credit1;
        NowCredit2 = c.credit2;
        EXPECT_EQ(CreditCheck(c.player, c.continuing), c.may)
            << "mode " << c.mode << " separate " << c.separate << " credits " << int{c.credit1} << "/"
            << int{c.credit2} << " player " << c.player << " continuing " << c.continuing;
    }
}

// Starting both counters at 5 shows which one paid. The second player's start takes NowCredit1 to
// 4 with shared credits, but NowCredit2 to 4 with separate slots.
TEST_F(InputTest, CreditDec) {
    struct Case {
        std::int16_t mode;
        std::int16_t separate;
        int player;
        int continuing;
        std::uint8_t left1;
        std::uint8_t left2;  // from 5 and 5
    };
    const Case cases[] = {
        {kCreditNormal, 0, 0, 0, 4, 5},           {kCreditTwoForFirstStart, 0, 0, 0, 3, 5},
        {kCreditTwoForFirstStart, 0, 0, 1, 4, 5}, {kCreditFreePlay, 0, 0, 0, 5, 5},
        {kCreditNormal, 0, 1, 0, 4, 5},           {kCreditNormal, 1, 1, 0, 5, 4},
    };
    for (const Case& c : cases) {
        EEPROM_Setting[setting::kCreditMode] = c.mode;
        EEPROM_Setting[setting::kSeparateSlots] = c.separate;
        NowCredit1 = 5;
        NowCredit2 = 5;
        CreditDec(c.player, c.continuing);
        EXPECT_EQ(NowCredit1, c.left1) << "mode " << c.mode << " player " << c.player;
        EXPECT_EQ(NowCredit2, c.left2) << "mode " << c.mode << " player " << c.player;
    }
}

// Coins short of a credit stay in NowCoin1: at rate 2 a credit costs three coins, so five leave 1
// credit and 2 coins. The kCreditTwoForFirstStart row ignores its rate and gives one credit a
// coin, so three coins make 3 credits, not 1.
TEST_F(InputTest, CoinsBecomeCreditsByTheCoinRate) {
    struct Case {
        std::int16_t mode;
        std::int16_t rate;
        int coins;
        std::uint8_t credits;
        std::uint8_t coinsLeft;
    };
    const Case cases[] = {
        {kCreditNormal, 0, 2, 2, 0},
        {kCreditNormal, 1, 3, 1, 1},  // two coins a credit
        {kCreditNormal, 2, 5, 1, 2},
        {kCreditNormal, 3, 1, 2, 0},  // two credits a coin
        {kCreditNormal, 7, 1, 6, 0},
        {kCreditNormal, 7, 2, 9, 0},  // twelve credits are held at nine
        {kCreditNormal, 8, 2, 0, 2},  // no such rate
        {kCreditTwoForFirstStart, 2, 3, 3, 0},
        {kCreditFreePlay, 0, 3, 0, 0},  // no coin is counted
    };
    for (const Case& c : cases) {
        Reset();
        EEPROM_Setting[setting::kCreditMode] = c.mode;
        EEPROM_Setting[setting::kCoinRate1] = c.rate;
        Coins(kExCoin1, c.coins);
        EXPECT_EQ(NowCredit1, c.credits) << "mode " << c.mode << " rate " << c.rate << " coins " << c.coins;
        EXPECT_EQ(NowCoin1, c.coinsLeft) << "mode " << c.mode << " rate " << c.rate << " coins " << c.coins;
    }
}

TEST_F(InputTest, ACoinCountsWhenItsSwitchIsLetGo) {
    ExKey = kExCoin1;
    KeyManager();
    KeyManager();
    // Two held frames leave OldCoin1 at 1 and grant nothing, so a long press cannot count as
    // several coins.
    EXPECT_EQ(OldCoin1, 1u);
    EXPECT_EQ(NowCredit1, 0);
    ExKey = 0;
    KeyManager();
    EXPECT_EQ(OldCoin1, 0u);
    EXPECT_EQ(NowCredit1, 1);
}

TEST_F(InputTest, TheSecondSlotCreditsByItsOwnRateOrIntoPlayerTwo) {
    EEPROM_Setting[setting::kCoinRate1] = 3;  // 1 coin 2 credits
    EEPROM_Setting[setting::kCoinRate2] = 4;  // 1 coin 3 credits
    Coins(kExCoin2, 1);
    EXPECT_EQ(NowCredit1, 3);
    EXPECT_EQ(NowCredit2, 0);

    // With separate slots the second slot follows kCoinRate1, not its own rate: rate 3 gives
    // player two 2 credits, where rate 4 would give 3.
    Reset();
    EEPROM_Setting[setting::kSeparateSlots] = 1;
    EEPROM_Setting[setting::kCoinRate1] = 3;
    EEPROM_Setting[setting::kCoinRate2] = 4;
    Coins(kExCoin2, 1);
    EXPECT_EQ(NowCredit1, 0);
    EXPECT_EQ(NowCredit2, 2);
}

TEST_F(InputTest, CreditsAboveNineBecomeNine) {
    NowCredit1 = 10;
    // No coin is dropped here; a plain frame is enough to apply the limit.
    KeyManager();
    EXPECT_EQ(NowCredit1, 9);
}

TEST_F(InputTest, TheServiceSwitchGrantsACreditWhenLetGoAfterNineFrames) {
    // These lengths sit on either side of the limit: eight frames grant nothing, nine grant one
    // credit. ServiceCheck is up just for the frame of the release.
    for (const int held : {8, 9}) {
        Reset();
        ExKey = kExService;
        for (int f = 0; f < held; ++f) KeyManager();
        EXPECT_EQ(ServiceCheck, 0);
        ExKey = 0;
        KeyManager();
        const int granted = held > 8 ? 1 : 0;
        EXPECT_EQ(ServiceCheck, granted) << held;
        EXPECT_EQ(NowCredit1, granted) << held;
        KeyManager();
        EXPECT_EQ(ServiceCheck, 0);
    }
}

TEST_F(InputTest, PauseSwitchWithDebugOk) {
    ExKey = kExPause;
    KeyManager();
    EXPECT_EQ(SystemPause, 0);  // nothing without DebugOk
    EXPECT_EQ(SP_ExitCnt, 0);

    // The switch is still held from the part above, so the reset makes the next frame a fresh
    // press.
    Reset();
    DebugOk = 1;
    ExKey = kExPause;
    KeyManager();
    EXPECT_EQ(SystemPause, 0);
    EXPECT_EQ(SP_ExitCnt, 60);
    ExKey = 0;
    KeyManager();
    EXPECT_EQ(SystemPause, 1);  // a tap pauses

    ExKey = kExPause;
    // The new press drops the pause in frame 0 and starts the count at 60 again. The pause is back
    // up from frame 1 to 59 while the count runs down, and the 61st frame brings it to 0.
    for (int f = 0; f < 60; ++f) {
        KeyManager();
        EXPECT_EQ(SystemPause, f == 0 ? 0 : 1) << f;
    }
    KeyManager();  // held for 61 frames: the count has run out
    EXPECT_EQ(SP_ExitCnt, 0);
    EXPECT_EQ(SystemPause, 0);
    // Letting go after the count has run out leaves the game unpaused, unlike the tap above.
    ExKey = 0;
    KeyManager();
    EXPECT_EQ(SystemPause, 0);
}

}  // namespace
}  // namespace arcade
