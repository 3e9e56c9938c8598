// The thread the desktop's stand-ins answer from, as the Java side answers from threads of its own: work
// posted to it runs there in order. The frame loop waits until it is idle before each frame, so that a
// run on a virtual clock sees every answer at the same frame each time.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace desktop {

class Worker {
  public:
    Worker();
    // Runs what was posted, then ends the thread.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void post(std::function<void()> work);
    // Returns once nothing is posted and nothing runs.
    void waitIdle();

  private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_work;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace desktop
