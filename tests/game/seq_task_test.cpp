// Script tasks: creation by kind, the enemy step's deaths, the master links, the move, the out area and
// the lock-on lists.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "arcade/anmobj.h"
#include "arcade/bg.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "seq_script.h"

namespace game::seqtest {
namespace {

using SeqTaskTest = SeqWorld;

// Makes the script store v in GlobalWork[n], so that a test can tell which of several scripts ran.
Script& Mark(Script& s, int n, std::int64_t v) {
    return s.op("CalcWorkCode", {Calc(kCalcSet, kValueGlobal, kValueImmediate), n, v});
}

// Indexed by death kind minus 1. The order must match the order of the script addresses at the
// start of the enemy record.
const std::array<std::string, 3> kDeathLabels{"death1", "death2", "death3"};

// An image with an enemy record whose death scripts, when it has them, mark GlobalWork[0] with their kind.
Script EnemyScript(bool withScripts = true, int timeout = 5) {
    Script s;
    s.label("main").wait(1000);
    s.label("enemy");
    // The record opens with three 32-bit addresses, so every entry takes two words, whether or not
    // a script exists. A shorter entry would shift the hit points, the points and the timeout
    // behind it.
    for (const std::string& death : kDeathLabels) {
        if (withScripts) {
            s.ref(death);
        } else {
            // A zero address tells the enemy step that this death has no script.
            s.word(0).word(0);
        }
    }
    s.word(10).word(20).word(30).word(40);  // hit points by rank
    s.word(500);                            // points
    // Compared with the task's age: with 5, age 4 lives on and age 5 dies. With 0 there is no
    // limit, which the defence test relies on at age 1000.
    s.word(timeout);
    for (int kind = 1; kind <= 3; ++kind) {
        s.label(kDeathLabels[static_cast<std::size_t>(kind - 1)]);
        Mark(s, 0, kind);
        // Keeps the dead task alive for two frames after its mark, so a test can look at it before
        // the script ends and the task is removed.
        s.wait(2).end();
    }
    return s;
}

class EnemyStepTest : public SeqWorld {
  protected:
    // Start makes a plain task, which is then turned into an enemy by hand: the enemy step, the
    // type, the record address and 50 hit points in 16.16. This happens before the first frame, so
    // the plain step does not run. Callers may still override fields after it returns.
    arcade::Actv* Enemy(bool withScripts = true, int timeout = 5) {
        script_ = EnemyScript(withScripts, timeout);
        arcade::Actv* task = Start(script_);
        task->task[0].fn = &OnE_Sequence;
        Task(task).seqType = kSeqEnemy;
        Task(task).enemyData = script_.at("enemy");
        Task(task).hitPoints = 50 << 16;
        return task;
    }
    Script script_;
};

// The first row meets two conditions at once and must come out as destroyed, so hit points are
// tested before the timeout. 0x8000 is half a point, and its whole part of 0 already counts as
// dead. The mail takes effect through the matching link flag: a master's end kills with kFull but
// not with kOnMasterRemoved.
TEST_F(EnemyStepTest, DeathTestsInTheirOrder) {
    struct Case {
        const char* name;
        std::int32_t hitPoints;
        std::uint16_t age, mail, link;
        int kind;  // the death kind; its script runs unless 4
    };
    const Case cases[] = {
        {"hit points and timeout together", 0, 5, 0, 0, kDestroyed},
        {"half a hit point", 0x8000, 0, 0, 0, kDestroyed},
        {"timeout", 10 << 16, 5, 0, 0, kTimedOut},
        {"not yet timed out", 10 << 16, 4, 0, 0, kAlive},
        {"master ended", 10 << 16, 0, mailbit::kMasterEnded, linkflag::kFull, kEndedWithMaster},
        {"master ended, half link", 10 << 16, 0, mailbit::kMasterEnded, linkflag::kOnMasterRemoved, kAlive},
        {"master removed", 10 << 16, 0, mailbit::kMasterRemoved, linkflag::kOnMasterRemoved, kRemoved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arcade::ActvInit();
        GlobalWork.fill(0);
        arcade::Actv* task = Enemy();
        Task(task).hitPoints = c.hitPoints;
        Task(task).age = c.age;
        Task(task).mail = c.mail;
        Task(task).linkFlags = c.link;
        Frame();
        EXPECT_EQ(Task(task).deathKind, c.kind);
        if (c.kind == kAlive) {
            EXPECT_EQ(task->task[0].fn, &OnE_Sequence);
            continue;
        }
        // A removal runs no death script, so the task is gone within the same frame and there is
        // nothing more to check.
        if (c.kind == kRemoved) {
            EXPECT_FALSE(task->live());
            continue;
        }
        ASSERT_TRUE(task->live());
        // The other deaths keep the activity and turn it into a plain task, with OnD_Sequence as
        // its step. The death script does not start until the next frame, so the mark is read
        // after another Frame.
        EXPECT_EQ(Task(task).seqType, kSeqPlain);
        EXPECT_EQ(task->task[0].fn, &OnD_Sequence);
        // Deaths not caused by hits store kNoKiller. A destroyed task keeps the killer it has,
        // here still 0.
        EXPECT_EQ(Task(task).killer, c.kind > kDestroyed ? kNoKiller : 0);
        Frame();
        EXPECT_EQ(GlobalWork[0], c.kind);
        Frame(2);
        EXPECT_FALSE(task->live());
    }
}

// With a zero script address the task is removed in the frame it dies. The removal leaves the
// slot's fields in place, which is why deathKind can still be read.
TEST_F(EnemyStepTest, ADeathWithoutAScriptRemovesTheTask) {
    arcade::Actv* task = Enemy(false);
    Task(task).hitPoints = 0;
    Frame();
    EXPECT_FALSE(task->live());
    EXPECT_EQ(Task(task).deathKind, kDestroyed);
}

// Every dead player takes off the same amount, worked out from the starting value. The numbers fit
// an eighth in whole points: 80 loses 10 twice and ends at 60, whereas recomputing after the first
// cut would give 62. 9 loses 1 twice, and 7 loses nothing.
TEST_F(EnemyStepTest, PlayersDyingCutTheHitPointsFromTheValueAtTheStartOfTheStep) {
    const struct {
        std::int32_t hitPoints;
        std::int16_t dead;
        std::int32_t after;
    } cases[] = {
        {80 << 16, 2, 60 << 16}, {80 << 16, 0, 80 << 16}, {7 << 16, 3, 7 << 16}, {9 << 16, 2, 7 << 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitPoints >> 16);
        arcade::ActvInit();
        arcade::Actv* task = Enemy();
        Task(task).hitPoints = c.hitPoints;
        DeadPlayer = c.dead;
        Frame();
        EXPECT_EQ(Task(task).hitPoints, c.after);
    }
    // DeadPlayer is a global that the fixture does not reset, so a value left here would cut hit
    // points in later tests.
    DeadPlayer = 0;
}

// The step number is the age divided by DefenseDecTime, held at the last table entry. Age 35 with
// a time of 10 gives step 3 and so 103; age 1000 would give 100 and is held at step 24, which is
// 124.
TEST_F(EnemyStepTest, TheDefenceDecaysWithAge) {
    const std::int32_t savedTime = DefenseDecTime;
    DefenseDecTime = 10;
    // Each entry holds 100 plus its index, so the resulting defence tells which step was chosen.
    for (std::size_t i = 0; i < kDefenseSteps; ++i) Defense[i] = static_cast<std::int32_t>(100 + i);
    // A timeout of 0 keeps the enemy from dying of the ages set below.
    arcade::Actv* task = Enemy(true, 0);
    Task(task).age = 35;
    Frame();
    EXPECT_EQ(Task(task).age, 36);
    EXPECT_EQ(Task(task).ownDefense, 103);
    Task(task).age = 1000;
    Frame();
    EXPECT_EQ(Task(task).ownDefense, 124);
    DefenseDecTime = 0;  // no division by zero: the last step
    // Wipes the 124 of the previous frame, so the next check proves that the value was written
    // again.
    Task(task).ownDefense = 0;
    Frame();
    EXPECT_EQ(Task(task).ownDefense, 124);
    DefenseDecTime = savedTime;
}

// A candidate needs at least one hit box and a position with x from 1 to 223 and y from 1 to 319.
// The limits themselves, 0, 224 and 320, are outside.
TEST_F(EnemyStepTest, OnlyTargetableEnemiesOnTheScreenJoinTheSearchList) {
    const struct {
        std::int16_t x, y;
        bool joins;
    } cases[] = {{100, 100, true}, {223, 1, true},   {224, 100, false}, {0, 100, false},
                 {100, 0, false},  {100, 319, true}, {100, 320, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        arcade::ActvInit();
        SearchListCnt = 0;
        arcade::Actv* task = Enemy();
        Task(task).hitBoxCount = 1;
        Main(task).x = c.x << 16;
        Main(task).y = c.y << 16;
        Frame();
        EXPECT_EQ(SearchListCnt, c.joins ? 1 : 0);
        if (c.joins) {
            // The list stores handles rather than pointers, so the entry is resolved before it is
            // compared with the task.
            EXPECT_EQ(arcade::Resolve(SearchList[0]), task);
        }
        // The count was set by hand without taking a box, and removing a task releases as many
        // boxes as it counts. It goes back to zero so that no box is released that was never
        // taken.
        Task(task).hitBoxCount = 0;
    }
    // A seventeenth candidate in one frame is ignored; one without hit boxes never joins.
    arcade::ActvInit();
    SearchListCnt = 0;
    for (int i = 0; i < 18; ++i) {
        // Each call loads the image again, but the contents are the same, so the addresses held by
        // the earlier tasks stay valid.
        arcade::Actv* task = Enemy();
        Task(task).hitBoxCount = i == 0 ? 0 : 1;
        Main(task).x = 50 << 16;
        Main(task).y = 50 << 16;
    }
    Frame();
    EXPECT_EQ(SearchListCnt, 16);
    for (arcade::Actv& a : *arcade::ActvBlank) Task(&a).hitBoxCount = 0;
}

// The master's death and its removal reach the children as separate events. In the first frame the
// master dies and both children get kMasterEnded, which ends the full link. The half link holds
// through the death script's wait and ends when that script does, in the fourth frame.
TEST_F(SeqTaskTest, AChildWithTheHalfLinkOutlivesItsMastersDeathButNotItsRemoval) {
    Script s = EnemyScript();
    s.label("child").wait(1000);
    Load(s);
    arcade::Actv* master = SequenceAwake(kAwakeRoot, s.at("main"));
    master->task[0].fn = &OnE_Sequence;
    Task(master).seqType = kSeqEnemy;
    Task(master).enemyData = s.at("enemy");
    Task(master).hitPoints = 0;
    // A task becomes the child of the activity in NowActv, so the master is made current while
    // both children are created.
    arcade::NowActv = master;
    arcade::Actv* half = SequenceAwake(kSeqPlain, s.at("child"));
    arcade::Actv* full = SequenceAwake(kSeqPlain, s.at("child"));
    arcade::NowActv = nullptr;
    Task(half).linkFlags = linkflag::kOnMasterRemoved;
    Task(full).linkFlags = linkflag::kFull;
    Frame();  // the master dies and runs its death script
    EXPECT_TRUE(half->live());
    EXPECT_FALSE(full->live());
    EXPECT_EQ(Task(half).mail, mailbit::kMasterEnded);
    Frame(2);
    EXPECT_TRUE(half->live());
    Frame();  // the death script ends: the master is removed
    EXPECT_FALSE(master->live());
    EXPECT_FALSE(half->live());
}

TEST_F(SeqTaskTest, KindsChooseTheirStepsAndRecords) {
    Script s;
    s.label("main").wait(100);
    Load(s);
    const int before = arcade::AnmObjTakenCount();
    arcade::Actv* root = SequenceAwake(kAwakeRoot, s.at("main"));
    EXPECT_EQ(arcade::AnmObjTakenCount(), before + 1);
    arcade::NowActv = root;
    arcade::Actv* plain = SequenceAwake(kSeqPlain, s.at("main"));
    arcade::Actv* bomb = SequenceAwake(kSeqPlayerSide, s.at("main"));
    // A kind without a case of its own gets the same step as a player-side task, but is recorded
    // as plain.
    arcade::Actv* other = SequenceAwake(5, s.at("main"));
    arcade::Actv* layer = SequenceAwake(kSeqLayer, s.at("main"));
    arcade::NowActv = nullptr;
    EXPECT_EQ(root->parent, nullptr);
    EXPECT_EQ(plain->parent, root);
    EXPECT_EQ(root->task[0].fn, &OnD_Sequence);
    EXPECT_EQ(Task(root).seqType, kSeqPlain);
    EXPECT_GE(Task(root).object, 0);
    EXPECT_EQ(Task(root).group, -1);
    EXPECT_EQ(bomb->task[0].fn, &OnB_Sequence);
    EXPECT_EQ(Task(bomb).seqType, kSeqPlayerSide);
    EXPECT_EQ(Task(bomb).object, -1);
    EXPECT_EQ(other->task[0].fn, &OnB_Sequence);
    EXPECT_EQ(Task(other).seqType, kSeqPlain);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->task[0].fn, &OnG_Sequence);
    EXPECT_EQ(Task(layer).seqType, kSeqLayer);
    EXPECT_EQ(Task(layer).object, -1);
    // A layer task keeps the index of its background layer in thirdWord and owns no display
    // object. Dismissing the task has to give that layer back.
    EXPECT_EQ(arcade::BgMan[static_cast<std::size_t>(Task(layer).thirdWord)].inUse, 1);
    EXPECT_EQ(Main(plain).pc, s.at("main"));
    EXPECT_EQ(Main(plain).id, kMainThreadId);
    EXPECT_EQ(plain->workOwner[0], static_cast<std::int8_t>(0xFF));

    arcade::dismiss(layer);
    EXPECT_EQ(arcade::BgMan[0].inUse, 0);
    arcade::dismiss(root);                              // its display object is released
    EXPECT_EQ(arcade::AnmObjTakenCount(), before + 1);  // the plain child's is still taken
}

// With all layers taken, creation has to undo itself: the activity goes back to the pool, so
// ActvCnt is 0. The clean-up must not release a layer, because the task never got one and the
// existing ones belong to others.
TEST_F(SeqTaskTest, ALayerTaskWithoutAFreeLayerIsNotMadeAndLeavesTheLayersAlone) {
    Script s;
    s.label("main").wait(100);
    Load(s);
    for (int i = 0; i < arcade::kBgLayers; ++i) ASSERT_EQ(arcade::BgNew(0, 0, 0, 0, 0, 0, 0), i);
    EXPECT_EQ(SequenceAwake(kSeqLayer, s.at("main")), nullptr);
    EXPECT_TRUE(Reported("BG Awake Error"));
    for (const arcade::BgLayer& layer : arcade::BgMan) EXPECT_EQ(layer.inUse, 1);
    EXPECT_EQ(arcade::ActvCnt, 0);
}

TEST_F(SeqTaskTest, AKindThreeTaskRunsTheEndScriptItIsAskedFor) {
    Script s;
    s.label("main").wait(100);
    // Four words come before the two end script addresses, the first being the record's kind, 3.
    // The request number picks the address: 1 runs end1 and 2 runs end2.
    s.label("record").word(3).word(0).word(0).word(0).ref("end1").ref("end2").word(0);
    s.label("end1");
    Mark(s, 0, 1);
    s.wait(100).label("end2");
    Mark(s, 0, 2);
    s.wait(100);
    // The request number is also the value its end script writes, so it serves as the expected
    // mark below.
    for (const int request : {kEndRequestHit, kEndRequestBombHit}) {
        SCOPED_TRACE(request);
        arcade::ActvInit();
        GlobalWork.fill(0);
        Load(s);
        arcade::Actv* task = SequenceAwake(kSeqPlayerSide, s.at("main"));
        Task(task).enemyData = s.at("record");
        // The request shares thirdWord with a flag bit that says one is pending. The next step
        // turns the task into a plain one, and the end script runs in the frame after that.
        Task(task).thirdWord = static_cast<std::int16_t>(request | kEndRequestBit);
        Frame();
        EXPECT_EQ(task->task[0].fn, &OnD_Sequence);
        Frame();
        EXPECT_EQ(GlobalWork[0], request);
    }
}

// The right limit is 224 + 32 = 256 and the task moves 1 pixel a frame from 250. After six frames
// it stands on the limit and still lives; the seventh takes it to 257 and removes it.
TEST_F(SeqTaskTest, TheOutAreaRemovesATaskOnceItIsPassed) {
    Script s;
    s.label("main")
        .op("OutAreaSetCode", {0x20202020})
        .op("AngleSetCode", {64})
        .op("SpeedSetCode", {16})
        .wait(1000);
    arcade::Actv* task = Start(s);
    Main(task).x = 250 << 16;
    Main(task).y = 100 << 16;
    Frame(6);
    ASSERT_TRUE(task->live());
    EXPECT_EQ(Task(task).x, 256);
    Frame();
    EXPECT_FALSE(task->live());
    EXPECT_EQ(Task(task).deathKind, kRemoved);
}

// Speed 48 is 3 pixels a frame and angle 0 points toward +y, so y goes from 20 to 23 and then 26.
// The display object gets the whole-pixel position in the same frame.
TEST_F(SeqTaskTest, TheMoveCountsTheFramesDisplacementAndPlacesTheObject) {
    Script s;
    s.label("main").op("AngleSetCode", {0}).op("SpeedSetCode", {48}).wait(1000);
    arcade::Actv* task = Start(s);
    Main(task).x = 10 << 16;
    Main(task).y = 20 << 16;
    Frame();
    EXPECT_EQ(Task(task).y, 23);
    EXPECT_EQ(Task(task).dy, 23);  // from the zeroed start
    Frame();
    EXPECT_EQ(Task(task).y, 26);
    EXPECT_EQ(Task(task).dy, 3);
    EXPECT_EQ(Task(task).dx, 0);
    EXPECT_EQ(arcade::AnmObjBuf[Task(task).object].x, 10);
    EXPECT_EQ(arcade::AnmObjBuf[Task(task).object].y, 26);
}

// The leader enters itself as sync source 1, and the follower adds the leader's x displacement
// scaled by 0x8000, one half in 16.16. The leader is made first, so its entry exists when the
// follower's first step looks for it. Three frames of half of 2 pixels give 3.
TEST_F(SeqTaskTest, ThreadsFollowTheirSource) {
    Script s;
    s.label("leader").op("SetSyncPtrCode", {1}).op("AngleSetCode", {64}).op("SpeedSetCode", {32}).wait(1000);
    s.label("follower").op("SyncParamSetCode", {kMoveFollowDx, 1, 0x8000}).wait(1000);
    Load(s);
    SequenceAwake(kAwakeRoot, s.at("leader"));
    arcade::Actv* follower = SequenceAwake(kAwakeRoot, s.at("follower"));
    Frame(3);
    // The leader moves 2 pixels a frame; the follower half of it.
    EXPECT_EQ(Main(follower).x, 3 << 16);
}

TEST_F(SeqTaskTest, ARemovedTaskFreesItsHitBoxesAndNoMoreThanEight) {
    HitManagerInit();
    Script s;
    s.label("main").wait(100);
    arcade::Actv* task = Start(s);
    for (int i = 0; i < kTaskHitBoxes; ++i)
        Task(task).hitBoxes[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(HitAwake());
    // The count claims more boxes than the array holds. Releasing must stop at eight, since
    // reading further would run past hitBoxes and free numbers that are not boxes of this task.
    Task(task).hitBoxCount = 12;  // a list is cut at eight
    ASSERT_EQ(HitBlankPtr, kTaskHitBoxes);
    arcade::dismiss(task);
    EXPECT_EQ(HitBlankPtr, 0);
    EXPECT_EQ(Task(task).hitBoxCount, 0);
}

TEST_F(SeqTaskTest, LockOnLists) {
    Script s;
    s.label("main").wait(100);
    Load(s);
    std::array<arcade::Actv*, 3> tasks{};
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i] = SequenceAwake(kAwakeRoot, s.at("main"));
        SearchPrevList[i] = arcade::HandleOf(tasks[i]);
    }
    // The list already holds three handles but its count is still 0, so the count decides and
    // there is nothing to lock on to.
    EXPECT_EQ(GetNewSearch(), -1);
    SearchPrevListCnt = 3;
    NowLockPoint = 0;
    // The lock point advances before it is used and wraps at the count, so starting from 0 the
    // results are 1, 2 and then 0.
    EXPECT_EQ(GetNewSearch(), 1);
    EXPECT_EQ(GetNewSearch(), 2);
    EXPECT_EQ(GetNewSearch(), 0);
    const arcade::ActvHandle third = arcade::HandleOf(tasks[2]);
    // The second argument is the highest index to look at. The third task sits at index 2, so it
    // is found from 15 but not from 1, while the first task, at index 0, is found from 1.
    EXPECT_EQ(CheckSearch(third, 15), 2);
    EXPECT_EQ(CheckSearch(third, 1), -1);
    EXPECT_EQ(CheckSearch(arcade::HandleOf(tasks[0]), 1), 0);
    EXPECT_EQ(CheckSearch(third, -1), -1);  // no index yet: nothing found, nothing reported
    // Checked before the next call, because index 16 lies past the last of the sixteen entries and
    // is meant to add a report.
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(CheckSearch(third, 16), -1);
    EXPECT_TRUE(Reported("List No Illegal"));
}

}  // namespace
}  // namespace game::seqtest
