// The system content of the data image, assembled from assets/system with stand-ins for the names other
// parts of the package define (the sprite packer's patterns and palette loader, the planes' records and
// tuning): the tables the game reads by number hold records of the right kind, the constants copied at
// boot make sense, and the select, intro and ending scripts run on the arcade without a report.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/bg.h"
#include "arcade/color.h"
#include "arcade/image.h"
#include "arcade/layout.h"
#include "arcade/text.h"
#include "arcade/vdc.h"
#include "game/boot.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/item.h"
#include "game/mode.h"
#include "game/seq/task.h"
#include "game/subanm.h"
#include "pack/asm/assembler.h"
#include "video/memory.h"

namespace game {
namespace {

using arcade::ImageAddress;

const std::filesystem::path kSystemSource =
    std::filesystem::path(HARVOND_SOURCE_DIR) / "assets/system/system.s";

constexpr ImageAddress kCellBytes = arcade::layout::cell::kBytes;
constexpr std::uint16_t kOneCell = 1u << arcade::layout::cell::kCountShift;

// Names the system sources take from other parts of the package, and what stands in for each.
enum class Foreign { Pattern, Palette, Subroutine, Constant };
struct ForeignPrefix {
    const char* prefix;
    Foreign kind;
};
// Both Pattern prefixes are also written out in PatternCount. A new pattern prefix has to be added
// there as well, or IsStandInCell takes the cell table for shorter than it is.
constexpr ForeignPrefix kForeign[] = {
    {"pat.", Foreign::Pattern},
    {"planes.", Foreign::Pattern},
    {"pal.", Foreign::Palette},
    {"load.", Foreign::Subroutine},
    {"tune.charge.step.", Foreign::Constant},
};
// Every foreign constant gets this one value, and the boot constants test expects it back from
// each charge step.
constexpr std::int64_t kStandInChargeStep = 40;
// Every pen of a stand-in palette, as palette RAM holds it (red in the low byte).
constexpr std::uint32_t kStandInColour = 0x302010;
// The same colour in the order the image stores it: bytes 0x10, 0x20, 0x30 and a zero. Palette RAM
// holds the first of them lowest, which gives 0x302010.
constexpr const char* kStandInColourWord = "0x10203000";

// The image: header, a cell table of one-cell stand-in patterns, the other stand-ins, the system sources,
// and the sequence header with the fields the system fills.
std::string ImageSource(const std::vector<std::string>& patterns, const std::vector<std::string>& palettes,
                        const std::vector<std::string>& subroutines,
                        const std::vector<std::string>& constants) {
    // The header is written by position: the pattern count at 0x1C, the address of the cells at
    // 0x30, and the cells themselves from 0x40 on. The count has to equal the number of cells
    // written next, so both come from the same list.
    std::string s =
        "image.start:\n org image.start + 0x1C\n word " + std::to_string(patterns.size()) +
        "\n org image.start + 0x30\n address standin.cells\n org image.start + 0x40\nstandin.cells:\n";
    // The cells follow each other without a gap. IsStandInCell relies on that, and on each record
    // being exactly kCellBytes long.
    for (const std::string& p : patterns)
        s += p + ":\n word 0, " + std::to_string(kOneCell) + ", 0, 0, 0, 0\n";
    for (const std::string& p : palettes) {
        s += p + ":\n";
        for (int pen = 0; pen < 16; ++pen) s += std::string(" long ") + kStandInColourWord + "\n";
    }
    for (const std::string& r : subroutines) s += r + ":\n RetCode\n";
    for (const std::string& c : constants)
        s += "const " + c + " = " + std::to_string(kStandInChargeStep) + "\n";
    s += "standin.ships:\n";
    for (int i = 0; i < static_cast<int>(arcade::layout::ship::kBytes / 2); ++i) s += " word 0\n";
    // All entries of the ship table share one record of zeros, so the table can be read at each
    // index without any real ship data.
    s += "standin.ship.table:\n";
    for (std::size_t i = 0; i < arcade::layout::kShipRecords; ++i) s += " address standin.ships\n";
    s += "include \"" + kSystemSource.generic_string() + "\"\n";
    // The order of these addresses is the header's layout, so a field is found by its place and
    // not by its name. The zeros are fields that get no table here. Moving anm.table, for example,
    // breaks the lookup through layout::seq::kAnmPtr.
    s += " org " + std::to_string(arcade::kSequencePtr) + R"(
        address 0, 0, screen.table, 0, 0, const.table, font.small.record, sysgraph.table, test.table
        address 0, 0, anm.table, standin.ship.table, standin.ship.table, font.large.cell
        word 0, 0, 0, 0
    )";
    return s;
}

// The name of an "undefined label 'NAME'" message.
std::optional<std::string> UndefinedName(const std::string& message) {
    // Relies on the assembler's exact wording: "undefined label 'pat.item.gold.0'" gives
    // pat.item.gold.0. Any other message, or one without the closing quote, gives nothing, and
    // Build then treats it as a real error.
    static constexpr std::string_view kUndefined = "undefined label '";
    const std::size_t at = message.find(kUndefined);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t first = at + kUndefined.size();
    const std::size_t end = message.find('\'', first);
    if (end == std::string::npos) return std::nullopt;
    return message.substr(first, end - first);
}

struct Built {
    std::vector<std::uint8_t> bytes;
    std::map<std::string, std::uint32_t, std::less<>> labels;
    std::set<std::string> foreign;
    std::string error;
};

// Assembles until every name the sources lack is a foreign one with its stand-in; any other missing name
// or mistake is the error.
Built Build() {
    std::vector<std::string> patterns, palettes, subroutines, constants;
    Built built;
    // Each failed pass names one missing label, so the image is assembled again for every foreign
    // name. The loop ends because a pass either adds a name not seen before or returns.
    for (;;) {
        const pack::AssembleResult r = pack::Assemble(ImageSource(patterns, palettes, subroutines, constants),
                                                      "test-image.s", arcade::kImageFirst);
        if (r.assembly) {
            built.bytes = r.assembly->bytes;
            built.labels = r.assembly->labels;
            return built;
        }
        const std::string text = r.error->Text();
        bool known = false;
        if (const std::optional<std::string> undefined = UndefinedName(text)) {
            const std::string& name = *undefined;
            for (const ForeignPrefix& f : kForeign) {
                if (name.rfind(f.prefix, 0) != 0 || built.foreign.count(name)) continue;
                known = true;
                built.foreign.insert(name);
                switch (f.kind) {
                    case Foreign::Pattern:
                        patterns.push_back(name);
                        break;
                    case Foreign::Palette:
                        palettes.push_back(name);
                        break;
                    case Foreign::Subroutine:
                        subroutines.push_back(name);
                        break;
                    case Foreign::Constant:
                        constants.push_back(name);
                        break;
                }
                break;
            }
        }
        if (!known) {
            built.error = text;
            return built;
        }
    }
}

class SystemContent : public ::testing::Test {
  protected:
    // Assembling takes one pass per foreign name and a last one, so it is done once per suite and
    // not per test. SystemScripts inherits these functions and the one built_, so it builds its
    // own image after this suite has released the first.
    static void SetUpTestSuite() { built_ = std::make_unique<Built>(Build()); }
    static void TearDownTestSuite() { built_.reset(); }

