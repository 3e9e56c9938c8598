/*
 * Builds a frame by brute force, as the reference the renderer is compared with. Frame makes eight
 * passes, one per priority, and each pass draws its sprites, then its layers, then the fade if it
 * falls there, all onto one Canvas. Sprites and layers find their pixels through Pen, where 0
 * means transparent, and blend them through Put. Only sprites read or write the canvas depth,
 * which lasts through all passes, so the order of passes and of list positions both shape the
 * result.
 */
#include "model.h"

#include <algorithm>

namespace video::model {
namespace {

constexpr int W = 320;
constexpr int H = 224;

struct Canvas {
    std::vector<std::uint32_t> pixel = std::vector<std::uint32_t>(W * H, 0);
    std::vector<int> depth = std::vector<int>(W * H, 0);
    Clip clip;
    bool inside(int x, int y) const {
        return x >= clip.minX && x <= clip.maxX && y >= clip.minY && y <= clip.maxY;
    }
};

// Widens 6 bits to 8 so that both ends are reached: 63 gives 252 | 3 = 255, and 0 stays 0.
int Expand(int v) { return v * 4 | v / 16; }

// Blends each of the three low bytes with weight a for c and 256 - a for d, rounding down: 255
// over 0 at a = 128 gives 127. The top byte of the result is 0.
std::uint32_t Mix(std::uint32_t c, std::uint32_t d, int a) {
    std::uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
        const std::uint32_t cc = (c >> shift) & 0xFF;
        const std::uint32_t dd = (d >> shift) & 0xFF;
        const std::uint32_t mixed = (a * cc + (256 - a) * dd) / 256;
        result |= mixed << shift;
    }
    return result;
}

// Pens below 192 are opaque. From 192 to 255 the alpha falls from 255 to 0; pen 193 gives
// Expand(62) = 251.
int PenAlpha(int pen) { return pen < 192 ? 255 : Expand(63 - (pen - 192)); }

void Put(Canvas& canvas, int x, int y, std::uint32_t colour, int pen, bool perPen, int alpha) {
    std::uint32_t& d = canvas.pixel[y * W + x];
    const int a = perPen ? PenAlpha(pen) : alpha;
    // 255 must copy, because Mix would still let 1/256 of the old pixel through: 255 over 0 would
    // become 254. The copy also keeps the top byte, which Mix clears.
    d = a == 255 ? colour : Mix(colour, d, a);
}

// The pen at (column, row) of a tile, or 0 where the tile is not wholly inside the image.
int Pen(const Image* image, std::uint32_t tile, bool eightBit, int column, int row) {
    if (image == nullptr || !image->loaded) return 0;
    const std::uint64_t size = eightBit ? 256 : 128;
    // The 64-bit size widens the product, so a large tile number cannot wrap round into the image.
    const std::uint64_t address = tile * size;
    if (address < image->base || address + size > image->base + image->bytes.size()) return 0;
    const std::uint64_t start = address - image->base;
    if (eightBit) return image->bytes[start + row * 16 + column];
    const std::uint8_t byte = image->bytes[start + row * 8 + column / 2];
    return column % 2 == 0 ? byte >> 4 : byte & 15;
}

const Image* SpriteImage(const Graphics& g, std::uint32_t a) {
    if (a <= 0x34A0FF) return &g.sprMin;
    if (a <= 0x5761FF) return g.sprMid.loaded ? &g.sprMid : &g.sprMax;
    if (a <= 0x12EC4FF) return &g.sprMax;
    return g.sprIndex <= 7 ? &g.sprWhite : &g.sprMax;
}

const Image* MapImage(const Graphics& g, std::uint32_t a) {
    if (a >= 0x182AF00 && a <= 0x1FFFFFF) return &g.map;
    if (a >= g.sprAdjust && a < g.sprFinish) return &g.sprMax;
    return nullptr;
}

int Signed10(int v) { return v >= 512 ? v - 1024 : v; }

void DrawSprite(Canvas& canvas, const Memory& m, const Graphics& g,
                const std::array<std::uint16_t, 256>& zoom, int entry, int order) {
    const int o = 16 * entry;
    const int y = Signed10(m.vdc16(o) & 0x3FF);
    const int x = Signed10(m.vdc16(o + 2) & 0x3FF);
    const int w = (m.vdc[o + 6] & 15) + 1;
    const int h = (m.vdc[o + 4] & 15) + 1;
    const bool flipX = m.vdc[o + 6] & 0x80;
    const bool flipY = m.vdc[o + 4] & 0x80;
    const bool eightBit = m.vdc[o + 9] & 0x80;
    const std::uint32_t tile = m.vdc16(o + 10) | ((m.vdc[o + 9] & 7u) << 16);
    const int palette = m.vdc[o + 8];
    const std::uint32_t stepX = zoom[m.vdc[o + 7]];
    const std::uint32_t stepY = zoom[m.vdc[o + 5]];
    // Both steps are divisors below.
    if (stepX == 0 || stepY == 0) return;
    const int alphaRegister = m.reg(0xE0 + ((m.vdc[o + 9] >> 4) & 7));
    const bool perPen = alphaRegister & 0x80;
    const int alpha = Expand(63 - (alphaRegister & 63));
    // The image is chosen once, from the address of the first tile. The sprite's other tiles are
    // looked up in that same image even when their addresses belong to another bank, and read as
    // pen 0 outside it.
    const Image* image = SpriteImage(g, tile * (eightBit ? 256 : 128));

    const bool plain = stepX == 1024 && stepY == 1024;
    // Steps are source pixels per screen pixel with 10 fraction bits, and the size is rounded to
    // the nearest pixel. One tile at step 512 gives 16 * 1048576 / 512 = 32768, and (32768 + 512)
    // >> 10 = 32 pixels.
    const int width = plain ? 16 * w : static_cast<int>((16u * w * 1048576u / stepX + 512) >> 10);
    const int height = plain ? 16 * h : static_cast<int>((16u * h * 1048576u / stepY + 512) >> 10);
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (!canvas.inside(px, py)) continue;
            int sx, sy;
            if (plain) {
                sx = flipX ? width - 1 - dx : dx;
                sy = flipY ? height - 1 - dy : dy;
            } else {
                // Mirroring is done on screen pixels before scaling: at step 512 a flipped tile
                // starts with (31 * 512) >> 10 = 15, its last column.
                sx = static_cast<int>(((flipX ? width - 1 - dx : dx) * stepX) >> 10);
                sy = static_cast<int>(((flipY ? height - 1 - dy : dy) * stepY) >> 10);
            }
            const int pen = Pen(image, tile + (sy / 16) * w + sx / 16, eightBit, sx % 16, sy % 16);
            if (pen == 0) continue;
            // A later list position wins even if it was drawn in an earlier pass. This sprite
            // therefore stays hidden under it, though its own priority is higher. Equal positions
            // pass, since they belong to the same sprite.
            if (order < canvas.depth[py * W + px]) continue;
            Put(canvas, px, py, m.colour(16 * palette + pen), pen, perPen, alpha);
            canvas.depth[py * W + px] = order;
        }
    }
}

