// The empty screen that stands between a finished flow and the next screen while a full-screen ad is up.
// The screen that leads here names the next scene code first; the ad's closing moves on to it.
#pragma once

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

class Interstitial : public ui::MenuScene {
  public:
    static engine::RefPtr<Interstitial> create();

    using ui::MenuScene::init;
    bool init();
    void onEnterTransitionDidFinish() override;
};

}  // namespace scenes
