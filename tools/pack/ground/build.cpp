/*
 * Builds the ground of all stages into one map image, one run of palette blocks and a list of map
 * pieces. For each stage BuildGround first checks that records and palettes fit, then renders the
 * drawings, cuts them into pieces, quantises together the pieces that share a palette, and passes
 * the pens to TileStore. The store, the next palette number and the record offset carry on from
 * stage to stage, so the order of the stages decides the numbers given out.
 */
#include "pack/ground/build.h"

#include <string>
#include <unordered_map>

#include "pack/common/diagnostic.h"
#include "pack/common/svg.h"
#include "pack/ground/quantise.h"

namespace pack::ground {
namespace {

constexpr double kPixelsPerUnit = 1.0;
constexpr std::uint32_t kTileBytes = video::kTileBytes8;
constexpr int kTileSide = kTilePixels;

[[noreturn]] void Fail(const GroundManifest& m, int line, const std::string& message) {
    throw SourceError(m.file.string(), line, message);
}

// A piece's rows of its drawing's picture, from the top.
platform::Picture Cut(const platform::Picture& picture, int bottom, int length) {
    platform::Picture out{.width = picture.width, .height = length, .pixels = {}};
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * platform::kPictureBytesPerPixel;
    // bottom is the row just below the piece. With bottom 100 and length 32, rows 68 to 99 are
    // copied. The caller makes sure that length does not exceed bottom.
    const auto first = picture.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * (bottom - length));
    out.pixels.assign(first, first + static_cast<std::ptrdiff_t>(rowBytes * length));
    return out;
}

// The pictures of one stage's pieces, cut from their drawings bottom up.
std::vector<platform::Picture> RenderPieces(const GroundManifest& m) {
    std::vector<platform::Picture> drawn;
    for (const DrawingSource& d : m.drawings) {
        const Drawing drawing(d.file);
        platform::Picture p = drawing.render(kPixelsPerUnit);
        // TileStore later steps through the pens with kStripWidth as the row length, so a picture
        // of another width would be read askew.
        if (p.width != kStripWidth)
            Fail(m, d.line,
                 "a ground drawing is " + std::to_string(kStripWidth) + " wide, not " +
                     std::to_string(p.width));
        drawn.push_back(std::move(p));
    }
    // Holds, for each drawing, how many rows from the top are still uncut. Pieces take theirs from
    // the lower end in manifest order, so reordering them in the manifest changes what each one
    // shows. Rows left over at the top are simply not used.
    std::vector<int> bottom;
    for (const platform::Picture& p : drawn) bottom.push_back(p.height);
    std::vector<platform::Picture> pieces;
    for (const PieceSource& piece : m.pieces) {
        const platform::Picture& picture = drawn[piece.drawing];
        int& at = bottom[piece.drawing];
        if (piece.length > at)
            Fail(m, piece.line,
                 "the drawing has only " + std::to_string(at) + " rows left for piece '" + piece.name + "'");
        pieces.push_back(Cut(picture, at, piece.length));
        at -= piece.length;
    }
    return pieces;
}

// Turns a piece into the chip's axes and stores its tiles: record row r, entry k is the tile whose pixel
// (row ty, column tx) shows playfield x = 16k + ty and height 16r + tx above the piece's bottom edge.
class TileStore {
  public:
    // Tiles are numbered by their place in this address range, which also limits how many fit.
    explicit TileStore(const MapSpace& space) : space_(space) {}

    std::vector<std::uint32_t> add(const GroundManifest& m, const PieceSource& source,
                                   const std::vector<std::uint8_t>& pens, int palette, int length) {
        const int rows = length / kTileSide;
        std::vector<std::uint32_t> entries;
        entries.reserve(static_cast<std::size_t>(rows) * kPieceEntries);
        std::string tile(kTileBytes, '\0');
        for (int r = 0; r < rows; ++r) {
            for (int k = 0; k < kPieceEntries; ++k) {
                for (int ty = 0; ty < kTileSide; ++ty) {
                    for (int tx = 0; tx < kTileSide; ++tx) {
                        const int x = kTileSide * k + ty;
                        // The picture counts rows from the top and the record from the bottom, so
                        // the height is flipped. With length 32, r = 1, k = 2, ty = 3 and tx = 5,
                        // the pen comes from x = 35 and y = 31 - 21 = 10.
                        const int y = length - 1 - (kTileSide * r + tx);
                        tile[static_cast<std::size_t>(ty * kTileSide + tx)] =
                            static_cast<char>(pens[static_cast<std::size_t>(y) * kStripWidth + x]);
                    }
                }
                // The shift binds tighter than the OR: tile 5 in palette 80 gives 0x50000005. The
                // palette is not part of the tile's key, so equal pens under different palettes
                // share one stored tile.
                entries.push_back(number(m, source, tile) | static_cast<std::uint32_t>(palette)
                                                                << kMapPaletteShift);
            }
        }
        return entries;
    }

    // Moves the image out, so no tile may be added afterwards. count() reads the map of known
    // tiles and is not affected.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }
    std::size_t count() const { return known_.size(); }

