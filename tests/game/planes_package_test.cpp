// The planes on the built package. The game reads ship pictures, volley pictures and direction tables
// as runs of one-cell patterns at a 12-byte stride, so the sprite packer's cells must come out one cell
// a frame, in the order the manifests declare them. And each plane, flown in a real game, builds its
// aura, throws its charge shot and lets its bomb go with no consistency report (HARVOND_FRAME_DIR
// receives a picture of each moment).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "arcade/input.h"
#include "arcade/layout.h"
#include "game/jiki.h"
#include "game/shot.h"
#include "package_fixture.h"

namespace game::packagetest {
namespace {

using arcade::ImageAddress;

const std::vector<std::string> kNames{"ember", "quill", "anvil", "loom", "drift", "bellows"};
constexpr int kLevels = 5;
constexpr int kVolleyPictures = 3;
constexpr int kDirectionPictures = 5;
constexpr int kStartFrames = 3000;  // from the game start to the first frame of play, at most
constexpr int kAuraFrames = 60;     // held beyond the hold frames needed
constexpr int kShotFrames = 40;

// The image's labels as the image command lists them ("0xADDRESS name" a line).
std::map<std::string, ImageAddress> ImageLabels() {
    std::map<std::string, ImageAddress> labels;
    std::ifstream in(std::filesystem::path(HARVOND_BUILD_DIR) / "pack/image/labels.txt");
    EXPECT_TRUE(in) << "no label list; build the `package` target";
    std::string address, name;
    while (in >> address >> name) labels[name] = static_cast<ImageAddress>(std::stoul(address, nullptr, 16));
    return labels;
}

int CellCount(ImageAddress pattern) {
    return arcade::Image().ne16(pattern + arcade::layout::cell::kHorizontal) >>
           arcade::layout::cell::kCountShift;
}

class PlanesOnThePackage : public PackageMachine {
  protected:
    // Runs the game until player 0 is in play; false when it never gets there.
    bool UntilPlaying(int character) {
        StartsGamesWith(character);
        for (int frame = 0; frame < kStartFrames; ++frame) {
            const _player& p = *Player1;
            if (NowGameMode == GameModeGame && p.state == playerstate::kInPlay && p.control == 0) return true;
            MainLoop();
        }
        return false;
    }
    void Frames(int n, std::uint8_t keys = 0) {
        for (int i = 0; i < n; ++i) {
            arcade::IOKey1 = keys;
            MainLoop();
        }
    }
};

TEST_F(PlanesOnThePackage, PicturesTheGameStepsThroughAreOneCellEachInOrder) {
    const std::map<std::string, ImageAddress> labels = ImageLabels();
    const auto label = [&](const std::string& name) {
        const auto found = labels.find(name);
        EXPECT_NE(found, labels.end()) << name;
        return found == labels.end() ? ImageAddress{0} : found->second;
    };
    const auto expectRun = [&](ImageAddress first, int count, const std::string& what) {
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(CellCount(first + JikiDt::kPictureBytes * static_cast<ImageAddress>(k)), 1)
                << what << " picture " << k;
    };
    for (int c = 1; c <= kCharacters; ++c) {
        const std::string& name = kNames[static_cast<std::size_t>(c - 1)];
        const JikiDt ship = JikiDt::OfCharacter(c);
        EXPECT_EQ(ship.address(), label(name + ".ship"));
        for (int bank = 0; bank < JikiDt::kBankPictures; ++bank)
            for (int phase = 0; phase < JikiDt::kExhaustPhases; ++phase)
                EXPECT_EQ(ship.picture(bank, phase), label("pat." + name + ".bank." + std::to_string(bank) +
                                                           "." + std::to_string(phase)));
        expectRun(ship.picture(0, 0), JikiDt::kBankPictures * JikiDt::kExhaustPhases, name + " bank");
        const ImageAddress shots = label(name + ".shots");
        for (int level = 0; level < kLevels; ++level) {
            const ImageAddress record = shots + shotdt::kBytes * static_cast<ImageAddress>(level);
            const ImageAddress patterns = arcade::Image().pointerAt(record + shotdt::kPatterns);
            const int perVolley = arcade::Image().bes16(record + shotdt::kPerVolley);
            for (int k = 0; k < perVolley; ++k) {
                const ImageAddress entry = patterns + shotpattern::kBytes * static_cast<ImageAddress>(k);
                expectRun(arcade::Image().pointerAt(entry + shotpattern::kSprites), kVolleyPictures,
                          name + " level " + std::to_string(level) + " shot " + std::to_string(k));
            }
        }
    }
    for (const char* table : {"pat.ember.seed.0", "pat.quill.needle.0", "pat.charge.lance.0"})
        expectRun(label(table), kDirectionPictures, table);
}

class EachPlane : public PlanesOnThePackage, public testing::WithParamInterface<int> {};

TEST_P(EachPlane, BuildsItsAuraThrowsItsChargeAndBombs) {
    const int c = GetParam();
    const std::string name = kNames[static_cast<std::size_t>(c - 1)];
    ASSERT_TRUE(UntilPlaying(c));
    _player& p = *Player1;
    p.mainShotLevel = p.subShotLevel = kLevels - 1;
    p.charge = static_cast<arcade::Fixed>(static_cast<std::uint32_t>(p.chargeThreshold3) << 16);
    Frames(JikiDt(p.ship).holdFramesNeeded() + kAuraFrames, arcade::kKeyShot);
    EXPECT_EQ(p.chargeLevel, 3) << name;
    WriteFrame("planes-" + name + "-aura");
    Frames(kShotFrames / 4);
    WriteFrame("planes-" + name + "-charge");
    Frames(kShotFrames);
    const int bombs = p.bombs;
    p.bombTimer = 0;
    Frames(1, arcade::kKeyBomb);
    EXPECT_EQ(p.bombs, bombs - 1) << name;
    Frames(kShotFrames / 2);
    WriteFrame("planes-" + name + "-bomb");
    Frames(kShotFrames, arcade::kKeyShot);
    WriteFrame("planes-" + name + "-fire");
    for (const Report& r : reports_) ADD_FAILURE() << r.location << ": " << r.message;
}

INSTANTIATE_TEST_SUITE_P(SixPlanes, EachPlane, testing::Range(1, kCharacters + 1),
                         [](const testing::TestParamInfo<int>& param) { return kNames[param.param - 1]; });

}  // namespace
}  // namespace game::packagetest
