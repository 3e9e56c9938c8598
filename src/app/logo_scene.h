// LogoScene: the first screen. While the publisher's and the developer's marks play, it finishes the
// start of the services (the rest of the cipher key pieces, the records and the constants, the save
// files, the country, the server address and, on some launches, the cross-promotion download). When the
// marks have played it loads the arcade's data and the time and purchases, then asks for the first-run
// agreement (first launch in Korea) or goes on to the cross-promotion screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/actions/grid.h"
#include "engine/color_layer.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "ui/menu_scene.h"

namespace app {

// The launch counter's rules: the cross-promotion download starts on even counts above 2 (the others
// show the menus' tooltip instead), for the country group of the reported country.
bool DownloadsCrossPromotion(std::int32_t launchCount);
int CrossPromotionCountryGroup(int countryCode);

// Empty: the records, the constants and the arcade's data build their own tables; onNext calls it first.
void createTableAndResource();

class LogoScene : public ui::MenuScene {
  public:
    // The steps of the marks' sequence.
    enum class State : std::int32_t { kPublisher, kPublisherFade, kDeveloperWave, kDeveloper, kFade };

    // Null when init fails (and then a start failure has been reported when the constants are missing).
    static engine::RefPtr<LogoScene> create();

    using ui::MenuScene::init;
    bool init() override;
    void update(float dt) override;
    // Scheduled once, when the marks have faded to black.
    void onNext(float dt);
    void onTouch_B(ui::SpriteButton* button);
    // Nothing: the menus need the data that leaving the logos loads.
    void keyBackClicked() override { engine::Layer::keyBackClicked(); }

    State state() const { return m_state; }
    float speed() const { return m_speed; }

  private:
    void enter(State state);
    engine::RefPtr<engine::Waves3D> runWave(engine::Sprite& logo, float amplitude);

    State m_state = State::kPublisher;
    float m_time = 0;   // seconds in the current state, at the sequence's speed
    float m_speed = 1;  // 2 after a touch
    engine::Sprite* m_publisher = nullptr;
    engine::Sprite* m_developer = nullptr;
    engine::LayerColor* m_backdrop = nullptr;
    engine::RefPtr<engine::Waves3D> m_publisherWave;
    engine::RefPtr<engine::Waves3D> m_developerWave;
    int m_touchTag = 0;
    bool m_fadeStarted = false;
};

}  // namespace app
