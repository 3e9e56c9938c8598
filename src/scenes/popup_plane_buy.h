// PopupPlaneBuy: one plane's picture, name, description and abilities, shown for information with a close
// button or offered for sale with a buy button that shows its price in gold or rubies. Buying owns the
// plane, saves and closes the popup, which tells the layer under it through postPopup.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

class PopupPlaneBuy : public ui::MenuScene {
  public:
    // Allocates the popup; `init` builds it.
    static engine::RefPtr<PopupPlaneBuy> create();
    // Allocates and builds the popup of `plane` (0 to 5); null when it cannot be built.
    static engine::RefPtr<PopupPlaneBuy> create(int plane, bool infoOnly);

    ~PopupPlaneBuy() override;

    using ui::MenuScene::init;
    // Builds the popup of `plane`: with a close button when `infoOnly`, else with the buy button. False for
    // a plane outside 0 to 5.
    bool init(int plane, bool infoOnly) override;
    void onBuy_B(ui::SpriteButton* button);

    std::int32_t plane() const { return m_plane; }

  private:
    std::int32_t m_plane = 0;
    bool m_sheetsHeld = false;
};

}  // namespace scenes
