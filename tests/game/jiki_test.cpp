// The player ship: banking, movement, drawing, the aura animations, fly-in and fly-off, and the drop of
// a destroyed ship.
#include "game/jiki.h"

#include <gtest/gtest.h>

#include "ship_fixture.h"

namespace game::shiptest {
namespace {

using arcade::AnmObjBuf;

class JikiTest : public ShipWorld {
  protected:
    static bool Hidden(int object) { return (AnmObjBuf[object].flags & arcade::objflag::kHidden) != 0; }

    // The exhaust phase and bank picture the ship object shows.
    static std::pair<int, int> ShownPicture(const _player& p) {
        // Pictures are 12 bytes long, two exhaust phases to a bank picture. The pair gives the
        // bank picture first: an offset of 60 is picture 60 / 24 = 2 and phase 12 / 12 = 1.
        const arcade::ImageAddress offset = AnmObjBuf[p.shipObject].data - PictureOf(p.character, 0, 0);
        return {static_cast<int>(offset / 24), static_cast<int>(offset % 24 / 12)};
    }
};

TEST_F(JikiTest, BankingStepsByCodeAndSteering) {
    struct Case {
        bool other;  // JikiDirect2
        std::int16_t from;
        int code;
        std::int16_t to;
    };
    // JikiDirect1 adds 4 when steering into the bank, takes off 6 against it (20 to 14) and levels
    // by 2 without sideways steering; JikiDirect2 uses 12, 18 and 6. The limit is tested before
    // the step, so -39 still goes to -43 and 39 to 51, while 40 stays. The unknown code 9 leaves a
    // level ship level.
    const std::array cases{
        Case{false, 20, kDirectionLeft, 14},     Case{false, -20, kDirectionUpRight, -14},
        Case{true, 20, kDirectionDownLeft, 2},   Case{true, -20, kDirectionRight, -2},
        Case{false, 10, kDirectionUp, 8},        Case{false, -10, kDirectionNone, -8},
        Case{true, 12, kDirectionDown, 6},       Case{false, 0, 9, 0},
        Case{false, -39, kDirectionUpLeft, -43}, Case{false, -40, kDirectionLeft, -40},
        Case{true, 39, kDirectionDownRight, 51}, Case{true, 40, kDirectionRight, 40},
    };
    _player& p = InPlay(0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " code " << c.code);
        p.bank = c.from;
        if (c.other) {
            JikiDirect2(p, c.code);
        } else {
            JikiDirect1(c.code);
        }
        EXPECT_EQ(p.bank, c.to);
    }
}

TEST_F(JikiTest, HoldingADirectionBanksToTheLimitAndStays) {
    _player& p = InPlay(0, 1);
    std::vector<int> own;
    for (int i = 0; i < 12; ++i) {
        JikiDirect1(kDirectionRight);
        own.push_back(p.bank);
    }
    EXPECT_EQ(own, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 40, 40}));
    p.bank = 0;
    std::vector<int> other;
    // Steps of 12 do not meet 40 exactly: 36 is still below it and goes on to 48, where the bank
    // then stays.
    for (int i = 0; i < 5; ++i) {
        JikiDirect2(p, kDirectionRight);
        other.push_back(p.bank);
    }
    EXPECT_EQ(other, (std::vector<int>{12, 24, 36, 48, 48}));
}

TEST_F(JikiTest, NoBankingOrMovingWhilePausedOrHeld) {
    _player& p = InPlay(0, 1);
    p.input = arcade::kKeyRight;
    p.bank = 10;
    arcade::NowPause = kJikiPauseLevel + 1;
    JikiDirect1(kDirectionRight);
    JikiDirect2(p, kDirectionRight);
    EXPECT_EQ(MoveJiki(0), 0);
    // At the pause level itself the ship would move, so from here on the control flag alone has to
    // hold it.
    arcade::NowPause = kJikiPauseLevel;
    p.control = control::kNoMove;
    JikiDirect1(kDirectionRight);
    JikiDirect2(p, kDirectionRight);
    EXPECT_EQ(MoveJiki(0), 0);
    EXPECT_EQ(p.bank, 10);
    EXPECT_EQ(p.x, FixedOf(100));
}

