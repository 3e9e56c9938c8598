/*
 * Checks what a continue costs, how long the offer counts down and what accepting it changes in
 * the player's records. The price test and the records fixture install their own global records
 * and remove them afterwards, while the countdown tests work on a local object driven by frame
 * times.
 */
#include "app/relay_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/stage.h"
#include "storage/init_table.h"
#include "storage/records.h"

namespace app::relay {
namespace {

TEST(ContinuePrice, TheTenthAndLaterContinuesCostTheLastEntry) {
    storage::initTable = std::make_unique<storage::InitTable>();
    // The last two entries differ from each other and from the rest, so stopping at the ninth
    // entry instead of the tenth would be noticed.
    storage::initTable->continuePrice = {100, 200, 300, 400, 500, 600, 700, 800, -9, -42};
    for (int used = 0; used < 9; ++used) {
        EXPECT_EQ(ContinuePrice(used), storage::initTable->continuePrice[static_cast<std::size_t>(used)])
            << used;
    }
    for (int used : {9, 10, 25, 1000}) EXPECT_EQ(ContinuePrice(used), -42) << used;
    storage::initTable.reset();
}

TEST(Countdown, ShowsTenDigitsOfOneAndAHalfSecondsEach) {
    Countdown countdown;
    countdown.restart();
    EXPECT_EQ(countdown.digit(), 9);
    constexpr float kFrame = 1.0f / 60;
    int frames = 0;
    int digits = 0;
    Countdown::Tick tick = Countdown::Tick::kNone;
    // About 900 frames are expected, 15 seconds at 60 a second; the limit only ends the loop if
    // the countdown does not run out.
    while (tick != Countdown::Tick::kRunOut && frames < 10000) {
        tick = countdown.advance(kFrame);
        ++frames;
        if (tick == Countdown::Tick::kNextDigit) {
            ++digits;
            EXPECT_EQ(countdown.digit(), 9 - digits);
        }
    }
    EXPECT_EQ(tick, Countdown::Tick::kRunOut);
    // Ten digits give nine changes, 9 down to 0; the end of the last digit reports kRunOut instead
    // of another change.
    EXPECT_EQ(digits, 9);
    EXPECT_NEAR(frames * kFrame, 15.0, 0.05);
}

TEST(Countdown, ALongFrameAdvancesAtMostATenthOfASecond) {
    Countdown countdown;
    countdown.restart();
    // The 5 second frame counts as 0.1, so 1.4 of the digit's 1.5 seconds remain.
    EXPECT_EQ(countdown.advance(5.0f), Countdown::Tick::kNone);
    EXPECT_FLOAT_EQ(countdown.stepLeft(), 1.4f);
    EXPECT_EQ(countdown.digit(), 9);
    // Fifteen stalled frames take one digit, not five.
    int digits = 0;
    for (int i = 0; i < 14; ++i) {
        if (countdown.advance(3.0f) == Countdown::Tick::kNextDigit) ++digits;
    }
    EXPECT_EQ(digits, 1);
    EXPECT_EQ(countdown.digit(), 8);
}

class ContinueRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        storage::userInfo = std::make_unique<storage::UserInfo>();
        storage::recoInfo = std::make_unique<storage::RecoInfo>();
        storage::gameInfo = std::make_unique<storage::GameInfo>();
        for (int i = 0; i < storage::kPlaneCount; ++i)
            storage::userInfo->hero[static_cast<std::size_t>(i)].id = i;
        storage::userInfo->planeInGame = 2;
        storage::userInfo->hero[2].inUse = 1;
        storage::userInfo->relays = 3;
        storage::userInfo->goldBombs = 2;
        storage::gameInfo->onePlane = 1;
        storage::gameInfo->conditions = {1, 1, 1};
        // The stage is a global shared with other tests, so its value is kept here and restored in
        // TearDown.
        savedStage_ = game::difficultyStage;
    }
    void TearDown() override {
        game::difficultyStage = savedStage_;
        // This pointer refers to an element inside userInfo, so it is cleared before that record
        // is destroyed and does not dangle.
        storage::heroInfo = nullptr;
        storage::userInfo.reset();
        storage::recoInfo.reset();
        storage::gameInfo.reset();
    }
    std::int32_t savedStage_ = 0;
};

TEST_F(ContinueRecordsTest, AnotherPlaneEndsTheOnePlaneRunAndBecomesThePlaneInUse) {
    game::difficultyStage = 15;
    // The fixture starts with 3 relays, 2 bombs and plane 2 in use, so each check below sees a
    // value that had to change.
    RecordContinue(4);
    const storage::UserInfo& user = *storage::userInfo;
    EXPECT_EQ(user.relays, 4);
    EXPECT_EQ(user.goldBombs, 0);
    EXPECT_EQ(user.planeInGame, 4);
    EXPECT_EQ(storage::recoInfo->cur_hero, 4);
    EXPECT_EQ(storage::heroInfo, &user.hero[4]);
    for (int i = 0; i < storage::kPlaneCount; ++i)
        EXPECT_EQ(user.hero[static_cast<std::size_t>(i)].inUse, i == 4 ? 1 : 0) << i;
    EXPECT_EQ(storage::gameInfo->onePlane, 0);
    EXPECT_EQ(storage::gameInfo->conditions[0], 0);
    EXPECT_EQ(storage::gameInfo->conditions[1], 1) << "the other conditions stay";
}

TEST_F(ContinueRecordsTest, TheSamePlaneLateInTheGameKeepsBothFlags) {
    game::difficultyStage = 16;
    // Plane 2 is already the one in use, so the continue is counted, 3 to 4, without ending the
    // one-plane run.
    RecordContinue(2);
    EXPECT_EQ(storage::gameInfo->onePlane, 1);
    EXPECT_EQ(storage::gameInfo->conditions[0], 1);
    EXPECT_EQ(storage::userInfo->relays, 4);
    EXPECT_EQ(storage::userInfo->hero[2].inUse, 1);
}

}  // namespace
}  // namespace app::relay
