/*
 * Sets up the storage and geometry behind a bitmap and fills rectangles of it. Owned pixels go
 * through layout, which works out the sizes, and place, which sets pointer, pitch, size and clip;
 * borrowed pixels go through wrap, which leaves the allocation null. Both allocate and wrap begin
 * with reset, dropping the old buffer and palette, while resize can keep them.
 */
#include "video/bitmap.h"

#include <algorithm>
#include <utility>

#include "video/check.h"

namespace video {
namespace {

constexpr std::size_t kRowAlignBytes = 128;  // pitch and pixel (0, 0) both fall on this boundary

// Expects r already clipped and not empty. The bounds are inclusive, hence <= and + 1. The cast
// keeps the low bits: colour 0x1234 fills 8-bit pixels with 0x34.
template <class Pixel>
void FillRows(bitmap_t& bitmap, const rectangle& r, std::uint64_t colour) {
    const Pixel value = static_cast<Pixel>(colour);
    for (std::int32_t y = r.min_y; y <= r.max_y; ++y) {
        auto* row = static_cast<Pixel*>(bitmap.raw_pixptr(y, r.min_x));
        std::fill_n(row, r.max_x - r.min_x + 1, value);
    }
}

}  // namespace

// Disjoint rectangles end with a minimum above its maximum, which empty() reports: x 0-9 with x
// 20-29 gives min_x 20, max_x 9.
rectangle& rectangle::operator&=(const rectangle& other) {
    min_x = std::max(min_x, other.min_x);
    max_x = std::min(max_x, other.max_x);
    min_y = std::max(min_y, other.min_y);
    max_y = std::min(max_y, other.max_y);
    return *this;
}

bool rectangle::contains(const rectangle& other) const {
    return other.min_x >= min_x && other.max_x <= max_x && other.min_y >= min_y && other.max_y <= max_y;
}

bitmap_t::bitmap_t(bitmap_format format, std::int32_t bpp, std::int32_t width, std::int32_t height,
                   std::int32_t xmargin, std::int32_t ymargin)
    : m_format(format), m_bpp(bpp) {
    allocate(width, height, xmargin, ymargin);
}

bitmap_t::bitmap_t(bitmap_format format, std::int32_t bpp, void* base, std::int32_t width,
                   std::int32_t height, std::int32_t pitch)
    : m_format(format), m_bpp(bpp) {
    wrap(base, width, height, pitch);
}

bitmap_t::bitmap_t(bitmap_format format, std::int32_t bpp, bitmap_t& source, const rectangle& subrect)
    : m_format(format), m_bpp(bpp) {
    VIDEO_REQUIRE(format == source.m_format);
    VIDEO_REQUIRE(bpp == source.m_bpp);
    VIDEO_REQUIRE(source.cliprect().contains(subrect));
    wrap(source, subrect);
}

bitmap_t::~bitmap_t() = default;

// Pitch counts pixels, so it is rounded up to a multiple of the pixels in 128 bytes. At 32 bpp
// that is 32: width 320 with xmargin 8 wants 336 and gets 352. Height 224 with ymargin 8 makes 240
// rows, so bytes is 352 * 240 * 4 + 127 = 338047 and baseOffset is (8 + 8 * 352) * 4 = 11296.
bitmap_t::Layout bitmap_t::layout(std::int32_t width, std::int32_t height, std::int32_t xmargin,
                                  std::int32_t ymargin) const {
    const std::size_t bytesPerPixel = static_cast<std::size_t>(m_bpp) / 8;
    const std::size_t pixelsPerAlign = kRowAlignBytes / bytesPerPixel;
    const std::size_t wanted = static_cast<std::size_t>(width) + 2 * static_cast<std::size_t>(xmargin);
    const std::size_t pitch = (wanted + pixelsPerAlign - 1) / pixelsPerAlign * pixelsPerAlign;
    const std::size_t rows = static_cast<std::size_t>(height) + 2 * static_cast<std::size_t>(ymargin);
    return Layout{
        .pitch = static_cast<std::int32_t>(pitch),
        .bytes = pitch * rows * bytesPerPixel + kRowAlignBytes - 1,
        .baseOffset =
            (static_cast<std::size_t>(xmargin) + static_cast<std::size_t>(ymargin) * pitch) * bytesPerPixel,
    };
}

// The buffer must already hold l.bytes. The clip is reset to the whole new size, margins excluded.
void bitmap_t::place(const Layout& l, std::int32_t width, std::int32_t height) {
    void* base = m_allocation.get() + l.baseOffset;
    std::size_t space = m_allocationBytes - l.baseOffset;
    // The buffer carries 127 spare bytes, so the rounding always finds room.
    std::align(kRowAlignBytes, 1, base, space);
    m_base = static_cast<std::byte*>(base);
    m_pitch = l.pitch;
    m_width = width;
    m_height = height;
    m_clip = rectangle{0, width - 1, 0, height - 1};
}

void bitmap_t::allocate(std::int32_t width, std::int32_t height, std::int32_t xmargin, std::int32_t ymargin) {
    VIDEO_REQUIRE(m_format != BITMAP_FORMAT_INVALID);
    VIDEO_REQUIRE(m_bpp == 8 || m_bpp == 16 || m_bpp == 32 || m_bpp == 64);
    reset();
    // Tested before layout, where a negative size cast to std::size_t would become huge.
    if (width <= 0 || height <= 0) return;
    const Layout l = layout(width, height, xmargin, ymargin);
    m_allocation = std::make_unique<std::byte[]>(l.bytes);
    m_allocationBytes = l.bytes;
    place(l, width, height);
}

// m_allocationBytes keeps the full capacity after a shrink, so growing back within it needs no new
// buffer. Kept pixels are neither cleared nor moved: a changed pitch or margin puts them at other
// coordinates.
void bitmap_t::resize(std::int32_t width, std::int32_t height, std::int32_t xmargin, std::int32_t ymargin) {
    VIDEO_REQUIRE(m_format != BITMAP_FORMAT_INVALID);
    VIDEO_REQUIRE(m_bpp == 8 || m_bpp == 16 || m_bpp == 32 || m_bpp == 64);
    if (width > 0 && height > 0 && m_allocation != nullptr) {
        const Layout l = layout(width, height, xmargin, ymargin);
        if (l.bytes <= m_allocationBytes) {
            place(l, width, height);
            return;
        }
    }
    allocate(width, height, xmargin, ymargin);
}

void bitmap_t::reset() {
    m_palette.reset();
    m_allocation.reset();
    m_allocationBytes = 0;
    m_base = nullptr;
    m_pitch = 0;
    m_width = 0;
    m_height = 0;
    m_clip = rectangle{0, -1, 0, -1};
}

void bitmap_t::wrap(void* base, std::int32_t width, std::int32_t height, std::int32_t pitch) {
    reset();
    m_base = static_cast<std::byte*>(base);
    m_width = width;
    m_height = height;
    m_pitch = pitch;
    m_clip = rectangle{0, width - 1, 0, height - 1};
}

void bitmap_t::wrap(bitmap_t& source, const rectangle& subrect) {
    VIDEO_REQUIRE(m_format == source.m_format);
    VIDEO_REQUIRE(m_bpp == source.m_bpp);
    VIDEO_REQUIRE(source.cliprect().contains(subrect));
    // Taken before the reset, which would empty the source were it this bitmap.
    palette_ref palette = source.m_palette;
    // Rows of the part lie one source row apart, so it takes the source's pitch, whatever its own
    // width. It does not own these pixels, so their buffer must outlive it.
    void* base = source.raw_pixptr(subrect.min_y, subrect.min_x);
    const std::int32_t pitch = source.m_pitch;
    wrap(base, subrect.max_x - subrect.min_x + 1, subrect.max_y - subrect.min_y + 1, pitch);
    set_palette(std::move(palette));
}

void bitmap_t::set_palette(palette_ref palette) { m_palette = std::move(palette); }

void bitmap_t::fill(std::uint64_t colour, const rectangle& rect) {
    // Clipping keeps the writes inside the bitmap. An empty bitmap has an empty clip, so its null
    // base is not written through.
    rectangle r = rect;
    r &= m_clip;
    if (r.empty()) return;
    switch (m_bpp) {
        case 8:
            FillRows<std::uint8_t>(*this, r, colour);
            break;
        case 16:
            FillRows<std::uint16_t>(*this, r, colour);
            break;
        case 32:
            FillRows<std::uint32_t>(*this, r, colour);
            break;
        case 64:
            FillRows<std::uint64_t>(*this, r, colour);
            break;
        default:
            break;
    }
}

bitmap_format bitmap32_t::checked_format(bitmap_format format) {
    VIDEO_REQUIRE(valid_format(format));
    return format;
}

bitmap32_t::bitmap32_t(bitmap_format format, std::int32_t width, std::int32_t height, std::int32_t xmargin,
                       std::int32_t ymargin)
    : bitmap_t(checked_format(format), 32, width, height, xmargin, ymargin) {}

// Built with size 0, so fill does nothing until it is given pixels.
bitmap_rgb32 g_bitmap;

}  // namespace video
