/*
 * Script operations here read their operands from the running thread, then act on the current task
 * or pass the values to the fire, item, effect and sound functions. The operands are read before
 * any early return, so a refused operation still leaves the script at the next one. SetDtCode
 * turns a plain task into an enemy, a player-side object or a helper, and SetHitAreaCode chooses
 * the boxes' hit action from the resulting type, so the data has to be set before the boxes.
 * Damage links work through matching bits in the task's mail and linkFlags words, which
 * DmgSyncTask tests when the master is gone.
 */
#include "game/seq/enemy.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/image.h"
#include "arcade/random.h"
#include "arcade/sound.h"
#include "game/fire.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/item.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/rank.h"
#include "game/seq/code.h"
#include "game/seq/run.h"
#include "game/seq/task.h"
#include "game/shot.h"
#include "game/stage.h"
#include "game/subanm.h"
#include "storage/records.h"

namespace game {

namespace {

// SetDtCode's kinds.
enum DataKind : std::uint16_t { kDataEnemy = 1, kDataPlayerSide = 2, kDataHelper = 3 };

// Hit points are stored as one word per rank, so a usable rank is 0 to 3.
constexpr int kEnemyRanks = 4;
constexpr std::uint16_t kNoEffectsBits = arcade::objflag::kNoEffects;
constexpr std::uint32_t kAddressAlign = 4;
constexpr int kMaxPlayerNumber = 1;  // the paired players 0 and 1
constexpr std::size_t kOptionShotRegister = 21;
constexpr int kMaxVolume = 7;
constexpr int kShellTypeFirst = 1;
constexpr int kShellTypeLast = 6;
constexpr int kExplosion2Mode = 2;
// Large enough that adding PowerItemNum keeps the sum above kLowPowerLimit, which makes
// LowPowerCheckCode answer 0.
constexpr int kNoPowerLevel = 999;  // Player1's power level when it is not in play
constexpr int kLowPowerLimit = 2;
constexpr int kPlayerSpeedWords = 4;

// The score's limit: above it the last two digits (the continues) stay and the rest is capped.
constexpr std::int32_t kScoreCap = 99'999'900;
constexpr std::int32_t kContinueDigits = 100;

// Damage sync: the master's flag bits the object takes (blink type and flash, hidden and shown parities
// excepted), the rest it keeps.
constexpr std::uint16_t kSyncedFlagBits = 0x000F | 0x7000;

std::int16_t Signed(std::uint16_t word) { return static_cast<std::int16_t>(word); }

// The integer part of a 16.16 value, rounding down as an arithmetic shift would.
std::int32_t PixelOf(arcade::Fixed v) {
    // Plain division would round towards zero, so negative values are biased first: -1 gives
    // -(65536 / 65536) = -1, and -65536 gives -(131071 / 65536) = -1 as well. The 64-bit step
    // keeps the subtraction from overflowing at the lowest value.
    return v >= 0 ? v / arcade::kFixedOne
                  : -static_cast<std::int32_t>((0xFFFF - static_cast<std::int64_t>(v)) / arcade::kFixedOne);
}

// The shift is done unsigned so that negative positions are well defined: -2 becomes 0xFFFE0000.
// Only the low 16 bits of the pixel value survive.
arcade::Fixed ToFixed(std::int32_t pixels) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(pixels) << 16);
}

// Adds as 16-bit words that wrap, so 32767 + 1 gives -32768 instead of widening.
std::int16_t Offset(std::int16_t base, std::int16_t d) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(base) + static_cast<std::uint16_t>(d));
}

// Rank r reads the word 2r bytes after kHitPoints, so rank 2 is 4 bytes in. The rank is not
// checked here; callers pass one in range.
std::int16_t HitPointsAt(arcade::ImageAddress data, int rank) {
    return arcade::Image().bes16(data + enemydt::kHitPoints + 2u * static_cast<arcade::ImageAddress>(rank));
}