    void SetUp() override {
        // A failed assertion here also keeps the test's body from running, so the tests can take
        // the labels and bytes for granted.
        ASSERT_TRUE(built_->error.empty()) << built_->error;
        // Each test works on its own copy, so whatever is written to it cannot reach the next test
        // through built_.
        image_ = built_->bytes;
        arcade::Image().attach(image_);
        // Installed before the start-up calls below, so that their reports are caught as well. The
        // lambda holds this, which is why TearDown has to take it out before the fixture goes
        // away.
        arcade::SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back(std::string(where) + ": " + std::string(what));
        });
        arcade::ByteOrder();
        memory_ = std::make_unique<video::Memory>();
        arcade::AttachVideoMemory(memory_.get());
        pool_ = std::make_unique<arcade::ActvPool>();
        // A global that points into this fixture, like the video memory above. Both need to be in
        // place before the start-up calls that follow.
        arcade::ActvBlank = pool_.get();
        arcade::ActvInit();
        arcade::AnmObjInit();
        arcade::CycleInit();
        arcade::BgManInit();
        SubAnmInit();
        SeqInit();
        DataAddressInit();
        GameDataInit();
        StageEnd = 0;
    }
    void TearDown() override {
        // Runs before the members are destroyed: once it is done, the observer, the task pool and
        // the video memory are no longer reachable through globals.
        arcade::SetAssertObserver({});
        arcade::NowActv = nullptr;
        arcade::ActvBlank = nullptr;
        arcade::AttachVideoMemory(nullptr);
        arcade::Image().detach();
    }

    static ImageAddress Label(const std::string& name) {
        const auto found = built_->labels.find(name);
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. A
        // missing label therefore fails the test but goes on with address 0.
        EXPECT_NE(found, built_->labels.end()) << name;
        return found != built_->labels.end() ? found->second : 0;
    }
    static bool IsStandInCell(ImageAddress a) {
        const ImageAddress first = Label("standin.cells");
        const ImageAddress end = first + kCellBytes * static_cast<ImageAddress>(PatternCount());
        // Being inside the table is not enough: the address must also be the start of a record, so
        // a pointer into the middle of a cell is refused.
        return a >= first && a < end && (a - first) % kCellBytes == 0;
    }
    // foreign is a set, so each name counts once, just as Build wrote one cell for each.
    static std::size_t PatternCount() {
        std::size_t n = 0;
        for (const std::string& f : built_->foreign)
            n += f.rfind("pat.", 0) == 0 || f.rfind("planes.", 0) == 0;
        return n;
    }

    static std::unique_ptr<Built> built_;
    std::vector<std::uint8_t> image_;
    std::unique_ptr<video::Memory> memory_;
    std::unique_ptr<arcade::ActvPool> pool_;
    std::vector<std::string> reports_;
};
std::unique_ptr<Built> SystemContent::built_;

