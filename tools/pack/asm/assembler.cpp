/*
 * Assembles script text in two passes over the lines that ReadSources delivers. The layout pass
 * goes from top to bottom, records labels and constants, and fixes each statement's offset from
 * its size alone. The emit pass then evaluates the operands with every name known and writes the
 * words, so an operand may use a label that stands further down. What decides a size or a position
 * has no such freedom and must be known on the first pass. The first mistake in either pass throws
 * a Failure, which Assemble turns into the result's error.
 */
#include "pack/asm/assembler.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/seq/forms.h"
#include "game/seq/task.h"
#include "pack/asm/expression.h"
#include "pack/asm/source.h"

namespace pack {
namespace {

using game::Operand;

// The ranges for words, bytes and longs span both the signed and the unsigned reading, so -1 and
// 65535 are both accepted as a word and give the same bits, 0xFFFF.
constexpr std::int64_t kWordMin = -32768;
constexpr std::int64_t kWordMax = 0xFFFF;
constexpr std::int64_t kByteMin = -128;
constexpr std::int64_t kByteMax = 0xFF;
constexpr std::int64_t kLongMin = -(std::int64_t{1} << 31);
// Also the highest address that an operand or org may give.
constexpr std::int64_t kLongMax = 0xFFFFFFFF;
constexpr std::int64_t kPlainWordOrRegisterMax = 0x7FFF;  // bit 15 would name a register
constexpr std::int64_t kWaitMax = 32768;                  // the word -32768
// Operations 0 and 1 written as the bare number would be the filler and the end word; their high byte,
// which the interpreter ignores, tells them apart.
constexpr std::uint16_t kDistinctOperationHigh = 0x0100;
constexpr std::int64_t kMaxAlignment = 0x10000;

// Pad stands for both org and align, which differ only in how the number of zeros is found.
enum class Kind { Operation, Wait, End, Word, Long, Address, Bytes, Pad };

// One placed statement. Its operands stay as text until the emit pass, because they may name
// labels that are not yet defined at layout. The operation is null for every kind but Operation.
struct Statement {
    Location where;
    Kind kind = Kind::Operation;
    const game::OperationForm* operation = nullptr;
    std::vector<std::string> operands;
    std::uint32_t offset = 0;   // bytes from the base
    std::uint32_t padding = 0;  // zero bytes of org and align
};

// Serves one assembly: Layout must have run before Emit, which relies on its statements, offsets
// and symbols.
class Assembler {
  public:
    // The end is exclusive and held in 64 bits, so that it can be 2^32, one past the highest
    // address.
    Assembler(std::uint32_t base, std::uint64_t end) : base_(base), end_(end) {}

    // The order of the lines matters: const, org, align and control words that decide a size see
    // only the names defined above them.
    void Layout(const std::vector<Line>& lines) {
        for (const Line& line : lines) Place(line);
    }

    Assembly Emit() {
        Assembly out;
        out.base = base_;
        // After layout the offset is the size of the whole image.
        out.bytes.reserve(offset_);
        for (const Statement& s : statements_) {
            // The layout pass placed every label from these sizes; a difference would misplace them.
            if (out.bytes.size() != s.offset) Fail(s.where, "the statement's size changed between passes");
            EmitStatement(s, out.bytes);
        }
        // Only labels are handed out; constants share the symbol table but stay inside the
        // assembler.
        for (const std::string& label : labels_)
            out.labels.emplace(label, static_cast<std::uint32_t>(symbols_.at(label)));
        return out;
    }

