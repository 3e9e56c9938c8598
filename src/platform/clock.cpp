#include "platform/clock.h"

#include <thread>

namespace platform {
namespace {

SystemClock g_system;
std::atomic<Clock*> g_clock{nullptr};

}  // namespace

Nanoseconds SystemClock::monotonic() const {
    return std::chrono::duration_cast<Nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

Nanoseconds SystemClock::wall() const {
    return std::chrono::duration_cast<Nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
}

void SystemClock::sleepUntil(Nanoseconds deadline) {
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(deadline)));
}

VirtualClock::VirtualClock(Nanoseconds wallStart) : wallStart_(wallStart) {}

Nanoseconds VirtualClock::monotonic() const { return Nanoseconds(now_.load(std::memory_order_acquire)); }

Nanoseconds VirtualClock::wall() const { return wallStart_ + monotonic(); }

void VirtualClock::sleepUntil(Nanoseconds deadline) {
    std::int64_t now = now_.load(std::memory_order_acquire);
    const std::int64_t target = deadline.count();
    while (now < target && !now_.compare_exchange_weak(now, target, std::memory_order_acq_rel)) {
    }
}

void VirtualClock::advance(Nanoseconds step) {
    if (step > Nanoseconds::zero()) now_.fetch_add(step.count(), std::memory_order_acq_rel);
}

Clock& GetClock() {
    Clock* clock = g_clock.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : g_system;
}

void SetClock(Clock* clock) { g_clock.store(clock, std::memory_order_release); }

Nanoseconds MonotonicNow() { return GetClock().monotonic(); }

Nanoseconds WallNow() { return GetClock().wall(); }

std::int64_t WallSeconds() { return std::chrono::duration_cast<std::chrono::seconds>(WallNow()).count(); }

void SleepUntil(Nanoseconds deadline) { GetClock().sleepUntil(deadline); }

FramePacer::FramePacer(int framesPerSecond)
    : framesPerSecond_(framesPerSecond > 0 ? framesPerSecond : kFramesPerSecond), origin_(MonotonicNow()) {}

Nanoseconds FramePacer::deadline() const {
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    return origin_ + Nanoseconds(frame_ * kNanosecondsPerSecond / framesPerSecond_);
}

void FramePacer::waitForNextFrame() {
    SleepUntil(deadline());
    ++frame_;
    const Nanoseconds now = MonotonicNow();
    if (deadline() < now) {
        origin_ = now;
        frame_ = 1;
    }
}

}  // namespace platform
