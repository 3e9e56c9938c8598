// Colour words read from the data image, whose bytes stand in palette RAM's order: red, green, blue and a
// fourth byte.
#pragma once

#include <cstdint>
#include <span>

#include "arcade/color.h"
#include "arcade/image.h"
#include "arcade/vdc.h"
#include "platform/bytes.h"

namespace arcade::colours {

inline constexpr int kFourthByteShift = 24;
inline constexpr std::uint32_t kColourBytes = 0x00FFFFFF;  // red, green and blue
inline constexpr std::uint32_t kColourWordBytes = 4;

inline std::uint32_t FourthByte(std::uint32_t colour) { return colour >> kFourthByteShift; }

// The colour word (red in bits 0-7) of the four bytes at `address`; 0 outside the image.
inline std::uint32_t At(ImageAddress address) {
    const std::span<const std::uint8_t> bytes = Image().bytes(address, kColourWordBytes);
    return bytes.empty() ? 0 : platform::LoadLittle<std::uint32_t>(bytes.data());
}

// The 16 colours of the palette at `address`; zeros outside the image.
inline PaletteColours PaletteAt(ImageAddress address) {
    PaletteColours colours{};
    const std::span<const std::uint8_t> bytes = Image().bytes(address, kPaletteBytes);
    if (bytes.empty()) return colours;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = platform::LoadLittle<std::uint32_t>(bytes.data() + kColourWordBytes * i);
    }
    return colours;
}

// Writes palette p of palette RAM (its word index wraps with the RAM).
inline void WritePalette(std::uint32_t palette, const PaletteColours& colours) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
        Vdc().setColour(video::kColoursPerPalette * palette + i, colours[i]);
    }
}

}  // namespace arcade::colours