// Only names other parts of the package define may be missing; each foreign pattern the tables name
// stands for one frame of a drawing.
TEST_F(SystemContent, AssemblesWithOnlyForeignNamesMissing) {
    EXPECT_TRUE(built_->error.empty()) << built_->error;
    // Checks that the start-up calls of SetUp made no report. front() is evaluated only when the
    // check fails, and then there is a report to show.
    EXPECT_TRUE(reports_.empty()) << reports_.front();
}

struct PictureEntry {
    int entry;
    const char* pattern;  // the label it must name
};
constexpr PictureEntry kPictureEntries[] = {
    {sysgraph::kBootPattern, "pat.system.boot"},
    {sysgraph::kBulletSprite0, "pat.bullet.small.0"},
    {sysgraph::kBulletSprite1, "pat.bullet.needle.0"},
    {sysgraph::kBulletSprite2, "pat.bullet.orb.0"},
    {sysgraph::kGoldPicture, "pat.item.gold.0"},
    {sysgraph::kPowerUpPicture, "pat.item.power.0"},
    {sysgraph::kJiki1SubShot, "planes.subshot.32"},
    {sysgraph::kJiki1SubShotAngle, "planes.subshot.33"},
    {sysgraph::kJiki2SubShot, "planes.subshot.34"},
    {sysgraph::kJiki4SubShot, "planes.subshot.46"},
    {sysgraph::kJiki5SubShot, "planes.subshot.47"},
    {sysgraph::kJiki0SubShot, "planes.subshot.48"},
    {sysgraph::kPortraits + 0, "planes.portrait.1"},
    {sysgraph::kPortraits + 5, "planes.portrait.6"},
    {sysgraph::kIcons, "planes.icon.1"},
};

TEST_F(SystemContent, PictureAndPlaneEntriesNameTheirFrames) {
    for (const PictureEntry& e : kPictureEntries) {
        EXPECT_EQ(SysGraphEntry(e.entry), Label(e.pattern)) << "entry " << e.entry;
        // The planes.* labels are compared by address only. For the pat.* ones the address must
        // also be a whole record of the cell table.
        if (std::string(e.pattern).rfind("pat.", 0) == 0) {
            EXPECT_TRUE(IsStandInCell(SysGraphEntry(e.entry))) << "entry " << e.entry;
        }
    }
    EXPECT_EQ(SysGraphEntry(sysgraph::kSelectScript), Label("select.script"));
}

