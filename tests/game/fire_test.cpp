/*
 * Checks the life of enemy bullets: how a volley is spread, thinned and scaled in speed, how
 * FireManager moves and frees its bullets, and when a volley is refused. The fixture keeps one
 * bullet record in the image; a test rewrites it if needed, fires through Volley or NewRankFire,
 * then reads FireBuf and the counters FireBlankPtr and HitBlankPtr. Where a test fires several
 * cases in a row, it sets up the bullet and hit-box pools again before each one, so that bullets
 * are counted from slot 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat_fixture.h"

namespace game {
namespace {

using combattest::Px;

class FireWorld : public combattest::CombatWorld {
  protected:
    static constexpr arcade::ImageAddress kRecord = combattest::kFireRecord;
    // The base SetUp comes first because Record writes into the image attached there.
    void SetUp() override {
        CombatWorld::SetUp();
        FireAccel.fill(0);
        FireSpeedLimit = Px(100);
        // With difficultyStage 20 (factor 100) and FireAccel 10000 the bullet speeds scale by 6800/65536.
        difficultyStage = 20;
        // The start record has speed 2.0, or 131072, so a bullet of kind 0 at rank 0 in the first
        // loop flies at 131072 * 6800 / 65536 = 13600.
        FireAccel[0] = 10000;
        Record(Px(2), 0, 0, kFireConstant);
    }
    // Rewrites the single shared record, so a call affects the volleys fired after it. Speed,
    // acceleration and limit are 16.16 values before scaling.
    void Record(arcade::Fixed speed, arcade::Fixed accel, arcade::Fixed limit, int mode) {
        Poke32(kRecord + firedt::kSpeed, static_cast<std::uint32_t>(speed));
        Poke32(kRecord + firedt::kAcceleration, static_cast<std::uint32_t>(accel));
        Poke32(kRecord + firedt::kLimit, static_cast<std::uint32_t>(limit));
        arcade::Image().setU8(kRecord + firedt::kSpeedMode, static_cast<std::uint8_t>(mode));
    }
    // An absolute volley of c bullets from (x, y), fixed direction.
    int Volley(int c, int step, int x, int y, int angle, int kind = 0) {
        // The count sits in the high byte and the step in the low byte: five bullets 16 apart give
        // 0x0510. The mask keeps a negative step from running into the count.
        return NewFire(kRecord, static_cast<std::uint16_t>(c << 8 | (step & 0xFF)),
                       static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kFireAbsolute,
                       static_cast<std::uint16_t>(angle), static_cast<std::int16_t>(kind));
    }
    // Reads the slots below FireBlankPtr, which hold the live bullets in the order they were
    // fired.
    std::vector<int> Angles() const {
        std::vector<int> angles;
        for (int i = 0; i < FireBlankPtr; ++i) angles.push_back(FireBuf[static_cast<std::size_t>(i)].angle);
        return angles;
    }
};

TEST_F(FireWorld, AFanIsCentredOnItsDirection) {
    difficultyStage = 20;  // no thinning outside boss music
    ASSERT_EQ(Volley(5, 16, 100, 100, 0), 1);
    // A full turn is 256 units. The fan runs from -32 to 32 in steps of 16, and the negative
    // angles wrap to 224 and 240.
    EXPECT_EQ(Angles(), (std::vector<int>{224, 240, 0, 16, 32}));
    EXPECT_EQ(HitBlankPtr, 5);
    EXPECT_EQ(FireBuf[0].x, Px(100));
    EXPECT_EQ(FireBuf[0].frameCount, 9);
}

TEST_F(FireWorld, KindsChooseLookAndEraseClassAndAKindAbove2FiresNothing) {
    difficultyStage = 20;
    for (int kind = 0; kind < kFireKinds; ++kind) {
        SCOPED_TRACE(kind);
        FireManagerInit();
        HitManagerInit();
        ASSERT_EQ(Volley(1, 0, 100, 100, 128, kind), 1);
        EXPECT_EQ(FireBuf[0].sprite, combattest::kBulletSprites + 16u * static_cast<unsigned>(kind));
        // The erase class runs against the kind: kinds 0, 1 and 2 get 3, 2 and 1.
        EXPECT_EQ(FireBuf[0].eraseKind, 3 - kind);
        EXPECT_EQ(HitBuf[static_cast<std::size_t>(FireBuf[0].hitBox)].action, &HitActF);
    }
    FireManagerInit();
    HitManagerInit();
    // Kind 3 is the first one out of range. The volley takes neither bullets nor hit boxes and
    // leaves one report.
    EXPECT_EQ(Volley(3, 0, 100, 100, 128, 3), 0);
    EXPECT_EQ(FireBlankPtr, 0);
    EXPECT_EQ(HitBlankPtr, 0);
    EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(FireWorld, SpeedsScaleByRankLoopAndStageAndStopAtTheLimit) {
    difficultyStage = 20;  // factor 100, no thinning
    struct Case {
        int kind, rank, round;
        arcade::Fixed limit;
        arcade::Fixed speed;
    };
    // FireAccel[kind × 8 + rank + 4 × loop] = 10000 × (entry + 1): factor 6800 × (entry + 1).
    for (std::size_t i = 0; i < FireAccel.size(); ++i) FireAccel[i] = 10000 * static_cast<int>(i + 1);
    // In the third case kind 0, rank 1 and loop 1 pick entry 5, so the factor is 6 * 6800 = 40800
    // and speed 2.0 becomes 81600. The last two cases both reach 326400 from entry 23, and the
    // limit of 300000 cuts only the last one.
    for (const Case& c :
         {Case{0, 0, 0, Px(100), 13600}, Case{0, 3, 0, Px(100), 54400}, Case{0, 1, 1, Px(100), 81600},
          Case{2, 0, 0, Px(100), 231200}, Case{2, 3, 1, Px(100), 326400}, Case{2, 3, 1, 300000, 300000}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.rank << " " << c.round);
        FireManagerInit();
        HitManagerInit();
        EnemyRank = static_cast<std::int16_t>(c.rank);
        Round = static_cast<std::int8_t>(c.round);
        FireSpeedLimit = c.limit;
        ASSERT_EQ(Volley(1, 0, 100, 100, 0, c.kind), 1);
        EXPECT_EQ(FireBuf[0].speed, c.speed);
        // Angle 0 is straight up and y grows upwards, so the whole speed is in vy.
        EXPECT_EQ(FireBuf[0].vy, c.speed);
    }
}

TEST_F(FireWorld, AnAcceleratingBulletStopsAtItsLimit) {
    // Scaled by 6800/65536: acceleration 0.25, limit 2.0; the start speed is not scaled.
    Record(Px(1), 157905, 1263226, kFireAccelerating);
    difficultyStage = 20;
    ASSERT_EQ(Volley(1, 0, 100, 100, 128), 1);
    FireEntry& fire = FireBuf[0];
    EXPECT_EQ(fire.acceleration, 0x4000);
    EXPECT_EQ(fire.limit, Px(2));
    // Three frames bring the speed from 1.0 to 1.75, still below the limit. The fourth reaches 2.0
    // and turns the bullet into a constant one, so the fifth adds nothing.
    for (int frame = 1; frame <= 3; ++frame) FireManager();
    EXPECT_EQ(fire.speed, Px(1) + 3 * 0x4000);
    EXPECT_EQ(fire.speedMode, kFireAccelerating);
    FireManager();
    EXPECT_EQ(fire.speed, Px(2));
    EXPECT_EQ(fire.speedMode, kFireConstant);
    FireManager();
    EXPECT_EQ(fire.speed, Px(2));
    EXPECT_EQ(fire.vy, -Px(2));
}

TEST_F(FireWorld, ThinningByStageAndBossMusic) {
    struct Case {
        int stage;
        int boss;
        int fired;  // of 12
    };
    // Twelve divides evenly by 2 and 3, so the thinned volleys keep exactly 6 or 8 bullets. Boss
    // music thins stage 16 from 12 to 8 but changes nothing at stages 8 and 40.
    for (const Case& c :
         {Case{16, 0, 12}, Case{16, 1, 8}, Case{8, 0, 6}, Case{8, 1, 6}, Case{13, 0, 8}, Case{40, 1, 12}}) {
        SCOPED_TRACE(testing::Message() << c.stage << " boss " << c.boss);
        FireManagerInit();
        HitManagerInit();
        difficultyStage = c.stage;
        storage::gameInfo->boss = c.boss;
        ASSERT_EQ(Volley(12, 0, 100, 100, 128), 1);
        EXPECT_EQ(FireBlankPtr, c.fired);
    }
}

TEST_F(FireWorld, ABulletIsFreedOnlyBeyondTheCullingBounds) {
    difficultyStage = 20;
    ASSERT_EQ(Volley(2, 0, 200, 100, 64), 1);  // both to the right
    // Positions and speeds are set by hand so that one step lands the bullets on either side of
    // the bound: 238 + 2 = 240 stays and 239 + 2 = 241 is freed, together with its hit box.
    FireBuf[0].x = Px(238);
    FireBuf[1].x = Px(239);
    FireBuf[0].vx = FireBuf[1].vx = Px(2);
    FireManager();  // 240 and 241
    ASSERT_EQ(FireBlankPtr, 1);
    EXPECT_EQ(FireBuf[0].x >> 16, 240);
    EXPECT_EQ(FireBuf[1].sprite, 0u);
    EXPECT_EQ(HitBlankPtr, 1);
}

TEST_F(FireWorld, RankedFireRefusesNearPlayersAndSteepAims) {
    difficultyStage = 20;
    InPlay(0, 100, 80);
    struct Case {
        int x, y, angle;
        int result;
    };
    // The player 20 pixels below: 400 < 2250. Straight up: FireAngleValue 42 > 24.
    for (const Case& c :
         {Case{100, 100, 128, 0}, Case{100, 200, 128, 1}, Case{100, 200, 0, 0}, Case{100, 200, 96, 1}}) {
        // From y = 200 the player is 120 pixels away, and 14400 is well over 2250, so there the
        // angle alone decides: 128 and 96 pass, 0 does not.
        SCOPED_TRACE(testing::Message() << c.y << " " << c.angle);
        FireManagerInit();
        HitManagerInit();
        const int result = NewRankFire(combattest::kFireRecord, 1 << 8, static_cast<std::int16_t>(c.x),
                                       static_cast<std::int16_t>(c.y), kFireAbsolute,
                                       static_cast<std::uint16_t>(c.angle), 0, 0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(FireBlankPtr, c.result);
    }
}

TEST_F(FireWorld, WithoutAHitBoxTheBulletIsGivenBackAndTheVolleyEnds) {
    difficultyStage = 20;
    FillHitBoxes(2);
    // The first two bullets take the last boxes and the third finds none. The result is 0 even
    // though those two stay in flight, so a caller cannot read it as nothing fired.
    EXPECT_EQ(Volley(4, 8, 100, 100, 0), 0);
    EXPECT_EQ(FireBlankPtr, 2);
    EXPECT_EQ(HitBlankPtr, kHitBoxes);
    // The next free slot is 2, which shows that the third bullet's slot went back to the pool.
    EXPECT_EQ(FireAwake(), 2);
}

TEST_F(FireWorld, NothingIsFiredAfterTheBossFightOrFromOffTheScreen) {
    difficultyStage = 20;
    BattleEnd = 1;
    EXPECT_EQ(Volley(1, 0, 100, 100, 0), 0);
    // Cleared again so that the refusals below can come only from the position. The bounds are
    // inclusive: x = 225 and y = 321 are refused, while (224, 320) still fires.
    BattleEnd = 0;
    EXPECT_EQ(Volley(1, 0, 225, 100, 0), 0);
    EXPECT_EQ(Volley(1, 0, 100, -1, 0), 0);
    EXPECT_EQ(Volley(1, 0, 100, 321, 0), 0);
    EXPECT_EQ(FireBlankPtr, 0);
    EXPECT_EQ(Volley(1, 0, 224, 320, 0), 1);
}

}  // namespace
}  // namespace game
