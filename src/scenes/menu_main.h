// The main menu: four picture cards (single play, leaderboards, achievements, multiplayer) that fly into
// place under the menu bars. On its first showing in a run it credits a ruby purchase still waiting and
// then points the player at the single-play card; it also runs the daily reset, asks for network time and
// signs in again when the player was signed in last time.
#pragma once

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

class MenuMain : public ui::MenuScene {
  public:
    static engine::RefPtr<MenuMain> create();

    ~MenuMain() override;

    using ui::MenuScene::init;
    bool init();
    void onEnterTransitionDidFinish() override;
    void postPopup() override;
    void newDay(float dt);

    // The fly-in of the child `tag`: it starts turned by −turn and moved back by (dx, dy) times the size
    // of the sprite it carries, then flies and turns into its laid-out place.
    void pictureDraw(int tag, float dx, float dy, float turn, float time, float delay);
    // The press of a picture card: it swings by (x, y) design units and turns to `angle`, then swings back;
    // its second handler waits for the swing.
    void pictureSelect(ui::SpriteButton* button, float x, float y, float angle);

    void onSingle_B(ui::SpriteButton* button);
    void onSingle_P(ui::SpriteButton* button);
    void onLeader_B(ui::SpriteButton* button);
    void onLeader_P(ui::SpriteButton* button);
    void onAchieve_B(ui::SpriteButton* button);
    void onAchieve_P(ui::SpriteButton* button);
    void onMulti_B(ui::SpriteButton* button);
    void onMulti_P(ui::SpriteButton* button);

    // The first-entry hint has not been shown yet.
    bool hintPending() const { return m_hintPending; }

  private:
    // Credits the purchase that waits in the settings, clearing it in the same save; false when nothing
    // waits.
    bool creditWaitingPurchase();
    // Leaves for `code` with the fade of the main menu's cards.
    static void leaveFor(int code);

    bool m_hintPending = false;
    // The waiting purchase was offered once on this screen; a credit the cap refused is not retried
    // behind every box that closes.
    bool m_purchaseOffered = false;
};

}  // namespace scenes
