// The arcade's index-stack pool: a stack of every index of a fixed table whose first `used` entries are the
// ones in use. Taking hands out the index at position `used`; freeing swaps the freed index with the last
// used one, so the stack always holds each index once. Shots, bullets, hit boxes, items and sub-animations
// keep their stack and count in their own globals; these helpers work on them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game::pool {

inline constexpr int kFull = -1;

// Every index free, in order 0 ... N − 1.
template <std::size_t N>
void Reset(std::array<std::int16_t, N>& stack, std::int16_t& used) {
    for (std::size_t i = 0; i < N; ++i) stack[i] = static_cast<std::int16_t>(i);
    used = 0;
}

// The next free index, kFull when all N are in use.
template <std::size_t N>
int Take(std::array<std::int16_t, N>& stack, std::int16_t& used) {
    if (used < 0 || static_cast<std::size_t>(used) >= N) return kFull;
    return stack[static_cast<std::size_t>(used++)];
}

// Position of index in the used part of the stack, −1 when it is not in use.
template <std::size_t N>
int Position(const std::array<std::int16_t, N>& stack, std::int16_t used, int index) {
    for (int p = 0; p < used && p < static_cast<int>(N); ++p)
        if (stack[static_cast<std::size_t>(p)] == index) return p;
    return -1;
}

// Frees index: it changes places with the last used index. False (nothing changed) when it is not in use.
template <std::size_t N>
bool Free(std::array<std::int16_t, N>& stack, std::int16_t& used, int index) {
    const int p = Position(stack, used, index);
    if (p < 0) return false;
    const auto last = static_cast<std::size_t>(used - 1);
    stack[static_cast<std::size_t>(p)] = stack[last];
    stack[last] = static_cast<std::int16_t>(index);
    --used;
    return true;
}

}  // namespace game::pool