  private:
    // Gives one line its place. The line must not be empty, since its last character is read at
    // once.
    void Place(const Line& line) {
        const std::string_view text = line.text;
        // A label takes no space and has the address of whatever follows: with base 0x1000 and 6
        // bytes placed so far, it is 0x1006.
        if (text.back() == ':' && IsName(text.substr(0, text.size() - 1)))
            return Define(line.where, std::string(text.substr(0, text.size() - 1)), base_ + offset_, true);
        const auto [head, rest] = SplitHead(text);
        if (head == "const") return Constant(line.where, rest);
        if (head == "include" || head == "macro") Fail(line.where, std::string(head) + " inside a macro");
        if (head == "org" || head == "align") return Pad(line.where, head, rest);
        // The offset is taken before the statement's own size is added; Size then fills in the
        // kind and the operation.
        Statement s{line.where, Kind::Operation, nullptr, SplitOperands(rest), offset_};
        // Size counts words, hence the doubling. The sum is made in 64 bits so that an image that
        // is too long is caught below instead of wrapping round.
        const std::uint64_t end = std::uint64_t{offset_} + Size(s, head) * 2;
        // An image may end exactly at the limit, as the limit is the first address it may not use.
        if (base_ + end > end_) PassesEnd(line.where);
        offset_ = static_cast<std::uint32_t>(end);
        statements_.push_back(std::move(s));
    }

    // org ADDRESS: zeros up to the address; align N: zeros up to the next address that N divides. Both
    // operands must be known where they stand, since everything after them is placed from them.
    void Pad(const Location& where, std::string_view head, std::string_view rest) {
        const std::vector<std::string> operands = SplitOperands(rest);
        if (operands.size() != 1)
            Fail(where, "wrong operand count for " + std::string(head) + ": " +
                            std::to_string(operands.size()) + " given, 1 expected");
        const std::int64_t value = Value(where, operands[0]);
        const std::uint64_t here = std::uint64_t{base_} + offset_;
        std::uint64_t target = 0;
        if (head == "org") {
            // Odd addresses are refused because each statement must start on a word boundary.
            if (value < 0 || value > kLongMax || value % 2)
                Fail(where, "org needs an even address: " + std::to_string(value) + " is not one");
            target = static_cast<std::uint64_t>(value);
            // An org to the current address is allowed and adds no zeros; going back is not, since
            // those bytes are already placed.
            if (target < here) Fail(where, "org " + Hex(target) + ": the image is already at " + Hex(here));
        } else {
            // A power of two has a single bit set, so clearing its lowest bit leaves 0: 8 & 7 is
            // 0, but 12 & 11 is 8 and is refused.
            if (value < 1 || value > kMaxAlignment || (value & (value - 1)))
                Fail(where, "align needs a power of two up to " + std::to_string(kMaxAlignment) + ": " +
                                std::to_string(value) + " is not one");
            const auto n = static_cast<std::uint64_t>(value);
            // Rounds the address up, not the offset from the base. From 0x1006 with N = 16, 0x1015
            // / 16 * 16 gives 0x1010, which is 10 zero bytes; an address already aligned stays.
            target = (here + n - 1) / n * n;
        }
        // Checked before the narrowing below, which relies on the target being within the image's
        // limit.
        if (target > end_) PassesEnd(where);
        Statement s{where, Kind::Pad, nullptr, {}, offset_, static_cast<std::uint32_t>(target - here)};
        offset_ = static_cast<std::uint32_t>(target - base_);
        statements_.push_back(std::move(s));
    }

    // Names the last usable address only when the caller set a limit below 2^32; otherwise the
    // address space itself has run out.
    [[noreturn]] void PassesEnd(const Location& where) const {
        if (end_ > kLongMax) Fail(where, "the image passes the end of the address space");
        Fail(where, "the image passes its last address " + Hex(end_ - 1));
    }

    static std::string Hex(std::uint64_t value) {
        char text[24];
        std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
        return text;
    }

    // Labels and constants share one set of names, which may not contain a directive or an
    // operation. A second definition is a mistake even when its value is the same.
    void Define(const Location& where, const std::string& name, std::int64_t value, bool label) {
        if (IsDirective(name) || FindOperation(name)) Fail(where, "the name '" + name + "' is taken");
        if (!symbols_.emplace(name, value).second) {
            // Each name in the symbol table also has an entry here, so this lookup finds the first
            // definition.
            const Location& first = defined_.at(name);
            Fail(where, "'" + name + "' is defined twice (first at " + first.file + ":" +
                            std::to_string(first.line) + ")");
        }
        defined_.emplace(name, where);
        if (label) labels_.push_back(name);
    }

