// The builders of effects and music on small sources of the test's own: a mistake stops with the file and
// line and leaves the last good output in place; shapes fill in values and work out numbers; a looping
// tune is cut to exactly its bars.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scratch.h"

namespace pack {
namespace {

// Both values come from macros that the build must define, so the tests run the scripts of the
// source tree whatever folder they are started in.
const std::filesystem::path kTools = std::filesystem::path(HARVOND_SOURCE_DIR) / "tools/pack/sound";
constexpr const char* kSoundfont = HARVOND_SOUNDFONT;

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of the test's own, removed afterwards.
class SoundBuild : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder is fresh for each test, so no test sees another's output. In the shape, a
        // recipe with length 0.2 turns the braces into 0.2 / 2 = 0.1, which sox's fade takes as
        // the length of the fade-out; the -0 before it ends that fade at the end of the sound.
        dir_ = testsupport::ScratchFolder("harvond-sound");
        std::filesystem::create_directories(dir_ / "shapes");
        Write(dir_ / "shapes/beep.sox",
              "# a test shape\nsynth ${length} sine ${pitch} fade q 0.01 -0 {= ${length} / 2 }\n");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs a builder; its status, and what it said in `said_`.
    int Run(const std::string& script, const std::string& arguments) {
        // Only standard error is caught, and `2>` empties the file first, so `said_` holds the
        // messages of the last run alone.
        const std::string command =
            "sh " + (kTools / script).string() + " " + arguments + " 2>" + (dir_ / "said").string();
        // This is the wait status, not the exit code: on Linux a script that exits with 1 gives
        // 256 here. The tests therefore compare it with 0 and with nothing else.
        const int status = std::system(command.c_str());
        said_ = Read(dir_ / "said");
        return status;
    }

    // The recipe keeps its own name because the messages quote it, while the output is the same
    // out.ogg for each recipe, so a failed run aims at the file an earlier good run left.
    int Effect(const std::string& recipe, const std::string& text) {
        Write(dir_ / recipe, text);
        return Run("effect.sh", (dir_ / recipe).string() + " " + (dir_ / "out.ogg").string() + " " +
                                    (dir_ / "shapes").string());
    }

    std::filesystem::path dir_;
    std::string said_;
};

TEST_F(SoundBuild, AShapeIsFilledInAndItsNumbersWorkedOut) {
    // Success must also be silent: a mere warning from the script or from sox on standard error
    // fails the next check.
    ASSERT_EQ(Effect("good.fx", "# a beep\nshape beep\nlength 0.2\npitch 880\n"), 0) << said_;
    EXPECT_TRUE(said_.empty()) << said_;
    EXPECT_GT(std::filesystem::file_size(dir_ / "out.ogg"), 0u);
}

struct BadRecipe {
    const char* what;
    const char* text;
    const char* where;   // "file:line:" the message starts with
    const char* reason;  // a part of the message
};

constexpr BadRecipe kBadRecipes[] = {
    {"a shape that is not there", "# x\n\nshape boop\nlength 1\n", "bad.fx:3:", "no shape 'boop'"},
    {"a value the shape does not take", "shape beep\nlength 0.2\npitch 880\nvolume 3\n",
     "bad.fx:4:", "no value 'volume'"},
    {"a value the shape needs", "# x\nshape beep\nlength 0.2\n", "bad.fx:2:", "${pitch}"},
    {"a setting without a value", "shape beep\nlength\n", "bad.fx:2:", "'length' has no value"},
    {"an effect sox does not know", "# x\nsox synth 0.1 sine 440\nsox wobble 3\n", "bad.fx:2:", "sox"},
    {"nothing to sound", "# only a comment\n", "bad.fx:1:", "no sound"},
    {"a chain beside a shape", "shape beep\nlength 0.1\npitch 440\nsox gain -3\n", "bad.fx:4:", "no chain"},
};

TEST_F(SoundBuild, AMistakeNamesItsLineAndKeepsTheLastGoodEffect) {
    ASSERT_EQ(Effect("good.fx", "shape beep\nlength 0.2\npitch 880\n"), 0) << said_;
    // One good build serves all the cases. Its bytes are compared again after each bad recipe, so
    // an output that is emptied, removed or half written is noticed at the case that did it.
    const std::string good = Read(dir_ / "out.ogg");
    for (const BadRecipe& bad : kBadRecipes) {
        SCOPED_TRACE(bad.what);
        EXPECT_NE(Effect("bad.fx", bad.text), 0);
        // Joining the folder with "bad.fx:3:" gives the full path followed by the line, so the
        // message has to name the file by the path it was given.
        EXPECT_NE(said_.find((dir_ / bad.where).string()), std::string::npos) << said_;
        EXPECT_NE(said_.find(bad.reason), std::string::npos) << said_;
        EXPECT_EQ(Read(dir_ / "out.ogg"), good);
    }
}

constexpr const char* kTuneHead = "X:1\nT:test\n% loop: 2 bars\nM:3/4\nL:1/8\nQ:1/4=120\nK:C\n";

// Two bars of 3/4 at 120 crotchets a minute last three seconds, however long the notes ring on.
TEST_F(SoundBuild, ALoopingTuneIsCutToItsBars) {
    // With eighths as the unit, each bar holds six: 2 + 2 + 2, then one note of 6. Six crotchets
    // of half a second make the 3 seconds.
    Write(dir_ / "tune.abc", std::string(kTuneHead) + "c2 e2 g2 | c'6 |\n");
    ASSERT_EQ(Run("music.sh", (dir_ / "tune.abc").string() + " " + (dir_ / "tune.mp3").string() + " " +
                                  (dir_ / "work").string() + " " + kSoundfont),
              0)
        << said_;
    // `soxi -D` prints the duration in seconds as a plain number, which std::stod can read.
    const std::string length = "soxi -D " + (dir_ / "tune.mp3").string() + " >" + (dir_ / "length").string();
    ASSERT_EQ(std::system(length.c_str()), 0);
    constexpr double kLoopSeconds = 3.0;
    constexpr double kCodingSlackSeconds = 0.06;  // the coder's frames round the end up
    const double seconds = std::stod(Read(dir_ / "length"));
    EXPECT_GE(seconds, kLoopSeconds);
    EXPECT_LE(seconds, kLoopSeconds + kCodingSlackSeconds);
}

TEST_F(SoundBuild, ATuneMistakeNamesItsLine) {
    // Plain text is enough here, as the test compares the bytes and never plays them; no good
    // build has to come first.
    Write(dir_ / "tune.mp3", "last good");
    struct BadTune {
        const char* what;
        const char* body;
        const char* where;
    };
    constexpr BadTune kBadTunes[] = {
        {"a note that is not one", "c2 e2 g2 | c'4 Hq2 |\n", "tune.abc:8:"},
        {"fewer bars than the loop says", "c2 e2 g2 |\n", "tune.abc:3:"},
        {"more bars than the loop says", "c2 e2 g2 | c'6 | c'6 |\n", "tune.abc:3:"},
    };
    for (const BadTune& bad : kBadTunes) {
        SCOPED_TRACE(bad.what);
        Write(dir_ / "tune.abc", std::string(kTuneHead) + bad.body);
        EXPECT_NE(Run("music.sh", (dir_ / "tune.abc").string() + " " + (dir_ / "tune.mp3").string() + " " +
                                      (dir_ / "work").string() + " " + kSoundfont),
                  0);
        EXPECT_NE(said_.find((dir_ / bad.where).string()), std::string::npos) << said_;
        EXPECT_EQ(Read(dir_ / "tune.mp3"), "last good");
    }
}

}  // namespace
}  // namespace pack
