// Streaming: the view point and the streamed points walk the pieces of a layer's map list, and the
// columns between them are written into the ring of the current screen's tile-map buffer.
#include <algorithm>

#include "arcade/bg.h"
#include "arcade/bg/records.h"
#include "arcade/vdc.h"

namespace arcade {
namespace {

using bg::FloorShift;
using bg::LayerAt;

constexpr int kColumnShift = 4;  // a column is 16 pixels
constexpr std::uint32_t kColumnPixels = 1u << kColumnShift;
constexpr int kSetAllColumns = 21;  // the columns a view can show

// A place in the map list. In a looping piece the column keeps counting through the passes instead
// of returning to 0.
struct Point {
    std::uint16_t piece;
    std::int32_t column;
};

bool Before(const Point& a, const Point& b) {
    return a.piece < b.piece || (a.piece == b.piece && a.column < b.column);
}

// The mask wraps a column only if bufferWidth is a power of two: a width of 64 gives 63, and
// column 70 lands on 6.
std::uint32_t ColumnMask(const BgLayer& layer) { return static_cast<std::uint32_t>(layer.bufferWidth - 1); }

std::uint32_t StreamedEntry(const BgLayer& layer, const bg::MapRecord& record, std::uint32_t row,
                            std::uint32_t index) {
    std::uint32_t entry = record.entry(row, index);
    // A nonzero paletteChange replaces the entry's palette and keeps the bits below it. Zero means
    // no change, so palette 0 cannot be forced this way.
    if (layer.paletteChange != 0) {
        entry = bg::MapEntry(entry, layer.paletteChange);
    }
    return entry;
}

// One record row of the streamed piece down one buffer column: the screen's slice of the row, then
// empty entries. The slice is held to the buffer's 32 rows.
void StreamColumn(const BgLayer& layer, std::size_t screen, const Point& at) {
    const bg::MapRecord record = bg::Piece(layer, at.piece);
    // RowAt divides by the height, so an empty record must stop here.
    if (record.height == 0) return;
    const std::uint32_t row = bg::RowAt(at.column, record.height);
    const std::uint32_t width = layer.width[at.piece];
    const std::uint32_t rows = std::min<std::uint32_t>(width, kBgBufferRows);
    // at.column restarts at 0 with each piece; finishedColumns, the length of the pieces already
    // streamed, keeps the ring position continuous. With 30 finished columns, column 5 and a
    // 32-column buffer, the write goes to 35 & 31 = 3.
    const std::uint32_t column =
        (layer.finishedColumns[screen] + static_cast<std::uint32_t>(at.column)) & ColumnMask(layer);
    const std::uint32_t buffer = bg::ScreenBuffer(layer);
    const std::uint32_t firstEntry = static_cast<std::uint32_t>(screen) * width;
    video::Memory& vdc = Vdc();
    for (std::uint32_t k = 0; k < kBgBufferRows; ++k) {
        const std::uint32_t entry = k < rows ? StreamedEntry(layer, record, row, firstEntry + k) : 0;
        vdc.setVdc32(bg::EntryOffset(buffer, k, column), entry);
    }
}

}  // namespace

// Looks n + 1 columns ahead without changing the layer. A looping piece is never left, so there
// the column may run past the piece's current length. Returns whether a piece end was crossed.
bool BgGetPoint(int number, std::uint16_t& piece, std::int32_t& column, int n) {
    const BgLayer* layer = LayerAt(number);
    if (layer == nullptr || layer->pieceCount == 0) return false;
    bool left = false;
    for (int i = 0; i <= n; ++i) {
        ++column;
        if (layer->loop[piece] == 0 && column >= bg::PieceLength(*layer, piece)) {
            column = 0;
            piece = bg::NextPiece(*layer, piece);
            left = true;
        }
    }
    return left;
}

// Advances the streaming by one column and, unlike BgGetPoint, records the result in the layer.
void BgGetTrancedPoint(int number, std::uint16_t& piece, std::int32_t& column) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr || layer->pieceCount == 0) return;
    ++column;
    const std::int64_t length = bg::PieceLength(*layer, piece);
    if (column < length) return;
    if (layer->loop[piece] != 0) {
        // Another pass lengthens the piece while the column runs on: at height 10, column 10
        // raises repeat from 1 to 2 and the length to 20. Once the loop flag is cleared, the piece
        // ends with the pass under way.
        ++layer->repeat[piece];
        return;
    }
    layer->finishedColumns[layer->currentScreen] += static_cast<std::uint32_t>(length);
    column = 0;
    piece = bg::NextPiece(*layer, piece);
}

