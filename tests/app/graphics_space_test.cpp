// The graphics space: the start-up images, the data image, and the banks SetSprite switches, on a package
// folder of small images of the test's own.
#include "app/graphics_space.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arcade/image.h"
#include "game/upcalls.h"
#include "platform/files.h"
#include "storage/cipher.h"
#include "support/scratch.h"

namespace app {
namespace {

// Gives each test a scratch package folder. The graphics space itself is shared by the tests, so
// whatever a test loads stays there until something replaces or frees it.
class GraphicsSpaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = testsupport::ScratchFolder("harvond-graphics");
        // An output stream does not create folders, so without this one the images under rom would
        // silently not be written.
        std::filesystem::create_directories(folder_ / "rom");
        platform::SetPackageFolder(folder_.string());
    }
    void TearDown() override {
        // Frees the bank while moving on. A bank left loaded would count as present in the next
        // test, and SetSprite of the same number would not read that test's file.
        game::SetSprite(game::bank::kNone);
        platform::SetPackageFolder("");
        std::filesystem::remove_all(folder_);
    }

    // A file of `size` bytes, each `fill`.
    void writeFile(const std::string& name, std::size_t size, std::uint8_t fill = 0x11) {
        writeBytes(name, std::vector<std::uint8_t>(size, fill));
    }
    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // Opening the stream truncates an existing file, so a test can swap an image's content by
        // writing the same name again.
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void removeFile(const std::string& name) { std::filesystem::remove(folder_ / name); }

    std::filesystem::path folder_;
};

constexpr std::size_t kImageBytes = 512;

// ---- Start-up images ----

TEST_F(GraphicsSpaceTest, StartImagesArePlacedAtTheirAddresses) {
    // Each image has its own fill byte, so the first byte of a region tells which file landed
    // there.
    writeFile("rom/Map.img", kImageBytes, 1);
    writeFile("rom/Base.img", kImageBytes, 2);
    writeFile("rom/White.img", kImageBytes, 3);
    std::string missing;
    ASSERT_TRUE(PlaceStartImages(&missing));
    const video::GraphicsSpace& g = Graphics();
    EXPECT_EQ(g.map.base(), video::gfx::kMapBase);
    EXPECT_EQ(g.sprMin.base(), video::gfx::kSprMinBase);
    EXPECT_EQ(g.sprWhite.base(), video::gfx::kSprWhiteBase);
    EXPECT_EQ(g.map.bytes()[0], 1);
    EXPECT_EQ(g.sprMin.bytes()[0], 2);
    EXPECT_EQ(g.sprWhite.bytes()[0], 3);
}

TEST_F(GraphicsSpaceTest, AMissingStartImageIsNamed) {
    for (const char* absent : {"rom/Map.img", "rom/Base.img", "rom/White.img"}) {
        SCOPED_TRACE(absent);
        // The three files are written anew on every turn, which brings back the one removed on the
        // turn before and leaves exactly one absent.
        for (const char* file : {"rom/Map.img", "rom/Base.img", "rom/White.img"})
            writeFile(file, kImageBytes);
        removeFile(absent);
        std::string missing;
        EXPECT_FALSE(PlaceStartImages(&missing));
        EXPECT_EQ(missing, absent);
    }
}

// ---- The data image ----

std::vector<std::uint8_t> Enciphered(std::size_t plainBytes) {
    // Zeros are enough as content, since the tests look only at the size of the deciphered image.
    return storage::encrypt_file(std::vector<std::uint8_t>(plainBytes, 0));
}

TEST_F(GraphicsSpaceTest, TheDataImageIsDecipheredAndAttached) {
    // Reaches 64 bytes past the sequence header's offset; an image that ends exactly at that
    // offset is refused as short in the next test.
    constexpr std::size_t kBytes = arcade::kSequenceHeaderOffset + 64;
    writeBytes("rom/res.bin", Enciphered(kBytes));
    std::string missing;
    ASSERT_TRUE(LoadDataImage(&missing));
    EXPECT_EQ(arcade::Image().size(), kBytes);
}

TEST_F(GraphicsSpaceTest, ABadDataImageIsNamedAndTheLoadedOneStays) {
    constexpr std::size_t kBytes = arcade::kSequenceHeaderOffset + 64;
    writeBytes("rom/res.bin", Enciphered(kBytes));
    // Loads a good image first, so the failures below have something to leave untouched. It also
    // shows that the name pointer may be null when loading succeeds.
    ASSERT_TRUE(LoadDataImage(nullptr));
    struct Bad {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool present;
    };
    // The short entry deciphers properly but holds too little, while the 37 raw bytes did not come
    // from the cipher. A missing file and an empty one are separate cases.
    const std::vector<Bad> bad{
        {"missing", {}, false},
        {"short", Enciphered(arcade::kSequenceHeaderOffset), true},
        {"not enciphered", std::vector<std::uint8_t>(37, 0x5A), true},
        {"empty", {}, true},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        // The file of the turn before goes first, so the missing case really finds nothing on
        // disk.
        removeFile("rom/res.bin");
        if (b.present) writeBytes("rom/res.bin", b.bytes);
        std::string missing;
        EXPECT_FALSE(LoadDataImage(&missing));
        EXPECT_EQ(missing, "rom/res.bin");
        // The old size shows that a refused file does not replace the attached image.
        EXPECT_EQ(arcade::Image().size(), kBytes);
    }
}

