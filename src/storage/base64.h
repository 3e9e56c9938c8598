// Base64 with the standard alphabet ("+", "/", "=" padding, no line breaks), the text form of the
// enciphered server messages.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

// Four characters for each started group of three bytes.
std::string base64e(std::span<const std::uint8_t> in);

// The bytes of `in`; empty when `in` is empty or not base64 (a length that is no multiple of 4, a
// character outside the alphabet, or "=" anywhere but in the last one or two places).
std::vector<std::uint8_t> base64d(std::string_view in);

}  // namespace storage
