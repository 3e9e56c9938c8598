/*
 * Pins down how bitmaps lay out, share and give up their pixels. The tests go from rectangle
 * arithmetic through owned buffers to views that borrow the memory of a caller or of another
 * bitmap, then to fills and to the assertions that end the program. Rectangles are given as min x,
 * max x, min y, max y with both ends included, while pixel lookups take y before x.
 */
#include "video/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace video {
namespace {

// A bitmap of any pixel width, as the base class allows.
class AnyBitmap : public bitmap_t {
  public:
    AnyBitmap(bitmap_format format, std::int32_t bpp, std::int32_t width, std::int32_t height,
              std::int32_t xmargin = 0, std::int32_t ymargin = 0)
        : bitmap_t(format, bpp, width, height, xmargin, ymargin) {}
    AnyBitmap(bitmap_format format, std::int32_t bpp, bitmap_t& source, const rectangle& subrect)
        : bitmap_t(format, bpp, source, subrect) {}
};

TEST(Rectangle, IntersectsAndContains) {
    rectangle r{0, 319, 0, 223};
    // Each low end takes the larger value and each high end the smaller: y 0-223 with 50-300 gives
    // 50-223.
    r &= rectangle{-5, 100, 50, 300};
    EXPECT_EQ(r, (rectangle{0, 100, 50, 223}));
    EXPECT_TRUE(r.contains(rectangle{0, 100, 60, 60}));
    EXPECT_FALSE(r.contains(rectangle{0, 101, 60, 60}));
    // x 200-300 against 0-100 leaves a minimum of 200 above a maximum of 100, which counts as
    // empty.
    r &= rectangle{200, 300, 0, 10};
    EXPECT_TRUE(r.empty());
}

TEST(Bitmap, AllocatesAlignedZeroedRowsWithMargins) {
    // The expected pitch is the width plus both x margins, rounded up so that a row fills whole
    // 128-byte units. At 64 bpp, 100 + 2 * 5 = 110 pixels take 880 bytes, which round up to 896,
    // or 112 pixels.
    struct Case {
        std::int32_t bpp, width, height, xmargin, ymargin, pitch;
    };
    for (const Case& c :
         {Case{8, 100, 3, 5, 0, 128}, Case{16, 100, 2, 5, 1, 128}, Case{32, 100, 4, 5, 2, 128},
          Case{32, 320, 224, 0, 0, 320}, Case{64, 100, 2, 5, 3, 112}, Case{32, 1, 1, 0, 0, 32}}) {
        SCOPED_TRACE(testing::Message() << "bpp " << c.bpp << " width " << c.width);
        AnyBitmap b(BITMAP_FORMAT_IND32, c.bpp, c.width, c.height, c.xmargin, c.ymargin);
        const std::size_t bytes = static_cast<std::size_t>(c.bpp / 8);
        EXPECT_EQ(b.pitch(), c.pitch);
        // The 127 spare bytes leave room to shift the pixels up to a 128-byte boundary. It is
        // pixel (0, 0) that must land on it, not the first pixel of the margin.
        EXPECT_EQ(b.allocation_bytes(), c.pitch * (c.height + 2 * c.ymargin) * bytes + 127);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.raw_pixptr(0)) % 128, 0u);
        EXPECT_EQ(b.cliprect(), (rectangle{0, c.width - 1, 0, c.height - 1}));
        // Every pixel of the margins lies in the buffer and starts zeroed (the sanitizer sees any overrun).
        for (std::int32_t y = -c.ymargin; y < c.height + c.ymargin; ++y) {
            for (std::int32_t x = -c.xmargin; x < c.width + c.xmargin; ++x) {
                auto* p = static_cast<std::uint8_t*>(b.raw_pixptr(y, x));
                for (std::size_t i = 0; i < bytes; ++i) ASSERT_EQ(p[i], 0);
                // Marking each pixel after its check also proves that no two overlap: a later
                // pixel sharing these bytes would fail the zero test.
                std::memset(p, 0xFF, bytes);
            }
        }
    }
}

TEST(Bitmap, EmptySizesLeaveNoPixels) {
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-3, 5}}) {
        bitmap_rgb32 b(w, h);
        EXPECT_FALSE(b.valid());
        EXPECT_EQ(b.allocation_bytes(), 0u);
        EXPECT_TRUE(b.cliprect().empty());
        b.fill(1);  // touches nothing
    }
    EXPECT_EQ(g_bitmap.format(), BITMAP_FORMAT_RGB32);
    EXPECT_EQ(g_bitmap.bpp(), 32);
}

TEST(Bitmap, ResizeKeepsBufferAndPaletteWhenTheSizeFits) {
    bitmap_rgb32 b(64, 64);
    b.set_palette(palette_alloc(16, 1));
    b.pix(0, 0) = 0x12345678;
    const void* first = b.raw_pixptr(0);
    b.resize(32, 16);
    EXPECT_EQ(b.raw_pixptr(0), first);
    EXPECT_EQ(b.pix(0, 0), 0x12345678u);
    EXPECT_EQ(b.width(), 32);
    EXPECT_EQ(b.pitch(), 32);
    EXPECT_EQ(b.cliprect(), (rectangle{0, 31, 0, 15}));
    EXPECT_NE(b.palette(), nullptr);

    b.resize(100, 100);  // does not fit: a new, zeroed buffer without the palette
    EXPECT_EQ(b.width(), 100);
    EXPECT_EQ(b.pix(0, 0), 0u);
    EXPECT_EQ(b.palette(), nullptr);
}