TEST_F(JikiTest, MoveFollowsTheDirectionBits) {
    constexpr arcade::Fixed h = kHorizontalSpeed, v = kVerticalSpeed;
    constexpr arcade::Fixed dh = kDiagonalHorizontalSpeed, dv = kDiagonalVerticalSpeed;
    struct Case {
        std::uint16_t input;
        arcade::Fixed dx;
        arcade::Fixed dy;
        std::int16_t bank;  // from 10
    };
    // 0x10 is left, 0x20 right, 0x40 down and 0x80 up, and diagonals have speeds of their own.
    // Opposite keys, three keys together and the low four bits give no movement; the bank then
    // levels from 10 to 8, as it does for straight up or down.
    const std::array cases{
        Case{0x10, -h, 0, 4},    Case{0x20, h, 0, 14},    Case{0x40, 0, -v, 8},   Case{0x80, 0, v, 8},
        Case{0x50, -dh, -dv, 4}, Case{0x60, dh, -dv, 14}, Case{0x90, -dh, dv, 4}, Case{0xA0, dh, dv, 14},
        Case{0x30, 0, 0, 8},     Case{0xC0, 0, 0, 8},     Case{0x70, 0, 0, 8},    Case{0x0F, 0, 0, 8},
    };
    _player& p = InPlay(0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.input);
        p.x = FixedOf(100);
        p.y = FixedOf(100);
        p.bank = 10;
        p.input = c.input;
        const int moved = MoveJiki(0);
        EXPECT_EQ(p.x - FixedOf(100), c.dx);
        EXPECT_EQ(p.y - FixedOf(100), c.dy);
        EXPECT_EQ(p.bank, c.bank);
        EXPECT_EQ(moved, c.dx != 0 || c.dy != 0 ? 1 : 0);
    }
}

TEST_F(JikiTest, MovePullsTheShipBackInsideAndKeepsTheFraction) {
    _player& p = InPlay(0, 1);
    // Without input the ship still counts as moved when it is pulled inside. The whole pixels
    // alone are replaced: 5.5 becomes 10.5 and 300.25 becomes 278.25. Once inside, the last call
    // answers 0.
    p.input = 0;
    p.x = FixedOf(5) + 0x8000;
    p.y = FixedOf(300) + 0x4000;
    EXPECT_EQ(MoveJiki(0), 1);
    EXPECT_EQ(p.x, FixedOf(10) + 0x8000);
    EXPECT_EQ(p.y, FixedOf(278) + 0x4000);
    p.x = FixedOf(230);
    p.y = FixedOf(-3);
    MoveJiki(0);
    EXPECT_EQ(p.x, FixedOf(213));
    EXPECT_EQ(p.y, FixedOf(24));
    EXPECT_EQ(MoveJiki(0), 0);
}

TEST_F(JikiTest, ShipPictureFollowsTheBankAndTheExhaust) {
    _player& p = InPlay(0, 1);
    struct Case {
        std::int16_t bank;
        int picture;
    };
    // The cases sit on both sides of each threshold: -10 to 10 is the level picture, up to 30
    // either way the half-banked one, beyond that the full one.
    for (const Case& c : {Case{-40, 0}, Case{-31, 0}, Case{-30, 1}, Case{-11, 1}, Case{-10, 2}, Case{0, 2},
                          Case{10, 2}, Case{11, 3}, Case{30, 3}, Case{31, 4}, Case{40, 4}}) {
        p.bank = c.bank;
        DispJiki();
        EXPECT_EQ(ShownPicture(p).first, c.picture) << "bank " << c.bank;
    }
    std::string phases;
    // The bank cases above have already advanced the exhaust, so the starting phase is not fixed.
    // The 20 characters searched are four rounds of five, enough to contain 15 frames from
    // whichever phase they start.
    for (int f = 0; f < 15; ++f) {
        DispJiki();
        phases += static_cast<char>('0' + ShownPicture(p).second);
    }
    // Two frames of phase 1 after three of phase 0, wherever the cycle stands.
    EXPECT_NE(std::string("00011000110001100011").find(phases), std::string::npos) << phases;
    EXPECT_EQ(AnmObjBuf[p.shipObject].x, 100);
    EXPECT_EQ(AnmObjBuf[p.shipObject].y, 100);
}

