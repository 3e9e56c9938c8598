// The constants file's named fields: which words of the table each JSON field fills, and how its value is
// written (an amount, a cost in gold or rubies, a stage reward, a text). Every word the game reads belongs
// to exactly one field.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pack::constants {

enum class FieldKind {
    Amount,  // a plain number, zero or more: {"startGold": 500}
    Rubies,  // a number of rubies, stored as a negative cost
    Cost,    // {"gold": N} or {"ruby": N}
    Reward,  // a cost, or {"points": N}: N × 10000 stored negative
    Text,    // a NUL-terminated text in the field's bytes
};

struct Field {
    std::string_view name;  // the JSON key
    int firstWord;          // in the deciphered table
    int count;              // values (an array when more than one)
    FieldKind kind;
    int textBytes = 0;  // of each text

    constexpr int words() const { return kind == FieldKind::Text ? count * textBytes / 4 : count; }
};

std::span<const Field> Fields();

}  // namespace pack::constants
