// Bitmaps the screen update draws into: a buffer of pixels (owned, or the caller's), its pitch, its clip
// rectangle and an optional palette. The frame bitmap g_bitmap owns nothing; the host wraps it around
// the screen texture's pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "video/palette.h"

namespace video {

// Inclusive bounds.
struct rectangle {
    std::int32_t min_x = 0;
    std::int32_t max_x = 0;
    std::int32_t min_y = 0;
    std::int32_t max_y = 0;

    // Intersection: the larger minimum and the smaller maximum.
    rectangle& operator&=(const rectangle& other);
    bool contains(const rectangle& other) const;
    bool empty() const { return min_x > max_x || min_y > max_y; }
    bool operator==(const rectangle&) const = default;
};

enum bitmap_format : std::int32_t {
    BITMAP_FORMAT_INVALID = 0,
    BITMAP_FORMAT_IND32 = 3,
    BITMAP_FORMAT_RGB32 = 5,  // colour words: red in bits 0-7, green 8-15, blue 16-23
    BITMAP_FORMAT_ARGB32 = 6,
};

class bitmap_t {
  public:
    // A new owned buffer (see allocate).
    bitmap_t(bitmap_format format, std::int32_t bpp, std::int32_t width = 0, std::int32_t height = 0,
             std::int32_t xmargin = 0, std::int32_t ymargin = 0);
    // The caller's pixels.
    bitmap_t(bitmap_format format, std::int32_t bpp, void* base, std::int32_t width, std::int32_t height,
             std::int32_t pitch);
    // A part of another bitmap, sharing its pixels and its palette.
    bitmap_t(bitmap_format format, std::int32_t bpp, bitmap_t& source, const rectangle& subrect);
    virtual ~bitmap_t();

    bitmap_t(const bitmap_t&) = delete;
    bitmap_t& operator=(const bitmap_t&) = delete;

    bool valid() const { return m_base != nullptr; }
    bitmap_format format() const { return m_format; }
    std::int32_t bpp() const { return m_bpp; }
    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    std::int32_t pitch() const { return m_pitch; }  // in pixels
    const rectangle& cliprect() const { return m_clip; }
    const palette_ref& palette() const { return m_palette; }
    std::size_t allocation_bytes() const { return m_allocationBytes; }
    void* raw_pixptr(std::int32_t y, std::int32_t x = 0) const {
        return m_base + (static_cast<std::ptrdiff_t>(y) * m_pitch + x) * (m_bpp / 8);
    }

    // A new zeroed buffer: pitch = width + 2 × xmargin rounded up to 128 bytes, pixel (0, 0) on a 128-byte
    // boundary after the margins. A width or height of 0 or less leaves the bitmap empty.
    void allocate(std::int32_t width, std::int32_t height, std::int32_t xmargin = 0,
                  std::int32_t ymargin = 0);
    // As allocate, but keeps the buffer (its pixels and the palette) when the new size fits in it.
    void resize(std::int32_t width, std::int32_t height, std::int32_t xmargin = 0, std::int32_t ymargin = 0);
    void reset();
    void wrap(void* base, std::int32_t width, std::int32_t height, std::int32_t pitch);
    void wrap(bitmap_t& source, const rectangle& subrect);
    void set_palette(palette_ref palette);
    // Fills rect ∩ clip with the low bits of colour that make one pixel.
    void fill(std::uint64_t colour, const rectangle& rect);
    void fill(std::uint64_t colour) { fill(colour, m_clip); }

  private:
    struct Layout {
        std::int32_t pitch;
        std::size_t bytes;
        std::size_t baseOffset;  // from the start of the buffer, before the 128-byte rounding
    };
    Layout layout(std::int32_t width, std::int32_t height, std::int32_t xmargin, std::int32_t ymargin) const;
    void place(const Layout& layout, std::int32_t width, std::int32_t height);

    // Bytes that provide storage for pixels of any width; null when the pixels are not ours.
    std::unique_ptr<std::byte[]> m_allocation;
    std::size_t m_allocationBytes = 0;
    std::byte* m_base = nullptr;
    std::int32_t m_pitch = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    bitmap_format m_format;
    std::int32_t m_bpp;
    palette_ref m_palette;
    rectangle m_clip{0, -1, 0, -1};
};

class bitmap32_t : public bitmap_t {
  public:
    static bool valid_format(bitmap_format format) {
        return format == BITMAP_FORMAT_IND32 || format == BITMAP_FORMAT_RGB32 ||
               format == BITMAP_FORMAT_ARGB32;
    }

    bitmap32_t(bitmap_format format, std::int32_t width = 0, std::int32_t height = 0,
               std::int32_t xmargin = 0, std::int32_t ymargin = 0);

    std::uint32_t& pix(std::int32_t y, std::int32_t x = 0) const {
        return *static_cast<std::uint32_t*>(raw_pixptr(y, x));
    }

  private:
    static bitmap_format checked_format(bitmap_format format);
};

// Pixels are colour words in memory order red, green, blue, fourth byte.
class bitmap_rgb32 : public bitmap32_t {
  public:
    explicit bitmap_rgb32(std::int32_t width = 0, std::int32_t height = 0, std::int32_t xmargin = 0,
                          std::int32_t ymargin = 0)
        : bitmap32_t(BITMAP_FORMAT_RGB32, width, height, xmargin, ymargin) {}
};

// The frame bitmap; the host wraps it around the screen texture's pixels for each game.
extern bitmap_rgb32 g_bitmap;

}  // namespace video
