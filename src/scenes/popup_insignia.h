// Two notices of the points system: the insignia popup, which celebrates the rank the player's total
// multiplayer points have reached, and the daily rubies popup, which shows the six stages of today's
// points gauge, the ones that have paid their rubies and the time left until the daily reset.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

class PopupMultiInsignia : public ui::MenuScene {
  public:
    static engine::RefPtr<PopupMultiInsignia> create();

    ~PopupMultiInsignia() override;

    using ui::MenuScene::init;
    bool init() override;

  private:
    bool m_sheetsHeld = false;
};

class PopupMultiRuby : public ui::MenuScene {
  public:
    static engine::RefPtr<PopupMultiRuby> create();

    ~PopupMultiRuby() override;

    using ui::MenuScene::init;
    bool init() override;
    void update(float dt) override;

    // The time picture and its label.
    std::int32_t timeTag = 0;
    std::int32_t timeLabelTag = 0;

  private:
    bool m_sheetsHeld = false;
};

}  // namespace scenes
