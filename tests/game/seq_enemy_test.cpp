// The enemy operations: enemy data by rank, hit boxes and a full pool, the kill's points, spawning with a
// full activity pool, the damage sync, faults that consume their operands, and the stage end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "arcade/anmobj.h"
#include "game/hit.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/rank.h"
#include "game/seq/enemy.h"
#include "game/seq/task.h"
#include "game/stage.h"
#include "seq_script.h"
#include "storage/records.h"

namespace game::seqtest {
namespace {

// Fixture that resets the state shared by enemies, hit boxes, players and the stage before each
// test. The operations write to these globals, so a count or score left by one test would
// otherwise change what the next one sees.
class EnemyTest : public SeqWorld {
  protected:
    void SetUp() override {
        SeqWorld::SetUp();
        HitManagerInit();
        Player.fill(_player{});
        // Player1 and Player2 point into the Player array, so a test may set a field through
        // either name and the operations see the same player.
        Player1 = &Player[0];
        Player2 = &Player[1];
        multiMode = 0;
        // Difficulty 2 is the setting at which a kill is worth its full listed points.
        difficultyMode = 2;
        EnemyRank = 0;
        NowStage = 0;
        StageAwakeEnemy.fill(0);
        StageHitEnemy.fill(0);
        StageEnd = 0;
    }
    // Multiplayer mode is a global that outlives the fixture, so it is switched off again for
    // whatever test runs next.
    void TearDown() override {
        multiMode = 0;
        SeqWorld::TearDown();
    }
};

// Puts 7 in GlobalWork[0] if the script position is right after the preceding operation, even when
// that operation failed.
Script& Marker(Script& s) {
    return s.op("CalcWorkCode", {Calc(kCalcSet, kValueGlobal, kValueImmediate), 0, 7});
}

// An EnemyDt: no death scripts, hit points by rank, points, no time-out.
Script& EnemyData(Script& s, std::vector<int> hitPoints, int points) {
    // Six zero words come first, then one hit point word per rank. The list must hold four values:
    // with fewer, the points word would move into a rank's place.
    s.label("edt").word(0).word(0).word(0).word(0).word(0).word(0);
    for (int h : hitPoints) s.word(h);
    return s.word(points).word(0);
}

// A hit-box list of `count` records (the count read from the first).
Script& HitList(Script& s, int count, int records) {
    s.label("boxes");
    // Each record is four words: x offset, y offset, flags over width, count over height. 0x0204
    // means flags 2 and width 4, and a count of 3 gives 0x0308, height 8. The offsets vary with k
    // so that a record read twice or skipped is noticed.
    for (int k = 0; k < records; ++k) s.word(10 * k).word(-k).word(0x0204).word(count << 8 | 8);
    return s;
}

// The operation turns a plain task into an enemy, picks the hit points by EnemyRank and swaps the
// task's handler. Rank 2, for example, selects the third value, 30.
TEST_F(EnemyTest, EnemyDataTakesTheHitPointsOfTheRank) {
    for (int rank = 0; rank < 4; ++rank) {
        EnemyRank = static_cast<std::int16_t>(rank);
        Script s;
        s.label("main").op("SetDtCode", {"edt", 1}).wait(100);
        EnemyData(s, {10, 20, 30, 40}, 100);
        arcade::Actv* task = Start(s);
        Frame();
        const SeqTask& t = Task(task);
        EXPECT_EQ(t.seqType, kSeqEnemy);
        EXPECT_EQ(t.thirdWord, 10 * (rank + 1));
        // The remaining hit points are kept with 16 fraction bits, so 30 is stored as 30 << 16,
        // while thirdWord keeps the plain number.
        EXPECT_EQ(t.hitPoints, (10 * (rank + 1)) << 16);
        // The old handler must be gone as well as the new one present; otherwise both would run on
        // the task.
        EXPECT_EQ(arcade::ActvChkTask(task, &OnD_Sequence), nullptr);
        EXPECT_NE(arcade::ActvChkTask(task, &OnE_Sequence), nullptr);
        arcade::dismiss(task);
    }
    // The counter is not cleared between ranks, so four conversions must add up to four.
    EXPECT_EQ(StageAwakeEnemy[0], 4);
}

TEST_F(EnemyTest, PlayerSideDataKeepsTheObjectAsAShotLikeOne) {
    Script s;
    s.label("main").op("SetDtCode", {"bdt", 2}).wait(100);
    s.label("bdt").word(1).word(5).word(0).word(0);
    arcade::Actv* task = Start(s);
    // Read before the first frame, because SetDtCode runs in it and the test needs the index from
    // before the change. The same slot must survive, with only its state switched.
    const int object = Task(task).object;
    ASSERT_GE(object, 0);
    Frame();
    const SeqTask& t = Task(task);
    EXPECT_EQ(t.seqType, kSeqPlayerSide);
    EXPECT_EQ(t.thirdWord, 5);
    EXPECT_EQ(t.object, object);
    EXPECT_EQ(arcade::AnmObjBuf[object].state, arcade::kObjOwnStill);
    EXPECT_NE(arcade::ActvChkTask(task, &OnB_Sequence), nullptr);
}

// A list of three takes three boxes, or two if only two are free, and a pool that runs dry is not
// reported. A count of nine is reported and stops at the eight a task can hold; a count of zero is
// reported and takes none.
TEST_F(EnemyTest, HitBoxesFollowTheListAndAFullPoolKeepsWhatWasTaken) {
    struct Case {
        int count;      // the list's own count
        int freeBoxes;  // boxes left in the pool
        int expected;   // boxes the task ends with
        bool reported;
    };
    const Case cases[] = {
        {3, kHitBoxes, 3, false}, {3, 2, 2, false}, {9, kHitBoxes, 8, true}, {0, kHitBoxes, 0, true}};
    for (const Case& c : cases) {
        // Refills the pool, which the previous case may have used up.
        HitManagerInit();
        reports_.clear();
        // Takes boxes until just freeBoxes remain; with freeBoxes equal to kHitBoxes the loop does
        // nothing.
        for (int k = 0; k < kHitBoxes - c.freeBoxes; ++k) HitAwake();
        Script s;
        s.label("main").op("SetHitAreaCode", {"boxes"});
        Marker(s).wait(100);
        // Nine records are laid down whatever the count says, so even the count of nine reads real
        // records.
        HitList(s, c.count, 9);
        GlobalWork[0] = 0;
        arcade::Actv* task = Start(s);
        Frame();
        const SeqTask& t = Task(task);
        EXPECT_EQ(t.hitBoxCount, c.expected) << "count " << c.count;
        EXPECT_EQ(Reported("HitArea No Illegal"), c.reported);
        EXPECT_EQ(GlobalWork[0], 7);
        for (int k = 0; k < t.hitBoxCount; ++k) {
            // The task stores indexes into HitBuf, not the boxes themselves.
            const HitEntry& e = HitBuf[static_cast<std::size_t>(t.hitBoxes[static_cast<std::size_t>(k)])];
            EXPECT_EQ(e.offsetX, 10 * k);
            EXPECT_EQ(e.offsetY, -k);
            EXPECT_EQ(e.width, 4);
            EXPECT_EQ(e.height, 8);
            EXPECT_EQ(e.flags, 2);
            // All boxes of one task share a group number, which is the index of the first box
            // taken.
            EXPECT_EQ(e.group, t.hitBoxes[0]);
            EXPECT_EQ(e.action, &HitActD);
            EXPECT_EQ(e.owner.task, arcade::HandleOf(task));
        }
        arcade::dismiss(task);
    }
}

// HitBlankPtr rises with each box taken. Setting the same list twice must leave it at 3, since 6
// would mean that the first three boxes were never returned.
TEST_F(EnemyTest, SettingNewBoxesFreesTheOldOnes) {
    Script s;
    s.label("main").op("SetHitAreaCode", {"boxes"}).wait(1).op("SetHitAreaCode", {"boxes"}).wait(1);
    // A zero operand in place of a list address frees the boxes without taking new ones, which
    // brings the count back to 0.
    s.op("SetHitAreaCode", {std::int64_t{0}}).wait(100);
    HitList(s, 3, 3);
    Start(s);
    Frame();
    EXPECT_EQ(HitBlankPtr, 3);
    Frame();
    EXPECT_EQ(HitBlankPtr, 3);
    Frame();
    EXPECT_EQ(HitBlankPtr, 0);
}

// The listed 1000 points become 250, 500, 1000 or 1500 for difficulties 0 to 3, and 500 in
// multiplayer even at difficulty 3. Killers 0 and 1 both score for Player1 here; killer 2 or a
// time-out scores nothing.
TEST_F(EnemyTest, TheKillScoresByDifficultyOnlyForAPlayersDestruction) {
    struct Case {
        int multi;
        int difficulty;
        std::uint8_t deathKind;
        std::uint8_t killer;
        std::int32_t before;
        std::int32_t after;
        bool awarded;
    };
    // In the sixth row 99,999,850 + 1000 passes eight digits, so the score becomes 99,999,9
    // followed by the sum's last two digits, 50.
    const Case cases[] = {
        {0, 0, kDestroyed, 0, 0, 250, true},
        {0, 1, kDestroyed, 1, 0, 500, true},
        {0, 2, kDestroyed, 0, 0, 1000, true},
        {0, 3, kDestroyed, 0, 0, 1500, true},
        {1, 3, kDestroyed, 0, 0, 500, true},
        {0, 2, kDestroyed, 0, 99'999'850, 99'999'950, true},
        {0, 2, kDestroyed, 0, 99'999'950, 99'999'950, true},  // capped, the last two digits kept
        {0, 2, kDestroyed, 2, 0, 0, false},
        {0, 2, kTimedOut, kNoKiller, 0, 0, false},
    };
    for (const Case& c : cases) {
        multiMode = c.multi;
        difficultyMode = c.difficulty;
        Player1->lives = 1;
        Player1->score = c.before;
        StageHitEnemy[0] = 0;
        Script s;
        s.label("main").op("ScoreAddCode").wait(100);
        EnemyData(s, {1, 1, 1, 1}, 1000);
        arcade::Actv* task = Start(s);
        // These fields are written straight into the task, after it is created and before its
        // first frame, because ScoreAddCode reads them in that frame.
        Task(task).enemyData = s.at("edt");
        Task(task).deathKind = c.deathKind;
        Task(task).killer = c.killer;
        Frame();
        EXPECT_EQ(Player1->score, c.after) << "difficulty " << c.difficulty << " killer " << int{c.killer};
        // The stage's kill counter follows the award and not the change in score, so it also rises
        // when the score is already at its cap.
        EXPECT_EQ(StageHitEnemy[0], c.awarded ? 1 : 0);
        arcade::dismiss(task);
    }
}

// The spawn has four operands: kind, script address and two offsets. When no activity can be had,
// all of them must still be skipped or the marker would not run.
TEST_F(EnemyTest, SpawningWithNoFreeActivityStillSkipsTheOffsets) {
    Script s;
    s.label("main").op("SeqNewActPCode", {2, "child", 5, 6});
    Marker(s).wait(100);
    s.label("child").wait(100);
    arcade::Actv* parent = Start(s);
    // The parent is started first, then the pool is drained until Summon returns null, so the
    // spawn in the frame below finds nothing free.
    std::vector<arcade::Actv*> filler;
    while (arcade::Actv* a = arcade::Summon(D_Sequence, nullptr)) filler.push_back(a);
    Frame();
    EXPECT_EQ(GlobalWork[0], 7);
    EXPECT_EQ(parent->lastChild, nullptr);
}

// The offset is added to the parent's own position: 50 + 5 = 55 and 60 - 6 = 54. The child's main
// thread holds the same point with 16 fraction bits.
TEST_F(EnemyTest, SpawningPlacesTheChildAtTheOffset) {
    Script s;
    s.label("main").op("AppearPointCode", {50, 60}).op("SeqNewActPCode", {2, "child", 5, -6}).wait(100);
    s.label("child").wait(100);
    arcade::Actv* parent = Start(s);
    Frame();
    arcade::Actv* child = parent->lastChild;
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Task(child).x, 55);
    EXPECT_EQ(Task(child).y, 54);
    EXPECT_EQ(Main(child).x, 55 << 16);
    EXPECT_EQ(Main(child).y, 54 << 16);
}

// The child is linked to its master and then copies the master's flash state each frame while the
// master lives.
TEST_F(EnemyTest, DamageSyncCopiesTheMastersFlashAndSignalsItsLoss) {
    Script s;
    s.label("main").op("SetNewActCode", {2, "child"}).wait(100);
    s.label("child").op("DmgLinkHalfSetCode").op("DmgSyncStartCode").wait(100);
    arcade::Actv* master = Start(s);
    Frame();
    arcade::Actv* child = master->lastChild;
    ASSERT_NE(child, nullptr);
    arcade::AnmObj& from = arcade::AnmObjBuf[Task(master).object];
    arcade::AnmObj& obj = arcade::AnmObjBuf[Task(child).object];
    // Set after the first frame, when both objects exist. The master's 0x7003 joins the child's
    // own 0x0F30 to give 0x7F33, so the child's unrelated bits survive.
    from.flashCount = -5;
    from.flags = 0x7003;
    obj.flags = 0x0F30;
    Frame();
    // Compared with the master's current count instead of -5, so the check holds even if the frame
    // itself moves that count.
    EXPECT_EQ(obj.flashCount, from.flashCount);
    EXPECT_EQ(obj.flags, 0x7F33);
    EXPECT_EQ(Task(child).mail & mailbit::kMasterRemoved, 0);
}

// Neither task has a master. The linked one gets the master-removed mail and no report; the other
// gets the report and no mail.
TEST_F(EnemyTest, DamageSyncWithoutAMasterEndsALinkedTaskOrIsReported) {
    for (const bool linked : {true, false}) {
        reports_.clear();
        Script s;
        s.label("main");
        if (linked) s.op("DmgLinkHalfSetCode");
        s.op("DmgSyncStartCode").wait(100);
        arcade::Actv* task = Start(s);
        Frame(2);
        EXPECT_EQ((Task(task).mail & mailbit::kMasterRemoved) != 0, linked);
        EXPECT_EQ(Reported("Master doesn't exist"), !linked);
        arcade::dismiss(task);
    }
}

// The task starts as kSeqPlayerSide, and that is what makes JikiSpeedSetCode and SetDtCode fail;
// the remaining rows fail on an operand. The type must be the same afterwards.
TEST_F(EnemyTest, FaultsConsumeTheirOperandsAndChangeNothing) {
    struct Case {
        std::string op;
        std::vector<Arg> args;
        std::string report;
    };
    const std::vector<Case> cases = {
        {"ShellEraseCode", {7}, "Erase Anim Type is Illegal"},
        {"BombSealer", {24, 1}, "LocalWork No is too big"},
        {"SeqShotCode", {"main", 24, 0, 0, 0}, "Set WorkNo is too big"},
        {"SubShotCountDecCode", {2}, "Set PlayerNo is too big"},
        {"JikiSpeedSetCode", {1, 2, 3, 4}, "Non Execute Code in This SeqType"},
        {"SetDtCode", {"main", 1}, "Already not D_Sequence"},
        {"ManyPieceCode", {0, 0, 0, 1}, "Piece Table is NULL"},
    };
    for (const Case& c : cases) {
        reports_.clear();
        GlobalWork[0] = 0;
        Script s;
        s.label("main");
        // Branches on the operand count. The default branch indexes args[4], so a new row with
        // another count needs its own case.
        switch (c.args.size()) {
            case 1:
                s.op(c.op, {c.args[0]});
                break;
            case 2:
                s.op(c.op, {c.args[0], c.args[1]});
                break;
            case 4:
                s.op(c.op, {c.args[0], c.args[1], c.args[2], c.args[3]});
                break;
            default:
                s.op(c.op, {c.args[0], c.args[1], c.args[2], c.args[3], c.args[4]});
                break;
        }
        Marker(s).wait(100);
        arcade::Actv* task = Start(s, "main", kSeqPlayerSide);
        Frame();
        EXPECT_TRUE(Reported(c.report)) << c.op;
        EXPECT_EQ(GlobalWork[0], 7) << c.op << " did not consume its operands";
        EXPECT_EQ(Task(task).seqType, kSeqPlayerSide) << c.op;
        EXPECT_EQ(Player[0].control, 0);
        arcade::dismiss(task);
    }
}

// Both counters start at 3 and only the named one may drop to 2, which shows that the operand
// selects the player and not the task's owner. Numbers 0 and 1 are valid and must not be reported.
TEST_F(EnemyTest, SubShotCountDecGivesBackTheNamedPlayersShot) {
    for (const int player : {0, 1}) {
        Player[0].subShotsOnScreen = 3;
        Player[1].subShotsOnScreen = 3;
        Script s;
        s.label("main");
        s.op("SubShotCountDecCode", {player}).wait(100);
        arcade::Actv* task = Start(s, "main", kSeqPlayerSide);
        Frame();
        EXPECT_EQ(Player[static_cast<std::size_t>(player)].subShotsOnScreen, 2) << player;
        EXPECT_EQ(Player[static_cast<std::size_t>(1 - player)].subShotsOnScreen, 3) << player;
        EXPECT_TRUE(reports_.empty());
        arcade::dismiss(task);
    }
}

// StageEndCode runs twice, at times 1234 and 2000. A finish time of 0 counts as not finished yet,
// so the first run stores 1234 and the second leaves it alone.
TEST_F(EnemyTest, StageEndInMultiplayerKeepsTheFirstFinishTime) {
    multiMode = 1;
    // Non-zero values, so that the clearing done by the stage end can be seen.
    multiAction = 5;
    multiAlive = 6;
    GameTimer = 1234;
    storage::multiHero[0].finishTime = 0;
    Script s;
    s.label("main").op("StageEndCode").wait(1).op("StageEndCode").wait(100);
    Start(s);
    Frame();
    EXPECT_EQ(StageEnd, 1);
    EXPECT_EQ(multiAction, 0);
    EXPECT_EQ(multiAlive, 0);
    EXPECT_EQ(storage::multiHero[0].finishTime, 1234);
    GameTimer = 2000;
    Frame();
    EXPECT_EQ(storage::multiHero[0].finishTime, 1234);
}

}  // namespace
}  // namespace game::seqtest