bool BgPointSet(int number, std::int16_t vertical, std::int16_t horizontal) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr || layer->mapList == 0) return false;
    layer->vertical = static_cast<std::int16_t>(-vertical);
    layer->horizontal = static_cast<std::int16_t>(-horizontal);
    layer->viewColumn = FloorShift(layer->horizontal, kColumnShift);
    if (layer->pieceCount == 0) return false;
    bool moved = false;
    for (;;) {
        const std::int64_t length = bg::PieceLength(*layer, layer->viewPiece);
        // A piece of no length cannot be passed; passing it would never end on a list of such pieces.
        if (length <= 0 || layer->viewColumn < length) break;
        layer->viewColumn = static_cast<std::int32_t>(layer->viewColumn - length);
        layer->finishedPixels += static_cast<std::uint32_t>(length) * kColumnPixels;
        // Back to a single pass, so the piece starts afresh when the list comes round to it again.
        layer->repeat[layer->viewPiece] = 1;
        layer->viewPiece = bg::NextPiece(*layer, layer->viewPiece);
        moved = true;
    }
    const std::uint16_t height = bg::Piece(*layer, layer->viewPiece).height;
    // The division truncates toward zero, so viewRest is 1 throughout the first pass and also for
    // columns less than one height before it.
    layer->viewRest = static_cast<std::int16_t>(height != 0 && layer->viewColumn / height == 0 ? 1 : 0);
    return moved;
}

// Writes the columns from the streamed point up to, but not including, the target ahead of the
// view.
void BgSetV(std::uint32_t number) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr || layer->mapList == 0 || layer->pieceCount == 0) return;
    const std::size_t screen = layer->currentScreen;
    const int n = static_cast<int>(number);

    Point target{layer->viewPiece, layer->viewColumn};
    BgGetPoint(n, target.piece, target.column, layer->lookahead);

    Point streamed{layer->streamPiece[screen], layer->streamColumn[screen]};
    const Point view{layer->viewPiece, layer->viewColumn};
    if (Before(streamed, view)) streamed = view;

    // The limit holds only while display is 0, and a negative one means no limit. Columns left
    // over wait for the next call, since the streamed point is stored below.
    const bool limited = layer->display == 0 && layer->perCallLimit >= 0;
    int written = 0;
    while (Before(streamed, target)) {
        if (limited && written >= layer->perCallLimit) break;
        // Write before advancing: the advance may add this piece to finishedColumns, which would
        // shift the column's place in the ring.
        StreamColumn(*layer, screen, streamed);
        BgGetTrancedPoint(n, streamed.piece, streamed.column);
        ++written;
    }
    layer->streamPiece[screen] = streamed.piece;
    layer->streamColumn[screen] = streamed.column;
}

// Draws the view piece at once into the first screen's buffer, leaving the streaming state and
// paletteChange out of it. Rows past the record's width keep their old entries.
void BgSetAll(int number) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr || layer->mapList == 0 || layer->pieceCount == 0) return;
    const bg::MapRecord record = bg::Piece(*layer, layer->viewPiece);
    if (record.height == 0) return;
    const std::int32_t first = FloorShift(layer->horizontal, kColumnShift);
    const std::uint32_t rows = std::min<std::uint32_t>(record.width, kBgBufferRows);
    video::Memory& vdc = Vdc();
    for (std::int32_t k = 0; k < kSetAllColumns; ++k) {
        const std::uint32_t row = bg::RowAt(first + k, record.height);
        // A negative column wraps as well: -1 in a 64-column buffer becomes 63.
        const std::uint32_t column = static_cast<std::uint32_t>(first + k) & ColumnMask(*layer);
        for (std::uint32_t r = 0; r < rows; ++r) {
            vdc.setVdc32(bg::EntryOffset(layer->mapBuffer, r, column), record.entry(row, r));
        }
    }
}

}  // namespace arcade