// The hit action of a task's boxes by its SeqType; null for a type without boxes.
HitAction ActionOf(std::uint16_t seqType) {
    switch (seqType) {
        case kSeqEnemy:
        case kSeqEnemyAlias:
            return &HitActE;
        case kSeqPlain:
            return &HitActD;
        case kSeqPlayerSide:
            return &HitActB;
        case kSeqHelper:
            return &HitActH;
        default:
            return nullptr;
    }
}

// Needs task.enemyData to be set already, since the hit points come from it. The slot is the one
// that ran OnD_Sequence; replacing its function in place makes the same slot run the enemy step
// from then on.
void BecomeEnemy(SeqTask& task, arcade::ActvTask& slot) {
    task.seqType = kSeqEnemy;
    slot.fn = &OnE_Sequence;
    int rank = EnemyRank;
    // A rank outside the table is logged and replaced by 0, so the read below stays within the
    // four words.
    if (arcade::AssertLog(rank < 0 || rank >= kEnemyRanks, "seqcode.c  SetDt()", "EnemyRank is Illegal"))
        rank = 0;
    const std::int16_t h = HitPointsAt(task.enemyData, rank);
    task.deathKind = kAlive;
    task.age = 0;
    // The starting hit points are kept twice: as a whole number here and as a 16.16 value in
    // hitPoints.
    task.thirdWord = h;
    task.hitPoints = ToFixed(h);
    task.chargeDefense = 0;
    task.ownDefense = Defense[0];
    arcade::AnmTypeSet(task.object, kNoEffectsBits, 0);
    // The remainder wraps the stage number into the table; ScoreAddCode indexes StageHitEnemy in
    // the same way, so both counts of a stage share one position.
    auto& awake = StageAwakeEnemy[static_cast<std::size_t>(NowStage) % kStagePositions];
    awake = static_cast<std::int16_t>(awake + 1);
}

void BecomePlayerSide(SeqTask& task, arcade::ActvTask& slot) {
    task.seqType = kSeqPlayerSide;
    slot.fn = &OnB_Sequence;
    // The marking of InitB_Sequence: the existing object becomes a shot-like one, drawn by the shot code.
    // InitB_Sequence itself is for tasks made with this kind, which have no object yet.
    if (task.object >= 0) arcade::AnmObjBuf[task.object].state = arcade::kObjOwnStill;
    // For this kind the data address points to a record of the bomb layout, so the third word is
    // an end request and not hit points.
    task.thirdWord = arcade::Image().bes16(task.enemyData + bombdt::kEndRequest);
}

// Helpers run the same step function as enemies and differ from them by seqType. They take the
// rank 0 hit points whatever EnemyRank is, and are not added to the stage's awakened enemies.
void BecomeHelper(SeqTask& task, arcade::ActvTask& slot) {
    task.seqType = kSeqHelper;
    slot.fn = &OnE_Sequence;
    const std::int16_t h = HitPointsAt(task.enemyData, 0);
    task.deathKind = kAlive;
    task.age = 0;
    task.ownDefense = 0;
    task.thirdWord = h;
    task.hitPoints = ToFixed(h);
    arcade::AnmTypeSet(task.object, kNoEffectsBits, 0);
}

// Gives the task's boxes back to the pool. The count is limited to the array before it is used as
// a bound, and zeroed afterwards so that a second call releases nothing.
void FreeHitBoxes(SeqTask& task) {
    const int count = task.hitBoxCount < kTaskHitBoxes ? task.hitBoxCount : kTaskHitBoxes;
    for (int i = 0; i < count; ++i) HitInawake(task.hitBoxes[static_cast<std::size_t>(i)]);
    task.hitBoxCount = 0;
}

// The fire operations' operands: the bullet data and six words.
struct FireOperands {
    arcade::ImageAddress data;
    std::array<std::uint16_t, 6> w;
};

// Reading in separate statements fixes the operand order. Calls to ReadWord written as arguments
// of one function call could be evaluated in any order and mix the operands up.
FireOperands ReadFire() {
    FireOperands f{};
    f.data = ReadAddress();
    for (std::uint16_t& w : f.w) w = ReadWord();
    return f;
}

