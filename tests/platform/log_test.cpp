/*
 * Checks level filtering, messages logged once, and the record of missing things. The log keeps
 * its level, sink and memory for the whole process, so the fixture resets all three around each
 * test. Its sink copies what gets through into a list, which the tests compare with what they
 * logged.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace platform {
namespace {

struct Line {
    LogLevel level;
    std::string text;
};

// Captures every line and starts from an empty memory.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearLogMemory();
        SetLogLevel(LogLevel::kInfo);
        SetLogSink([this](LogLevel level, std::string_view text) {
            // The view is copied into a string because it need not stay valid after the sink
            // returns.
            lines.push_back({level, std::string(text)});
        });
    }
    void TearDown() override {
        // The sink captured this fixture, so it must be replaced before the fixture is destroyed.
        SetLogSink({});
        SetLogLevel(LogLevel::kInfo);
        ClearLogMemory();
    }
    std::vector<Line> lines;
};

TEST_F(LogTest, LevelsBelowTheMinimumAreDropped) {
    LogDebug("hidden");
    LogInfo("shown");
    SetLogLevel(LogLevel::kError);
    LogWarning("hidden too");
    LogError("failed");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "shown");
    EXPECT_EQ(lines[1].level, LogLevel::kError);
}

TEST_F(LogTest, OnceMeansOncePerText) {
    EXPECT_TRUE(LogOnce(LogLevel::kWarning, "no sound"));
    EXPECT_FALSE(LogOnce(LogLevel::kWarning, "no sound"));
    EXPECT_TRUE(LogOnce(LogLevel::kWarning, "no font"));
    EXPECT_EQ(lines.size(), 2u);
    // Forgetting the texts makes the first one count as new again.
    ClearLogMemory();
    EXPECT_TRUE(LogOnce(LogLevel::kWarning, "no sound"));
}

TEST_F(LogTest, MissingIsLoggedOnceAndCountedInOrderOfFirstRequest) {
    LogMissing(MissingKind::kFrame, "btn_ok.png");
    LogMissing(MissingKind::kFile, "wav/x.ogg");
    LogMissing(MissingKind::kFrame, "btn_ok.png");
    LogMissing(MissingKind::kFile, "btn_ok.png");  // same name, other kind: its own entry

    // Four reports make three lines, because the second report of the same frame only raises its
    // count to 2.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::kWarning);
    EXPECT_NE(lines[0].text.find("btn_ok.png"), std::string::npos);
    // Kind and name together identify an entry, and entries stay in the order of their first
    // report: the frame, the sound file, then the file that shares the frame's name.
    const std::vector<MissingEntry> missing = Missing();
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[0].kind, MissingKind::kFrame);
    EXPECT_EQ(missing[0].name, "btn_ok.png");
    EXPECT_EQ(missing[0].requests, 2);
    EXPECT_EQ(missing[1].name, "wav/x.ogg");
    EXPECT_EQ(missing[2].kind, MissingKind::kFile);
    EXPECT_EQ(missing[2].requests, 1);
}

TEST_F(LogTest, ConcurrentReportsAreAllCounted) {
    constexpr int kThreads = 8;
    constexpr int kReports = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kReports; ++i) LogMissing(MissingKind::kFrame, "shared");
        });
    }
    // All threads must have ended before the counts and the unguarded list are read. Eight threads
    // with 500 reports each have to give 4000 requests but a single line.
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(Missing().size(), 1u);
    EXPECT_EQ(Missing()[0].requests, kThreads * kReports);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace platform
