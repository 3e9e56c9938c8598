/*
 * Checks the clock functions and the frame pacer, mostly on a virtual clock, where time moves only
 * when told and the expected times are exact. SetClock puts a clock in place for the whole
 * process, and the free functions and the pacer then follow it; a null pointer brings the system
 * clock back. The last test uses that real clock and so checks lower bounds only.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr Nanoseconds kStartWall = seconds(1'700'000'000);
// Whole nanoseconds, rounded down to 16,666,666.
constexpr Nanoseconds kSixtieth{1'000'000'000 / 60};

// Installs a virtual clock for one test and takes it away again.
class VirtualClockTest : public ::testing::Test {
  protected:
    void SetUp() override { SetClock(&clock); }
    // The clock is a member of the fixture, so it has to be taken out before the fixture is
    // destroyed.
    void TearDown() override { SetClock(nullptr); }
    VirtualClock clock{kStartWall};
};

TEST_F(VirtualClockTest, MovesOnlyWhenToldAndSleepJumpsForwardOnly) {
    EXPECT_EQ(MonotonicNow(), Nanoseconds::zero());
    EXPECT_EQ(WallNow(), kStartWall);
    clock.advance(milliseconds(250));
    EXPECT_EQ(MonotonicNow(), milliseconds(250));
    EXPECT_EQ(WallSeconds(), 1'700'000'000);
    SleepUntil(milliseconds(100));  // already past
    EXPECT_EQ(MonotonicNow(), milliseconds(250));
    SleepUntil(seconds(3));
    EXPECT_EQ(MonotonicNow(), seconds(3));
    EXPECT_EQ(WallSeconds(), 1'700'000'003);
    clock.advance(-seconds(1));  // time never runs backwards
    EXPECT_EQ(MonotonicNow(), seconds(3));
}

TEST_F(VirtualClockTest, SixtyFramesTakeExactlyOneSecond) {
    FramePacer pacer(kFramesPerSecond);
    for (int frame = 1; frame <= 60; ++frame) {
        pacer.waitForNextFrame();
        // Each deadline is worked out from the frame count, so rounding does not add up: frame 1
        // ends at 16,666,666 and frame 60 at exactly 1,000,000,000. Adding the rounded sixtieth 60
        // times would end at 999,999,960.
        EXPECT_EQ(MonotonicNow().count(), frame * 1'000'000'000LL / 60) << "frame " << frame;
    }
    EXPECT_EQ(MonotonicNow(), seconds(1));
}

TEST_F(VirtualClockTest, LateLoopRestartsInsteadOfBursting) {
    FramePacer pacer(kFramesPerSecond);
    pacer.waitForNextFrame();
    // The time is now 99,999,996, well past the second deadline of 33,333,333.
    clock.advance(kSixtieth * 5);  // a frame that took five frames' time
    const Nanoseconds late = MonotonicNow();
    pacer.waitForNextFrame();
    EXPECT_EQ(MonotonicNow(), late);  // no sleep: the deadline has passed
    pacer.waitForNextFrame();
    EXPECT_EQ(MonotonicNow(), late + kSixtieth);  // then a whole frame, not zero-length catch-up frames
}

TEST(SystemClockTest, SleepsUntilTheDeadlineAndPacesRealFrames) {
    SetClock(nullptr);
    const Nanoseconds start = MonotonicNow();
    SleepUntil(start + milliseconds(20));
    EXPECT_GE(MonotonicNow() - start, milliseconds(20));

    constexpr int kFastRate = 200;
    FramePacer pacer(kFastRate);
    const Nanoseconds paced = MonotonicNow();
    for (int frame = 0; frame < 10; ++frame) pacer.waitForNextFrame();
    // Ten frames at 200 a second take 50 ms. There is no upper bound, because a busy machine may
    // wake the test late.
    EXPECT_GE(MonotonicNow() - paced, milliseconds(50));
    EXPECT_GT(WallSeconds(), 1'600'000'000);
}

}  // namespace
}  // namespace platform