TEST_F(JikiTest, InvincibleShipBlinksByItsMaskAndHiddenShipsStayHidden) {
    _player& p = InPlay(0, 1);
    p.invincibility = 50;
    const std::uint8_t mask = AnmObjBuf[p.shipObject].blinkPhase;
    // The ship is hidden when the frame number plus one has no bit in common with the mask. With a
    // mask of 1, frame 0 would show it and frame 1 hide it.
    for (std::uint16_t frame : {0, 1}) {
        arcade::NowFrame = frame;
        DispJiki();
        EXPECT_EQ(Hidden(p.shipObject), ((frame + 1u) & mask) == 0) << frame;
    }
    p.invincibility = 0;
    DispJiki();
    EXPECT_FALSE(Hidden(p.shipObject));
    p.control = control::kHidden;
    DispJiki();
    EXPECT_TRUE(Hidden(p.shipObject));
    p.control = 0;
    p.state = playerstate::kWaiting;
    DispJiki();
    EXPECT_TRUE(Hidden(p.shipObject));
}

TEST_F(JikiTest, DamageFlashWobblesTheBankAndEndsLevel) {
    _player& p = InPlay(1, 2);
    p.damageFlash = 60;
    std::vector<int> banks;
    // The bank swings by 7 a frame between 28 and -28, a round of 16 frames. Carried on, the
    // sixtieth frame would stand at -21 (59 = 3 * 16 + 11); it must read 0 because the end of the
    // flash levels the ship.
    for (int f = 0; f < 60; ++f) {
        DispJiki();
        banks.push_back(p.bank);
    }
    const std::vector<int> first{0, 7, 14, 21, 28, 21, 14, 7, 0, -7, -14, -21, -28, -21, -14, -7};
    EXPECT_EQ(std::vector<int>(banks.begin(), banks.begin() + 16), first);
    EXPECT_EQ(*std::min_element(banks.begin(), banks.end()), -28);
    EXPECT_EQ(*std::max_element(banks.begin(), banks.end()), 28);
    EXPECT_EQ(banks.back(), 0);
    EXPECT_EQ(p.damageFlash, 0);
}

