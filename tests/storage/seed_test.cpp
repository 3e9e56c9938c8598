/*
 * Checks the SEED block cipher and its CBC mode against one fixed result and against OpenSSL's
 * SEED. ScheduleOf turns a 16-byte key into a schedule, and the same schedule serves both
 * directions, so a test can encipher, compare and decipher back with it. The random generators
 * have fixed seeds, so a failing trial fails again in the next run.
 */
#include "storage/seed.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/bytes.h"
#include "support.h"

namespace storage {
namespace {

using test::Block;
using test::Bytes;

// The schedule takes the key as four 32-bit pieces, loaded little-endian from offsets 0, 4, 8 and
// 12.
seed_key_struct ScheduleOf(const Block& key) {
    seed_key_struct schedule;
    E_SEED_KeySchedule(schedule, platform::LoadLittle<std::uint32_t>(key.data()),
                       platform::LoadLittle<std::uint32_t>(key.data() + 4),
                       platform::LoadLittle<std::uint32_t>(key.data() + 8),
                       platform::LoadLittle<std::uint32_t>(key.data() + 12));
    return schedule;
}

// Keeps the low eight bits of each draw and works for a fixed block as well as for a vector.
template <class Container>
void Fill(Container& bytes, std::mt19937& random) {
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
}

TEST(Seed, KnownBlockWithTheZeroKey) {
    const Block key{};
    Block block{};
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i);
    // The cipher works in place, so the plain block is copied before it is overwritten.
    const Block plain = block;
    const Block expected{0x5E, 0xBA, 0xC6, 0xE0, 0x05, 0x4E, 0x16, 0x68,
                         0x19, 0xAF, 0xF1, 0xCC, 0x6D, 0x34, 0x6C, 0xDB};
    const seed_key_struct schedule = ScheduleOf(key);
    E_SEED_Encrypt(block, schedule);
    EXPECT_EQ(block, expected);
    E_SEED_Decrypt(block, schedule);
    EXPECT_EQ(block, plain);
}

// The key pieces are little-endian loads of the key bytes, so key bytes 00 01 .. 0F are pieces 0x03020100...
TEST(Seed, KeyPiecesAreLittleEndianKeyBytes) {
    Block key;
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i);
    seed_key_struct fromPieces;
    E_SEED_KeySchedule(fromPieces, 0x03020100, 0x07060504, 0x0B0A0908, 0x0F0E0D0C);
    Block block{};
    E_SEED_Encrypt(block, fromPieces);
    // Padding is off, so 16 bytes in give 16 bytes out. ECB has no use for the IV passed here.
    EXPECT_EQ(Bytes(block.begin(), block.end()),
              test::OpensslSeed(true, "SEED-ECB", key, Block{}, Bytes(16, 0), false));
}

TEST(Seed, BlocksMatchOpenssl) {
    std::mt19937 random(7261);
    for (int trial = 0; trial < 200; ++trial) {
        Block key, block;
        Fill(key, random);
        Fill(block, random);
        const seed_key_struct schedule = ScheduleOf(key);
        const Bytes plain(block.begin(), block.end());
        const Bytes expected = test::OpensslSeed(true, "SEED-ECB", key, Block{}, plain, false);
        E_SEED_Encrypt(block, schedule);
        ASSERT_EQ(Bytes(block.begin(), block.end()), expected) << "trial " << trial;
        E_SEED_Decrypt(block, schedule);
        ASSERT_EQ(Bytes(block.begin(), block.end()), plain) << "trial " << trial;
    }
}

TEST(Seed, CbcMatchesOpensslAndKeepsTheIv) {
    std::mt19937 random(17);
    for (const std::size_t length : {16u, 32u, 48u, 4096u}) {
        Block key, iv;
        Fill(key, random);
        Fill(iv, random);
        // The deciphering below starts from the same iv, so enciphering must not leave its
        // chaining value in it.
        const Block ivBefore = iv;
        Bytes plain(length);
        Fill(plain, random);
        const seed_key_struct schedule = ScheduleOf(key);

        Bytes cipher(length);
        E_SEED_CBC_Encrypt(plain, cipher, schedule, iv);
        EXPECT_EQ(cipher, test::OpensslSeed(true, "SEED-CBC", key, iv, plain, false)) << length;

        Bytes back(length);
        E_SEED_CBC_Decrypt(cipher, back, schedule, iv);
        EXPECT_EQ(back, plain) << length;
        EXPECT_EQ(iv, ivBefore);
    }
}

TEST(Seed, CbcLeavesOutAPartialBlock) {
    const seed_key_struct schedule = ScheduleOf(Block{});
    const Bytes plain(20, 0x41);
    // The marker bytes show what was written: of 20 bytes, 16 form a block and the last 4 must
    // still be 0xEE.
    Bytes out(20, 0xEE);
    E_SEED_CBC_Decrypt(plain, out, schedule, Block{});
    EXPECT_EQ(Bytes(out.begin() + 16, out.end()), Bytes(4, 0xEE));
}

}  // namespace
}  // namespace storage