TEST(Bitmap, ResetDropsEverything) {
    bitmap_rgb32 b(8, 8);
    b.set_palette(palette_alloc(4, 1));
    b.reset();
    EXPECT_FALSE(b.valid());
    EXPECT_EQ(b.palette(), nullptr);
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(b.cliprect(), (rectangle{0, -1, 0, -1}));
}

TEST(Bitmap, WrapsCallerPixelsAndViewsShareThem) {
    // Rows lie 12 pixels apart though only 10 show, so pixel (2, 3) is element 2 * 12 + 3 = 27.
    std::vector<std::uint32_t> pixels(12 * 5, 0);
    bitmap_rgb32 frame;
    frame.set_palette(palette_alloc(4, 1));
    frame.wrap(pixels.data(), 10, 5, 12);
    EXPECT_EQ(frame.palette(), nullptr);  // wrapping resets first
    EXPECT_EQ(frame.cliprect(), (rectangle{0, 9, 0, 4}));
    frame.pix(2, 3) = 7;
    EXPECT_EQ(pixels[2 * 12 + 3], 7u);

    const palette_ref palette = palette_alloc(16, 2);
    EXPECT_EQ(palette->entry_color(31), kOpaqueBlack);
    frame.set_palette(palette);
    EXPECT_EQ(palette.use_count(), 2);

    AnyBitmap view(BITMAP_FORMAT_RGB32, 32, frame, rectangle{2, 5, 1, 3});
    EXPECT_EQ(view.width(), 4);
    EXPECT_EQ(view.height(), 3);
    EXPECT_EQ(view.pitch(), 12);
    EXPECT_EQ(view.palette(), palette);
    // The view starts at x 2, y 1 of the frame, so its (1, 1) is the frame's (2, 3), where the 7
    // was written.
    EXPECT_EQ(*static_cast<std::uint32_t*>(view.raw_pixptr(1, 1)), 7u);

    bitmap_rgb32 part;
    part.wrap(frame, rectangle{3, 3, 2, 2});
    EXPECT_EQ(part.pix(0, 0), 7u);
    part.wrap(part, rectangle{0, 0, 0, 0});  // a view of itself
    EXPECT_EQ(part.pix(0, 0), 7u);
    // The local variable, frame, view and part hold one reference each. Wrapping part in itself
    // must neither lose its reference nor add a second.
    EXPECT_EQ(palette.use_count(), 4);
}

TEST(Bitmap, FillsTheRectangleInsideTheClipAtThePixelWidth) {
    for (std::int32_t bpp : {8, 16, 32, 64}) {
        AnyBitmap b(BITMAP_FORMAT_IND32, bpp, 6, 4);
        // Clipped to the 6 x 4 bitmap, this leaves x 4-5 and y 0-1. The value is cut to the pixel
        // width: 0x88 at 8 bpp, 0x7788 at 16.
        b.fill(0x1122334455667788, rectangle{4, 9, -2, 1});
        const std::size_t bytes = static_cast<std::size_t>(bpp / 8);
        for (std::int32_t y = 0; y < 4; ++y) {
            for (std::int32_t x = 0; x < 6; ++x) {
                std::uint64_t value = 0;
                std::memcpy(&value, b.raw_pixptr(y, x), bytes);
                const bool inside = x >= 4 && y <= 1;
                // 64 bpp is kept apart because shifting a 64-bit one by 64 is undefined.
                const std::uint64_t want =
                    bpp == 64 ? 0x1122334455667788 : 0x1122334455667788 & ((1ull << bpp) - 1);
                EXPECT_EQ(value, inside ? want : 0) << bpp << " bpp at " << x << "," << y;
            }
        }
    }
}

TEST(BitmapDeath, FailedPreconditionsStopWithTheirText) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(AnyBitmap(BITMAP_FORMAT_INVALID, 32, 4, 4), "m_format != BITMAP_FORMAT_INVALID");
    EXPECT_DEATH(AnyBitmap(BITMAP_FORMAT_IND32, 24, 4, 4),
                 "m_bpp == 8 \\|\\| m_bpp == 16 \\|\\| m_bpp == 32 \\|\\| m_bpp == 64");
    EXPECT_DEATH(bitmap32_t(BITMAP_FORMAT_INVALID, 4, 4), "valid_format\\(format\\)");
    bitmap_rgb32 source(8, 8);
    // The source is RGB32 at 32 bpp and 8 x 8. Each bad call from here on breaks one condition
    // only, so the message shows which check fired. The texts are regular expressions, hence the
    // escaped brackets.
    EXPECT_DEATH(AnyBitmap(BITMAP_FORMAT_ARGB32, 32, source, rectangle{0, 1, 0, 1}),
                 "format == source.m_format");
    EXPECT_DEATH(AnyBitmap(BITMAP_FORMAT_RGB32, 16, source, rectangle{0, 1, 0, 1}), "bpp == source.m_bpp");
    EXPECT_DEATH(AnyBitmap(BITMAP_FORMAT_RGB32, 32, source, rectangle{0, 8, 0, 1}),
                 "source.cliprect\\(\\).contains\\(subrect\\)");
    bitmap32_t argb(BITMAP_FORMAT_ARGB32, 8, 8);
    EXPECT_DEATH(argb.wrap(source, rectangle{0, 1, 0, 1}), "m_format == source.m_format");
    AnyBitmap narrow(BITMAP_FORMAT_RGB32, 16, 8, 8);
    EXPECT_DEATH(narrow.wrap(source, rectangle{0, 1, 0, 1}), "m_bpp == source.m_bpp");
    EXPECT_DEATH(source.wrap(source, rectangle{-1, 1, 0, 1}), "source.cliprect\\(\\).contains\\(subrect\\)");
}

}  // namespace
}  // namespace video
