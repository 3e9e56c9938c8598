// The memory of the emulated video chip: VDC RAM (sprite attribute entries, the sprite list and BG RAM),
// palette RAM and the system registers. The arcade code writes it, the renderer reads it once a frame.
// It is byte-exact: words are little-endian whatever the host, and a colour word's bytes read red,
// green, blue and a fourth byte, the order in which the frame image is uploaded.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace video {

inline constexpr int kScreenWidth = 320;  // the frame image, before the host turns it upright
inline constexpr int kScreenHeight = 224;

inline constexpr std::size_t kVdcRamBytes = 0x40000;
inline constexpr std::size_t kPaletteRamBytes = 0x10000;
inline constexpr std::size_t kSysRegBytes = 0x100;

// VDC RAM map.
inline constexpr std::size_t kAttributeBytes = 16;
inline constexpr std::size_t kAttributeEntries = 896;  // entries 0-895; the sprite list follows
inline constexpr std::size_t kClipEntries = 2;         // entries 0 and 1 are never drawn
inline constexpr std::size_t kSpriteListOffset = 0x3800;
inline constexpr std::size_t kSpriteListEntries = 1024;
inline constexpr std::size_t kBgRamOffset = 0x4000;
inline constexpr std::size_t kBgBankBytes = 0x800;  // bank b starts at VDC RAM 0x800 * b
inline constexpr std::size_t kBgBanks = kVdcRamBytes / kBgBankBytes;
inline constexpr std::size_t kFadeTableOffset = 0x400;  // inside the fade bank: one word per line
inline constexpr std::size_t kLineScrollWords = 256;    // a line bank: 256 scroll then 256 control words
inline constexpr std::size_t kMapColumns = 32;          // tile-map entries per row

constexpr std::size_t BankOffset(std::size_t bank) { return kBgBankBytes * bank; }

// Palette RAM: palette p is the 16 colour words at word 16 * p.
inline constexpr std::size_t kPaletteColours = kPaletteRamBytes / 4;
inline constexpr std::size_t kColoursPerPalette = 16;

// System registers by number.
namespace reg {
inline constexpr std::size_t kStatus = 0xDC;
inline constexpr std::size_t kFrameStatus = 0xDD;  // bit 0 set at the end of every frame step
inline constexpr std::size_t kAlpha = 0xE0;        // 0xE0-0xE7, chosen by attribute byte +9 bits 4-6
inline constexpr std::size_t kAlphaCount = 8;
inline constexpr std::size_t kSpritePriority01 = 0xE8;  // hardware priority 0: bits 4-7, 1: bits 0-3
inline constexpr std::size_t kSpritePriority23 = 0xE9;  // hardware priority 2: bits 4-7, 3: bits 0-3
inline constexpr std::size_t kFadeControl = 0xEB;       // bits 0-3: priority of the fade line table
inline constexpr std::size_t kLineBank = 0xF8;          // 0xF8-0xFB: line bank of layers 0-3
inline constexpr std::size_t kFadeBank = 0xFC;
inline constexpr std::size_t kLayerMode01 = 0xFE;  // layer 0 bits 4-7, layer 1 bits 0-3
inline constexpr std::size_t kLayerMode23 = 0xFF;  // layer 2 bits 4-7, layer 3 bits 0-3
// The video registers start at 0xE0: register 0xE0 + n is video register n.
inline constexpr std::size_t kVideoRegisters = 0xE0;
}  // namespace reg

// Bits of an alpha register (and of the control word's translucency).
inline constexpr std::uint8_t kAlphaPerPen = 0x80;
inline constexpr std::uint8_t kAlphaTranslucency = 0x3F;

// Bits of a layer's nibble in registers 0xFE/0xFF.
inline constexpr std::uint8_t kLayerDisplay = 0x8;
inline constexpr std::uint8_t kLayer8Bit = 0x4;
inline constexpr std::uint8_t kLayerTallMap = 0x1;  // 32 rows, else 16

