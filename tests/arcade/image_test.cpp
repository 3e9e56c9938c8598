/*
 * Checks access to the loaded data image and ByteOrder(), which turns the image's big-endian
 * tables into native values in place. ImageTest attaches a zeroed vector to the global Image() and
 * collects reports through the assert observer; ByteOrderTest fills that vector with small tables
 * in stored order, runs ByteOrder() and reads them back. Converted values come back right through
 * the ne readers, untouched ones through the be readers. Guard values placed behind the tables
 * catch a conversion that runs too far.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arcade/assert.h"
#include "arcade/image.h"
#include "arcade/layout.h"
#include "arcade/settings.h"

namespace arcade {
namespace {

struct Report {
    std::string location;
    std::string message;
};

// A zeroed data image large enough to hold the sequence header, attached for the test.
class ImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The image works on this very memory: tests write through at() after attach() and read
        // the result through Image(). The vector must not be resized while attached, as a
        // reallocation would leave the image on freed memory.
        bytes_.assign(kSequenceHeaderOffset + 0x400, 0);
        Image().attach(bytes_);
        SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back({std::string(where), std::string(what)});
        });
    }
    void TearDown() override {
        // Both settings are global and outlive the test. The observer captures this and the image
        // refers to bytes_, so they are undone before the fixture is destroyed.
        SetAssertObserver({});
        Image().detach();
    }

    // There is no bounds check, so callers keep to addresses from kImageFirst to last().
    std::uint8_t* at(ImageAddress a) { return bytes_.data() + (a - kImageFirst); }
    void put16(ImageAddress a, std::uint16_t v) {
        at(a)[0] = static_cast<std::uint8_t>(v >> 8);
        at(a)[1] = static_cast<std::uint8_t>(v);
    }
    void put32(ImageAddress a, std::uint32_t v) {
        put16(a, static_cast<std::uint16_t>(v >> 16));
        put16(a + 2, static_cast<std::uint16_t>(v));
    }
    ImageAddress last() const { return kImageFirst + static_cast<ImageAddress>(bytes_.size()) - 1; }

    std::vector<std::uint8_t> bytes_;
    std::vector<Report> reports_;
};

TEST_F(ImageTest, AddressMappings) {
    // References stay image addresses: mapping a native value changes nothing, inside the image or not.
    for (const std::uint32_t v : {0u, 0x33FFFu, 0x34000u, 0xFFFFFu, 0x100000u}) EXPECT_EQ(_NativePtr(v), v);
    EXPECT_EQ(_NativePtr(0xFFFFF), kResourceStart + 0xCBFFF);

    // Held as bytes and copied into a word, so the check concerns memory order and suits a host of
    // either byte order. Read big-endian they are 0x00034010, which is 0x10 past kResourceStart at
    // 0x34000.
    const std::uint8_t stored[4] = {0x00, 0x03, 0x40, 0x10};
    std::uint32_t raw = 0;
    std::memcpy(&raw, stored, sizeof raw);
    EXPECT_EQ(_PhonePtr(raw), kResourceStart + 0x10);
    EXPECT_EQ(_PhonePtr(0), 0u);

    const std::uint32_t inverted = _InvertPtr(kResourceStart + 0x10);
    std::uint8_t back[4];
    std::memcpy(back, &inverted, sizeof back);
    EXPECT_EQ(0, std::memcmp(back, stored, sizeof back));
    EXPECT_EQ(_PhonePtr(inverted), kResourceStart + 0x10);

    EXPECT_EQ(_OriginPtr(kResourceStart + 0x10), 0x10u);
}

TEST_F(ImageTest, ContainsOnlyRunsInsideTheImage) {
    struct Case {
        ImageAddress address;
        std::size_t count;
        bool inside;
    };
    // An empty run counts as inside even one past the end, at last() + 1, but no further on. With
    // SIZE_MAX or 0xFFFFFFFF, a plain sum of address and count could wrap round and seem to fit.
    const Case cases[] = {
        {0, 1, false},
        {kImageFirst - 1, 1, false},
        {kImageFirst, 1, true},
        {kImageFirst, bytes_.size(), true},
        {kImageFirst, bytes_.size() + 1, false},
        {last(), 1, true},
        {last(), 2, false},
        {last() - 3, 4, true},
        {last() + 1, 0, true},
        {last() + 2, 0, false},
        {kImageFirst, SIZE_MAX, false},
        {0xFFFFFFFF, 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Image().contains(c.address, c.count), c.inside) << std::hex << c.address << " +" << c.count;
    }
}

TEST_F(ImageTest, BigEndianReadsFollowTheStoredBytesAndSwapsMakeThemNative) {
    const ImageAddress a = kImageFirst + 0x100;
    put32(a, 0x89ABCDEF);
    put16(a + 4, 0xFEDC);
    EXPECT_EQ(Image().be32(a), 0x89ABCDEFu);
    EXPECT_EQ(Image().bes16(a), static_cast<std::int16_t>(0x89AB));
    EXPECT_EQ(Image().u8(a + 1), 0xABu);
    put32(a + 8, 0x00034010);
    EXPECT_EQ(Image().pointerAt(a + 8), kResourceStart + 0x10);

    Image().swap32(a);
    Image().swap16(a + 4);
    EXPECT_EQ(Image().ne32(a), 0x89ABCDEFu);
    EXPECT_EQ(Image().nes16(a + 4), static_cast<std::int16_t>(0xFEDC));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ImageTest, AccessOutsideTheImageIsReportedAndHarmless) {
    const ImageAddress straddling = last() - 1;  // two bytes inside, two outside
    bytes_[bytes_.size() - 2] = 0x11;
    bytes_[bytes_.size() - 1] = 0x22;

    // A read that is partly outside fails as a whole: it gives 0 rather than the two bytes that
    // exist, and is reported once.
    EXPECT_EQ(Image().be32(straddling), 0u);
    EXPECT_EQ(Image().ne32(straddling), 0u);
    EXPECT_EQ(Image().u8(0), 0u);
    EXPECT_EQ(Image().be16(kImageFirst - 1), 0u);
    EXPECT_TRUE(Image().bytes(straddling, 4).empty());
    ASSERT_EQ(reports_.size(), 5u);
    for (const Report& r : reports_) {
        EXPECT_EQ(r.location, "DataImage");
        EXPECT_EQ(r.message, "Read outside the image");
    }

    reports_.clear();
    // Writes follow the same rule. setNe32 and swap32 have two valid bytes in reach and setNe16
    // has one, yet 0x11 and 0x22 must survive, with one report per call.
    Image().setNe32(straddling, 0xFFFFFFFF);
    Image().swap32(straddling);
    Image().setNe16(last(), 0xFFFF);
    Image().setU8(last() + 1, 0xFF);
    EXPECT_EQ(bytes_[bytes_.size() - 2], 0x11);
    EXPECT_EQ(bytes_[bytes_.size() - 1], 0x22);
    ASSERT_EQ(reports_.size(), 4u);
    for (const Report& r : reports_) EXPECT_EQ(r.message, "Write outside the image");

    reports_.clear();
    // TearDown() detaches once more after this, so detach() has to accept an image that is already
    // detached.
    Image().detach();
    EXPECT_EQ(Image().u8(kImageFirst), 0u);  // nothing loaded
    EXPECT_EQ(reports_.size(), 1u);
}

// A small image with everything ByteOrder converts: two patterns (three cells) and a cell after them,
// three BG maps (16-bit entries, 32-bit entries, width 0), six ship records and the game constants.
class ByteOrderTest : public ImageTest {
  protected:
    static constexpr ImageAddress kCells = kImageFirst + 0x100;
    static constexpr ImageAddress kMapTable = kImageFirst + 0x200;
    static constexpr ImageAddress kNarrowMap = kImageFirst + 0x300;
    static constexpr ImageAddress kWideMap = kImageFirst + 0x400;
    static constexpr ImageAddress kEmptyMap = kImageFirst + 0x500;
    static constexpr ImageAddress kShipTable = kImageFirst + 0x600;
    static constexpr ImageAddress kShips = kImageFirst + 0x700;
    static constexpr ImageAddress kShipPitch = 0x60;  // a gap after each 88-byte record
    static constexpr ImageAddress kConsts = kImageFirst + 0xA00;

    // The cell count is taken from a pattern's first cell: 0x0801 >> 10 is 2, so pattern 0 has
    // cells 0 and 1, and pattern 1 starts at cell 2, where 0x0403 >> 10 is 1. The same bits in
    // cell 1 play no part.
    struct Cell {
        std::uint16_t vertical;
        std::uint16_t horizontal;  // cell count of the pattern in bits 10-15 of its first cell
        std::uint8_t bytes[6];
        std::uint16_t tile;
    };
    // Pattern 0 has cells 0 and 1, pattern 1 cell 2; cell 3 belongs to no counted pattern.
    static constexpr Cell kCellData[4] = {
        {0x8123, 0x0801, {1, 2, 3, 4, 5, 6}, 0x1234},
        {0x0456, 0x0702, {7, 8, 9, 10, 11, 12}, 0x5678},
        {0x4089, 0x0403, {13, 14, 15, 16, 17, 18}, 0x9ABC},
        {0x0102, 0x0C04, {19, 20, 21, 22, 23, 24}, 0xDEF0},
    };

    // The index is made signed before 72 is subtracted, so the first 72 values are negative; index
    // 0 gives -7200216. The test can then check signed reads on both sides of zero.
    static std::uint32_t ConstValue(std::size_t i) {
        return static_cast<std::uint32_t>((static_cast<std::int32_t>(i) - 72) * 100'003);
    }

    // The base set-up comes first, since the writers store through at() into the vector that it
    // sizes.
    void SetUp() override {
        ImageTest::SetUp();
        writeCells();
        writeMaps();
        writeShips();
        writeConstants();
    }

    void writeCells() {
        put16(kResourceStart + layout::header::kPatternCount, 2);
        put32(kResourceStart + layout::header::kPatternCells, kCells);
        for (ImageAddress c = 0; c < 4; ++c) {
            const ImageAddress a = kCells + c * layout::cell::kBytes;
            put16(a + layout::cell::kVertical, kCellData[c].vertical);
            put16(a + layout::cell::kHorizontal, kCellData[c].horizontal);
            std::memcpy(at(a + layout::cell::kSize), kCellData[c].bytes, 6);
            put16(a + layout::cell::kTile, kCellData[c].tile);
        }
    }

    void writeMaps() {
        put16(kResourceStart + layout::header::kMapCount, 3);
        put32(kResourceStart + layout::header::kMapTable, kMapTable);
        put32(kMapTable, kNarrowMap);
        put32(kMapTable + 4, kWideMap);
        put32(kMapTable + 8, kEmptyMap);
        // Two by three makes six 16-bit entries; the seventh written below is a guard. Each value
        // has two different bytes, so a missing swap shows.
        writeMap(kNarrowMap, 0x00000005, 2, 3);
        for (ImageAddress e = 0; e < 7; ++e)
            put16(kNarrowMap + 8 + 2 * e, static_cast<std::uint16_t>(0x0102 * (e + 1)));
        // kWideEntries in the attribute makes the entries 32 bits wide. Two by one makes two of
        // them, and the third is the guard.
        writeMap(kWideMap, layout::bgmap::kWideEntries | 7, 2, 1);
        for (ImageAddress e = 0; e < 3; ++e) put32(kWideMap + 8 + 4 * e, 0x01020304 * (e + 1));
        // Width 0 means no entries whatever the height, so the halfword right after the 8-byte
        // header is already the guard.
        writeMap(kEmptyMap, 0x00000001, 0, 5);
        put16(kEmptyMap + 8, 0x1234);
    }
    void writeMap(ImageAddress a, std::uint32_t attribute, std::uint16_t width, std::uint16_t height) {
        put32(a + layout::bgmap::kAttribute, attribute);
        put16(a + layout::bgmap::kWidth, width);
        put16(a + layout::bgmap::kHeight, height);
    }

    static ImageAddress Ship(std::size_t k) { return kShips + static_cast<ImageAddress>(k) * kShipPitch; }
    void writeShips() {
        put32(kSequencePtr + layout::seq::kJikiDt, kShipTable);
        for (std::size_t k = 0; k < layout::kShipRecords; ++k) {
            put32(kShipTable + 4 * static_cast<ImageAddress>(k), Ship(k));
            const auto base = static_cast<std::uint32_t>(k) << 24;
            // The top byte is free for the record number, because 0x10203 * 4 is only 0x4080C. A
            // record converted from or to the wrong place would show.
            for (ImageAddress i = 0; i < 4; ++i) put32(Ship(k) + 4 * i, base | (0x10203 * (i + 1)));
            put32(Ship(k) + 0x10, 0x00034010);  // an image address
            put32(Ship(k) + 0x14, 0);           // null
            put32(Ship(k) + 0x18, 0x12345678);  // not an image address: passes unchanged
            // Twelve halfwords fill 0x1C to 0x33 and nine words 0x34 to 0x57, which completes the
            // 88 bytes. Swapping the halfwords as 32-bit units would exchange neighbours.
            for (ImageAddress i = 0; i < 12; ++i)
                put16(Ship(k) + 0x1C + 2 * i, static_cast<std::uint16_t>(0x0102 * (i + 1)));
            for (ImageAddress i = 0; i < 9; ++i) put32(Ship(k) + 0x34 + 4 * i, 0x00035000 + 0x10 * i);
            put32(Ship(k) + layout::ship::kBytes, 0xA1B2C3D4);
        }
    }

    void writeConstants() {
        put32(kSequencePtr + layout::seq::kConstTbl, kConsts);
        // The <= stores one word more than ByteOrder() converts, as a guard.
        for (std::size_t i = 0; i <= layout::kConstWords; ++i)
            put32(kConsts + 4 * static_cast<ImageAddress>(i), ConstValue(i));
    }
};

TEST_F(ByteOrderTest, ConvertsTheCellsOfTheCountedPatterns) {
    ByteOrder();
    for (ImageAddress c = 0; c < 3; ++c) {
        const ImageAddress a = kCells + c * layout::cell::kBytes;
        EXPECT_EQ(Image().ne16(a + layout::cell::kVertical), kCellData[c].vertical) << c;
        EXPECT_EQ(Image().ne16(a + layout::cell::kHorizontal), kCellData[c].horizontal) << c;
        EXPECT_EQ(Image().ne16(a + layout::cell::kTile), kCellData[c].tile) << c;
        EXPECT_EQ(0, std::memcmp(at(a + layout::cell::kSize), kCellData[c].bytes, 6)) << c;
    }
    // Cell 3 has a count of 3 in its own bits (0x0C04 >> 10), but no counted pattern starts there,
    // so it must still read as big-endian.
    const ImageAddress outside = kCells + 3 * layout::cell::kBytes;
    EXPECT_EQ(Image().be16(outside + layout::cell::kVertical), kCellData[3].vertical);
    EXPECT_EQ(Image().be16(outside + layout::cell::kTile), kCellData[3].tile);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ByteOrderTest, ConvertsMapRecordsByEntryWidth) {
    ByteOrder();
    EXPECT_EQ(Image().be32(kMapTable), kNarrowMap);  // the table itself stays big-endian

    EXPECT_EQ(Image().ne32(kNarrowMap), 5u);
    EXPECT_EQ(Image().ne16(kNarrowMap + layout::bgmap::kWidth), 2u);
    EXPECT_EQ(Image().ne16(kNarrowMap + layout::bgmap::kHeight), 3u);
    for (ImageAddress e = 0; e < 6; ++e)
        EXPECT_EQ(Image().ne16(kNarrowMap + 8 + 2 * e), 0x0102 * (e + 1)) << e;
    EXPECT_EQ(Image().be16(kNarrowMap + 8 + 2 * 6), 0x0102 * 7);  // after the last entry

    EXPECT_EQ(Image().ne32(kWideMap), layout::bgmap::kWideEntries | 7);
    for (ImageAddress e = 0; e < 2; ++e)
        EXPECT_EQ(Image().ne32(kWideMap + 8 + 4 * e), 0x01020304 * (e + 1)) << e;
    EXPECT_EQ(Image().be32(kWideMap + 8 + 4 * 2), 0x01020304u * 3);

    // Width 0: only the header.
    EXPECT_EQ(Image().ne32(kEmptyMap), 1u);
    EXPECT_EQ(Image().ne16(kEmptyMap + layout::bgmap::kHeight), 5u);
    EXPECT_EQ(Image().be16(kEmptyMap + 8), 0x1234u);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ByteOrderTest, ConvertsShipRecordsWithAddressesLeftAsImageAddresses) {
    // Differs from 2, the value ByteOrder() is expected to store, so that the change is visible.
    EEPROM_Setting[setting::kLives] = 7;
    ByteOrder();
    EXPECT_EQ(EEPROM_Setting[setting::kLives], 2);
    EXPECT_EQ(Image().be32(kShipTable), Ship(0));
    for (std::size_t k = 0; k < layout::kShipRecords; ++k) {
        SCOPED_TRACE(k);
        const auto base = static_cast<std::uint32_t>(k) << 24;
        for (ImageAddress i = 0; i < 4; ++i)
            EXPECT_EQ(Image().ne32(Ship(k) + 4 * i), base | (0x10203 * (i + 1)));
        EXPECT_EQ(_NativePtr(Image().ne32(Ship(k) + 0x10)), kResourceStart + 0x10);
        EXPECT_EQ(Image().ne32(Ship(k) + 0x14), 0u);
        EXPECT_EQ(Image().ne32(Ship(k) + 0x18), 0x12345678u);
        for (ImageAddress i = 0; i < 12; ++i)
            EXPECT_EQ(Image().ne16(Ship(k) + 0x1C + 2 * i), 0x0102 * (i + 1));
        for (ImageAddress i = 0; i < 9; ++i)
            EXPECT_EQ(Image().ne32(Ship(k) + 0x34 + 4 * i), 0x00035000 + 0x10 * i);
        EXPECT_EQ(Image().be32(Ship(k) + layout::ship::kBytes), 0xA1B2C3D4u);
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ByteOrderTest, ConvertsTheGameConstants) {
    ByteOrder();
    for (std::size_t i = 0; i < layout::kConstWords; ++i) {
        EXPECT_EQ(Image().nes32(kConsts + 4 * static_cast<ImageAddress>(i)),
                  static_cast<std::int32_t>(ConstValue(i)))
            << i;
    }
    EXPECT_EQ(Image().be32(kConsts + 4 * static_cast<ImageAddress>(layout::kConstWords)),
              ConstValue(layout::kConstWords));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ByteOrderTest, ConvertsEachLoadedImageOnce) {
    ByteOrder();
    // A second swap would bring back big-endian data, so this call has to recognise the converted
    // image and leave it alone. The lives setting is stored all the same: 0 becomes 2.
    EEPROM_Setting[setting::kLives] = 0;
    ByteOrder();  // the same image: already converted
    EXPECT_EQ(EEPROM_Setting[setting::kLives], 2);
    EXPECT_EQ(Image().nes32(kConsts), static_cast<std::int32_t>(ConstValue(0)));

    // Another image in the same memory is converted again, here back to big-endian.
    Image().attach(bytes_);
    // attach() counts as a new image even for the same vector, which lifts the once-only rule. The
    // words are native by now, so this pass swaps them back and be32 finds the original value.
    ByteOrder();
    EXPECT_EQ(Image().be32(kConsts), ConstValue(0));
}

}  // namespace
}  // namespace arcade