  private:
    // Returns the number of an identical tile if one is stored, and otherwise appends this one. A
    // repeated tile therefore costs no room and is still accepted when the image is full.
    std::uint32_t number(const GroundManifest& m, const PieceSource& source, const std::string& tile) {
        if (const auto found = known_.find(tile); found != known_.end()) return found->second;
        // Worked out in 64 bits so that a range near the top of the 32-bit space cannot wrap. last
        // is inclusive, hence the end - 1 in the test.
        const std::uint64_t end = std::uint64_t{space_.first} + bytes_.size() + kTileBytes;
        if (end - 1 > space_.last)
            Fail(m, source.line,
                 "the map image is full at piece '" + source.name + "': more than " +
                     std::to_string((std::uint64_t{space_.last} + 1 - space_.first) / kTileBytes) + " tiles");
        // The number counts tiles from address 0, not from the start of the image. With 256-byte
        // tiles, first at 4096 and two tiles stored, the next is (4096 + 512) / 256 = 18.
        const auto n = static_cast<std::uint32_t>((space_.first + bytes_.size()) / kTileBytes);
        bytes_.insert(bytes_.end(), tile.begin(), tile.end());
        known_.emplace(tile, n);
        return n;
    }

    MapSpace space_;
    std::vector<std::uint8_t> bytes_;
    std::unordered_map<std::string, std::uint32_t> known_;
};

}  // namespace

GroundProduct BuildGround(const std::vector<GroundManifest>& stages, const MapSpace& space) {
    GroundProduct product;
    TileStore store(space);
    int nextPalette = kFirstGroundPalette;
    std::uint32_t recordOffset = kConvertedFirstOffset;
    for (const GroundManifest& m : stages) {
        for (const PieceSource& p : m.pieces) {
            // Only the start of a record is bound by the limit, so the last one may run past it.
            if (recordOffset > kConvertedLastOffset)
                Fail(m, p.line,
                     "piece '" + p.name + "' would start at image offset " + std::to_string(recordOffset) +
                         ", past " + std::to_string(kConvertedLastOffset) +
                         " where map records are converted");
            // A piece of 1024 pixels has 64 rows of 14 entries, 896 in all, and its record takes 8
            // + 4 × 896 = 3592 bytes.
            const int entries = p.length / kTileSide * kPieceEntries;
            if (entries > kMaxRecordEntries)
                Fail(m, p.line,
                     "piece '" + p.name + "' has " + std::to_string(entries) +
                         " map entries, more than the " + std::to_string(kMaxRecordEntries) +
                         " of one record: split it");
            recordOffset += kRecordHeaderBytes + kEntryBytes * static_cast<std::uint32_t>(entries);
        }
        // A manifest counts its palettes from 0, while the product lists those of all stages
        // together. This is the offset between the two.
        const std::size_t firstPalette = product.palettes.size();
        for (const PaletteUse& use : m.palettes) {
            // Whole blocks of 16 are handed out from 80, 96 and so on up to 240, which makes 11
            // for all stages together.
            if (nextPalette + kBlockPalettes - 1 > kLastPalette)
                Fail(m, use.line,
                     "palette '" + use.name + "' does not fit: the ground's palettes " +
                         std::to_string(kFirstGroundPalette) + "-" + std::to_string(kLastPalette) +
                         " are all used");
            product.palettes.push_back(
                {.stage = m.stage, .name = use.name, .number = nextPalette, .colours = {}});
            nextPalette += kBlockPalettes;
        }
        const std::vector<platform::Picture> pictures = RenderPieces(m);
        std::vector<std::vector<std::uint8_t>> pens(pictures.size());
        for (std::size_t pal = 0; pal < m.palettes.size(); ++pal) {
            std::vector<platform::Picture> users;
            // Remembers which piece each picture given to Quantise came from, so that its pens go
            // back to the right index.
            std::vector<std::size_t> which;
            for (std::size_t i = 0; i < m.pieces.size(); ++i) {
                if (m.pieces[i].palette != pal) continue;
                users.push_back(pictures[i]);
                which.push_back(i);
            }
            Quantised q = Quantise(users);
            product.palettes[firstPalette + pal].colours = std::move(q.colours);
            for (std::size_t u = 0; u < which.size(); ++u) pens[which[u]] = std::move(q.pens[u]);
        }
        for (std::size_t i = 0; i < m.pieces.size(); ++i) {
            const PieceSource& source = m.pieces[i];
            const std::size_t palette = firstPalette + source.palette;
            // Braced initialisers are evaluated in order, so the entries are built from pens[i]
            // before the last member moves it away. Swapping the two would hand add an emptied
            // vector.
            MapPiece piece{
                .stage = m.stage,
                .name = source.name,
                .loop = source.loop,
                .rows = source.length / kTileSide,
                .entries = store.add(m, source, pens[i], product.palettes[palette].number, source.length),
                .palette = palette,
                .pens = std::move(pens[i])};
            product.pieces.push_back(std::move(piece));
        }
    }
    product.tiles = store.count();
    product.image = store.take();
    return product;
}

}  // namespace pack::ground