    // The value is computed at once, so a constant can build only on names defined above it and
    // can never refer to itself.
    void Constant(const Location& where, std::string_view rest) {
        const std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos) Fail(where, "const needs NAME = value");
        const std::string name(Trim(rest.substr(0, equals)));
        if (!IsName(name)) Fail(where, "bad constant name '" + name + "'");
        Define(where, name, Value(where, Trim(rest.substr(equals + 1))), false);
    }

    void Count(const Statement& s, std::string_view name, std::size_t expected) const {
        if (s.operands.size() == expected) return;
        Fail(s.where, "wrong operand count for " + std::string(name) + ": " +
                          std::to_string(s.operands.size()) + " given, " + std::to_string(expected) +
                          " expected");
    }

    void AtLeastOne(const Statement& s, std::string_view name) const {
        if (s.operands.empty())
            Fail(s.where, "wrong operand count for " + std::string(name) + ": none given");
    }

    // The statement's kind and its size in words.
    std::size_t Size(Statement& s, std::string_view head) {
        // The data directives. Each takes a list of one or more operands, unlike end and wait,
        // whose counts are fixed.
        static constexpr std::pair<std::string_view, Kind> kData[] = {
            {"word", Kind::Word}, {"long", Kind::Long}, {"address", Kind::Address}, {"bytes", Kind::Bytes}};
        if (head == "end") {
            s.kind = Kind::End;
            Count(s, head, 0);
            return 1;
        }
        if (head == "wait") {
            s.kind = Kind::Wait;
            Count(s, head, 1);
            return 1;
        }
        for (const auto& [name, kind] : kData) {
            if (head != name) continue;
            s.kind = kind;
            AtLeastOne(s, head);
            // An odd number of bytes is rounded up to a whole word: 3 bytes take 2 words, and the
            // emit pass adds the missing zero.
            if (kind == Kind::Bytes) return (s.operands.size() + 1) / 2;
            return s.operands.size() * (kind == Kind::Word ? 1 : 2);
        }
        // Refused before the lookup, because this name does not identify one operation number.
        if (head == game::kNotImplementedName)
            Fail(s.where, "'" + std::string(head) + "' names no single operation");
        s.operation = FindOperation(head);
        if (!s.operation) Fail(s.where, "unknown name '" + std::string(head) + "'");
        const game::OperandForms& forms = s.operation->operands;
        Count(s, head, forms.count);
        // The operation itself takes the first word. With a word and a long as operands the total
        // is 1 + 1 + 2 = 4 words, or 8 bytes.
        std::size_t words = 1;
        for (std::size_t k = 0; k < forms.count; ++k) words += OperandWords(s, k);
        return words;
    }

    // Must agree with what EmitOperation writes for the same form. A new form that takes more than
    // one word needs a case here, as the default counts one.
    std::size_t OperandWords(const Statement& s, std::size_t k) {
        switch (s.operation->operands.form[k]) {
            case Operand::Long:
            case Operand::Address:
                return 2;
            case Operand::SelectorA:
            case Operand::SelectorB:
                return SelectorMode(s, k) == game::kValueImmediate ? 2 : 1;
            case Operand::Text:
                // Builds the words just to count them, so padding and the closing 0 are included.
                return Text(s, k).size();
            default:
                return 1;
        }
    }

    // The mode of a selector, from the control word that the table puts first.
    int SelectorMode(const Statement& s, std::size_t k) {
        const Evaluation control = Evaluate(s.operands[0], Lookup());
        // An undefined name gets its own message here, since it may well be defined further down,
        // where it comes too late to settle this size. Other mistakes are left to Checked.
        if (!control.value && !control.undefined.empty())
            Fail(s.where, "the control word must be known where it stands: '" + control.undefined +
                              "' is not defined yet");
        // The range check comes before the cast, which would otherwise cut a larger value down to
        // 16 bits.
        const auto word = static_cast<std::uint16_t>(Checked(s, 0, "a control word", kWordMin, kWordMax));
        return s.operation->operands.form[k] == Operand::SelectorA ? game::ControlModeA(word)
                                                                   : game::ControlModeB(word);
    }

