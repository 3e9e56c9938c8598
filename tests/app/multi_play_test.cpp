/*
 * Replays by hand what the scene does in each multiplayer frame: first the Active bookkeeping,
 * then the keep-alive, noting each message with its frame number. A move, a hit, a power change,
 * an emote or a score the room has not heard opens a batch of twelve frames that ends in one
 * Active message. When nothing happens, keep-alives go out instead, and an Active restarts their
 * wait. The later tests step the finish countdown, which starts from another participant's finish
 * time and the game timer.
 */
#include "app/multi_play.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gameplay_fixture.h"

namespace app::gameplaytest {
namespace {

// What the gameplay scene sends in one multiplayer frame of stage play, in its order: the Active
// bookkeeping, then the keep-alive.
struct Sent {
    // Alive messages carry no data, so their active part stays empty and only Active entries are
    // worth reading there.
    int frame;
    std::string kind;
    ActiveMessage active;
};

class MultiPlayTest : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        game::multiMode = 1;
        // Both scores have to agree at the start: a difference alone opens a batch, and the tests
        // of a still plane would then see an Active.
        game::Player1->score = 4200;
        // The room has heard that score.
        storage::multiHero[0].score = 4200;
    }

    // The position is read before the plane is moved, so the recording call gets the old place as
    // arguments and finds the new one in Player1. That difference is what counts as a move.
    void frame() {
        const std::int16_t x = PixelOf(game::Player1->x);
        const std::int16_t y = PixelOf(game::Player1->y);
        if (moveNext_) {
            game::Player1->x += FixedOf(1);
            moveNext_ = false;
        }
        // The order matters: an Active recorded first restarts the wait, and AliveDue then counts
        // this same frame. An Active on frame 16 thus puts the next Alive on frame 76.
        if (auto message = RecordActiveFrame(events_, x, y)) sent.push_back({frames_, "Active", *message});
        if (AliveDue()) sent.push_back({frames_, "Alive", {}});
        ++frames_;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void moveNextFrame() { moveNext_ = true; }
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Sent& s : sent) out.push_back(s.kind);
        return out;
    }

    std::vector<Sent> sent;

  private:
    // Gathers the event bits of the open batch. It has to live across frames, or a hit on the
    // first frame would be lost by the twelfth.
    std::uint32_t events_ = 0;
    int frames_ = 0;
    bool moveNext_ = false;
};

// Frames 0 to 59 are silent. From frame 60 on an Alive is due on each frame, 60, 61 and 62 here,
// as no Active comes to restart the wait.
TEST_F(MultiPlayTest, NothingHappeningSendsNoActiveOnlyAliveAfterSixtyFrames) {
    frames(60);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(game::multiAction, 0);
    frames(3);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"Alive", "Alive", "Alive"}));
    EXPECT_EQ(sent.front().frame, 60);
}

TEST_F(MultiPlayTest, AMoveStartsABatchOfTwelveFramesThatEndsInOneActive) {
    frames(5);
    moveNextFrame();
    frames(11);
    EXPECT_TRUE(sent.empty());
    frame();
    ASSERT_EQ(kinds(), std::vector<std::string>{"Active"});
    const Sent& active = sent.front();
    EXPECT_EQ(active.frame, 16);  // frames 5 to 16 recorded
    EXPECT_EQ(active.active.score, 4200);
    EXPECT_EQ(active.active.position, PackPosition(kShipX + 1, kShipY));
    EXPECT_EQ(active.active.events, 0u);
    EXPECT_EQ(storage::multiHero[0].score, 4200);
    EXPECT_NE(services::multiUpdate & services::kMultiUpdateScores, 0);
    EXPECT_EQ(game::multiAction, 0);
    // The Active message restarted the keep-alive, counting its own frame: an Alive goes out 60 frames on.
    sent.clear();
    frames(kAliveFrames - 1);
    EXPECT_TRUE(sent.empty());
    frame();
    EXPECT_EQ(kinds(), std::vector<std::string>{"Alive"});
}