TEST_F(SystemContent, BulletHitBoxesAttackAroundTheBullet) {
    const arcade::DataImage& image = arcade::Image();
    for (int entry : {sysgraph::kBulletHitBox0, sysgraph::kBulletHitBox1, sysgraph::kBulletHitBox2}) {
        const ImageAddress box = SysGraphEntry(entry);
        // Stops at an empty entry, since the reads below would otherwise take their bytes from
        // address 0 onwards.
        ASSERT_NE(box, 0u) << entry;
        EXPECT_EQ(image.u8(box + hitareadt::kFlags), hitflag::kAttacker) << entry;
        EXPECT_EQ(image.u8(box + hitareadt::kCount), 1) << entry;
        const int width = image.u8(box + hitareadt::kWidth);
        const int height = image.u8(box + hitareadt::kHeight);
        // Centred on the bullet, and smaller than its 16-pixel sprite.
        EXPECT_EQ(image.bes16(box + hitareadt::kOffsetX), -width / 2) << entry;
        EXPECT_EQ(image.bes16(box + hitareadt::kOffsetY), -height / 2) << entry;
        EXPECT_GT(width, 0);
        EXPECT_LT(height, 16);
    }
}

TEST_F(SystemContent, DropRecordsAreTakableItemsOfTheirKind) {
    const arcade::DataImage& image = arcade::Image();
    const std::pair<int, int> drops[] = {{sysgraph::kPowerUpItem, kItemPowerUp},
                                         {sysgraph::kBombItem, kItemBomb}};
    for (const auto& [entry, kind] : drops) {
        const ImageAddress record = SysGraphEntry(entry);
        ASSERT_NE(record, 0u) << entry;
        EXPECT_EQ(image.be16(record + itemdt::kKind), kind);
        EXPECT_GT(image.bes32(record + itemdt::kSpeed), 0);
        const ImageAddress box = image.pointerAt(record + itemdt::kHitBox);
        // The whole flag byte is compared, so kContact must be the only flag set. The bullets'
        // boxes carry kAttacker in the same byte.
        EXPECT_EQ(image.u8(box + hitareadt::kFlags), hitflag::kContact);
        EXPECT_EQ(image.u8(box + hitareadt::kCount), 1);
    }
}

TEST_F(SystemContent, ShipDebrisListEndsAndNamesKnownPieces) {
    const arcade::DataImage& image = arcade::Image();
    ImageAddress entry = SysGraphEntry(sysgraph::kShipDebris);
    int pieces = 0;
    // A null piece pointer ends the list. The limit of 64 keeps a list without that end from being
    // read on and on.
    for (; image.pointerAt(entry + debris::kPiece) != 0 && pieces < 64;
         entry += debris::kEntryBytes, ++pieces) {
        const ImageAddress piece = image.pointerAt(entry + debris::kPiece);
        // The checks hold for every piece in the list: a known type, and a period and a speed
        // above zero.
        EXPECT_LT(image.u8(piece + debris::kPieceType), debris::kPieceTypes);
        EXPECT_GT(image.bes16(piece + debris::kPiecePeriod), 0);
        EXPECT_GT(image.bes16(piece + debris::kPieceSpeed), 0);
    }
    EXPECT_GT(pieces, 4);
    // Reaching 64 means that the loop stopped at its limit and not at a null pointer.
    EXPECT_LT(pieces, 64) << "the list has no end";
}

TEST_F(SystemContent, ItemColourCycleEndsWithItsMarkedColour) {
    const ImageAddress list = SysGraphEntry(sysgraph::kStageColourCycle);
    ASSERT_NE(list, 0u);
    int colours = 1;
    // Each colour takes four bytes and the last of them is zero until the final colour. With marks
    // 0, 0, 1 the loop reads offsets 3, 7 and 11 and stops with colours = 3. Counting starts at 1
    // because the marked colour belongs to the cycle.
    while (arcade::Image().u8(list + 4 * static_cast<ImageAddress>(colours - 1) + 3) == 0 && colours < 64)
        ++colours;
    EXPECT_GT(colours, 2);
    EXPECT_LT(colours, 64);
}