int LayerNibble(const Memory& m, int layer) {
    switch (layer) {
        case 0:
            return m.reg(0xFE) >> 4;
        case 1:
            return m.reg(0xFE) & 15;
        case 2:
            return m.reg(0xFF) >> 4;
        default:
            return m.reg(0xFF) & 15;
    }
}

void DrawLayer(Canvas& canvas, const Memory& m, const Graphics& g, int layer, int k) {
    const int nibble = LayerNibble(m, layer);
    if (!(nibble & 8)) return;
    const std::size_t lines = 0x800u * (m.reg(0xF8 + layer) & 0x7F);
    const std::uint32_t control = m.vdc32(lines + 4 * (508 + layer));
    const std::uint32_t scroll = m.vdc32(lines + 4 * (252 + layer));
    // The whole top byte is compared, so a layer with a value above 7 is not drawn in any pass.
    if (control >> 24 != static_cast<std::uint32_t>(k)) return;
    const std::uint32_t bank = control & 0xFF;
    if (bank < 10 || bank > 31) return;
    const bool eightBit = nibble & 4;
    const int rows = nibble & 1 ? 32 : 16;
    const int mask = nibble & 1 ? 511 : 255;
    const bool perPen = control & 0x8000;
    const int alpha = Expand(63 - ((control >> 8) & 63));
    const int scrollX = scroll & 511;
    const int scrollY = (scroll >> 16) & 1023;
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < 32; ++col) {
            const std::uint32_t entry = m.vdc32(0x800 * bank + 4 * (r * 32 + col));
            const std::uint32_t tile = entry & 0x7FFFF;
            const int palette = entry >> 24;
            const Image* image = MapImage(g, tile * (eightBit ? 256 : 128));
            if (image == nullptr) continue;
            const int X = (scrollX + 16 * col) & 511;
            const int Y = (scrollY + 16 * r) & mask;
            // The plane wraps, so a tile crossing its right or bottom edge must also show at the
            // left or top. With scrollX 8, column 31 lands at X = 504, and its copy at -8 fills
            // screen columns 0-7. Without scroll on an axis, tiles end exactly at the edge and the
            // copy would lie wholly off screen.
            std::vector<std::pair<int, int>> places{{X, Y}};
            if (scrollX != 0) places.push_back({X - 512, Y});
            if (scrollY != 0) places.push_back({X, Y - (mask + 1)});
            if (scrollX != 0 && scrollY != 0) places.push_back({X - 512, Y - (mask + 1)});
            for (auto [left, top] : places) {
                for (int ty = 0; ty < 16; ++ty) {
                    for (int tx = 0; tx < 16; ++tx) {
                        if (!canvas.inside(left + tx, top + ty)) continue;
                        const int pen = Pen(image, tile, eightBit, tx, ty);
                        if (pen == 0) continue;
                        Put(canvas, left + tx, top + ty, m.colour(16 * palette + pen), pen, perPen, alpha);
                    }
                }
            }
        }
    }
}

