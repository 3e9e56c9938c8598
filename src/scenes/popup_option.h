// The options popup: four switches (sound, touch sensitivity, button layout, control type), each saved at
// once, a way back to the menus (or out of the running game) and, on the main menu, the entry to the cloud
// save. It opens on any menu and over a paused single-player game, which runs again when it closes.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

class PopupOption : public ui::MenuScene {
  public:
    static engine::RefPtr<PopupOption> create();

    ~PopupOption() override;

    using ui::MenuScene::init;
    bool init() override;
    void keyBackClicked() override;

    void onSound_B(ui::SpriteButton* button);
    void onSensitivity_B(ui::SpriteButton* button);
    void onButton_B(ui::SpriteButton* button);
    void onControl_B(ui::SpriteButton* button);
    void onClose_B(ui::SpriteButton* button);
    void onMSingle_B(ui::SpriteButton* button);
    void onMMenu_B(ui::SpriteButton* button);
    void onSave_B(ui::SpriteButton* button);

    // The holders of the four switch buttons.
    std::int32_t soundTag = 0;
    std::int32_t sensitivityTag = 0;
    std::int32_t buttonTag = 0;
    std::int32_t controlTag = 0;

  private:
    // Shows the caption of `value` on the switch `tag`; a change fades the new caption in.
    void showCaption(int tag, const char* firstFrame, int value, bool change);

    bool m_sheetsHeld = false;
};

}  // namespace scenes
