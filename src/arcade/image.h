// The data image: the deciphered "rom/res.bin", in which all arcade content lives. Its tables are
// big-endian and refer to each other by 32-bit data-image addresses; an address stays an address in
// this program and every read goes through the one bounds-checked view below. A read outside the image
// is reported and yields 0; a write outside it is reported and dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace arcade {

// A data-image address (0x34000 to 0xFFFFF), or a plain value that passes every mapping unchanged.
using ImageAddress = std::uint32_t;

inline constexpr ImageAddress kImageFirst = 0x34000;  // the image's first byte stands here
inline constexpr ImageAddress kImageLast = 0xFFFFF;
inline constexpr std::size_t kSequenceHeaderOffset = 0x6B92C;

constexpr bool IsImageAddress(std::uint32_t value) { return value >= kImageFirst && value <= kImageLast; }

class DataImage {
  public:
    // Resource_Ptr: the image's bytes, owned by the loader, which detaches them before it frees them.
    void attach(std::span<std::uint8_t> bytes) {
        bytes_ = bytes;
        ++generation_;
    }
    void detach() {
        bytes_ = {};
        ++generation_;
    }
    std::size_t size() const { return bytes_.size(); }
    // Changes whenever another image is attached, so that what was done to one image (the one-time
    // conversion of a map record) is not mistaken for the next one.
    std::uint32_t generation() const { return generation_; }

    // True when `count` bytes from `address` lie inside the loaded image.
    bool contains(ImageAddress address, std::size_t count = 1) const;

    std::uint8_t u8(ImageAddress address) const;
    std::int8_t s8(ImageAddress address) const { return static_cast<std::int8_t>(u8(address)); }
    // Big-endian reads, for everything the image holds as stored.
    std::uint16_t be16(ImageAddress address) const;
    std::int16_t bes16(ImageAddress address) const { return static_cast<std::int16_t>(be16(address)); }
    std::uint32_t be32(ImageAddress address) const;
    std::int32_t bes32(ImageAddress address) const { return static_cast<std::int32_t>(be32(address)); }
    // Native-order reads, for the tables that ByteOrder (or BgCheck) has converted.
    std::uint16_t ne16(ImageAddress address) const;
    std::int16_t nes16(ImageAddress address) const { return static_cast<std::int16_t>(ne16(address)); }
    std::uint32_t ne32(ImageAddress address) const;
    std::int32_t nes32(ImageAddress address) const { return static_cast<std::int32_t>(ne32(address)); }

    void setU8(ImageAddress address, std::uint8_t value);
    void setNe16(ImageAddress address, std::uint16_t value);
    void setNe32(ImageAddress address, std::uint32_t value);
    // Swaps the 16- or 32-bit word at address in place (the conversions of ByteOrder and BgCheck).
    void swap16(ImageAddress address);
    void swap32(ImageAddress address);

    // The address stored big-endian at `address`, as `_PhonePtr` maps it.
    ImageAddress pointerAt(ImageAddress address) const { return be32(address); }
    // A read-only run of bytes; empty (and reported) when it does not lie inside the image.
    std::span<const std::uint8_t> bytes(ImageAddress address, std::size_t count) const;

  private:
    const std::uint8_t* at(ImageAddress address, std::size_t count) const;
    std::uint8_t* at(ImageAddress address, std::size_t count);

    std::span<std::uint8_t> bytes_;
    std::uint32_t generation_ = 0;
};

// The one data image of the program.
DataImage& Image();

// Address of the image's offset 0 and of the sequence header (Sequence_Ptr).
inline constexpr ImageAddress kResourceStart = kImageFirst;
inline constexpr ImageAddress kSequencePtr = kImageFirst + static_cast<ImageAddress>(kSequenceHeaderOffset);

// The mappings of the arcade code. Since references stay image addresses here, mapping a native value
// is the identity; a word read raw from memory is byte-swapped first.
ImageAddress _NativePtr(std::uint32_t value);
ImageAddress _PhonePtr(std::uint32_t storedWord);
std::uint32_t _InvertPtr(ImageAddress reference);
std::uint32_t _OriginPtr(ImageAddress reference);

// Converts the tables that the runtime reads most often to native byte order, once per loaded image.
void ByteOrder();

}  // namespace arcade
