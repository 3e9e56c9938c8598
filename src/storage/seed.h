// SEED, the 128-bit block cipher behind every enciphered file and message, and its CBC mode. Keys and
// blocks are byte strings in the standard's order; the round function runs on four tables built at
// compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace storage {

inline constexpr std::size_t kSeedBlockSize = 16;
using SeedBlock = std::array<std::uint8_t, kSeedBlockSize>;

// The 32 round-key words of one key: two for each of the 16 rounds.
struct seed_key_struct {
    std::array<std::uint32_t, 32> roundKey{};
};

// Fills `key` from the four 32-bit pieces of a key. The key bytes are piece 1 to 4, each in little-endian
// order, so piece 1 holds key bytes 0 to 3 with byte 0 in its low eight bits.
void E_SEED_KeySchedule(seed_key_struct& key, std::uint32_t piece1, std::uint32_t piece2,
                        std::uint32_t piece3, std::uint32_t piece4);

// One block in place.
void E_SEED_Encrypt(std::span<std::uint8_t, kSeedBlockSize> block, const seed_key_struct& key);
void E_SEED_Decrypt(std::span<std::uint8_t, kSeedBlockSize> block, const seed_key_struct& key);

// CBC from `in` to `out` (distinct buffers, a whole number of blocks; what does not fill a block of both
// is left out). The IV is read, never updated.
void E_SEED_CBC_Encrypt(std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
                        const seed_key_struct& key, const SeedBlock& iv);
void E_SEED_CBC_Decrypt(std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
                        const seed_key_struct& key, const SeedBlock& iv);

}  // namespace storage
