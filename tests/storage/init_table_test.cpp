/*
 * Checks how the game's constants get from an enciphered package file into initTable.
 * ParseInitTable turns deciphered bytes into fields or rejects them, initTableNMS adds reading and
 * deciphering the file, and InitUserInfo builds the player's records on top of that. A failure
 * comes back as a value with one line of text, which ExitOnStartFailure prints before ending the
 * process, so an empty result means success. The tests that load a file share the global initTable
 * and the package folder, which the fixture sets anew for each.
 */
#include "storage/init_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/files.h"
#include "storage/build_settings.h"
#include "storage/cipher.h"
#include "storage/records.h"
#include "support.h"

namespace storage {
namespace {

using test::Bytes;

// Clearing initTable matters because it is global: a table left by an earlier test would hide a
// load that failed.
class InitTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::StoreAllKeyPieces();
        platform::SetPackageFolder(m_package.path());
        initTable.reset();
    }

    void package(const Bytes& fileBytes) { test::WriteFile(m_package / kInitTableFile, fileBytes); }

    test::TempFolder m_package;
};

// Where each field's words sit in the file.
struct Placement {
    const char* name;
    int firstWord;
    std::function<std::vector<std::int32_t>(const InitTable&)> values;
};

template <std::size_t N>
std::vector<std::int32_t> ToVector(const std::array<std::int32_t, N>& values) {
    return {values.begin(), values.end()};
}

// The word numbers are written out here and not taken from the parser, so a field moved by mistake
// shows up. A group runs on from its first word: boost covers words 3 and 4.
const Placement kPlacements[] = {
    {"startGold", 0, [](const InitTable& t) { return std::vector{t.startGold}; }},
    {"startRuby", 1, [](const InitTable& t) { return std::vector{t.startRuby}; }},
    {"randomPlanePrice", 2, [](const InitTable& t) { return std::vector{t.randomPlanePrice}; }},
    {"boost", 3,
     [](const InitTable& t) {
         return std::vector{t.boostPrice, t.boostsPerPurchase};
     }},
    {"partner", 5,
     [](const InitTable& t) {
         return std::vector{t.partnerRollPrice, t.partnerRerollPrice};
     }},
    {"planePrice", 7, [](const InitTable& t) { return ToVector(t.planePrice); }},
    {"goldPackGold", 13, [](const InitTable& t) { return ToVector(t.goldPackGold); }},
    {"rubyPackRubies", 18, [](const InitTable& t) { return ToVector(t.rubyPackRubies); }},
    {"goldPackPrice", 28, [](const InitTable& t) { return ToVector(t.goldPackPrice); }},
    {"continuePrice", 33, [](const InitTable& t) { return ToVector(t.continuePrice); }},
    {"bombPrice", 43, [](const InitTable& t) { return ToVector(t.bombPrice); }},
    {"chestGold", 46, [](const InitTable& t) { return ToVector(t.chestGold); }},
    {"multiRankPoints", 54, [](const InitTable& t) { return ToVector(t.multiRankPoints); }},
    {"gaugeStepSize", 59, [](const InitTable& t) { return ToVector(t.gaugeStepSize); }},
    {"gaugeStepRubies", 65, [](const InitTable& t) { return ToVector(t.gaugeStepRubies); }},
    {"modePrice", 71, [](const InitTable& t) { return ToVector(t.modePrice); }},
    {"stageReward", 77, [](const InitTable& t) { return ToVector(t.stageReward); }},
};

TEST(ParseInitTable, EveryFieldReadsItsWords) {
    const auto words = test::SampleTableWords();
    const auto table = ParseInitTable(test::TableBytes(words));
    ASSERT_TRUE(table);
    for (const Placement& placement : kPlacements) {
        const auto values = placement.values(*table);
        const std::vector<std::int32_t> expected(
            words.begin() + placement.firstWord,
            words.begin() + placement.firstWord + static_cast<int>(values.size()));
        EXPECT_EQ(values, expected) << placement.name;
    }
    // The last continue price stands for nine continues and more: word 42.
    EXPECT_EQ(table->continuePrice[9], words[42]);
    EXPECT_EQ(table->stageReward[31], words[108]);
    EXPECT_EQ(table->rubyPackProductCode,
              (std::array<std::string, 5>{"ruby_s", "ruby_m", "ruby_l", "ruby_xl", "rubymax"}));
    EXPECT_EQ(table->serverAddressPattern, "http://127.0.0.1:7261/h7261/%s.php");
}

