// The daily attendance popup: once a day of network time the player picks one of three chests, which
// bursts open and pays gold drawn with fixed weights; once today's chest is taken the popup shows the
// open chests and the time left until the next day. Closing it goes through the ad interstitial to the
// main menu.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ref.h"
#include "services/game_manager.h"
#include "ui/menu_scene.h"

namespace scenes {

// The popup's two messages, by number.
struct AttendMessage {
    static constexpr int kPickAChest = 0;
    static constexpr int kAlreadyTaken = 1;
    static constexpr int kCount = 2;
};

// The messages in the nine languages: message m in language l (GameManager::getLanguageCode) is
// popupAttendMsg[m * kLanguageCount + l].
extern const std::array<const char*, AttendMessage::kCount * services::kLanguageCount> popupAttendMsg;

class PopupAttend : public ui::MenuScene {
  public:
    static constexpr int kChestCount = 3;
    static constexpr std::int32_t kNoChest = -1;

    static engine::RefPtr<PopupAttend> create();

    ~PopupAttend() override;

    using ui::MenuScene::init;
    bool init() override;
    void update(float dt) override;
    void keyBackClicked() override;

    void onChest_B(ui::SpriteButton* button);
    // The pressed chest has burst: it shows open, pays and shows what it paid.
    void onChestOpen1();
    // Brings the OK button in.
    void onChestOpen2();
    // The OK button, the panel's close button and the back key: to the main menu, unless a chest opens.
    void onClose_B(ui::SpriteButton* button);

    std::int32_t okTag = 0;
    std::int32_t openingChest = kNoChest;  // the chest whose burst is under way
    std::int32_t textLabelTag = 0;
    std::int32_t timeTag = 0;
    std::int32_t timeLabelTag = 0;
    std::array<std::int32_t, kChestCount> arrowTags{};
    std::array<std::int32_t, kChestCount> chestTags{};
    bool chestAvailable = false;  // the chest flag when the popup was built

  private:
    bool m_sheetsHeld = false;
};

}  // namespace scenes
