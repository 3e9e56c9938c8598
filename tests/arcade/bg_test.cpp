/*
 * Builds big-endian map records and piece lists in an empty data image, drives the background
 * layers over them and compares the resulting video RAM, registers and reports with computed
 * values. A list names records, a layer takes the list and claims buffers, and frames stream
 * record rows into those buffers as the view moves. The layer and buffer tables are globals, so a
 * test starts from BgManInit and takes layers in order to get a known layer number. Register
 * changes are mostly queued, so their checks follow a VblankManager call or a whole frame. Later
 * sections cover line modes, plug-ins, stamping and two effects, and one group draws a tile
 * through the renderer to show that the scroll and control words sit where it reads them.
 */
#include "arcade/bg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "arcade/bg_color_fixture.h"
#include "arcade/script_functions.h"
#include "video/graphics.h"
#include "video/renderer.h"

namespace arcade {
namespace {

using testing::MachineTest;
using testing::Report;

// One 8-byte entry of a piece list as list() writes it: the record's address, then the loop flag,
// then the width one screen shows. A loop flag of 1 keeps the view in the piece for ever.
struct Piece {
    ImageAddress record;
    std::uint16_t loop = 0;
    std::uint16_t width = 0;  // 0: the record's
};

// The entry a test record holds at (row, k): distinct, never 0, and within 16 bits.
std::uint32_t TestEntry(std::uint32_t base, std::uint32_t row, std::uint32_t k) {
    // Unblanked video memory reads 0, so the + 1 tells a streamed entry from an untouched cell.
    // Rows are 64 apart, which keeps entries distinct while k stays below 64: with base 0, row 3
    // and k 2 give 3 * 64 + 2 + 1 = 195.
    return base + row * 64 + k + 1;
}

// Hands out image space for records and lists from two separate areas, moving forward and not
// reusing any within a test. A record row becomes a column of the 32 by 32 map buffer, so a
// record's width runs down the screen and its height is the number of map columns.
class BgTest : public MachineTest {
  protected:
    static constexpr ImageAddress kRecords = kImageFirst + 0x1000;
    // Records grow up towards this address from kRecords, so the records of one test must fit in
    // the 0x1F000 bytes between the two.
    static constexpr ImageAddress kLists = kImageFirst + 0x20000;
    // Stands in the top byte of an attribute or of a 32-bit entry, the place where a streamed
    // entry carries its palette.
    static constexpr std::uint32_t kPalette5 = 0x05000000;

    void SetUp() override {
        MachineTest::SetUp();
        BgManInit();
        next_ = kRecords;
        nextList_ = kLists;
    }

    // A map record as the image stores it (big-endian), with TestEntry(base, row, k) entries.
    ImageAddress record(std::uint16_t width, std::uint16_t height, std::uint32_t base = 0,
                        std::uint32_t attribute = kPalette5) {
        const ImageAddress at = next_;
        putRecordAt(at, width, height, base, attribute);
        const std::uint32_t entryBytes = (attribute & kMapEntries32) != 0 ? 4 : 2;
        next_ += 8 + entryBytes * width * height;
        // Rounds up to a multiple of 4 so that the next record's attribute is aligned. A 5 by 3
        // record of 16-bit entries takes 8 + 30 = 38 bytes, and the next one starts 40 bytes on.
        next_ = (next_ + 3) & ~3u;
        return at;
    }
    // Separate from record() so that a test can write the same bytes again at an address already
    // handed out, without moving next_.
    void putRecordAt(ImageAddress at, std::uint16_t width, std::uint16_t height, std::uint32_t base,
                     std::uint32_t attribute) {
        put32(at, attribute);
        put16(at + 4, width);
        put16(at + 6, height);
        for (std::uint32_t r = 0; r < height; ++r) {
            for (std::uint32_t k = 0; k < width; ++k) {
                const std::uint32_t n = r * width + k;
                if ((attribute & kMapEntries32) != 0) {
                    // A 32-bit entry brings its own palette, so it is stored here with the entry.
                    // A 16-bit entry has no room for one and gets it from the record's attribute
                    // when it is streamed.
                    put32(at + 8 + 4 * n, TestEntry(base, r, k) | kPalette5);
                } else {
                    put16(at + 8 + 2 * n, static_cast<std::uint16_t>(TestEntry(base, r, k)));
                }
            }
        }
    }
    ImageAddress list(std::initializer_list<Piece> pieces) {
        const ImageAddress at = nextList_;
        ImageAddress entry = at;
        for (const Piece& p : pieces) {
            put32(entry, p.record);
            put16(entry + 4, p.loop);
            put16(entry + 6, p.width);
            entry += 8;
        }
        // A record address of 0 ends the list. The next list starts a full entry later, so this
        // terminator is not overwritten.
        put32(entry, 0);
        nextList_ = entry + 8;
        return at;
    }

    // Entry (row, column) of buffer `buffer` of VDC RAM.
    std::uint32_t mapEntry(std::uint32_t buffer, std::uint32_t row, std::uint32_t column) {
        // A buffer row is 32 entries of 4 bytes, so row 2, column 3 lies at 4 * (2 * 32 + 3) = 268
        // bytes into the buffer.
        return vdc().vdc32(buffer + 4 * (row * 32 + column));
    }
    // Checks buffer column `column` against record row `row` of a 16-bit test record of that width.
    void expectColumn(std::uint32_t buffer, std::uint32_t column, std::uint32_t base, std::uint32_t row,
                      std::uint32_t width, std::uint32_t firstEntry = 0) {
        for (std::uint32_t k = 0; k < 32; ++k) {
            // Rows below the record's width must read 0, which also catches entries written too
            // far down. firstEntry picks the slice of a wide record that a second screen shows. A
            // failing ASSERT_EQ leaves this helper alone, and the calling test goes on.
            const std::uint32_t expected = k < width ? TestEntry(base, row, firstEntry + k) | kPalette5 : 0;
            ASSERT_EQ(mapEntry(buffer, k, column), expected) << "buffer column " << column << ", row " << k;
        }
    }

    // A displayed layer showing `l` from its start.
    int shownLayer(ImageAddress l, std::uint16_t priority = 2) {
        const int layer = BgNew(l, priority, 0, 0, 0, 0, 0);
        // BgNew leaves a layer hidden, and a hidden layer is subject to its per-call limit, so the
        // layer is shown before its first frame.
        BgDisp(layer, 1);
        return layer;
    }

    // Moves the view to map pixel `pixel` (the caller's own position, rebased as pieces pass) and runs a
    // frame.
    void scrollTo(int layer, std::int16_t pixel) {
        // BgPointSet takes the position the map is moved by, which is the negative of the map
        // pixel at the left edge. The position counts from the start of the current piece, so
        // after a piece has been passed the caller must first subtract finishedPixels.
        BgPointSet(layer, 0, static_cast<std::int16_t>(-pixel));
        frame();
    }

