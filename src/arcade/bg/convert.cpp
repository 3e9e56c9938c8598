// The one-time conversion of a map record to native byte order.
#include <algorithm>
#include <bitset>

#include "arcade/bg.h"
#include "arcade/bg/records.h"
#include "arcade/image.h"
#include "arcade/layout.h"

namespace arcade {
namespace {

// Records ByteOrder has converted with the image's map table lie between these offsets.
constexpr std::uint32_t kConvertedFirst = 192688;
constexpr std::uint32_t kConvertedLast = 287736;

constexpr std::size_t kImageBytes = kImageLast - kImageFirst + 1;

// One mark per image offset: the records converted in the image now attached. A fixed bitmap, so that
// any number of records can be marked without allocating during a frame.
struct ConversionMarks {
    std::bitset<kImageBytes> converted;
    std::uint32_t generation = 0;
    bool valid = false;
};

ConversionMarks& Marks() {
    static ConversionMarks marks;
    const std::uint32_t generation = Image().generation();
    if (!marks.valid || marks.generation != generation) {
        marks.converted.reset();
        marks.generation = generation;
        marks.valid = true;
    }
    return marks;
}

void ConvertRecord(ImageAddress record) {
    DataImage& image = Image();
    image.swap32(record + layout::bgmap::kAttribute);
    image.swap16(record + layout::bgmap::kWidth);
    image.swap16(record + layout::bgmap::kHeight);
    const bg::MapRecord header = bg::ReadRecord(record);
    // The entry count is the product as a signed 16-bit value, as ByteOrder takes it.
    const auto entries = static_cast<std::int16_t>(static_cast<std::uint16_t>(header.width * header.height));
    const ImageAddress first = record + layout::bgmap::kEntries;
    const std::uint32_t entryBytes = header.wideEntries() ? 4 : 2;
    // Entries past the image's end are not there to convert.
    const std::size_t room = (image.size() - _OriginPtr(first)) / entryBytes;
    const int count =
        static_cast<int>(std::min<std::size_t>(entries > 0 ? static_cast<std::size_t>(entries) : 0, room));
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        if (header.wideEntries()) {
            image.swap32(first + 4 * n);
        } else {
            image.swap16(first + 2 * n);
        }
    }
}

}  // namespace

void BgCheck(ImageAddress record) {
    if (!Image().contains(record, layout::bgmap::kEntries)) return;
    const std::uint32_t offset = _OriginPtr(record);
    if (offset >= kImageBytes || (offset >= kConvertedFirst && offset <= kConvertedLast)) return;
    ConversionMarks& marks = Marks();
    if (marks.converted.test(offset)) return;
    ConvertRecord(record);
    marks.converted.set(offset);
}

}  // namespace arcade