// What the plane and the emote show on the batch's first frame, and the bits that must arrive with
// its Active.
struct EventCase {
    const char* name;
    std::int16_t hitTimer;
    std::int16_t powerMark;
    std::int32_t icon;
    std::uint32_t events;
    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

class ActiveEventTest : public MultiPlayTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ActiveEventTest, AHitPowerChangeOrEmoteStartsABatchAndTravelsWithIt) {
    const EventCase& c = GetParam();
    game::Player1->damageFlash = c.hitTimer;
    game::Player1->powerUpMark = c.powerMark;
    services::multiIcon = c.icon;
    frame();
    EXPECT_EQ(game::Player1->powerUpMark, 0);
    // The causes are taken away after one frame, so the bits in the message can only come from
    // what that frame recorded.
    game::Player1->damageFlash = 0;
    services::multiIcon = 0;
    frames(kActiveBatch - 1);
    ASSERT_EQ(kinds(), std::vector<std::string>{"Active"});
    EXPECT_EQ(sent.front().active.events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Events, ActiveEventTest,
                         ::testing::Values(EventCase{"Hit", 60, 0, 0, multievent::kHit},
                                           EventCase{"PowerUp", 0, 4, 0, multievent::kPowerUp},
                                           EventCase{"PowerDown", 0, 2, 0, multievent::kPowerDown},
                                           EventCase{"HitAndPowerDown", 60, 2, 0,
                                                     multievent::kHit | multievent::kPowerDown},
                                           EventCase{"Emote", 0, 0, 3, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// Sending stores 4300 as the heard score, which closes the difference. The second run of twelve
// frames is too short for an Alive, so it must stay empty.
TEST_F(MultiPlayTest, AScoreTheRoomHasNotHeardStartsABatchWithoutAMove) {
    game::Player1->score = 4300;
    frames(kActiveBatch);
    ASSERT_EQ(kinds(), std::vector<std::string>{"Active"});
    EXPECT_EQ(sent.front().active.score, 4300);
    EXPECT_EQ(storage::multiHero[0].score, 4300);
    // Heard now: a still plane with an unchanged score sends nothing more.
    sent.clear();
    frames(kActiveBatch);
    EXPECT_TRUE(sent.empty());
}

// A timer of 60 is a fresh hit, as in the cases above; 59 means that the hit was already seen a
// frame ago.
TEST_F(MultiPlayTest, AHitTimerStillRunningIsNoNewHit) {
    game::Player1->damageFlash = 59;
    frames(kActiveBatch);
    EXPECT_TRUE(sent.empty());
}

// ---- The finish countdown ----

struct StartCase {
    const char* name;
    std::int32_t rank;
    std::int32_t done;
    std::int32_t finishTime;
    // Unsigned, while finishTime is signed. A finish at 100 less the lead of 360 frames is below
    // zero and must not wrap to a huge start time.
    std::uint32_t gameTimer;
    bool starts;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class CountdownStartTest : public GameplayTest, public ::testing::WithParamInterface<StartCase> {};

// Six seconds are 360 frames, so a finish at 1000 starts the countdown at 640 and not yet at 639.
// The seat must also be taken, with rank -1 marking an empty one, and its player done with a
// finish time other than 0.
TEST_P(CountdownStartTest, StartsSixSecondsBeforeAnotherParticipantsFinish) {
    const StartCase& c = GetParam();
    storage::MultiHeroRecord& other = storage::multiHero[2];
    other.rank = c.rank;
    other.done = c.done;
    other.finishTime = c.finishTime;
    game::GameTimer = c.gameTimer;
    StepFinishCountdown();
    EXPECT_EQ(services::multiEnding > 0, c.starts);
}

INSTANTIATE_TEST_SUITE_P(Participants, CountdownStartTest,
                         ::testing::Values(StartCase{"AtTheLead", 1, 1, 1000, 640, true},
                                           StartCase{"BeforeTheLead", 1, 1, 1000, 639, false},
                                           StartCase{"NotDone", 1, 0, 1000, 900, false},
                                           StartCase{"EmptySeat", -1, 1, 1000, 900, false},
                                           StartCase{"NoFinishTime", 1, 1, 0, 900, false},
                                           // A finish in the first six seconds starts it at once.
                                           StartCase{"EarlyFinish", 1, 1, 100, 0, true}),
                         [](const auto& param) { return std::string(param.param.name); });

using CountdownTest = GameplayTest;

TEST_F(CountdownTest, CountdownShowsFiveToZeroAndEndsTheStageOnFrame302) {
    storage::multiHero[1].rank = 1;
    storage::multiHero[1].done = 1;
    storage::multiHero[1].finishTime = 500;
    // 500 - 360 = 140, so the first call starts the countdown. The timer then stands still, which
    // shows that the countdown goes on by its own count.
    game::GameTimer = 140;
    std::vector<std::pair<int, int>> digits;  // counted frame, digit
    int end = 0;
    // The bound of 400 ends the loop if the end of the stage never comes.
    for (int counted = 1; counted <= 400 && end == 0; ++counted) {
        const CountdownFrame f = StepFinishCountdown();
        // A digit is reported only on the frame where it changes, every 60 frames; the frames
        // between give a negative value.
        if (f.digit >= 0) digits.emplace_back(counted, f.digit);
        EXPECT_EQ(f.firstDigit, counted == 1);
        if (f.endStage) end = counted;
    }
    EXPECT_EQ(digits,
              (std::vector<std::pair<int, int>>{{1, 5}, {61, 4}, {121, 3}, {181, 2}, {241, 1}, {301, 0}}));
    EXPECT_EQ(end, 302);
}

}  // namespace
}  // namespace app::gameplaytest