void RankFire(int variant) {
    const FireOperands f = ReadFire();
    NewRankFire(f.data, f.w[0], Signed(f.w[1]), Signed(f.w[2]), Signed(f.w[3]), f.w[4], Signed(f.w[5]),
                variant);
}

// Places the explosion relative to the task's whole-pixel position; the offsets wrap as in Offset.
void Explode(arcade::ImageAddress data, std::int16_t dx, std::int16_t dy, int mode) {
    const SeqTask& task = NowTask();
    NewExplosion(data, Offset(task.x, dx), Offset(task.y, dy), mode);
}

// Multi mode is tested first and halves the points whatever the difficulty. Otherwise 1000 points
// become 250, 500 or 1000 for difficulties 0, 1 and 2, and 1500 for any other value.
std::int32_t ScaledPoints(std::int32_t p) {
    if (multiMode != 0) return p >> 1;
    switch (difficultyMode) {
        case 0:
            return p >> 2;
        case 1:
            return p >> 1;
        case 2:
            return p;
        default:
            return p + (p >> 1);
    }
}

// For example 100,000,237 leaves a remainder of 37 and becomes 99,999,937. A score equal to the
// cap is returned unchanged.
std::int32_t CappedScore(std::int32_t score) {
    return score > kScoreCap ? kScoreCap + score % kContinueDigits : score;
}

}  // namespace

// --- Enemy data, hit boxes, defences and the damage link ---

void SetDtCode() {
    const arcade::ImageAddress data = ReadAddress();
    const std::uint16_t kind = ReadWord();
    SeqTask& task = NowTask();
    task.enemyData = data;
    // With any other kind the operation only stores the data address and leaves the type alone.
    if (kind != kDataEnemy && kind != kDataPlayerSide && kind != kDataHelper) return;
    // A task changes type once, from the plain one. A later call with a listed kind still replaces
    // enemyData above, but is logged and goes no further.
    if (arcade::AssertLog(task.seqType != kSeqPlain, "seqcode.c  SetDt", "Already not D_Sequence")) return;
    arcade::ActvTask* slot = arcade::ActvChkTask(arcade::NowActv, &OnD_Sequence);
    if (arcade::AssertLog(slot == nullptr, "seqcode.c  SetDtCode()", "D_Sequence cannot find")) return;
    switch (kind) {
        case kDataEnemy:
            BecomeEnemy(task, *slot);
            break;
        case kDataPlayerSide:
            BecomePlayerSide(task, *slot);
            break;
        default:
            BecomeHelper(task, *slot);
            break;
    }
}

void SetHitAreaCode() {
    const arcade::ImageAddress list = ReadAddress();
    SeqTask& task = NowTask();
    // The old boxes go back first, so a null list simply removes them, and the pool can hand the
    // same boxes out again for the new list.
    FreeHitBoxes(task);
    if (list == 0) return;
    const arcade::DataImage& image = arcade::Image();
    // The count byte is brought into range before use: 0 gives no boxes, and a count above
    // kTaskHitBoxes gives kTaskHitBoxes. This also keeps the writes to task.hitBoxes within the
    // array.
    int count = image.u8(list + hitareadt::kCount);
    if (arcade::AssertLog(count < 1 || count > kTaskHitBoxes, "seqcode.c  SetHitAreaCode()",
                          "HitArea No Illegal"))
        count = count < 1 ? 0 : kTaskHitBoxes;
    // The action is fixed at this moment. The Become functions do not revisit existing boxes, so
    // boxes set while the task is still plain keep HitActD after a change of type.
    const HitAction action = ActionOf(task.seqType);
    arcade::AssertLog(action == nullptr, "seqcode.c  SetHitArea()", "Illegal Sequence Type");
    const HitOwner owner{.kind = HitOwnerKind::Task, .index = -1, .task = arcade::HandleOf(arcade::NowActv)};
    std::int16_t group = kNoHitBox;
    for (int k = 0; k < count; ++k) {
        const int box = HitAwake();
        if (box == kNoHitBox) break;  // the task keeps the boxes it got
        // The first box obtained names the group: if the pool gives boxes 5, 9 and 12, all three
        // get group 5, which ties them together as one target.
        if (group == kNoHitBox) group = static_cast<std::int16_t>(box);
        // Record 0 starts at the list address itself, where the count is also found, so the field
        // offsets are taken from there and each further record lies kBytes on.
        const arcade::ImageAddress record = list + hitareadt::kBytes * static_cast<arcade::ImageAddress>(k);
        HitEntry& entry = HitBuf[static_cast<std::size_t>(box)];
        entry.action = action;
        entry.owner = owner;
        entry.offsetX = image.bes16(record + hitareadt::kOffsetX);
        entry.offsetY = image.bes16(record + hitareadt::kOffsetY);
        entry.width = image.u8(record + hitareadt::kWidth);
        entry.height = image.u8(record + hitareadt::kHeight);
        entry.flags = image.u8(record + hitareadt::kFlags);
        entry.group = group;
        task.hitBoxes[task.hitBoxCount] = static_cast<std::int16_t>(box);
        ++task.hitBoxCount;
    }
}

