/*
 * Loads the game's constants at start and reports in one line why that failed. initTableNMS reads
 * the packaged file, deciphers it and hands the bytes to ParseInitTable, which checks length and
 * CRC before it copies words into a fresh table. Only a table that passed both checks becomes the
 * shared initTable. A failure travels back as a value, and ExitOnStartFailure is the one place
 * that ends the process.
 */
#include "storage/init_table.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bytes.h"
#include "platform/files.h"
#include "storage/cipher.h"

namespace storage {

std::unique_ptr<InitTable> initTable;

namespace {

constexpr std::size_t kCheckedBytes = seq_word::kCheckWord * 4;

class Words {
  public:
    explicit Words(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::int32_t at(int word) const {
        // The cast to signed brings back the negative values that stand for ruby costs. Nothing
        // checks the word number here; ParseInitTable has made sure that all words exist.
        return static_cast<std::int32_t>(platform::LoadLittle<std::uint32_t>(m_bytes.data() + 4 * word));
    }

    template <std::size_t N>
    void read(std::array<std::int32_t, N>& out, int first) const {
        for (std::size_t i = 0; i < N; ++i) out[i] = at(first + static_cast<int>(i));
    }

    std::string text(int firstWord, std::size_t maxBytes) const {
        const char* start = reinterpret_cast<const char*>(m_bytes.data() + 4 * firstWord);
        // A text that fills its whole field has no NUL, so the search stops at maxBytes and does
        // not run into the next words.
        return {start, strnlen(start, maxBytes)};
    }

  private:
    std::span<const std::uint8_t> m_bytes;
};

StartFailure Failure(const char* problem) {
    return {std::string("cannot start: the constants file ") + kInitTableFile + " in the package folder \"" +
            platform::PackageFolder() + "\" " + problem + "; reinstall the game package"};
}

}  // namespace

std::optional<InitTable> ParseInitTable(std::span<const std::uint8_t> deciphered) {
    // This must come before any word is read. A longer input is accepted and its extra bytes are
    // ignored.
    if (deciphered.size() < kInitTableBytes) return std::nullopt;
    const Words words(deciphered);
    // The sum covers words 0 to 170, including those no field reads, such as 23 to 27, but not the
    // check word itself.
    const auto crc =
        static_cast<std::uint32_t>(::crc32(0, deciphered.data(), static_cast<uInt>(kCheckedBytes)));
    if (crc != static_cast<std::uint32_t>(words.at(seq_word::kCheckWord))) return std::nullopt;

    using namespace seq_word;
    InitTable table;
    table.startGold = words.at(kStartGold);
    table.startRuby = words.at(kStartRuby);
    table.randomPlanePrice = words.at(kRandomPlanePrice);
    table.boostPrice = words.at(kBoostPrice);
    table.boostsPerPurchase = words.at(kBoostsPerPurchase);
    table.partnerRollPrice = words.at(kPartnerRollPrice);
    table.partnerRerollPrice = words.at(kPartnerRerollPrice);
    words.read(table.planePrice, kPlanePrice);
    words.read(table.goldPackGold, kGoldPackGold);
    words.read(table.rubyPackRubies, kRubyPackRubies);
    words.read(table.goldPackPrice, kGoldPackPrice);
    words.read(table.continuePrice, kContinuePrice);
    words.read(table.bombPrice, kBombPrice);
    words.read(table.chestGold, kChestGold);
    words.read(table.multiRankPoints, kMultiRankPoints);
    words.read(table.gaugeStepSize, kGaugeStepSize);
    words.read(table.gaugeStepRubies, kGaugeStepRubies);
    words.read(table.modePrice, kModePrice);
    words.read(table.stageReward, kStageReward);
    for (std::size_t pack = 0; pack < table.rubyPackProductCode.size(); ++pack) {
        // Each pack takes 8 / 4 = 2 words, so pack 0 starts at word 125 and pack 4 at word 133.
        const int first = kProductCode + static_cast<int>(pack) * kProductCodeBytes / 4;
        table.rubyPackProductCode[pack] = words.text(first, kProductCodeBytes);
    }
    table.serverAddressPattern = words.text(kServerAddress, kServerAddressBytes);
    return table;
}

std::optional<StartFailure> initTableNMS() {
    const auto file = platform::ReadPackagedFile(kInitTableFile);
    if (!file) return Failure("is missing or cannot be read");
    // A failed deciphering gives an empty vector, which the length check refuses, so it too is
    // reported as damage.
    auto table = ParseInitTable(decrypt_file(*file));
    if (!table) return Failure("is damaged");
    // On either failure above, initTable is left as it was.
    initTable = std::make_unique<InitTable>(std::move(*table));
    return std::nullopt;
}

void ExitOnStartFailure(const StartFailure& failure) {
    std::fprintf(stderr, "harvond: %s\n", failure.line.c_str());
    std::fflush(stderr);
    std::exit(kStartFailureStatus);
}

}  // namespace storage