TEST_F(JikiTest, AuraAnimationsBuildUpThenLoop) {
    struct Case {
        int character;
        std::int16_t level;
        int buildUpLast;  // frames 0 to this of the build-up
        int loopFrames;
        int pictureLevel;
    };
    const std::array cases{
        Case{1, 1, 7, 4, 1}, Case{1, 2, 10, 4, 2}, Case{1, 3, 8, 4, 3},
        Case{2, 3, 1, 4, 1}, Case{3, 2, 5, 4, 1},  Case{4, 3, 5, 2, 3},
        Case{5, 2, 2, 4, 1}, Case{6, 1, 4, 2, 1},  Case{6, 3, 5, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character << " level " << c.level);
        _player& p = InPlay(0, c.character);
        p.chargeLevel = c.level;
        p.auraCounter = 0;
        p.auraFrames = kAuraPeriod;
        // Runs the build-up once and the loop three times. In the first case calls 0 to 7 build
        // up, call 8 shows loop frame 0, and call 12 is (12 - 7 - 1) % 4 = 0 again.
        for (int call = 0; call < c.buildUpLast + 1 + 3 * c.loopFrames; ++call) {
            p.auraFunction(0);
            const bool buildUp = call <= c.buildUpLast;
            const int frame = buildUp ? call : (call - c.buildUpLast - 1) % c.loopFrames;
            ASSERT_EQ(AnmObjBuf[p.auraObject].data, AuraOf(c.character, buildUp ? 0 : 1, c.pictureLevel))
                << call;
            ASSERT_EQ(AnmObjBuf[p.auraObject].frame, frame) << call;
        }
        DispJikiClean(0);
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(JikiTest, AuraStepsOncePerPeriod) {
    // The period goes into the ship's record before the player is put in play, and the running
    // count below is set to match, so both steps come after three calls.
    arcade::Image().setNe16(RecordOf(1) + JikiDt::kAuraPeriod, 3);
    _player& p = InPlay(0, 1);
    p.chargeLevel = 1;
    p.auraCounter = 0;
    p.auraFrames = 3;
    std::vector<int> frames;
    for (int call = 0; call < 7; ++call) {
        Jiki0Charge(0);
        frames.push_back(AnmObjBuf[p.auraObject].frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));
}

TEST_F(JikiTest, IllegalChargeLevelIsReportedByTheCheckingAurasOnly) {
    // Characters 1 and 6 report charge level 0, both with the same text; character 2 does not
    // check the level and shows its level 1 build-up.
    for (int character : {1, 6, 2}) {
        SCOPED_TRACE(character);
        reports_.clear();
        _player& p = InPlay(0, character);
        p.chargeLevel = 0;
        p.auraCounter = 0;
        p.auraFrames = 1;
        p.auraFunction(0);
        EXPECT_EQ(p.auraCounter, 1);  // time goes on either way
        if (character == 2) {
            EXPECT_TRUE(reports_.empty());
            EXPECT_EQ(AnmObjBuf[p.auraObject].data, AuraOf(2, 0, 1));
        } else {
            EXPECT_EQ(reports_, std::vector<std::string>{"jiki.c  Jiki0Charge(): Illegal Charge Power"});
        }
        DispJikiClean(0);
    }
}

TEST_F(JikiTest, AuraStaysThreeFramesAfterTheShotAndHidesWhenNotPlaying) {
    _player& p = InPlay(0, 1);
    p.chargeLevel = 1;
    p.auraCountdown = 3;
    p.auraCounter = 0;
    p.auraFrames = kAuraPeriod;
    // The aura is made visible first, so that hiding it is the work of DispJiki. A countdown of 3
    // leaves it on for two calls and hides it on the third.
    arcade::ObjDisp(p.auraObject);
    DispJiki();
    DispJiki();
    EXPECT_FALSE(Hidden(p.auraObject));
    DispJiki();
    EXPECT_TRUE(Hidden(p.auraObject));
    EXPECT_EQ(p.auraCounter, 2);  // two frames of the animation

    arcade::ObjDisp(p.auraObject);
    p.state = playerstate::kFlyingInGame;
    p.control = control::kAura;
    DispJiki();
    EXPECT_TRUE(Hidden(p.auraObject));
}

TEST_F(JikiTest, FlyInClimbsFortyEightFramesToRowSixty) {
    Placed(0, 1);
    // Counts the calls that answer 1. The cap of 100 turns a ship that does not arrive into a
    // failed check instead of an endless loop.
    int climbing = 0;
    while (JikiEncount(0) == 1 && climbing < 100) ++climbing;
    EXPECT_EQ(climbing, 48);
    EXPECT_EQ(Player[0].x, FixedOf(64));
    EXPECT_EQ(Player[0].y, FixedOf(64));
}

TEST_F(JikiTest, FlyOffLeavesThroughTheTopAndLevelsTheBank) {
    _player& p = InPlay(0, 1, 100, 376);
    p.bank = 5;
    // The ship climbs 4 rows a call, from 376 to 384 in two, while the bank levels by 2. The third
    // call finds it at the top and answers 1 without moving it. A finished player with StageEnd at
    // 0 stops at the same row but goes on answering 0.
    StageEnd = 1;
    EXPECT_EQ(JikiEncount(0), 0);
    EXPECT_EQ(p.bank, 3);
    EXPECT_EQ(JikiEncount(0), 0);
    EXPECT_EQ(p.y, FixedOf(384));
    EXPECT_EQ(JikiEncount(0), 1);
    EXPECT_EQ(p.y, FixedOf(384));

    StageEnd = 0;
    p.finished = 1;
    p.y = FixedOf(380);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(JikiEncount(0), 0);
    EXPECT_EQ(p.y, FixedOf(384));
}

TEST_F(JikiTest, DestroyedShipDropsByStockLivesAndScore) {
    struct Case {
        std::int32_t lives;
        std::int32_t bombs;
        std::int32_t subShotLevel;
        std::int32_t score;
        std::int16_t droppedBombs;
        std::int16_t droppedPowerUps;
    };
    // A stock of 4 bombs drops none, 5 drops one and 7 two; sub shot 4 gives two power-ups, lower
    // levels one. The last life adds one of each, and there a score of 303 adds 2 bombs and 4
    // power-ups more: 7 bombs and level 4 give 2 + 1 + 2 = 5 and 2 + 1 + 4 = 7.
    const std::array cases{
        Case{2, 4, 0, 303, 0, 1},    Case{2, 5, 4, 0, 1, 2},   Case{3, 7, 1, 0, 2, 1},
        Case{1, 0, 0, 303, 3, 6},    Case{1, 7, 4, 303, 5, 7}, Case{1, 5, 2, 300, 2, 2},
        Case{1, 0, 4, 300000, 1, 3}, Case{1, 0, 0, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, " << c.bombs << " bombs, score " << c.score);
        _player& p = InPlay(0, 1, 80, 90);
        p.lives = c.lives;
        p.bombs = c.bombs;
        p.subShotLevel = c.subShotLevel;
        p.score = c.score;
        // Empties the activity list after the player is set up, so the drop is the single entry
        // and can be read from ActivityTop.
        arcade::ActvInit();
        JikiBreakItemAwake(0);
        ASSERT_EQ(arcade::ActvCnt, 1);
        arcade::Actv* drop = arcade::ActivityTop;
        ASSERT_NE(drop, nullptr);
        const NewItemInTimeWork& work = drop->own<NewItemInTimeWork>();
        EXPECT_EQ(work.bombs, c.droppedBombs);
        EXPECT_EQ(work.powerUps, c.droppedPowerUps);
        EXPECT_EQ(work.x, 80);
        EXPECT_EQ(work.y, 90);
        EXPECT_EQ(work.timer, 10);
        DispJikiClean(0);
    }
}

TEST_F(JikiTest, ShipObjectsAreMadeOnceAndCleanedWithTheHitBoxes) {
    _player& p = Placed(0, 1);
    EXPECT_EQ(AnmObjBuf[p.shipObject].prt, 47);
    EXPECT_EQ(AnmObjBuf[p.auraObject].prt, 46);
    EXPECT_EQ(AnmObjBuf[p.shipObject].hard & arcade::objhard::kPriorityMask, 2);
    EXPECT_EQ(AnmObjBuf[p.auraObject].hard & arcade::objhard::kPriorityMask, 2);
    EXPECT_EQ(AnmObjBuf[p.shipObject].data, PictureOf(1, JikiDt::kLevelPicture, 0));
    const int objects = arcade::AnmObjTakenCount();
    const std::int16_t boxes = HitBlankPtr;
    DispJikiClean(0);
    EXPECT_EQ(arcade::AnmObjTakenCount(), objects - 2);
    EXPECT_EQ(HitBlankPtr, boxes - 3);
    EXPECT_EQ(p.shipObject, -1);
    EXPECT_EQ(p.auraObject, -1);
    EXPECT_EQ(p.hitEntryCount, 0);
    // Cleaning set both object numbers to -1, so this call makes them anew without a report; the
    // second one finds them in place and is reported.
    DispJikiInit(0);
    EXPECT_TRUE(reports_.empty());
    DispJikiInit(0);
    EXPECT_EQ(reports_, std::vector<std::string>{"jiki.c  DispJikiInit(): AnmObj is already exist"});
}

TEST_F(JikiTest, NormalizeEndsTheAuraAndRestoresTheShip) {
    _player& p = InPlay(0, 2);
    p.horizontalSpeed = 1;
    p.diagonalHorizontalSpeed = 1;
    // Two control bits are set to show that just the aura bit is cleared: a hold on movement
    // outlasts the call.
    p.control = control::kAura | control::kNoMove;
    p.shipDisplay = kShipDying;
    p.bank = 30;
    p.holdFrames = 20;
    p.damageFlash = 9;
    p.shotBurst = 4;
    JikiNormalize(0);
    EXPECT_EQ(p.horizontalSpeed, kHorizontalSpeed);
    EXPECT_EQ(p.diagonalHorizontalSpeed, kDiagonalHorizontalSpeed);
    EXPECT_EQ(p.control, control::kNoMove);
    EXPECT_EQ(p.shipDisplay, kShipNormal);
    EXPECT_EQ(p.bank, 0);
    EXPECT_EQ(p.holdFrames, 0);
    EXPECT_EQ(p.damageFlash, 0);
    EXPECT_EQ(p.shotBurst, 0);
}

}  // namespace
}  // namespace game::shiptest