// ---- SetSprite ----

TEST_F(GraphicsSpaceTest, TheLoadedBankIsNotReadAgain) {
    writeFile("rom/Stage3.img", kImageBytes, 3);
    game::SetSprite(3);
    const video::GraphicsSpace& g = Graphics();
    ASSERT_TRUE(g.sprMax.loaded());
    // A second read would take the file's new bytes.
    writeFile("rom/Stage3.img", kImageBytes, 0x33);
    game::SetSprite(3);
    ASSERT_TRUE(g.sprMax.loaded());
    // Still 3 and not 0x33, so the second call did not open the file.
    EXPECT_EQ(g.sprMax.bytes()[0], 3);
    EXPECT_EQ(g.sprMax.base(), 0x6E2200u);
    EXPECT_EQ(g.sprAdjust, 0x6E2200u);
    // The end address belongs to the bank and not to the file: it lies 0x1CF000 bytes past the
    // base, although the image written here has 512 bytes.
    EXPECT_EQ(g.sprFinish, 0x8B1200u);
}

// Asking for the current bank again is skipped only when its image is in memory. After a failed
// read the same number must lead to another attempt, or the bank would stay empty.
TEST_F(GraphicsSpaceTest, ABankThatCouldNotBeReadIsReadAgain) {
    game::SetSprite(2);
    EXPECT_FALSE(Graphics().sprMax.loaded());
    writeFile("rom/Stage2.img", kImageBytes);
    game::SetSprite(2);
    EXPECT_TRUE(Graphics().sprMax.loaded());
}

TEST_F(GraphicsSpaceTest, AnotherBankReplacesTheOld) {
    writeFile("rom/Stage3.img", kImageBytes, 3);
    writeFile("rom/LogoM.img", kImageBytes, 11);
    game::SetSprite(3);
    game::SetSprite(game::bank::kStageIntro);
    const video::GraphicsSpace& g = Graphics();
    EXPECT_EQ(g.sprIndex, game::bank::kStageIntro);
    EXPECT_EQ(g.sprMax.base(), 0x124E400u);
    EXPECT_EQ(g.sprMax.bytes()[0], 11);
    EXPECT_EQ(g.sprFinish, 0x1250400u);
}

// Bank six needs two images: its own in sprMax and the dagger image in sprMid. Leaving the bank
// has to free both.
TEST_F(GraphicsSpaceTest, BankSixPlacesTheDaggerImageAndFreesItWhenLeft) {
    writeFile("rom/Stage6.img", kImageBytes, 6);
    writeFile("rom/Dagger.img", kImageBytes, 0xDA);
    game::SetSprite(6);
    const video::GraphicsSpace& g = Graphics();
    ASSERT_TRUE(g.sprMid.loaded());
    EXPECT_EQ(g.sprMid.base(), video::gfx::kSprMidBase);
    EXPECT_EQ(g.sprMid.bytes()[0], 0xDA);
    EXPECT_EQ(g.sprMax.base(), 0xCEC300u);

    game::SetSprite(game::bank::kSelect);
    EXPECT_FALSE(g.sprMid.loaded());
    EXPECT_FALSE(g.sprMax.loaded());
    // With no image in the bank, its start and end addresses go back to zero, while sprIndex still
    // records the bank asked for.
    EXPECT_EQ(g.sprAdjust, 0u);
    EXPECT_EQ(g.sprFinish, 0u);
    EXPECT_EQ(g.sprIndex, game::bank::kSelect);
}

TEST_F(GraphicsSpaceTest, BanksWithoutAnImageAndTheNoneBankFreeTheBank) {
    for (const int bank : {game::bank::kTestDump, game::bank::kSelect, 13, game::bank::kNone}) {
        SCOPED_TRACE(bank);
        writeFile("rom/Stage0.img", kImageBytes);
        // Bank 0 is loaded on every turn, so there is an image to free before the bank under test
        // is chosen.
        game::SetSprite(0);
        ASSERT_TRUE(Graphics().sprMax.loaded());
        game::SetSprite(bank);
        EXPECT_FALSE(Graphics().sprMax.loaded());
        EXPECT_EQ(Graphics().sprIndex, bank);
    }
}

}  // namespace
}  // namespace app
