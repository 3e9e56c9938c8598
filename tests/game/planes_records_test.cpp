// The planes' sources as the game reads them. The sources are assembled together with a stand-in for the
// generated pattern cells (one cell for every frame the planes' manifests declare, so a picture the
// records name but no manifest draws fails to assemble), then each plane is started and made to fire:
// every main-shot level, every sub-shot level, every charge level and its bomb, each run until it is over.
// The game must read all of it without one consistency report and hand every shot count back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/image.h"
#include "arcade/input.h"
#include "arcade/layout.h"
#include "arcade/vdc.h"
#include "game/fire.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/jiki.h"
#include "game/player.h"
#include "game/player_manager.h"
#include "game/seq/task.h"
#include "game/shot.h"
#include "game/subanm.h"
#include "pack/asm/assembler.h"
#include "ship_fixture.h"

namespace game {
namespace {

using arcade::ImageAddress;

const std::filesystem::path kPlanes = std::filesystem::path(HARVOND_SOURCE_DIR) / "assets/planes";
constexpr const char* kManifests[] = {"planes.sprites", "shots.sprites"};
constexpr const char* kStandIn = "gen/cells.s";
const std::vector<std::string> kNames{"ember", "quill", "anvil", "loom", "drift", "bellows"};

constexpr int kLevels = 5;
constexpr int kSubLevels = 4;
constexpr int kChargeLevels = 3;
constexpr int kChargeSpeedWords = 10;  // three windows of four, three apart
constexpr int kFramesToSettle = 600;   // long enough for the longest charge shot and every shot to leave

// Every frame name the manifests declare: "frame ID ..." and "series NAME ... count N ..."; with the
// length of each series.
std::vector<std::string> DeclaredFrames(std::map<std::string, int>* seriesLengths = nullptr) {
    std::vector<std::string> frames;
    for (const char* manifest : kManifests) {
        std::ifstream in(kPlanes / manifest);
        EXPECT_TRUE(in) << manifest;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line.substr(0, line.find('#')));
            std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
            if (w.size() >= 2 && w[0] == "frame") frames.push_back(w[1]);
            if (w.size() < 2 || w[0] != "series") continue;
            const auto count = std::find(w.begin(), w.end(), "count");
            EXPECT_NE(count, w.end()) << line;
            if (count == w.end() || count + 1 == w.end()) continue;
            const int n = std::stoi(*(count + 1));
            if (seriesLengths != nullptr) (*seriesLengths)[w[1]] = n;
            for (int k = 0; k < n; ++k) frames.push_back(w[1] + "." + std::to_string(k));
        }
    }
    return frames;
}

// One single-cell pattern per frame, as the sprite packer's cells file would give them.
std::string StandInCells(const std::vector<std::string>& frames) {
    std::string text = "const standin.patterns = " + std::to_string(frames.size()) + "\n";
    for (const std::string& f : frames)
        text += "pat." + f + ":\n    word 0xFFF8, 0x07F8 | 1 << 10, 0, 0, 0, 1\n";
    return text;
}

std::string ConstTable() {
    std::map<int, std::string> words;
    for (int c = 1; c <= kCharacters; ++c)
        for (int l = 1; l <= kChargeLevels; ++l)
            words[constword::kChargeStep1 + 3 * (c - 1) + l - 1] =
                "tune.charge.step." + std::to_string(c) + "." + std::to_string(l);
    words[constword::kDestroyChargeFactor] = "2";
    words[constword::kInvincibility] = "20";
    for (int w = constword::kChargeSpeeds; w < constword::kChargeSpeeds + kChargeSpeedWords; ++w)
        words[w] = "planes.fx";
    std::string text = "const.table:\n";
    for (int i = 0; i < static_cast<int>(arcade::layout::kConstWords); ++i)
        text += "    long " + (words.count(i) ? words[i] : std::string("0")) + "\n";
    return text;
}

std::string SysGraphTable() {
    std::map<int, std::string> entries;
    for (int n : {sysgraph::kJiki1SubShot, sysgraph::kJiki1SubShotAngle, sysgraph::kJiki2SubShot,
                  sysgraph::kJiki4SubShot, sysgraph::kJiki5SubShot, sysgraph::kJiki0SubShot})
        entries[n] = "planes.subshot." + std::to_string(n);
    for (int c = 1; c <= kCharacters; ++c)
        entries[sysgraph::kPortraits + c - 1] = "planes.portrait." + std::to_string(c);
    entries[sysgraph::kIcons] = "planes.icon.1";
    std::string text = "sysgraph.table:\n";
    for (int i = 0; i <= sysgraph::kStageColourCycle; ++i)
        text += "    address " + (entries.count(i) ? entries[i] : std::string("0")) + "\n";
    return text;
}