    ImageAddress next_ = 0;
    ImageAddress nextList_ = 0;
};

// --- Taking layers and buffers ---

TEST_F(BgTest, BgNewTakesLayersInOrderAndRefusesAFourth) {
    const ImageAddress l = list({{record(4, 40)}});
    EXPECT_EQ(BgNew(l, 3, 1, 9, 0, 5, 6), 0);
    const BgLayer& first = BgMan[0];
    EXPECT_EQ(first.priority, 3);
    EXPECT_EQ(first.cfd, 1);
    EXPECT_EQ(first.shade, 9);
    EXPECT_EQ(first.vertical, 5);
    EXPECT_EQ(first.horizontal, 6);
    EXPECT_EQ(first.update, 1);
    EXPECT_EQ(first.lookahead, 20);
    EXPECT_EQ(first.perCallLimit, -1);
    EXPECT_EQ(first.lineBank, 10);
    // A bank is 0x800 bytes, so the default line bank 10 starts at 10 * 0x800 = 0x5000.
    EXPECT_EQ(first.lineTable, 0x5000u);
    EXPECT_EQ(first.lineFunc, &BgLineModeFunc1);
    EXPECT_EQ(first.lineMode, 0);
    EXPECT_EQ(first.display, 0);
    EXPECT_EQ(BgRegChangeFlag, 1);
    // A list of 0 still takes a layer, one without a map. The tests use this to use up the lower
    // layer numbers.
    EXPECT_EQ(BgNew(0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(BgNew(l, 0, 0, 0, 0, 0, 0), 2);

    // The refused fourth call passes priority 7 and a list, and neither may reach an existing
    // layer or change the owner of a buffer.
    const auto layers = BgMan;
    const auto buffers = BgvMan;
    EXPECT_EQ(BgNew(l, 7, 0, 0, 0, 1, 1), -1);
    for (int i = 0; i < kBgLayers; ++i) {
        EXPECT_EQ(BgMan[i].priority, layers[i].priority);
        EXPECT_EQ(BgMan[i].mapList, layers[i].mapList);
        EXPECT_EQ(BgMan[i].mapBuffer, layers[i].mapBuffer);
    }
    for (int i = 0; i < kBgBuffers; ++i) EXPECT_EQ(BgvMan[i].owner, buffers[i].owner);
}

TEST_F(BgTest, AMapListClaimsBuffersAfterTheDefaultLineBank) {
    const int layer = BgNew(list({{record(4, 40)}}), 2, 0, 0, 0, 0, 0);
    EXPECT_EQ(BgvMan[0].owner, -1) << "buffer 0 lies on the default line bank";
    EXPECT_EQ(BgvMan[1].owner, layer);
    // Buffers are 0x1000 bytes, or two banks, apart: buffer 1 is at 0x5000 + 0x1000 = 0x6000 and
    // its bank is 10 + 2 = 12.
    EXPECT_EQ(BgMan[layer].mapBuffer, 0x6000u);
    EXPECT_EQ(BgMan[layer].mapBank, 12);
    EXPECT_EQ(BgMan[layer].screenCount, 1);
    EXPECT_EQ(BgMan[layer].width[0], 4) << "a list width of 0 takes the record's";

    const int two = BgNew(0, 2, 0, 0, 0, 0, 0);
    // Two screens need two adjacent buffers, and 2 and 3 are the first such pair left. The list
    // width of 4 divides the 8 entries of a record row between the screens.
    BgMapListSet(two, list({{record(8, 40), 0, 4}}), 2);
    EXPECT_EQ(BgvMan[2].owner, two);
    EXPECT_EQ(BgvMan[3].owner, two);
    EXPECT_EQ(BgMan[two].mapBank, 14);
    EXPECT_EQ(BgMan[two].width[0], 4);
}

TEST_F(BgTest, ThreeScreensWithoutThreeAdjacentFreeBuffersClaimNothing) {
    // Of the eleven buffers, 0 is kept for the line bank, and taking 3, 6 and 9 leaves 1-2, 4-5,
    // 7-8 and 10. The longest run is two, so three screens cannot fit. Owner 2 differs from the
    // layer taken below, which is 0.
    for (const int taken : {3, 6, 9}) BgvMan[static_cast<std::size_t>(taken)].owner = 2;
    const int layer = BgNew(0, 2, 0, 0, 0, 0, 0);
    BgDisp(layer, 1);
    BgMapListSet(layer, list({{record(4, 40)}}), 3);
    EXPECT_EQ(reports_, (std::vector<Report>{{"BG.c", "BGV OVER"}}));
    for (const BgvRecord& buffer : BgvMan) EXPECT_NE(buffer.owner, layer);
    EXPECT_EQ(BgMan[layer].mapList, 0u) << "nothing may stream into buffers it does not hold";
    BgManager();
    EXPECT_EQ(V_FuncNo, 1) << "only the display change";
}

TEST_F(BgTest, AMapListIsCutAtFiftyPieces) {
    const ImageAddress r = record(4, 2);
    for (const int pieces : {50, 51}) {
        SCOPED_TRACE(pieces);
        reports_.clear();
        // The list is written by hand because its length varies at run time, while list() takes a
        // braced list fixed in the source.
        const ImageAddress l = nextList_;
        for (int i = 0; i < pieces; ++i) {
            put32(l + 8 * static_cast<ImageAddress>(i), r);
            put32(l + 8 * static_cast<ImageAddress>(i) + 4, 0);
        }
        put32(l + 8 * static_cast<ImageAddress>(pieces), 0);
        // Room for the longer case: 51 pieces and the terminator make 52 entries.
        nextList_ = l + 8 * 52;
        BgManInit();
        const int layer = BgNew(l, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(BgMan[layer].pieceCount, 50);
        // Both lengths end with 50 pieces, so only the report tells a list that just fits from one
        // that was cut.
        EXPECT_EQ(reported("MAP ENTRY OVER"), pieces > 50);
    }
}

// Describes the register bit that holds one layer's pixel depth. Layers 0 and 1 share register
// 0xFE, while layer 2 has its bit in 0xFF.
struct DepthCase {
    const char* name;
    int layer;
    std::uint32_t attribute;
    std::size_t reg;
    std::uint8_t bit;  // the layer's 8-bits-per-pixel bit
    bool set;
};

const DepthCase kDepths[] = {
    {"Layer0EightBit", 0, 0, 0xFE, 0x40, true}, {"Layer0FourBit", 0, kMap4Bit, 0xFE, 0x40, false},
    {"Layer1EightBit", 1, 0, 0xFE, 0x04, true}, {"Layer1FourBit", 1, kMap4Bit, 0xFE, 0x04, false},
    {"Layer2EightBit", 2, 0, 0xFF, 0x40, true}, {"Layer2FourBit", 2, kMap4Bit, 0xFF, 0x40, false},
};

class BgDepthTest : public BgTest, public ::testing::WithParamInterface<DepthCase> {
  protected:
    void SetUp() override { BgTest::SetUp(); }
    void TearDown() override { BgTest::TearDown(); }
};

TEST_P(BgDepthTest, TheFirstPieceSetsTheLayersPixelDepth) {
    const DepthCase& c = GetParam();
    for (int i = 0; i < c.layer; ++i) BgNew(0, 0, 0, 0, 0, 0, 0);
    // Starts the register at the opposite of the expected bit, so the bit can be right only if
    // BgNew changed it.
    vdc().reg(c.reg) = c.set ? 0 : 0xFF;
    const int layer = BgNew(list({{record(4, 4, 0, c.attribute)}}), 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(layer, c.layer);
    EXPECT_EQ((vdc().reg(c.reg) & c.bit) != 0, c.set);
    // Masks the depth bit out of the comparison by setting it on both sides. In the four-bit case
    // 0xFF becomes 0xBF, and 0xBF | 0x40 is 0xFF again if no other bit was touched.
    EXPECT_EQ(vdc().reg(c.reg) | c.bit, c.set ? c.bit : 0xFF) << "the other bits are left";
    // No frame has run, so BgNew itself has written the line bank. BgManInit leaves 12 and 14 in
    // the registers of layers 1 and 2.
    EXPECT_EQ(vdc().reg(0xF8 + static_cast<std::size_t>(layer)), 10);
}

INSTANTIATE_TEST_SUITE_P(Depths, BgDepthTest, ::testing::ValuesIn(kDepths), CaseName<DepthCase>);

// --- Converting map records ---

TEST_F(BgTest, ARecordIsConvertedOnceForTheLifeOfTheImage) {
    // Twelve records, more than the ten places the conversion once had; each used by two lists.
    std::vector<ImageAddress> records;
    for (std::uint32_t i = 0; i < 12; ++i)
        records.push_back(record(static_cast<std::uint16_t>(4 + i), 3, 100 * i));
    // Reads the records in the host's byte order, as they stand after conversion. On a
    // little-endian host a record swapped a second time would show its width of 4 as 0x0400, or
    // 1024.
    const auto expectNative = [&] {
        for (std::uint32_t i = 0; i < records.size(); ++i) {
            ASSERT_EQ(Image().ne16(records[i] + 4), 4 + i) << "record " << i;
            ASSERT_EQ(Image().ne16(records[i] + 8 + 2), TestEntry(100 * i, 0, 1)) << "record " << i;
        }
    };
    // The second round starts from a fresh BgManInit, which must not make the layer code forget
    // which records it has converted.
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        BgManInit();
        for (const ImageAddress r : records) {
            // Each list also names the first record, so that record is met again long after its
            // conversion. The BgManInit that follows gives the layer back, since only three can be
            // held at once.
            BgMapListSet(BgNew(0, 0, 0, 0, 0, 0, 0), list({{r}, {records[0]}}), 1);
            BgManInit();
        }
        expectNative();
    }
    EXPECT_TRUE(reports_.empty());

    // Another image (here the same bytes loaded again) is converted afresh.
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        putRecordAt(records[i], static_cast<std::uint16_t>(4 + i), 3, 100 * i, kPalette5);
    }
    // The addresses and bytes are the same as before; attaching is what must make the records
    // count as unconverted.
    Image().attach(image_);
    for (const ImageAddress r : records) {
        BgManInit();
        BgNew(list({{r}}), 0, 0, 0, 0, 0, 0);
    }
    expectNative();
}

TEST_F(BgTest, RecordsConvertedWithTheImagesMapTableAreLeftAlone) {
    // This record is written in host order from the start, standing for one that has already been
    // converted. If the layer code swapped it too, 0x1234 would read back as 0x3412.
    const ImageAddress r = kImageFirst + 192688;
    Image().setNe32(r, kPalette5);
    Image().setNe16(r + 4, 4);
    Image().setNe16(r + 6, 2);
    Image().setNe16(r + 8, 0x1234);
    BgNew(list({{r}}), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Image().ne16(r + 4), 4);
    EXPECT_EQ(Image().ne16(r + 8), 0x1234);
}

// --- Advancing points ---

struct PointCase {
    // A starting point, the step n, and the point and return value expected. The start is advanced
    // by n + 1 columns: from column 3 with n = 4 it reaches column 8.
    const char* name;
    std::uint16_t piece;
    std::int32_t column;
    int n;
    std::uint16_t loop0;
    std::uint16_t piece2;
    std::int32_t column2;
    // True when the point moved out of its piece. A looped piece is not left, so there the column
    // simply runs on past its end: 22 + 10 + 1 = 33 in a piece of 24.
    bool left;
};

// Pieces: 0 of 24 columns, 1 of 40.
const PointCase kPoints[] = {
    {"WithinAPiece", 0, 3, 4, 0, 0, 8, false},
    {"IntoTheNextPiece", 0, 22, 2, 0, 1, 1, true},
    {"AroundTheEndOfTheList", 1, 39, 0, 0, 0, 0, true},
    {"ALoopedPieceIsNeverLeft", 0, 22, 10, 1, 0, 33, false},
};

class BgPointTest : public BgTest, public ::testing::WithParamInterface<PointCase> {
  protected:
    void SetUp() override { BgTest::SetUp(); }
    void TearDown() override { BgTest::TearDown(); }
};

TEST_P(BgPointTest, AdvancesNPlusOneColumns) {
    const PointCase& c = GetParam();
    const int layer = BgNew(list({{record(4, 24), c.loop0}, {record(4, 40)}}), 0, 0, 0, 0, 0, 0);
    // BgGetPoint changes the piece and column it is given, so the case's values are copied into
    // locals first.
    std::uint16_t piece = c.piece;
    std::int32_t column = c.column;
    EXPECT_EQ(BgGetPoint(layer, piece, column, c.n), c.left);
    EXPECT_EQ(piece, c.piece2);
    EXPECT_EQ(column, c.column2);
}

INSTANTIATE_TEST_SUITE_P(Points, BgPointTest, ::testing::ValuesIn(kPoints), CaseName<PointCase>);

TEST_F(BgTest, BgPointSetPassesPiecesAndCountsTheirPixels) {
    const int empty = BgNew(0, 0, 0, 0, 0, 7, 8);
    EXPECT_FALSE(BgPointSet(empty, 100, 100));
    EXPECT_EQ(BgMan[empty].vertical, 7) << "a layer without a map is left alone";
    EXPECT_EQ(BgMan[empty].horizontal, 8);

    const int layer = BgNew(list({{record(4, 24)}, {record(4, 40)}}), 0, 0, 0, 0, 0, 0);
    // Pixel 383 is the last but none of piece 0: 383 / 16 is column 23 with 15 pixels over, and
    // the piece has 24 * 16 = 384 pixels. No piece is passed, hence the false result.
    EXPECT_FALSE(BgPointSet(layer, 3, -(23 * 16 + 15)));
    EXPECT_EQ(BgMan[layer].viewPiece, 0);
    EXPECT_EQ(BgMan[layer].viewColumn, 23);
    EXPECT_EQ(BgMan[layer].vertical, -3);
    // Pixel 389 is 5 pixels into piece 1, so the view stands at its column 0. finishedPixels
    // reports the 384 pixels of piece 0 for the caller to subtract.
    EXPECT_TRUE(BgPointSet(layer, 3, -(24 * 16 + 5)));
    EXPECT_EQ(BgMan[layer].viewPiece, 1);
    EXPECT_EQ(BgMan[layer].viewColumn, 0);
    EXPECT_EQ(BgMan[layer].finishedPixels, 24u * 16);
}

// --- Streaming ---

TEST_F(BgTest, ADisplayedLayerStreamsTheColumnsAheadOfTheView) {
    const int layer = shownLayer(list({{record(4, 80)}}));
    frame();
    const std::uint32_t buffer = BgMan[layer].mapBuffer;
    // With a lookahead of 20, the view's own column and the 20 after it are filled, which makes
    // 21. The other columns of the 32 must still be 0.
    for (std::uint32_t c = 0; c <= 20; ++c) expectColumn(buffer, c, 0, c, 4);
    for (std::uint32_t c = 21; c < 32; ++c) EXPECT_EQ(mapEntry(buffer, 0, c), 0u) << c;

    // Ten columns on, the ring holds record rows up to 30 at their own columns.
    scrollTo(layer, 10 * 16);
    for (std::uint32_t c = 0; c <= 30; ++c) expectColumn(buffer, c, 0, c, 4);
    // Past the ring's end the rows wrap round to its start.
    scrollTo(layer, 20 * 16 + 8);
    // The view now starts at column 20 and reaches column 40. Rows 32 to 40 therefore land in
    // buffer columns 0 to 8, which the view has already left behind.
    for (std::uint32_t r = 32; r <= 40; ++r) expectColumn(buffer, r - 32, 0, r, 4);
}

TEST_F(BgTest, StreamingGoesOnIntoTheNextPiece) {
    const ImageAddress a = record(4, 24, 0);
    const ImageAddress b = record(4, 40, 3000);
    const int layer = shownLayer(list({{a}, {b}}));
    frame();
    scrollTo(layer, 10 * 16);
    const std::uint32_t buffer = BgMan[layer].mapBuffer;
    // The view at column 10 reaches column 30. Piece a supplies columns up to 23 and piece b goes
    // on at column 24, so b's rows 0 to 6 are in the buffer.
    for (std::uint32_t c = 10; c < 24; ++c) expectColumn(buffer, c, 0, c, 4);
    for (std::uint32_t r = 0; r <= 6; ++r) expectColumn(buffer, 24 + r, 3000, r, 4);

    // The view passes piece a; its owner rebases by the pixels passed.
    std::int16_t own = 30 * 16;
    EXPECT_TRUE(BgPointSet(layer, 0, static_cast<std::int16_t>(-own)));
    // Piece a was 384 pixels long, so the owner's 480 becomes 96, which is column 6 of piece b.
    // Without this step the next call would count piece a a second time.
    own = static_cast<std::int16_t>(own - static_cast<std::int16_t>(BgMan[layer].finishedPixels));
    frame();
    // The ring position continues across pieces although the owner's position was rebased. Row 26
    // of piece b is column 50 counted from the start, and so lands in buffer column 50 & 31 = 18.
    for (std::uint32_t r = 7; r <= 26; ++r) expectColumn(buffer, (24 + r) & 31, 3000, r, 4);
    EXPECT_EQ(own, 6 * 16);
}

TEST_F(BgTest, ALoopedPieceIsStreamedForEver) {
    const ImageAddress a = record(4, 8, 0);
    const ImageAddress b = record(4, 8, 3000);
    // Piece b has another base, so a single entry streamed from it by mistake would fail the
    // comparison.
    const int layer = shownLayer(list({{a, 1}, {b}}));
    const std::uint32_t buffer = BgMan[layer].mapBuffer;
    // Moves one column a frame for 100 columns without rebasing, as the piece is never left. At
    // the end, column 120 must hold record row 120 % 8 = 0 in buffer column 120 & 31 = 24.
    for (int pixel = 0; pixel <= 100 * 16; pixel += 16) {
        scrollTo(layer, static_cast<std::int16_t>(pixel));
        ASSERT_EQ(BgMan[layer].viewPiece, 0);
        const auto view = static_cast<std::uint32_t>(pixel / 16);
        for (std::uint32_t c = view; c <= view + 20; ++c) expectColumn(buffer, c & 31, 0, c % 8, 4);
    }
    EXPECT_EQ(BgMan[layer].streamPiece[0], 0);
}

TEST_F(BgTest, AHiddenLayerStreamsAtMostItsPerCallLimitAFrame) {
    const int layer = BgNew(list({{record(4, 40)}}), 0, 0, 0, 0, 0, 0);
    BgTranceSizeSet(layer, 4);
    // The view needs 21 columns, so four a frame gives five full steps and a last one of a single
    // column. After that there is nothing left to stream.
    for (const int expected : {4, 8, 12, 16, 20, 21, 21}) {
        frame();
        EXPECT_EQ(BgMan[layer].streamColumn[0], expected);
    }
    expectColumn(BgMan[layer].mapBuffer, 20, 0, 20, 4);

    const int shown = shownLayer(list({{record(4, 40)}}));
    BgTranceSizeSet(shown, 4);
    frame();
    EXPECT_EQ(BgMan[shown].streamColumn[0], 21) << "the limit holds only while the layer is hidden";
}

TEST_F(BgTest, StreamedEntriesTakeTheAttributeOrTheirOwnWordAndThePaletteChange) {
    const int wide = shownLayer(list({{record(4, 40, 0, kMapEntries32)}}));
    const int narrow = shownLayer(list({{record(4, 40, 0, 0x00070000)}}));
    const int changed = shownLayer(list({{record(4, 40)}}));
    // The change value is cut to its low 8 bits: 0x1AB becomes 0xAB in the top byte, in place of
    // the record's palette 5.
    BgChangePltSet(changed, 0x1AB);
    frame();
    EXPECT_EQ(mapEntry(BgMan[wide].mapBuffer, 2, 3), TestEntry(0, 3, 2) | kPalette5);
    // A 16-bit entry is combined with the whole attribute word, not just the palette byte: entry
    // 195, or 0xC3, with 0x00070000 gives 0x000700C3.
    EXPECT_EQ(mapEntry(BgMan[narrow].mapBuffer, 2, 3), TestEntry(0, 3, 2) | 0x00070000);
    EXPECT_EQ(mapEntry(BgMan[changed].mapBuffer, 2, 3), TestEntry(0, 3, 2) | 0xAB000000);
}

TEST_F(BgTest, APieceWiderThanTheBufferStaysInsideIt) {
    const int layer = shownLayer(list({{record(40, 30)}}));
    const std::uint32_t next = BgMan[layer].mapBuffer + kBgBufferBytes;
    // The marker lies where entry 32 of record row 0 would go if the 40-entry row were not cut at
    // the buffer's 32 rows.
    vdc().setVdc32(next, 0xFEEDFACE);
    frame();
    expectColumn(BgMan[layer].mapBuffer, 5, 0, 5, 32);
    EXPECT_EQ(vdc().vdc32(next), 0xFEEDFACEu);
}

TEST_F(BgTest, EachScreenStreamsItsSliceIntoItsOwnBuffer) {
    const int layer = BgNew(0, 0, 0, 0, 0, 0, 0);
    BgMapListSet(layer, list({{record(8, 40), 0, 4}}), 2);
    BgDisp(layer, 1);
    frame();
    // Each screen gets a frame as the current one, so that its own buffer is filled before the two
    // are compared.
    BgScreenNoSet(layer, 1);
    frame();
    const std::uint32_t first = BgMan[layer].mapBuffer;
    expectColumn(first, 3, 0, 3, 4, 0);
    // The second screen starts at entry 4 of the 8-entry rows, because the list gives each screen
    // a width of 4.
    expectColumn(first + kBgBufferBytes, 3, 0, 3, 4, 4);
    const std::uint32_t control =
        vdc().vdc32(video::BankOffset(10) + 4 * (508 + static_cast<std::uint32_t>(layer)));
    // The low byte of the control word is the bank of the map shown. A buffer spans two banks, so
    // moving to screen 1 adds 2.
    EXPECT_EQ(control & 0xFF, BgMan[layer].mapBank + 2u);

    // Two screens are numbered 0 and 1, so 2 must be reported and leave the current screen as it
    // is.
    BgScreenNoSet(layer, 2);
    EXPECT_EQ(reports_, (std::vector<Report>{{"bg.c  BgScreenNoSet()", "ScreenNo is Illegal"}}));
    EXPECT_EQ(BgMan[layer].currentScreen, 1);
}

TEST_F(BgTest, SetAllRewritesTheViewAtOnce) {
    const int layer = shownLayer(list({{record(4, 8)}}));
    BgMan[layer].setAll = 1;
    // The field holds the map pixel itself, without the negation BgPointSet asks for, so 48 puts
    // the view at column 3.
    BgMan[layer].horizontal = 16 * 3;
    // BgManager is called without VblankManager, so the entries checked below must have been
    // written directly and not queued.
    BgManager();
    const std::uint32_t buffer = BgMan[layer].mapBuffer;
    for (std::uint32_t c = 3; c <= 23; ++c) {
        for (std::uint32_t k = 0; k < 4; ++k) {
            ASSERT_EQ(mapEntry(buffer, k, c & 31), TestEntry(0, c % 8, k) | kPalette5) << c;
        }
    }
    // The rewrite ends at column 3 + 20 = 23, so column 24 stays blank.
    EXPECT_EQ(mapEntry(buffer, 0, 24), 0u);
}

// --- What the screen update reads ---

struct ViewCase {
    const char* name;
    int layer;
    int lineMode;
};

// Layers 1 and 2 are also tried in a line mode, where the layer's words must be found in the bank
// it claimed instead of in bank 10.
const ViewCase kViews[] = {
    {"Layer0", 0, 0},
    {"Layer1", 1, 0},
    {"Layer2", 2, 0},
    {"Layer1InALineMode", 1, 4},
    {"Layer2InALineMode", 2, 2},
};

class BgViewTest : public BgTest, public ::testing::WithParamInterface<ViewCase> {
  protected:
    void SetUp() override { BgTest::SetUp(); }
    void TearDown() override { BgTest::TearDown(); }
};

// Follows one tile from its record to the screen, so that the layer code and the renderer are held
// to the same word positions and bit fields.
TEST_P(BgViewTest, TheScrollAndControlWordsAreWhereTheScreenUpdateReadsThem) {
    const ViewCase& c = GetParam();
    for (int i = 0; i < c.layer; ++i) BgNew(0, 0, 0, 0, 0, 0, 0);
    // One 8-bit tile of pen 1 at record row 5, entry 0, with palette 3.
    constexpr std::uint32_t kTile = video::gfx::kMapBase / video::kTileBytes8;
    const ImageAddress r = record(4, 40, 0, kMapEntries32);
    for (std::uint32_t row = 0; row < 40; ++row) {
        for (std::uint32_t k = 0; k < 4; ++k)
            put32(r + 8 + 4 * (row * 4 + k), row == 5 && k == 0 ? kTile | 3u << 24 : 0);
    }
    const int layer = BgNew(list({{r}}), 2, 1, 0x25, 0, 0, 0);
    ASSERT_EQ(layer, c.layer);
    BgDisp(layer, 1);
    BgLineModeSet(layer, c.lineMode);
    // Colours are indexed by 16 times the palette plus the pen, so palette 3 and pen 1 give entry
    // 49.
    vdc().setColour(16 * 3 + 1, 0x00112233);

    // View at map pixel 40 and 8 pixels across.
    BgPointSet(layer, 8, -40);
    frame();

    const auto l = static_cast<std::uint32_t>(layer);
    const std::uint8_t lineRegister = vdc().reg(0xF8 + l);
    EXPECT_EQ((lineRegister & 0x80) != 0, c.lineMode != 0);
    EXPECT_EQ(lineRegister & 0x7F, BgMan[layer].lineBank);
    // Bit 7 of the register marks a line mode, and the lower seven bits give the bank, so the mark
    // is masked off before the address is formed.
    const std::uint32_t bank = video::BankOffset(lineRegister & 0x7Fu);
    // The vertical position goes in the upper half and the horizontal one, cut to 9 bits, in the
    // lower: 8 and -40 give 0x000801D8. Entries 252 and up lie past the 224 screen lines, so these
    // words do not collide with the per-line ones.
    EXPECT_EQ(vdc().vdc32(bank + 4 * (252 + l)), (8u << 16) | ((0u - 40) & 0x1FF));
    // Priority, flag, shade and map bank share the word: 2, 1, 0x25 and bank 12 give 0x0200A50C.
    EXPECT_EQ(vdc().vdc32(bank + 4 * (508 + l)), 2u << 24 | 1u << 15 | 0x25u << 8 | BgMan[layer].mapBank);

    // Drawn: the tile of map column 5 stands at x 80 - 40, buffer row 0 at y 8; its pen is opaque.
    video::GraphicsSpace graphics;
    graphics.map.load(std::vector<std::uint8_t>(video::kTileBytes8, 1), video::gfx::kMapBase);
    std::uint16_t sprites = 0;
    // The renderer works through global pointers, so memory, sprite count and graphics are in
    // place before it starts.
    video::g_state.memory = &vdc();
    video::g_state.spriteCount = &sprites;
    video::g_state.graphics = &graphics;
    video::g_state.allocateDepthBuffer();
    video::tarnelsh_state_video_start();
    video::bitmap_rgb32 bitmap(video::kScreenWidth, video::kScreenHeight);
    video::tarnelsh_state_screen_update_tarnelsh(bitmap,
                                                 {0, video::kScreenWidth - 1, 0, video::kScreenHeight - 1});
    video::tarnelsh_state_video_end();
    video::g_state.freeDepthBuffer();
    // The state still points at graphics and sprites, which die with this test, so it is cleared
    // before they go.
    video::g_state = {};

    // A tile is 16 by 16 pixels, so it covers x 40 to 55 and y 8 to 23. The four checks after the
    // loop look one pixel outside each edge.
    for (int y = 8; y < 24; ++y) {
        for (int x = 40; x < 56; ++x) ASSERT_EQ(bitmap.pix(y, x), 0x00112233u) << x << ", " << y;
    }
    EXPECT_EQ(bitmap.pix(8, 39), 0u);
    EXPECT_EQ(bitmap.pix(8, 56), 0u);
    EXPECT_EQ(bitmap.pix(7, 40), 0u);
    EXPECT_EQ(bitmap.pix(24, 40), 0u);
}

INSTANTIATE_TEST_SUITE_P(Views, BgViewTest, ::testing::ValuesIn(kViews), CaseName<ViewCase>);

// --- Line modes ---

class BgLineTest : public BgTest {
  protected:
    // Takes a shown layer at map pixel 40, with no vertical offset, so that what a line mode adds
    // can be compared with one plain scroll word.
    void SetUp() override {
        BgTest::SetUp();
        layer_ = shownLayer(list({{record(4, 40)}}), 3);
        BgPointSet(layer_, 0, -40);
    }
    std::uint32_t scroll(int line) {
        return vdc().vdc32(BgMan[layer_].lineTable + 4 * static_cast<std::uint32_t>(line));
    }
    std::uint32_t control(int line) {
        // The control words of the lines follow 256 entries after their scroll words in the same
        // bank.
        return vdc().vdc32(BgMan[layer_].lineTable + 4 * (256 + static_cast<std::uint32_t>(line)));
    }
    // The control word without any line effect. The layer was taken with flag and shade 0, so just
    // priority and map bank remain.
    std::uint32_t plainControl() { return 3u << 24 | BgMan[layer_].mapBank; }
    // -40 cut to 9 bits is 512 - 40 = 472.
    static constexpr std::uint32_t kX = (0u - 40) & 0x1FF;

    int layer_ = 0;
};

TEST_F(BgLineTest, ALineModeClaimsItsOwnLineBankAndGivesItBack) {
    BgLineModeSet(layer_, 2);
    const int buffer = BgMan[layer_].lineBuffer;
    // Buffer 0 holds the shared default line bank, so a layer's own line buffer must be a later
    // one.
    ASSERT_GE(buffer, 1);
    EXPECT_EQ(BgvMan[static_cast<std::size_t>(buffer)].owner, layer_);
    EXPECT_EQ(BgMan[layer_].lineBank, BgvMan[static_cast<std::size_t>(buffer)].bank);
    frame();
    EXPECT_EQ(vdc().reg(0xF8 + static_cast<std::size_t>(layer_)), BgMan[layer_].lineBank | 0x80);

    // An unknown mode is not just refused: the layer falls back to mode 0, returns its line buffer
    // and uses bank 10 again. The register follows in the next frame.
    BgLineModeSet(layer_, 5);
    EXPECT_EQ(reports_, (std::vector<Report>{{"BG.c", "Illegal BgLineModeFuncNo"}}));
    EXPECT_EQ(BgMan[layer_].lineMode, 0);
    EXPECT_EQ(BgMan[layer_].lineBank, 10);
    EXPECT_EQ(BgMan[layer_].lineBuffer, -1);
    EXPECT_EQ(BgvMan[static_cast<std::size_t>(buffer)].owner, -1);
    frame();
    EXPECT_EQ(vdc().reg(0xF8 + static_cast<std::size_t>(layer_)), 10);
}

TEST_F(BgLineTest, ReleasingALayersBuffersEndsItsLineMode) {
    // A new map list releases the layer's buffers and claims two again: the line buffer among them must
    // not go on serving as its line bank.
    BgLineModeSet(layer_, 3);
    BgMapListSet(layer_, list({{record(8, 40), 0, 4}}), 2);
    EXPECT_EQ(BgMan[layer_].lineBuffer, -1);
    EXPECT_EQ(BgMan[layer_].lineMode, 0);
    EXPECT_EQ(BgMan[layer_].lineBank, 10);
    // The freed line buffer may be claimed again as a map buffer. If it were still the line bank
    // as well, scroll words and map entries would overwrite each other.
    for (const BgvRecord& b : BgvMan) {
        if (b.owner == layer_) {
            EXPECT_NE(b.bank, BgMan[layer_].lineBank);
        }
    }

    BgLineModeSet(layer_, 3);
    BgDelete(layer_);
    for (const BgvRecord& b : BgvMan) EXPECT_NE(b.owner, layer_);
    EXPECT_EQ(BgMan[layer_].lineBuffer, -1);
    EXPECT_EQ(BgMan[layer_].lineBank, 10);
}

TEST_F(BgLineTest, WithoutAFreeBufferALineModeIsReported) {
    for (BgvRecord& b : BgvMan) {
        // Takes what is still free but leaves the layer's own map buffer, so the claim for a line
        // buffer is what fails.
        if (b.owner == -1) b.owner = 2;
    }
    BgLineModeSet(layer_, 2);
    EXPECT_EQ(reports_, (std::vector<Report>{{"BG.c", "BGV OVER"}}));
    EXPECT_EQ(BgMan[layer_].lineBuffer, -1);
}

TEST_F(BgLineTest, Func1StretchesAroundTheMiddleLine) {
    BgLineModeSet(layer_, 1);
    BgScrollParamSet(layer_, 0, 64);
    BgScrollParamSet(layer_, 1, 0x1234);
    BgScrollParamSet(layer_, 4, 99);  // not a parameter; ignored
    frame();
    const std::vector<std::pair<int, std::int32_t>> offsets{
        {112, 1}, {113, 1}, {114, 2}, {115, 2}, {223, 56}, {111, -1}, {110, -1}, {109, -2}, {0, -56}};
    for (const auto& [line, offset] : offsets) {
        // Negative offsets are kept in 10 bits, so -1 is stored as 0x3FF. Parameter 1 reaches the
        // control word with its low byte alone, 0x34 of 0x1234.
        EXPECT_EQ(scroll(line), (static_cast<std::uint32_t>(offset) & 0x3FF) << 16 | kX) << "line " << line;
        EXPECT_EQ(control(line), plainControl() | 0x34u << 16) << "line " << line;
    }
}

TEST_F(BgLineTest, Func2WavesTheLinesAcross) {
    BgLineModeSet(layer_, 2);
    BgScrollParamSet(layer_, 1, 128);  // 8 pixels
    frame();
    EXPECT_EQ(scroll(0), kX);
    EXPECT_EQ(scroll(64), (kX - 8) & 0x1FF);
    EXPECT_EQ(scroll(192), (kX + 8) & 0x1FF);
    EXPECT_EQ(control(100), plainControl());
    BgScrollParamSet(layer_, 0, 64);
    frame();
    EXPECT_EQ(scroll(0), (kX - 8) & 0x1FF) << "parameter 0 is the phase";
}

TEST_F(BgLineTest, Func3WavesTheLinesUpAndDownInsideTheScreen) {
    BgLineModeSet(layer_, 3);
    BgScrollParamSet(layer_, 1, 128);
    frame();
    EXPECT_EQ(scroll(0), (((0u - 8) & 0x3FF) << 16) | kX);
    EXPECT_EQ(scroll(64), kX);
    EXPECT_EQ(scroll(128), 8u << 16 | kX);
    EXPECT_EQ(scroll(220), kX) << "a line the wave would take past line 223 stays";
}

TEST_F(BgLineTest, Func4ShowsASparsePattern) {
    BgLineModeSet(layer_, 4);
    BgScrollParamSet(layer_, 0, 10);
    BgScrollParamSet(layer_, 1, 2);
    BgScrollParamSet(layer_, 2, 20);
    frame();
    for (int line = 0; line < 224; ++line) {
        // Lines come every 2 + 1 = 3 from 10 + 2 = 12, and the next one after 18 would be 21, past
        // the limit of 20. Bit 0x80 in the control word hides the others, while their scroll words
        // stay plain.
        const bool shown = line == 12 || line == 15 || line == 18;
        EXPECT_EQ(control(line), plainControl() | (shown ? 0 : 0x80)) << "line " << line;
        EXPECT_EQ(scroll(line), kX) << "line " << line;
    }
}

// --- Plug-ins ---

std::vector<std::pair<int, const BgLayer*>> g_calls;
// Both plug-ins log a number and the layer they were given, so the test can check the order of the
// calls and that the right layer was passed.
void Once(ScriptArgument a) { g_calls.emplace_back(1, a.layer); }
void Every(ScriptArgument a) { g_calls.emplace_back(2, a.layer); }

TEST_F(BgTest, APlugInRunsOnceThenTheRepeatingOneEveryFrame) {
    testing::g_scriptFunctions[3] = Once;
    testing::g_scriptFunctions[4] = Every;
    g_calls.clear();
    const int layer = BgNew(list({{record(4, 40)}}), 0, 0, 0, 0, 0, 0);  // hidden: plug-ins run all the same
    BgPluginFuncSet(layer, 3, 4);
    for (int i = 0; i < 3; ++i) frame();
    const BgLayer* self = &BgMan[layer];
    EXPECT_EQ(g_calls, (std::vector<std::pair<int, const BgLayer*>>{{1, self}, {2, self}, {2, self}}));
    // Function number 0 stands for none, so the count must not rise in the next frame.
    BgPluginFuncSet(layer, 0, 0);
    frame();
    EXPECT_EQ(g_calls.size(), 3u);
    // The function table is global, so the entries are cleared to keep them from later tests.
    testing::g_scriptFunctions = {};
}

// --- Registers, the back map and stamps ---

TEST_F(BgTest, InitialisationSetsRegistersAndBanks) {
    vdc().vdc.fill(0);
    vdc().sysReg.fill(0);
    // Starts with low bits set to show that BgManInit adds 0x40 and keeps the rest: 0x07 becomes
    // 0x47.
    vdc().reg(0xEB) = 0x07;
    BgInit();
    EXPECT_EQ(vdc().reg(0xF8), 10);
    // Bank 12 with the line mode bit: 0x80 | 12. BgManInit later writes the plain 12.
    EXPECT_EQ(vdc().reg(0xF9), 0x8C);
    EXPECT_EQ(vdc().vdc32(0x9000), 2u);
    EXPECT_EQ(vdc().vdc32(0x97FC), 2u);
    // A control word with priority 3 and map bank 0x12. Bank 18 starts at 18 * 0x800 = 0x9000, the
    // back map checked just above.
    EXPECT_EQ(vdc().vdc32(0x5400), 0x03000012u);
    EXPECT_EQ(vdc().vdc32(0x6000), 0x0000FF6Au);
    EXPECT_EQ(vdc().vdc32(0x67FC), 0x02000014u);
    BgManInit();
    EXPECT_EQ(vdc().reg(0xF8), 10);
    EXPECT_EQ(vdc().reg(0xF9), 12);
    EXPECT_EQ(vdc().reg(0xFA), 14);
    EXPECT_EQ(vdc().reg(0xFB), 16);
    EXPECT_EQ(vdc().reg(0xFE), 0x11);
    EXPECT_EQ(vdc().reg(0xFF), 0x11);
    EXPECT_EQ(vdc().reg(0xEB), 0x47);
    for (std::uint32_t i = 0; i < 11; ++i) {
        EXPECT_EQ(BgvMan[i].owner, -1);
        EXPECT_EQ(BgvMan[i].address, 0x5000 + 0x1000 * i);
        EXPECT_EQ(BgvMan[i].bank, 10 + 2 * i);
    }
}

TEST_F(BgTest, TheDisplayBitsFollowTheLayers) {
    BgNew(0, 0, 0, 0, 0, 0, 0);
    BgNew(0, 0, 0, 0, 0, 0, 0);
    BgNew(0, 0, 0, 0, 0, 0, 0);
    // Both registers start with bit 0x08 set and 0x80 clear. Showing layers 0 and 2 must set 0x80
    // in each, and 0x08 must go from 0xFE because layer 1 is hidden; bits 0x10 and 0x01 survive.
    vdc().reg(0xFE) = 0x19;
    vdc().reg(0xFF) = 0x19;
    BgDisp(0, 1);
    BgDisp(2, 1);
    BgManager();
    VblankManager();
    EXPECT_EQ(vdc().reg(0xFE), 0x91);
    EXPECT_EQ(vdc().reg(0xFF), 0x91);
    EXPECT_EQ(BgDispChangeFlag, 0);
}

struct ScreenSwitchCase {
    const char* name;
    bool on;
    std::uint32_t screen;
    std::uint8_t before;
    std::uint8_t after;
};

// Bit 0x80 belongs to layer 0 and 0x08 to layer 1. The starting values have the bit in the
// opposite state, and number 2 must leave the register unchanged.
const ScreenSwitchCase kSwitches[] = {
    {"On0", true, 0, 0x11, 0x91},   {"On1", true, 1, 0x11, 0x19}, {"Off0", false, 0, 0x99, 0x19},
    {"Off1", false, 1, 0x99, 0x91}, {"On2", true, 2, 0x11, 0x11}, {"Off2", false, 2, 0x99, 0x99},
};

class BgSwitchTest : public BgTest, public ::testing::WithParamInterface<ScreenSwitchCase> {
  protected:
    void SetUp() override { BgTest::SetUp(); }
    void TearDown() override { BgTest::TearDown(); }
};

TEST_P(BgSwitchTest, BgOnAndBgOffReachLayers0And1) {
    const ScreenSwitchCase& c = GetParam();
    vdc().reg(0xFE) = c.before;
    if (c.on) {
        BgOn(static_cast<int>(c.screen));
    } else {
        BgOff(static_cast<int>(c.screen));
    }
    // BgOn and BgOff take effect at the vertical blank, so the queue is run before the register is
    // read.
    VblankManager();
    EXPECT_EQ(vdc().reg(0xFE), c.after);
    const std::vector<Report> none;
    const std::vector<Report> notSupported{{c.on ? "bg.c  BgOn()" : "bg.c  BgOff()", "Not Support Screen"}};
    EXPECT_EQ(reports_, c.screen > 1 ? notSupported : none);
}

INSTANTIATE_TEST_SUITE_P(Switches, BgSwitchTest, ::testing::ValuesIn(kSwitches), CaseName<ScreenSwitchCase>);

TEST_F(BgTest, TheBackMapFlipsAndTakesAPalette) {
    BgInit();
    vdc().setVdc32(0x9010, 0x12345678);
    BgColorFlip(1);
    VblankManager();
    EXPECT_EQ(vdc().vdc32(0x9000), 3u);
    // The flip replaces the low 20 bits with 3 and keeps the upper 12, so 0x12345678 becomes
    // 0x12300003.
    EXPECT_EQ(vdc().vdc32(0x9010), 0x12300003u);
    BgColorFlip(0);
    // Queued together with the flip back to 2. The low 8 bits of 0x1C7 go to the top byte, which
    // gives 0xC7000002.
    BgPltSet(0x1C7);
    VblankManager();
    EXPECT_EQ(vdc().vdc32(0x97FC), 0xC7000002u);
    EXPECT_EQ(vdc().vdc32(0x9800), 0u) << "the back map ends at 0x97FF";
}

TEST_F(BgTest, BgChangeCharStampsACellIntoTheCurrentScreen) {
    const int layer = BgNew(list({{record(4, 40)}}), 0, 0, 0, 0, 0, 0);
    const std::uint32_t buffer = BgMan[layer].mapBuffer;
    // The cell stores its height and width less one, then the palette, the upper tile bits and the
    // lower 16 tile bits. Of 0xA1 the low four bits count, so the first tile is 0x10010.
    const ImageAddress cell = kImageFirst + 0x30000;
    put8(cell + 4, 0x01);  // two tiles high
    put8(cell + 6, 0x82);  // three wide (the flip bit does not count)
    put8(cell + 8, 9);
    put8(cell + 9, 0xA1);  // tile bits 16-19: 1
    Image().setNe16(cell + 10, 0x0010);
    vdc().setVdc32(buffer + kBgBufferBytes, 0xFEEDFACE);

    // Pixel 485 is column 30 and pixel 32 is row 2. Three tiles from column 30 take 30, 31 and
    // then 0, as columns wrap within the row.
    BgChangeChar(layer, cell, 30 * 16 + 5, 2 * 16);
    // Starts in the last buffer row. Columns wrap but rows do not, so the cell's second row is
    // dropped instead of landing on the marker.
    BgChangeChar(layer, cell, 0, 31 * 16);
    VblankManager();
    const std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> stamped{
        {2, 30, 0x10010}, {2, 31, 0x10011}, {2, 0, 0x10012},  {3, 30, 0x10013}, {3, 31, 0x10014},
        {3, 0, 0x10015},  {31, 0, 0x10010}, {31, 1, 0x10011}, {31, 2, 0x10012}};
    for (const auto& [row, column, tile] : stamped) {
        EXPECT_EQ(mapEntry(buffer, row, column), tile | 9u << 24) << row << ", " << column;
    }
    EXPECT_EQ(vdc().vdc32(buffer + kBgBufferBytes), 0xFEEDFACEu) << "a row past the buffer is left out";
}

TEST_F(BgTest, BgLoopFlgSetReachesOnlyPiecesThatExist) {
    const int layer = BgNew(list({{record(4, 40)}}), 0, 0, 0, 0, 0, 0);
    // The limit is the 50 places a layer has, not the length of its list: place 49 is accepted
    // here although the list has one piece.
    BgLoopFlgSet(layer, 49, 1);
    EXPECT_EQ(BgMan[layer].loop[49], 1);
    EXPECT_TRUE(reports_.empty());
    const auto repeat = BgMan[layer].repeat;
    BgLoopFlgSet(layer, 50, 1);
    EXPECT_EQ(reports_, (std::vector<Report>{{"bg.c  BgLoopFlgSet()", "MapNo is Illegal"}}));
    EXPECT_EQ(BgMan[layer].repeat, repeat);
}

// --- Effects ---

TEST_F(BgTest, RedFadeFlashesLayer1AndEnds) {
    Actv* red = Summon(RedFade, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(vdc().vdc32(0xA000), 0u);
    EXPECT_EQ(vdc().vdc32(0xA7FC), 0x02002214u);
    VblankManager();
    EXPECT_EQ(vdc().reg(0xFE) & 0x08, 0x08);
    for (int frameNo = 1; frameNo < 166; ++frameNo) {
        frame();
        // The level falls by one a frame from 62 and stops at 31 in frame 32, where it holds until
        // the effect ends. It goes in the shade field, so frame 1 writes 0x02003E14.
        const std::uint32_t level = std::max(63 - frameNo, 31);
        ASSERT_EQ(vdc().vdc32(0x6400), level << 8 | 0x02000014) << frameNo;
        ASSERT_EQ(vdc().vdc32(0x67FC), level << 8 | 0x02000014) << frameNo;
    }
    EXPECT_EQ(ActvCnt, 1);
    // Frame 166 ends the activity, and as a frame also runs the vertical blank, the display bit of
    // layer 1 is already clear afterwards.
    frame();
    EXPECT_EQ(ActvCnt, 0);
    EXPECT_EQ(vdc().reg(0xFE) & 0x08, 0);
}

TEST_F(BgTest, MistConstStampsTwoCellsOfTheSystemGraphics) {
    const ImageAddress sysGraph = kImageFirst + 0x40000;
    const ImageAddress cells = kImageFirst + 0x41000;
    put32(kSequencePtr + 0x1C, sysGraph);
    // Cells are found through a table of addresses, here at entries 219 and 220, and take 12 bytes
    // each. Their size bytes stay 0, so the 13 by 16 area checked below does not come from them.
    put32(sysGraph + 4 * 219, cells);
    put32(sysGraph + 4 * 220, cells + 12);
    put8(cells + 8, 4);
    Image().setNe16(cells + 10, 0x0100);
    put8(cells + 12 + 8, 6);
    Image().setNe16(cells + 12 + 10, 0x0200);
    vdc().reg(0xFE) = 0x08;
    MistConst();
    for (std::uint32_t row = 0; row < 13; ++row) {
        for (std::uint32_t column = 0; column < 16; ++column) {
            ASSERT_EQ(mapEntry(0xA000, row, column), (0x100 + 16 * row + column) | 4u << 24);
            // The second cell fills the right half, columns 16 to 31, with tiles that count on by
            // 16 a row: row 12, column 15 has 0x200 + 207.
            ASSERT_EQ(mapEntry(0xA000, row, 16 + column), (0x200 + 16 * row + column) | 6u << 24);
        }
    }
    EXPECT_EQ(mapEntry(0xA000, 13, 0), 0u);
    EXPECT_EQ(vdc().vdc32(0x6000), 0x00180000u);
    // Priority 2, shade 0x3F and map bank 20, which starts at 20 * 0x800 = 0xA000, where the cells
    // were stamped.
    EXPECT_EQ(vdc().vdc32(0x67FC), 0x02003F14u);
    VblankManager();
    EXPECT_EQ(vdc().reg(0xFE), 0);
}

}  // namespace
}  // namespace arcade
