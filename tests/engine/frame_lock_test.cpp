#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core_support.h"

namespace engine::testing {
namespace {

class FrameWatcher : public Node {
  public:
    void update(float) override {
        inFrame = true;
        // Give a waiting thread every chance to barge in if the lock did not hold it off.
        std::this_thread::yield();
        inFrame = false;
    }
    std::atomic<bool> inFrame{false};
};

class FrameLockTest : public CoreTest {};

// A platform thread changes records under the frame lock and posts its screen work; the work runs on the
// frame thread in the order posted, and the thread never sees a frame half done.
TEST_F(FrameLockTest, PostedWorkRunsOnTheFrameThreadInOrder) {
    RefPtr<Scene> scene = runScene();
    RefPtr<FrameWatcher> watcher = MakeRef<FrameWatcher>();
    scene->addChild(watcher);
    watcher->scheduleUpdate();

    constexpr int kPosts = 2000;
    int records = 0;  // written by the platform thread under the lock
    std::vector<int> ran;
    std::atomic<int> overlaps{0};
    std::atomic<bool> done{false};
    const std::thread::id frameThread = std::this_thread::get_id();
    int offThread = 0;

    std::thread platform([&] {
        for (int i = 0; i < kPosts; ++i) {
            const std::lock_guard lock(TheFrameLock());
            if (watcher->inFrame) ++overlaps;
            ++records;
            director().post([&, i] {
                if (std::this_thread::get_id() != frameThread) ++offThread;
                ran.push_back(i);
            });
        }
        done = true;
    });
    while (!done) frames(1);
    platform.join();
    frames(1);

    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(offThread, 0);
    EXPECT_EQ(records, kPosts);
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
}

// Code on the frame thread may take the lock again (a platform call answered at once).
TEST_F(FrameLockTest, FrameThreadMayTakeTheLockAgain) {
    bool ran = false;
    director().post([&] {
        const std::lock_guard lock(TheFrameLock());
        ran = true;
    });
    frames(1);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine::testing