// The image: header, the stand-in cells, the planes, the two tables and the sequence header.
std::string MainSource() {
    namespace seq = arcade::layout::seq;
    const auto hex = [](std::uint32_t v) {
        std::ostringstream s;
        s << "0x" << std::hex << v;
        return s.str();
    };
    const std::string header = hex(arcade::kImageFirst);
    const std::string sequence = hex(arcade::kSequencePtr);
    std::string text;
    text += "org " + header + " + " + hex(arcade::layout::header::kPatternCount) + "\n";
    text += "    word standin.patterns\n";
    text += "org " + header + " + " + hex(arcade::layout::header::kPatternCells) + "\n";
    text += "    address cells\n";
    text += "org " + header + " + 0x100\ncells:\n    include \"" + std::string(kStandIn) + "\"\n";
    text += "include \"" + (kPlanes / "planes.s").generic_string() + "\"\n";
    text += ConstTable() + SysGraphTable();
    const auto field = [&](std::uint32_t offset, const std::string& label) {
        text += "org " + sequence + " + " + hex(offset) + "\n    address " + label + "\n";
    };
    field(seq::kConstTbl, "const.table");
    field(seq::kSysGraph, "sysgraph.table");
    field(seq::kJikiDt, "jiki.table");
    field(seq::kShotDt, "shot.table");
    return text;
}

class Planes : public shiptest::ShipWorld {
  protected:
    void SetUp() override {
        ShipWorld::SetUp();
        const std::string cells = StandInCells(DeclaredFrames());
        const pack::SourceReader reader =
            [&](const std::filesystem::path& path) -> std::optional<std::string> {
            if (path.generic_string() == kStandIn) return cells;
            return pack::ReadSourceFile(path);
        };
        const pack::AssembleResult result =
            pack::Assemble(MainSource(), "main.s", arcade::kImageFirst, reader);
        ASSERT_FALSE(result.error) << result.error->Text();
        labels_ = result.assembly->labels;
        image_ = result.assembly->bytes;
        arcade::Image().attach(image_);
        arcade::ByteOrder();
        DataAddressInit();
        HitManagerInit();
        ShotManagerInit();
        FireManagerInit();
        SeqInit();
        SubAnmInit();
        PlayerStartupInit();
        reports_.clear();
    }

    ImageAddress Label(const std::string& name) const {
        const auto found = labels_.find(name);
        EXPECT_NE(found, labels_.end()) << name;
        return found == labels_.end() ? 0 : found->second;
    }

    // One play frame of the parts that carry the players' shots.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            arcade::NowFrame = static_cast<std::uint16_t>(SystemTimer & 1u);
            arcade::ActvManager();
            PlayerManager();
            arcade::AnmObjManager();
            SubAnmManager();
            ShotManager();
            HitManager();
            arcade::PriorityManager();
            arcade::Atb_Cnt = kClipEntries;
            ++SystemTimer;
        }
    }

    // Frames until no shot and no script task is left, at most kFramesToSettle; true when settled.
    bool Settle() {
        for (int i = 0; i < kFramesToSettle; ++i) {
            if (ShotBlankPtr == 0 && ScriptTasks() == 0) return true;
            Frame();
        }
        return false;
    }

    static int ScriptTasks() { return arcade::ActvCnt; }

    // A plane in play, out of harm's way and free to fire, at the given levels.
    _player& Flying(int c, int main, int sub) {
        _player& p = InPlay(0, c, 112, 80);
        p.mainShotLevel = static_cast<std::int16_t>(main);
        p.subShotLevel = static_cast<std::int16_t>(sub);
        p.invincibility = 1000;
        return p;
    }

    std::map<std::string, std::uint32_t, std::less<>> labels_;
    static constexpr std::int16_t kClipEntries = 2;

  private:
    std::vector<std::uint8_t> image_;
};

