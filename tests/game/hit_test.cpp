/*
 * Checks which hit boxes HitManager pairs and what the paired actions then do to ships, shots,
 * bullets, enemies and bombs. A test fills HitBuf with boxes, calls HitManager once for each frame
 * it needs, and reads the result from the owners or from the calls that the recording action
 * noted. A box takes its position from its owner, so moving the owner moves the box. Boxes, shots,
 * bullets and players live in global arrays, so tests that loop over cases run the init functions
 * again before each case. The order in which boxes are made matters, because it decides the order
 * of the tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat_fixture.h"
#include "game/seq/task.h"

namespace game {
namespace {

using combattest::Px;

// What a recording action saw.
struct Seen {
    int owner;
    // The role in which this owner was called: an overlap calls the attacker's action and the
    // target's action, each with its own code.
    HitCode code;
    int partner;  // HitBuf index of the partner
    // A copy, because HitRegion is global and describes only the pair being handled.
    HitRect region;
};
std::vector<Seen> seen;

int Record(const HitOwner& owner, HitCode code) {
    // The index is the distance from the start of HitBuf, so HitPartner must point into that array
    // while an action runs.
    seen.push_back({owner.index, code, static_cast<int>(HitPartner - HitBuf.data()), HitRegion});
    return 0;
}

class HitWorld : public combattest::CombatWorld {
  protected:
    void SetUp() override {
        CombatWorld::SetUp();
        seen.clear();
    }
    // A box of a shot-owned recorder at pixel (x, y) (ShotBuf[owner] is its position); group -1: its own.
    int Box(HitAction action, int owner, int x, int y, std::uint16_t flags, int w, int h, int group = -1) {
        const int i = HitAwake();
        // The position belongs to the shot, not to the box: two boxes with the same owner number
        // would share the position set last. The offsets stay 0, so (x, y) is the box's left
        // bottom corner.
        ShotBuf[static_cast<std::size_t>(owner)].x = Px(x);
        ShotBuf[static_cast<std::size_t>(owner)].y = Px(y);
        HitEntry& e = HitBuf[static_cast<std::size_t>(i)];
        e = HitEntry{};
        e.action = action;
        e.owner = {HitOwnerKind::Shot, static_cast<std::int16_t>(owner), {}};
        e.flags = flags;
        e.width = static_cast<std::int16_t>(w);
        e.height = static_cast<std::int16_t>(h);
        // Boxes of one group count as one owner to an attacker. Passing the index of an earlier
        // box joins its group.
        e.group = static_cast<std::int16_t>(group < 0 ? i : group);
        return i;
    }
    // An enemy task at (x, y) with one target box of 16 × 16 around it.
    SeqTask& Enemy(int x, int y, arcade::Actv** actvOut = nullptr) {
        arcade::Actv* actv = arcade::Summon(arcade::ActvEntry{}, nullptr);
        EXPECT_NE(actv, nullptr);
        SeqTask& task = TaskOf(*actv);
        task.x = static_cast<std::int16_t>(x);
        task.y = static_cast<std::int16_t>(y);
        // Full health is 100.0 in 16.16, with the whole number 100 beside it in thirdWord.
        task.hitPoints = Px(100);
        task.thirdWord = 100;
        // Damage is scaled as (damage >> 10) × defence, so 1024 leaves it unchanged.
        task.ownDefense = 1024;
        task.object = -1;
        task.seqType = kSeqEnemy;
        const int i = HitAwake();
        HitEntry& e = HitBuf[static_cast<std::size_t>(i)];
        e = HitEntry{};
        e.action = &HitActE;
        // The box holds a handle, not a pointer, so it can tell when its task is gone.
        e.owner = {HitOwnerKind::Task, -1, arcade::HandleOf(actv)};
        e.offsetX = e.offsetY = -8;
        e.width = e.height = 16;
        e.flags = hitflag::kTarget | hitflag::kContact;
        e.group = static_cast<std::int16_t>(i);
        if (actvOut) *actvOut = actv;
        return task;
    }
    // A shot of player n at (x, y) with one attacker box, made as a volley shot is.
    ShotEntry& Shot(int n, int x, int y, arcade::Fixed damage) {
        const int i = ShotAwake();
        ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
        shot = ShotEntry{};
        shot.index = static_cast<std::int16_t>(i);
        // A freed shot shows sprite 0, so a live one needs a sprite address here.
        shot.sprite = combattest::kSprites;
        shot.owner = static_cast<std::int16_t>(n);
        shot.damage = damage;
        shot.x = Px(x);
        shot.y = Px(y);
        // The shot's index must be the box's owner number, because HitActS finds its shot through
        // it. The offsets set below centre the 4 × 4 box on the shot.
        shot.hitBox = static_cast<std::int16_t>(Box(&HitActS, i, x, y, hitflag::kAttacker, 4, 4));
        HitBuf[static_cast<std::size_t>(shot.hitBox)].offsetX = -2;
        HitBuf[static_cast<std::size_t>(shot.hitBox)].offsetY = -2;
        // Freeing the shot takes this count down again, so it has to be raised here as firing
        // would.
        ++Player[static_cast<std::size_t>(n)].mainShotsOnScreen;
        return shot;
    }
    // A bullet at (x, y) with the kind-0 box.
    FireEntry& Bullet(int x, int y) {
        const std::int32_t stage = difficultyStage;
        difficultyStage = 16;  // no thinning
        EXPECT_EQ(NewFire(combattest::kFireRecord, 1 << 8, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), kFireAbsolute, 0, 0),
                  1);
        difficultyStage = stage;
        // FireBlankPtr is the next free place, so the bullet just made lies one below it.
        return FireBuf[static_cast<std::size_t>(FireBlankPtr - 1)];
    }
};

TEST_F(HitWorld, AnAttackerHitsTheFirstOverlappingBoxOfEachOwnerOnce) {
    const int a = Box(&Record, 0, 50, 50, hitflag::kAttacker, 4, 4);
    const int t1 = Box(&Record, 1, 52, 52, hitflag::kTarget, 8, 8);
    const int t2 = Box(&Record, 2, 50, 50, hitflag::kTarget, 8, 8, t1);  // same owner, later in the stack
    const int t3 = Box(&Record, 3, 48, 48, hitflag::kTarget, 4, 4);      // another owner
    HitManager();
    // Two pairs with two calls each. t1 overlaps the attacker as well, but its group has already
    // been hit through t2; without that rule there would be six.
    ASSERT_EQ(seen.size(), 4u);
    // A block's members are tested in reverse stack order: t2 before t1.
    EXPECT_EQ(seen[0].owner, 0);
    EXPECT_EQ(seen[0].code, HitCode::Attacker);
    EXPECT_EQ(seen[0].partner, t2);
    EXPECT_EQ(seen[1].owner, 2);
    EXPECT_EQ(seen[1].code, HitCode::Target);
    EXPECT_EQ(seen[1].partner, a);
    EXPECT_EQ(seen[2].partner, t3);
    EXPECT_EQ(seen[3].owner, 3);
    // The overlap of (50..54) with (48..52).
    EXPECT_EQ(seen[2].region.left, 50);
    EXPECT_EQ(seen[2].region.right, 52);
    EXPECT_EQ(seen[2].region.bottom, 50);
    EXPECT_EQ(seen[2].region.top, 52);
}

TEST_F(HitWorld, PauseLevelClippingAndStageEnd) {
    struct Case {
        const char* name;
        int attackerX, attackerWidth;
        std::uint16_t pause;
        int stageEnd;
        std::size_t reports;
        int left;  // HitRegion.left of the attacker's report
    };
    // The target spans x 0 to 240 and y 40 to 60, so it lies under every attacker. A missing
    // report therefore comes from the pause, the clipping or the stage end, not from a miss. The
    // attack still runs at pause 30 and stops at 31.
    for (const Case& c :
         {Case{"pause 30 runs", 50, 4, 30, 0, 2, 50}, Case{"pause 31 stops", 50, 4, 31, 0, 0, 0},
          Case{"clipped to a negative width", 230, 20, 0, 0, 0, 0},
          Case{"clipped to start at 4", 0, 60, 0, 0, 2, 4},
          Case{"stage end: no attacks", 50, 4, 0, 1, 0, 0}}) {
        SCOPED_TRACE(c.name);
        HitManagerInit();
        seen.clear();
        Box(&Record, 0, c.attackerX, 50, hitflag::kAttacker, c.attackerWidth, 4);
        Box(&Record, 1, 0, 40, hitflag::kTarget, 240, 20);
        arcade::NowPause = c.pause;
        StageEnd = static_cast<std::int16_t>(c.stageEnd);
        HitManager();
        // Must stop the test on a wrong count, because seen[0] is read next.
        ASSERT_EQ(seen.size(), c.reports);
        if (c.reports) {
            EXPECT_EQ(seen[0].region.left, c.left);
        }
    }
}

TEST_F(HitWorld, ContactsPairShipsWithEveryOtherContactBoxAlsoAtStageEnd) {
    _player& ship = InPlay(0, 100, 100);
    ship.mainShotLevel = 2;
    ship.subShotLevel = 1;
    // Filled in by hand because Box() makes shot-owned boxes, and only a ship's box starts a
    // contact test.
    const int shipBox = HitAwake();
    HitBuf[static_cast<std::size_t>(shipBox)] =
        HitEntry{&HitActP,          {HitOwnerKind::Ship, 0, {}},       -4, -4, 8, 8,
                 hitflag::kContact, static_cast<std::int16_t>(shipBox)};
    Box(&Record, 1, 96, 96, hitflag::kContact, 8, 8);
    Enemy(104, 104);
    StageEnd = 1;
    HitManager();
    // The recorder's box at 96 to 104 also overlaps the enemy's at 96 to 112, yet it is called
    // once: two boxes that are not ships are not paired. The ship touches both of them and still
    // loses only one level.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, HitCode::Contact);
    EXPECT_EQ(seen[0].partner, shipBox);
    EXPECT_EQ(ship.damageFlash, 60);
    EXPECT_EQ(ship.mainShotLevel, 1);  // HitActPowerDown
    EXPECT_EQ(ship.subShotLevel, 0);
    EXPECT_EQ(ship.shipDisplay, kShipNormal);
}

TEST_F(HitWorld, EnemyDamageByPlayerBoostAndGame) {
    struct Case {
        const char* name;
        int owner;
        int multi;
        bool boost;
        std::int32_t damage;
    };
    // Shot damage 1.0 on own defence 1024, difficultyStage 0 (110 %).
    for (const Case& c :
         {Case{"player 0, boost", 0, 0, true, 72089}, Case{"partner plane", 1, 0, true, 36044},
          Case{"player 0, no boost", 0, 0, false, 58572}, Case{"multi, boost", 0, 1, true, 58572},
          Case{"multi, no boost", 0, 1, false, 47590}}) {
        SCOPED_TRACE(c.name);
        // Clears the boxes of the case before; otherwise the shot would also hit the earlier
        // enemy, which stands in the same place.
        HitManagerInit();
        ShotManagerInit();
        multiMode = c.multi;
        storage::gameInfo->boostInUse = c.boost ? storage::kPaidStartBoost : 0;
        SeqTask& enemy = Enemy(100, 100);
        ShotEntry& shot = Shot(c.owner, 100, 100, 0x10000);
        shot.handler = &SeqShotFnc;  // reacts next frame: nothing here needs the hit sparks
        HitManager();
        EXPECT_EQ(Px(100) - enemy.hitPoints, c.damage);
        EXPECT_EQ(enemy.killer, c.owner);
        EXPECT_EQ(shot.state, kShotHit);
    }
}

TEST_F(HitWorld, TheKillerEarnsChargeAndADestroyingHitEarnsMore) {
    _player& ship = InPlay(0, 100, 40);
    // High enough not to cut the first results: the charge is 16.16 and is limited to this many
    // whole units.
    ship.chargeThreshold3 = 1000;
    arcade::Image().setNe32(combattest::kConstants + 4 * constword::kDestroyChargeFactor, 3);
    SeqTask& enemy = Enemy(100, 100);
    // With this handler the shot is not freed by its hit, so the same shot hits again at each
    // HitManager() below.
    Shot(0, 100, 100, 0x10000).handler = &SeqShotFnc;
    HitManager();
    // Three quarters of the damage is earned: 72089 − 18022 = 54067. The destroying hit multiplies
    // that by the factor 3 set above, giving 162201.
    EXPECT_EQ(ship.charge, 72089 - 72089 / 4);
    enemy.hitPoints = 1000;  // below the damage: the destroying hit
    ship.charge = 0;
    HitManager();
    EXPECT_EQ(ship.charge, 3 * (72089 - 72089 / 4));
    HitManager();  // hit points below 0: already destroyed, nothing more
    EXPECT_EQ(ship.charge, 3 * (72089 - 72089 / 4));
    // Positive again, so that the hit counts. The charge of 162201 already exceeds the new limit
    // of 1.0, which is 65536, and is cut down to it.
    enemy.hitPoints = Px(50);
    ship.chargeThreshold3 = 1;
    HitManager();  // cut to threshold 3
    EXPECT_EQ(ship.charge, Px(1));
}

TEST_F(HitWorld, AMainShotFreedByItsFirstHitStillDamagesTheSecondEnemy) {
    _player& p = InPlay(0, 100, 40);
    SeqTask& first = Enemy(100, 100);
    SeqTask& second = Enemy(104, 100);
    // The shot's box spans 100 to 104 and lies inside both enemies' boxes, 92 to 108 and 96 to
    // 112. Its default handler frees it at the first hit, so the second enemy must be damaged by
    // an entry that has just been released.
    ShotEntry& shot = Shot(0, 102, 100, 0x10000);
    HitManager();
    EXPECT_EQ(Px(100) - first.hitPoints, 72089);
    EXPECT_EQ(Px(100) - second.hitPoints, 72089);
    // A second release would take the shot count below 0.
    EXPECT_EQ(shot.sprite, 0u);
    EXPECT_EQ(ShotBlankPtr, 0);
    EXPECT_EQ(p.mainShotsOnScreen, 0);  // freed once
    EXPECT_TRUE(reports_.empty()) << ::testing::PrintToString(reports_);
}

TEST_F(HitWorld, BulletsTestShipsOnlyWithinNinePixels) {
    struct Case {
        int dx;
        bool hit;
    };
    // The bullet's box starts 2 pixels left of it: 9 and 10 pixels from the ship.
    for (const Case& c : {Case{11, true}, Case{12, false}}) {
        SCOPED_TRACE(c.dx);
        HitManagerInit();
        FireManagerInit();
        _player& ship = InPlay(0, 100, 100);
        const int shipBox = HitAwake();
        // The box reaches 40 pixels each way, so both bullets overlap it and only the distance
        // limit can tell them apart.
        HitBuf[static_cast<std::size_t>(shipBox)] =
            HitEntry{&HitActP, {HitOwnerKind::Ship, 0, {}}, -40, -40, 80, 80, hitflag::kTarget, 0};
        Bullet(100 + c.dx, 100);
        HitManager();
        EXPECT_EQ(ship.shipDisplay, c.hit ? kShipDying : kShipNormal);
        EXPECT_EQ(FireBlankPtr, c.hit ? 0 : 1);  // freed by its own action; the ship still saw the hit
        EXPECT_EQ(HitNowTime, 0);
    }
}

TEST_F(HitWorld, APartnerPlaneOrAMultiplayerShipIsNotDestroyed) {
    struct Case {
        const char* name;
        int player;
        int multi;
        int flash;
        int display;
        int levelAfter;
    };
    for (const Case& c :
         {Case{"single, partner", 1, 0, 60, kShipNormal, 2},
          Case{"multi, player 0", 0, 1, 60, kShipNormal, 1}, Case{"multi, player 1", 1, 1, 0, kShipNormal, 2},
          Case{"single, player 0", 0, 0, 0, kShipDying, 2}}) {
        SCOPED_TRACE(c.name);
        HitManagerInit();
        FireManagerInit();
        multiMode = c.multi;
        // Flash, display state and levels from the case before would otherwise show up in this
        // one's results.
        for (_player& p : Player) p = _player{};
        _player& ship = InPlay(c.player, 100, 100);
        // Set on player 0 even when player 1 is hit, to show that the partner's hit does not cost
        // player 0 a level. Only in multiplayer does his own hit cost one, 2 to 1, in place of the
        // ship.
        Player[0].mainShotLevel = 2;
        const int box = HitAwake();
        HitBuf[static_cast<std::size_t>(box)] =
            HitEntry{&HitActP,
                     {HitOwnerKind::Ship, static_cast<std::int16_t>(c.player), {}},
                     -4,
                     -4,
                     8,
                     8,
                     hitflag::kTarget,
                     0};
        Bullet(100, 100);
        HitManager();
        EXPECT_EQ(ship.damageFlash, c.flash);
        EXPECT_EQ(ship.shipDisplay, c.display);
        EXPECT_EQ(Player[0].mainShotLevel, c.levelAfter);
    }
}

TEST_F(HitWorld, HitInawakeReportsAnUnderflow) {
    HitInawake(0);
    EXPECT_EQ(reports_, std::vector<std::string>{"hit.c  HitInawake(): HitBuf UnderFlow"});
    // The index stays at 0; going to −1 would make the next HitAwake() work outside the array.
    EXPECT_EQ(HitBlankPtr, 0);
}

TEST_F(HitWorld, ABoxOfAGoneTaskTouchesNothing) {
    arcade::Actv* actv = nullptr;
    Enemy(100, 100, &actv);
    arcade::dismiss(actv);
    // The enemy's box is still in HitBuf after its task has gone. The recorder's box lies inside
    // it, so only the dead handle can prevent a hit, and then neither side's action is called.
    arcade::ActvManager();
    Box(&Record, 0, 100, 100, hitflag::kAttacker, 4, 4);
    HitManager();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A bomb task of the given strength (1-6 the players', 7 or more hostile) with one attacker box.
class BombWorld : public HitWorld {
  protected:
    // Bombs borrow the bullet record's memory, and Bomb() overwrites fields in it. A test should
    // therefore not mix bullets and bombs, and a second Bomb() changes the strength of the first,
    // since both tasks point to this record.
    static constexpr arcade::ImageAddress kBombRecord = combattest::kFireRecord;
    SeqTask& Bomb(int strength, int x, int y) {
        Poke16(kBombRecord + bombdt::kStrength, static_cast<std::uint32_t>(strength));
        // 2.0 in 16.16.
        Poke32(kBombRecord + bombdt::kDamage, 0x20000);
        Poke16(kBombRecord + bombdt::kAttackKind, kShotBomb);
        arcade::Actv* actv = arcade::Summon(arcade::ActvEntry{}, nullptr);
        SeqTask& task = TaskOf(*actv);
        task.x = static_cast<std::int16_t>(x);
        task.y = static_cast<std::int16_t>(y);
        task.enemyData = kBombRecord;
        task.thirdWord = kEndRequestBit;  // bit 15 kept, no end request yet
        const int i = HitAwake();
        HitBuf[static_cast<std::size_t>(i)] = HitEntry{&HitActB,
                                                       {HitOwnerKind::Task, -1, arcade::HandleOf(actv)},
                                                       -8,
                                                       -8,
                                                       16,
                                                       16,
                                                       hitflag::kAttacker,
                                                       static_cast<std::int16_t>(i)};
        return task;
    }
};

TEST_F(BombWorld, AFriendlyBombDamagesAnEnemyAndAsksToEnd) {
    InPlay(0, 100, 20).character = 3;
    SeqTask& enemy = Enemy(100, 100);
    SeqTask& bomb = Bomb(3, 100, 100);
    HitManager();
    // (2.0 >> 10) × 1024 = 2.0, at 110 %: 144179.
    EXPECT_EQ(Px(100) - enemy.hitPoints, 144179);
    EXPECT_EQ(enemy.killer, 0);  // the bomb's strength is player 0's character
    // Bit 15 makes the 16-bit value negative, so the expected value needs the same cast to compare
    // equal.
    EXPECT_EQ(bomb.thirdWord, static_cast<std::int16_t>(kEndRequestBit | kEndRequestHit));
    EXPECT_EQ(bomb.LocalWork[3], 3);
    // With bit 15 clear a pending end request stops the bomb's own action; the enemy's still counts it.
    bomb.thirdWord = kEndRequestHit;
    // Cleared so that a new write by the bomb's action would show.
    bomb.LocalWork[3] = 0;
    const std::int32_t after = enemy.hitPoints;
    HitManager();
    EXPECT_EQ(bomb.LocalWork[3], 0);
    EXPECT_EQ(bomb.thirdWord, kEndRequestHit);
    EXPECT_EQ(enemy.hitPoints, after - 144179);
}

TEST_F(BombWorld, AHostileBombDestroysPlayer0AndIgnoresEnemies) {
    _player& ship = InPlay(0, 100, 100);
    const int box = HitAwake();
    HitBuf[static_cast<std::size_t>(box)] =
        HitEntry{&HitActP,         {HitOwnerKind::Ship, 0, {}},   -4, -4, 8, 8,
                 hitflag::kTarget, static_cast<std::int16_t>(box)};
    // Stands in the same place as the ship, so its untouched hit points come from the bomb's
    // strength and not from a miss.
    SeqTask& enemy = Enemy(100, 100);
    SeqTask& bomb = Bomb(bombdt::kFirstHostile, 100, 100);
    HitManager();
    EXPECT_EQ(enemy.hitPoints, Px(100));
    EXPECT_EQ(ship.shipDisplay, kShipDying);
    EXPECT_EQ(bomb.thirdWord, static_cast<std::int16_t>(kEndRequestBit | kEndRequestHit));
    EXPECT_EQ(HitNowTime, 0);
}

}  // namespace
}  // namespace game
