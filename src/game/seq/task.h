// Script tasks: every enemy, stage timeline, screen script and many player-side effects (bombs, charge
// shots) are byte-code scripts run by a script task. A script task is an activity whose slot-0 task is one
// of four per-frame steps chosen by its kind. It keeps the script's state (position, hit points, mails,
// registers) in the activity's own work (SeqTask) and up to four threads of execution, each a SeqCtrl in
// one of the activity's work areas (area 0 the main thread). The activity's parent is the task's master
// (the task that was running when it was made), its children the tasks it made. Also the groups, the sync
// entries and the lock-on lists, which name tasks by activity handle so that a task gone reads as null.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "arcade/actv.h"
#include "arcade/fixed.h"
#include "arcade/image.h"

namespace game {

inline constexpr std::size_t kLocalWork = 24;
inline constexpr std::size_t kGlobalWork = 24;
inline constexpr std::size_t kGroups = 16;
inline constexpr std::size_t kSyncSeqs = 16;
inline constexpr std::size_t kSearchList = 16;
inline constexpr int kThreads = arcade::kWorkAreas;  // the main thread and up to three extra threads
inline constexpr int kCallDepth = 4;
inline constexpr int kTaskHitBoxes = 8;  // a task's hit-box list is cut here
inline constexpr int kMainThreadSlot = 0;

// SeqType values.
enum SeqTypeValue : std::uint16_t {
    kSeqCleanedUp = 0,
    kSeqEnemy = 1,
    kSeqPlain = 2,
    kSeqPlayerSide = 3,  // a player-side shot sequence (bombs); also hostile bombs
    kSeqLayer = 4,       // attached to its own tile-map layer
    kSeqSpeedTable = 16,
    kSeqEnemyAlias = 48,  // treated like 1
    kSeqHelper = 64,      // an enemy without rank-dependent hit points or defence decay
};

// SequenceAwake types beside the SeqType values above.
inline constexpr int kAwakeRoot = -1;       // a root task (no master), as the stage schedule makes
inline constexpr int kAwakePlayerSide = 0;  // bombs, charge shots and options of the players

// SeqTask::mail.
namespace mailbit {
inline constexpr std::uint16_t kScriptMails = 0x00FF;  // set by the mail operations, tested by the mail jump
inline constexpr std::uint16_t kMasterEnded = 0x0100;  // the master ended normally or died (kinds 1-3)
inline constexpr std::uint16_t kMasterRemoved =
    0x0200;  // the master was removed, or lost under a damage link
}  // namespace mailbit

// SeqTask::linkFlags: which master signals end this task (the same bits as the mails).
namespace linkflag {
inline constexpr std::uint16_t kOnMasterEnded = mailbit::kMasterEnded;
inline constexpr std::uint16_t kOnMasterRemoved = mailbit::kMasterRemoved;  // the damage link, half
inline constexpr std::uint16_t kFull = kOnMasterEnded | kOnMasterRemoved;   // the damage link, full
}  // namespace linkflag

// SeqTask::taskFlags.
inline constexpr std::uint16_t kRemoveOutside = 0x0001;  // remove the task when it leaves the out area

enum DeathKind : std::uint8_t {
    kAlive = 0,
    kDestroyed = 1,
    kTimedOut = 2,
    kEndedWithMaster = 3,
    kRemoved = 4,
};

inline constexpr std::uint8_t kNoKiller = 3;  // the killer of a death of kind 2, 3 or 4

// SeqTask::thirdWord of a kind-3 task: the end request, bit 15 kept.
inline constexpr std::int16_t kEndRequestBit = static_cast<std::int16_t>(0x8000);
inline constexpr std::int16_t kEndRequestHit = 1;
inline constexpr std::int16_t kEndRequestBombHit = 2;

struct OutArea {
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;
};

// The script task record, in the activity's own work (zeroed at creation).
struct SeqTask {
    // Work area of the current thread: the main thread's (0) except while an extra thread or a parallel
    // section runs.
    std::int8_t thread;
    std::uint16_t mail;
    std::uint16_t seqType;      // a SeqTypeValue
    std::uint16_t linkFlags;    // linkflag bits
    std::int16_t frameOffsetX;  // during a frame the sum of the extra threads' positions; zeroed after
    std::int16_t frameOffsetY;
    std::int16_t x;   // pixels, 0-224 across
    std::int16_t y;   // pixels, upward from the bottom edge
    std::int16_t dx;  // how far the task moved this frame
    std::int16_t dy;
    std::int16_t snapshotDx;  // dx, dy after the last move
    std::int16_t snapshotDy;
    arcade::ImageAddress animData;
    OutArea outArea;
    std::int16_t object;  // display object; −1 none
    std::int16_t group;   // 0-15, −1 none
    arcade::ImageAddress itemData;
    std::uint16_t taskFlags;
    // Kind 4: its tile-map layer; kinds 1 and 64: the starting hit points; kind 3: the end request.
    std::int16_t thirdWord;
    arcade::Fixed hitPoints;         // the integer part is the hit points
    arcade::ImageAddress enemyData;  // EnemyDt, or the kind-3 record; 0 for plain tasks
    std::uint16_t age;               // frames counted while enemy data is set
    std::int16_t taskParam;
    std::int32_t taskLong;
    std::uint8_t deathKind;  // a DeathKind
    std::uint8_t killer;     // player credited with the kill
    std::int16_t taskFlag;
    std::int32_t chargeDefense;
    std::int32_t bombDefense;
    std::int32_t ownDefense;
    std::uint32_t startTime;  // SystemTimer at creation
    std::uint8_t hitBoxCount;
    // The player last chosen by the turn-to-player operations, as its number + 1; 0 none.
    std::uint8_t target;
    std::array<std::int16_t, kTaskHitBoxes> hitBoxes;
    // The task's script registers. A register that names a task holds its handle (ActvHandle::word).
    std::array<std::int32_t, kLocalWork> LocalWork;
};
static_assert(arcade::kFitsStorage<SeqTask, arcade::kOwnWorkBytes>);

// SeqCtrl::flags.
namespace threadflag {
inline constexpr std::uint16_t kKillable = 0x0001;  // the extra-thread kill and restart act on it
inline constexpr std::uint16_t kHalted = 0x0002;    // the script does not advance; the thread still moves
inline constexpr std::uint16_t kSectionJumpsOff = 0x0004;  // jumps inside parallel sections are ignored
inline constexpr std::uint16_t kMailJumped = 0x0008;       // mail-jumped this frame
}  // namespace threadflag

enum MoveMode : std::int16_t {
    kMoveFree = 0,
    kMoveFollowDy = 1,
    kMoveFollowDx = 2,
    kMoveFollowBoth = 3,
};

inline constexpr std::int16_t kSyncMaster = -1;  // SeqCtrl::syncNumber: follow the master
inline constexpr std::int16_t kThreadFree = 0;   // SeqCtrl::id
inline constexpr std::int16_t kMainThreadId = 1;

// One thread of a script task, in one work area.
struct SeqCtrl {
    std::array<arcade::ImageAddress, kCallDepth> callStack;  // return addresses
    arcade::ImageAddress pc;  // next word to fetch; 0 once the task was removed
    std::int16_t nest;        // call depth 0-4
    std::int16_t wait;        // frames still to wait
    std::int16_t loopCounter;
    std::uint16_t flags;  // threadflag bits
    arcade::Fixed x;      // 16.16 position (an extra thread's is an offset to the main thread's)
    arcade::Fixed y;
    arcade::Fixed vx;  // per frame
    arcade::Fixed vy;
    arcade::Fixed speed;
    std::int16_t angle;  // 0-255 used: 0 up (+y), 64 toward +x
    std::int16_t id;     // kThreadFree, kMainThreadId, else the extra thread's id
    std::int16_t slot;   // its work area, 0-3
    std::int16_t moveMode;
    std::int16_t syncNumber;  // kSyncMaster, or an entry of SyncSeq
    std::uint16_t suspend;    // frames the halt lasts; 0 until released
    arcade::Fixed followFactor;
    arcade::ImageAddress mark;  // start of a parallel section; 0 none
};
static_assert(arcade::kFitsStorage<SeqCtrl, arcade::kWorkAreaWords * sizeof(std::uint32_t)>);

inline SeqTask& TaskOf(arcade::Actv& actv) { return actv.own<SeqTask>(); }
inline SeqCtrl& ThreadOf(arcade::Actv& actv, int slot) {
    return actv.work[static_cast<std::size_t>(slot)].as<SeqCtrl>();
}
inline SeqCtrl& CurrentThread(arcade::Actv& actv) { return ThreadOf(actv, TaskOf(actv).thread); }
inline int TargetOf(const SeqTask& task) { return static_cast<int>(task.target) - 1; }  // −1 none
inline void SetTarget(SeqTask& task, int player) { task.target = static_cast<std::uint8_t>(player + 1); }
// The running task (NowActv) and its current thread.
inline SeqTask& NowTask() { return TaskOf(*arcade::NowActv); }
inline SeqCtrl& NowThread() { return CurrentThread(*arcade::NowActv); }

// EnemyDt, the enemy record (big-endian).
namespace enemydt {
inline constexpr arcade::ImageAddress kDeathScript1 = 0;  // by death kind 1-3; 0 none
inline constexpr arcade::ImageAddress kDeathScript2 = 4;
inline constexpr arcade::ImageAddress kDeathScript3 = 8;
inline constexpr arcade::ImageAddress kHitPoints = 12;  // four 16-bit values by EnemyRank
inline constexpr arcade::ImageAddress kPoints = 20;
inline constexpr arcade::ImageAddress kTimeout = 22;  // frames; 0 none
}  // namespace enemydt

// The record of a kind-3 task (a bomb or shot sequence), big-endian.
namespace bombdt {
inline constexpr arcade::ImageAddress kStrength = 0;  // the launching character 1-6; 7 or more hostile
inline constexpr arcade::ImageAddress kEndRequest = 2;
inline constexpr arcade::ImageAddress kDamage = 4;  // 16.16
inline constexpr arcade::ImageAddress kEndScript1 = 8;
inline constexpr arcade::ImageAddress kEndScript2 = 12;
inline constexpr arcade::ImageAddress kAttackKind = 16;  // a ShotKind
inline constexpr std::int16_t kFirstHostile = 7;
}  // namespace bombdt

extern std::array<std::int32_t, kGroups> Group;                 // live members per group
extern std::array<arcade::ActvHandle, kSyncSeqs> SyncSeq;       // follow sources and sync targets
extern std::array<arcade::ActvHandle, kSearchList> SearchList;  // targetable enemies seen this frame
extern std::int16_t SearchListCnt;
extern std::array<arcade::ActvHandle, kSearchList> SearchPrevList;  // last frame's, for lock-on
extern std::int16_t SearchPrevListCnt;
extern std::uint16_t NowLockPoint;                        // rotating index into SearchPrevList
extern std::array<std::int32_t, kGlobalWork> GlobalWork;  // registers shared by all scripts

// The task descriptors by kind.
extern const arcade::ActvEntry E_Sequence;  // enemies, kinds 1 and 64
extern const arcade::ActvEntry D_Sequence;  // plain tasks
extern const arcade::ActvEntry G_Sequence;  // attached to a tile-map layer
extern const arcade::ActvEntry B_Sequence;  // kind 3

// A new task running `script` from its first word, under NowActv unless type < 0; null when none was made.
arcade::Actv* SequenceAwake(int type, arcade::ImageAddress script);
// Turns the running task into a plain task running `script` (a death or end script).
void SequenceClear(arcade::ImageAddress script);
void RemoveSequence();
void RemoveBgSequence();
// Signals the running task's children that it ends.
void RemoveSysSequence();
void OnE_Sequence();
void OnD_Sequence();
void OnG_Sequence();
void OnB_Sequence();
// An extra thread's step; its work area is the task's parameter 2.
void OnSub_Sequence();
// A parallel section, run once a frame: parameters (section start, section end, thread's work area); a
// jump out of the section sets the last to −1.
void JumpTask();
void InitE_Sequence();
void InitD_Sequence();
void InitG_Sequence();
void InitB_Sequence();
void InitSub_Sequence();
// The main thread's movement in a task's step.
void move();
// All 16 Group counters to 0.
void SeqInit();
// vx, vy from the speed and angle of the running thread, or of the given one.
void SeqCalcSpeedVector();
void CalcSpeedVector(SeqCtrl& thread);
// Next lock-on index; −1 when SearchPrevList is empty.
int GetNewSearch();
// Index of `task` in SearchPrevList searched down from min(n, count − 1); −1 when absent.
int CheckSearch(arcade::ActvHandle task, int n);

}  // namespace game
