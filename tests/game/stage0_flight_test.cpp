// Stage 0's own scripts, assembled from assets/stages/0 and flown on the whole machine: the timeline
// runs to its end, every enemy's scripts run (also their ends, when they are destroyed), the dredger is
// destroyed or steams off, and the stage clears in its time with no consistency report. The pictures,
// the items and the ground's fragment are stand-ins: only the scripts are under test here.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/image.h"
#include "game/boot.h"
#include "game/fire.h"
#include "game/gamedata.h"
#include "game/mode.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/stage.h"
#include "machine_fixture.h"
#include "pack/asm/assembler.h"

namespace game {
namespace {

using arcade::ImageAddress;

const std::filesystem::path kStageFolder = std::filesystem::path(HARVOND_SOURCE_DIR) / "assets/stages/0";

constexpr int kFramesPerSecond = 60;
// The stage's registers the dredger reports its end in (assets/stages/stage.inc).
constexpr std::size_t kBossState = 23;
constexpr std::int32_t kBossDestroyed = 1;
constexpr std::int32_t kBossEscaped = 2;

// The stand-ins of what other sources define: every frame of the stage's manifests as one of the
// machine's pictures, the ground's fragment and the palette loader as empty subroutines, the three item
// records, and a box for the enemy bullets.
std::string StandIns() {
    std::ostringstream out;
    out << "const standin.picture = " << effectstest::PictureOf(1) << "\n";
    for (const auto& entry : std::filesystem::directory_iterator(kStageFolder)) {
        if (entry.path().extension() != ".sprites") continue;
        std::ifstream manifest(entry.path());
        std::string line;
        while (std::getline(manifest, line)) {
            std::istringstream words(line);
            std::string head;
            std::string name;
            words >> head >> name;
            if (head == "frame") out << "const pat." << name << " = standin.picture\n";
            if (head != "series") continue;
            std::string word;
            int count = 0;
            while (words >> word)
                if (word == "count") words >> count;
            for (int i = 0; i < count; ++i) out << "const pat." << name << "." << i << " = standin.picture\n";
        }
    }
    out << R"(
stage.0.ground:
    RetCode
system.palettes:
    RetCode
standin.box:
    word -4, -4
    bytes 3, 8, 1, 8
item.powerup:
    long 0x18000
    word 0, 1
    address standin.box
item.bomb:
    long 0x18000
    word 0, 2
    address standin.box
item.gold:
    long 0
    word 0, 3
    address standin.box
    include ")"
        << (kStageFolder / "stage.s").generic_string() << "\"\n";
    return out.str();
}

// How the test's player treats the enemies.
enum class Gunner {
    DestroysOnSight,  // an enemy well on the screen for a while is destroyed, credited to player 0
    WearsDown,        // every enemy well on the screen loses a little every frame: the boss goes
                      // through all its phases
    Idle,             // nothing is ever destroyed
};

struct Flight {
    Gunner gunner;
    std::int32_t bossEnd;
    int shortestSeconds;  // the clear time: from the stage start to its end operation
    int longestSeconds;
};

std::string GunnerName(const Flight& flight) {
    constexpr const char* kNames[] = {"DestroysOnSight", "WearsDown", "Idle"};
    return kNames[static_cast<int>(flight.gunner)];
}

void PrintTo(const Flight& flight, std::ostream* os) { *os << GunnerName(flight); }

class Stage0Flight : public machinetest::Machine, public ::testing::WithParamInterface<Flight> {
  protected:
    static constexpr int kSightFrames = 40;  // the gunner's time to destroy what it sees
    static constexpr arcade::Fixed kWear = arcade::kFixedOne / 4;  // a hit point every four frames

    void SetUp() override {
        Machine::SetUp();
        image_ = machinetest::BuildMachineImage();
        constexpr ImageAddress kAlign = 4;
        const ImageAddress base = (machinetest::kMachineImageEnd + kAlign - 1) / kAlign * kAlign;
        image_.resize(base - arcade::kImageFirst);
        const pack::AssembleResult stage = pack::Assemble(StandIns(), kStageFolder / "standins.s", base);
        ASSERT_FALSE(stage.error) << stage.error->Text();
        image_.insert(image_.end(), stage.assembly->bytes.begin(), stage.assembly->bytes.end());
        image_.resize(image_.size() + kTail, 0);
        root_ = stage.assembly->labels.at("stage.0.root");
        const ImageAddress box = stage.assembly->labels.at("standin.box");
        for (std::size_t layout = 0; layout < kStagePositions; ++layout)
            Be32(machinetest::kStageTable + 4 * static_cast<ImageAddress>(layout), root_);
        for (const int entry : {sysgraph::kBulletHitBox0, sysgraph::kBulletHitBox1, sysgraph::kBulletHitBox2})
            Be32(machinetest::kSysGraphTable + 4 * static_cast<ImageAddress>(entry), box);
        for (const int entry : {sysgraph::kBulletSprite0, sysgraph::kBulletSprite1, sysgraph::kBulletSprite2})
            Be32(machinetest::kSysGraphTable + 4 * static_cast<ImageAddress>(entry),
                 effectstest::PictureOf(2));
        arcade::Image().attach(image_);
        arcade::ByteOrder();
        GameMain();
        // The machine's constant table has no bullet speeds; these are about the system's.
        FireAccel.fill(kBulletFactor);
        FireSpeedLimit = kBulletSpeedLimit;
        testhooks::ResetHooks();
        reports_.clear();
    }

