// The download server's wire: a request is a 4-byte big-endian length and that many bytes of text (an
// area and a file path); its reply is a 4-byte big-endian length and that many bytes of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/tcp.h"

namespace scenes::download {

inline constexpr std::size_t kMaxRequestText = 60;
inline constexpr std::uint32_t kMaxReplyBytes = 4 * 1024 * 1024;

// Sends `request` and receives its reply whole. Nothing when the request is longer than the format
// admits, or when the reply announces no bytes or more than 4 MiB, ends before all the bytes it announced,
// brings more than it announced, or the connection fails, times out or is stopped.
std::optional<std::vector<std::uint8_t>> Fetch(platform::TcpConnection& connection, std::string_view request);

}  // namespace scenes::download
