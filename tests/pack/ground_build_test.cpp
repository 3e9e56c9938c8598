// The ground packer's checks: every mistake stops at its manifest line and leaves the last good output
// in place, and the same sources give the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pack/commands.h"
#include "pack/common/diagnostic.h"
#include "pack/ground/build.h"
#include "pack/ground_fixture.h"
#include "platform/files.h"

namespace pack::ground {
namespace {

namespace fs = std::filesystem;
using testing::GroundFolder;

// The line is that of the manifest; 0 marks a mistake in the drawing itself. The says text is only
// a part of the message, and space is the default unless a case needs a smaller map image.
struct MistakeCase {
    const char* name;
    std::string manifest;
    int line;
    const char* says;
    MapSpace space = {};
    friend void PrintTo(const MistakeCase& c, std::ostream* os) { *os << c.name; }
};

std::string Palettes(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "palette p" + std::to_string(i) + "\n";
    return text;
}

// Used to size kTwoTiles, whose last address is inclusive and therefore one less than the end, and
// to cut the image into tiles in the last test.
constexpr std::uint32_t kTileBytes = video::kTileBytes8;
// Room for two tiles only.
constexpr MapSpace kTwoTiles{.first = video::gfx::kMapFirst,
                             .last = video::gfx::kMapFirst + 2 * kTileBytes - 1};

// Lengths are in rows, 16 to a column. 37440 rows make 2340 columns and 32760 entries, still
// within a record's limit, so that case fails only at the second piece. The two record cases ask
// for far more rows than the strip has, as DrawingTooShort shows with 128 left after 256, yet
// expect the record messages: those limits must be checked before the rows.
const std::vector<MistakeCase> kMistakes{
    // 2341 columns of 14 entries: 32774 entries, past what a record's signed count holds.
    {"RecordTooLong", "drawing strip.svg\npalette sea\npiece long length 37456 palette sea\n", 3,
     "more than the 32767"},
    // A record of 131 KB: the next one would start past the offsets whose records count as converted.
    {"RecordsPastTheConvertedOffsets",
     "drawing strip.svg\npalette sea\npiece a length 37440 palette sea\npiece b length 16 palette sea\n", 4,
     "past 287736"},
    // Eleven blocks of 16 fill palettes 80-255; the twelfth does not fit.
    {"PaletteOverflow", "drawing strip.svg\n" + Palettes(12) + "piece a length 16 palette p0\n", 13,
     "does not fit"},
    {"ImageTooLarge", "drawing strip.svg\npalette sea\npiece start length 192 palette sea\n", 3,
     "map image is full", kTwoTiles},
    {"DrawingTooShort",
     "drawing strip.svg\npalette sea\npiece a length 256 palette sea\npiece b length 256 palette sea\n", 4,
     "only 128 rows left"},
    {"LengthOffTheTiles", "drawing strip.svg\npalette sea\npiece a length 20 palette sea\n", 3,
     "multiple of 16"},
    {"UnknownPalette", "drawing strip.svg\npalette sea\npiece a length 16 palette reef\n", 3,
     "unknown palette 'reef'"},
    {"PieceBeforeDrawing", "palette sea\npiece a length 16 palette sea\n", 2, "needs a drawing"},
    {"UnknownStatement", "drawing strip.svg\nlayer 2\n", 2, "unknown statement 'layer'"},
    {"MissingDrawing", "drawing none.svg\npalette sea\npiece a length 16 palette sea\n", 0,
     "cannot read the drawing"},
};

// GroundFolder is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class GroundMistakes : public GroundFolder, public ::testing::WithParamInterface<MistakeCase> {};

TEST_P(GroundMistakes, StopAtTheLineThatIsWrong) {
    const MistakeCase& c = GetParam();
    // Replaces the manifest in the fixture's folder, while the drawing stays as the fixture made
    // it.
    write(manifest(), c.manifest);
    try {
        BuildGround({ReadManifest(manifest(), 0)}, c.space);
        FAIL() << "no mistake found";
    } catch (const SourceError& e) {
        const fs::path file = c.line == 0 ? stage() / "none.svg" : manifest();
        EXPECT_EQ(e.file(), file.string());
        EXPECT_EQ(e.line(), c.line);
        EXPECT_NE(e.text().find(c.says), std::string::npos) << e.text();
    }
}

// The names are used unchanged, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GroundMistakes, ::testing::ValuesIn(kMistakes),
                         [](const auto& param) { return std::string(param.param.name); });

class GroundCommand : public GroundFolder {
  protected:
    // The argument list holds views, so the path strings are named locals that live until
    // RunGround returns; views of temporaries would dangle.
    int run() {
        const std::string assetsArg = assets().string(), imageArg = image().string(),
                          sourceArg = source().string();
        const std::vector<std::string_view> args{"--assets", assetsArg,  "--image",
                                                 imageArg,   "--source", sourceArg};
        return RunGround(args);
    }
    fs::path image() const { return out() / "rom" / "Map.img"; }
    fs::path source() const { return out() / "gen" / "ground.s"; }
    // A file that cannot be read gives an empty vector, the same as an empty file. A comparison
    // alone would pass if both reads failed, which is why the first test asserts that the image is
    // not empty.
    static std::vector<std::uint8_t> read(const fs::path& file) {
        return platform::ReadWholeFile(file.string()).value_or(std::vector<std::uint8_t>{});
    }
};

TEST_F(GroundCommand, TheSameSourcesGiveTheSameBytes) {
    ASSERT_EQ(run(), 0);
    // The local variable hides the method of the same name, hence this->image() here and below.
    const std::vector<std::uint8_t> image = read(this->image()), text = read(source());
    ASSERT_FALSE(image.empty());
    // Removes the first output, so the second run has to write both files anew and the comparison
    // cannot see leftovers.
    fs::remove_all(out());
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(read(this->image()), image);
    EXPECT_EQ(read(source()), text);
}

TEST_F(GroundCommand, AMistakeLeavesTheLastGoodOutput) {
    ASSERT_EQ(run(), 0);
    const std::vector<std::uint8_t> image = read(this->image()), text = read(source());
    // 17 is not a multiple of 16, so the run must return 1 and leave both files byte for byte as
    // the good run wrote them.
    write(manifest(), "drawing strip.svg\npalette sea\npiece a length 17 palette sea\n");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(read(this->image()), image);
    EXPECT_EQ(read(source()), text);
}

// Equal tiles are stored once: the fixture's flat band repeats, and the image holds each tile once.
TEST_F(GroundCommand, EqualTilesAreStoredOnce) {
    const GroundProduct product = BuildGround({ReadManifest(manifest(), 0)});
    std::size_t entries = 0;
    for (const MapPiece& p : product.pieces) entries += p.entries.size();
    // Fewer tiles than entries means that some entries share a tile. The size check then makes
    // sure the image holds nothing beyond the counted tiles.
    EXPECT_LT(product.tiles, entries);
    EXPECT_EQ(product.image.size(), product.tiles * kTileBytes);
    // Compares each pair once, since b starts after a, and stops at the first equal pair with both
    // tile numbers in the message.
    for (std::size_t a = 0; a < product.tiles; ++a)
        for (std::size_t b = a + 1; b < product.tiles; ++b)
            ASSERT_FALSE(std::equal(product.image.begin() + a * kTileBytes,
                                    product.image.begin() + (a + 1) * kTileBytes,
                                    product.image.begin() + b * kTileBytes))
                << a << " and " << b;
}

}  // namespace
}  // namespace pack::ground