// Every word of the animation table the sub-animations start from is one of the system's frames.
TEST_F(SystemContent, AnimationWordsTheGameUsesArePatterns) {
    // These are indices into the table, not addresses. An animation that starts from a new word
    // needs that word added here, or its entry goes unchecked.
    const int used[] = {0,   15,  30,  46,  58,  76,  77,  88,  96,  104, 112, 120, 128, 136, 144, 152, 160,
                        168, 178, 188, 190, 192, 194, 196, 198, 200, 202, 204, 218, 238, 239, 240, 241, 242};
    const ImageAddress table = arcade::layout::SequenceTable(arcade::layout::seq::kAnmPtr);
    // Shows first that the header leads to the right table; otherwise each check below would read
    // unrelated words.
    ASSERT_EQ(table, Label("anm.table"));
    // Entries are four bytes long, so word 30 is read at offset 120.
    for (int word : used) EXPECT_TRUE(IsStandInCell(arcade::Image().pointerAt(table + 4 * word))) << word;
}

TEST_F(SystemContent, BootConstantsAreTheOnesTheGameNeeds) {
    // Each bullet kind speeds up with the rank, in each loop, and the second loop is faster.
    for (std::size_t kind = 0; kind < 3; ++kind) {
        for (std::size_t rank = 1; rank < 8; ++rank)
            EXPECT_GT(FireAccel[kind * 8 + rank], FireAccel[kind * 8 + rank - 1]);
        // Factors are 16.16 fixed point with 0x10000 as 1.0, so even the lowest rank must be
        // faster than the plain speed. The table holds eight ranks per kind: kind 2, rank 3 is
        // entry 19.
        EXPECT_GT(FireAccel[kind * 8], arcade::Fixed{0x10000});
    }
    EXPECT_GT(FireSpeedLimit, arcade::Fixed{2 << 16});
    EXPECT_GT(DefenseDecTime, 0);
    EXPECT_EQ(Defense[0], 1024);
    // Neighbouring steps may be equal, but none may rise above the one before it. Starting from
    // 1024, the table can therefore only stay level or fall.
    for (std::size_t i = 1; i < kDefenseSteps; ++i) EXPECT_LE(Defense[i], Defense[i - 1]);
    EXPECT_GT(Defense[kDefenseSteps - 1], 0) << "a machine must stay destructible";
    // Each row must lie strictly between 0 and 320, so neither limit is allowed.
    for (std::int16_t row : ItemMovePoint) {
        EXPECT_GT(row, 0);
        EXPECT_LT(row, 320);
    }
    // The charge steps are the planes' tuning, word 8 + 3 (character - 1) + (level - 1).
    for (int w = constword::kChargeStep1; w < constword::kChargeStep1 + 18; ++w)
        EXPECT_EQ(ConstWord(w), kStandInChargeStep) << w;
    EXPECT_GT(ConstWord(constword::kInvincibility), 0);
}

class SystemScripts : public SystemContent {
  protected:
    // Only creates the task: its script first runs with the next pass over the activities. A test
    // can therefore still write the task's work variables after this returns.
    arcade::Actv* Start(const std::string& label) {
        arcade::Actv* task = SequenceAwake(kSeqPlain, Label(label));
        EXPECT_NE(task, nullptr) << label;
        return task;
    }
    // Frames until the task has ended (at most limit).
    int RunWhileAlive(arcade::Actv* task, int limit) {
        // A handle and not the pointer, because a place in the pool can be taken by another task
        // once this one has ended. Resolve gives null as soon as the task it was made for is gone.
        const arcade::ActvHandle handle = arcade::HandleOf(task);
        int frames = 0;
        while (arcade::Resolve(handle) != nullptr && frames < limit) {
            WaitDisplayFrame();
            ++frames;
        }
        // A result equal to limit means that the task had not ended in time, which callers have to
        // check for.
        return frames;
    }
    // The texts that the scripts print this frame (run only the activities, then free the texts).
    std::vector<ImageAddress> PrintedTexts() {
        // This is one more step of the scripts, so the texts are those of the frame after the last
        // WaitDisplayFrame.
        arcade::ActvManager();
        std::vector<ImageAddress> texts;
        // Texts in use lie above StrBlankPtr, up to the end of BufBlank. Each holds the address of
        // its data in the image, so it can be compared with a label.
        for (int p = arcade::StrBlankPtr + 1; p < arcade::kAnmObjCount; ++p)
            texts.push_back(arcade::AnmObjBuf[arcade::BufBlank[static_cast<std::size_t>(p)]].data);
        // Frees them again, so that a second call does not return the same texts twice.
        arcade::StringValueInawake();
        return texts;
    }
    std::uint32_t Colour(int palette, int pen) {
        return memory_->colour(static_cast<std::size_t>(palette) * video::kColoursPerPalette +
                               static_cast<std::size_t>(pen));
    }
};

