// The constants table from its JSON sources: every field of the table named once across the files, each
// value checked against its field, and the deciphered file's bytes (little-endian words and the CRC-32
// check word) that the game's own reader takes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack::constants {

struct JsonSource {
    std::filesystem::path path;  // for messages
    std::string text;
};

// The table's bytes; throws SourceError ("file:line: message") at the first mistake.
std::vector<std::uint8_t> BuildTable(const std::vector<JsonSource>& sources);

}  // namespace pack::constants
