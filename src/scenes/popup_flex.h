// PopupFlex: the wait of a cloud save or load. It warns that a broken connection may damage the data, shows
// the loading indicator and, after a short random delay, sends the request to the game server. The player
// cannot close it: the result box of the answer takes its place on the popup stack.
#pragma once

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

class PopupFlex : public ui::MenuScene {
  public:
    // Allocates and builds the popup of a save (`save`) or a load; null when it cannot be built.
    static engine::RefPtr<PopupFlex> create(bool save);

    ~PopupFlex() override;

    using ui::MenuScene::init;
    bool init(bool save);
    // The back key cannot end the wait.
    void keyBackClicked() override;

    void callSave();
    void callLoad();

  private:
    bool m_sheetHeld = false;
};

}  // namespace scenes
