/*
 * Steps a ring of 16 words and returns one new word per call. Seed must run first, because an
 * all-zero state yields only zeros.
 */
#include "arcade/random.h"

namespace arcade {

RandomState RandomWork;

namespace {

constexpr std::uint32_t kWordMask = 15;
constexpr std::uint32_t kSeedStep = 73;
constexpr std::uint32_t kTemper = 0xDA442D24;

std::uint32_t Word(std::uint32_t i) { return RandomWork.state[i & kWordMask]; }

std::uint32_t Step() {
    const std::uint32_t i = RandomWork.index & kWordMask;
    std::uint32_t a = Word(i);
    std::uint32_t c = Word(i + 13);
    const std::uint32_t b = a ^ (a << 16) ^ c ^ (c << 15);
    c = Word(i + 9);
    c ^= c >> 11;
    a = b ^ c;
    RandomWork.state[i] = a;
    const std::uint32_t d = a ^ ((a << 5) & kTemper);
    const std::uint32_t next = (i + 15) & kWordMask;
    // The index walks backwards: from 0 it goes to 15, whose old word is mixed in before it is
    // overwritten.
    a = RandomWork.state[next];
    RandomWork.state[next] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    RandomWork.index = next;
    return RandomWork.state[next];
}

}  // namespace

void Seed(std::uint32_t value) {
    RandomWork.index = 0;
    RandomWork.state[0] = value;
    for (std::size_t i = 1; i < RandomWork.state.size(); ++i) {
        // Sums wrap at 32 bits; seed 1 gives 1, 75, 223 and so on.
        RandomWork.state[i] = 2 * RandomWork.state[i - 1] + kSeedStep;
    }
}

std::uint32_t RandomKey() { return Step(); }

std::uint32_t Random(std::uint32_t max) {
    const std::uint32_t output = Step();
    return max == 0 ? 0 : output % max;
}

}  // namespace arcade
