// The player manager: shots, charge, bombs, extends, deaths, respawns and the continue hand-over.
#include "game/player_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/seq/task.h"
#include "ship_fixture.h"

namespace game::shiptest {
namespace {

using arcade::kKeyBomb;
using arcade::kKeyLeft;
using arcade::kKeyRight;
using arcade::kKeyShot;

// Frame runs PlayerManager by itself, so script tasks started by a key press are not stepped
// between frames. A test that needs a task to run calls ActvManager itself, and one that needs a
// task gone dismisses it.
class PlayerManagerTest : public ShipWorld {
  protected:
    // The keys default to 0, so a bare Frame() also counts as a release. Shots and bombs react to
    // a new press, which is why tests call Frame(0) before pressing the same key again.
    // NextSoundFrame comes first so that Sounded answers for this frame only.
    static void Frame(std::uint8_t key1 = 0, std::uint8_t key2 = 0) {
        arcade::Key1 = key1;
        arcade::Key2 = key2;
        NextSoundFrame();
        PlayerManager();
    }

    // Looks through the hook calls recorded so far, not just those of the last frame. To find the
    // frame of a call, a test has to ask after each frame and keep the first hit.
    static bool Called(const std::string& hook) {
        const auto& calls = testhooks::Hooks().calls;
        return std::find(calls.begin(), calls.end(), hook) != calls.end();
    }

