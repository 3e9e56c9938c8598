#include "pack/sprites/tiles.h"

#include <algorithm>
#include <cstring>

namespace pack::sprites {
namespace {

constexpr int kTilePixels = kTileSide * kTileSide;
constexpr std::uint32_t kNarrowTileBytes = kTilePixels / 2;
constexpr std::uint32_t kWideTileBytes = kTilePixels;
constexpr int kPenBits = 4;
// What an empty tile inside a cell costs against a drawn one: cells are sprite attributes, which a
// frame has few of, so a cell may take in some empty tiles to save another cell.
constexpr double kEmptyTileCost = 0.3;

std::uint32_t TileBytes(bool wide) { return wide ? kWideTileBytes : kNarrowTileBytes; }

// Pens as the chip stores them: one a byte, or two with the left pixel in the high nibble.
std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& pens, bool wide) {
    if (wide) return pens;
    std::vector<std::uint8_t> out(kNarrowTileBytes);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(pens[2 * i] << kPenBits | pens[2 * i + 1]);
    return out;
}

std::uint64_t HashBytes(const std::uint8_t* bytes, std::size_t n) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
    return h;
}

}  // namespace

std::uint32_t TileStore::place(const std::vector<std::vector<std::uint8_t>>& tiles, bool wide) {
    const std::uint32_t size = TileBytes(wide);
    std::vector<std::vector<std::uint8_t>> encoded;
    for (const auto& t : tiles) encoded.push_back(Encode(t, wide));
    auto& known = known_[wide ? 1 : 0];
    const auto runAt = [&](std::uint64_t offset) {
        if (offset + std::uint64_t{size} * encoded.size() > bytes_.size()) return false;
        for (std::size_t k = 0; k < encoded.size(); ++k) {
            if (std::memcmp(bytes_.data() + offset + k * size, encoded[k].data(), size) != 0) return false;
        }
        return true;
    };
    const std::uint64_t firstHash = HashBytes(encoded[0].data(), size);
    if (const auto found = known.find(firstHash); found != known.end()) {
        for (const std::uint32_t offset : found->second) {
            if (runAt(offset)) return (base_ + offset) / size;
        }
    }
    // The base is a multiple of every tile size, so aligning the offset aligns the address.
    bytes_.resize((bytes_.size() + size - 1) / size * size);
    const auto first = static_cast<std::uint32_t>(bytes_.size());
    for (const auto& t : encoded) {
        known[HashBytes(t.data(), size)].push_back(static_cast<std::uint32_t>(bytes_.size()));
        bytes_.insert(bytes_.end(), t.begin(), t.end());
    }
    return (base_ + first) / size;
}

std::vector<Cell> CutFrame(const PenPicture& frame, bool wide, TileStore& store) {
    // Chip column u is playfield y (upward), chip row v playfield x: chip (u, v) is upright (v, H - 1 - u).
    const int chipColumns = frame.height;
    const int chipRows = frame.width;
    const auto pen = [&](int u, int v) -> std::uint8_t {
        if (u < 0 || v < 0 || u >= chipColumns || v >= chipRows) return 0;
        return frame.at(v, frame.height - 1 - u);
    };
    const int originU = frame.height - frame.originY;
    const int originV = frame.originX;

    int uMin = chipColumns, uMax = -1, vMin = chipRows, vMax = -1;
    for (int v = 0; v < chipRows; ++v) {
        for (int u = 0; u < chipColumns; ++u) {
            if (pen(u, v) == 0) continue;
            uMin = std::min(uMin, u);
            uMax = std::max(uMax, u);
            vMin = std::min(vMin, v);
            vMax = std::max(vMax, v);
        }
    }
    if (uMax < 0) return {};

    const int across = (uMax - uMin) / kTileSide + 1;  // tiles along u
    const int down = (vMax - vMin) / kTileSide + 1;    // tiles along v
    std::vector<std::vector<std::uint8_t>> tiles(static_cast<std::size_t>(across * down));
    std::vector<char> drawn(tiles.size(), 0);
    for (int j = 0; j < down; ++j) {
        for (int i = 0; i < across; ++i) {
            auto& t = tiles[static_cast<std::size_t>(j * across + i)];
            t.resize(kTilePixels);
            for (int y = 0; y < kTileSide; ++y) {
                for (int x = 0; x < kTileSide; ++x) {
                    t[static_cast<std::size_t>(y * kTileSide + x)] =
                        pen(uMin + i * kTileSide + x, vMin + j * kTileSide + y);
                }
            }
            drawn[static_cast<std::size_t>(j * across + i)] =
                std::any_of(t.begin(), t.end(), [](std::uint8_t p) { return p != 0; });
        }
    }

    // Greedy cover: the rectangle of free tiles worth most (drawn tiles less the cost of empty ones).
    std::vector<char> taken(tiles.size(), 0);
    std::vector<Cell> cells;
    const auto at = [&](int i, int j) { return static_cast<std::size_t>(j * across + i); };
    // Drawn tiles above and left of (i, j), for counting them in any rectangle at once.
    std::vector<int> sums(static_cast<std::size_t>((across + 1) * (down + 1)), 0);
    const auto sum = [&](int i, int j) -> int& {
        return sums[static_cast<std::size_t>(j * (across + 1) + i)];
    };
    for (int j = 0; j < down; ++j) {
        for (int i = 0; i < across; ++i)
            sum(i + 1, j + 1) = sum(i, j + 1) + sum(i + 1, j) - sum(i, j) + (drawn[at(i, j)] ? 1 : 0);
    }
    for (;;) {
        double best = 0;
        int bi0 = 0, bj0 = 0, bi1 = -1, bj1 = -1;
        for (int j0 = 0; j0 < down; ++j0) {
            for (int i0 = 0; i0 < across; ++i0) {
                if (taken[at(i0, j0)]) continue;
                // Widest run of free tiles from (i0, j0) per row, narrowing as rows are added.
                int width = std::min(across - i0, kMostTilesPerSide);
                for (int j1 = j0; j1 < std::min(down, j0 + kMostTilesPerSide); ++j1) {
                    int w = 0;
                    while (w < width && !taken[at(i0 + w, j1)]) ++w;
                    width = w;
                    if (width == 0) break;
                    for (int i1 = i0; i1 < i0 + width; ++i1) {
                        const int drawnCount =
                            sum(i1 + 1, j1 + 1) - sum(i0, j1 + 1) - sum(i1 + 1, j0) + sum(i0, j0);
                        const int emptyCount = (i1 - i0 + 1) * (j1 - j0 + 1) - drawnCount;
                        const double worth = drawnCount - kEmptyTileCost * emptyCount;
                        if (drawnCount > 0 && worth > best) {
                            best = worth;
                            bi0 = i0, bj0 = j0, bi1 = i1, bj1 = j1;
                        }
                    }
                }
            }
        }
        if (bi1 < 0) break;
        std::vector<std::vector<std::uint8_t>> run;
        for (int j = bj0; j <= bj1; ++j) {
            for (int i = bi0; i <= bi1; ++i) {
                run.push_back(tiles[at(i, j)]);
                taken[at(i, j)] = 1;
            }
        }
        cells.push_back(Cell{.vertical = vMin + bj0 * kTileSide - originV,
                             .horizontal = uMin + bi0 * kTileSide - originU,
                             .rows = bj1 - bj0 + 1,
                             .columns = bi1 - bi0 + 1,
                             .tile = store.place(run, wide)});
    }
    return cells;
}

}  // namespace pack::sprites