TEST(ParseInitTable, ATextWithoutTerminatorStopsAtItsWords) {
    auto words = test::SampleTableWords();
    // Eight letters fill words 125 and 126 with no room for a terminator. The reader must stop
    // there instead of running on into what follows.
    std::memcpy(&words[125], "ABCDEFGH", 8);
    // A changed table must be sealed again, or the parser would reject it as damaged.
    test::SealTable(words);
    const auto table = ParseInitTable(test::TableBytes(words));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rubyPackProductCode[0], "ABCDEFGH");
    EXPECT_EQ(table->rubyPackProductCode[1], "ruby_m");
}

TEST(ParseInitTable, RejectsAnyChangedByteAndShortInput) {
    const Bytes good = test::TableBytes(test::SampleTableWords());
    ASSERT_TRUE(ParseInitTable(good));
    // The positions take in the first byte, one further in, and both sides of a word boundary, 684
    // being 4 * 171; 687 is the last byte of that word.
    for (const std::size_t position : {0u, 100u, 683u, 684u, 687u}) {
        Bytes damaged = good;
        damaged[position] ^= 0x01;
        EXPECT_FALSE(ParseInitTable(damaged)) << position;
    }
    EXPECT_FALSE(ParseInitTable(std::span(good).first(687)));
    EXPECT_FALSE(ParseInitTable({}));
}

TEST_F(InitTableTest, LoadsAFileMadeWithOpenssl) {
    const auto words = test::SampleTableWords();
    package(test::OpensslCbcEncrypt(settings::kDataKey, settings::kDataIv, test::TableBytes(words)));
    EXPECT_FALSE(initTableNMS());
    ASSERT_TRUE(initTable);
    EXPECT_EQ(initTable->startGold, words[0]);
    EXPECT_EQ(initTable->modePrice[3], words[74]);
}

TEST_F(InitTableTest, AMissingOrDamagedFileIsAStartFailureNamingFileAndRemedy) {
    const Bytes plain = test::TableBytes(test::SampleTableWords());
    Bytes changed = plain;
    changed[40] ^= 0x80;
    test::Block otherKey = settings::kDataKey;
    otherKey[0] ^= 1;
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    // The cases fail at different stages: 680 bytes decipher but are too short to parse, while 700
    // bytes are 43 blocks and 12 bytes over, so they cannot be deciphered at all.
    const Case cases[] = {
        {"missing", [] {}},
        {"one byte changed", [&] { package(encrypt_file(changed)); }},
        {"too short", [&] { package(encrypt_file(std::span(plain).first(680))); }},
        {"other key", [&] { package(test::OpensslCbcEncrypt(otherKey, settings::kDataIv, plain)); }},
        {"not whole blocks", [&] { package(Bytes(700, 0)); }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(m_package / kInitTableFile);
        c.prepare();
        const auto failure = initTableNMS();
        ASSERT_TRUE(failure) << c.what;
        EXPECT_NE(failure->line.find("rom/seq.bin"), std::string::npos) << failure->line;
        EXPECT_NE(failure->line.find("reinstall"), std::string::npos) << failure->line;
        EXPECT_EQ(failure->line.find('\n'), std::string::npos) << failure->line;
        EXPECT_FALSE(initTable) << c.what;
    }
}

TEST_F(InitTableTest, TheHostEndsWithTheLineAndAFailureStatus) {
    // Shells give 126 and above meanings of their own, so the status stays within 1 to 125 to be
    // read as the program's.
    static_assert(kStartFailureStatus >= 1 && kStartFailureStatus <= 125);
    const auto failure = initTableNMS();
    ASSERT_TRUE(failure);
    // The exit happens in a child process, so the test run goes on, and the text is matched
    // against its standard error.
    EXPECT_EXIT(ExitOnStartFailure(*failure), ::testing::ExitedWithCode(kStartFailureStatus),
                "^harvond: cannot start: the constants file rom/seq.bin .*reinstall the game package\n$");
}

TEST_F(InitTableTest, InitUserInfoMakesFreshRecords) {
    package(encrypt_file(test::TableBytes(test::SampleTableWords())));
    ASSERT_FALSE(InitUserInfo());
    userInfo->gold = 5;
    // heroInfo points into the records that the second call replaces, so it must come back null
    // rather than point at the old ones.
    heroInfo = &userInfo->hero[2];
    ASSERT_FALSE(InitUserInfo());
    EXPECT_EQ(userInfo->gold, 0);
    EXPECT_EQ(heroInfo, nullptr);
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        EXPECT_EQ(userInfo->hero[plane].id, plane);
        EXPECT_EQ(userInfo->hero[plane].level, plane == 0 || plane == 4 ? 1 : 0) << plane;
    }
    ASSERT_TRUE(recoInfo && gameInfo && initTable);
    std::filesystem::remove(m_package / kInitTableFile);
    // The constants are read again on each call: without the file even a third call fails,
    // although a table was loaded before.
    EXPECT_TRUE(InitUserInfo());
}

}  // namespace
}  // namespace storage
