#include "storage/seed.h"

#include <bit>

#include "platform/bytes.h"

namespace storage {
namespace {

// The S-boxes: S(x) = A·x^e xor c in GF(2^8) modulo x^8 + x^6 + x^5 + x + 1, where bit j of the power
// selects column j of the affine matrix A.
constexpr unsigned kFieldPolynomial = 0x163;

struct SboxDefinition {
    std::array<std::uint8_t, 8> columns;
    unsigned exponent;
    std::uint8_t constant;
};

constexpr SboxDefinition kS1{{0x2C, 0xD0, 0x69, 0xC2, 0x41, 0x44, 0x58, 0xE2}, 247, 0xA9};
constexpr SboxDefinition kS2{{0xD0, 0x2A, 0xE1, 0x2C, 0x21, 0x30, 0xA2, 0x6C}, 251, 0x38};

constexpr unsigned FieldMultiply(unsigned a, unsigned b) {
    unsigned product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        a <<= 1;
        if (a & 0x100) a ^= kFieldPolynomial;
    }
    return product;
}

constexpr unsigned FieldPower(unsigned x, unsigned exponent) {
    unsigned result = 1;
    for (; exponent != 0; exponent >>= 1) {
        if (exponent & 1) result = FieldMultiply(result, x);
        x = FieldMultiply(x, x);
    }
    return result;
}

constexpr std::array<std::uint8_t, 256> MakeSbox(const SboxDefinition& definition) {
    std::array<std::uint8_t, 256> sbox{};
    for (unsigned x = 0; x < 256; ++x) {
        const unsigned power = FieldPower(x, definition.exponent);
        unsigned value = definition.constant;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (power & (1u << bit)) value ^= definition.columns[bit];
        }
        sbox[x] = static_cast<std::uint8_t>(value);
    }
    return sbox;
}

constexpr auto kSbox1 = MakeSbox(kS1);
constexpr auto kSbox2 = MakeSbox(kS2);
static_assert(kSbox1[0] == 0xA9 && kSbox1[1] == 0x85 && kSbox1[2] == 0xD6 && kSbox1[3] == 0xD3);
static_assert(kSbox2[0] == 0x38 && kSbox2[1] == 0xE8 && kSbox2[2] == 0x2D && kSbox2[3] == 0xA6);

// G is the xor of one table per input byte: table i holds S(x) of that byte spread over the four output
// bytes, output byte j masked with mask (i + j) mod 4.
using GTables = std::array<std::array<std::uint32_t, 256>, 4>;

constexpr GTables MakeGTables() {
    constexpr std::array<std::uint8_t, 4> kMasks{0xFC, 0xF3, 0xCF, 0x3F};
    GTables tables{};
    for (unsigned i = 0; i < 4; ++i) {
        const auto& sbox = (i % 2 == 0) ? kSbox1 : kSbox2;
        for (unsigned x = 0; x < 256; ++x) {
            std::uint32_t word = 0;
            for (unsigned j = 0; j < 4; ++j) {
                word |= static_cast<std::uint32_t>(sbox[x] & kMasks[(i + j) % 4]) << (8 * j);
            }
            tables[i][x] = word;
        }
    }
    return tables;
}

alignas(64) constexpr GTables kG = MakeGTables();

inline std::uint32_t G(std::uint32_t x) {
    return kG[0][x & 0xFF] ^ kG[1][(x >> 8) & 0xFF] ^ kG[2][(x >> 16) & 0xFF] ^ kG[3][x >> 24];
}

// One Feistel round: the left half (l0, l1) takes F of the right half under round keys k0, k1.
inline void Round(std::uint32_t& l0, std::uint32_t& l1, std::uint32_t r0, std::uint32_t r1, std::uint32_t k0,
                  std::uint32_t k1) {
    std::uint32_t c = r0 ^ k0;
    std::uint32_t d = G(c ^ r1 ^ k1);
    c = G(c + d);
    d = G(d + c);
    c += d;
    l0 ^= c;
    l1 ^= d;
}

struct Words {
    std::uint32_t w0, w1, w2, w3;
};

