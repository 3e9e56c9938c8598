// The one random generator of the program (WELL512a), shared by the game, the partner-plane steering and
// the menus, and used from the frame thread only. The same seed gives the same sequence everywhere, which
// is how multiplayer peers agree on their stage draws.
#pragma once

#include <array>
#include <cstdint>

namespace arcade {

struct RandomState {
    std::uint32_t index = 0;  // 0-15
    std::array<std::uint32_t, 16> state{};
};

extern RandomState RandomWork;

void Seed(std::uint32_t value);
std::uint32_t RandomKey();
// The next output modulo max; 0 when max is 0 (the generator still steps).
std::uint32_t Random(std::uint32_t max);

}  // namespace arcade
