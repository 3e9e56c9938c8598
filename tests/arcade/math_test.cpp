/*
 * Checks the fixed-point tables, sine and cosine, the multiply, the two angle functions and the
 * random generator against formulas and worked values. Angles count 256 to a full turn and Fixed
 * has 16 fraction bits, so 64 is a right angle and 65536 is 1.0. The random tests share the global
 * RandomWork, so each seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "arcade/fixed.h"
#include "arcade/random.h"

namespace arcade {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(MathTables, FollowTheirFormulas) {
    for (std::size_t i = 0; i < SinTbl.size(); ++i) {
        // Entries are cut down, not rounded: at i = 32 the product is about 46340.95 and the table
        // holds 46340.
        EXPECT_EQ(SinTbl[i],
                  static_cast<std::int32_t>(std::floor(65536 * std::sin(i * std::numbers::pi / 128))))
            << i;
    }
    for (std::size_t k = 0; k < TanTbl.size(); ++k) {
        // The table has no entry for angle 0: index k holds the tangent of step k + 1, rounded to
        // the nearest 1/1024.
        EXPECT_EQ(TanTbl[k], std::lround(1024 * std::tan((k + 1) * std::numbers::pi / 128))) << k;
    }
    // The entries checked follow 65536 / (i + 1), except the first, which is 65535 instead of
    // 65536.
    EXPECT_EQ(ConstTable[0], 65535);
    EXPECT_EQ(ConstTable[1], 32768);
    EXPECT_EQ(ConstTable[63], 1024);
    EXPECT_EQ(ConstTable[255], 256);
}

TEST(SinCos, QuadrantsAndWrapping) {
    struct Case {
        int angle;
        Fixed sin;
        Fixed cos;
    };
    const Case cases[] = {
        {0, 0, 65536},    {32, 46340, 46340},    {64, 65536, 0},      {96, 46340, -46340},
        {128, 0, -65536}, {160, -46340, -46340}, {192, -65536, 0},    {224, -46340, 46340},
        {256, 0, 65536},  {-64, -65536, 0},      {300, 57797, 30893},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sin(c.angle), c.sin) << c.angle;
        EXPECT_EQ(Cos(c.angle), c.cos) << c.angle;
    }
    // The last identity holds to the bit, so negative sines must be negated positive ones.
    // Flooring -46340.95 directly would give -46341 at angle 160, not -46340.
    for (int a = 0; a < 256; ++a) {
        EXPECT_EQ(Cos(a), Sin(a + 64)) << a;
        EXPECT_EQ(Sin(a), Sin(128 - a)) << a;
        EXPECT_EQ(Sin(a + 128), -Sin(a)) << a;
    }
}

TEST(DMul, KeepsBits16To47OfTheProduct) {
    struct Case {
        Fixed a;
        Fixed b;
        Fixed product;
    };
    // The product needs 64 bits: kMin * -1 is 2^31, which no longer fits in 32, and shifts down to
    // 0x8000. kMin * kMin is 2^62, whose bits 16 to 47 are zero, so the result wraps to 0 and does
    // not saturate.
    const Case cases[] = {
        {0x18000, 0x20000, 0x30000},  // 1.5 * 2 = 3
        {-0x18000, 0x20000, -0x30000},
        {-1, 1, -1},  // rounds toward minus infinity
        {1, 1, 0},
        {kMax, kMax, -65536},  // 0x3FFFFFFF00000001 >> 16, cut to 32 bits
        {kMin, kMin, 0},
        {kMin, -1, 0x8000},
    };
    for (const Case& c : cases) EXPECT_EQ(DMul(c.a, c.b), c.product) << c.a << " * " << c.b;
}

// The angle runs from the positive y axis towards positive x, so (5, 0) is 64 and (0, -5) is 128.
struct AngleCase {
    std::int32_t x;
    std::int32_t y;
    int angle;
};

TEST(GetTrueAngle, Cases) {
    // The zero vector gives 0. kMin has no positive counterpart in 32 bits, yet (kMin, kMin) must
    // give 160 just as (-1, -1) does.
    const AngleCase cases[] = {
        {0, 0, 0},        {0, 5, 0},       {0, -5, 128},      {5, 0, 64},       {-5, 0, 192},    {1, 1, 32},
        {1, -1, 96},      {-1, -1, 160},   {-1, 1, 224},      {3, 4, 26},       {1, 100, 1},     {100, 1, 63},
        {kMax, kMax, 32}, {kMin, -1, 191}, {kMin, kMin, 160}, {kMax, kMin, 97}, {-1, kMin, 129},
    };
    for (const AngleCase& c : cases) EXPECT_EQ(GetTrueAngle(c.x, c.y), c.angle) << c.x << ", " << c.y;
}

// The table search is exact up to its 1/32-octant steps: never more than a step and a half from the
// true angle (a step from taking the step below, half a step from the table's rounding).
TEST(GetTrueAngle, StaysWithinAStepAndAHalfOfTheTrueAngle) {
    for (int x = -40; x <= 40; ++x) {
        for (int y = -40; y <= 40; ++y) {
            if (x == 0 || y == 0) continue;
            const double exact = std::atan2(x, y) * 128 / std::numbers::pi;
            // Adding 512, two full turns, keeps the fmod argument positive. A result of 255
            // against an exact -0.5 gives 255.5, which the next line turns into an error of -0.5.
            double error = std::fmod(GetTrueAngle(x, y) - exact + 512, 256);
            if (error > 128) error -= 256;
            EXPECT_LT(std::abs(error), 1.5) << x << ", " << y;
        }
    }
}

// This approximation differs from GetTrueAngle(), so expected values cannot be shared: (1, 1)
// gives 30 here and 32 there.
TEST(GetAngle, OneCasePerOctantAndTheAxes) {
    const AngleCase cases[] = {
        {0, 3, 0},         {0, -3, 128},     {3, 0, 64},    {-3, 0, 192},  // axes
        {1, 2, 18},        {2, 1, 46},       {1, 1, 30},                   // up and right
        {3, -1, 76},       {1, -2, 110},     {1, -1, 94},                  // down and right
        {-1, -2, 146},     {-2, -1, 174},    {-1, -1, 158},                // down and left
        {-3, 1, 204},      {-1, 2, 238},     {-1, 1, 222},                 // up and left
        {kMin, kMin, 158}, {kMax, kMin, 95},
    };
    for (const AngleCase& c : cases) EXPECT_EQ(GetAngle(c.x, c.y), c.angle) << c.x << ", " << c.y;
}

std::vector<std::uint32_t> Outputs(std::uint32_t seed, int n) {
    Seed(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(RandomKey());
    return out;
}

TEST(Random, SeedFillsTheStateAndTheSequenceIsTheGenerators) {
    Seed(0);
    EXPECT_EQ(RandomWork.index, 0u);
    // Word 0 is the seed and each following word checked is twice the one before plus 73.
    EXPECT_EQ(RandomWork.state[0], 0u);
    EXPECT_EQ(RandomWork.state[1], 73u);
    EXPECT_EQ(RandomWork.state[2], 219u);
    EXPECT_EQ(RandomWork.state[3], 511u);
    Seed(0xFFFFFFFF);
    EXPECT_EQ(RandomWork.state[1], 71u);  // 2 * 0xFFFFFFFF + 73, wrapped

    // Outputs worked out separately from the generator's published steps.
    EXPECT_EQ(Outputs(0, 4), (std::vector<std::uint32_t>{0xF42910CE, 0xDFBEA1F5, 0x3B654978, 0xA36E859E}));
    EXPECT_EQ(Outputs(1234567, 4),
              (std::vector<std::uint32_t>{0xC5D10F6F, 0x08CCB005, 0xAE5C6690, 0xF2F2206A}));
}

TEST(Random, ReseedingRestartsTheSequence) {
    const auto first = Outputs(20240611, 200);
    EXPECT_EQ(Outputs(20240611, 200), first);
    EXPECT_NE(Outputs(20240612, 200), first);
}

TEST(Random, RangeAndZero) {
    // Outputs() moves the shared state on, so the test seeds again before comparing.
    const auto plain = Outputs(99, 3);
    Seed(99);
    EXPECT_EQ(Random(0), 0u);  // still steps the generator
    // Random(0) has used up plain[0], so this draw must match plain[1].
    EXPECT_EQ(Random(1000), plain[1] % 1000);
    EXPECT_EQ(Random(1), 0u);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(Random(1), 0u);
        EXPECT_LT(Random(7), 7u);
    }
}

}  // namespace
}  // namespace arcade
