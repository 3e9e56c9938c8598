// The hooks that start a game: the first stage by mode, the planes placed, the records' per-game words,
// and the multiplayer stage every participant draws alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/hooks/multi_stage.h"
#include "app/machine.h"
#include "arcade/random.h"
#include "case_name.h"
#include "game/player.h"
#include "game/stage.h"
#include "game/upcalls.h"
#include "loader_fixture.h"

namespace app {
namespace {

// Builds the machine on top of the loader's set-up, so the base SetUp has to run first. The
// difficulty mode is a global and is put back to 0 before the base tears down.
class GameStartTest : public testing::LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        BuildMachine();
    }
    void TearDown() override {
        game::difficultyMode = 0;
        LoaderTest::TearDown();
    }
};

// One difficulty mode with the stage and round it must start on; CaseName turns the name into the
// test's suffix, so names must be unique.
struct ModeCase {
    const char* name;
    std::int32_t mode;
    std::int8_t stage;
    std::int8_t round;
};

class GameStartModes : public GameStartTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GameStartModes, StartsOnTheModesFirstStage) {
    game::difficultyMode = GetParam().mode;
    game::GameStart();
    EXPECT_EQ(game::NowStage, GetParam().stage);
    EXPECT_EQ(game::Round, GetParam().round);
}

// Modes 0 and 2 start at stage 0 of round 0, while mode 3 starts at stage 8 of round 1.
INSTANTIATE_TEST_SUITE_P(Modes, GameStartModes,
                         ::testing::Values(ModeCase{"First", 0, 0, 0}, ModeCase{"Third", 2, 0, 0},
                                           ModeCase{"FourthPlaysTheSecondLoop", 3, 8, 1}),
                         CaseName<ModeCase>);

TEST_F(GameStartTest, TheChosenPlaneAndThePartnerFly) {
    storage::UserInfo& user = *storage::userInfo;
    user.planeChosen = 3;
    user.partnerInGame = 1;
    // Bombs, relays and another plane's inUse start non-zero, so the checks below show that
    // GameStart resets them.
    user.goldBombs = 2;
    user.relays = 4;
    user.hero[5].inUse = 1;
    game::GameStart();

    EXPECT_EQ(user.planeInGame, 3);
    EXPECT_EQ(storage::heroInfo, &user.hero[3]);
    // The comparison gives 1 for plane 3 and 0 for the others, so exactly one plane is marked in
    // use.
    for (int plane = 0; plane < storage::kPlaneCount; ++plane) EXPECT_EQ(user.hero[plane].inUse, plane == 3);
    EXPECT_EQ(user.goldBombs, 0);
    EXPECT_EQ(user.relays, 0);
    EXPECT_EQ(storage::recoInfo->cur_hero, 3);
    // Characters count from 1 and planes from 0: plane 3 flies as character 4, and partner 1 as
    // character 2.
    EXPECT_EQ(game::Player1->character, 4);
    EXPECT_EQ(game::Player1->nextExtend, 600000);
    EXPECT_EQ(game::Player2->character, 2);
    EXPECT_NE(game::Player2->state, 0);
    EXPECT_EQ(game::Player2->mainShotLevel, 4);
    EXPECT_EQ(game::Player2->subShotLevel, 4);
    EXPECT_EQ(game::Player3->state, 0);
    EXPECT_EQ(std::count(javaCalls.begin(), javaCalls.end(), "sendEasyTracker"), 1);
}

TEST_F(GameStartTest, APlaneIndexOutsideTheSixIsTheFirstPlane) {
    storage::UserInfo& user = *storage::userInfo;
    user.planeChosen = 40;
    // A partner of -1 means none, so Player2 must stay in state 0.
    user.partnerInGame = -1;
    game::GameStart();
    EXPECT_EQ(user.planeInGame, 0);
    EXPECT_EQ(storage::heroInfo, &user.hero[0]);
    EXPECT_EQ(game::Player2->state, 0);
}

// Works out the expected stage by seeding the generator directly, then checks that MultiStage
// arrives at the same one.
TEST(MultiStageTest, EveryParticipantDrawsTheStageOfTheAgreedSeed) {
    struct Case {
        std::int32_t version;
        std::uint32_t seed;  // the one the version picks
    };
    multiSeed1 = 1234;
    multiSeed2 = 98765;
    // Version 2 picks the second seed; version 3 shows that a version other than 2 falls back to
    // the first.
    for (const Case c : {Case{1, 1234}, Case{2, 98765}, Case{3, 1234}}) {
        SCOPED_TRACE(c.version);
        multiVersion = c.version;
        arcade::Seed(c.seed);
        const auto expected = static_cast<std::int32_t>(arcade::Random(7));
        // Leaves the generator in an unrelated state, so the stage can match only if MultiStage
        // seeds it itself.
        arcade::Seed(555);  // what the generator held before
        MultiStage();
        EXPECT_EQ(multiStage, expected);
        EXPECT_EQ(game::difficultyMode, 1);
        // The draw is offset by 8 for the difficulty words: a draw of 3 gives stage 11 in both.
        EXPECT_EQ(game::difficultyStage, expected + 8);
        EXPECT_EQ(game::difficultyStart, expected + 8);
    }
    game::difficultyMode = game::difficultyStage = game::difficultyStart = 0;
}

}  // namespace
}  // namespace app
