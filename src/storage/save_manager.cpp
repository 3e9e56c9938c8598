/*
 * Loads and saves the player's settings, records and achievements as enciphered JSON files,
 * falling back from the current settings and records files to older ones and then to defaults. A
 * load from file resets the data in memory, then passes through loadFileText and loadFileData to
 * the JSON readers; a save builds the text and hands it to saveFileData. Paths and iv are shared
 * members, so load must come before the struct and record saves, and loadDataAchieve before the
 * achievement save.
 */
#include "storage/save_manager.h"

#include <algorithm>
#include <mutex>

#include "platform/files.h"
#include "platform/log.h"
#include "storage/build_settings.h"
#include "storage/cipher.h"
#include "storage/keys.h"
#include "storage/records.h"
#include "storage/save_json.h"

namespace storage {
namespace {

constexpr const char* kStructFile = "data3.bin";
constexpr const char* kRecordFile = "data4.bin";
constexpr const char* kOlderStructFile = "data1.bin";
constexpr const char* kOlderRecordFile = "data2.bin";
constexpr const char* kContentListFile = "info.bin";
constexpr const char* kAchieveSuffix = ".ach";
constexpr const char* kUnreadableSuffix = ".bad";

// Serialises every read and write of a save file in the process.
std::mutex mutexlock;

SeedBlock IvOfDeviceId(std::string_view deviceId) {
    SeedBlock iv{};
    // The min keeps the copy inside the 16-byte array: a 36-character id gives its first 16
    // characters, a 10-character id leaves bytes 10 to 15 zero.
    std::copy_n(deviceId.begin(), std::min(deviceId.size(), iv.size()), iv.begin());
    return iv;
}

// A plain name has no "%", so an escaped name never equals a plain one; no name holds a "/".
std::string AchieveFileName(std::string_view accountName) {
    return platform::EscapedFileName(accountName) + kAchieveSuffix;
}

std::string Replaced(std::string_view text, char from, char to) {
    std::string result(text);
    std::replace(result.begin(), result.end(), from, to);
    return result;
}

}  // namespace

SaveManager* SaveManager::m_instance = nullptr;

SaveManager* SaveManager::getInstance() {
    static std::once_flag created;
    // Threads that arrive during construction wait here until m_instance is set, so the
    // constructor must not call getInstance itself.
    std::call_once(created, [] { m_instance = new SaveManager(); });
    return m_instance;
}

SaveManager::SaveManager() {
    saveKey1();
    saveKey4();
    netwKey2();
    for (std::size_t i = 0; i < achiId.size(); ++i) achiId[i] = settings::kAchievementIds[i];
}

void SaveManager::load(std::string_view deviceId) {
    const std::string& folder = platform::DataFolder();
    const SeedBlock deviceIv = IvOfDeviceId(deviceId);
    iv = deviceIv;
    structPath = folder + kStructFile;
    recordPath = folder + kRecordFile;

    if (!loadDataStruct()) {
        keepUnreadable(structPath);
        // The loader takes its path and, for FileMode::deviceIv, its IV from members, so pointing
        // both at the older file lets the same code read it.
        iv = settings::kOldSaveIv;
        structPath = folder + kOlderStructFile;
        // The result can be ignored: the loader sets the defaults before it opens the file, so a
        // missing older file leaves those.
        loadDataStruct();
        // Both members go back before the next save; otherwise saveDataStruct would write the
        // older file under the old IV.
        iv = deviceIv;
        structPath = folder + kStructFile;
    }

    if (loadDataRecord()) {
        // Only a current file that loaded is merged with the older one; the other branch reads the
        // older file whole instead.
        loadDataRecord_v113debug();
    } else {
        keepUnreadable(recordPath);
        iv = settings::kOldSaveIv;
        recordPath = folder + kOlderRecordFile;
        loadDataRecord();
        iv = deviceIv;
        recordPath = folder + kRecordFile;
    }
}

void SaveManager::saveDataStruct() {
    if (!structPath.empty()) saveFileData(structPath, coreStructText(), FileMode::deviceIv);
}

void SaveManager::saveDataRecord() {
    if (!recordPath.empty()) saveFileData(recordPath, coreRecordText(), FileMode::deviceIv);
}

void SaveManager::saveDataAchieve() {
    // Achievements use the fixed IV, so this file can be read without the device id.
    if (!achievePath.empty() && achiInfo) saveFileData(achievePath, achieveText(), FileMode::olderIv);
}

bool SaveManager::loadDataStruct() {
    initDataStruct();
    std::string text;
    // The && chain stops at the first failure, so loadCoreStruct sees only text that was read, and
    // an unopened file leaves the defaults.
    return !structPath.empty() && loadFileText(structPath, FileMode::deviceIv, text) && loadCoreStruct(text);
}

bool SaveManager::loadDataRecord() {
    initDataRecord();
    std::string text;
    return !recordPath.empty() && loadFileText(recordPath, FileMode::deviceIv, text) && loadCoreRecord(text);
}

void SaveManager::initDataStruct() {
    soundDevice = true;
    musicDevice = true;
    countApp = 0;
    loginApp = false;
    // userInfo and initTable are used without a null test, so both must be set up before the first
    // load.
    UserInfo& user = *userInfo;
    user.gold = initTable->startGold;
    user.ruby = initTable->startRuby;
    user.firstruby = 0;
    user.totalpt = 0;
    user.todaypt = 0;
    user.rewardpt = 0;
    user.cheston = 0;
    user.sinpart = kNoPlane;
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        user.hero[plane].level = kStartingPlaneLevel[plane];
        user.hero[plane].boost = 0;
    }
    user.option_speed = 1;
    user.option_button = 1;
    user.option_control = 0;
    user.option_gesture = 0;
}

