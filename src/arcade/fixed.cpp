#include "arcade/fixed.h"

namespace arcade {

const std::array<std::int32_t, 65> SinTbl{
    0,     1608,  3215,  4821,  6423,  8022,  9616,  11204, 12785, 14359, 15923, 17479, 19024,
    20557, 22078, 23586, 25079, 26557, 28020, 29465, 30893, 32302, 33692, 35061, 36409, 37736,
    39039, 40319, 41575, 42806, 44011, 45189, 46340, 47464, 48558, 49624, 50660, 51665, 52639,
    53581, 54491, 55368, 56212, 57022, 57797, 58538, 59243, 59913, 60547, 61144, 61705, 62228,
    62714, 63162, 63571, 63943, 64276, 64571, 64826, 65043, 65220, 65358, 65457, 65516, 65536,
};

const std::array<std::int16_t, 32> TanTbl{
    25,  50,  76,  101, 126, 152, 178, 204, 230, 256, 283, 311, 338, 366, 395, 424,
    454, 484, 515, 547, 580, 614, 648, 684, 721, 759, 799, 840, 883, 928, 975, 1024,
};

namespace {

constexpr int kQuarter = 64;
constexpr int kHalf = 128;
constexpr int kThreeQuarters = 192;
constexpr int kTurn = 256;
constexpr unsigned kAngleMask = 0xFF;
constexpr int kFixedShift = 16;
constexpr std::int64_t kTanOne = 1024;  // TanTbl's scale
constexpr std::int64_t kOctantSteps = 32;
constexpr std::int64_t kNudge = 2;  // the quick approximation keeps this far off the octant's edges

Angle ToAngle(std::int64_t value) {
    return static_cast<Angle>(static_cast<std::uint64_t>(value) & kAngleMask);
}

int Low8(int angle) { return static_cast<int>(static_cast<unsigned>(angle) & kAngleMask); }

// The angle of a vector on an axis, shared by both searches; false when neither component is 0.
bool AxisAngle(std::int32_t x, std::int32_t y, Angle& out) {
    if (x == 0) {
        out = y < 0 ? kHalf : 0;
        return true;
    }
    if (y == 0) {
        out = x < 0 ? kThreeQuarters : kQuarter;
        return true;
    }
    return false;
}

// The octant a vector lies in: its base angle, the direction the table steps count in, and the shorter
// (n) and longer (m) component, both positive or both negative.
struct Octant {
    int base;
    int direction;
    std::int64_t n;
    std::int64_t m;
};

Octant OctantOf(std::int64_t x, std::int64_t y) {
    if (x > 0 && y > 0) return x < y ? Octant{0, +1, x, y} : Octant{kQuarter, -1, y, x};
    if (x > 0) {
        const std::int64_t down = -y;
        return x <= down ? Octant{kHalf, -1, x, down} : Octant{kQuarter, +1, down, x};
    }
    if (y < 0) return x > y ? Octant{kHalf, +1, x, y} : Octant{kThreeQuarters, -1, y, x};
    const std::int64_t left = -x;
    return y >= left ? Octant{kTurn, -1, left, y} : Octant{kThreeQuarters, +1, y, left};
}

// The last step of TanTbl that the ratio r (scaled by 1024) has reached, by bisection.
int TanStep(std::int64_t r) {
    int lo = 0;
    int hi = static_cast<int>(TanTbl.size());
    int mid = hi / 2;
    for (;;) {
        if (r < TanTbl[static_cast<std::size_t>(mid)]) {
            hi = mid;
        } else {
            lo = mid;
        }
        mid = (lo + hi) / 2;
        if (mid == lo || mid == hi) return mid;
    }
}

// The linear approximation of an octant's angle steps for the ratio a / b.
std::int64_t Steps(std::int64_t a, std::int64_t b) { return kOctantSteps * a / b; }

}  // namespace

Fixed Sin(int angle) {
    const int a = Low8(angle);
    if (a < kQuarter) return SinTbl[static_cast<std::size_t>(a)];
    if (a < kHalf) return SinTbl[static_cast<std::size_t>(kHalf - a)];
    if (a < kThreeQuarters) return -SinTbl[static_cast<std::size_t>(a - kHalf)];
    return -SinTbl[static_cast<std::size_t>(kTurn - a)];
}

Fixed Cos(int angle) { return Sin(Low8(angle) + kQuarter); }

Fixed DMul(Fixed a, Fixed b) {
    const std::int64_t product = std::int64_t{a} * std::int64_t{b};
    // Bits 16-47 of the product: the same for a logical and an arithmetic shift.
    return static_cast<Fixed>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(product) >> kFixedShift));
}

Angle GetTrueAngle(std::int32_t x, std::int32_t y) {
    Angle axis = 0;
    if (AxisAngle(x, y, axis)) return axis;
    const Octant o = OctantOf(x, y);
    const std::int64_t r = o.n * kTanOne / o.m;
    return ToAngle(o.base + o.direction * (TanStep(r) + 1));
}

Angle GetAngle(std::int32_t x, std::int32_t y) {
    Angle axis = 0;
    if (AxisAngle(x, y, axis)) return axis;
    const std::int64_t X = x;
    const std::int64_t Y = y;
    if (X > 0 && Y > 0) return ToAngle(X < Y ? Steps(X, Y) + kNudge : kQuarter - Steps(Y, X) - kNudge);
    if (X > 0) return ToAngle(X > -Y ? kQuarter - Steps(Y, X) + kNudge : kHalf + Steps(X, Y) - kNudge);
    if (Y < 0) return ToAngle(X > Y ? kHalf + Steps(X, Y) + kNudge : kThreeQuarters - Steps(Y, X) - kNudge);
    return ToAngle(Y < -X ? kThreeQuarters - Steps(Y, X) + kNudge : kTurn + Steps(X, Y) - kNudge);
}

}  // namespace arcade
