// The driver's clock: virtual time that moves only when the frame loop sleeps to its next frame, so a run
// goes as fast as the machine allows and its times do not depend on the machine. The wall time starts at
// a moment fixed by the seed (or at the real time now without one). In real time each sleep also waits
// until its moment has come in real time, so the frames show at 60 a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace drive {

// The wall time of seed 0: 2025-01-01 00:00:00 UTC. Seed N starts N seconds later.
inline constexpr std::chrono::seconds kSeedEpoch{1'735'689'600};

class DriveClock final : public platform::Clock {
  public:
    DriveClock(std::optional<std::uint64_t> seed, bool realtime);

    platform::Nanoseconds monotonic() const override { return m_virtual.monotonic(); }
    platform::Nanoseconds wall() const override { return m_virtual.wall(); }
    void sleepUntil(platform::Nanoseconds deadline) override;

  private:
    platform::VirtualClock m_virtual;
    bool m_realtime;
    // A virtual moment and the real moment it matched, for real-time runs.
    platform::Nanoseconds m_virtualBase{0};
    std::chrono::steady_clock::time_point m_realBase;
};

}  // namespace drive
