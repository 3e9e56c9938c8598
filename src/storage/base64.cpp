/*
 * Turns bytes into base64 text and back. Both directions rest on one alphabet string, from which
 * the decode table is computed at compile time, so they cannot disagree about a character. Neither
 * function keeps state; each works in 24-bit groups, three bytes on one side and four six-bit
 * characters on the other.
 */
#include "storage/base64.h"

#include <array>

namespace storage {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast keeps the index within 0 to 255 where char is signed.
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string base64e(std::span<const std::uint8_t> in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < in.size(); i += 3) {
        const std::size_t count = in.size() - i < 3 ? in.size() - i : 3;
        // A lone byte 0x4D makes the group 0x4D0000, which gives the indices 19 and 16 and then
        // two pads: TQ==.
        std::uint32_t group = static_cast<std::uint32_t>(in[i]) << 16;
        if (count > 1) group |= static_cast<std::uint32_t>(in[i + 1]) << 8;
        if (count > 2) group |= in[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += count > 1 ? kAlphabet[(group >> 6) & 63] : kPad;
        out += count > 2 ? kAlphabet[group & 63] : kPad;
    }
    return out;
}

std::vector<std::uint8_t> base64d(std::string_view in) {
    if (in.empty() || in.size() % 4 != 0) return {};
    std::size_t padding = 0;
    // The length is at least 4 here, so the last but one character exists.
    if (in.back() == kPad) padding = in[in.size() - 2] == kPad ? 2 : 1;
    std::vector<std::uint8_t> out;
    out.reserve(in.size() / 4 * 3 - padding);
    const std::size_t dataLength = in.size() - padding;
    for (std::size_t i = 0; i < in.size(); i += 4) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t position = i + k;
            std::int8_t value = 0;
            if (position < dataLength) {
                value = kDecode[static_cast<unsigned char>(in[position])];
                // A pad sign before the padding counted above lands here too and is refused, as
                // the alphabet does not hold it.
                if (value == kNotInAlphabet) return {};
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // For QQ==, i is 0 and dataLength is 2, so 3 - (4 - 2) = 1 byte comes out.
        const std::size_t groupBytes = i + 4 <= dataLength ? 3 : 3 - (i + 4 - dataLength);
        for (std::size_t b = 0; b < groupBytes; ++b) {
            out.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * b)));
        }
    }
    return out;
}

}  // namespace storage
