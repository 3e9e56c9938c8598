/*
 * Packs drawings named in manifests into tiles, palettes and assembler sources, and checks the
 * result by drawing it with the arcade's own code. Most checks read one shared product; the others
 * write small manifests into a scratch folder and pack those. To draw, the generated sources are
 * assembled into a data image, attached to the arcade's globals, shown as a display object and
 * rendered, and the pixels are compared with a picture worked out from the packed pens. Image,
 * video memory and renderer state are global, so one screen at a time may exist.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/color/colours.h"
#include "arcade/image.h"
#include "arcade/upcalls.h"
#include "arcade/vdc.h"
#include "pack/asm/assembler.h"
#include "pack/commands.h"
#include "pack/common/diagnostic.h"
#include "pack/sprites/sprites.h"
#include "platform/picture.h"
#include "video/renderer.h"

namespace pack::sprites {
namespace {

// The display-object code brings in the tile-map layers, whose script plug-ins the game library
// provides; naming them here lets the linker take them from it, which it passes before the runtime.
[[maybe_unused]] const auto kScriptFunctions = &arcade::GetFunctionProcess;

const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "sprites_data";
constexpr std::uint32_t kBaseEnd = 0x34A100;
// Where the test data image holds the generated sources.
constexpr arcade::ImageAddress kSourcesAt = arcade::kImageFirst + 0x100;
constexpr int kShadowPalette = 48;
constexpr std::uint32_t kShadowColour = 0x00101010;

// The palette ranges are left empty, and the tests then use numbers from 0 to 64 as they like; the
// error case about another image's palettes sets ranges of its own.
Options FixtureOptions(std::vector<std::filesystem::path> manifests = {kData / "craft.sprites"}) {
    return Options{
        .image = "test", .base = 0, .end = kBaseEnd, .palettes = {}, .manifests = std::move(manifests)};
}

// Packed at the first call and kept for the whole process, since many tests read it. If Pack
// throws, the static stays unset and the next call tries again.
const Product& Fixture() {
    static const Product product = Pack(FixtureOptions());
    return product;
}

// Returns a reference into `p`, which must outlive it. An unknown name throws, so a misspelt frame
// ends the test with its name instead of reading a wrong frame.
const PackedFrame& FrameNamed(const Product& p, const std::string& name) {
    for (const PackedFrame& f : p.frames) {
        if (f.name == name) return f;
    }
    throw std::runtime_error("no frame " + name);
}

// Red goes into the lowest byte: r 0x11, g 0x22, b 0x33 give 0x00332211. The top byte stays 0,
// which is why the comparison masks it off the drawn pixels.
std::uint32_t Word(const Rgb& c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
           static_cast<std::uint32_t>(c.b) << 16;
}

// A folder of its own with the test drawing, for manifests written by a test.
class Scratch {
  public:
    // The process number and the test's name keep tests that run at the same time apart. The
    // folder is removed first because an earlier process with the same number may have ended
    // before its destructor ran.
    explicit Scratch(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("sprites_test_" + std::to_string(::getpid()) + "_" + name)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::copy_file(kData / "craft.svg", dir_ / "craft.svg");
    }
    ~Scratch() { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& file, const std::string& text) const {
        // Writing a name again replaces its text under the same path; the command test relies on
        // this to spoil a manifest that its arguments already name.
        std::ofstream(dir_ / file) << text;
        return dir_ / file;
    }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

// The generated sources assembled into a data image that the arcade's display objects read, with the
// cells turned to native order as the image loader does.
class ArcadeScreen {
  public:
    // Order matters here: assemble, attach the image, turn the cells, attach the video memory,
    // then write the palettes. The later steps look up labels and read through the attached image.
    explicit ArcadeScreen(const Product& p) : memory_(std::make_unique<video::Memory>()) {
        // Serves the two includes of the small main source from the product in memory, so nothing
        // is written to disk; any other include finds no file.
        const SourceReader reader = [&](const std::filesystem::path& file) -> std::optional<std::string> {
            if (file.filename() == "cells.s") return p.cells;
            if (file.filename() == "data.s") return p.data;
            return std::nullopt;
        };
        const AssembleResult r =
            Assemble("include \"cells.s\"\ninclude \"data.s\"\n", "main.s", kSourcesAt, reader);
        if (!r.assembly) throw std::runtime_error(r.error->Text());
        labels_ = r.assembly->labels;
        // The sources are assembled for an address 0x100 past the start of the image, so 0x100
        // zero bytes go in front. Without them each label would point 0x100 bytes too far into the
        // data.
        bytes_.assign(kSourcesAt - arcade::kImageFirst, 0);
        bytes_.insert(bytes_.end(), r.assembly->bytes.begin(), r.assembly->bytes.end());
        // The bytes are complete before they are attached, and `bytes_` is left alone from then
        // on, apart from the swaps made through the image itself.
        arcade::Image().attach(bytes_);
        for (const PackedFrame& f : p.frames) {
            const arcade::ImageAddress first = label("pat." + f.name);
            // The upper six bits of the word at offset 2 hold the number of cells: 0x0800 >> 10 is
            // 2. It has to be read before the loop, which swaps this very word when i is 0.
            const int cells = arcade::Image().be16(first + 2) >> 10;
            for (int i = 0; i < cells; ++i) {
                // A cell takes 12 bytes, of which the words at 0, 2 and 10 are swapped and the six
                // bytes from 4 to 9 are not. For the second cell these are the words at 12, 14 and
                // 22. A second pass over the same frame would undo the swap.
                for (const arcade::ImageAddress word : {0u, 2u, 10u})
                    arcade::Image().swap16(first + 12 * i + word);
            }
        }
        arcade::AttachVideoMemory(memory_.get());
        for (const PackedPalette& palette : p.palettes) {
            // A wide palette fills 16 palette numbers in a row, each with 64 bytes of colours: one
            // declared at 64 is written to numbers 64 to 79, and the last part starts 960 bytes
            // after its label.
            const int span = palette.decl.wide ? 16 : 1;
            for (int i = 0; i < span; ++i) {
                arcade::colours::WritePalette(
                    palette.decl.number + i,
                    arcade::colours::PaletteAt(label("pal." + palette.decl.name) + 64 * i));
            }
        }
        // These are globals of the process, so each screen sets them afresh; otherwise a test
        // would start from what the one before it left.
        arcade::AnmObjInit();
        arcade::NowPause = 0;
        arcade::NowFrame = 0;
        arcade::Atb_Cnt = video::kClipEntries;
        graphics_.sprMin.load(p.image, 0);
    }
    // The body of a destructor runs before the members are destroyed, so the globals let go of the
    // video memory and the image bytes while both still exist.
    ~ArcadeScreen() {
        arcade::AttachVideoMemory(nullptr);
        arcade::Image().detach();
    }

    // Frames are found under "pat." and palettes under "pal.", each followed by the name from the
    // manifest. A missing label throws, as address 0 would only fail later and further from the
    // cause.
    arcade::ImageAddress label(const std::string& name) const {
        const auto found = labels_.find(name);
        if (found == labels_.end()) throw std::runtime_error("no label " + name);
        return found->second;
    }
    video::Memory& memory() { return *memory_; }

    // Places the frame as a display object and renders the frame image.
    std::vector<std::uint32_t> show(const std::string& frame, int x, int y, std::uint8_t flips) {
        // A shadow shows every other frame, by the object's blink phase: fix both so that this frame is
        // one that shows it, whatever ran before.
        arcade::BlinkPan = 0;
        arcade::NowFrame = 1;
        // The object is woken, placed, flipped and handed in for display, and then the two
        // managers run. The renderer comes last, as it draws from the sprite count and video
        // memory they leave behind.
        const int obj = arcade::AnmObjAwake();
        arcade::ObjSet(obj, x, y, label("pat." + frame));
        arcade::AnmInvSet(obj, flips);
        arcade::ObjDisp(obj);
        arcade::AnmObjManager();
        arcade::PriorityManager();

        // The renderer's state is lent pointers into this object for a single picture. It is reset
        // below, so that no pointer outlives the screen.
        video::g_state.memory = memory_.get();
        video::g_state.spriteCount = &arcade::Prt_Cnt;
        video::g_state.graphics = &graphics_;
        video::g_state.allocateDepthBuffer();
        video::tarnelsh_state_video_start();
        video::bitmap_rgb32 bitmap(video::kScreenWidth, video::kScreenHeight);
        video::tarnelsh_state_screen_update_tarnelsh(
            bitmap, {0, video::kScreenWidth - 1, 0, video::kScreenHeight - 1});
        video::tarnelsh_state_video_end();
        video::g_state = {};
        std::vector<std::uint32_t> pixels;
        // Pixels go out row by row, so the one at (row, column) has index row * kScreenWidth +
        // column; the test fills its expected picture by the same rule.
        for (int row = 0; row < video::kScreenHeight; ++row) {
            for (int column = 0; column < video::kScreenWidth; ++column)
                pixels.push_back(bitmap.pix(row, column));
        }
        return pixels;
    }

  private:
    std::unique_ptr<video::Memory> memory_;
    std::vector<std::uint8_t> bytes_;
    std::map<std::string, std::uint32_t, std::less<>> labels_;
    video::GraphicsSpace graphics_;
};

struct DecodeCase {
    const char* frame;
    std::uint8_t flips;  // objhard bits
    bool shadow;         // with the arcade's shadow offset under it
};

// "craft_spin_3_FlipV_FlipH": the frame, then its flips and its shadow.
std::string DecodeName(const DecodeCase& c) {
    std::string name = c.frame;
    // GoogleTest allows only letters, digits and underscores in the name of a parameterised test,
    // so the dots have to go. Flips and shadow are added because the names must also differ, and
    // the plain craft occurs several times.
    std::replace(name.begin(), name.end(), '.', '_');
    if (c.flips & arcade::objhard::kFlipV) name += "_FlipV";
    if (c.flips & arcade::objhard::kFlipH) name += "_FlipH";
    if (c.shadow) name += "_Shadow";
    return name;
}

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << DecodeName(c); }

class SpriteDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// The frame drawn by the arcade's own object and renderer code is the quantised picture turned onto
// its side: image row = playfield x = the picture's column, image column = playfield y = its rows from
// the bottom. An object flip mirrors it about the origin.
TEST_P(SpriteDecodeTest, CellsDrawTheQuantisedPicture) {
    const DecodeCase& c = GetParam();
    const Product& p = Fixture();
    const PackedFrame& frame = FrameNamed(p, c.frame);
    constexpr int kX = 112, kY = 160;
    constexpr int kShadowV = 5, kShadowH = -7;
    ArcadeScreen screen(p);
    if (c.shadow) {
        arcade::ShadowSize = arcade::kZoomOne;
        arcade::ShadowLengthV = kShadowV;
        arcade::ShadowLengthH = kShadowH;
        // All 16 pens of the shadow palette, entries 768 to 783, get one colour, so the shadow is
        // a flat shape whichever pens the frame uses.
        for (int pen = 0; pen < 16; ++pen)
            screen.memory().setColour(16 * kShadowPalette + pen, kShadowColour);
    }
    const std::vector<std::uint32_t> drawn = screen.show(c.frame, kX, kY, c.flips);

    // The frame carries a palette number, not a name, so the colours are looked up by number. The
    // list has no entry for pen 0, which is transparent: pen 1 is colours[0].
    std::vector<Rgb> colours;
    for (const PackedPalette& palette : p.palettes) {
        if (palette.decl.number == frame.palette) colours = palette.colours;
    }
    std::vector<std::uint32_t> expected(drawn.size(), 0);
    const PenPicture& pens = frame.pens;
    // Paints the frame's pens into the expected picture, moved by an offset. A colour of 0 means
    // that each pen takes its own colour, any other value paints all of them alike. The assertion
    // inside leaves this lambda only, and the test goes on to compare.
    const auto place = [&](int offsetV, int offsetH, std::uint32_t colour, const std::vector<Rgb>*) {
        for (int r = 0; r < pens.height; ++r) {
            for (int col = 0; col < pens.width; ++col) {
                const std::uint8_t pen = pens.at(col, r);
                if (pen == 0) continue;
                // A pen two columns right of the origin has v = 2 and lands in row 112 + 2 = 114.
                // The picture row just above the origin has h = 0 and lands in column 160; rows
                // higher up go to larger columns.
                int v = col - pens.originX;    // playfield x from the origin
                int h = pens.originY - 1 - r;  // playfield y from the origin
                // The mirror line runs between pixels -1 and 0, so 0 becomes -1 and 2 becomes -3,
                // which is row 109 instead of 114. A plain -v would be one pixel off.
                if (c.flips & arcade::objhard::kFlipV) v = -1 - v;
                if (c.flips & arcade::objhard::kFlipH) h = -1 - h;
                const int row = kX + v + offsetV, column = kY + h + offsetH;
                ASSERT_TRUE(row >= 0 && row < video::kScreenHeight && column >= 0 &&
                            column < video::kScreenWidth);
                expected[static_cast<std::size_t>(row) * video::kScreenWidth + column] =
                    colour != 0 ? colour : Word(colours[pen - 1]);
            }
        }
    };
    // The shadow goes first so that the frame covers it where the two overlap, as on the screen.
    if (c.shadow) place(kShadowV, kShadowH, kShadowColour, nullptr);
    place(0, 0, 0, &colours);

    int wrong = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if ((drawn[i] & 0xFFFFFF) == expected[i]) continue;
        // Only the first five wrong pixels are described, as one shifted frame can give thousands;
        // the total is still counted and checked at the end.
        if (++wrong <= 5)
            ADD_FAILURE() << "row " << i / video::kScreenWidth << " column " << i % video::kScreenWidth
                          << ": drawn " << std::hex << drawn[i] << ", expected " << expected[i];
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, SpriteDecodeTest,
                         ::testing::Values(DecodeCase{"craft", 0, false},
                                           DecodeCase{"craft", arcade::objhard::kFlipV, false},
                                           DecodeCase{"craft", arcade::objhard::kFlipH, false},
                                           DecodeCase{"craft", 0, true}, DecodeCase{"craft.bank.0", 0, false},
                                           DecodeCase{"craft.spin.3", arcade::objhard::kFlips, false},
                                           DecodeCase{"gem", 0, false},
                                           DecodeCase{"gem.wide.0", arcade::objhard::kFlipH, false},
                                           DecodeCase{"beam", arcade::objhard::kFlipV, false}),
                         [](const auto& param) { return DecodeName(param.param); });

TEST(SpritePackTest, FramesKeepTheirDrawingsLook) {
    // Each frame stays close to its drawing: the craft keeps its outline, the turn's middle frame is
    // the drawing itself, and a long beam takes more than one cell.
    const Product& p = Fixture();
    // The series has to pass through the unturned drawing: its middle frame must match the plain
    // frame pen for pen, not just roughly.
    EXPECT_EQ(FrameNamed(p, "craft.bank.2").pens.pens, FrameNamed(p, "craft").pens.pens);
    EXPECT_LT(FrameNamed(p, "craft.bank.0").pens.width, FrameNamed(p, "craft").pens.width);
    EXPECT_GT(FrameNamed(p, "beam").cells.size(), 1u);
    EXPECT_EQ(FrameNamed(p, "craft").cells.size(), 1u);
    // Pen 0 is transparent and takes no colour, which leaves 15 of 16 pens, or 255 of 256 in a
    // wide palette.
    for (const PackedPalette& palette : p.palettes)
        EXPECT_LE(palette.colours.size(), palette.decl.wide ? 255u : 15u) << palette.decl.name;
}

TEST(SpritePackTest, OriginIsTheDrawingPointTheGamePlaces) {
    // The beam's outline starts at x 129 on the canvas: with the origin there, the picture's first
    // drawn column is the origin's, and nothing lies left of it.
    Scratch scratch("origin");
    const auto manifest = scratch.write(
        "o.sprites", "drawing craft.svg\npalette beam 19\nframe beam palette beam origin 129 150\n");
    const Product p = Pack(FixtureOptions({manifest}));
    const PenPicture& pens = p.frames.at(0).pens;
    // Three heights, 200 rows apart from first to last, show that the edge runs straight along the
    // origin's column; one point could match by chance.
    for (int dy : {-100, 0, 100}) {
        EXPECT_NE(pens.at(pens.originX, pens.originY + dy), 0) << dy;
        EXPECT_EQ(pens.at(pens.originX - 1, pens.originY + dy), 0) << dy;
    }
}

TEST(SpritePackTest, EqualTilesAreStoredOnce) {
    // The copy of the gem draws the same pixels, so it takes the gem's tiles and adds none.
    const Product& p = Fixture();
    const PackedFrame& gem = FrameNamed(p, "gem");
    const PackedFrame& copy = FrameNamed(p, "gem.copy");
    ASSERT_EQ(copy.pens.pens, gem.pens.pens);
    ASSERT_EQ(copy.cells.size(), gem.cells.size());
    // The tile numbers must agree cell by cell. Equal pictures alone would also pass if the tiles
    // had been stored twice.
    for (std::size_t i = 0; i < gem.cells.size(); ++i) EXPECT_EQ(copy.cells[i].tile, gem.cells[i].tile);

    // The fixture holds other frames too, so the size is checked on a manifest with nothing but
    // the two gems.
    Scratch scratch("shared");
    const auto two = scratch.write(
        "two.sprites",
        "drawing craft.svg\npalette gem 18\nframe gem palette gem\nframe gem.copy palette gem\n");
    const Product both = Pack(FixtureOptions({two}));
    std::size_t tiles = 0;
    // A cell covers rows * columns tiles of 128 bytes. Only the first frame is counted: if it came
    // to 4 tiles, the image would have to be 512 bytes, not 1024. This also needs the gem to have
    // no two equal tiles of its own.
    for (const Cell& c : both.frames[0].cells) tiles += static_cast<std::size_t>(c.rows * c.columns);
    EXPECT_EQ(both.image.size(), tiles * 128);
}

TEST(SpritePackTest, SameSourcesGiveTheSameBytes) {
    // Packs a second time in the same process, so results that hang on leftover state or on the
    // order of addresses in memory would show up as a difference.
    const Product again = Pack(FixtureOptions());
    EXPECT_EQ(again.image, Fixture().image);
    EXPECT_EQ(again.cells, Fixture().cells);
    EXPECT_EQ(again.data, Fixture().data);
}

TEST(SpritePackTest, LoaderCopiesWholeBlocksAndSkipsOtherImagesPalettes) {
    Scratch scratch("loader");
    std::string text = "drawing craft.svg\n";
    // Numbers 0 to 15 fill a whole block of 16, and so does the 8-bit palette at 64. Numbers 16
    // and 48 each stand alone in their block, which is the other case the loader has to handle.
    for (int n = 0; n < 16; ++n) text += "palette p" + std::to_string(n) + " " + std::to_string(n) + "\n";
    text += "palette flash 16 fill #ffffff\npalette shadow 48 fill #202020\npalette w 64 depth 8\n";
    const Product p = Pack(FixtureOptions({scratch.write("all.sprites", text)}));
    // A full block is set by one command from its first palette. A block with gaps goes through a
    // table of addresses, in which a zero follows the one palette that is there.
    EXPECT_NE(p.data.find("    PltSetCode palno.p0, pal.p0\n"), std::string::npos) << p.data;
    EXPECT_NE(p.data.find("    PltSetCode palno.w, pal.w\n"), std::string::npos) << p.data;
    EXPECT_NE(p.data.find("    PltBlockSetCode palno.flash, palettes.test.16\n"), std::string::npos)
        << p.data;
    EXPECT_NE(p.data.find("palettes.test.48:\n    address pal.shadow\n    long 0\n"), std::string::npos)
        << p.data;
    // A fill palette gives every pen its colour.
    ArcadeScreen screen(p);
    const arcade::PaletteColours flash = arcade::colours::PaletteAt(screen.label("pal.flash"));
    EXPECT_EQ(flash[0], 0u);
    for (std::size_t pen = 1; pen < flash.size(); ++pen) EXPECT_EQ(flash[pen], 0xFFFFFFu);
}

struct ErrorCase {
    const char* what;
    const char* manifest;  // after "drawing craft.svg" on line 1
    int line;
    const char* message;  // part of the message
    std::uint32_t end = kBaseEnd;
    std::vector<PaletteRange> palettes = {};
    // Without this GoogleTest would print the case as raw bytes when it fails.
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }
};

class SpriteErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SpriteErrorTest, StopsAtTheLine) {
    const ErrorCase& c = GetParam();
    Scratch scratch("error");
    const auto manifest = scratch.write("bad.sprites", std::string("drawing craft.svg\n") + c.manifest);
    Options options = FixtureOptions({manifest});
    options.end = c.end;
    options.palettes = c.palettes;
    try {
        // Pack has to throw here; returning normally reaches FAIL. Just SourceError is caught, so
        // an exception of another type also fails the test.
        Pack(options);
        FAIL() << "no error";
    } catch (const SourceError& e) {
        EXPECT_EQ(e.file(), manifest.string());
        EXPECT_EQ(e.line(), c.line);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, SpriteErrorTest,
    ::testing::Values(
        ErrorCase{"unknown element", "palette a 17\n\nframe wing palette a\n", 4,
                  "craft.svg has no element 'wing'"},
        ErrorCase{"element without ink", "palette a 17\nframe hull palette a\n", 3,
                  "element 'hull' draws nothing"},
        ErrorCase{"number twice", "palette a 17\npalette b 17\n", 3, "palette number 17 is used twice"},
        ErrorCase{"block overlaps", "palette a 33\npalette w 32 depth 8\n", 3,
                  "palette number 33 is used twice"},
        ErrorCase{"number too large", "palette a 256\n", 2, "outside 0-255"},
        ErrorCase{"not this image's",
                  "palette a 17\n",
                  2,
                  "not one of the test image's palettes (33-47, 49-63)",
                  kBaseEnd,
                  {{33, 47}, {49, 63}}},
        ErrorCase{"too many colours", "palette a 17 colours 16\n", 2, "room for 15 colours"},
        ErrorCase{"block not aligned", "palette w 40 depth 8\n", 2, "multiple of 16"},
        ErrorCase{"unknown palette", "frame gem palette b\n", 2, "unknown palette b"},
        ErrorCase{"depth mismatch", "palette a 17\nframe gem palette a depth 8\n", 3, "not a 8-bit palette"},
        ErrorCase{"unknown option", "palette a 17\nframe gem palette a glow\n", 3,
                  "unknown frame option 'glow'"},
        ErrorCase{"unknown statement", "sprite gem\n", 2, "unknown statement 'sprite'"},
        ErrorCase{"series without palette", "series g from gem rule spin count 4\n", 2, "names no palette"},
        ErrorCase{"image too large", "palette a 17\nframe gem palette a\nframe craft palette a\n", 4,
                  "image is too large", 0x200}),
    [](const ::testing::TestParamInfo<ErrorCase>& param_info) {
        // "not this image's" becomes "not_this_image_s". Two descriptions that differ only in
        // spaces or marks would end up with the same name, which GoogleTest rejects.
        std::string name = param_info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(SpriteCommandTest, AMistakeLeavesTheLastGoodOutputs) {
    Scratch scratch("command");
    const auto manifest =
        scratch.write("m.sprites", "drawing craft.svg\npalette a 17\nframe gem palette a\n");
    const std::string image = (scratch.dir() / "out" / "Test.img").string();
    const std::string cells = (scratch.dir() / "gen" / "test.cells.s").string();
    const std::string data = (scratch.dir() / "gen" / "test.data.s").string();
    // The arguments are views, so each string has to live in a variable for as long as the list is
    // used; a view of a temporary manifest.string() would dangle.
    const std::string manifestPath = manifest.string();
    const std::vector<std::string_view> args{"--image",    "test",        "--base",    "0",           "--end",
                                             "0x34A100",   "--out-image", image,       "--out-cells", cells,
                                             "--out-data", data,          manifestPath};
    // Neither "out" nor "gen" exists yet, so the command has to create the folders of its outputs.
    // Its results are 0 for success, 1 for a mistake in a manifest and 2 for bad arguments.
    ASSERT_EQ(RunSprites(args), 0);
    const auto written = std::filesystem::file_size(image);
    EXPECT_GT(written, 0u);
    // The good gem stays and a frame with an unknown element follows it, so the command fails
    // after part of the manifest has already been accepted.
    scratch.write("m.sprites",
                  "drawing craft.svg\npalette a 17\nframe gem palette a\nframe nothing palette a\n");
    EXPECT_EQ(RunSprites(args), 1);
    EXPECT_EQ(std::filesystem::file_size(image), written);

    const std::vector<std::string_view> bad{"--image", "test", "--bogus", "1"};
    EXPECT_EQ(RunSprites(bad), 2);
}

}  // namespace
}  // namespace pack::sprites