void Fade(Canvas& canvas, const Memory& m) {
    const std::size_t table = 0x800u * m.reg(0xFC) + 0x400;
    for (int y = canvas.clip.minY; y <= canvas.clip.maxY; ++y) {
        // One word per line holds a colour in its upper 24 bits. Bit 7 replaces the line with it,
        // otherwise the low 7 bits are doubled into a weight (64 gives half), and 0 leaves the
        // line alone.
        const std::uint32_t f = m.vdc32(table + 4 * y);
        for (int x = canvas.clip.minX; x <= canvas.clip.maxX; ++x) {
            std::uint32_t& d = canvas.pixel[y * W + x];
            if (f & 0x80) {
                d = f >> 8;
            } else if ((f & 127) != 0) {
                d = Mix(f >> 8, d, 2 * (f & 127));
            }
        }
    }
}

}  // namespace

std::vector<std::uint32_t> Frame(const Memory& m, std::uint16_t& prtCnt, const Graphics& g,
                                 const std::array<std::uint16_t, 256>& zoomTable, Clip clip) {
    Canvas canvas;
    canvas.clip = Clip{std::max(clip.minX, 0), std::min(clip.maxX, W - 1), std::max(clip.minY, 0),
                       std::min(clip.maxY, H - 1)};
    if (prtCnt > 1024) prtCnt = 1024;
    for (int k = 0; k < 8; ++k) {
        for (int i = 2; i < prtCnt; ++i) {
            const int entry = m.spriteList(i) & 0x3FF;
            const int hardware = (m.vdc[16 * entry + 6] >> 4) & 3;
            // Two bits of the attribute pick one of four register nibbles as the real priority. A
            // nibble of 8 or more matches no pass, which hides the sprite.
            const int priority = hardware == 0   ? m.reg(0xE8) >> 4
                                 : hardware == 1 ? m.reg(0xE8) & 15
                                 : hardware == 2 ? m.reg(0xE9) >> 4
                                                 : m.reg(0xE9) & 15;
            if (priority == k) DrawSprite(canvas, m, g, zoomTable, entry, i);
        }
        for (int layer = 0; layer < 4; ++layer) DrawLayer(canvas, m, g, layer, k);
        // The fade touches only what has been drawn so far; sprites and layers of later passes
        // keep their full colour.
        if ((m.reg(0xEB) & 15) == k) Fade(canvas, m);
    }
    return canvas.pixel;
}

}  // namespace video::model
