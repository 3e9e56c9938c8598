// The gold exchange: the confirmation of one gold pack of the shop, showing the rubies it costs and the
// gold it gives; its OK button takes the rubies and credits the gold, then returns to the shop. It uses
// the shop's sheets.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

class PopupGold : public ui::MenuScene {
  public:
    // Allocates and builds the exchange of gold pack `pack` (0 to 4); null for another pack.
    static engine::RefPtr<PopupGold> create(int pack);

    ~PopupGold() override;

    using ui::MenuScene::init;
    // Builds the exchange of `pack`; false for a pack outside 0 to 4. (It takes the place of the base
    // layer's init by tag base, which a popup never uses.)
    bool init(int pack) override;

    void onBuy_B(ui::SpriteButton* button);

    std::int32_t pack() const { return m_pack; }

  private:
    std::int32_t m_pack = 0;
};

}  // namespace scenes
