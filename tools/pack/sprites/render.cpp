#include "pack/sprites/render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "pack/common/diagnostic.h"

namespace pack::sprites {
namespace {

// Subsamples per pixel and axis of a transformed frame: enough that rotations keep clean edges.
constexpr int kSupersample = 2;
constexpr int kChannels = platform::kPictureBytesPerPixel;
constexpr double kFullCircle = 2 * std::numbers::pi;
constexpr double kDegrees = 180 / std::numbers::pi;

// turn: how much the shading moves to the side that comes up.
constexpr double kTurnShading = 0.35;
// phases: the size at the first and last frame, the flash peak and the charring.
constexpr double kPhaseFirstSize = 0.6;
constexpr double kPhaseGrowth = 0.8;
constexpr double kPhaseFlashPeak = 0.3;
constexpr double kPhaseFlashMix = 0.6;
constexpr double kPhaseCharStart = 0.4;
constexpr double kPhaseCharDarken = 0.85;
constexpr double kPhaseBreakUp = 0.8;      // share of the outer pieces gone at the last frame
constexpr double kPhaseInnerShare = 0.45;  // how much of that the middle loses
constexpr double kPhasePieceSize = 5;      // pixels of the drawing across a broken piece
constexpr double kPhaseEmbers = 0.18;      // share of pieces that glow on
constexpr std::array<double, 3> kFlashColour{255, 238, 190};
constexpr std::array<double, 3> kSmokeColour{52, 46, 44};
constexpr std::array<double, 3> kEmberColour{232, 96, 30};
// Seeds of the independent scatterings.
constexpr int kPieceSeed = 1;
constexpr int kEmberSeed = 2;
constexpr int kScatterSeedX = 3;
constexpr int kScatterSeedY = 4;
// shine: the band's half width and strength; it sweeps from beyond one corner to beyond the other.
constexpr double kShineWidth = 0.22;
constexpr double kShineStrength = 0.75;
constexpr double kShineReach = 1.3;

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1;  // (x, y) -> (a x + b y, c x + d y)
    bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1; }
    Matrix inverse() const {
        const double det = a * d - b * c;
        return {d / det, -b / det, -c / det, a / det};
    }
    Point apply(Point p) const { return {a * p.x + b * p.y, c * p.x + d * p.y}; }
};

double Progress(const FrameDecl& f) { return f.count > 1 ? static_cast<double>(f.index) / (f.count - 1) : 0; }

// The signed bank of a turn frame: -1 fully left, 0 the drawing, +1 fully right.
double Bank(const FrameDecl& f) { return f.count > 1 ? 2 * Progress(f) - 1 : 0; }

Matrix Geometry(const FrameDecl& f) {
    switch (f.rule) {
        case Rule::kTurn:
            return {1 - f.amount * std::abs(Bank(f)), 0, 0, 1};
        case Rule::kSpin: {
            const double angle = kFullCircle * f.index / f.count;
            return {std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle)};
        }
        case Rule::kPhases: {
            const double size = kPhaseFirstSize + kPhaseGrowth * Progress(f);
            return {size, 0, 0, size};
        }
        case Rule::kScale: {
            const double size = f.from + (f.to - f.from) * Progress(f);
            return {size, 0, 0, size};
        }
        case Rule::kNone:
        case Rule::kShine:
        case Rule::kTint:
            break;
    }
    return {};
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

std::uint32_t Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

double Unit(std::uint32_t h) { return (h & 0xFFFF) / 65536.0; }

struct Piece {
    int x, y;
};

// The broken piece a point of the drawing (in pixels) belongs to: the nearest of points scattered one
// in each square of kPhasePieceSize, so that pieces have uneven edges.
Piece PieceAt(Point p) {
    const int cx = static_cast<int>(std::floor(p.x / kPhasePieceSize));
    const int cy = static_cast<int>(std::floor(p.y / kPhasePieceSize));
    Piece best{cx, cy};
    double nearest = 1e9;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            const double fx = (gx + Unit(Hash(gx, gy, kScatterSeedX))) * kPhasePieceSize;
            const double fy = (gy + Unit(Hash(gx, gy, kScatterSeedY))) * kPhasePieceSize;
            const double d = std::hypot(p.x - fx, p.y - fy);
            if (d < nearest) {
                nearest = d;
                best = {gx, gy};
            }
        }
    }
    return best;
}

