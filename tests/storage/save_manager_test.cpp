/*
 * Runs the save manager against real files in a temporary data folder and checks both what it puts
 * in memory and what it leaves on disk. A typical test enciphers a file with OpenSSL, calls load
 * and looks at userInfo, recoInfo, gameInfo or achiInfo, or it changes those objects, saves, and
 * deciphers the file with OpenSSL. With OpenSSL on the other side, a mistake that the manager made
 * alike in reading and writing would still show. The manager and the info objects outlive a single
 * test, so the fixture has to bring them back to a known state before each one.
 */
#include "storage/save_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "platform/files.h"
#include "platform/log.h"
#include "storage/build_settings.h"
#include "storage/cipher.h"
#include "storage/records.h"
#include "support.h"

namespace storage {
namespace {

using test::Block;
using test::Bytes;
using test::BytesOf;

// The device IV is the first sixteen characters of this id, the same ones kDeviceIv spells out.
// The longer tail shows that the rest of an id plays no part in it.
constexpr const char* kDeviceId = "0123456789abcdef-rest-of-the-id";
constexpr Block kDeviceIv{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
constexpr std::int32_t kStartGold = 500;
constexpr std::int32_t kStartRuby = 20;

class SaveTest : public ::testing::Test {
  protected:
    // The order matters: the table file must lie in the package folder before InitUserInfo runs,
    // and InitUserInfo must return false for the test to go on.
    void SetUp() override {
        test::StoreAllKeyPieces();
        platform::SetPackageFolder(m_package.path());
        platform::SetDataFolder(m_data.path());
        auto words = test::SampleTableWords();
        words[0] = kStartGold;
        words[1] = kStartRuby;
        // SampleTableWords returns a sealed table, but words 0 and 1 have changed since, so the
        // checksum must be made again.
        test::SealTable(words);
        test::WriteFile(m_package / kInitTableFile, encrypt_file(test::TableBytes(words)));
        ASSERT_FALSE(InitUserInfo());
        // Left from an earlier test, these would point into a folder already removed, and a save
        // before the first load would no longer be a no-op.
        achiInfo.reset();
        save = SaveManager::getInstance();
        save->structPath.clear();
        save->recordPath.clear();
        save->achievePath.clear();
        platform::SetLogSink([this](platform::LogLevel, std::string_view line) { m_log.emplace_back(line); });
    }

    // The sink captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { platform::SetLogSink({}); }

    std::string path(std::string_view name) const { return m_data / name; }

    // A save file as OpenSSL enciphers it.
    void writeSave(std::string_view name, std::string_view json, const Block& iv = kDeviceIv) const {
        // The default IV suits data3.bin and data4.bin; data1.bin, data2.bin and the .ach files
        // need settings::kOldSaveIv.
        test::WriteFile(path(name), test::OpensslCbcEncrypt(settings::kSaveKey, iv, BytesOf(json)));
    }

    // A save file as OpenSSL deciphers it (empty when the padding is wrong).
    std::string readSave(std::string_view name, const Block& iv = kDeviceIv) const {
        return test::TextOf(test::OpensslCbcDecrypt(settings::kSaveKey, iv, test::ReadFile(path(name))));
    }

    test::TempFolder m_package;
    test::TempFolder m_data;
    // One entry for each logged line, so tests can count failures by its size.
    std::vector<std::string> m_log;
    SaveManager* save = nullptr;
};

// Compared byte for byte, so it also fixes the alphabetical key order, the absence of spaces and
// the final newline. Gold and ruby come from the table words set in SetUp; heroes 0 and 4 start at
// level 1, the others at 0.
const char kDefaultStruct[] =
    "{\"cheston\":0,\"countApp\":0,\"firstruby\":0,\"gold\":500,\"hd_filter\":0,"
    "\"hero00_boost\":0,\"hero00_level\":1,\"hero01_boost\":0,\"hero01_level\":0,\"hero02_boost\":0,"
    "\"hero02_level\":0,\"hero03_boost\":0,\"hero03_level\":0,\"hero04_boost\":0,\"hero04_level\":1,"
    "\"hero05_boost\":0,\"hero05_level\":0,\"lastday\":0,\"lastday_clock\":0,\"lastday_mail\":0,"
    "\"loginApp\":false,\"musicDevice\":true,\"option_button\":1,\"option_control\":0,\"option_gesture\":0,"
    "\"option_speed\":1,\"rewardpt\":0,\"ruby\":20,\"sinpart\":-1,\"soundDevice\":true,\"todaypt\":0,"
    "\"totalpt\":0}\n";

TEST_F(SaveTest, FirstLaunchTakesTheDefaultsAndWritesOnlyOnSave) {
    save->load(kDeviceId);
    EXPECT_EQ(userInfo->gold, kStartGold);
    EXPECT_EQ(userInfo->ruby, kStartRuby);
    EXPECT_EQ(userInfo->sinpart, kNoPlane);
    EXPECT_EQ(recoInfo->cur_part, kNoPlane);
    EXPECT_EQ(recoInfo->modeStage[3], -1);
    // Taking the defaults must not create a file. The save below then writes data3.bin alone,
    // without touching the records file.
    EXPECT_TRUE(test::FileNames(m_data.path()).empty());

    save->saveDataStruct();
    EXPECT_EQ(test::FileNames(m_data.path()), std::vector<std::string>{"data3.bin"});
    EXPECT_EQ(readSave("data3.bin"), kDefaultStruct);
}

// Every saved number gets a value of its own, so two swapped keys would show. The fields count
// from gold = 1 to hd_filter = 16, then the heroes go on with hero[0].level = 17 up to
// hero[5].boost = 28. Some values, such as sinpart = 11, lie outside what a load accepts: saving
// writes them unchanged.
TEST_F(SaveTest, EachFieldIsWrittenUnderItsKey) {
    save->load(kDeviceId);
    UserInfo& u = *userInfo;
    std::int32_t next = 1;
    for (std::int32_t* field :
         {&u.gold, &u.ruby, &u.firstruby, &u.totalpt, &u.todaypt, &u.rewardpt, &u.lastday, &u.lastday_clock,
          &u.lastday_mail, &u.cheston, &u.sinpart, &u.option_speed, &u.option_button, &u.option_control,
          &u.option_gesture, &u.hd_filter}) {
        *field = next++;
    }
    for (HeroRecord& hero : u.hero) {
        hero.level = next++;
        hero.boost = next++;
    }
    u.newDayTaken = u.planeInGame = u.shopTab = 999;  // not saved
    save->countApp = 77;
    save->loginApp = true;
    save->musicDevice = false;
    save->saveDataStruct();
    EXPECT_EQ(
        readSave("data3.bin"),
        "{\"cheston\":10,\"countApp\":77,\"firstruby\":3,\"gold\":1,\"hd_filter\":16,"
        "\"hero00_boost\":18,\"hero00_level\":17,\"hero01_boost\":20,\"hero01_level\":19,"
        "\"hero02_boost\":22,\"hero02_level\":21,\"hero03_boost\":24,\"hero03_level\":23,"
        "\"hero04_boost\":26,\"hero04_level\":25,\"hero05_boost\":28,\"hero05_level\":27,\"lastday\":7,"
        "\"lastday_clock\":8,\"lastday_mail\":9,\"loginApp\":true,\"musicDevice\":false,\"option_button\":13,"
        "\"option_control\":14,\"option_gesture\":15,\"option_speed\":12,\"rewardpt\":6,\"ruby\":2,"
        "\"sinpart\":11,\"soundDevice\":true,\"todaypt\":5,\"totalpt\":4}\n");

    // The same scheme for the records, from cur_part = 1 to mail_new = 12. The two mail numbers
    // live in gameInfo but are stored in the records file.
    RecoInfo& r = *recoInfo;
    next = 1;
    for (std::int32_t* field : {&r.cur_part, &r.cur_hero, &r.total_stage, &r.sum_stage, &r.sum_relay,
                                &r.sum_partner, &r.sum_booster, &r.sum_reward, &r.red_baron, &r.tutorial,
                                &gameInfo->mail_no, &gameInfo->mail_new}) {
        *field = next++;
    }
    // Hundreds tell score from stage and the last digit tells the mode: mode03 must show 103 and
    // 203.
    for (int mode = 0; mode < kRecordModeCount; ++mode) {
        r.modeScore[mode] = 100 + mode;
        r.modeStage[mode] = 200 + mode;
    }
    gameInfo->lastScore = 999;  // not saved
    save->saveDataRecord();
    EXPECT_EQ(
        readSave("data4.bin"),
        "{\"cur_hero\":2,\"cur_part\":1,\"mail_new\":12,\"mail_no\":11,\"mode00_score\":100,"
        "\"mode00_stage\":200,\"mode01_score\":101,\"mode01_stage\":201,\"mode02_score\":102,"
        "\"mode02_stage\":202,\"mode03_score\":103,\"mode03_stage\":203,\"mode04_score\":104,"
        "\"mode04_stage\":204,\"mode05_score\":105,\"mode05_stage\":205,\"red_baron\":9,\"sum_booster\":7,"
        "\"sum_partner\":6,\"sum_relay\":5,\"sum_reward\":8,\"sum_stage\":4,\"total_stage\":3,"
        "\"tutorial\":10}\n");
}

TEST_F(SaveTest, LoadsFilesMadeWithOpenssl) {
    // The comment inside the text is deliberate: the reader has to accept it and still take the
    // keys that follow.
    writeSave("data3.bin",
              "{\"gold\":1234,\"ruby\":56 /* a comment */,\"hero02_level\":3,\"hero02_boost\":4,"
              "\"soundDevice\":false,\"countApp\":9,\"loginApp\":true,\"sinpart\":2}\n");
    writeSave("data4.bin",
              "{\"cur_hero\":5,\"mode03_score\":777,\"mode03_stage\":6,\"mail_no\":4,\"tutorial\":1}");
    save->load(kDeviceId);
    EXPECT_EQ(userInfo->gold, 1234);
    EXPECT_EQ(userInfo->ruby, 56);
    EXPECT_EQ(userInfo->hero[2].level, 3);
    EXPECT_EQ(userInfo->hero[2].boost, 4);
    EXPECT_EQ(userInfo->hero[4].level, 1);  // missing keys keep the defaults
    EXPECT_EQ(userInfo->sinpart, 2);
    EXPECT_FALSE(save->soundDevice);
    EXPECT_TRUE(save->musicDevice);
    EXPECT_EQ(save->countApp, 9);
    EXPECT_TRUE(save->loginApp);
    EXPECT_EQ(recoInfo->cur_hero, 5);
    EXPECT_EQ(recoInfo->modeScore[3], 777);
    EXPECT_EQ(recoInfo->modeStage[3], 6);
    // A mode without a stored stage stays at -1, not 0.
    EXPECT_EQ(recoInfo->modeStage[2], -1);
    EXPECT_EQ(gameInfo->mail_no, 4);
    EXPECT_EQ(recoInfo->tutorial, 1);
}

TEST_F(SaveTest, OlderFilesAreReadWhenTheCurrentOnesAreMissing) {
    // The place in hero_list is the hero's index. The bare 7 is skipped but still uses up index 2,
    // so the level 5 after it belongs to hero 3.
    writeSave("data1.bin",
              "{\"gold\":42,\"hero_list\":[{\"level\":1,\"boost\":2},{\"level\":3,\"boost\":4},7,"
              "{\"level\":5},{},{},{\"level\":9,\"boost\":9}],\"hero01_boost\":40}",
              settings::kOldSaveIv);
    writeSave("data2.bin",
              "{\"mode_list\":[{\"score\":10,\"stage\":1},{\"score\":20,\"stage\":2}],\"mode01_stage\":5,"
              "\"cur_hero\":3}",
              settings::kOldSaveIv);
    save->load(kDeviceId);
    EXPECT_EQ(userInfo->gold, 42);
    EXPECT_EQ(userInfo->hero[0].level, 1);
    EXPECT_EQ(userInfo->hero[0].boost, 2);
    EXPECT_EQ(userInfo->hero[1].level, 3);
    EXPECT_EQ(userInfo->hero[1].boost, 40);  // the key comes after the list
    EXPECT_EQ(userInfo->hero[2].level, 0);   // not an object
    EXPECT_EQ(userInfo->hero[3].level, 5);
    EXPECT_EQ(userInfo->hero[5].level, 0);  // a seventh element is not read
    EXPECT_EQ(recoInfo->modeScore[0], 10);
    // The list gave stage 2 to this mode; the single key mode01_stage replaces it with 5.
    EXPECT_EQ(recoInfo->modeStage[1], 5);
    EXPECT_EQ(recoInfo->cur_hero, 3);
    // Saves go to the current files with the device-id IV.
    save->saveDataStruct();
    save->saveDataRecord();
    EXPECT_NE(readSave("data3.bin").find("\"gold\":42"), std::string::npos);
    EXPECT_NE(readSave("data4.bin").find("\"mode00_score\":10"), std::string::npos);
    EXPECT_NE(readSave("data1.bin", settings::kOldSaveIv), "");  // never deleted
}

// With both record files present, bests and sums take the larger value: mode 1 rises from 100 to
// 900, mode 2 keeps 500 over 400, and mode 4 goes from its default -1 to 7. Values that are no
// bests, such as cur_hero, tutorial and mail_no, stay as data4.bin has them. The quoted "9" is no
// number, so red_baron stays 0.
TEST_F(SaveTest, TheOlderRecordsRaiseHigherBestsAtEveryLaunch) {
    writeSave("data4.bin",
              "{\"mode01_score\":100,\"mode02_score\":500,\"sum_relay\":3,\"cur_hero\":1,\"tutorial\":1,"
              "\"mail_no\":2}");
    writeSave(
        "data2.bin",
        "{\"mode01_score\":900,\"mode02_score\":400,\"mode04_stage\":7,\"sum_relay\":8,\"red_baron\":\"9\","
        "\"cur_hero\":4,\"tutorial\":0,\"mail_no\":6}",
        settings::kOldSaveIv);
    // Nothing is saved between the launches, so the second one merges the same two files again and
    // must reach the same result.
    for (int launch = 0; launch < 2; ++launch) {
        save->load(kDeviceId);
        EXPECT_EQ(recoInfo->modeScore[1], 900);
        EXPECT_EQ(recoInfo->modeScore[2], 500);
        EXPECT_EQ(recoInfo->modeStage[4], 7);
        EXPECT_EQ(recoInfo->sum_relay, 8);
        EXPECT_EQ(recoInfo->red_baron, 0);
        EXPECT_EQ(recoInfo->cur_hero, 1);
        EXPECT_EQ(recoInfo->tutorial, 1);
        EXPECT_EQ(gameInfo->mail_no, 2);
    }
}

// A file that is there but cannot be read may still be the player's progress: it is kept beside.
TEST_F(SaveTest, AnUnreadableFileIsKeptBesideBeforeTheNextSave) {
    // In CBC a wrong IV garbles only the first block. This text is 14 bytes, so with its padding
    // it fills exactly one block, and the padding is spoiled too.
    writeSave("data3.bin", "{\"gold\":31337}", Block{'o', 't', 'h', 'e', 'r'});  // another device id
    const Bytes unreadable = test::ReadFile(path("data3.bin"));
    test::WriteFile(path("data4.bin"), Bytes(40, 0xAB));  // not whole blocks
    writeSave("data1.bin", "{\"gold\":77}", settings::kOldSaveIv);
    save->load(kDeviceId);
    EXPECT_EQ(userInfo->gold, 77);
    EXPECT_EQ(recoInfo->cur_part, kNoPlane);
    // One line for each of the two unreadable files. The older gold is used instead, while the
    // records have no older file and take their defaults.
    EXPECT_EQ(m_log.size(), 2u);
    EXPECT_EQ(test::ReadFile(path("data3.bin.bad")), unreadable);
    EXPECT_EQ(test::ReadFile(path("data4.bin.bad")), Bytes(40, 0xAB));

    save->saveDataStruct();
    save->load(kDeviceId);
    EXPECT_EQ(test::ReadFile(path("data3.bin.bad")), unreadable);
    EXPECT_EQ(userInfo->gold, 77);
    // There is no data4.bin in the list: the unreadable file was moved to its new name, not
    // copied. The older file stays where it was.
    EXPECT_EQ(test::FileNames(m_data.path()),
              (std::vector<std::string>{"data1.bin", "data3.bin", "data3.bin.bad", "data4.bin.bad"}));
}

// The fallback is not the first-launch value: speed starts at 1 but falls back to 2, and button
// starts at 1 but falls back to 0. Speeds 0 and 4 and buttons 0 and 1 are still accepted as
// stored.
TEST_F(SaveTest, OptionsOutOfRangeTakeAMiddleSetting) {
    struct Case {
        const char* json;
        std::int32_t speed;
        std::int32_t button;
    };
    for (const Case& c : {Case{"{\"option_speed\":7,\"option_button\":2}", 2, 0},
                          Case{"{\"option_speed\":-1,\"option_button\":-1}", 2, 0},
                          Case{"{\"option_speed\":4,\"option_button\":1}", 4, 1},
                          Case{"{\"option_speed\":0,\"option_button\":0}", 0, 0}}) {
        writeSave("data3.bin", c.json);
        save->load(kDeviceId);
        EXPECT_EQ(userInfo->option_speed, c.speed) << c.json;
        EXPECT_EQ(userInfo->option_button, c.button) << c.json;
    }
}

// Values used as indexes elsewhere take their default when out of range.
TEST_F(SaveTest, IndexValuesOutOfRangeTakeTheirDefault) {
    // The value is a function so that the field is read after each load, not when the table is
    // built. The record flag chooses both the string loader and the file name.
    struct Case {
        const char* key;
        std::int32_t stored;
        std::int32_t loaded;
        std::function<std::int32_t()> value;
        bool record;
    };
    const auto sinpart = [] { return userInfo->sinpart; };
    const auto firstruby = [] { return userInfo->firstruby; };
    const auto curHero = [] { return recoInfo->cur_hero; };
    const auto curPart = [] { return recoInfo->cur_part; };
    const auto mailNo = [] { return gameInfo->mail_no; };
    // The cases sit on the edges of the ranges. Index 5 is kept and 6 is refused; -1 is itself a
    // valid "no plane" for sinpart and cur_part, but out of range for firstruby and cur_hero. For
    // mail_no only the lower edge is tested.
    const Case cases[] = {
        {"sinpart", 5, 5, sinpart, false},      {"sinpart", -1, -1, sinpart, false},
        {"sinpart", 6, -1, sinpart, false},     {"sinpart", -2, -1, sinpart, false},
        {"firstruby", 5, 5, firstruby, false},  {"firstruby", 6, 0, firstruby, false},
        {"firstruby", -1, 0, firstruby, false}, {"cur_hero", 5, 5, curHero, true},
        {"cur_hero", 6, 0, curHero, true},      {"cur_hero", -1, 0, curHero, true},
        {"cur_part", -1, -1, curPart, true},    {"cur_part", 6, -1, curPart, true},
        {"cur_part", -7, -1, curPart, true},    {"mail_no", 12, 12, mailNo, true},
        {"mail_no", -1, 0, mailNo, true},
    };
    save->load(kDeviceId);
    for (const Case& c : cases) {
        // Texts given to the string loaders use single quotes, for example {'sinpart':6}; the file
        // form below needs double quotes.
        const std::string json = "{'" + std::string(c.key) + "':" + std::to_string(c.stored) + "}";
        EXPECT_TRUE(c.record ? save->loadStringRecord(json) : save->loadStringStruct(json)) << json;
        EXPECT_EQ(c.value(), c.loaded) << json;
        // The same from a file.
        std::string fileJson = json;
        std::replace(fileJson.begin(), fileJson.end(), '\'', '"');
        writeSave(c.record ? "data4.bin" : "data3.bin", fileJson);
        // This load starts again from the defaults, so the result comes from the file and not from
        // the string loaded just before.
        save->load(kDeviceId);
        EXPECT_EQ(c.value(), c.loaded) << json << " from a file";
    }
}

TEST_F(SaveTest, JsonOfTheWrongShapeIsAFailedLoad) {
    save->load(kDeviceId);
    // Nesting this deep would exhaust the stack of a parser that recursed without a limit. It has
    // to come back as an ordinary failure, both at the top level and inside an object.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text :
         {std::string("[1,2]"), std::string("'gold'"), std::string("12"), std::string("{'gold':"),
          std::string("not json"), "{'a':" + deep + "}", deep}) {
        // A marker value: a failed load must leave the current values as they are instead of
        // resetting them.
        userInfo->gold = 5;
        // Starts as true so that a throwing call also fails the check after it. The messages show
        // only twenty characters because the deep texts are 200000 long.
        bool loaded = true;
        EXPECT_NO_THROW(loaded = save->loadStringStruct(text)) << text.substr(0, 20);
        EXPECT_FALSE(loaded) << text.substr(0, 20);
        EXPECT_NO_THROW(loaded = save->loadStringRecord(text)) << text.substr(0, 20);
        EXPECT_FALSE(loaded) << text.substr(0, 20);
        EXPECT_EQ(userInfo->gold, 5);
    }
    // Members of the wrong type are passed over.
    EXPECT_TRUE(save->loadStringStruct(
        "{'gold':'100','ruby':1.5,'totalpt':3.0,'todaypt':4294967296,'hero_list':{'level':3},'loginApp':1,"
        "'soundDevice':0,'cheston':[1]}"));
    // The quoted '100' is not converted, so the marker 5 remains. In the same way 1.5 leaves ruby
    // alone, while 3.0 counts as the whole number 3.
    EXPECT_EQ(userInfo->gold, 5);
    EXPECT_EQ(userInfo->ruby, kStartRuby);
    EXPECT_EQ(userInfo->totalpt, 3);
    EXPECT_EQ(userInfo->todaypt, 0);
    EXPECT_TRUE(save->soundDevice);  // not a boolean: true
    EXPECT_FALSE(save->loginApp);
    // A top level that is no object, in a file: the defaults, and the file kept.
    writeSave("data3.bin", "[{\"gold\":1}]");
    save->load(kDeviceId);
    EXPECT_EQ(userInfo->gold, kStartGold);
    EXPECT_TRUE(platform::FileExists(path("data3.bin.bad")));
}

TEST_F(SaveTest, ServerTextsSwapTheQuotesAndApplyOverTheCurrentValues) {
    // Before a load there is nothing to send, and the answer is an empty text, not the defaults.
    EXPECT_EQ(save->saveStringStruct(), "");
    EXPECT_EQ(save->saveStringRecord(), "");
    save->load(kDeviceId);
    userInfo->gold = 321;
    recoInfo->modeScore[0] = 654;
    const std::string structText = save->saveStringStruct();
    const std::string recordText = save->saveStringRecord();
    EXPECT_EQ(structText.find('"'), std::string::npos);
    EXPECT_NE(structText.find("'gold':321"), std::string::npos);
    EXPECT_NE(recordText.find("'mode00_score':654"), std::string::npos);

    // No file was written, so this load brings gold back to 500, and the 321 below can only come
    // from the text.
    save->load(kDeviceId);
    EXPECT_TRUE(save->loadStringStruct(structText));
    EXPECT_TRUE(save->loadStringRecord(recordText));
    EXPECT_EQ(userInfo->gold, 321);
    EXPECT_EQ(recoInfo->modeScore[0], 654);

    // Unlike a load from file, a server text changes only the keys it names: ruby keeps 99.
    userInfo->ruby = 99;
    EXPECT_TRUE(save->loadStringStruct("{'gold':1}"));
    EXPECT_EQ(userInfo->gold, 1);
    EXPECT_EQ(userInfo->ruby, 99);
    EXPECT_FALSE(save->loadStringStruct(""));
}

TEST_F(SaveTest, NothingIsSavedBeforeTheLoadOrAfterSignOut) {
    save->saveDataStruct();
    save->saveDataRecord();
    save->saveDataAchieve();
    EXPECT_FALSE(save->loadDataStruct());
    EXPECT_TRUE(test::FileNames(m_data.path()).empty());

    save->load(kDeviceId);
    // This call sets achievePath and creates achiInfo. Clearing the path alone marks the sign-out;
    // achiInfo is still there to be changed, but the save has nowhere to go.
    save->loadDataAchieve("player");
    save->achievePath.clear();  // sign-out
    achiInfo->value[0] = 5;
    save->saveDataAchieve();
    EXPECT_TRUE(test::FileNames(m_data.path()).empty());
}

TEST_F(SaveTest, AchievementsUseTheOlderIvAndReadTheOlderList) {
    save->load(kDeviceId);
    // As with the hero list, position gives the index and single keys win over the list: entry 1
    // ends at 60, not 6. Index 26 is the last one.
    writeSave("someone.ach",
              "{\"achi_list\":[{\"value\":5,\"unlocked\":1},{\"value\":6}],\"achi01_value\":60,"
              "\"achi26_unlocked\":1,\"achi26_value\":2600}",
              settings::kOldSaveIv);
    save->loadDataAchieve("someone");
    ASSERT_TRUE(achiInfo);
    EXPECT_EQ(achiInfo->value[0], 5);
    EXPECT_EQ(achiInfo->unlocked[0], 1);
    EXPECT_EQ(achiInfo->value[1], 60);
    EXPECT_EQ(achiInfo->unlocked[26], 1);
    EXPECT_EQ(achiInfo->value[26], 2600);

    achiInfo->value[3] = 33;
    save->saveDataAchieve();
    const std::string text = readSave("someone.ach", settings::kOldSaveIv);
    // Entries never set are written as 0, and sorting puts unlocked before value within each
    // number.
    EXPECT_EQ(text.substr(0, 64), "{\"achi00_unlocked\":1,\"achi00_value\":5,\"achi01_unlocked\":0,\"achi0");
    EXPECT_NE(text.find("\"achi03_value\":33,"), std::string::npos);
    EXPECT_NE(text.find(",\"achi26_value\":2600}\n"), std::string::npos);

    // Another account starts from nothing; a damaged file is kept beside.
    test::WriteFile(path("other.ach"), Bytes(32, 1));
    // Its 32 bytes are two whole blocks, so the file is refused for its contents, not for its
    // length.
    save->loadDataAchieve("other");
    EXPECT_EQ(achiInfo->value[0], 0);
    EXPECT_TRUE(platform::FileExists(path("other.ach.bad")));
}

TEST_F(SaveTest, EveryAccountHasItsOwnFileInTheDataFolder) {
    // Each name must give a different file. If a slash became %2F but the percent sign itself were
    // kept, "a/b" and "a%2Fb" would share one. The dot names need no change, because the suffix
    // turns ".." into the ordinary file name "...ach".
    const std::vector<std::string> names = {"player1", "Player.One@mail-x_y",
                                            "a/b",     "a%2Fb",
                                            "a b",     "../up",
                                            "..",      ".",
                                            "/etc/x",  "\xC3\xBC",
                                            "a\\b",    "%61",
                                            "a%"};
    // A data folder of its own inside the test folder, so that a file outside it would show.
    const std::string folder = m_data / "data/";
    std::filesystem::create_directory(folder);
    platform::SetDataFolder(folder);
    save->load(kDeviceId);
    for (std::size_t i = 0; i < names.size(); ++i) {
        save->loadDataAchieve(names[i]);
        // Counting from 1 keeps every value apart from 0, which is what an account without a file
        // shows.
        achiInfo->value[0] = static_cast<std::int32_t>(i + 1);
        save->saveDataAchieve();
    }
    // "../up" or "/etc/x" used as a path would leave something beside the inner folder or make the
    // save fail.
    EXPECT_EQ(test::FileNames(m_data.path()), std::vector<std::string>{"data"});
    const auto files = test::FileNames(folder);
    EXPECT_EQ(files.size(), names.size());
    for (const std::string& file : files) EXPECT_TRUE(file.ends_with(".ach")) << file;
    for (const char* plain : {"player1.ach", "Player.One@mail-x_y.ach", "...ach", "..ach"}) {
        EXPECT_TRUE(platform::FileExists(folder + plain)) << plain;
    }
    // Reading back only after all the saves shows whether a later account overwrote an earlier
    // one.
    for (std::size_t i = 0; i < names.size(); ++i) {
        save->loadDataAchieve(names[i]);
        EXPECT_EQ(achiInfo->value[0], static_cast<std::int32_t>(i + 1)) << names[i];
    }
}

TEST_F(SaveTest, ContentListIsWrittenPlainWhenItIsJson) {
    save->saveDataCdn("not json");
    EXPECT_FALSE(platform::FileExists(path("info.bin")));
    save->saveDataCdn("[{\"id\":1}]");
    EXPECT_EQ(test::TextOf(test::ReadFile(path("info.bin"))), "[{\"id\":1}]");
    save->loadDataCdn();
    save->calcDataCdn("1");
}

TEST_F(SaveTest, FileDataGivesTheBytesReadAndNothingWhenMissing) {
    // A value that cannot be right, so the 0 below proves that a failed read sets the length as
    // well.
    std::size_t length = 99;
    EXPECT_FALSE(save->loadFileData(path("none"), length, FileMode::plain));
    EXPECT_EQ(length, 0u);
    test::WriteFile(path("plain"), BytesOf("abc"));
    EXPECT_EQ(save->loadFileData(path("plain"), length, FileMode::plain), "abc");
    EXPECT_EQ(length, 3u);
    writeSave("older", "{}", settings::kOldSaveIv);
    EXPECT_EQ(save->loadFileData(path("older"), length, FileMode::olderIv), "{}");
    // The length counts the bytes read from disk, not the text returned: two characters were
    // padded to one block of 16.
    EXPECT_EQ(length, 16u);
    // An empty text is refused, and no empty file is left behind.
    EXPECT_FALSE(save->saveFileData(path("empty"), "", FileMode::plain));
    EXPECT_FALSE(platform::FileExists(path("empty")));
}

TEST_F(SaveTest, AFailedWriteKeepsTheOldFileAndLogsOneLine) {
    save->load(kDeviceId);
    userInfo->gold = 1234;
    save->saveDataStruct();
    const Bytes before = test::ReadFile(path("data3.bin"));
    // A full disk, as a file-size limit in a child process.
    const auto saveOnAFullDisk = [&] {
        // The child has only a copy of the fixture, so it collects its lines in a sink of its own;
        // the parent never sees them in m_log.
        std::vector<std::string> lines;
        platform::SetLogSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
        ::signal(SIGXFSZ, SIG_IGN);
        // The save is several hundred bytes long, so 64 stops it partway. With SIGXFSZ ignored,
        // the write returns an error instead of ending the process.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        userInfo->gold = 99;
        save->saveDataStruct();
        // The exit code is all that comes back to the parent: 0 stands for exactly one line,
        // naming data3.bin.
        std::_Exit(lines.size() == 1 && lines[0].find("data3.bin") != std::string::npos ? 0 : 1);
    };
    EXPECT_EXIT(saveOnAFullDisk(), ::testing::ExitedWithCode(0), "");
    // The old file must be unchanged to the byte, and the failed attempt may leave no partial file
    // beside it.
    EXPECT_EQ(test::ReadFile(path("data3.bin")), before);
    EXPECT_EQ(test::FileNames(m_data.path()), std::vector<std::string>{"data3.bin"});

    EXPECT_FALSE(save->saveFileData(m_data / "no-such-folder/data3.bin", "{}", FileMode::deviceIv));
    EXPECT_EQ(m_log.size(), 1u);
    ASSERT_TRUE(save->loadDataStruct());
    EXPECT_EQ(userInfo->gold, 1234);
}

// A save killed at any moment leaves the old file or the new one, never a broken one.
TEST_F(SaveTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    // The values differ in length, so a file partly overwritten in place would mix or cut texts
    // and fail to load.
    constexpr std::int32_t kFirst = 1, kEven = 22, kOdd = 1'234'567'890;
    save->load(kDeviceId);
    userInfo->gold = kFirst;
    save->saveDataStruct();
    std::mt19937 random(7261);
    int roundsWithANewSave = 0;
    for (int round = 0; round < 120; ++round) {
        // The child saves in an endless loop until it is killed after a delay of up to 4
        // milliseconds. The alarm ends it should the parent stop first.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(30);
            for (std::int32_t i = 0;; ++i) {
                userInfo->gold = i % 2 == 0 ? kEven : kOdd;
                userInfo->totalpt = i % 2 == 0 ? 0 : -1'000'000'000;
                save->saveDataStruct();
            }
        }
        ::usleep(static_cast<useconds_t>(random() % 4000));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that no save is still running when the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(save->loadDataStruct()) << "round " << round;
        const std::int32_t gold = userInfo->gold;
        ASSERT_TRUE(gold == kFirst || gold == kEven || gold == kOdd) << gold;
        if (gold != kFirst) ++roundsWithANewSave;
    }
    EXPECT_FALSE(platform::FileExists(path("data3.bin.bad")));
    // Had every child been killed before its first save, the checks above would have passed
    // without testing anything.
    EXPECT_GT(roundsWithANewSave, 0);
}

// Saves from several threads, each with its own text, and loads beside them: every load sees one whole text.
TEST_F(SaveTest, SavesAndLoadsFromSeveralThreadsNeverInterleave) {
    save->load(kDeviceId);
    const std::string file = path("data3.bin");
    std::vector<std::string> texts;
    // Each text repeats a letter of its own at its own length (50, 750, 1450 and 2150), so no
    // mixture of two equals a valid one.
    for (int t = 0; t < 4; ++t) {
        texts.push_back("{\"gold\":" + std::to_string(t) + ",\"fill\":\"" +
                        std::string(50 + 700 * t, 'a' + t) + "\"}\n");
    }
    // The file must exist before the threads start, because the reader counts a missing file as a
    // broken load.
    ASSERT_TRUE(save->saveFileData(file, texts[0], FileMode::deviceIv));
    std::atomic<int> writersLeft{static_cast<int>(texts.size())};
    std::atomic<int> brokenLoads{0};
    std::vector<std::thread> threads;
    for (const std::string& text : texts) {
        // The text is captured by copy, the rest by reference; the joins below keep those locals
        // alive long enough.
        threads.emplace_back([&, text] {
            for (int i = 0; i < 25; ++i) save->saveFileData(file, text, FileMode::deviceIv);
            --writersLeft;
        });
    }
    threads.emplace_back([&] {
        const std::set<std::string> valid(texts.begin(), texts.end());
        while (writersLeft > 0) {
            std::size_t length = 0;
            const auto loaded = save->loadFileData(file, length, FileMode::deviceIv);
            // The threads only count, and the checks follow on the main thread after the joins.
            if (!loaded || valid.count(*loaded) == 0) ++brokenLoads;
        }
    });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(brokenLoads, 0);
    EXPECT_TRUE(m_log.empty());
}

}  // namespace
}  // namespace storage
