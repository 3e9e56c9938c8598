// Time for the whole program: a monotonic clock for frame pacing and action timing, and wall time for day
// numbers. The driver installs a virtual clock so that a run with a fixed seed is reproducible and goes
// as fast as it can; everything else reads the installed clock through the free functions below.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

using Nanoseconds = std::chrono::nanoseconds;

class Clock {
  public:
    virtual ~Clock() = default;
    // Time since an arbitrary origin; never goes backwards.
    virtual Nanoseconds monotonic() const = 0;
    // Time since the Unix epoch.
    virtual Nanoseconds wall() const = 0;
    // Returns once monotonic() has reached `deadline` (at once when it already has).
    virtual void sleepUntil(Nanoseconds deadline) = 0;
};

// The operating system's clocks; sleeping really waits.
class SystemClock final : public Clock {
  public:
    Nanoseconds monotonic() const override;
    Nanoseconds wall() const override;
    void sleepUntil(Nanoseconds deadline) override;
};

// A clock that moves only when told to. Sleeping jumps straight to the deadline, so a frame loop on it
// runs as fast as the machine allows. Wall time is the start time plus the monotonic time. Safe to read
// from any thread.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(Nanoseconds wallStart);

    Nanoseconds monotonic() const override;
    Nanoseconds wall() const override;
    void sleepUntil(Nanoseconds deadline) override;
    void advance(Nanoseconds step);

  private:
    const Nanoseconds wallStart_;
    std::atomic<std::int64_t> now_{0};  // nanoseconds since the clock was made
};

// The installed clock, the system clock when none is.
Clock& GetClock();
// Installs `clock` (not owned; it must outlive its installation); null goes back to the system clock.
void SetClock(Clock* clock);

Nanoseconds MonotonicNow();
Nanoseconds WallNow();
std::int64_t WallSeconds();  // whole seconds since the Unix epoch
void SleepUntil(Nanoseconds deadline);

// Paces a loop at a fixed rate by sleeping until each frame's deadline on the installed clock. Deadlines
// are whole frames from one origin, so 60 frames at 60 Hz take exactly one second and no rounding drifts.
// A loop that falls more than one frame behind starts afresh from now instead of running a burst.
class FramePacer {
  public:
    explicit FramePacer(int framesPerSecond);

    void waitForNextFrame();

  private:
    Nanoseconds deadline() const;

    std::int64_t framesPerSecond_;
    Nanoseconds origin_;
    std::int64_t frame_ = 1;  // frames since the origin at the next deadline
};

inline constexpr int kFramesPerSecond = 60;

}  // namespace platform
