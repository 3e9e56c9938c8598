/*
 * Writes a small picture to a PNG file, reads it back from disk and from memory, and checks that
 * bad input is refused and that alpha is multiplied in correctly. The file tests work in a
 * temporary folder that is removed after each of them.
 */
#include "platform/picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

namespace fs = std::filesystem;

class PictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("harvond-picture-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three by two pixels, each different, with opaque, half and fully transparent alpha, so that a swapped
// channel, a flipped row or a premultiplication shows.
Picture Sample() {
    Picture picture;
    picture.width = 3;
    picture.height = 2;
    // Two rows of three pixels, four bytes each in the order red, green, blue, alpha: 24 bytes.
    picture.pixels = {
        255, 0,  0,  255, /**/ 0,  255, 0,  128, /**/ 0,   0,   255, 0,
        10,  20, 30, 40,  /**/ 90, 80,  70, 255, /**/ 200, 150, 100, 1,
    };
    return picture;
}

TEST_F(PictureTest, PngRoundTripKeepsEveryByte) {
    const Picture original = Sample();
    ASSERT_TRUE(WritePng(original, path("a.png")));

    const std::optional<Picture> loaded = LoadPicture(path("a.png"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    // The third pixel is fully transparent yet blue, and its 255 survives only if colours are
    // stored without being multiplied by alpha.
    EXPECT_EQ(loaded->pixels, original.pixels);

    const std::optional<Picture> decoded = DecodePicture(ReadAll(path("a.png")));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST_F(PictureTest, BadInputGivesNothing) {
    const std::vector<std::uint8_t> notAnImage{'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(DecodePicture(notAnImage));
    EXPECT_FALSE(DecodePicture({}));
    EXPECT_FALSE(LoadPicture(path("absent.png")));

    Picture truncated = Sample();
    // 23 bytes no longer match 3 x 2 x 4, and the writer must notice this before it reads past the
    // end.
    truncated.pixels.resize(truncated.pixels.size() - 1);
    EXPECT_FALSE(WritePng(truncated, path("b.png")));
    EXPECT_FALSE(WritePng(Sample(), path("no/such/dir/c.png")));
}

TEST(PremultiplyTest, ScalesColourByAlpha) {
    Picture picture = Sample();
    PremultiplyAlpha(picture);
    // Each colour becomes colour x alpha / 255, rounded to the nearest. In the fourth pixel 10 x
    // 40 / 255 = 1.57 gives 2; in the last 100 x 1 / 255 = 0.39 gives 0. Alpha itself stays as it
    // was.
    const std::vector<std::uint8_t> expected{
        255, 0, 0, 255, /**/ 0,  128, 0,  128, /**/ 0, 0, 0, 0,
        2,   3, 5, 40,  /**/ 90, 80,  70, 255, /**/ 1, 1, 0, 1,
    };
    EXPECT_EQ(picture.pixels, expected);
}

}  // namespace
}  // namespace platform
