// The shop: a gold tab of five gold packs paid with rubies, each opening the exchange (PopupGold), and a
// ruby tab of five ruby packs bought through the platform's store. It opens on the tab the records name,
// which the top bar's gold and ruby buttons set, and turns to the rubies when gold cannot be paid.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

class PopupShop : public ui::MenuScene {
  public:
    // The tab values of userInfo->shopTab, also the tabs' radio numbers.
    static constexpr std::int32_t kGoldTab = 0;
    static constexpr std::int32_t kRubyTab = 1;
    static constexpr int kPackCount = 5;

    // Allocates and builds the shop; null when it cannot be built.
    static engine::RefPtr<PopupShop> create();

    ~PopupShop() override;

    using ui::MenuScene::init;
    bool init() override;

    // Shows or hides the `n` pack buttons that follow the tab button `tab`.
    void showItem(int tab, int n, bool visible);
    // Says the rubies are short and turns the shop to its ruby tab.
    void changeRuby();

    void onShopTab_P(ui::SpriteButton* button);
    void onBuyGold_B(ui::SpriteButton* button);
    void onBuyRuby_B(ui::SpriteButton* button);

    // The tab buttons; a tab's packs have the tags that follow its own.
    std::int32_t goldTabTag = 0;
    std::int32_t rubyTabTag = 0;

  private:
    // The pack a button of the tab `tab` stands for; -1 for none.
    int packOf(int tab, ui::SpriteButton* button) const;
    // Shows the packs of the tab userInfo->shopTab names and hides the other tab's.
    void showTab();

    bool m_sheetsHeld = false;
    // The scale the shop rests at, to which a nudge returns even when it comes during another.
    float m_restScaleX = 1;
    float m_restScaleY = 1;
};

}  // namespace scenes
