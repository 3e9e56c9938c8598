/*
 * Gives checked access to the data image by its own addresses, and converts the tables that are
 * read in native order. The accessors here go through `at`, which tests the range, so a bad
 * address is logged and yields 0, an empty span or no write. ByteOrder reverses the pattern cells,
 * map records, ship records and constants in place, once per image generation. On a little-endian
 * host those fields need the be reads before that call and the ne reads after it, while the header
 * fields and pointer tables used here stay big-endian.
 */
#include "arcade/image.h"

#include <bit>
#include <optional>

#include "arcade/assert.h"
#include "arcade/layout.h"
#include "arcade/settings.h"
#include "platform/bytes.h"

namespace arcade {
namespace {

constexpr std::string_view kWhere = "DataImage";
constexpr ImageAddress kWordBytes = 4;
constexpr ImageAddress kHalfBytes = 2;

// The native value of a big-endian word that was read as it lies in memory, and back.
std::uint32_t FromBig(std::uint32_t raw) {
    return std::endian::native == std::endian::big ? raw : platform::ByteSwap(raw);
}

// The image whose tables ByteOrder has converted.
std::optional<std::uint32_t> g_convertedGeneration;

void SwapPatternCells(DataImage& image) {
    const ImageAddress table = _NativePtr(image.be32(kResourceStart + layout::header::kPatternCells));
    const unsigned patterns = image.be16(kResourceStart + layout::header::kPatternCount);
    // A pattern's first cell holds its cell count; read them all before any word is swapped.
    std::uint32_t cells = 0;
    // The running total is also the index of the next pattern's first cell: with counts 3 and 2
    // the loop reads cells 0 and 3 and ends at 5.
    for (unsigned p = 0; p < patterns; ++p) {
        cells += image.be16(table + cells * layout::cell::kBytes + layout::cell::kHorizontal) >>
                 layout::cell::kCountShift;
    }
    for (std::uint32_t c = 0; c < cells; ++c) {
        const ImageAddress cell = table + c * layout::cell::kBytes;
        image.swap16(cell + layout::cell::kVertical);
        image.swap16(cell + layout::cell::kHorizontal);
        image.swap16(cell + layout::cell::kTile);
    }
}

void SwapMapRecord(DataImage& image, ImageAddress record) {
    image.swap32(record + layout::bgmap::kAttribute);
    image.swap16(record + layout::bgmap::kWidth);
    image.swap16(record + layout::bgmap::kHeight);
    // The entry count is the product as a signed 16-bit value.
    const std::uint32_t width = image.ne16(record + layout::bgmap::kWidth);
    // Both sizes have been swapped above, hence the ne reads; reading them before the swap would
    // give reversed numbers.
    const std::uint32_t height = image.ne16(record + layout::bgmap::kHeight);
    const auto product = static_cast<std::uint16_t>(width * height);
    const auto entries = static_cast<std::int16_t>(product);
    // A map of 200 by 200 has the product 40000, which is -25536 as a signed value, so its entries
    // stay as they are.
    if (entries <= 0) return;
    const bool wide = (image.ne32(record + layout::bgmap::kAttribute) & layout::bgmap::kWideEntries) != 0;
    const ImageAddress first = record + layout::bgmap::kEntries;
    for (ImageAddress e = 0; e < static_cast<ImageAddress>(entries); ++e) {
        if (wide) {
            image.swap32(first + e * kWordBytes);
        } else {
            image.swap16(first + e * kHalfBytes);
        }
    }
}

void SwapMapRecords(DataImage& image) {
    const ImageAddress table = _NativePtr(image.be32(kResourceStart + layout::header::kMapTable));
    const unsigned maps = image.be16(kResourceStart + layout::header::kMapCount);
    // The table's own entries stay big-endian.
    for (unsigned m = 0; m < maps; ++m) {
        // A swap is its own inverse, so the table must name each record once; a record met twice
        // would return to its old order.
        SwapMapRecord(image, _NativePtr(image.pointerAt(table + m * kWordBytes)));
    }
}

void SwapShipRecord(DataImage& image, ImageAddress record) {
    using namespace layout::ship;
    for (std::size_t i = 0; i < kNumberCount; ++i) image.swap32(record + kNumbers + i * kWordBytes);
    // The address fields become native-order image addresses, which readers map as they read them.
    for (std::size_t i = 0; i < kFirstAddressCount; ++i)
        image.swap32(record + kFirstAddresses + i * kWordBytes);
    // Swapping these in pairs as 32-bit words would also exchange neighbouring halfwords.
    for (std::size_t i = 0; i < kHalfwordCount; ++i) image.swap16(record + kHalfwords + i * kHalfBytes);
    for (std::size_t i = 0; i < kLastAddressCount; ++i)
        image.swap32(record + kLastAddresses + i * kWordBytes);
}

void SwapShipRecords(DataImage& image) {
    const ImageAddress table = _NativePtr(layout::SequenceTable(layout::seq::kJikiDt));
    for (std::size_t k = 0; k < layout::kShipRecords; ++k) {
        SwapShipRecord(image, _NativePtr(image.pointerAt(table + k * kWordBytes)));
    }
}

void SwapConstants(DataImage& image) {
    const ImageAddress table = _NativePtr(layout::SequenceTable(layout::seq::kConstTbl));
    for (std::size_t i = 0; i < layout::kConstWords; ++i) image.swap32(table + i * kWordBytes);
}

}  // namespace

bool DataImage::contains(ImageAddress address, std::size_t count) const {
    // The subtraction below is unsigned, so without this test a lower address would wrap to a huge
    // offset.
    if (address < kImageFirst) return false;
    const std::size_t offset = address - kImageFirst;
    // Comparing with the bytes left avoids a sum of offset and count that could wrap. At offset 96
    // of 100 bytes a count of 4 fits and 5 does not.
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
}

const std::uint8_t* DataImage::at(ImageAddress address, std::size_t count) const {
    if (AssertLog(!contains(address, count), kWhere, "Read outside the image")) return nullptr;
    return bytes_.data() + (address - kImageFirst);
}

std::uint8_t* DataImage::at(ImageAddress address, std::size_t count) {
    if (AssertLog(!contains(address, count), kWhere, "Write outside the image")) return nullptr;
    return bytes_.data() + (address - kImageFirst);
}

// A 0 may be a stored zero or a failed read, and the value alone does not tell which; the be and
// ne reads behave the same way.
std::uint8_t DataImage::u8(ImageAddress address) const {
    const std::uint8_t* p = at(address, 1);
    return p != nullptr ? *p : 0;
}

std::uint16_t DataImage::be16(ImageAddress address) const {
    const std::uint8_t* p = at(address, sizeof(std::uint16_t));
    return p != nullptr ? platform::LoadBig<std::uint16_t>(p) : 0;
}

std::uint32_t DataImage::be32(ImageAddress address) const {
    const std::uint8_t* p = at(address, sizeof(std::uint32_t));
    return p != nullptr ? platform::LoadBig<std::uint32_t>(p) : 0;
}

std::uint16_t DataImage::ne16(ImageAddress address) const {
    const std::uint8_t* p = at(address, sizeof(std::uint16_t));
    return p != nullptr ? platform::LoadNative<std::uint16_t>(p) : 0;
}

std::uint32_t DataImage::ne32(ImageAddress address) const {
    const std::uint8_t* p = at(address, sizeof(std::uint32_t));
    return p != nullptr ? platform::LoadNative<std::uint32_t>(p) : 0;
}

void DataImage::setU8(ImageAddress address, std::uint8_t value) {
    if (std::uint8_t* p = at(address, 1)) *p = value;
}

void DataImage::setNe16(ImageAddress address, std::uint16_t value) {
    if (std::uint8_t* p = at(address, sizeof value)) platform::StoreNative(p, value);
}

void DataImage::setNe32(ImageAddress address, std::uint32_t value) {
    if (std::uint8_t* p = at(address, sizeof value)) platform::StoreNative(p, value);
}

// Loading and storing in the same order makes this a plain reversal of the two bytes on any host.
void DataImage::swap16(ImageAddress address) {
    if (std::uint8_t* p = at(address, sizeof(std::uint16_t))) {
        platform::StoreNative(p, platform::ByteSwap(platform::LoadNative<std::uint16_t>(p)));
    }
}

void DataImage::swap32(ImageAddress address) {
    if (std::uint8_t* p = at(address, sizeof(std::uint32_t))) {
        platform::StoreNative(p, platform::ByteSwap(platform::LoadNative<std::uint32_t>(p)));
    }
}

// The span points into the image and copies nothing, so later swaps and writes show through it,
// and it holds only as long as the image's storage stays in place.
std::span<const std::uint8_t> DataImage::bytes(ImageAddress address, std::size_t count) const {
    const std::uint8_t* p = at(address, count);
    if (p == nullptr) return {};
    return {p, count};
}

// The one shared image is built on the first call and handed out by reference from then on.
DataImage& Image() {
    static DataImage image;
    return image;
}

ImageAddress _NativePtr(std::uint32_t value) { return value; }

// Takes the word as the host loaded it: on a little-endian host the bytes 08 10 00 20 load as
// 0x20001008 and give 0x08100020.
ImageAddress _PhonePtr(std::uint32_t storedWord) { return _NativePtr(FromBig(storedWord)); }

// Undoes _PhonePtr, because reversing the bytes twice restores them.
std::uint32_t _InvertPtr(ImageAddress reference) { return FromBig(reference); }

std::uint32_t _OriginPtr(ImageAddress reference) { return reference - kResourceStart; }

void ByteOrder() {
    // Stands before the early return, so each call restores the default lives even when no table
    // is converted.
    EEPROM_Setting[setting::kLives] = setting::kDefaultLives;
    DataImage& image = Image();
    // A second conversion of the same image would swap every table back.
    if (g_convertedGeneration == image.generation()) return;
    // The optional is empty until the first conversion and then equals no generation, so the first
    // call gets this far.
    g_convertedGeneration = image.generation();
    SwapPatternCells(image);
    SwapMapRecords(image);
    SwapShipRecords(image);
    SwapConstants(image);
}

}  // namespace arcade
