// The script byte code and its interpreter. A script is a run of big-endian 16-bit words in the data image;
// Action runs the current thread of the running task until a wait, a halt or the end word. An operation
// word's low byte is the operation number (the table is seq/ops.h), and its operands follow in the forms
// named here. Operands are read straight from the image at every execution, advancing the thread's pc.
// Also the value modes through which scripts read registers and game state, and the compare and
// calculate words. An operand that indexes a table outside it is reported; the operation consumes all its
// operands and does nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "arcade/image.h"

namespace game {

// Words of a script.
inline constexpr std::int16_t kWordFiller = 0;  // skipped
inline constexpr std::int16_t kWordEnd = 1;     // end of the script; a negative word −n waits n frames
inline constexpr std::uint16_t kOperationMask = 0x00FF;    // the high byte of an operation word is ignored
inline constexpr int kOperationCount = 149;                // operations 0-148
inline constexpr std::uint16_t kRegisterOperand = 0x8000;  // a word-or-register operand names LocalWork

// Operand forms.
enum class Operand : std::uint8_t {
    Word,            // 1 word, signed or unsigned as the operation says
    Byte,            // 1 word, its low byte
    Long,            // 2 words, big-endian 32 bits
    Address,         // 2 words, a data-image address; 0 stays null
    WordOrRegister,  // 1 word; with bit 15 set, LocalWork[word & 0x7FFF] of the running task
    CompareWord,     // 1 word: comparison in the high byte, mode of A in bits 4-7, mode of B in bits 0-3
    CalcWord,        // 1 word: operation in the high byte, destination kind in bits 4-7, source mode 0-3
    PositionWord,    // 1 word: mode of x in bits 4-7, mode of y in bits 0-3; x and y follow as longs
    SelectorA,       // 1 word, or 2 (a long) when the mode in bits 4-7 of the word before is 0
    SelectorB,       // the same with the mode in bits 0-3
    Text,            // words up to and including the first 0 word
};

inline constexpr std::size_t kMaxOperands = 7;

// The operand forms of one operation, in order.
struct OperandForms {
    std::array<Operand, kMaxOperands> form{};
    std::uint8_t count = 0;
};

template <class... Forms>
constexpr OperandForms MakeForms(Forms... forms) {
    static_assert(sizeof...(Forms) <= kMaxOperands);
    return OperandForms{{forms...}, static_cast<std::uint8_t>(sizeof...(Forms))};
}

// Value modes of selectors, compare words and position words; also the destination kinds of a calculate
// word (those marked).
enum ValueMode : int {
    kValueImmediate = 0,  // v itself
    kValueGame = 2,       // a GameValue
    kValueGroup = 8,      // Group[v] (destination too)
    kValueLocal = 9,      // LocalWork[v] of the task (destination too)
    kValueGlobal = 10,    // GlobalWork[v] (destination too)
    kValueMaster = 12,    // LocalWork[v] of the master; fails without one (destination too)
    kValueSync = 13,      // LocalWork[v & 0xFF] of SyncSeq[v >> 8]; fails when null (destination too)
};

// Game values of mode 2.
enum GameValue : int {
    kGameRandom = 16,       // Random(65536) as a signed 16-bit number
    kGamePlayerCount = 17,  // 2 when Players is nonzero, else 1
    kGameNational = 18,
    kGameDeathKind = 19,
    kGameEnemyRank = 20,
    kGameStage = 21,  // NowStage, halved while difficultyStage ≤ 3
    kGamePower = 22,  // Player1's power level while it plays, else 0
    kGameHitPoints = 23,
    kGameAge = 24,      // SystemTimer − the task's start time
    kGamePlayerY = 26,  // of LongLifePlayer; 0 when none
    kGamePlayerX = 27,
    kGameMasterY = 28,
    kGameMasterX = 29,
    kGameOwnY = 30,
    kGameOwnX = 31,
    kGameKey1 = 32,
    kGameKey2 = 33,
};

// Comparisons of a compare word (its high byte).
enum Comparison : int {
    kNotEqual = 0,
    kEqual = 2,
    kLess = 4,
    kLessEqual = 6,
    kGreater = 8,
    kGreaterEqual = 10,
};

// Operations of a calculate word (its high byte), on signed 32-bit values.
enum CalcOperation : int {
    kCalcSet = 0,
    kCalcAdd = 2,
    kCalcSub = 3,
    kCalcMul = 4,
    kCalcDiv = 5,  // truncating; by zero: reported, nothing changes
    kCalcOr = 8,
    kCalcAnd = 10,
    kCalcRem = 11,  // the sign of d; by zero: reported, nothing changes
};

// The fields of a compare, calculate or position word.
constexpr int ControlHigh(std::uint16_t word) { return word >> 8; }
constexpr int ControlModeA(std::uint16_t word) { return (word >> 4) & 0xF; }
constexpr int ControlModeB(std::uint16_t word) { return word & 0xF; }

// Action's results.
enum ActionResult : int {
    kActionStopped = 0,  // a wait or a halt stopped the thread for this frame
    kActionEnded = 1,    // the end word was reached
    kActionRemoved = 2,  // the thread's pc became null: the task was removed during the run
};

// Runs the current thread of NowActv.
ActionResult Action();

// Ends the running task after a fault its script cannot go on from (an operation number above 148, a
// fifth nested call, a return on an empty stack, a pc outside the image): dismisses NowActv and nulls the
// current thread's pc, so the interpreter returns kActionRemoved.
void AbortTask();

// The value a value mode gives for v; empty when the read fails: modes 12 and 13 without their task, or an
// index outside its table (reported). An unknown mode or game value is reported and gives v.
std::optional<std::int32_t> JumpCompare(int mode, std::int32_t v);
// Whether comparison c / 256 holds for a and b.
bool ArgCheck(std::int32_t a, std::int32_t b, int c);

// Operand readers: each reads at the current thread's pc and advances it.
std::uint16_t ReadWord();
std::uint8_t ReadByte();
std::uint32_t ReadLong();
arcade::ImageAddress ReadAddress();
// The low 16 bits (signed) of the register a word with bit 15 names, else the word; empty when the register
// number lies outside LocalWork (the operation then does nothing).
std::optional<std::int16_t> ReadWordOrRegister();
// A selector for a value mode: 16 bits when the mode is not 0, a long when it is.
std::int32_t ReadSelector(int mode);

}  // namespace game