void DmgLinkHalfSetCode() {
    SeqTask& task = NowTask();
    // A removal mail left from earlier is dropped as the link is made, so it is not taken for news
    // about the present master.
    task.mail &= static_cast<std::uint16_t>(~mailbit::kMasterRemoved);
    task.linkFlags |= linkflag::kOnMasterRemoved;
}

void DmgLinkHalfClearCode() {
    NowTask().linkFlags &= static_cast<std::uint16_t>(~linkflag::kOnMasterRemoved);
}

void DmgLinkSetCode() {
    SeqTask& task = NowTask();
    // The link bits have the same positions in mail and linkFlags, which is why one mask serves
    // both words here and in DmgSyncTask.
    task.mail &= static_cast<std::uint16_t>(~linkflag::kFull);
    task.linkFlags |= linkflag::kFull;
}

void DmgLinkClearCode() { NowTask().linkFlags &= static_cast<std::uint16_t>(~linkflag::kFull); }

void DmgSyncStartCode() {
    // Deleting first keeps a repeated start from leaving two sync tasks on the same object.
    arcade::ActvDelTask(arcade::NowActv, &DmgSyncTask);
    arcade::ActvAddTask(arcade::NowActv, &DmgSyncTask, 0, 0, 0);
}

void DmgSyncStopCode() {
    arcade::ActvDelTask(arcade::NowActv, &DmgSyncTask);
    arcade::AnmObj& obj = arcade::AnmObjBuf[NowTask().object];
    // The sync copies the master's blink state into the object; once it stops nothing refreshes
    // those values, so the blink type and flash count are cleared here.
    obj.flags &= static_cast<std::uint16_t>(~arcade::objflag::kBlinkTypeMask);
    obj.flashCount = 0;
}

void DmgSyncTask() {
    SeqTask& task = NowTask();
    if (arcade::Actv* master = MasterOf(*arcade::NowActv)) {
        const arcade::AnmObj& from = arcade::AnmObjBuf[TaskOf(*master).object];
        arcade::AnmObj& obj = arcade::AnmObjBuf[task.object];
        obj.blinkTimer = from.blinkTimer;
        obj.flashCount = from.flashCount;
        // With own flags 0x8123 and master flags 0x3ABC the object keeps 0x8120, takes 0x300C and
        // ends up with 0xB12C.
        obj.flags =
            static_cast<std::uint16_t>((obj.flags & ~kSyncedFlagBits) | (from.flags & kSyncedFlagBits));
        return;
    }
    // A missing master matters only to a linked task; without any link bit it is logged and no
    // mail is posted.
    if (arcade::AssertLog((task.linkFlags & linkflag::kFull) == 0, "seqcode.c  DmgSyncTask",
                          "Master doesn't exist"))
        return;
    // The mail is posted only while no link mail is waiting, so one that is already there is left
    // as it is.
    if ((task.mail & linkflag::kFull) == 0) task.mail |= mailbit::kMasterRemoved;
}

