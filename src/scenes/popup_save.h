// PopupSave: the cloud save, opened from the options popup on the main menu for a signed-in player. It
// shows the games-service account the copy is filed under and offers to save the progress to the game
// server or to load it back; each asks first, and its Yes opens the waiting popup that sends the request.
// The server's answer ends in the result boxes of AfterH7261Save and AfterH7261Load (services/upcalls.h).
#pragma once

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

class PopupSave : public ui::MenuScene {
  public:
    // Allocates and builds the popup; null when it cannot be built.
    static engine::RefPtr<PopupSave> create();

    ~PopupSave() override;

    using ui::MenuScene::init;
    bool init() override;
    // Each time the popup comes on screen, the note on changing devices is shown over it.
    void onEnterTransitionDidFinish() override;

    void onSave_B(ui::SpriteButton* button);
    void onLoad_B(ui::SpriteButton* button);

  private:
    void showNote(float dt);

    bool m_sheetsHeld = false;
};

}  // namespace scenes
