// The save manager: the player's progress on the device (settings, wallet, planes, options, records and
// achievements), enciphered save files that are never lost, and the sound switches. Each file is one
// compact JSON object, padded and enciphered with SEED-CBC under the save-file key. One process-wide mutex
// serialises every save-file read and write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/seed.h"

namespace storage {

// How a file's text is stored: plain, or enciphered with the device-id IV or with the older fixed IV.
enum class FileMode { plain = 0, deviceIv = 1, olderIv = -1 };

class SaveManager {
  public:
    // The process-wide instance, created on first use and never destroyed.
    static SaveManager* getInstance();
    virtual ~SaveManager() = default;

    // Start-up load with the device id: the current files, else the older ones, else the defaults. A
    // current file that exists but cannot be read is kept beside as "<name>.bad". Writes nothing else.
    void load(std::string_view deviceId);

    // Each writes its file whole; nothing when its path is empty. A failed write leaves the previous
    // file and logs one line.
    void saveDataStruct();
    void saveDataRecord();
    void saveDataAchieve();

    // The defaults, then the file at the current path and IV over them; false when the path is empty or
    // the file cannot be read or holds no JSON object.
    bool loadDataStruct();
    bool loadDataRecord();
    void initDataStruct();
    void initDataRecord();

    // For a given account name: the account's achievements file, a fresh achiInfo, and the file applied
    // over it when it exists. Names of letters, digits and "@._-" are the file name as they are; any other
    // is escaped, so that every account has a file of its own in the data folder.
    void loadDataAchieve(std::string_view accountName);
    void initDataAchieve();

    // The JSON text with every double quote turned into a single quote, as the game server keeps it; empty
    // when the path is empty.
    std::string saveStringStruct();
    std::string saveStringRecord();
    // The reverse, applied over the current values (no defaults first); false for an empty text or no JSON
    // object.
    bool loadStringStruct(std::string_view text);
    bool loadStringRecord(std::string_view text);

    // Raises the loaded records to any higher best or total of the older records file.
    void loadDataRecord_v113debug();

    // Under the file mutex: the whole file deciphered by `mode`, and in `length` the bytes read from the
    // file; nothing and a length of 0 when the file cannot be opened.
    std::optional<std::string> loadFileData(const std::string& path, std::size_t& length, FileMode mode);
    // Under the file mutex: replaces the file with `text` stored by `mode`; true when it was written whole.
    // An empty text writes nothing and gives false.
    bool saveFileData(const std::string& path, std::string_view text, FileMode mode);

    // The content list of the content download: a JSON text is written plain to "info.bin".
    void saveDataCdn(std::string_view text);
    void loadDataCdn();
    void calcDataCdn(std::string_view value);

    std::string structPath;   // settings file; empty until load
    std::string recordPath;   // records file; empty until load
    std::string achievePath;  // achievements file of the signed-in account; empty when none
    SeedBlock iv{};           // the first 16 characters of the device id, zero-filled

    bool soundDevice = true;  // music and effects play only while it is true
    bool musicDevice = true;
    std::int32_t countApp = 0;  // launches
    bool loginApp = false;      // signed in to the games service; the main menu signs in again when set

  private:
    SaveManager();
    static SaveManager* m_instance;

    SeedBlock ivOf(FileMode mode) const;
    std::string coreStructText() const;
    std::string coreRecordText() const;
    std::string achieveText() const;
    bool loadCoreStruct(std::string_view text);
    bool loadCoreRecord(std::string_view text);
    bool loadCoreAchieve(std::string_view text);
    void mergeOlderRecord(std::string_view text);
    bool loadFileText(const std::string& path, FileMode mode, std::string& text);
    void keepUnreadable(const std::string& path);
};

}  // namespace storage