void HelperDefense() {
    const auto defense = Signed(ReadWord());
    SeqTask& task = NowTask();
    // The check only logs; the defence is stored for a task of another type too.
    arcade::AssertLog(task.seqType != kSeqHelper, "seqcode.c  HelperDefense()", "NowSequence is not Helper");
    task.ownDefense = defense;
}

void ExDefense() {
    const auto charge = Signed(ReadWord());
    const auto bomb = Signed(ReadWord());
    // A zero is reported for either value but still stored.
    arcade::AssertLog(charge == 0, "seqcode.c  ExDefense()", "Charge Defense Par is Illegal");
    arcade::AssertLog(bomb == 0, "seqcode.c  ExDefense()", "Bomb Defense Par is Illegal");
    SeqTask& task = NowTask();
    task.chargeDefense = charge;
    task.bombDefense = bomb;
}

void ScoreAddCode() {
    const SeqTask& task = NowTask();
    // Points are given only for a task with data that was destroyed, not removed, by killer 0 or
    // 1. They go to Player1 in both cases, and a player without lives gets neither the points nor
    // the hit count.
    if (task.enemyData == 0 || task.deathKind != kDestroyed || task.killer > 1) return;
    if (Player1 == nullptr || Player1->lives <= 0) return;
    const std::int32_t points = ScaledPoints(arcade::Image().bes16(task.enemyData + enemydt::kPoints));
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(Player1->score) +
                                               static_cast<std::uint32_t>(points));
    Player1->score = CappedScore(sum);
    auto& hits = StageHitEnemy[static_cast<std::size_t>(NowStage) % kStagePositions];
    hits = static_cast<std::int16_t>(hits + 1);
}

// --- Spawning ---

void SetNewActCode() {
    const auto type = Signed(ReadWord());
    const arcade::ImageAddress script = ReadAddress();
    // A misaligned script address is logged, and the task is started with it all the same.
    arcade::AssertLog(script % kAddressAlign != 0, "seqcode.c  SetNewActCode()", "Address is odd");
    SequenceAwake(type, script);
}

void SeqNewActPCode() {
    const auto type = Signed(ReadWord());
    const arcade::ImageAddress script = ReadAddress();
    const auto dx = Signed(ReadWord());
    const auto dy = Signed(ReadWord());
    const SeqTask& task = NowTask();
    // The position and the type test are taken from the parent before the child is made, so they
    // do not depend on what starting it changes.
    const std::int16_t x = Offset(task.x, dx);
    const std::int16_t y = Offset(task.y, dy);
    const bool system = task.seqType == kSeqCleanedUp;
    arcade::Actv* child = SequenceAwake(type, script);
    if (arcade::AssertLog(system, "seqcode.c  SeqNewActPCode()", "SYS SequenceMode cannot use")) return;
    if (child == nullptr) return;
    // The main thread holds the position in 16.16 and the task in whole pixels, so both are set to
    // agree: a parent at x 100 with dx -20 gives 80 in the task and 0x00500000 in the thread.
    SeqCtrl& thread = ThreadOf(*child, kMainThreadSlot);
    thread.x = ToFixed(x);
    thread.y = ToFixed(y);
    SeqTask& made = TaskOf(*child);
    made.x = x;
    made.y = y;
}

// --- Bullets, shots and the players ---

void FireCode() {
    const FireOperands f = ReadFire();
    NewFire(f.data, f.w[0], Signed(f.w[1]), Signed(f.w[2]), Signed(f.w[3]), f.w[4], Signed(f.w[5]));
}

void RankFireCode() { RankFire(0); }
void RankFire1Code() { RankFire(1); }

void ExRankCalcCode() {
    const auto a = Signed(ReadWord());
    const auto b = Signed(ReadWord());
    const auto c = Signed(ReadWord());
    const auto d = Signed(ReadWord());
    ExRankCalc(a, b, c, d);
}

