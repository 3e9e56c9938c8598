// Arithmetic on the wallet's balances for the host hooks. A balance comes from a save file and a price or
// reward from the constants file, so each sum is taken in 64 bits and kept inside the balance's range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace app::wallet {

// `balance` + `amount`, at most `max`; a balance that was loaded above `max` is not lowered by a gain.
inline std::int32_t Add(std::int32_t balance, std::int64_t amount, std::int32_t max) {
    if (balance >= max) return balance;
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{balance} + amount, max));
}

// `balance` - `amount`, kept inside the 32-bit range.
inline std::int32_t Subtract(std::int32_t balance, std::int64_t amount) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{balance} - amount,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Whether `balance` covers `amount`.
inline bool Covers(std::int32_t balance, std::int64_t amount) { return std::int64_t{balance} >= amount; }

}  // namespace app::wallet