int Live(ShotKind kind) {
    int n = 0;
    for (int i = 0; i < ShotBlankPtr; ++i)
        if (ShotBuf[static_cast<std::size_t>(ShotBuf[static_cast<std::size_t>(i)].index)].kind == kind) ++n;
    return n;
}

// The aura animations of the game by character: the last build-up frame by charge level, and the number
// of loop frames.
struct AuraUse {
    std::array<int, kChargeLevels> lastBuildUp;
    int loopFrames;
};
constexpr std::array<AuraUse, kCharacters> kAuraUse{{
    {{7, 10, 8}, 4},
    {{1, 1, 1}, 4},
    {{5, 5, 5}, 4},
    {{5, 5, 5}, 2},
    {{2, 2, 2}, 4},
    {{4, 4, 5}, 2},
}};

// Each aura picture a record names starts a run of frames of one series that lasts as long as the game
// animates it.
TEST_F(Planes, AuraAnimationsStayInsideTheirSeries) {
    std::map<std::string, int> lengths;
    DeclaredFrames(&lengths);
    std::map<ImageAddress, std::string> patterns;
    for (const auto& [name, address] : labels_)
        if (name.starts_with("pat.")) patterns[address] = name.substr(4);
    const auto check = [&](ImageAddress picture, int lastFrame, const std::string& what) {
        const std::string frame = patterns.count(picture) ? patterns[picture] : "";
        const std::size_t dot = frame.rfind('.');
        ASSERT_NE(dot, std::string::npos) << what << " names no pattern";
        const std::string series = frame.substr(0, dot);
        ASSERT_TRUE(lengths.count(series)) << what << ": " << frame << " is not in a series";
        EXPECT_LT(std::stoi(frame.substr(dot + 1)) + lastFrame, lengths[series]) << what << ": " << frame;
    };
    for (int c = 1; c <= kCharacters; ++c) {
        const JikiDt ship(Label(kNames[static_cast<std::size_t>(c - 1)] + ".ship"));
        const AuraUse& use = kAuraUse[static_cast<std::size_t>(c - 1)];
        for (int level = 1; level <= kChargeLevels; ++level) {
            const std::string what =
                kNames[static_cast<std::size_t>(c - 1)] + " level " + std::to_string(level);
            check(ship.auraBuildUp(level), use.lastBuildUp[static_cast<std::size_t>(level - 1)],
                  what + " build-up");
            check(ship.auraLoop(level), use.loopFrames - 1, what + " loop");
        }
    }
}

TEST_F(Planes, EachCharacterIsItsOwnRecordWithItsOwnPictures) {
    for (int c = 1; c <= kCharacters; ++c) {
        const std::string& name = kNames[static_cast<std::size_t>(c - 1)];
        _player& p = Flying(c, 0, 0);
        EXPECT_EQ(p.ship, Label(name + ".ship")) << name;
        const JikiDt ship(p.ship);
        for (int bank = 0; bank < JikiDt::kBankPictures; ++bank)
            for (int phase = 0; phase < JikiDt::kExhaustPhases; ++phase)
                EXPECT_EQ(ship.picture(bank, phase), Label("pat." + name + ".bank." + std::to_string(bank) +
                                                           "." + std::to_string(phase)))
                    << name << " bank " << bank << " phase " << phase;
        EXPECT_GT(ship.speed(0), 0) << name;
        EXPECT_LT(p.chargeThreshold1, p.chargeThreshold2) << name;
        EXPECT_LT(p.chargeThreshold2, p.chargeThreshold3) << name;
        EXPECT_GT(p.hitEntryCount, 0) << name;
        // Roll through every bank picture both ways.
        for (std::uint8_t key : {arcade::kKeyLeft, std::uint8_t{0}, std::uint8_t{0x20}, std::uint8_t{0}}) {
            arcade::Key1 = key;
            Frame(20);
        }
        // Hold the shot with a full charge: the aura builds up and loops, and the release throws the charge.
        p.charge = static_cast<arcade::Fixed>(static_cast<std::uint32_t>(p.chargeThreshold3) << 16);
        arcade::Key1 = arcade::kKeyShot;
        Frame(ship.holdFramesNeeded() + 60);
        EXPECT_EQ(p.chargeLevel, kChargeLevels) << name;
        arcade::Key1 = 0;
        EXPECT_TRUE(Settle()) << name;
        DispJikiClean(0);
        PlayerStartupInit();
    }
    EXPECT_EQ(reports_, std::vector<std::string>{});
}

