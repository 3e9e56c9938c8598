// The one frame lock and the queue of work for the frame thread. The frame thread holds the lock while
// it handles input, updates and draws (not while it waits for the display). Another thread that has to
// change what the frame reads (a platform callback) takes the lock, changes its records, and posts the
// screen work it has; posted work runs on the frame thread at the start of the next frame, under the lock,
// in the order posted. The lock is recursive, so code that runs on the frame thread may take it too.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

using FrameLock = std::recursive_mutex;

FrameLock& TheFrameLock();

class PostQueue {
  public:
    // From any thread.
    void post(std::function<void()> work);
    // On the frame thread: runs what was posted before the call; work posted meanwhile waits for the
    // next call.
    void runPosted();
    std::size_t pending() const;
    // Drops what waits, unrun.
    void clear();

  private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_work;
};

}  // namespace engine