// The 16 rounds alternate the halves in place, so after them the halves leave in swapped order: the
// standard's rounds swap after every round but the last.
template <bool kDecrypt>
inline Words Rounds(Words in, const seed_key_struct& key) {
    std::uint32_t l0 = in.w0, l1 = in.w1, r0 = in.w2, r1 = in.w3;
    const std::uint32_t* k = key.roundKey.data();
    for (int round = 0; round < 16; round += 2) {
        const int first = kDecrypt ? 15 - round : round;
        const int second = kDecrypt ? 14 - round : round + 1;
        Round(l0, l1, r0, r1, k[2 * first], k[2 * first + 1]);
        Round(r0, r1, l0, l1, k[2 * second], k[2 * second + 1]);
    }
    return {r0, r1, l0, l1};
}

inline Words LoadBlock(const std::uint8_t* p) {
    using platform::LoadBig;
    return {LoadBig<std::uint32_t>(p), LoadBig<std::uint32_t>(p + 4), LoadBig<std::uint32_t>(p + 8),
            LoadBig<std::uint32_t>(p + 12)};
}

inline void StoreBlock(std::uint8_t* p, Words w) {
    using platform::StoreBig;
    StoreBig(p, w.w0);
    StoreBig(p + 4, w.w1);
    StoreBig(p + 8, w.w2);
    StoreBig(p + 12, w.w3);
}

inline std::size_t WholeBlocks(std::size_t inSize, std::size_t outSize) {
    const std::size_t size = inSize < outSize ? inSize : outSize;
    return size - size % kSeedBlockSize;
}

inline Words Xor(Words a, Words b) { return {a.w0 ^ b.w0, a.w1 ^ b.w1, a.w2 ^ b.w2, a.w3 ^ b.w3}; }

}  // namespace

void E_SEED_KeySchedule(seed_key_struct& key, std::uint32_t piece1, std::uint32_t piece2,
                        std::uint32_t piece3, std::uint32_t piece4) {
    using platform::ByteSwap;
    // The pieces hold the key bytes little-endian; the schedule works on big-endian words.
    std::uint32_t a = ByteSwap(piece1), b = ByteSwap(piece2), c = ByteSwap(piece3), d = ByteSwap(piece4);
    constexpr std::uint32_t kGoldenRatio = 0x9E3779B9;
    for (int round = 0; round < 16; ++round) {
        const std::uint32_t constant = std::rotl(kGoldenRatio, round);
        key.roundKey[2 * round] = G(a + c - constant);
        key.roundKey[2 * round + 1] = G(b - d + constant);
        if (round % 2 == 0) {
            const std::uint32_t oldA = a;  // A‖B rotates right by 8
            a = (a >> 8) | (b << 24);
            b = (b >> 8) | (oldA << 24);
        } else {
            const std::uint32_t oldC = c;  // C‖D rotates left by 8
            c = (c << 8) | (d >> 24);
            d = (d << 8) | (oldC >> 24);
        }
    }
}

void E_SEED_Encrypt(std::span<std::uint8_t, kSeedBlockSize> block, const seed_key_struct& key) {
    StoreBlock(block.data(), Rounds<false>(LoadBlock(block.data()), key));
}

void E_SEED_Decrypt(std::span<std::uint8_t, kSeedBlockSize> block, const seed_key_struct& key) {
    StoreBlock(block.data(), Rounds<true>(LoadBlock(block.data()), key));
}

void E_SEED_CBC_Encrypt(std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
                        const seed_key_struct& key, const SeedBlock& iv) {
    Words chain = LoadBlock(iv.data());
    const std::size_t length = WholeBlocks(in.size(), out.size());
    for (std::size_t offset = 0; offset < length; offset += kSeedBlockSize) {
        chain = Rounds<false>(Xor(LoadBlock(in.data() + offset), chain), key);
        StoreBlock(out.data() + offset, chain);
    }
}

void E_SEED_CBC_Decrypt(std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
                        const seed_key_struct& key, const SeedBlock& iv) {
    Words chain = LoadBlock(iv.data());
    const std::size_t length = WholeBlocks(in.size(), out.size());
    for (std::size_t offset = 0; offset < length; offset += kSeedBlockSize) {
        const Words cipher = LoadBlock(in.data() + offset);
        StoreBlock(out.data() + offset, Xor(Rounds<true>(cipher, key), chain));
        chain = cipher;
    }
}

}  // namespace storage