void SeqShotCode() {
    const arcade::ImageAddress data = ReadAddress();
    const std::uint16_t n = ReadWord();
    const std::optional<std::int16_t> c = ReadWordOrRegister();
    const auto dx = Signed(ReadWord());
    const auto dy = Signed(ReadWord());
    // An operand that gives no value ends the operation only here, after dx and dy have been read,
    // so the script continues at the right word.
    if (!c) return;
    if (arcade::AssertLog(n >= kLocalWork, "SeqCode.c  SeqShot()", "Set WorkNo is too big")) return;
    const SeqTask& task = NowTask();
    // The player number is the low 16 bits of the register; the angle below is the low byte of its
    // operand, so -1 becomes 255.
    const auto player = static_cast<std::int16_t>(static_cast<std::uint32_t>(task.LocalWork[n]) & 0xFFFFu);
    const int angle = static_cast<std::uint16_t>(*c) & 0xFF;
    NewSeqShot(player, data, angle, Offset(task.x, dx), Offset(task.y, dy));
}

void SubShotCountDecCode() {
    const std::optional<std::int16_t> p = ReadWordOrRegister();
    if (!p) return;
    if (arcade::AssertLog(*p < 0 || *p > kMaxPlayerNumber, "seqcode.c  SubShotCountDecCode()",
                          "Set PlayerNo is too big"))
        return;
    // SubShotNoDec counts its players from 1. Passing p as it stands would leave player 1's options unable
    // to give their shots back (and player 0's count to an operand of 1).
    SubShotNoDec(*p + 1);
    // The option-shot counters are not kept in the player record: a nonzero register only has its underflow
    // checked.
    const std::int32_t option = NowTask().LocalWork[kOptionShotRegister];
    arcade::AssertLog(option < 0, "seqcode.c  SubShotCountDecCode()", "OptShotNum UnderFlow !");
}

// The first operand is the number of a local register that holds the player, not the player
// itself, so the register number and its content are each checked before they are used as an
// index.
void BombSealer() {
    const std::uint16_t n = ReadWord();
    const std::uint16_t flag = ReadWord();
    if (arcade::AssertLog(n >= kLocalWork, "seqcode.c  BombSealer()", "LocalWork No is too big")) return;
    const std::int32_t player = NowTask().LocalWork[n];
    if (arcade::AssertLog(player < 0 || player >= kPlayers, "seqcode.c  BombSealer()",
                          "Player No is Illegal"))
        return;
    std::uint16_t& control = Player[static_cast<std::size_t>(player)].control;
    control =
        static_cast<std::uint16_t>(flag != 0 ? control | control::kNoBomb : control & ~control::kNoBomb);
}

void JikiSpeedSetCode() {
    std::array<arcade::Fixed, kPlayerSpeedWords> speeds{};
    for (arcade::Fixed& s : speeds) s = static_cast<arcade::Fixed>(ReadLong());
    const SeqTask& task = NowTask();
    // The type is checked before startTime is read as a player number, because the field has that
    // meaning only for a speed-table task.
    if (arcade::AssertLog(task.seqType != kSeqSpeedTable, "seqcode.c  JikiSpeedSetCode()",
                          "Non Execute Code in This SeqType"))
        return;
    // A speed-table task names its player by number in the start-time field.
    if (arcade::AssertLog(task.startTime >= static_cast<std::uint32_t>(kPlayers),
                          "seqcode.c  JikiSpeedSetCode()", "Player No is Illegal"))
        return;
    _player& player = Player[task.startTime];
    player.horizontalSpeed = speeds[0];
    player.verticalSpeed = speeds[1];
    player.diagonalVerticalSpeed = speeds[2];
    player.diagonalHorizontalSpeed = speeds[3];
}

void LowPowerCheckCode() {
    const std::uint16_t n = ReadWord();
    if (arcade::AssertLog(n >= kLocalWork, "seqcode.c  LowPowerCheckCode()", "LocalWork No is too big"))
        return;
    const bool playing = Player1 != nullptr && (Player1->state & playerstate::kPlaying) != 0;
    const int power = playing ? Player1->mainShotLevel : kNoPowerLevel;
    // Counts power items together with the current level: level 1 with no item gives 1, level 1
    // with one item reaches the limit of 2 and gives 0.
    NowTask().LocalWork[n] = power + PowerItemNum < kLowPowerLimit ? 1 : 0;
}