    // Packs two characters into a word, the first in the high byte. "ABC" gives 0x4142, 0x4300 and
    // the closing 0, three words; an empty text gives the closing 0 alone.
    std::vector<std::uint16_t> Text(const Statement& s, std::size_t k) const {
        const std::optional<std::string> text = StringLiteral(s.operands[k]);
        if (!text) Fail(s.where, OperandName(s, k) + " must be a quoted text");
        std::vector<std::uint16_t> words;
        for (std::size_t i = 0; i < text->size(); i += 2) {
            // Goes through an unsigned byte so that a character above 0x7F does not spread its
            // sign bit over the word.
            const auto high = static_cast<std::uint8_t>((*text)[i]);
            const auto low =
                i + 1 < text->size() ? static_cast<std::uint8_t>((*text)[i + 1]) : std::uint8_t{0};
            words.push_back(static_cast<std::uint16_t>(high << 8 | low));
        }
        words.push_back(0);  // the text ends at the first 0 word
        return words;
    }

    // Reads the symbol table at the moment of each call: during layout it finds the names defined
    // so far, during emit all of them. It holds this, so it must not outlive the assembler.
    NameLookup Lookup() const {
        return [this](std::string_view name) -> std::optional<std::int64_t> {
            const auto found = symbols_.find(name);
            if (found == symbols_.end()) return std::nullopt;
            return found->second;
        };
    }

    // For places that need a number now: an expression without a value, for whatever reason, ends
    // the assembly with the evaluator's own message.
    std::int64_t Value(const Location& where, std::string_view text) const {
        const Evaluation e = Evaluate(text, Lookup());
        if (!e.value) Fail(where, e.error);
        return *e.value;
    }

    // Operands are counted from 1 in messages, from 0 in the code.
    static std::string OperandName(const Statement& s, std::size_t k) {
        const std::string name = s.operation ? std::string(s.operation->name) : "the directive";
        return "operand " + std::to_string(k + 1) + " of " + name;
    }

    // Returns the value as written, still signed; the callers narrow it. The text in what
    // completes the message "... is not a word".
    std::int64_t Checked(const Statement& s, std::size_t k, std::string_view what, std::int64_t low,
                         std::int64_t high) const {
        const std::int64_t v = Value(s.where, s.operands[k]);
        if (v < low || v > high)
            Fail(s.where,
                 OperandName(s, k) + " out of range: " + std::to_string(v) + " is not " + std::string(what));
        return v;
    }

    // Keeps the low 16 bits, high byte first, so a negative value comes out in two's complement:
    // -3 is written as FF FD.
    static void Put(std::vector<std::uint8_t>& out, std::int64_t word) {
        const auto w = static_cast<std::uint16_t>(static_cast<std::uint64_t>(word));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    }

    // The high word goes first, as the high byte does within a word.
    static void PutLong(std::vector<std::uint8_t>& out, std::int64_t value) {
        const auto v = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
        Put(out, v >> 16);
        Put(out, v & 0xFFFF);
    }