// A layer's control word (word 508 + layer of its line bank).
namespace control {
inline constexpr int kPriorityShift = 24;
inline constexpr std::uint32_t kPerPen = 1u << 15;
inline constexpr int kShadeShift = 8;
inline constexpr std::uint32_t kShadeMask = 0x3F;
inline constexpr std::uint32_t kBankMask = 0xFF;
inline constexpr std::uint32_t kFirstMapBank = 10;
inline constexpr std::uint32_t kLastMapBank = 31;
}  // namespace control

// A scroll word: bits 0-8 horizontal, bits 16-25 vertical.
namespace scroll {
inline constexpr std::uint32_t kHorizontalMask = 0x1FF;
inline constexpr int kVerticalShift = 16;
inline constexpr std::uint32_t kVerticalMask = 0x3FF;
}  // namespace scroll

// A tile-map entry: bits 0-18 tile number, bits 24-31 palette.
inline constexpr std::uint32_t kMapTileMask = 0x7FFFF;
inline constexpr int kMapPaletteShift = 24;

// A fade word: bits 8-31 colour, bit 7 solid, bits 0-6 level.
inline constexpr std::uint32_t kFadeSolid = 0x80;
inline constexpr std::uint32_t kFadeLevelMask = 0x7F;

// One sprite attribute entry, decoded. Positions are 10-bit signed values.
struct SpriteAttribute {
    std::uint16_t vertical = 0;    // +0, bits 0-9
    std::uint16_t horizontal = 0;  // +2, bits 0-9
    std::uint8_t height = 0;       // +4: bit 7 vertical flip, bits 0-3 height in tiles - 1
    std::uint8_t zoomV = 63;       // +5: vertical zoom index (63 = 1:1)
    std::uint8_t width = 0;        // +6: bit 7 horizontal flip, bits 4-5 hardware priority, 0-3 width - 1
    std::uint8_t zoomH = 63;       // +7
    std::uint8_t palette = 0;      // +8
    std::uint8_t depth = 0;        // +9: bit 7 8 bits per pixel, bits 4-6 alpha select, 0-2 tile bits 16-18
    std::uint16_t tile = 0;        // +10: tile number bits 0-15
};

namespace attr {
inline constexpr std::uint8_t kFlip = 0x80;  // in height (vertical) and width (horizontal)
inline constexpr std::uint8_t kSizeMask = 0x0F;
inline constexpr int kHardwarePriorityShift = 4;
inline constexpr std::uint8_t kHardwarePriorityMask = 0x30;
inline constexpr std::uint8_t kDepth8Bit = 0x80;
inline constexpr int kAlphaSelectShift = 4;
inline constexpr std::uint8_t kAlphaSelectMask = 0x70;
inline constexpr std::uint8_t kTileHighMask = 0x07;
inline constexpr std::uint16_t kPositionMask = 0x3FF;
}  // namespace attr

// The 10-bit signed value in bits 0-9 of a word.
constexpr int SignExtend10(std::uint32_t word) {
    const int v = static_cast<int>(word & 0x3FF);
    return v >= 0x200 ? v - 0x400 : v;
}

struct Memory {
    alignas(64) std::array<std::uint8_t, kVdcRamBytes> vdc{};
    alignas(64) std::array<std::uint8_t, kPaletteRamBytes> palette{};
    alignas(64) std::array<std::uint8_t, kSysRegBytes> sysReg{};

    // Little-endian words of VDC RAM. Offsets wrap at 256 KB, as the chip's address lines do.
    std::uint16_t vdc16(std::size_t offset) const { return load<std::uint16_t>(vdc, offset); }
    std::uint32_t vdc32(std::size_t offset) const { return load<std::uint32_t>(vdc, offset); }
    void setVdc16(std::size_t offset, std::uint16_t value) { store(vdc, offset, value); }
    void setVdc32(std::size_t offset, std::uint32_t value) { store(vdc, offset, value); }