    void Be32(ImageAddress at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            image_[at - arcade::kImageFirst + static_cast<ImageAddress>(i)] =
                static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }

    // One frame of the test's player: it cannot be hit, and it may destroy what it has seen long enough.
    void Play(Gunner gunner) {
        Player[0].invincibility = kAlwaysGuarded;
        if (gunner == Gunner::Idle) return;
        for (arcade::Actv& actv : *arcade::ActvBlank) {
            if (!actv.live() || actv.task[0].fn != &OnE_Sequence) continue;
            SeqTask& task = TaskOf(actv);
            if (task.seqType != kSeqEnemy || task.deathKind != kAlive || task.hitBoxCount == 0) continue;
            if (!WellOnScreen(task)) continue;
            if (gunner == Gunner::WearsDown) {
                task.hitPoints -= kWear;
            } else if (++seen_[arcade::HandleOf(&actv).word()] >= kSightFrames) {
                task.hitPoints = 0;
            }
            task.killer = 0;
            if (task.hitPoints < arcade::kFixedOne) ++destroyed_;  // no whole hit point left
        }
    }

    static bool WellOnScreen(const SeqTask& task) {
        constexpr int kMargin = 16;
        return task.x > kMargin && task.x < 224 - kMargin && task.y > kMargin && task.y < 320 - kMargin;
    }

    static constexpr arcade::Fixed kBulletFactor = 0x1C000;      // 1.75
    static constexpr arcade::Fixed kBulletSpeedLimit = 0x60000;  // 6 pixels a frame
    static constexpr std::int16_t kAlwaysGuarded = 1000;
    static constexpr std::size_t kTail = 64;
    std::vector<std::uint8_t> image_;
    ImageAddress root_ = 0;
    std::map<std::uint32_t, int> seen_;
    int destroyed_ = 0;
};

TEST_P(Stage0Flight, TheStageRunsToItsClear) {
    const Flight flight = GetParam();
    HostStartsGames(0);
    NowGameMode = GameModeNone;
    ASSERT_LT(RunUntilMode(GameModeGame), 5000);
    for (std::uint32_t frame = 0; frame < kStageTimeLimit && StageEnd == 0; ++frame) {
        Play(flight.gunner);
        GameLoop();
        ASSERT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeGame)) << "at frame " << frame;
    }
    ASSERT_EQ(StageEnd, 1) << "the stage did not end";
    EXPECT_LT(GameTimer, kStageTimeLimit) << "the stage ended by its time limit, not by its script";
    EXPECT_EQ(GlobalWork[kBossState], flight.bossEnd);
    const int seconds = static_cast<int>(GameTimer) / kFramesPerSecond;
    RecordProperty("clear_seconds", seconds);
    EXPECT_GE(seconds, flight.shortestSeconds);
    EXPECT_LE(seconds, flight.longestSeconds);
    if (flight.gunner != Gunner::Idle) {
        EXPECT_GT(Player[0].score, 0);
        EXPECT_EQ(StageHitEnemy[0], destroyed_) << "every destroyed enemy awarded its kill";
    }
    if (flight.gunner == Gunner::DestroysOnSight) {
        // Every enemy, the dredger's parts too, comes well onto the screen and stays long enough to be shot.
        EXPECT_EQ(StageHitEnemy[0], StageAwakeEnemy[0]);
    }
    // The players fly off and the stage is cleared.
    for (int i = 0; i < 2000 && NowGameMode == static_cast<std::uint32_t>(GameModeGame); ++i) GameLoop();
    EXPECT_NE(NowGameMode, static_cast<std::uint32_t>(GameModeGame));
    EXPECT_EQ(Player[0].stageReached, 1);
    EXPECT_EQ(reports_, std::vector<machinetest::Report>{});
}

INSTANTIATE_TEST_SUITE_P(Gunners, Stage0Flight,
                         ::testing::Values(Flight{Gunner::DestroysOnSight, kBossDestroyed, 130, 160},
                                           Flight{Gunner::WearsDown, kBossDestroyed, 165, 195},
                                           Flight{Gunner::Idle, kBossEscaped, 205, 235}),
                         [](const auto& param) { return GunnerName(param.param); });

}  // namespace
}  // namespace game
