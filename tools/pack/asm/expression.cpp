/*
 * Evaluates a constant expression by recursive descent straight over the text, with no tree built.
 * Binary goes from the loosest operators to the tightest, Unary takes the signs, and Primary reads
 * a number, a name or a parenthesised part, which starts again at Binary(0). The methods share
 * pos_, which only moves forward. A failure is an empty value handed up to Run, which puts the
 * stored message into the result.
 */
#include "pack/asm/expression.h"

#include <cctype>

namespace pack {
namespace {

bool NameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }
bool NamePart(char c) { return NameStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

// A value beyond this cannot be any operand; stopping there keeps the arithmetic free of overflow.
constexpr std::int64_t kMagnitudeLimit = std::int64_t{1} << 40;
constexpr int kMaxShift = 32;

// Good for one Run, since pos_ and the error text are not reset. It keeps a view and a reference,
// so the text and the lookup must outlive it.
class Parser {
  public:
    Parser(std::string_view text, const NameLookup& lookup) : text_(text), lookup_(lookup) {}

    Evaluation Run() {
        std::optional<std::int64_t> value = Binary(0);
        SkipSpace();
        // Binary stops at the first thing that is not an operator, so leftovers show up here: "1
        // 2" gives "unexpected '2'".
        if (value && pos_ != text_.size())
            value = Fail("unexpected '" + std::string(text_.substr(pos_)) + "'");
        Evaluation result;
        result.value = value;
        if (!value) {
            result.error = error_;
            result.undefined = undefined_;
        }
        return result;
    }

  private:
    using Value = std::optional<std::int64_t>;

    std::optional<std::int64_t> Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return std::nullopt;
    }

    void SkipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    bool Take(std::string_view token) {
        SkipSpace();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    // Binary operators by precedence level, loosest first.
    static constexpr int kLevels = 6;
    // Each level reads its operands one level tighter and folds to the left: 10-4-3 gives 10-4=6,
    // then 6-3=3.
    Value Binary(int level) {
        if (level == kLevels) return Unary();
        Value left = Binary(level + 1);
        while (left) {
            const std::string_view op = Operator(level);
            if (op.empty()) break;
            const Value right = Binary(level + 1);
            if (!right) return right;
            left = Apply(op, *left, *right);
        }
        return left;
    }

    // Returns the operator of this level at pos_ and steps over it, or an empty view with at most
    // spaces skipped, so that a looser level can try the same place.
    std::string_view Operator(int level) {
        static constexpr std::string_view kOps[kLevels][3] = {
            {"|", "", ""}, {"^", "", ""}, {"&", "", ""}, {"<<", ">>", ""}, {"+", "-", ""}, {"*", "/", "%"},
        };
        for (std::string_view op : kOps[level]) {
            if (op.empty()) continue;
            SkipSpace();
            if (text_.substr(pos_, op.size()) == op) {
                pos_ += op.size();
                return op;
            }
        }
        return {};
    }

    Value Apply(std::string_view op, std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (op == "|")
            r = a | b;
        else if (op == "^")
            r = a ^ b;
        else if (op == "&")
            r = a & b;
        else if (op == "<<" || op == ">>") {
            if (b < 0 || b > kMaxShift) return Fail("shift count out of range");
            // Going through unsigned shifts a negative value as bits, so -1 << 4 gives -16; >>
            // keeps the sign, so -16 >> 2 gives -4.
            r = op == "<<" ? static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << b) : a >> b;
        } else if (op == "+")
            r = a + b;
        else if (op == "-")
            r = a - b;
        else if (op == "*")
            r = a * b;
        else {
            if (b == 0) return Fail("division by zero");
            // C++ division rounds toward zero: -7 / 2 is -3 and -7 % 2 is -1.
            r = op == "/" ? a / b : a % b;
        }
        return Checked(r);
    }

    Value Checked(std::int64_t v) {
        if (v > kMagnitudeLimit || v < -kMagnitudeLimit) return Fail("value too large");
        return v;
    }

    // Signs nest by recursion and bind tighter than the binary operators, so -2+5 is 3 and --4 is
    // 4.
    Value Unary() {
        if (Take("-")) {
            const Value v = Unary();
            return v ? Checked(-*v) : v;
        }
        if (Take("~")) {
            const Value v = Unary();
            return v ? Value(~*v) : v;
        }
        if (Take("+")) return Unary();
        return Primary();
    }

    Value Primary() {
        SkipSpace();
        if (Take("(")) {
            const Value v = Binary(0);
            if (!v) return v;
            if (!Take(")")) return Fail("missing ')'");
            return v;
        }
        if (pos_ == text_.size()) return Fail("missing value");
        const char c = text_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c))) return Number();
        if (NameStart(c)) {
            const std::size_t start = pos_;
            while (pos_ < text_.size() && NamePart(text_[pos_])) ++pos_;
            const std::string_view name = text_.substr(start, pos_ - start);
            const Value v = lookup_(name);
            if (!v) {
                // Kept apart from the message, so that a caller can tell a missing name from a
                // malformed expression.
                undefined_ = std::string(name);
                return Fail("undefined label '" + undefined_ + "'");
            }
            return v;
        }
        return Fail("unexpected '" + std::string(text_.substr(pos_)) + "'");
    }

    // An underscore only separates digits, so 1_000 is 1000, and a leading zero does not mean
    // octal: 010 is 10. For 0x1F, v runs 0, 1, 1*16+15=31.
    Value Number() {
        int radix = 10;
        if (text_.substr(pos_, 2) == "0x" || text_.substr(pos_, 2) == "0X")
            radix = 16, pos_ += 2;
        else if (text_.substr(pos_, 2) == "0b" || text_.substr(pos_, 2) == "0B")
            radix = 2, pos_ += 2;
        const std::size_t start = pos_;
        std::int64_t v = 0;
        while (pos_ < text_.size()) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_])));
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c == '_') {
                ++pos_;
                continue;
            }
            if (digit < 0 || digit >= radix) {
                // A letter, digit or '.' that does not fit the radix is an error, as in 12g or
                // 0b12; anything else, such as '+', ends the number.
                if (NamePart(c)) return Fail("bad number");
                break;
            }
            v = v * radix + digit;
            // Tested at each digit, so a long run of digits stops before v can overflow.
            if (v > kMagnitudeLimit) return Fail("value too large");
            ++pos_;
        }
        // Reached with no progress when a prefix has nothing after it, as in a bare 0x.
        if (pos_ == start) return Fail("bad number");
        return v;
    }

    std::string_view text_;
    const NameLookup& lookup_;
    std::size_t pos_ = 0;
    std::string error_;
    std::string undefined_;
};

}  // namespace

Evaluation Evaluate(std::string_view text, const NameLookup& lookup) { return Parser(text, lookup).Run(); }

bool IsName(std::string_view text) {
    if (text.empty() || !NameStart(text[0])) return false;
    for (char c : text)
        if (!NamePart(c)) return false;
    return true;
}

}  // namespace pack
