/*
 * Checks reading, replacing and renaming files, and the settings for the data and package folders,
 * in a temporary folder made for each test. The failing cases matter most: a replace that fails
 * must leave the old content, clean up after itself and name the path in its error. The two folder
 * settings belong to the process, not to the fixture, so each test that reads one sets it first.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X, so it needs a buffer it may change. The
        // folder's name is taken from the pattern afterwards, with a slash added because the tests
        // build paths by plain joining.
        std::string pattern = (std::filesystem::temp_directory_path() / "harvond-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern + "/";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

    std::string m_folder;
};

TEST_F(FilesTest, FoldersEndWithASlash) {
    SetDataFolder("/some/where");
    EXPECT_EQ(DataFolder(), "/some/where/");
    SetDataFolder("/some/where/");
    EXPECT_EQ(DataFolder(), "/some/where/");
    // An empty folder must stay empty: with a slash added, relative names would turn into paths
    // from the root.
    SetPackageFolder("");
    EXPECT_EQ(PackageFolder(), "");
}

TEST_F(FilesTest, ReplaceFileWritesWholeAndLeavesNoTemporary) {
    const std::string path = m_folder + "save.bin";
    std::string error;
    ASSERT_TRUE(ReplaceFile(path, bytes("first, and longer"), error)) << error;
    // The second text is shorter on purpose, 6 bytes after 17: writing over the old file without
    // cutting it would leave a tail that the comparison finds.
    ASSERT_TRUE(ReplaceFile(path, bytes("second"), error)) << error;
    EXPECT_EQ(ReadWholeFile(path), bytes("second"));
    // One entry in the folder means that just the saved file is left and no temporary beside it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(m_folder), std::filesystem::directory_iterator()),
        1);
}

TEST_F(FilesTest, AFailedReplaceLeavesWhatWasThereAndSaysWhy) {
    std::string error;
    // A folder cannot be replaced by a file: the rename fails after the new bytes were written.
    const std::string folder = m_folder + "save.bin";
    std::filesystem::create_directory(folder);
    // The file inside shows that the folder was left alone and not emptied to make room.
    std::ofstream(folder + "/inside") << "kept";
    EXPECT_FALSE(ReplaceFile(folder, bytes("lost"), error));
    EXPECT_NE(error.find("save.bin"), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(folder + "/inside"), bytes("kept"));
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(m_folder), std::filesystem::directory_iterator()),
        1);

    // Here the parent folder is missing, so the new bytes cannot even be written beside the
    // target; the error still has to name the path.
    EXPECT_FALSE(ReplaceFile(m_folder + "missing/save.bin", bytes("x"), error));
    EXPECT_NE(error.find("missing/save.bin"), std::string::npos) << error;
    EXPECT_FALSE(ReadWholeFile(m_folder + "missing/save.bin"));
}

TEST_F(FilesTest, PackagedFilesAreReadFromThePackageFolder) {
    std::filesystem::create_directory(m_folder + "rom");
    std::ofstream(m_folder + "rom/file.bin", std::ios::binary) << "packaged";
    SetPackageFolder(m_folder);
    EXPECT_EQ(ReadPackagedFile("rom/file.bin"), bytes("packaged"));
    // A missing file gives an empty result, which differs from a file that exists and has no
    // bytes.
    EXPECT_FALSE(ReadPackagedFile("rom/other.bin"));
    EXPECT_FALSE(FileExists(m_folder + "rom/other.bin"));
}

TEST_F(FilesTest, RenameReplacesTheTarget) {
    std::string error;
    ASSERT_TRUE(ReplaceFile(m_folder + "a", bytes("a"), error));
    ASSERT_TRUE(ReplaceFile(m_folder + "b", bytes("b"), error));
    ASSERT_TRUE(RenameFile(m_folder + "a", m_folder + "b", error)) << error;
    EXPECT_EQ(ReadWholeFile(m_folder + "b"), bytes("a"));
    EXPECT_FALSE(FileExists(m_folder + "a"));
    // The first rename has moved "a" away, so this one has no source and must report failure.
    EXPECT_FALSE(RenameFile(m_folder + "a", m_folder + "c", error));
}

}  // namespace
}  // namespace platform
