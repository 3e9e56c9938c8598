// The arcade's ten-entry high-score table (index 0 the best), kept in memory only: a score, the character,
// the stage reached and a three-letter name per entry. Hi_Score fills it at boot; the ranking screen
// inserts players and edits the names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

inline constexpr std::size_t kHiScoreEntries = 10;
inline constexpr std::size_t kNameCodes = 3;

// Three character codes and the cursor (1-based position being edited, 0 when the name is complete).
struct HiScoreNameEntry {
    std::array<std::int8_t, kNameCodes> code;
    std::int8_t cursor;
};

// Codes of a name: 1-43 glyphs, 44 blank, 45 the end mark, 0 ends the name.
inline constexpr std::int8_t kNameBlank = 44;
inline constexpr std::int8_t kNameEndMark = 45;
inline constexpr std::int8_t kDefaultNameCode = 30;

extern std::array<std::int32_t, kHiScoreEntries> HiScorePoint;
extern std::array<HiScoreNameEntry, kHiScoreEntries> HiScoreName;
extern std::array<std::int8_t, kHiScoreEntries> HiScoreChar;   // character 1-6
extern std::array<std::int8_t, kHiScoreEntries> HiScoreStage;  // stage reached

// Entries i = 0-9: score 15000 − 1000 × i, character 1, stage 0, name three times code 30.
void Hi_Score();

}  // namespace game