// Rotates the hue by `degrees` keeping the brightness (a rotation about the grey axis).
std::array<double, 3> RotateHue(const std::array<double, 3>& c, double degrees) {
    const double angle = degrees / kDegrees;
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    const double k = (1 - cosA) / 3;
    const double s = std::sqrt(1.0 / 3) * sinA;
    const double m0 = cosA + k, m1 = k - s, m2 = k + s;
    return {c[0] * m0 + c[1] * m1 + c[2] * m2, c[0] * m2 + c[1] * m0 + c[2] * m1,
            c[0] * m1 + c[1] * m2 + c[2] * m0};
}

std::array<double, 3> Mix(const std::array<double, 3>& a, const std::array<double, 3>& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// The colour change of a series frame at a pixel; `n` is the pixel's place in the frame's extent
// (-1 to 1 each way from the origin) and `source` where it comes from in the drawing, in pixels.
// Returns false when the pixel is gone.
bool Recolour(const FrameDecl& f, Point n, Point source, std::array<double, 3>& c) {
    switch (f.rule) {
        case Rule::kTurn: {
            const double shade = 1 - kTurnShading * Bank(f) * n.x;
            c = {c[0] * shade, c[1] * shade, c[2] * shade};
            return true;
        }
        case Rule::kPhases: {
            const double p = Progress(f);
            const double flash = p < kPhaseFlashPeak ? p / kPhaseFlashPeak
                                                     : Clamp01(1 - (p - kPhaseFlashPeak) / kPhaseFlashPeak);
            c = Mix(c, kFlashColour, kPhaseFlashMix * flash);
            const double charred = Clamp01((p - kPhaseCharStart) / (1 - kPhaseCharStart));
            const Piece piece = PieceAt(source);
            // A few pieces keep glowing as embers while the rest chars to smoke.
            const bool ember = Unit(Hash(piece.x, piece.y, kEmberSeed)) < kPhaseEmbers;
            c = Mix(c, ember ? kEmberColour : kSmokeColour, kPhaseCharDarken * charred);
            // The cloud breaks into pieces, the outer ones first.
            const double radius = std::min(1.0, std::hypot(n.x, n.y));
            const double gone =
                kPhaseBreakUp * charred * charred * (kPhaseInnerShare + (1 - kPhaseInnerShare) * radius);
            return Unit(Hash(piece.x, piece.y, kPieceSeed)) >= gone;
        }
        case Rule::kShine: {
            const double centre = -kShineReach + 2 * kShineReach * (f.index + 0.5) / f.count;
            const double along = (n.x + n.y) / 2;
            const double band = std::exp(-std::pow((along - centre) / kShineWidth, 2));
            c = Mix(c, {255, 255, 255}, kShineStrength * band);
            return true;
        }
        case Rule::kTint:
            c = RotateHue(c, f.hues[static_cast<std::size_t>(f.index)]);
            return true;
        case Rule::kNone:
        case Rule::kSpin:
        case Rule::kScale:
            break;
    }
    return true;
}

}  // namespace