    // Appends exactly as many bytes as the layout pass counted for this statement; Emit compares
    // the two when it reaches the next one.
    void EmitStatement(const Statement& s, std::vector<std::uint8_t>& out) const {
        switch (s.kind) {
            case Kind::End:
                return Put(out, game::kWordEnd);
            case Kind::Wait: {
                const Evaluation e = Evaluate(s.operands[0], Lookup());
                if (!e.value) Fail(s.where, e.error);
                // A wait of 0 cannot be written, since its negation would be the word 0, the
                // filler.
                if (*e.value < 1 || *e.value > kWaitMax)
                    Fail(s.where,
                         "wait out of range: " + std::to_string(*e.value) + " is not 1-32768 frames");
                // Stored negated, which sets it apart from the operation words: wait 60 becomes
                // -60, the word 0xFFC4.
                return Put(out, -*e.value);
            }
            case Kind::Word:
                for (std::size_t k = 0; k < s.operands.size(); ++k)
                    Put(out, Checked(s, k, "a word", kWordMin, kWordMax));
                return;
            case Kind::Long:
            case Kind::Address:
                for (std::size_t k = 0; k < s.operands.size(); ++k)
                    PutLong(out, s.kind == Kind::Long ? Checked(s, k, "a long", kLongMin, kLongMax)
                                                      : Checked(s, k, "an address", 0, kLongMax));
                return;
            case Kind::Bytes: {
                // Gathered apart from the output so that this statement's own count decides the
                // padding: 1, 2 and 3 become 01 02 03 00.
                std::vector<std::uint8_t> bytes;
                for (std::size_t k = 0; k < s.operands.size(); ++k)
                    bytes.push_back(
                        static_cast<std::uint8_t>(Checked(s, k, "a byte", kByteMin, kByteMax) & 0xFF));
                if (bytes.size() % 2) bytes.push_back(0);
                out.insert(out.end(), bytes.begin(), bytes.end());
                return;
            }
            case Kind::Pad:
                // Writes nothing when the address was already the one asked for.
                out.insert(out.end(), s.padding, 0);
                return;
            case Kind::Operation:
                return EmitOperation(s, out);
        }
    }

    void EmitOperation(const Statement& s, std::vector<std::uint8_t>& out) const {
        const std::uint8_t number = s.operation->number;
        // Operation 1 is written as 0x0101, while larger numbers stand as they are, with a high
        // byte of 0.
        Put(out, number <= game::kWordEnd ? kDistinctOperationHigh | number : number);
        const game::OperandForms& forms = s.operation->operands;
        // Holds the latest control word for the selectors after it, so the table must list the
        // control word first; layout reads it from operand 0 and would otherwise choose another
        // size.
        std::uint16_t control = 0;
        for (std::size_t k = 0; k < forms.count; ++k) {
            switch (forms.form[k]) {
                case Operand::Word:
                    Put(out, Checked(s, k, "a word", kWordMin, kWordMax));
                    break;
                case Operand::Byte:
                    // A byte operand still takes a whole word with a high byte of 0, so -1 becomes
                    // 0x00FF.
                    Put(out, Checked(s, k, "a byte", kByteMin, kByteMax) & 0xFF);
                    break;
                case Operand::Long:
                    PutLong(out, Checked(s, k, "a long", kLongMin, kLongMax));
                    break;
                case Operand::Address:
                    PutLong(out, Checked(s, k, "an address", 0, kLongMax));
                    break;
                case Operand::WordOrRegister:
                    Put(out, WordOrRegister(s, k));
                    break;
                case Operand::CompareWord:
                case Operand::CalcWord:
                case Operand::PositionWord:
                    control = static_cast<std::uint16_t>(Checked(s, k, "a control word", kWordMin, kWordMax));
                    Put(out, control);
                    break;
                case Operand::SelectorA:
                case Operand::SelectorB: {
                    const int mode = forms.form[k] == Operand::SelectorA ? game::ControlModeA(control)
                                                                         : game::ControlModeB(control);
                    // The same test as in OperandWords: an immediate value is a long, every other
                    // mode takes one word.
                    if (mode == game::kValueImmediate)
                        PutLong(out, Checked(s, k, "a long", kLongMin, kLongMax));
                    else
                        Put(out, Checked(s, k, "a word", kWordMin, kWordMax));
                    break;
                }
                case Operand::Text:
                    for (const std::uint16_t word : Text(s, k)) Put(out, word);
                    break;
            }
        }
    }

