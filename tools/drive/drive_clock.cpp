#include "drive/drive_clock.h"

#include <thread>

namespace drive {
namespace {

platform::Nanoseconds WallStart(std::optional<std::uint64_t> seed) {
    if (!seed) return platform::SystemClock().wall();
    return kSeedEpoch + std::chrono::seconds(static_cast<std::int64_t>(*seed));
}

}  // namespace

DriveClock::DriveClock(std::optional<std::uint64_t> seed, bool realtime)
    : m_virtual(WallStart(seed)), m_realtime(realtime), m_realBase(std::chrono::steady_clock::now()) {}

void DriveClock::sleepUntil(platform::Nanoseconds deadline) {
    if (m_realtime && deadline > m_virtual.monotonic()) {
        const auto realDeadline = m_realBase + (deadline - m_virtualBase);
        const auto now = std::chrono::steady_clock::now();
        const auto step = deadline - m_virtual.monotonic();
        if (realDeadline > now) {
            std::this_thread::sleep_until(realDeadline);
        } else if (now - realDeadline > step) {
            // Further behind than one step (a slow frame, or a wait for the network): real time starts
            // afresh from here instead of catching up in a burst.
            m_virtualBase = deadline;
            m_realBase = now;
        }
    }
    m_virtual.sleepUntil(deadline);
}

}  // namespace drive
