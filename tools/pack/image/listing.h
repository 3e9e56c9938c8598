// What the image command writes beside the image: the label listing that tests and tools look addresses
// up in, and the dependency file that tells the build every source the image was assembled from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pack/asm/assembler.h"

namespace pack {

// "0x0009F92C"
std::string HexAddress(std::uint64_t address);

// One line per label, "ADDRESS NAME", by address and then by name.
std::string LabelListing(const Assembly& image);

// The labels of a listing, by name; throws std::runtime_error on a line that is not "ADDRESS NAME".
std::map<std::string, std::uint32_t, std::less<>> ParseLabelListing(std::string_view listing);

// A make-style rule: the output depends on each source.
std::string DependencyFile(const std::filesystem::path& output, const std::vector<std::string>& sources);

}  // namespace pack
