/*
 * Tests the life of a shot: taking an index from a pool, firing, moving, hitting and giving back
 * the shot together with its hit box. The plain tests call the index pool and the angle-to-frame
 * function directly, while the others run on CombatWorld, where they write small records into the
 * image, fire or build a shot and call ShotManager once per frame. They then compare ShotBuf with
 * the used counts of the pools and the player's on-screen counters, which have to agree after
 * every path. Misuse is checked through the texts in reports_. Three derived fixtures add the
 * records for homing shots, missiles and script shots.
 */
#include <gtest/gtest.h>

#include <array>

#include "combat_fixture.h"
#include "game/pool.h"
#include "game/seq/task.h"

namespace game {
namespace {

using combattest::CombatWorld;
using combattest::Px;

TEST(IndexPool, TakesInOrderFreesBySwapAndAnswersFullWhenEmpty) {
    // After Reset the stack reads 0, 1, 2, 3, and used marks how many entries at its front are
    // taken. Freeing 0 turns it into 2, 1, 0, 3 with used = 2, so the next Take reads 0 again.
    std::array<std::int16_t, 4> stack{};
    std::int16_t used = 0;
    pool::Reset(stack, used);
    EXPECT_EQ(pool::Take(stack, used), 0);
    EXPECT_EQ(pool::Take(stack, used), 1);
    EXPECT_EQ(pool::Take(stack, used), 2);
    // Freeing 0 moves the last used index (2) to its place and parks 0 just behind the used part.
    EXPECT_TRUE(pool::Free(stack, used, 0));
    EXPECT_EQ(used, 2);
    EXPECT_EQ(stack[0], 2);
    EXPECT_EQ(stack[1], 1);
    EXPECT_EQ(pool::Take(stack, used), 0);     // the freed index comes back first
    EXPECT_FALSE(pool::Free(stack, used, 3));  // not in use: nothing changes
    EXPECT_EQ(used, 3);
    EXPECT_EQ(pool::Take(stack, used), 3);
    EXPECT_EQ(pool::Take(stack, used), pool::kFull);
    // A refused Take leaves the counter at the capacity, so it cannot run past the stack.
    EXPECT_EQ(used, 4);
}

TEST_F(CombatWorld, EveryPoolAnswersMinusOneWhenFull) {
    struct Case {
        const char* name;
        int (*take)();
        int capacity;
        // A pointer, so that the count is read after the takes and not when the table is built.
        const std::int16_t* used;
    };
    const std::array cases{
        Case{"shots", &ShotAwake, kShots, &ShotBlankPtr},
        Case{"bullets", &FireAwake, kFires, &FireBlankPtr},
        Case{"hit boxes", &HitAwake, kHitBoxes, &HitBlankPtr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pool must hand out 0, 1, 2 and so on from empty. The hit boxes still start at 0
        // after the shots have been used up, so ShotAwake alone takes no box.
        for (int i = 0; i < c.capacity; ++i) ASSERT_EQ(c.take(), i);
        EXPECT_EQ(c.take(), -1);
        EXPECT_EQ(*c.used, c.capacity);
    }
}

TEST_F(CombatWorld, MainShotVolleysStopAtTheLimitAndCycleThePicture) {
    _player& p = InPlay(0, 100, 50);
    NewMainShot(0);
    ASSERT_EQ(ShotBlankPtr, 3);
    EXPECT_EQ(p.mainShotsOnScreen, 3);
    EXPECT_EQ(p.mainShotPicture, 1);
    const ShotEntry& first = ShotBuf[0];
    EXPECT_EQ(first.sprite, combattest::kSprites);  // picture 0 of the volley counter
    EXPECT_EQ(first.damage, combattest::kMainDamage);
    EXPECT_EQ(first.kind, kShotMain);
    // One step taken back: the first move puts the shot at ship + pattern offset.
    EXPECT_EQ(first.y, Px(60) - combattest::kMainSpeed);
    // The ship stands at (100, 50) and the first shot's pattern offset is (-8, +10), which gives
    // (92, 60).
    EXPECT_EQ(first.x, Px(92));

    NewMainShot(0);  // 3 + 3 = 6 fits the limit
    EXPECT_EQ(ShotBlankPtr, 6);
    EXPECT_EQ(ShotBuf[3].sprite, combattest::kSprites + 12);
    NewMainShot(0);  // 6 + 3 > 6: waits
    EXPECT_EQ(ShotBlankPtr, 6);
    // The refused volley does not advance the picture counter either.
    EXPECT_EQ(p.mainShotPicture, 2);

    // Freed out of order: the player's counter must drop by one for each shot, whatever its place
    // in the pool. Three remain, so another volley of three fits the limit again.
    ShotInawake(4);
    ShotInawake(0);
    ShotInawake(5);
    EXPECT_EQ(p.mainShotsOnScreen, 3);
    NewMainShot(0);
    EXPECT_EQ(p.mainShotsOnScreen, 6);
    EXPECT_EQ(p.mainShotPicture, 0);  // back to 0 after 2
    EXPECT_TRUE(reports_.empty());
}

TEST_F(CombatWorld, MainShotDamageFollowsTheLevel) {
    _player& p = InPlay(0, 100, 50);
    for (int level = 0; level <= kMaxShotLevel; ++level) {
        SCOPED_TRACE(level);
        // Both pools are emptied for each level, so that the volley starts at ShotBuf[0] and the
        // count is exactly 3.
        ShotManagerInit();
        HitManagerInit();
        p.mainShotLevel = level;
        NewMainShot(0);
        ASSERT_EQ(ShotBlankPtr, 3);
        EXPECT_EQ(ShotBuf[0].damage, combattest::kMainDamage * (level + 1));
    }
    // Level 5 must raise at least one report. The test fixes neither its text nor the damage of
    // such a shot.
    p.mainShotLevel = 5;
    NewMainShot(0);
    EXPECT_FALSE(reports_.empty());
}

TEST_F(CombatWorld, AShotWithoutAHitBoxIsGivenBack) {
    _player& p = InPlay(0, 100, 50);
    // Leaves a single free hit box. The first shot takes it, and the second gets a shot index but
    // no box.
    FillHitBoxes(1);
    NewMainShot(0);
    EXPECT_EQ(ShotBlankPtr, 1);  // the second shot found no box and was given back
    EXPECT_EQ(p.mainShotsOnScreen, 1);
    EXPECT_EQ(p.mainShotPicture, 0);  // the volley ran out: the counter stays
    EXPECT_EQ(ShotAwake(), 1);        // the given-back index is the next one taken
}

TEST_F(CombatWorld, ShotManagerMovesAndFreesShotsThatLeave) {
    _player& p = InPlay(0, 100, 320);
    NewMainShot(0);
    ASSERT_EQ(ShotBlankPtr, 3);
    ShotManager();  // y 330: inside
    EXPECT_EQ(ShotBlankPtr, 3);
    EXPECT_EQ(ShotBuf[0].y, Px(330));
    // Freeing a shot moves the last used index into its place. If the pass went on without looking
    // at that place again, it would skip a shot and the count would not reach 0.
    ShotManager();  // y 338: all three leave in the same pass
    EXPECT_EQ(ShotBlankPtr, 0);
    EXPECT_EQ(p.mainShotsOnScreen, 0);
    // A freed entry has its sprite cleared, and its hit box goes back with it.
    EXPECT_EQ(ShotBuf[0].sprite, 0u);
    EXPECT_EQ(HitBlankPtr, 0);
}

TEST_F(CombatWorld, FreeingTwiceChangesNothing) {
    _player& p = InPlay(0, 100, 50);
    NewMainShot(0);
    ShotInawake(1);
    // Index 1 is no longer in the used part, so this call must not lower the player's counter or
    // release another shot's box.
    ShotInawake(1);
    EXPECT_EQ(p.mainShotsOnScreen, 2);
    EXPECT_EQ(ShotBlankPtr, 2);
    EXPECT_EQ(HitBlankPtr, 2);
}

TEST(AnmAngleShot, FramesAndFlipsByQuarter) {
    struct Case {
        int angle, frames, frame;
        std::uint8_t first, second;
    };
    // A full turn is 256 and a quarter is 64. In the first and third quarters the frame is rest *
    // frames / 64, rounded down; in the second and fourth that number is subtracted from frames.
    // Angle 100 has rest 36, 36 * 4 / 64 gives 2, and 4 - 2 = 2. Angle 255 with 16 frames has rest
    // 63, which gives 15, and 16 - 15 = 1. The first flip is set from 128 on, the second from 64
    // to 191.
    for (const Case& c :
         {Case{0, 4, 0, 0, 0}, Case{32, 4, 2, 0, 0}, Case{100, 4, 2, 0, 128}, Case{64, 4, 4, 0, 128},
          Case{160, 4, 2, 128, 128}, Case{200, 4, 4, 128, 0}, Case{255, 16, 1, 128, 0}}) {
        SCOPED_TRACE(c.angle);
        ShotEntry shot;
        shot.angle = static_cast<std::int16_t>(c.angle);
        EXPECT_EQ(AnmAngleShot(shot, c.frames), c.frame);
        EXPECT_EQ(shot.firstFlip, c.first);
        EXPECT_EQ(shot.secondFlip, c.second);
    }
}

TEST_F(CombatWorld, SubShotNoDecCountsPlayerNMinusOne) {
    Player[1].subShotsOnScreen = 1;
    // The argument counts players from 1, so 2 lowers Player[1]. The second call finds the counter
    // at 0 and must report it.
    SubShotNoDec(2);
    EXPECT_EQ(Player[1].subShotsOnScreen, 0);
    EXPECT_TRUE(reports_.empty());
    SubShotNoDec(2);
    EXPECT_EQ(reports_, std::vector<std::string>{"shot.c  SubShotNoDec(): SubShotNo UnderFlow"});
}

// A homing record of character 1 and a lock-on list for the homing tests.
class HomingWorld : public CombatWorld {
  protected:
    static constexpr arcade::ImageAddress kRecord = combattest::kFireRecord;
    // 4.0 pixels a frame. At kAccel, 0.5 a frame, a shot starting from rest needs 8 frames to
    // reach it.
    static constexpr arcade::Fixed kTop = 0x40000;
    static constexpr arcade::Fixed kAccel = 0x8000;
    void SetUp() override {
        // The base fixture goes first, since the pokes below write into the image it sets up.
        CombatWorld::SetUp();
        Jiki0SubShotTemp = kRecord;
        Poke32(kRecord + 4, combattest::kShotBox);
        Poke16(kRecord + 24, 8);  // turn step
        Poke16(kRecord + 26, 16);
        Poke32(kRecord + 28, static_cast<std::uint32_t>(kAccel));
        Poke32(kRecord + 32, static_cast<std::uint32_t>(kTop));
        Poke16(kRecord + 48, 4);
        SearchPrevListCnt = 0;
        NowLockPoint = 0;
    }
    // Builds the shot by hand instead of firing it, so it has no hit box and touches no on-screen
    // counter. The entry is cleared first, which also sets its speed to 0, and the index has to be
    // written again afterwards.
    ShotEntry& Homing(int x, int y, int angle) {
        const int i = ShotAwake();
        ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
        shot = ShotEntry{};
        shot.index = static_cast<std::int16_t>(i);
        shot.kind = kShotCharge;  // not counted
        shot.handler = &Jiki0SShotFnc;
        shot.sprite = combattest::kSprites;
        shot.x = Px(x);
        shot.y = Px(y);
        shot.angle = static_cast<std::int16_t>(angle);
        shot.state = kShotExploding;  // aiming
        return shot;
    }
};

TEST_F(HomingWorld, WithoutATargetItAcceleratesStraightToItsTopSpeed) {
    ShotEntry& shot = Homing(100, 100, 40);
    // Twelve frames of acceleration would give 6.0 without a cap, so the check below also proves
    // that the speed stops at 4.0.
    for (int frame = 0; frame < 12; ++frame) ShotManager();
    EXPECT_EQ(shot.angle, 40);
    EXPECT_EQ(shot.speed, kTop);
    EXPECT_EQ(shot.state, kShotExploding);
}

TEST_F(HomingWorld, TurnsTheShorterWayThroughZero) {
    arcade::Actv* enemy = arcade::Summon(arcade::ActvEntry{}, nullptr);
    ASSERT_NE(enemy, nullptr);
    SeqTask& task = TaskOf(*enemy);
    // Angle 200 from (100, 100): down and to the left.
    task.x = 100 + static_cast<std::int16_t>(arcade::Sin(200) >> 12);
    task.y = 100 + static_cast<std::int16_t>(arcade::Cos(200) >> 12);
    SearchPrevList[0] = arcade::HandleOf(enemy);
    SearchPrevListCnt = 1;
    ShotEntry& shot = Homing(100, 100, 0);
    ShotManager();
    // From 0 to 200 it is 200 steps upward but only 56 downward through zero, so the angle drops
    // by the turn step of 8 and wraps to 248.
    EXPECT_EQ(shot.angle, 256 - 8);  // one turn step in the negative direction
    EXPECT_EQ(shot.state, kShotSecondPhase);
    EXPECT_EQ(shot.searchTarget, arcade::HandleOf(enemy));
}

TEST_F(HomingWorld, ATargetWhoseTaskIsGoneCountsAsNullEvenWhenItsRecordIsReused) {
    arcade::Actv* enemy = arcade::Summon(arcade::ActvEntry{}, nullptr);
    ASSERT_NE(enemy, nullptr);
    // The handle has to be taken while the task is alive; the rest of the test uses it after the
    // task has gone.
    const arcade::ActvHandle gone = arcade::HandleOf(enemy);
    arcade::dismiss(enemy);
    arcade::ActvManager();
    arcade::Actv* reused = arcade::Summon(arcade::ActvEntry{}, nullptr);
    ASSERT_NE(reused, nullptr);
    // (0, 0) lies at angle 160 from the shot, so following the new task by mistake would turn the
    // shot away from 40.
    TaskOf(*reused).x = 0;
    TaskOf(*reused).y = 0;
    SearchPrevList[0] = gone;
    SearchPrevListCnt = 1;
    ShotEntry& shot = Homing(100, 100, 40);
    // The stale handle sits both in the shot and in the lock-on list, so neither the kept target
    // nor a new search may accept it.
    shot.searchTarget = gone;
    shot.searchIndex = 0;
    ShotManager();
    EXPECT_EQ(shot.angle, 40);  // not turned toward the record's new task
    EXPECT_EQ(shot.searchTarget, arcade::ActvHandle{});
    // One frame of acceleration from rest: the shot flies on as if it had no target.
    EXPECT_EQ(shot.speed, kAccel);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Character 3's missile records: one missile and one explosion for every level.
class MissileWorld : public combattest::CombatWorld {
  protected:
    // Two tables of four addresses, 16 bytes each, and the offset behind them at +32.
    static constexpr arcade::ImageAddress kTables = combattest::kFireRecord;  // missiles, explosions, offset
    static constexpr arcade::ImageAddress kMissile = combattest::kPatterns + 0x40;
    static constexpr arcade::ImageAddress kExplosion = kMissile + 0x14;
    static constexpr arcade::Fixed kExplosionDamage = 0x50000;
    void SetUp() override {
        CombatWorld::SetUp();
        Jiki2SubShotTemp1 = kTables;
        Jiki2SubShotTemp2 = kTables + 16;
        Jiki2Off = kTables + 32;
        for (arcade::ImageAddress level = 0; level < 4; ++level) {
            Poke32(kTables + 4 * level, kMissile);
            Poke32(kTables + 16 + 4 * level, kExplosion);
        }
        Poke32(kMissile + missiledt::kAnimation, combattest::kSprites);  // patterns of no cells
        Poke32(kExplosion + missiledt::kAnimation, combattest::kSprites);
        Poke32(kMissile + missiledt::kHitBoxes, combattest::kShotBox);
        Poke16(kMissile + missiledt::kFrameCount, 1);
        Poke16(kMissile + missiledt::kFramePeriod, 1);
        Poke32(kExplosion + missiledt::kHitBoxes, combattest::kShotBox);
        // Two frames of three ticks make the explosion last 6 passes, the number the test below
        // runs.
        Poke16(kExplosion + missiledt::kFrameCount, 2);
        Poke16(kExplosion + missiledt::kFramePeriod, 3);
        Poke32(kExplosion + missiledt::kDamage, static_cast<std::uint32_t>(kExplosionDamage));
    }
};

TEST_F(MissileWorld, AcceleratesToSixThenBurstsWithoutCountingAgainstTheLimit) {
    _player& p = InPlay(0, 100, 20);
    p.character = 3;
    p.mainShotLevel = 1;
    Jk2NewSubShot(0);
    ASSERT_EQ(ShotBlankPtr, 1);
    EXPECT_EQ(p.subShotsOnScreen, 1);
    ShotEntry& missile = ShotBuf[0];
    EXPECT_EQ(missile.sprite, kShotDrawnByObject);
    // Counting from 1, the loop makes 41 passes and stops just before pass 42 = 10 + 4 * 8, in
    // which the speed goes from 4.0 to 6.0. The 20 passes after that show that it stays there.
    for (int frame = 1; frame < 10 + 4 * 8; ++frame) ShotManager();
    EXPECT_EQ(missile.vy, 0x40000);
    ShotManager();
    EXPECT_EQ(missile.vy, 0x60000);
    for (int frame = 0; frame < 20; ++frame) ShotManager();
    EXPECT_EQ(missile.vy, 0x60000);

    // Set by hand in place of a collision; the next pass turns the missile into its explosion
    // within the same entry.
    missile.state = kShotHit;
    ShotManager();
    EXPECT_EQ(missile.state, kShotExploding);
    EXPECT_EQ(missile.damage, kExplosionDamage);
    // The missile leaves the count when it bursts, not when its entry is freed. The later release
    // must not count it a second time, which the last check of the counter confirms.
    EXPECT_EQ(p.subShotsOnScreen, 0);
    EXPECT_EQ(HitBlankPtr, 1);  // the explosion's box replaced the missile's
    for (int frame = 0; frame < 6; ++frame) ShotManager();
    EXPECT_EQ(ShotBlankPtr, 0);
    EXPECT_EQ(HitBlankPtr, 0);
    EXPECT_EQ(p.subShotsOnScreen, 0);
    // Prints each unexpected report as its own failure, so its text appears in the test output.
    for (const auto& r : reports_) ADD_FAILURE() << r;
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class SeqShotWorld : public combattest::CombatWorld {
  protected:
    static constexpr arcade::ImageAddress kRecord = combattest::kFireRecord;
    // Writes the same record each time with another type and kind. A second call in one test
    // replaces the first record, but shots already made from it remain.
    void Record(int type, int kind) {
        Poke16(kRecord + seqshotdt::kType, static_cast<std::uint32_t>(type));
        Poke16(kRecord + seqshotdt::kFrames, 4);
        Poke32(kRecord + seqshotdt::kSprites, combattest::kSprites);
        Poke32(kRecord + seqshotdt::kHitBoxes, combattest::kShotBox);
        Poke32(kRecord + seqshotdt::kDamage, 0x30000);
        Poke32(kRecord + seqshotdt::kSpeed, 0x10000);
        Poke16(kRecord + seqshotdt::kKind, static_cast<std::uint32_t>(kind));
    }
};

TEST_F(SeqShotWorld, AScriptShotByAngleIsPlacedByItsFrameAndFreedAfterAHit) {
    Record(2, kShotSub);
    const int box = NewSeqShot(0, kRecord, 100, 50, 60);
    ASSERT_EQ(ShotBlankPtr, 1);
    const ShotEntry& shot = ShotBuf[0];
    // NewSeqShot returns the index of the hit box, not that of the shot.
    EXPECT_EQ(box, shot.hitBox);
    EXPECT_EQ(Player[0].subShotsOnScreen, 1);
    // Angle 100 of 4 frames: frame 2, second flip: x + 6, y − 6, then one step back.
    EXPECT_EQ(shot.sprite, combattest::kSprites + 24);
    EXPECT_EQ(shot.x, Px(56) - shot.vx);
    EXPECT_EQ(shot.y, Px(54) - shot.vy);
    ShotManager();
    EXPECT_EQ(ShotBlankPtr, 1);
    // A shot marked as hit is freed in the next pass, and the player's counter goes down with it.
    ShotBuf[0].state = kShotHit;
    ShotManager();
    EXPECT_EQ(ShotBlankPtr, 0);
    EXPECT_EQ(Player[0].subShotsOnScreen, 0);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SeqShotWorld, AnUnknownKindIsReportedAndNotCountedAndNoBoxMeansNoShot) {
    Record(0, 7);
    // An unknown kind is reported, yet the shot is still made. It is merely left out of the
    // player's counters.
    EXPECT_NE(NewSeqShot(0, kRecord, 0, 50, 60), kNoShot);
    EXPECT_EQ(Player[0].subShotsOnScreen, 0);
    EXPECT_EQ(reports_, std::vector<std::string>{"shot.c  NewSeqShot(): Ellegal Shot Kind"});
    // Freeing the same shot reports its kind once more but still releases the entry; otherwise the
    // final count could not be 0.
    ShotInawake(0);
    EXPECT_EQ(reports_.back(), "shot.c  ShotInawake(): Ellegal Shot Type");
    Record(0, kShotBomb);
    // No hit box is left, and the kind is now a known one, so the missing box alone makes the call
    // fail. The shot index already taken must be returned.
    FillHitBoxes(0);
    EXPECT_EQ(NewSeqShot(0, kRecord, 0, 50, 60), kNoShot);
    EXPECT_EQ(ShotBlankPtr, 0);
}

}  // namespace
}  // namespace game
