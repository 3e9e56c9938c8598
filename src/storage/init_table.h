// The game's constants (prices, rewards, thresholds, store product codes and the server address pattern),
// loaded once at start from the enciphered packaged file "rom/seq.bin" and checked with a CRC-32.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace storage {

inline constexpr const char* kInitTableFile = "rom/seq.bin";
inline constexpr int kRubyPackCount = 5;

// A cost is gold when zero or more, rubies by its magnitude when negative.
struct InitTable {
    std::int32_t startGold = 0;  // wallet of a new save
    std::int32_t startRuby = 0;
    std::int32_t randomPlanePrice = 0;
    std::int32_t boostPrice = 0;
    std::int32_t boostsPerPurchase = 0;
    std::int32_t partnerRollPrice = 0;
    std::int32_t partnerRerollPrice = 0;
    std::array<std::int32_t, 6> planePrice{};
    std::array<std::int32_t, 5> goldPackGold{};
    std::array<std::int32_t, kRubyPackCount> rubyPackRubies{};  // negative costs
    std::array<std::int32_t, 5> goldPackPrice{};
    // By continues already used; the last entry stands for that many and more.
    std::array<std::int32_t, 10> continuePrice{};
    std::array<std::int32_t, 3> bombPrice{};        // by bombs already bought in the game
    std::array<std::int32_t, 8> chestGold{};        // by attendance-chest outcome
    std::array<std::int32_t, 4> multiRankPoints{};  // by finishing rank
    std::array<std::int32_t, 6> gaugeStepSize{};    // daily-gauge steps 1 to 6
    std::array<std::int32_t, 6> gaugeStepRubies{};  // negative costs
    std::array<std::int32_t, 4> modePrice{};
    // By stage: zero or more gold; -9999 to -1 rubies; -10000 or less points (the value divided by -10000).
    std::array<std::int32_t, 32> stageReward{};
    std::array<std::string, kRubyPackCount> rubyPackProductCode;  // store product code of each ruby pack
    std::string serverAddressPattern;  // printf pattern with one "%s" for the page name
};

extern std::unique_ptr<InitTable> initTable;  // null until loaded

// The deciphered file: 172 signed 32-bit little-endian words, the constants in words 0 to 170 and the
// CRC-32 of their 684 bytes in word 171. The word number of each field's first word:
namespace seq_word {
inline constexpr int kStartGold = 0, kStartRuby = 1, kRandomPlanePrice = 2, kBoostPrice = 3,
                     kBoostsPerPurchase = 4, kPartnerRollPrice = 5, kPartnerRerollPrice = 6, kPlanePrice = 7,
                     kGoldPackGold = 13, kRubyPackRubies = 18, kGoldPackPrice = 28, kContinuePrice = 33,
                     kBombPrice = 43, kChestGold = 46, kMultiRankPoints = 54, kGaugeStepSize = 59,
                     kGaugeStepRubies = 65, kModePrice = 71, kStageReward = 77;
// Two words for each pack: a NUL-terminated text of at most seven characters in their eight bytes.
inline constexpr int kProductCode = 125, kProductCodeBytes = 8;
// Ten words: a NUL-terminated text in their forty bytes.
inline constexpr int kServerAddress = 161, kServerAddressBytes = 40;
inline constexpr int kCheckWord = 171;
inline constexpr int kWordCount = 172;
}  // namespace seq_word

inline constexpr std::size_t kInitTableBytes = seq_word::kWordCount * 4;

// Why the game cannot start: one line that names the file and the remedy.
struct StartFailure {
    std::string line;
};

inline constexpr int kStartFailureStatus = 2;

// The constants of a deciphered file, or nothing when it is shorter than kInitTableBytes or its check word
// does not match.
std::optional<InitTable> ParseInitTable(std::span<const std::uint8_t> deciphered);

// Reads, deciphers and checks "rom/seq.bin" from the package and keeps it as initTable.
std::optional<StartFailure> initTableNMS();

// For the host: prints the line on standard error and ends the process with kStartFailureStatus.
[[noreturn]] void ExitOnStartFailure(const StartFailure& failure);

}  // namespace storage
