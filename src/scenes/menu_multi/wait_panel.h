// The panel over the multiplayer selection while the room forms: a radar that sweeps for pilots, a lamp
// for each of the four seats lit as the room fills, and a cancel button. Cancel and the back key leave
// the room through the selection under the panel.
#pragma once

#include <array>

#include "engine/ref.h"
#include "storage/records.h"
#include "ui/menu_scene.h"

namespace scenes {

class MenuMulti;

class MultiWaitPanel : public ui::MenuScene {
  public:
    static engine::RefPtr<MultiWaitPanel> create(MenuMulti* selection);

    void update(float dt) override;
    void keyBackClicked() override;
    void onCancel_B(ui::SpriteButton* button);

    // The seats the lamps show as taken.
    int litSeats() const { return m_litSeats; }

  private:
    bool init(MenuMulti* selection);
    void showSeats(int taken);

    MenuMulti* m_selection = nullptr;  // the parent, which outlives the panel
    int m_litSeats = -1;
    std::array<int, storage::kMultiParticipantCount> m_seatTags{};
};

}  // namespace scenes