    // Colour word `index` of palette RAM (red in bits 0-7); the index wraps at 16384 words.
    std::uint32_t colour(std::size_t index) const { return load<std::uint32_t>(palette, 4 * index); }
    void setColour(std::size_t index, std::uint32_t value) { store(palette, 4 * index, value); }

    std::uint8_t& reg(std::size_t number) { return sysReg[number & (kSysRegBytes - 1)]; }
    std::uint8_t reg(std::size_t number) const { return sysReg[number & (kSysRegBytes - 1)]; }

    SpriteAttribute attribute(std::size_t entry) const;
    void setAttribute(std::size_t entry, const SpriteAttribute& a);

    // Sprite list entry i (bits 0-9 name an attribute entry).
    std::uint16_t spriteList(std::size_t i) const {
        return vdc16(kSpriteListOffset + 2 * (i % kSpriteListEntries));
    }
    void setSpriteList(std::size_t i, std::uint16_t v) {
        setVdc16(kSpriteListOffset + 2 * (i % kSpriteListEntries), v);
    }

  private:
    template <class T, std::size_t N>
    static T load(const std::array<std::uint8_t, N>& bytes, std::size_t offset) {
        offset &= N - 1;
        T value;
        if (offset + sizeof(T) <= N) {
            std::memcpy(&value, bytes.data() + offset, sizeof value);
        } else {
            std::uint8_t raw[sizeof(T)];
            for (std::size_t i = 0; i < sizeof(T); ++i) raw[i] = bytes[(offset + i) & (N - 1)];
            std::memcpy(&value, raw, sizeof value);
        }
        if constexpr (std::endian::native == std::endian::big) value = swap(value);
        return value;
    }
    template <class T, std::size_t N>
    static void store(std::array<std::uint8_t, N>& bytes, std::size_t offset, T value) {
        if constexpr (std::endian::native == std::endian::big) value = swap(value);
        offset &= N - 1;
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof value);
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[(offset + i) & (N - 1)] = raw[i];
    }
    template <class T>
    static T swap(T v) {
        if constexpr (sizeof(T) == 2)
            return static_cast<T>((v >> 8) | (v << 8));
        else
            return __builtin_bswap32(v);
    }
};

inline SpriteAttribute Memory::attribute(std::size_t entry) const {
    const std::size_t o = kAttributeBytes * (entry % kAttributeEntries);
    return SpriteAttribute{.vertical = vdc16(o),
                           .horizontal = vdc16(o + 2),
                           .height = vdc[o + 4],
                           .zoomV = vdc[o + 5],
                           .width = vdc[o + 6],
                           .zoomH = vdc[o + 7],
                           .palette = vdc[o + 8],
                           .depth = vdc[o + 9],
                           .tile = vdc16(o + 10)};
}

inline void Memory::setAttribute(std::size_t entry, const SpriteAttribute& a) {
    const std::size_t o = kAttributeBytes * (entry % kAttributeEntries);
    setVdc16(o, a.vertical);
    setVdc16(o + 2, a.horizontal);
    vdc[o + 4] = a.height;
    vdc[o + 5] = a.zoomV;
    vdc[o + 6] = a.width;
    vdc[o + 7] = a.zoomH;
    vdc[o + 8] = a.palette;
    vdc[o + 9] = a.depth;
    setVdc16(o + 10, a.tile);
}

// The zoom table (ConstTable): entry i = 65536 / (i + 1) to the nearest integer, entry 0 = 65535.
// A zoom index i scales a sprite by (i + 1) / 64; entry 63 (1024) is 1:1.
inline constexpr std::array<std::uint16_t, 256> kZoomTable = [] {
    std::array<std::uint16_t, 256> t{};
    t[0] = 65535;
    for (std::uint32_t i = 1; i < 256; ++i)
        t[i] = static_cast<std::uint16_t>((65536 + (i + 1) / 2) / (i + 1));
    return t;
}();

}  // namespace video
