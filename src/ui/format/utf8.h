// Cutting UTF-8 texts to a byte limit without splitting a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace ui::utf8 {

inline bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// The longest prefix of `text` of at most `limit` bytes that ends on a character boundary.
inline std::size_t WholeCharacters(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t cut = limit;
    while (cut > 0 && IsContinuationByte(text[cut])) --cut;
    return cut;
}

}  // namespace ui::utf8