FramePicture RenderFrame(const Drawing& drawing, const FrameDecl& f) {
    const auto fail = [&](const std::string& message) -> SourceError {
        return SourceError(f.where.file, f.where.line, message);
    };
    if (!drawing.has(f.element))
        throw fail(drawing.file().filename().string() + " has no element '" + f.element + "'");
    const std::optional<Box> ink = drawing.bounds(f.element);
    if (!ink) throw fail("element '" + f.element + "' draws nothing");

    // The drawing's pixels, the ink box widened to whole pixels with one to spare.
    const double s = f.scale;
    const double left = std::floor(ink->x * s) - 1;
    const double top = std::floor(ink->y * s) - 1;
    const double right = std::ceil((ink->x + ink->width) * s) + 1;
    const double bottom = std::ceil((ink->y + ink->height) * s) + 1;
    const Point originCanvas = f.origin.value_or(Point{ink->x + ink->width / 2, ink->y + ink->height / 2});
    const Point origin{std::round(originCanvas.x * s), std::round(originCanvas.y * s)};

    const Matrix m = Geometry(f);
    const bool recoloured =
        f.rule == Rule::kTurn || f.rule == Rule::kPhases || f.rule == Rule::kShine || f.rule == Rule::kTint;
    const Box area{left / s, top / s, (right - left) / s, (bottom - top) / s};

    // The frame's extent about the origin, where the corners of the drawing's box land.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Point corner :
         {Point{left, top}, Point{right, top}, Point{left, bottom}, Point{right, bottom}}) {
        const Point p = m.apply({corner.x - origin.x, corner.y - origin.y});
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    FramePicture out;
    out.originX = -static_cast<int>(std::floor(minX));
    out.originY = -static_cast<int>(std::floor(minY));
    platform::Picture& pic = out.picture;
    pic.width = out.originX + static_cast<int>(std::ceil(maxX));
    pic.height = out.originY + static_cast<int>(std::ceil(maxY));
    pic.pixels.assign(static_cast<std::size_t>(pic.width) * pic.height * kChannels, 0);
    const double halfX = std::max({-minX, maxX, 1.0});
    const double halfY = std::max({-minY, maxY, 1.0});

    const int sub = m.identity() ? 1 : kSupersample;
    const platform::Picture source = drawing.render(area, s * sub, f.element);
    const Matrix back = m.inverse();
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            // Pixels whose middle comes from beyond the drawing's pixels (plus one) have nothing to sample.
            const Point middle = back.apply({x - out.originX + 0.5, y - out.originY + 0.5});
            const double fromX = middle.x + origin.x - left, fromY = middle.y + origin.y - top;
            if (fromX < -1 || fromY < -1 || fromX > right - left + 1 || fromY > bottom - top + 1) continue;
            // Premultiplied sums over the subsamples.
            double sum[kChannels] = {0, 0, 0, 0};
            for (int j = 0; j < sub; ++j) {
                for (int i = 0; i < sub; ++i) {
                    const Point d{x - out.originX + (i + 0.5) / sub, y - out.originY + (j + 0.5) / sub};
                    const Point q = back.apply(d);
                    const int sx = static_cast<int>(std::floor((q.x + origin.x - left) * sub));
                    const int sy = static_cast<int>(std::floor((q.y + origin.y - top) * sub));
                    if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) continue;
                    const std::uint8_t* px =
                        &source.pixels[(static_cast<std::size_t>(sy) * source.width + sx) * kChannels];
                    const double a = px[3] / 255.0;
                    for (int k = 0; k < 3; ++k) sum[k] += px[k] * a;
                    sum[3] += a;
                }
            }
            if (sum[3] <= 0) continue;
            std::array<double, 3> colour{sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3]};
            double alpha = sum[3] / (sub * sub);
            if (recoloured) {
                const Point centre{x - out.originX + 0.5, y - out.originY + 0.5};
                const Point from = back.apply(centre);
                const Point n{centre.x / halfX, centre.y / halfY};
                if (!Recolour(f, n, {from.x + origin.x, from.y + origin.y}, colour)) alpha = 0;
            }
            std::uint8_t* outPx = &pic.pixels[(static_cast<std::size_t>(y) * pic.width + x) * kChannels];
            for (int k = 0; k < 3; ++k)
                outPx[k] = static_cast<std::uint8_t>(std::clamp(std::lround(colour[k]), 0L, 255L));
            outPx[3] = static_cast<std::uint8_t>(std::clamp(std::lround(alpha * 255), 0L, 255L));
        }
    }
    return out;
}

}  // namespace pack::sprites
