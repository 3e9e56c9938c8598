// The players' start, placement, hit boxes, credits and shot switches.
#include "game/player.h"

#include <gtest/gtest.h>

#include "ship_fixture.h"

namespace game::shiptest {
namespace {

using PlayerTest = ShipWorld;

// Leftovers are planted in the player records, SelectingChar and PrtJiki first, so the values
// checked below must come from PlayerStartupInit itself.
TEST_F(PlayerTest, StartupEmptiesEveryPlayer) {
    for (int n = 0; n < kPlayers; ++n) InPlay(n, 2);
    Player[1].finished = 1;
    Player[2].nextExtend = 5;
    SelectingChar[3] = 4;
    arcade::PrtJiki = 3;
    PlayerStartupInit();
    EXPECT_EQ(arcade::PrtJiki, 47);
    for (int n = 0; n < kPlayers; ++n) {
        SCOPED_TRACE(n);
        const _player& p = Player[static_cast<std::size_t>(n)];
        EXPECT_EQ(p.state, 0);
        EXPECT_EQ(p.character, kNoCharacter);
        EXPECT_EQ(p.ship, 0u);
        EXPECT_EQ(p.lives, 0);
        EXPECT_EQ(p.control, control::kHidden);
        EXPECT_EQ(p.stageReached, -1);
        EXPECT_EQ(p.index, n);
        EXPECT_EQ(p.shipObject, -1);
        EXPECT_EQ(p.nextExtend, 0);
        EXPECT_EQ(p.finished, 0);  // it would skip the next game's fly-in
        EXPECT_EQ(SelectingChar[static_cast<std::size_t>(n)], 0);
    }
}

TEST_F(PlayerTest, StartGivesTheCharactersRecordAndAStockFromTheSettings) {
    struct Case {
        int character;
        std::int16_t livesSetting;
        std::int32_t lives;
    };
    // The stock is one more than the setting in the last two cases: 4 gives 5 lives and 0 gives 1,
    // so even the setting 0 leaves a life to play with.
    for (const Case& c : {Case{1, arcade::setting::kDefaultLives, 3}, Case{2, 4, 5}, Case{6, 0, 1}}) {
        SCOPED_TRACE(c.character);
        arcade::EEPROM_Setting[arcade::setting::kLives] = c.livesSetting;
        _player& p = Player[0];
        // The start reads this level instead of clearing it first, which is why the shot timer
        // below is expected to be kMainIntervals[2].
        p.mainShotLevel = 2;
        // A start must drop this value, while PlayerReturnSet must keep the same 600000 in its own
        // test.
        p.nextExtend = 600000;
        PlayerStartSet(0, c.character);
        EXPECT_EQ(p.character, c.character);
        EXPECT_EQ(p.ship, RecordOf(c.character));
        EXPECT_EQ(p.lives, c.lives);
        EXPECT_EQ(p.bombs, 2);
        EXPECT_EQ(p.horizontalSpeed, kHorizontalSpeed);
        EXPECT_EQ(p.verticalSpeed, kVerticalSpeed);
        EXPECT_EQ(p.diagonalVerticalSpeed, kDiagonalVerticalSpeed);
        EXPECT_EQ(p.diagonalHorizontalSpeed, kDiagonalHorizontalSpeed);
        EXPECT_EQ(p.mainShotTimer, kMainIntervals[2]);
        EXPECT_EQ(p.bombTimer, kBombCooldown);
        EXPECT_EQ(p.chargeThreshold1, Threshold1(c.character));
        EXPECT_EQ(p.chargeThreshold2, Threshold2(c.character));
        EXPECT_EQ(p.chargeThreshold3, Threshold3(c.character));
        // The thresholds are whole numbers and the charge is fixed point, so FixedOf has to
        // convert before the two can be compared.
        EXPECT_EQ(p.charge, FixedOf(Threshold1(c.character)));
        EXPECT_EQ(p.nextExtend, 0);
        EXPECT_EQ(p.state, playerstate::kStarted);
        EXPECT_EQ(RetryTimer[0], kRetryIdle);
        // Characters count from 1 and the array from 0, so character 6 takes the last entry,
        // Jiki5Charge.
        EXPECT_EQ(p.auraFunction, (std::array{&Jiki0Charge, &Jiki1Charge, &Jiki2Charge, &Jiki3Charge,
                                              &Jiki4Charge, &Jiki5Charge}[c.character - 1]));
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(PlayerTest, UnknownCharacterIsReportedAndKeepsTheOldOne) {
    PlayerStartSet(0, 3);
    // Valid characters run from 1 to 6: 0 and 7 are the nearest values outside, and -1 covers
    // negative input.
    for (int bad : {0, 7, -1}) {
        // Cleared in each round, because the comparison below wants exactly one report and would
        // fail on those of earlier rounds.
        reports_.clear();
        PlayerStartSet(0, bad);
        EXPECT_EQ(reports_, std::vector<std::string>{"player.c  PlayerSet(): Unknown Charactor"});
        EXPECT_EQ(Player[0].character, 3);
        EXPECT_EQ(Player[0].ship, RecordOf(3));
        EXPECT_EQ(Player[0].state, playerstate::kStarted);
    }
}

TEST_F(PlayerTest, PlayersCountsThePartnerOnlyWhenItPlays) {
    PlayerStartSet(0, 1);
    PlayerStartSet(1, 2);
    EXPECT_EQ(Players, 0);  // player 0 is in the game but not yet playing
    // PlayerStartSet leaves a player at kStarted, so the playing state is set by hand here.
    Player[1].state = playerstate::kInPlay;
    // Writing the state does not update Players; the count is made again inside PlayerStartSet, so
    // player 0 is started a second time.
    PlayerStartSet(0, 1);
    EXPECT_EQ(Players, 1);
}

// PlayerReturnSet takes no character: it works from the one in the record, refills lives, bombs
// and charge, and leaves the extend score alone.
TEST_F(PlayerTest, ReturnSetKeepsCharacterAndNextExtend) {
    _player& p = InPlay(0, 4);
    p.lives = 0;
    p.bombs = 0;
    p.nextExtend = 600000;
    p.charge = 0;
    PlayerReturnSet(0);
    EXPECT_EQ(p.character, 4);
    EXPECT_EQ(p.nextExtend, 600000);
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.bombs, 2);
    EXPECT_EQ(p.charge, FixedOf(Threshold1(4)));
    EXPECT_EQ(p.state, playerstate::kStarted);
}

TEST_F(PlayerTest, StageStartPlacesBelowTheScreenForTheFlyIn) {
    _player& p0 = Placed(0, 1);
    _player& p1 = Player[1];
    // These values stand in for steering left by an earlier flight. Placement must zero the goal
    // and velocity and aim the target at the player's own column.
    p1.steering = {1, 2, 3, 4, 5, 6};
    PlayerStartSet(1, 2);
    PlayerStartInit(1, 0, 0, 0);
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        const _player& p = Player[static_cast<std::size_t>(n)];
        const std::int16_t column = n == 0 ? 64 : 160;
        EXPECT_EQ(p.state, playerstate::kFlyingInGame);
        EXPECT_EQ(p.control, control::kPlaced);
        EXPECT_EQ(p.invincibility, kInvincibilityWord + 180);
        EXPECT_EQ(EncountPosi[static_cast<std::size_t>(n)].x, column);
        EXPECT_EQ(EncountPosi[static_cast<std::size_t>(n)].y, -32);
        // The count equals the distance to fly: from -32 up to 64, the height in jikiY, is 96.
        EXPECT_EQ(EncountPosi[static_cast<std::size_t>(n)].count, 96);
        EXPECT_EQ(p.x, FixedOf(column));
        EXPECT_EQ(p.y, FixedOf(-32));
        EXPECT_GE(p.shipObject, 0);
        EXPECT_GE(p.auraObject, 0);
        EXPECT_EQ(p.hitEntryCount, kShipHitBoxes);
    }
    // Player 1 was placed last, at column 160, yet jikiX still holds player 0's column, so placing
    // the partner must not overwrite it.
    EXPECT_EQ(jikiX, FixedOf(64));
    EXPECT_EQ(jikiY, FixedOf(64));
    EXPECT_EQ(p1.steering.goalX, 0);
    EXPECT_EQ(p1.steering.velocityY, 0);
    EXPECT_EQ(p1.steering.targetX, 160);
    EXPECT_EQ(p1.steering.targetY, 64);
    EXPECT_EQ(p0.shipDisplay, kShipNormal);
}

TEST_F(PlayerTest, DemoPlacementIsInPlayAtOnceWithoutInvincibility) {
    PlayerStartSet(0, 1);
    // Set after PlayerStartSet, which would put the state back to kStarted. PlayerStartInit picks
    // the demo placement from this state.
    Player[0].state = playerstate::kDemoStart;
    PlayerStartInit(0, 0, 0, 0);
    EXPECT_EQ(Player[0].state, playerstate::kDemoInPlay);
    EXPECT_EQ(Player[0].control, 0);
    EXPECT_EQ(Player[0].invincibility, 0);
    // The ship stands at height 64 from the beginning. With no fly-in there is nothing to count,
    // so the EncountPosi count stays 0.
    EXPECT_EQ(Player[0].y, FixedOf(64));
    EXPECT_EQ(EncountPosi[0].count, 0);
}

TEST_F(PlayerTest, PlacementAtAPointPlays) {
    PlayerStartSet(0, 1);
    // A nonzero second argument makes the last two the position, and the player skips the fly-in.
    // With 0 there, as in the other tests, the player's column is used instead.
    PlayerStartInit(0, 1, 30, 200);
    EXPECT_EQ(Player[0].state, playerstate::kInPlay);
    EXPECT_EQ(Player[0].x, FixedOf(30));
    EXPECT_EQ(Player[0].y, FixedOf(200));
}

// Player 2 never went through PlayerStartSet, so its state is 0 and both placement calls must
// leave it without a ship object.
TEST_F(PlayerTest, PlayerOutsideTheGameIsNotPlaced) {
    PlayerStartInit(2, 0, 0, 0);
    PlayerReturnInit(2);
    EXPECT_EQ(Player[2].state, 0);
    EXPECT_EQ(Player[2].shipObject, -1);
}

TEST_F(PlayerTest, MultiplayerColumnsFollowRankAndParticipants) {
    struct Case {
        int participants;
        std::array<std::int16_t, 4> columns;
    };
    // Columns not listed are zero and are not read, since the ranks stay below the number of
    // participants.
    for (const Case& c : {Case{2, {64, 160}}, Case{3, {56, 112, 168}}, Case{4, {37, 87, 137, 187}}}) {
        SCOPED_TRACE(c.participants);
        // Each round starts from emptied players, so the states and ranks of the round before do
        // not carry over.
        PlayerStartupInit();
        multiMode = 1;
        multiCount = c.participants;
        for (int n = 0; n < c.participants; ++n) {
            // Ranks run the other way round from the player numbers.
            Player[static_cast<std::size_t>(n)].multiRank = static_cast<std::int16_t>(c.participants - 1 - n);
            // The rank is written before this call and must survive it, because PlayerStartInit
            // reads it to choose the column.
            PlayerStartSet(n, 1);
            PlayerStartInit(n, 0, 0, 0);
            // With three participants, player 0 has rank 2 and flies in at 168, while player 2 has
            // rank 0 and gets 56.
            EXPECT_EQ(EncountPosi[static_cast<std::size_t>(n)].x,
                      c.columns[static_cast<std::size_t>(c.participants - 1 - n)]);
        }
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(PlayerTest, MultiplayerPlacementWithoutARankIsReported) {
    multiMode = 1;
    multiCount = 2;
    Player[0].multiRank = -1;
    PlayerStartSet(0, 1);
    PlayerStartInit(0, 0, 0, 0);  // rank −1: no column of the table
    // The fallback is 64, the column player 0 also has in a single game.
    EXPECT_EQ(EncountPosi[0].x, 64);
    EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(PlayerTest, ReturnPlacementUsesSingleColumnsAndKeepsShotCounts) {
    multiMode = 1;
    multiCount = 3;
    _player& p = Player[0];
    p.multiRank = 2;
    PlayerStartSet(0, 1);
    PlayerStartInit(0, 0, 0, 0);
    // Takes the first ship away with its hit boxes. PlayerHitSet does nothing for a player that
    // still has boxes, so this has to come before the new placement.
    DispJikiClean(0);
    p.mainShotsOnScreen = 3;
    p.subShotsOnScreen = 2;
    p.counter = 50;
    p.chargeGauge = kGaugeLevel3;
    p.charge = FixedOf(500);
    p.steering.targetX = 7;
    PlayerReturnInit(0);
    // Rank 2 of three would mean column 168 at a stage start. A return ignores the rank and uses
    // the single-game column.
    EXPECT_EQ(EncountPosi[0].x, 64);
    EXPECT_EQ(jikiY, FixedOf(96));
    // Shot counts and the steering target pass through a return unchanged, whereas the counter,
    // gauge and charge start afresh.
    EXPECT_EQ(p.mainShotsOnScreen, 3);
    EXPECT_EQ(p.subShotsOnScreen, 2);
    EXPECT_EQ(p.steering.targetX, 7);
    EXPECT_EQ(p.counter, 0);
    EXPECT_EQ(p.chargeGauge, kGaugeBelowLevel2);
    EXPECT_EQ(p.charge, FixedOf(Threshold1(1)));
    EXPECT_EQ(p.state, playerstate::kFlyingInGame);
}

TEST_F(PlayerTest, HitBoxesAreCutAtThreeAndScaledByPlayer) {
    Placed(0, 1);
    Placed(1, 1);
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        const _player& p = Player[static_cast<std::size_t>(n)];
        // An assertion that stops the test, because the loop below uses the entries as indexes
        // into HitBuf and a missing box would have no valid one.
        ASSERT_EQ(p.hitEntryCount, 3);
        for (int i = 0; i < 3; ++i) {
            const HitEntry& hit = HitBuf[static_cast<std::size_t>(p.hitEntries[static_cast<std::size_t>(i)])];
            const Box& box = kBoxes[static_cast<std::size_t>(i)];
            // Player 0's boxes are three quarters of the table's size and player 1's are half.
            // Multiplying before dividing matters: 10 gives 30 / 4 = 7, while 10 / 4 * 3 would
            // give 6.
            const auto scaled = [n](int v) { return n == 0 ? v * 3 / 4 : v / 2; };
            EXPECT_EQ(hit.action, &HitActP);
            EXPECT_EQ(hit.owner.kind, HitOwnerKind::Ship);
            EXPECT_EQ(hit.owner.index, n);
            EXPECT_EQ(hit.offsetX, scaled(box.x));
            EXPECT_EQ(hit.offsetY, scaled(box.y));
            EXPECT_EQ(hit.width, scaled(box.width));
            EXPECT_EQ(hit.height, scaled(box.height));
            EXPECT_EQ(hit.flags, box.flags);
            // The group is the index of the ship's first box, so its three boxes share one group
            // and two ships never have the same.
            EXPECT_EQ(hit.group, p.hitEntries[0]);
        }
    }
    // HitBlankPtr rises by one for each box taken, so an unchanged value shows that no second set
    // was claimed.
    const std::int16_t inUse = HitBlankPtr;
    PlayerHitSet(0);  // it has its boxes already
    EXPECT_EQ(HitBlankPtr, inUse);
}

TEST_F(PlayerTest, ShipKeepsTheBoxesItGotWhenThePoolRunsOut) {
    PlayerStartSet(0, 1);
    while (HitBlankPtr < kHitBoxes - 2) ASSERT_NE(HitAwake(), kNoHitBox);
    // Two boxes are left for a ship that asks for three. The placement still goes through, with
    // hitEntryCount telling how many were really obtained.
    PlayerStartInit(0, 0, 0, 0);
    const _player& p = Player[0];
    EXPECT_EQ(p.hitEntryCount, 2);
    EXPECT_EQ(HitBuf[static_cast<std::size_t>(p.hitEntries[1])].owner.index, 0);
    EXPECT_EQ(HitBlankPtr, kHitBoxes);
    DispJikiClean(0);  // gives back exactly the two it got
    EXPECT_EQ(HitBlankPtr, kHitBoxes - 2);
}

TEST_F(PlayerTest, ContinueCreditCountsContinuesInTheScore) {
    _player& p = Player[0];
    PlayerStartSet(0, 1);
    p.state = playerstate::kWaiting;
    p.score = 123456;
    p.mainShotLevel = 3;
    arcade::NowCredit1 = 0;
    // Without a credit the call fails and the player stays waiting, which is what lets the next
    // attempt succeed.
    EXPECT_EQ(ReturnCredit(0), 0);
    arcade::NowCredit1 = 2;
    EXPECT_EQ(ReturnCredit(0), 1);
    EXPECT_EQ(arcade::NowCredit1, 1);
    // The expected 57 is the last two digits of the old score, 56, plus one for this continue.
    EXPECT_EQ(p.score, 57);
    EXPECT_EQ(p.state, playerstate::kReturningInGame);
    EXPECT_EQ(p.mainShotLevel, 0);
    EXPECT_NE(p.control & control::kHidden, 0);
    EXPECT_EQ(ReturnCredit(0), 0);  // no longer waiting
}

TEST_F(PlayerTest, StartCreditChoosesNextToThePartner) {
    NowStage = 20;
    Player[1].character = 6;
    arcade::NowCredit1 = 1;
    EXPECT_EQ(StartCredit(0), 1);
    EXPECT_EQ(Player[0].state, playerstate::kSelecting);
    EXPECT_EQ(Player[0].counter, 599);
    EXPECT_EQ(SelectingChar[0], 1);  // 6 wraps to 1
    // NowStage is 20 here, so startStage is not a plain copy of it; code that reads startStage
    // must not expect the two to match.
    EXPECT_EQ(Player[0].startStage, 15);
    EXPECT_EQ(StartCredit(0), 0);  // already in the game
}

TEST_F(PlayerTest, ShotSwitchesActOnPlayersZeroAndOne) {
    for (int n = 0; n < 3; ++n) InPlay(n, 1);
    Player[0].control = control::kAura;
    Player[0].shotBurst = 5;
    ShotDisable(1);
    // The comparison is exact: after ShotDisable the control word holds the shot bits and nothing
    // else.
    EXPECT_EQ(Player[0].control, control::kShotControls);
    EXPECT_EQ(Player[0].shotBurst, 0);
    EXPECT_EQ(Player[1].control, control::kShotControls);
    EXPECT_EQ(Player[2].control, 0);
    // A bit outside the shot controls is added so that ShotEnable can be seen to clear its own
    // bits only.
    Player[0].control |= control::kNoMove;
    ShotEnable();
    EXPECT_EQ(Player[0].control, control::kNoMove);
    EXPECT_EQ(Player[1].control, 0);
    EXPECT_EQ(LongLifePlayer(), &Player[0]);
}

}  // namespace
}  // namespace game::shiptest
