// The save manager: the player's progress on the device (settings, wallet, planes, options, records and
// achievements), enciphered save files that are never lost, and the sound switches.
#pragma once

namespace storage {

class SaveManager {
public:
    // The process-wide instance, created on first use and never destroyed.
    static SaveManager* getInstance();
    virtual ~SaveManager() = default;

    bool soundDevice = true;  // music and effects play only while it is true
    bool musicDevice = true;

private:
    SaveManager() = default;
    static SaveManager* m_instance;
};

}  // namespace storage
