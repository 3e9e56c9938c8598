// Constant expressions of script sources: numbers, names of labels and constants, parentheses, unary
// - and ~, and the binary operators * / % + - << >> & ^ | with C's precedence. Values are 64-bit, so
// every operand range check happens after evaluation, where the operand form is known.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pack {

// The value of a name, or empty when the name is not (yet) defined.
using NameLookup = std::function<std::optional<std::int64_t>(std::string_view name)>;

struct Evaluation {
    std::optional<std::int64_t> value;
    std::string error;      // set when value is empty
    std::string undefined;  // the first undefined name, when that was the cause
};

Evaluation Evaluate(std::string_view text, const NameLookup& lookup);

// Whether text is a name: a letter, '_' or '.', then letters, digits, '_' or '.'.
bool IsName(std::string_view text);

}  // namespace pack