// The planes differ where it shows: no two have the same speed, and the speeds span slow to fast.
TEST_F(Planes, SpeedsGiveEachPlaneItsPace) {
    std::vector<arcade::Fixed> speeds;
    for (int c = 1; c <= kCharacters; ++c)
        speeds.push_back(JikiDt(Label(kNames[static_cast<std::size_t>(c - 1)] + ".ship")).speed(0));
    std::vector<arcade::Fixed> sorted = speeds;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_GE(sorted.back() - sorted.front(), arcade::kFixedOne);
}

TEST_F(Planes, EveryMainShotLevelFiresItsWholeVolley) {
    for (int c = 1; c <= kCharacters; ++c) {
        const std::string& name = kNames[static_cast<std::size_t>(c - 1)];
        int previous = 0;
        for (int level = 0; level < kLevels; ++level) {
            Flying(c, level, 0);
            const ImageAddress record =
                Label(name + ".shots") + shotdt::kBytes * static_cast<ImageAddress>(level);
            const int perVolley = arcade::Image().bes16(record + shotdt::kPerVolley);
            NewMainShot(0);
            EXPECT_EQ(Live(kShotMain), perVolley) << name << " level " << level;
            EXPECT_GE(perVolley, previous) << name << " level " << level << " fires fewer than the one below";
            EXPECT_GT(arcade::Image().bes32(record + shotdt::kDamage), 0) << name << " level " << level;
            previous = perVolley;
            EXPECT_TRUE(Settle()) << name << " level " << level;
            EXPECT_EQ(Player[0].mainShotsOnScreen, 0) << name << " level " << level;
            DispJikiClean(0);
            PlayerStartupInit();
        }
    }
    EXPECT_EQ(reports_, std::vector<std::string>{});
}

TEST_F(Planes, EverySubShotLevelFiresAndHandsItsCountBack) {
    for (int c = 1; c <= kCharacters; ++c) {
        const std::string& name = kNames[static_cast<std::size_t>(c - 1)];
        for (int level = 1; level <= kSubLevels; ++level) {
            _player& p = Flying(c, level, level);
            NewSubShot(0);
            EXPECT_GT(p.subShotsOnScreen, 0) << name << " level " << level;
            EXPECT_TRUE(Settle()) << name << " level " << level;
            EXPECT_EQ(p.subShotsOnScreen, 0) << name << " level " << level;
            DispJikiClean(0);
            PlayerStartupInit();
        }
    }
    EXPECT_EQ(reports_, std::vector<std::string>{});
}

TEST_F(Planes, EveryChargeLevelShootsAndEnds) {
    for (int c = 1; c <= kCharacters; ++c) {
        const std::string& name = kNames[static_cast<std::size_t>(c - 1)];
        for (int level = 1; level <= kChargeLevels; ++level) {
            _player& p = Flying(c, 0, 0);
            p.chargeLevel = static_cast<std::int16_t>(level);
            NewChargeShot(0);
            Frame();
            EXPECT_GT(ShotBlankPtr, 0) << name << " level " << level;
            EXPECT_TRUE(Settle()) << name << " level " << level;
            // The held charge gives the ship back its control and its speeds.
            EXPECT_EQ(p.control & control::kNoCharge, 0) << name << " level " << level;
            EXPECT_EQ(p.horizontalSpeed, JikiDt(p.ship).speed(0)) << name << " level " << level;
            DispJikiClean(0);
            PlayerStartupInit();
        }
    }
    EXPECT_EQ(reports_, std::vector<std::string>{});
}

TEST_F(Planes, EveryBombBurnsOutAndLetsTheNextOneGo) {
    for (int c = 1; c <= kCharacters; ++c) {
        const std::string& name = kNames[static_cast<std::size_t>(c - 1)];
        _player& p = Flying(c, 0, 0);
        p.bombTimer = 0;
        const int bombs = p.bombs;
        arcade::Key1 = arcade::kKeyBomb;
        Frame();
        arcade::Key1 = 0;
        EXPECT_EQ(p.bombs, bombs - 1) << name;
        EXPECT_GT(ScriptTasks(), 0) << name;
        EXPECT_TRUE(Settle()) << name;
        DispJikiClean(0);
        PlayerStartupInit();
    }
    EXPECT_EQ(reports_, std::vector<std::string>{});
}

}  // namespace
}  // namespace game