// --- Items and effects ---

void ItemDataSetCode() { NowTask().itemData = ReadAddress(); }

void ItemCode() {
    const arcade::ImageAddress given = ReadAddress();
    const auto dx = Signed(ReadWord());
    const auto dy = Signed(ReadWord());
    const SeqTask& task = NowTask();
    // A null operand falls back on the address stored by ItemDataSetCode; if that is null too, no
    // item is released.
    const arcade::ImageAddress data = given != 0 ? given : task.itemData;
    if (data == 0) return;
    NewItem(data, Offset(task.x, dx), Offset(task.y, dy), arcade::HandleOf(arcade::NowActv));
}

void ExplosionCode() {
    const arcade::ImageAddress data = ReadAddress();
    const auto dx = Signed(ReadWord());
    const auto dy = Signed(ReadWord());
    const auto mode = Signed(ReadWord());
    Explode(data, dx, dy, mode);
}

// Takes one operand fewer than ExplosionCode, as the mode is fixed.
void Explosion2Code() {
    const arcade::ImageAddress data = ReadAddress();
    const auto dx = Signed(ReadWord());
    const auto dy = Signed(ReadWord());
    Explode(data, dx, dy, kExplosion2Mode);
}

void ManyPieceCode() {
    std::array<arcade::ImageAddress, 3> tables{};
    for (arcade::ImageAddress& t : tables) t = ReadAddress();
    const auto bank = Signed(ReadWord());
    arcade::ImageAddress table = tables[0];
    // A second table opens the draw to all three, including a third that may be null; drawing a
    // null one ends at the check below without debris. With only the first table set there is no
    // draw.
    if (tables[1] != 0) {
        table = tables[arcade::Random(3)];
    } else if (tables[2] != 0) {
        // With the second table absent the other draw has no table: it makes no debris.
        table = arcade::Random(2) == 0 ? tables[0] : 0;
    }
    if (arcade::AssertLog(table == 0, "seqcode.c  ManyPieceCode()", "Piece Table is NULL")) return;
    // The debris starts from the running thread's position, not the task's, rounded down so that
    // half a pixel left of 0 counts as -1.
    const SeqCtrl& thread = NowThread();
    NewManyPiece(table, PixelOf(thread.x), PixelOf(thread.y), bank);
}

void HitMarkCode() {
    const SeqTask& task = NowTask();
    NewHitMarkPosi(task.x, task.y);
}

void ShellEraseCode() {
    const auto type = Signed(ReadWord());
    if (arcade::AssertLog(type < kShellTypeFirst || type > kShellTypeLast, "seqcode.c  ShellErase()",
                          "Erase Anim Type is Illegal"))
        return;
    const SeqTask& task = NowTask();
    ShellErase(type, task.x, task.y);
}

// --- Sound and game state ---

void MusicCode() {
    const std::uint16_t n = ReadWord();
    // Script numbers start at 1 because 0 means stop: operand 5 asks for music 4. EffectCode
    // follows the same rule.
    if (n == 0) {
        arcade::MusicStop();
        return;
    }
    arcade::MusicSet(n - 1);
}

void EffectCode() {
    const std::uint16_t n = ReadWord();
    if (n == 0) {
        arcade::EffectStop();
        return;
    }
    arcade::Effect(n - 1);
}

void SoundFadeCode() {
    const std::uint16_t v = ReadWord();
    // A volume above 7 is logged and still passed on.
    arcade::AssertLog(v > kMaxVolume, "seqcode.c  SoundFadeCode()", "Sound Volume Illegal");
    arcade::MusicVolume(v);
}

void BattleEndCode() { BattleEnd = 1; }

void StageEndCode() {
    StageEnd = 1;
    if (multiMode == 0) return;
    multiAction = 0;
    multiAlive = 0;
    std::int32_t& finish = storage::multiHero[0].finishTime;
    // Written only while the field is still 0, so a time recorded earlier is not overwritten by a
    // later stage end.
    if (finish == 0) finish = static_cast<std::int32_t>(GameTimer);
}

}  // namespace game