    // "rN" names register N; anything else is a plain value below bit 15.
    std::int64_t WordOrRegister(const Statement& s, std::size_t k) const {
        const std::string& text = s.operands[k];
        // A lone "r" or a name such as "r1x" is not a register and is evaluated as an expression.
        // A register's name is never looked up as a symbol here.
        const bool reg = text.size() > 1 && text[0] == 'r' &&
                         std::all_of(text.begin() + 1, text.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (!reg) return Checked(s, k, "a value 0-32767 or a register", 0, kPlainWordOrRegisterMax);
        const std::string digits = text.substr(1);
        // The length is tested first, so std::stoul never sees a number too large for it. Leading
        // zeros count towards the four digits.
        if (digits.size() > 4 || std::stoul(digits) >= game::kLocalWork)
            Fail(s.where, OperandName(s, k) + " out of range: " + text + " is not a register r0-r" +
                              std::to_string(game::kLocalWork - 1));
        return game::kRegisterOperand | static_cast<std::int64_t>(std::stoul(digits));
    }

    std::uint32_t base_;
    // The first address the image may not reach.
    std::uint64_t end_;
    // Bytes placed so far. It stays even: the base is even, statements are whole words, and org
    // and align stop only at even addresses.
    std::uint32_t offset_ = 0;
    std::vector<Statement> statements_;
    // Labels as full addresses, not offsets, and constants as their values. The transparent
    // comparison lets a string_view be looked up without a copy.
    std::map<std::string, std::int64_t, std::less<>> symbols_;
    // Where each symbol was first defined, under the same names as the symbol table.
    std::map<std::string, Location, std::less<>> defined_;
    std::vector<std::string> labels_;
};

}  // namespace

std::string Diagnostic::Text() const { return file + ":" + std::to_string(line) + ": " + message; }

// An empty file gives an empty text, which differs from the empty optional of a file that cannot
// be opened. Binary mode leaves the line endings as they are.
std::optional<std::string> ReadSourceFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The result holds either the assembly or the error, never both. Only a Failure becomes an error;
// other exceptions pass through to the caller.
AssembleResult Assemble(std::string_view text, const std::filesystem::path& file, std::uint32_t base,
                        const AssembleOptions& options) {
    AssembleResult result;
    try {
        if (base % 2) Fail({file.generic_string(), 0}, "the base address must be even");
        Assembler assembler(base, options.end);
        Sources sources = ReadSources(text, file, options.reader, options.searchPath);
        assembler.Layout(sources.lines);
        // Set only once both passes have succeeded, so a mistake leaves no partial image behind.
        result.assembly = assembler.Emit();
        result.assembly->sources = std::move(sources.files);
    } catch (const Failure& failure) {
        result.error = failure.diagnostic;
    }
    return result;
}

AssembleResult AssembleFile(const std::filesystem::path& file, std::uint32_t base,
                            const AssembleOptions& options) {
    // The main file comes through the same reader as the includes, so a caller's own reader can
    // serve all of them.
    const std::optional<std::string> text = options.reader(file);
    if (!text) return {std::nullopt, Diagnostic{file.generic_string(), 0, "cannot read the file"}};
    return Assemble(*text, file, base, options);
}

// Keeps the default end of 2^32 and an empty search path.
AssembleResult Assemble(std::string_view text, const std::filesystem::path& file, std::uint32_t base,
                        const SourceReader& reader) {
    return Assemble(text, file, base, AssembleOptions{.reader = reader});
}

AssembleResult AssembleFile(const std::filesystem::path& file, std::uint32_t base,
                            const SourceReader& reader) {
    return AssembleFile(file, base, AssembleOptions{.reader = reader});
}

std::vector<std::uint8_t> AssembleToImage(std::string_view text, std::uint32_t base) {
    AssembleResult result = Assemble(text, "script", base);
    // Must come before the line below, as the assembly is present only when there is no error.
    if (result.error) throw std::runtime_error(result.error->Text());
    return std::move(result.assembly->bytes);
}

}  // namespace pack
