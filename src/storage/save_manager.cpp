#include "storage/save_manager.h"

namespace storage {

SaveManager* SaveManager::m_instance = nullptr;

SaveManager* SaveManager::getInstance() {
    if (m_instance == nullptr) m_instance = new SaveManager();
    return m_instance;
}

}  // namespace storage