TEST_F(SystemScripts, SelectLoadsTheFixedPalettesAndShowsItsTitle) {
    // A marker colour for the banks next to the ones the script loads: 34 and 36 lie around 35, 76
    // and 78 around 77. If a load ran over into its neighbour, the marker would be gone.
    constexpr int kUntouched = 0x123456;
    for (int palette : {17, 34, 36, 76, 78})
        memory_->setColour(palette * video::kColoursPerPalette + 1, kUntouched);
    Start("select.script");
    WaitDisplayFrame();
    WaitDisplayFrame();
    EXPECT_EQ(Colour(16, 1), 0xFFFFFFu) << "flash";
    // Only the low byte, the red, is compared here; the other two colours of this bank are left
    // open.
    EXPECT_EQ(Colour(32, 1) & 0xFF, 0x5Au) << "blink";
    EXPECT_EQ(Colour(48, 1), 0x241410u) << "shadow";
    EXPECT_EQ(Colour(35, 1), kStandInColour) << "the debris bank";
    EXPECT_EQ(Colour(77, 1), kStandInColour) << "the erase-flash bank";
    for (int palette : {17, 34, 36, 76, 78})
        EXPECT_EQ(Colour(palette, 1), static_cast<std::uint32_t>(kUntouched)) << "palette " << palette;
    const std::vector<ImageAddress> texts = PrintedTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), Label("txt.select.launch")), texts.end());
    EXPECT_TRUE(reports_.empty()) << reports_.front();
}

TEST_F(SystemScripts, IntroShowsEachLayoutsNumberAndName) {
    constexpr std::size_t kLayoutWord = 22;
    for (int layout = 0; layout < 8; ++layout) {
        // Removes the intro of the layout before, so that its texts cannot answer for this one.
        arcade::RemoveAllProcess();
        arcade::Actv* intro = Start("stage.intro");
        // Has to be written before the first frame, as the script picks its number and name by it.
        // Layout 3 must then show intro.number.3 and intro.name.3.
        TaskOf(*intro).LocalWork[kLayoutWord] = layout;
        for (int f = 0; f < 3; ++f) WaitDisplayFrame();
        const std::vector<ImageAddress> texts = PrintedTexts();
        const std::string n = std::to_string(layout);
        EXPECT_NE(std::find(texts.begin(), texts.end(), Label("intro.number." + n)), texts.end()) << layout;
        EXPECT_NE(std::find(texts.begin(), texts.end(), Label("intro.name." + n)), texts.end()) << layout;
    }
    EXPECT_TRUE(reports_.empty()) << reports_.front();
}

// The ending machine waits for the script's StageEnd; every page is shown before it.
TEST_F(SystemScripts, EndingsRunTheirPagesAndEndTheStage) {
    for (const char* script : {"ending.script", "final.ending.script"}) {
        arcade::RemoveAllProcess();
        // The first ending leaves StageEnd set, so without this the second script would pass
        // without setting it.
        StageEnd = 0;
        arcade::Actv* ending = Start(script);
        const int frames = RunWhileAlive(ending, 20000);
        EXPECT_NE(StageEnd, 0) << script;
        // The lower limit catches a script that skips its pages; the upper one shows that the task
        // ended by itself and not because the frames ran out.
        EXPECT_GT(frames, 600) << script;
        EXPECT_LT(frames, 20000) << script;
    }
    EXPECT_TRUE(reports_.empty()) << reports_.front();
}

}  // namespace
}  // namespace game
