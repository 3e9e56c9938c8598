// Two notices of the points system: the insignia popup, which celebrates the rank the player's total
// multiplayer points have reached, and the daily rubies popup, which shows the six stages of today's
// points gauge, the ones that have paid their rubies and the time left until the daily reset.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

// What the two notices share: their sheets, the panel they open on, and the OK button that fades in and
// closes them, with the notice's sound as they pop up.
class PointsNotice : public ui::MenuScene {
  public:
    ~PointsNotice() override;

  protected:
    // The layer, its sheets and its panel; false when the layer cannot be built.
    bool openPanel();
    // The OK button, the pop-up and the sound.
    void finishWithOk();

  private:
    bool m_sheetsHeld = false;
};

class PopupMultiInsignia : public PointsNotice {
  public:
    static engine::RefPtr<PopupMultiInsignia> create();

    using ui::MenuScene::init;
    bool init() override;
};

class PopupMultiRuby : public PointsNotice {
  public:
    static engine::RefPtr<PopupMultiRuby> create();

    using ui::MenuScene::init;
    bool init() override;
    void update(float dt) override;

    // The time picture and its label.
    std::int32_t timeTag = 0;
    std::int32_t timeLabelTag = 0;
};

}  // namespace scenes
