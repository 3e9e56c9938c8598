// Tiles and cells: a frame turned into the video chip's axes (image column = playfield y upward, image
// row = playfield x), cut into 16 × 16 tiles, and covered by cells, each one sprite attribute of up to
// 16 × 16 tiles stored one after another. Runs of tiles already in the image are shared.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "pack/sprites/quantise.h"

namespace pack::sprites {

inline constexpr int kTileSide = 16;
inline constexpr int kMostTilesPerSide = 16;  // a cell's width and height in tiles

struct Cell {
    int vertical = 0;    // image rows from the origin to the cell's first row
    int horizontal = 0;  // image columns from the origin to the cell's first column
    int rows = 1;        // in tiles
    int columns = 1;
    std::uint32_t tile = 0;  // the first; the one at row r, column c is tile + r × columns + c
};

// The tile bytes of one graphics image, from its base address.
class TileStore {
  public:
    explicit TileStore(std::uint32_t base) : base_(base) {}

    // Stores the tiles (each kTileSide² pens, row by row) one after another, or finds them so stored
    // already; returns the number of the first (address ÷ tile bytes).
    std::uint32_t place(const std::vector<std::vector<std::uint8_t>>& tiles, bool wide);

    std::uint32_t base() const { return base_; }
    // The address one past the last byte.
    std::uint64_t end() const { return base_ + std::uint64_t{bytes_.size()}; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::uint32_t base_;
    std::vector<std::uint8_t> bytes_;
    // Offsets of the stored tiles by a hash of their bytes, for each depth.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> known_[2];
};

// The cells of a frame, its tiles placed in `store`; none when it draws nothing.
std::vector<Cell> CutFrame(const PenPicture& frame, bool wide, TileStore& store);

}  // namespace pack::sprites