void SaveManager::initDataRecord() {
    recoInfo->cur_part = kNoPlane;
    recoInfo->cur_hero = 0;
    recoInfo->modeScore.fill(0);
    recoInfo->modeStage.fill(-1);
    recoInfo->tutorial = 0;
    gameInfo->mail_no = 0;
    gameInfo->mail_new = 0;
}

void SaveManager::loadDataAchieve(std::string_view accountName) {
    if (accountName.empty()) return;
    // The path is set even when no file exists yet, so a new account's first saveDataAchieve can
    // create it; an empty name has already returned with the previous path kept.
    achievePath = platform::DataFolder() + AchieveFileName(accountName);
    initDataAchieve();
    if (!platform::FileExists(achievePath)) return;
    std::string text;
    if (!loadFileText(achievePath, FileMode::olderIv, text) || !loadCoreAchieve(text))
        keepUnreadable(achievePath);
}

void SaveManager::initDataAchieve() { achiInfo = std::make_unique<AchiInfo>(); }

std::string SaveManager::saveStringStruct() {
    return structPath.empty() ? std::string() : Replaced(coreStructText(), '"', '\'');
}

std::string SaveManager::saveStringRecord() {
    return recordPath.empty() ? std::string() : Replaced(coreRecordText(), '"', '\'');
}

bool SaveManager::loadStringStruct(std::string_view text) {
    return !text.empty() && loadCoreStruct(Replaced(text, '\'', '"'));
}

bool SaveManager::loadStringRecord(std::string_view text) {
    return !text.empty() && loadCoreRecord(Replaced(text, '\'', '"'));
}

void SaveManager::loadDataRecord_v113debug() {
    std::string text;
    // Reads with olderIv because iv holds the device IV by now, and builds the path here so that
    // recordPath keeps naming the current file.
    if (loadFileText(platform::DataFolder() + kOlderRecordFile, FileMode::olderIv, text))
        mergeOlderRecord(text);
}

std::optional<std::string> SaveManager::loadFileData(const std::string& path, std::size_t& length,
                                                     FileMode mode) {
    const std::lock_guard lock(mutexlock);
    const auto bytes = platform::ReadWholeFile(path);
    length = bytes ? bytes->size() : 0;
    if (!bytes) return std::nullopt;
    if (mode == FileMode::plain) return std::string(bytes->begin(), bytes->end());
    return decrypt(*bytes, ivOf(mode));
}

bool SaveManager::saveFileData(const std::string& path, std::string_view text, FileMode mode) {
    // An empty text is never written: it would leave no save at all.
    if (text.empty()) return false;
    // std::mutex is not recursive, so nothing called under this lock may enter loadFileData,
    // saveFileData or keepUnreadable.
    const std::lock_guard lock(mutexlock);
    const std::vector<std::uint8_t> bytes = mode == FileMode::plain
                                                ? std::vector<std::uint8_t>(text.begin(), text.end())
                                                : encrypt(text, ivOf(mode));
    std::string error;
    if (platform::ReplaceFile(path, bytes, error)) return true;
    platform::LogError("save failed, the previous file is kept: " + error);
    return false;
}

void SaveManager::saveDataCdn(std::string_view text) {
    // The parse is only a gate: the text is written as received, and an array passes as well as an
    // object.
    if (ParseJson(text)) saveFileData(platform::DataFolder() + kContentListFile, text, FileMode::plain);
}

void SaveManager::loadDataCdn() {}

void SaveManager::calcDataCdn(std::string_view /*value*/) {}

SeedBlock SaveManager::ivOf(FileMode mode) const {
    // FileMode::plain would also get iv here, but loadFileData and saveFileData handle plain
    // before they ask.
    return mode == FileMode::olderIv ? settings::kOldSaveIv : iv;
}

bool SaveManager::loadFileText(const std::string& path, FileMode mode, std::string& text) {
    std::size_t length = 0;
    auto loaded = loadFileData(path, length, mode);
    if (!loaded) return false;
    text = std::move(*loaded);
    return true;
}

// The next save would overwrite a file that may still hold the player's progress, so it moves aside.
void SaveManager::keepUnreadable(const std::string& path) {
    const std::lock_guard lock(mutexlock);
    // A missing file is normal on a first start, so it returns without a rename or a log line;
    // otherwise data3.bin becomes data3.bin.bad.
    if (!platform::FileExists(path)) return;
    std::string error;
    if (platform::RenameFile(path, path + kUnreadableSuffix, error)) {
        platform::LogWarning("save file " + path + " cannot be read; kept as " + path + kUnreadableSuffix);
    } else {
        platform::LogError("save file " + path + " cannot be read nor kept aside: " + error);
    }
}

}  // namespace storage
