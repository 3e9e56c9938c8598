/*
 * Interprets one script thread: Action fetches an operation word, RunOperation dispatches it
 * through SeqTbl, and the handler takes its operands with the Read functions. The readers all work
 * on the pc of NowThread(), so the order of the reads is the order of the operands in the script.
 * JumpCompare turns a mode and a selector into a value, and ArgCheck compares two values. Faults
 * that end the script go through AbortTask, which clears the pc; Action looks at the pc after each
 * handler, which is how it learns of them.
 */
#include "game/seq/code.h"

#include "arcade/assert.h"
#include "arcade/input.h"
#include "arcade/random.h"
#include "game/boot.h"
#include "game/player.h"
#include "game/rank.h"
#include "game/seq/ops.h"
#include "game/seq/run.h"
#include "game/seq/task.h"
#include "game/stage.h"

namespace game {

namespace {

constexpr arcade::ImageAddress kWordBytes = 2;
constexpr int kHalvedStagesUpTo = 3;  // difficultyStage at or below which the stage value is halved
// Selector 0x0305 thus names LocalWork[5] of the task in SyncSeq[3].
constexpr int kSyncShift = 8;         // mode 13: the sync entry in the high byte, the register in the low
constexpr std::uint16_t kSyncRegisterMask = 0x00FF;
constexpr std::uint16_t kRegisterIndexMask = 0x7FFF;

constexpr std::string_view kCompareWhere = "seqcode.c  JumpCompare()";

template <class Table>
bool InTable(const Table& table, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

// The shift rounds towards minus infinity, not towards zero: -0.5, stored as -0x8000, gives -1.
std::int32_t IntegerPart(arcade::Fixed value) { return value >> 16; }

std::int32_t ReadGameValue(std::int32_t v) {
    SeqTask& task = NowTask();
    switch (v) {
        case kGameRandom:
            // The cast folds the upper half of the range to negative numbers: 40000 becomes
            // -25536.
            return static_cast<std::int16_t>(arcade::Random(0x10000));
        case kGamePlayerCount:
            return Players != 0 ? 2 : 1;
        case kGameNational:
            return static_cast<std::int32_t>(National);
        case kGameDeathKind:
            return task.deathKind;
        case kGameEnemyRank:
            return EnemyRank;
        case kGameStage:
            // With difficultyStage 3, stage 5 reads as 2; with difficultyStage 4 it reads as 5.
            return difficultyStage <= kHalvedStagesUpTo ? NowStage / 2 : NowStage;
        case kGamePower: {
            constexpr std::uint16_t kPlays = playerstate::kInGame | playerstate::kPlaying;
            return Player1 != nullptr && (Player1->state & kPlays) == kPlays ? Player1->mainShotLevel : 0;
        }
        case kGameHitPoints:
            return IntegerPart(task.hitPoints);
        case kGameAge:
            return static_cast<std::int32_t>(SystemTimer - task.startTime);
        case kGamePlayerY:
        case kGamePlayerX: {
            const _player* player = LongLifePlayer();
            if (player == nullptr) return 0;
            return IntegerPart(v == kGamePlayerY ? player->y : player->x);
        }
        case kGameMasterY:
        case kGameMasterX: {
            arcade::Actv* master = MasterOf(*arcade::NowActv);
            // Without a master this is reported and reads as 0, whereas mode kValueMaster gives an
            // empty result without a report.
            if (arcade::AssertLog(master == nullptr, kCompareWhere, "Master Compare")) return 0;
            return v == kGameMasterY ? TaskOf(*master).y : TaskOf(*master).x;
        }
        case kGameOwnY:
            return task.y;
        case kGameOwnX:
            return task.x;
        case kGameKey1:
            return arcade::Key1;
        case kGameKey2:
            return arcade::Key2;
        default:
            arcade::AssertLog(true, kCompareWhere, "Comp Value Flag is Illegal");
            return v;
    }
}

}  // namespace

// ---- operand readers ----

std::uint16_t ReadWord() {
    SeqCtrl& thread = NowThread();
    const std::uint16_t word = arcade::Image().be16(thread.pc);
    thread.pc += kWordBytes;
    return word;
}

// A byte operand still takes a whole word of the script; the high byte is dropped.
std::uint8_t ReadByte() { return static_cast<std::uint8_t>(ReadWord() & 0xFF); }

std::uint32_t ReadLong() {
    // The first word is read in its own statement because C++ leaves the evaluation order of the
    // operands of | open, and a swap would exchange the halves. Words 0x0001 and 0x0002 give
    // 0x00010002.
    const std::uint32_t high = ReadWord();
    return high << 16 | ReadWord();
}

arcade::ImageAddress ReadAddress() { return arcade::_NativePtr(ReadLong()); }

std::optional<std::int16_t> ReadWordOrRegister() {
    const std::uint16_t word = ReadWord();
    // Bit 15 marks a register, so a literal is 0 to 0x7FFF and a negative number can only come
    // from LocalWork. Word 0x8003 reads LocalWork[3]. The word is consumed before the index test,
    // so the pc is past the operand even on an empty result.
    if ((word & kRegisterOperand) == 0) return static_cast<std::int16_t>(word);
    const std::uint16_t index = word & kRegisterIndexMask;
    if (arcade::AssertLog(index >= kLocalWork, "seqcode.c", "Local No is too large")) return std::nullopt;
    return static_cast<std::int16_t>(NowTask().LocalWork[index]);
}

std::int32_t ReadSelector(int mode) {
    // The width depends on the mode, so the control word holding the mode must be read first; a
    // wrong mode here would leave the pc one word off.
    if (mode == kValueImmediate) return static_cast<std::int32_t>(ReadLong());
    return static_cast<std::int16_t>(ReadWord());
}

// ---- value modes and comparisons ----

std::optional<std::int32_t> JumpCompare(int mode, std::int32_t v) {
    switch (mode) {
        case kValueImmediate:
            return v;
        case kValueGame:
            return ReadGameValue(v);
        case kValueGroup:
            if (arcade::AssertLog(!InTable(Group, v), kCompareWhere, "Group No is too large"))
                return std::nullopt;
            return Group[static_cast<std::size_t>(v)];
        case kValueLocal: {
            auto& local = NowTask().LocalWork;
            if (arcade::AssertLog(!InTable(local, v), kCompareWhere, "Local No is too large"))
                return std::nullopt;
            return local[static_cast<std::size_t>(v)];
        }
        case kValueGlobal:
            if (arcade::AssertLog(!InTable(GlobalWork, v), kCompareWhere, "Global No is too large"))
                return std::nullopt;
            return GlobalWork[static_cast<std::size_t>(v)];
        case kValueMaster: {
            arcade::Actv* master = MasterOf(*arcade::NowActv);
            if (master == nullptr) return std::nullopt;
            auto& local = TaskOf(*master).LocalWork;
            if (arcade::AssertLog(!InTable(local, v), kCompareWhere, "Local No is too large"))
                return std::nullopt;
            return local[static_cast<std::size_t>(v)];
        }
        case kValueSync: {
            const auto selector = static_cast<std::uint16_t>(v);
            const int entry = selector >> kSyncShift;
            if (arcade::AssertLog(!InTable(SyncSeq, entry), kCompareWhere, "Not exist that SyncNo"))
                return std::nullopt;
            arcade::Actv* sync = arcade::Resolve(SyncSeq[static_cast<std::size_t>(entry)]);
            // The entry is resolved anew at each read and must prove to be a script task before
            // TaskOf is used on it.
            if (!IsScriptTask(sync)) return std::nullopt;
            auto& local = TaskOf(*sync).LocalWork;
            const int index = selector & kSyncRegisterMask;
            if (arcade::AssertLog(!InTable(local, index), kCompareWhere, "Local No is too large"))
                return std::nullopt;
            return local[static_cast<std::size_t>(index)];
        }
        default:
            arcade::AssertLog(true, kCompareWhere, "Comp Value Mode is Illegal");
            return v;
    }
}

bool ArgCheck(std::int32_t a, std::int32_t b, int c) {
    // c is the whole compare word, so its mode bits are shifted away: 0x0489 gives 4, which tests
    // a < b. An unlisted number is false whatever the operands.
    switch (c >> 8) {
        case kNotEqual:
            return a != b;
        case kEqual:
            return a == b;
        case kLess:
            return a < b;
        case kLessEqual:
            return a <= b;
        case kGreater:
            return a > b;
        case kGreaterEqual:
            return a >= b;
        default:
            return false;
    }
}

// ---- the interpreter ----

std::optional<std::int16_t> FetchWord() {
    for (;;) {
        const arcade::ImageAddress pc = NowThread().pc;
        // The bounds test is inside the loop, so a run of filler words that reaches the end of the
        // image is caught too.
        if (arcade::AssertLog(!arcade::Image().contains(pc, kWordBytes), "seq.c -- Action",
                              "Seq Pointer Over")) {
            AbortTask();
            return std::nullopt;
        }
        const auto word = static_cast<std::int16_t>(ReadWord());
        if (word != kWordFiller) return word;
    }
}

bool RunOperation(std::uint16_t word) {
    const int op = word & kOperationMask;
    if (arcade::AssertLog(op >= kOperationCount, "seq.c -- Action", "Seq Code Over")) {
        AbortTask();
        return false;
    }
    SeqTbl[static_cast<std::size_t>(op)].handler();
    return true;
}

void AbortTask() {
    arcade::Actv* actv = arcade::NowActv;
    if (actv == nullptr || !actv->live()) return;
    NowThread().pc = 0;
    TaskOf(*actv).deathKind = kRemoved;
    arcade::dismiss(actv);
}

ActionResult Action() {
    arcade::Actv& actv = *arcade::NowActv;
    // An extra thread that kills itself leaves the main thread current; its own pc is then null.
    SeqCtrl& started = NowThread();
    for (;;) {
        const std::optional<std::int16_t> word = FetchWord();
        if (!word) return kActionRemoved;
        if (*word < 0) {
            // Word 0xFFFB is -5 and sets a wait of 5. The pc already stands behind it, so a later
            // run goes on with the following word.
            NowThread().wait = static_cast<std::int16_t>(-*word);
            return kActionStopped;
        }
        if (*word == kWordEnd) return kActionEnded;
        if (!RunOperation(static_cast<std::uint16_t>(*word))) return kActionRemoved;
        // The thread is looked up again after each handler, because the handler may have changed
        // which one is current.
        const SeqCtrl& thread = NowThread();
        // Removal is tested before the wait, so a task that is gone is not reported as merely
        // stopped.
        if (!actv.live() || thread.pc == 0 || started.pc == 0) return kActionRemoved;
        if (thread.wait > 0 || (thread.flags & threadflag::kHalted) != 0) return kActionStopped;
    }
}

}  // namespace game
