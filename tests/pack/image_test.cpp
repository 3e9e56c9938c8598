/*
 * Runs the image command on small assembler sources in a scratch folder and checks the files it
 * leaves and the text it prints. A test writes its sources, calls Run, which passes a fixed set of
 * paths and keeps the status and the stderr text, and then reads the results back from disk. The
 * good source also starts the error cases: they build it first, then swap in a bad main file and
 * expect status 1, the exact message and an untouched res.bin.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "arcade/image.h"
#include "arcade/layout.h"
#include "pack/commands.h"
#include "pack/image/listing.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "storage/cipher.h"
#include "support/scratch.h"

namespace pack {
namespace {

namespace fs = std::filesystem;

// A source tree in a fresh folder: image/main.s beside work/gen/ for the generated includes.
class ImageCommand : public testing::Test {
  protected:
    void SetUp() override {
        root_ = testsupport::ScratchFolder("harvond-image");
        fs::remove_all(root_);
        fs::create_directories(root_ / "image");
        fs::create_directories(root_ / "work" / "gen");
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& name, const std::string& text) {
        // Binary mode leaves the newlines as given, and the temporary stream closes at the end of
        // the statement, so the text is on disk before Run.
        std::ofstream(root_ / name, std::ios::binary) << text;
    }

    // Runs the command; its status, with what it printed in `printed`.
    int Run() {
        const std::vector<std::string> args{"--source",  (root_ / "image/main.s").string(),
                                            "--search",  (root_ / "work").string(),
                                            "--out",     (root_ / "package/rom/res.bin").string(),
                                            "--plain",   (root_ / "work/res.plain").string(),
                                            "--labels",  (root_ / "work/labels.txt").string(),
                                            "--depfile", (root_ / "work/res.d").string()};
        // The views point into args, which must therefore outlive the call.
        const std::vector<std::string_view> views(args.begin(), args.end());
        testing::internal::CaptureStderr();
        const int status = RunImage(views);
        printed = testing::internal::GetCapturedStderr();
        return status;
    }

    std::vector<std::uint8_t> Read(const std::string& name) const {
        // A missing file reads as empty, so a test fails on its comparison instead of on an empty
        // optional.
        return platform::ReadWholeFile((root_ / name).string()).value_or(std::vector<std::uint8_t>{});
    }

    std::string Path(const std::string& name) const {
        return (root_ / name).lexically_normal().generic_string();
    }

    std::string printed;

  private:
    fs::path root_;
};

// A header that names a generated table, and a sequence header at its place whose first field leads to it.
constexpr const char* kMain = R"(
image.header:
    address gen.table
    org 0x34000 + 0x6B92C
sequence.header:
    address gen.table
    org sequence.header + 0x3C
    include "gen/table.s"
)";

TEST_F(ImageCommand, WritesTheEncipheredImageItsPlainBytesLabelsAndSources) {
    Write("image/main.s", kMain);
    Write("work/gen/table.s", "gen.table:\n    word 0x7261\n");
    ASSERT_EQ(Run(), 0) << printed;

    const std::vector<std::uint8_t> plain = Read("work/res.plain");
    EXPECT_EQ(storage::decrypt_file(Read("package/rom/res.bin")), plain);
    // The org puts the table 0x3C past the sequence header: 0x9F92C + 0x3C = 0x9F968.
    const std::uint32_t table = arcade::kSequencePtr + 0x3C;
    // The table's one word ends the image, hence the + 2. This is an assertion because the loads
    // below would read outside a shorter buffer.
    ASSERT_EQ(plain.size(), table + 2 - arcade::kImageFirst);
    EXPECT_EQ(platform::LoadBig<std::uint32_t>(plain.data()), table);
    EXPECT_EQ(platform::LoadBig<std::uint32_t>(plain.data() + arcade::kSequenceHeaderOffset), table);
    EXPECT_EQ(platform::LoadBig<std::uint16_t>(plain.data() + (table - arcade::kImageFirst)), 0x7261);

    const std::vector<std::uint8_t> listing = Read("work/labels.txt");
    const auto labels = ParseLabelListing(std::string(listing.begin(), listing.end()));
    EXPECT_EQ(labels,
              (std::map<std::string, std::uint32_t, std::less<>>{{"image.header", arcade::kImageFirst},
                                                                 {"sequence.header", arcade::kSequencePtr},
                                                                 {"gen.table", table}}));
    const std::vector<std::uint8_t> depfile = Read("work/res.d");
    EXPECT_EQ(std::string(depfile.begin(), depfile.end()), Path("package/rom/res.bin") + ": \\\n  " +
                                                               Path("image/main.s") + " \\\n  " +
                                                               Path("work/gen/table.s") + "\n");
}

TEST_F(ImageCommand, TwoBuildsGiveTheSameBytes) {
    Write("image/main.s", kMain);
    Write("work/gen/table.s", "gen.table:\n    word 1\n");
    ASSERT_EQ(Run(), 0) << printed;
    const std::vector<std::uint8_t> first = Read("package/rom/res.bin");
    ASSERT_EQ(Run(), 0) << printed;
    EXPECT_EQ(Read("package/rom/res.bin"), first);
}

struct ErrorCase {
    const char* what;
    std::string main;
    std::string expected;  // after the folder of the sources; "{work}" stands for the search folder
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }
};

class ImageErrors : public ImageCommand, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ImageErrors, StopWithFileAndLineAndKeepTheLastGoodImage) {
    Write("image/main.s", kMain);
    Write("work/gen/table.s", "gen.table:\n    word 1\n");
    // Without a good build first there would be no earlier res.bin to show that the failed run
    // leaves it alone.
    ASSERT_EQ(Run(), 0) << printed;
    const std::vector<std::uint8_t> good = Read("package/rom/res.bin");

    Write("image/main.s", GetParam().main);
    EXPECT_EQ(Run(), 1);
    std::string expected = Path("image") + "/" + GetParam().expected + "\n";
    // The search folder is known only at run time, so its path is filled in here; a case without
    // the mark is left alone.
    if (const std::size_t work = expected.find("{work}"); work != std::string::npos)
        expected.replace(work, std::string("{work}").size(), Path("work"));
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(Read("package/rom/res.bin"), good);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ImageErrors,
    testing::Values(
        ErrorCase{"past the last address", std::string(kMain) + "    org 0xFFFFE\n    word 1\n    word 2\n",
                  "main.s:11: the image passes its last address 0xFFFFF"},
        ErrorCase{
            "no sequence header", "word 1\n",
            "main.s: the image ends at 0x00034002, before the end of the sequence header at 0x0009F968"},
        ErrorCase{"contents that run into the sequence header",
                  "    org 0x9F930\n    org 0x34000 + 0x6B92C\n",
                  "main.s:2: org 0x9F92C: the image is already at 0x9F930"},
        ErrorCase{"a generated source that is not there", "    include \"gen/none.s\"\n",
                  "main.s:1: cannot read 'gen/none.s': not beside the file nor in {work}"}),
    [](const testing::TestParamInfo<ErrorCase>& param_info) {
        // Test names may hold letters, digits and underscores, so "no sequence header" becomes
        // no_sequence_header. The cast is needed because isalnum is undefined for negative values
        // other than EOF.
        std::string name = param_info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace pack
