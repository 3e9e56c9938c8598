/*
 * Writes an assembled image's labels and sources as text, and reads the label text back. The
 * listing's writer and its parser share one format, a hexadecimal address, a space and a name, so
 * a change to one needs the same change in the other.
 */
#include "pack/image/listing.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace pack {
namespace {

// Make treats spaces, '#' and '$' in a name as syntax.
std::string Escaped(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace

std::string HexAddress(std::uint64_t address) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(address));
    return text;
}

std::string LabelListing(const Assembly& image) {
    std::vector<std::pair<std::uint32_t, std::string>> labels;
    // The address goes first in the pair so that plain pair ordering sorts by address, and by name
    // where labels share one.
    for (const auto& [name, address] : image.labels) labels.emplace_back(address, name);
    std::sort(labels.begin(), labels.end());
    std::string out;
    for (const auto& [address, name] : labels) out += HexAddress(address) + " " + name + "\n";
    return out;
}

std::map<std::string, std::uint32_t, std::less<>> ParseLabelListing(std::string_view listing) {
    std::map<std::string, std::uint32_t, std::less<>> labels;
    std::istringstream in{std::string(listing)};
    std::string address;
    std::string name;
    while (in >> address >> name) {
        std::size_t used = 0;
        // Base 16 accepts the "0x" prefix. Parsing stops at the first character that is no digit,
        // so "0x12G" uses 4 of its 5 characters and is refused below.
        const unsigned long value = std::stoul(address, &used, 16);
        if (used != address.size()) throw std::runtime_error("bad label line: " + address + " " + name);
        // If a name occurs twice, the first address is kept.
        labels.emplace(name, static_cast<std::uint32_t>(value));
    }
    if (!in.eof()) throw std::runtime_error("bad label listing");
    return labels;
}

std::string DependencyFile(const std::filesystem::path& output, const std::vector<std::string>& sources) {
    std::string out = Escaped(output.generic_string()) + ":";
    for (const std::string& source : sources) out += " \\\n  " + Escaped(source);
    return out + "\n";
}

}  // namespace pack
