// MenuLoad: the short-lived loading layer every change of screen goes through. Once its transition has
// finished it releases what the old screen used and builds or frees the arcade machine; a hundredth of a
// second later it loads the next screen's sheets, creates that screen and replaces itself with it.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace app {

class MenuLoad : public ui::MenuScene {
  public:
    // Null when init fails.
    static engine::RefPtr<MenuLoad> create(int sceneCode);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override {}
    // Scheduled once: builds the next screen.
    void Next(float dt);

    std::int32_t sceneCode() const { return m_sceneCode; }

  private:
    std::int32_t m_sceneCode = 0;
};

}  // namespace app