    // A plain activity that the charge-shot tests stand a script task with.
    static arcade::Actv* NewTask(arcade::Actv* parent = nullptr) {
        // Summon may return null. The null is passed on, so a caller checks it before using TaskOf
        // or HandleOf on the result.
        arcade::Actv* actv = arcade::Summon(arcade::ActvEntry{.task = arcade::DummyFunc}, parent);
        if (actv != nullptr) TaskOf(*actv).object = -1;
        return actv;
    }
};

// Holding the key does not extend the burst: of 16 held frames, 0 to 10 fire and 11 to 15 do not.
// Only a release and a new press start another burst.
TEST_F(PlayerManagerTest, MainShotsFireForElevenFramesAfterEachPress) {
    _player& p = InPlay(0, 1);  // level 0 fires every frame the burst allows
    std::vector<int> fired;
    for (int f = 0; f < 16; ++f) {
        Frame(kKeyShot);
        // A shot reloads the timer to the full interval, so finding that value after the frame
        // means a shot went off in it.
        if (p.mainShotTimer == kMainIntervals[0]) fired.push_back(f);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    Frame(0);
    Frame(kKeyShot);
    EXPECT_EQ(p.mainShotTimer, kMainIntervals[0]);
    EXPECT_EQ(p.shotBurst, 11);

    // The press above left the timer loaded. Two frames run it out, and a blocked press does not
    // reload it, so it must read 0.
    p.control = control::kNoMainShot;
    Frame(0);
    Frame(kKeyShot);
    EXPECT_EQ(p.mainShotTimer, 0);
}

// The timer loses one each frame whether or not the key is down, and a press made before it runs
// out is lost rather than remembered.
TEST_F(PlayerManagerTest, SubShotsFireOnlyOnAPressOnceTheirTimerRanOut) {
    _player& p = InPlay(0, 1);
    p.subShotLevel = 1;
    Frame(kKeyShot);
    EXPECT_EQ(p.subShotTimer, kSubIntervals[0]);
    for (int f = 0; f < 5; ++f) Frame(kKeyShot);  // held: no new sub shot
    EXPECT_EQ(p.subShotTimer, kSubIntervals[0] - 5);
    Frame(0);
    Frame(kKeyShot);  // pressed again before the timer ran out
    // Five held frames, one released and one pressed make seven since the shot. A press that fired
    // would have put the timer back to the full interval.
    EXPECT_EQ(p.subShotTimer, kSubIntervals[0] - 7);
    while (p.subShotTimer > 1) Frame(0);
    // The loop above stops at 1, so this frame takes the last count and fires at once: the timer
    // is run down before the press is tested.
    Frame(kKeyShot);
    EXPECT_EQ(p.subShotTimer, kSubIntervals[0]);

    // Sub level 0 means no sub shot. The timer is zeroed first so that only the level can hold the
    // shot back.
    p.subShotLevel = 0;
    p.subShotTimer = 0;
    Frame(0);
    Frame(kKeyShot);
    EXPECT_EQ(p.subShotTimer, 0);
}

// The aura level follows from the charge at the moment the hold is long enough, and each level has
// its own sound. The charges sit on the first two thresholds exactly, so reaching a threshold is
// enough.
TEST_F(PlayerManagerTest, HoldingStartsTheAuraAtTheLevelOfTheCharge) {
    struct Case {
        std::int32_t charge;
        std::int16_t level;
        int effect;
    };
    for (const Case& c :
         {Case{Threshold1(1), 1, 154}, Case{Threshold2(1), 2, 153}, Case{Threshold3(1) + 50, 3, 12}}) {
        SCOPED_TRACE(c.level);
        _player& p = InPlay(0, 1);
        p.charge = FixedOf(c.charge);
        // Counting from 1 gives one frame fewer than needed, so the aura must still be off here
        // and come on with the very next frame.
        for (int f = 1; f < kHoldFramesNeeded; ++f) Frame(kKeyShot);
        EXPECT_EQ(p.control & control::kAura, 0);
        Frame(kKeyShot);
        EXPECT_NE(p.control & control::kAura, 0);
        EXPECT_EQ(p.chargeLevel, c.level);
        EXPECT_TRUE(Sounded(c.effect));
        // The ship changes palette for the single frame in which the aura starts. The next held
        // frame puts it back to 0.
        EXPECT_EQ(arcade::AnmObjBuf[p.shipObject].plt, 16);
        Frame(kKeyShot);
        EXPECT_EQ(arcade::AnmObjBuf[p.shipObject].plt, 0);
        DispJikiClean(0);
    }
}

// A held frame counts only while the charge has reached the first threshold and kNoCharge is
// clear. Releasing the key drops the count to 0, so holds do not add up.
TEST_F(PlayerManagerTest, HoldFramesNeedTheFirstLevelAndChargingAllowed) {
    _player& p = InPlay(0, 1);
    p.charge = FixedOf(Threshold1(1) - 1);
    for (int f = 0; f < 3; ++f) Frame(kKeyShot);
    EXPECT_EQ(p.holdFrames, 0);
    p.charge = FixedOf(Threshold1(1));
    p.control = control::kNoCharge;
    for (int f = 0; f < 3; ++f) Frame(kKeyShot);
    EXPECT_EQ(p.holdFrames, 0);
    p.control = 0;
    for (int f = 0; f < 3; ++f) Frame(kKeyShot);
    EXPECT_EQ(p.holdFrames, 3);
    Frame(0);
    EXPECT_EQ(p.holdFrames, 0);
}

TEST_F(PlayerManagerTest, ReleasingTheChargeShotLeavesChargeByLevel) {
    // Character 1: K(8) 10, K(9) 20, K(10) 30; thresholds 60, 260, 800.
    struct Case {
        std::int16_t level;
        arcade::Fixed charge;
        arcade::Fixed left;
    };
    // q is the charge above the level's threshold in whole steps, 20 each for level 1 and 30 for
    // level 2. It is then paid back at rising rates. For charge 240 at level 1, q = (240 - 60) /
    // 20 = 9: six steps of 10 give 60, three of 20 give 60 more, so 120 is left. For 565 at level
    // 2, 305 / 30 gives q 10 and the odd 5 is lost: 60 + 4 * 20 = 140. Level 3 spends everything,
    // and level 0 leaves even the fraction alone.
    const std::array cases{
        Case{3, FixedOf(900), 0},
        Case{2, FixedOf(260 + 30 * 20), FixedOf(260 + 60 + 4 * 30)},  // q 20
        Case{2, FixedOf(260 + 30 * 10 + 5), FixedOf(60 + 4 * 20)},    // q 10
        Case{2, FixedOf(260 + 30 * 3), FixedOf(3 * 10)},              // q 3
        Case{1, FixedOf(60 + 20 * 9), FixedOf(60 + 3 * 20)},          // q 9
        Case{1, FixedOf(60 + 20 * 4 + 7) + 0x1234, FixedOf(4 * 10)},  // q 4, the fraction dropped
        Case{0, FixedOf(70) + 0x8000, FixedOf(70) + 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " charge " << (c.charge >> 16));
        _player& p = InPlay(0, 1);
        _player& partner = InPlay(1, 2, 160, 64);
        // Setting the aura flag and then running a frame with no key stands for a finished hold
        // and its release, without playing the hold frames.
        p.control = control::kAura;
        p.chargeLevel = c.level;
        p.charge = c.charge;
        p.chargeGauge = kGaugeLevel3;
        storage::gameInfo->conditions[condition::kNoCharge] = 1;
        Frame(0);
        EXPECT_EQ(p.charge, c.left);
        EXPECT_EQ(p.control & control::kAura, 0);
        EXPECT_EQ(p.auraCountdown, 2);  // 3, and this frame's drawing took one
        // The partner takes over the level of the released shot, whatever its own charge is.
        EXPECT_EQ(partner.chargeLevel, c.level);
        EXPECT_EQ(storage::gameInfo->conditions[condition::kNoCharge], 0);
        DispJikiClean(0);
        DispJikiClean(1);
    }
}

TEST_F(PlayerManagerTest, PartnerAnswersOnlyWhilePlayingInASinglePlayerGame) {
    struct Case {
        const char* name;
        std::uint16_t partnerState;
        std::int32_t multi;
        std::int16_t systemMode;
        bool answered;
    };
    // Each case after the first changes one thing that silences the partner. multiCount is 2
    // throughout, so multiMode alone makes the multiplayer case.
    const std::array cases{
        Case{"playing", playerstate::kInPlay, 0, kSystemGame, true},
        Case{"flying in", playerstate::kFlyingInGame, 0, kSystemGame, false},
        Case{"multiplayer", playerstate::kInPlay, 1, kSystemGame, false},
        Case{"attract", playerstate::kInPlay, 0, kSystemIdol, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _player& p = InPlay(0, 1);
        _player& partner = InPlay(1, 2, 160, 64);
        partner.state = c.partnerState;
        // Cleared each round, so a 2 found afterwards can only come from this release.
        partner.chargeLevel = 0;
        multiMode = c.multi;
        multiCount = 2;
        SystemMode = c.systemMode;
        p.control = control::kAura;
        p.chargeLevel = 2;
        p.charge = FixedOf(Threshold2(1));
        Frame(0);
        EXPECT_EQ(partner.chargeLevel, c.answered ? 2 : 0);
        DispJikiClean(0);
        DispJikiClean(1);
    }
}

TEST_F(PlayerManagerTest, NoChargeShotWhileDyingOrWithoutMainShots) {
    // Each round has one obstacle: first the control flag on a normal ship, then a dying ship with
    // main shots allowed.
    for (const std::uint16_t extra : {control::kNoMainShot, std::uint16_t{0}}) {
        _player& p = InPlay(0, 1);
        // Without NoHit the dying ship would be handled as a death in the same frame, and the
        // charge would no longer show whether the release was refused.
        NoHit = 1;
        p.control = static_cast<std::uint16_t>(control::kAura | extra);
        p.shipDisplay = extra != 0 ? kShipNormal : kShipDying;
        p.chargeLevel = 3;
        p.charge = FixedOf(900);
        Frame(0);
        // A level 3 release would have left 0, so an untouched 900 shows that no shot was thrown.
        EXPECT_EQ(p.charge, FixedOf(900));
        DispJikiClean(0);
    }
}

// The limit is one stage lower than for the bomb condition: at stage 11 a charge shot no longer
// costs its condition, while a bomb still does.
TEST_F(PlayerManagerTest, ChargeConditionIsKeptPastStageTen) {
    _player& p = InPlay(0, 1);
    difficultyStage = 11;
    storage::gameInfo->conditions[condition::kNoCharge] = 1;
    p.control = control::kAura;
    p.chargeLevel = 1;
    Frame(0);
    EXPECT_EQ(storage::gameInfo->conditions[condition::kNoCharge], 1);
}

// Reaching level 2 sounds once, not on every frame spent there. At level 3 the gauge steps from 2
// to 6 and then jumps to 100, sounding when the steps begin and again at the jump. Only player 0
// has this gauge: the partner has the same level 2 charge and its gauge stays below.
TEST_F(PlayerManagerTest, ChargeGaugeOfPlayerZeroCountsThroughLevelThree) {
    _player& p = InPlay(0, 1);
    _player& partner = InPlay(1, 1, 160, 64);
    p.charge = partner.charge = FixedOf(Threshold2(1));
    Frame();
    EXPECT_TRUE(Sounded(155));
    Frame();
    EXPECT_FALSE(Sounded(155));
    EXPECT_EQ(p.chargeGauge, kGaugeLevel2);
    p.charge = FixedOf(Threshold3(1));
    std::vector<int> gauge;
    std::vector<int> sounded;
    for (int f = 0; f < 7; ++f) {
        Frame();
        gauge.push_back(p.chargeGauge);
        if (Sounded(155)) sounded.push_back(f);
    }
    EXPECT_EQ(gauge, (std::vector<int>{2, 3, 4, 5, 6, 100, 100}));
    EXPECT_EQ(sounded, (std::vector<int>{0, 5}));
    EXPECT_EQ(partner.chargeGauge, kGaugeBelowLevel2);
}

// Stock is used first and does not involve the host. With none left, CheckCost is asked with a
// cost that depends on the bombs already bought: 100 for none, 200 for one, -5 for two.
// UsedGoldBomb follows only a yes, and after three the host is not asked at all.
TEST_F(PlayerManagerTest, BombUsesStockOrBuysThroughTheHost) {
    struct Case {
        const char* name;
        std::int32_t bombs;
        std::int32_t bought;
        int canPay;
        std::int32_t bombsAfter;
        std::vector<std::string> calls;
        std::vector<int> costs;
        bool started;
    };
    const std::vector<Case> cases{
        {"stock", 2, 0, 1, 1, {}, {}, true},
        {"first bought", 0, 0, 1, 0, {"CheckCost", "UsedGoldBomb"}, {100}, true},
        {"third bought", 0, 2, 1, 0, {"CheckCost", "UsedGoldBomb"}, {-5}, true},
        {"cannot pay", 0, 1, 0, 0, {"CheckCost"}, {200}, false},
        {"three bought", 0, 3, 1, 0, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hooks gather calls and costs, so each round starts with empty lists to compare.
        testhooks::ResetHooks();
        testhooks::Hooks().costAnswer = c.canPay;
        _player& p = InPlay(0, 1);
        p.bombs = c.bombs;
        storage::userInfo->goldBombs = c.bought;
        Frame(kKeyBomb);
        // A bought bomb is fired straight away and does not pass through the stock, which stays at
        // 0.
        EXPECT_EQ(p.bombs, c.bombsAfter);
        EXPECT_EQ(testhooks::Hooks().calls, c.calls);
        EXPECT_EQ(testhooks::Hooks().costs, c.costs);
        EXPECT_EQ(p.bombFlag, c.started ? 1 : 0);
        EXPECT_EQ(p.bombTimer, c.started ? kBombCooldown : 0);
        DispJikiClean(0);
    }
}

// Both scripts start at the ship's position, held twice: whole pixels in the task and 16.16 fixed
// point in its main thread. The two must agree.
TEST_F(PlayerManagerTest, BombStartsTheCharactersScriptsAtTheShip) {
    _player& p = InPlay(0, 1, 90, 120);
    // The second script receives the main shot level in LocalWork[2]. Level 3 is set here so that
    // the loop below can tell that script from the first.
    p.mainShotLevel = 3;
    const std::int16_t before = arcade::ActvCnt;
    Frame(kKeyBomb);
    ASSERT_EQ(arcade::ActvCnt, before + 2);  // character 1 has both bomb scripts
    int second = 0;
    // The walk covers every record, used or not, and the position checks apply to each live one,
    // so no other task may be running in this test.
    for (arcade::Actv& actv : *arcade::ActvBlank) {
        if (!actv.live()) continue;
        const SeqTask& task = TaskOf(actv);
        EXPECT_EQ(task.x, 90);
        EXPECT_EQ(task.y, 120);
        EXPECT_EQ(ThreadOf(actv, kMainThreadSlot).x, FixedOf(90));
        EXPECT_EQ(ThreadOf(actv, kMainThreadSlot).y, FixedOf(120));
        EXPECT_EQ(task.LocalWork[0], 0);
        if (task.LocalWork[2] == 3) {
            ++second;
            EXPECT_EQ(task.LocalWork[1], 1);  // the partner is not playing
        }
    }
    EXPECT_EQ(second, 1);
    EXPECT_EQ(p.bombFlag, 1);

    // The flag lasts as long as the first bomb script's task, and no longer.
    arcade::Actv* first = arcade::Resolve(p.bombTask);
    ASSERT_NE(first, nullptr);
    Frame();
    EXPECT_EQ(p.bombFlag, 1);
    // Dismissing the activity makes the player's handle resolve to nothing, and the next
    // PlayerManager call answers by clearing the flag.
    arcade::dismiss(first);
    Frame();
    EXPECT_EQ(p.bombFlag, 0);

    // Character 2 has neither a first-bomb flag nor a second script.
    _player& q = InPlay(1, 2);
    q.input = 0;
    Frame(0, kKeyBomb);
    EXPECT_EQ(q.bombFlag, 0);
    EXPECT_EQ(q.bombs, 1);
}

TEST_F(PlayerManagerTest, BombNeedsANewPressTheCooldownAndAnAbleShip) {
    _player& p = InPlay(0, 1);
    p.bombs = 9;
    Frame(kKeyBomb);
    EXPECT_EQ(p.bombs, 8);
    // Presses on even frames and releases on odd ones make each press a new one, so only the
    // cooldown can refuse it. The loop runs one frame short of the cooldown, and the released
    // frame after it uses up the last.
    for (int f = 1; f < kBombCooldown; ++f) Frame(f % 2 == 0 ? kKeyBomb : 0);
    EXPECT_EQ(p.bombs, 8);  // presses during the cooldown do nothing
    Frame(0);
    Frame(kKeyBomb);
    EXPECT_EQ(p.bombs, 7);

    struct Blocked {
        std::uint16_t control;
        std::int16_t display;
    };
    // Keeps the dying ship of the second round from being taken out of play before its bomb press
    // is tested.
    NoHit = 1;
    for (const Blocked& b : {Blocked{control::kNoBomb, kShipNormal}, Blocked{0, kShipDying}}) {
        // The cooldown is removed so that the control flag or the ship's display is the only thing
        // left to block the bomb.
        p.bombTimer = 0;
        p.control = b.control;
        p.shipDisplay = b.display;
        Frame(0);
        Frame(kKeyBomb);
        EXPECT_EQ(p.bombs, 7);
    }
}

TEST_F(PlayerManagerTest, BombConditionIsLostOnlyUpToStageEleven) {
    for (const auto& [stage, kept] : {std::pair{11, 0}, std::pair{12, 1}}) {
        _player& p = InPlay(0, 1);
        difficultyStage = stage;
        storage::gameInfo->conditions[condition::kNoBomb] = 1;
        // Clears the keys remembered from the frame before, so the bomb key counts as newly
        // pressed.
        p.input = 0;
        Frame(kKeyBomb);
        EXPECT_EQ(storage::gameInfo->conditions[condition::kNoBomb], kept);
        DispJikiClean(0);
    }
}

// The score has only to reach the mark: 599999 gives nothing, 600000 gives the life. nextExtend
// then becomes 0, which means no further extend, so doubling the score adds none.
TEST_F(PlayerManagerTest, ExtendAddsOneLifeOnce) {
    _player& p = InPlay(0, 1);
    p.nextExtend = 600000;
    p.score = 599999;
    Frame();
    EXPECT_EQ(p.lives, 3);
    EXPECT_FALSE(Sounded(102));
    p.score = 600000;
    Frame();
    EXPECT_EQ(p.lives, 4);
    EXPECT_TRUE(Sounded(102));
    EXPECT_EQ(p.nextExtend, 0);
    p.score = 1200000;
    Frame();
    EXPECT_EQ(p.lives, 4);
}

// A death runs in three steps: the ship is placed off screen with its life still counted, it waits
// 90 frames, then the life is taken, shot levels and bombs are reset and the climb starts.
// DeadPlayer is raised for the first frame only.
TEST_F(PlayerManagerTest, DeathWithLivesLeftRespawnsAndTakesTheLifeAtTheFlyIn) {
    _player& p = InPlay(0, 1);
    p.lives = 2;
    p.mainShotLevel = 3;
    p.subShotLevel = 2;
    p.bombs = 5;
    p.shipDisplay = kShipDying;
    Frame();
    EXPECT_EQ(DeadPlayer, 1);
    EXPECT_EQ(p.state, playerstate::kFlyingInGame);
    EXPECT_EQ(p.control, control::kPlaced);
    EXPECT_EQ(p.x, FixedOf(64));
    EXPECT_EQ(p.y, FixedOf(-32));  // waiting below the screen
    EXPECT_EQ(p.lives, 2);
    int lifeTaken = -1;
    for (int f = 1; f <= 90 && lifeTaken < 0; ++f) {
        Frame();
        EXPECT_EQ(DeadPlayer, 0);
        if (p.lives == 1) lifeTaken = f;
    }
    EXPECT_EQ(lifeTaken, 90);
    EXPECT_EQ(p.mainShotLevel, 0);
    EXPECT_EQ(p.subShotLevel, 0);
    EXPECT_EQ(p.bombs, 2);
    int flyIn = 0;
    // The bound of 100 ends the loop if the ship does not arrive. From -32 to 64 is 96 pixels,
    // covered in 48 frames at 2 a frame.
    while (p.state != playerstate::kInPlay && flyIn < 100) {
        Frame();
        ++flyIn;
    }
    EXPECT_EQ(flyIn, 49);  // 48 frames of climbing, then the frame that ends it
    EXPECT_EQ(p.y, FixedOf(64));
    EXPECT_EQ(p.control, 0);
    EXPECT_FALSE(Called("GameRelay"));
}

// Unlike a death with ships left, the last life is taken at once and the ship's object is given
// up. The player then waits for the host's answer.
TEST_F(PlayerManagerTest, LastShipWaitsAndTheHostIsOffered90FramesLater) {
    _player& p = InPlay(0, 1);
    p.lives = 1;
    p.shipDisplay = kShipDying;
    Frame();
    EXPECT_EQ(p.state, playerstate::kWaiting);
    EXPECT_EQ(p.lives, 0);
    EXPECT_EQ(p.stageReached, NowStage);
    EXPECT_EQ(p.shipObject, -1);
    int offered = -1;
    // Runs 30 frames past the offer, so the call list checked below also shows that the host is
    // asked once and not again.
    for (int f = 1; f <= 120; ++f) {
        Frame();
        if (Called("GameRelay") && offered < 0) offered = f;
    }
    EXPECT_EQ(offered, 90);
    EXPECT_EQ(testhooks::TakeCalls(), std::vector<std::string>{"GameRelay"});
    // The pause is set by an activity, not by PlayerManager, so the activities have to be stepped
    // once before it shows.
    arcade::ActvManager();
    EXPECT_EQ(arcade::NowPause, 40);

    // The host's continue.
    arcade::NowPause = 0;
    // The host refills the player first and sets the returning state second. The next
    // PlayerManager frame turns that state into the fly-in with three lives and a new ship object.
    PlayerStartSet(0, 1);
    p.state = playerstate::kReturningInGame;
    Frame();
    EXPECT_EQ(p.state, playerstate::kFlyingInGame);
    EXPECT_EQ(p.lives, 3);
    EXPECT_GE(p.shipObject, 0);
    Frame();
    EXPECT_EQ(EncountPosi[0].count, 94);  // the fly-in begins at once
}

TEST_F(PlayerManagerTest, NoDeathUnderNoHitAndNoOfferInTheDemo) {
    _player& p = InPlay(0, 1);
    NoHit = 1;
    p.shipDisplay = kShipDying;
    Frame();
    EXPECT_EQ(DeadPlayer, 0);
    EXPECT_EQ(p.state, playerstate::kInPlay);

    // The ship is still marked as dying from above, so clearing NoHit is enough to let the death
    // happen now.
    NoHit = 0;
    NowDemo = 1;
    p.lives = 1;
    Frame();
    EXPECT_EQ(p.state, playerstate::kWaiting);
    for (int f = 0; f < 100; ++f) Frame();
    EXPECT_FALSE(Called("GameRelay"));
    // In the demo the retry timer stays at its full value, so it cannot reach the point where the
    // host is asked.
    EXPECT_EQ(RetryTimer[0], kRetryFrames);
}

TEST_F(PlayerManagerTest, ChargeShotTaskFollowsTheShipUntilItsActivityIsGone) {
    _player& p = InPlay(0, 1, 70, 150);
    arcade::Actv* shot = NewTask();
    ASSERT_NE(shot, nullptr);
    p.chargeShotTask = arcade::HandleOf(shot);
    Frame();
    EXPECT_EQ(TaskOf(*shot).x, 70);
    EXPECT_EQ(TaskOf(*shot).y, 150);

    // A shot with children carries its two newest along.
    SeqTask& task = TaskOf(*shot);
    // These two values mark the task as a shot with children. Child positions start as offsets
    // from the ship at 70, 150: 5 becomes 75 in x, and -5 becomes 145 in y.
    task.LocalWork[0] = 2;
    task.LocalWork[3] = 1;
    arcade::Actv* older = NewTask(shot);
    arcade::Actv* newer = NewTask(shot);
    ASSERT_NE(newer, nullptr);
    TaskOf(*older).x = 5;
    TaskOf(*newer).y = -5;
    Frame();
    EXPECT_EQ(TaskOf(*older).x, 75);
    EXPECT_EQ(TaskOf(*newer).y, 145);

    // Gone, and its record reused: the stale handle names nothing.
    const std::uint16_t index = p.chargeShotTask.index;
    arcade::dismiss(shot);
    arcade::Actv* reused = nullptr;
    // Each task made here stays live, so its record is not handed out twice and the search must
    // come to the freed one within kActvMaxLive tries.
    for (int i = 0; i < arcade::kActvMaxLive && reused == nullptr; ++i) {
        arcade::Actv* a = NewTask();
        if (a != nullptr && arcade::HandleOf(a).index == index) reused = a;
    }
    ASSERT_NE(reused, nullptr);
    // A marker: if the old handle still matched the reused record, the frame would overwrite it
    // with the ship's x of 70.
    TaskOf(*reused).x = 1;
    Frame();
    EXPECT_EQ(TaskOf(*reused).x, 1);
}

// At death the shot is told to end through LocalWork[2], and the player's handle is emptied so the
// task is no longer moved with the ship.
TEST_F(PlayerManagerTest, CharacterTwoEndsItsChargeShotAtDeath) {
    _player& p = InPlay(0, 2);
    arcade::Actv* shot = NewTask();
    p.chargeShotTask = arcade::HandleOf(shot);
    p.shipDisplay = kShipDying;
    Frame();
    EXPECT_EQ(TaskOf(*shot).LocalWork[2], 1);
    EXPECT_EQ(p.chargeShotTask, arcade::ActvHandle{});
}

// Flying off stops at y 384. The exit is not yet counted after two frames, though the ship is
// already there; the third frame counts it.
TEST_F(PlayerManagerTest, StageEndFliesTheShipsOffAndCountsTheirExit) {
    _player& p = InPlay(0, 1, 100, 376);
    p.state = playerstate::kFlyingInGame;
    StageEnd = 1;
    PlayerExit = 0;
    Frame();
    Frame();
    EXPECT_EQ(p.y, FixedOf(384));
    EXPECT_EQ(PlayerExit, 0);
    Frame();
    EXPECT_EQ(PlayerExit, 1);

    // A remote participant that finished flies off but never counts.
    StageEnd = 0;
    PlayerExit = 0;
    multiMode = 1;
    multiCount = 2;
    _player& remote = InPlay(1, 1, 160, 380);
    remote.state = playerstate::kFlyingInGame;
    // The finished flag sends this ship off although StageEnd is 0, and it stops at the same
    // height.
    remote.finished = 1;
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(remote.y, FixedOf(384));
    EXPECT_EQ(PlayerExit, 0);
}

// In multiplayer the second set of keys goes to player 2, while in a single game it goes to player
// 1. Players at or past multiCount are skipped, so player 3 keeps input and counter at 0.
TEST_F(PlayerManagerTest, HandledPlayersAndTheirInputs) {
    multiMode = 1;
    multiCount = 3;
    for (int n = 0; n < 4; ++n) InPlay(n, 1);
    Frame(kKeyLeft, kKeyRight);
    EXPECT_EQ(Player[0].input, kKeyLeft);
    EXPECT_EQ(Player[2].input, kKeyRight);
    EXPECT_EQ(Player[3].input, 0);
    EXPECT_EQ(Player[3].counter, 0);
    // With a count of 0 nobody is handled, so player 0 still shows the key of the frame before.
    multiCount = 0;
    Frame(kKeyShot, kKeyShot);
    EXPECT_EQ(Player[0].input, kKeyLeft);
}

TEST_F(PlayerManagerTest, InvincibilityRunsOutAndAbsurdValuesEnd) {
    _player& p = InPlay(0, 1);
    p.invincibility = 3;
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(p.invincibility, 0);
    // A value this large is dropped to 0 in one frame instead of being counted down to 1499.
    p.invincibility = 1500;
    Frame();
    EXPECT_EQ(p.invincibility, 0);
}

TEST_F(PlayerManagerTest, ChoosingACharacterSkipsThePartnersAndStarts) {
    NowGameMode = GameModeGame;
    // Character 3 is taken, so moving right from 2 lands on 4. Moving left from 1 wraps round to
    // 6.
    Player[1].character = 3;
    _player& p = Player[0];
    p.state = playerstate::kSelecting;
    p.counter = 570;
    SelectingChar[0] = 2;
    Frame(kKeyRight);
    EXPECT_EQ(SelectingChar[0], 4);
    SelectingChar[0] = 1;
    Frame(kKeyLeft);
    EXPECT_EQ(SelectingChar[0], 6);
    // The selection counter loses one each frame: two frames take it from 570 to 568.
    EXPECT_EQ(p.counter, 568);
    Frame(kKeyShot);
    EXPECT_EQ(p.character, 6);
    EXPECT_EQ(p.state, playerstate::kFlyingInGame);
    EXPECT_EQ(SelectingChar[0], 0);
}

}  // namespace
}  // namespace game::shiptest
