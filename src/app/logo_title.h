// LogoTitle: the title screen. A night sky between banks of drifting clouds, three planes flying in, the
// title logo with its repeating row of five bullets and a glow, a blinking start prompt and the notice
// line, over the title music. Tilting the device lifts and lowers the lead plane; a touch anywhere leads
// to the main menu.
#pragma once

#include <cstdint>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace app {

class LogoTitle : public ui::MenuScene {
  public:
    static constexpr int kBullets = 5;

    static engine::RefPtr<LogoTitle> create();

    using ui::MenuScene::init;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void didAccelerate(const engine::Acceleration& acceleration) override;

    void onTouch_B(ui::SpriteButton* button);
    void onTouch_P(ui::SpriteButton* button);
    // Timed: the next bullet of the row (or the row's fade), the start prompt, the logo's glow.
    void onBullet();
    void onStart();
    void onEffect();

    int bulletCount() const { return m_bullets; }
    int logoTag() const { return m_logoTag; }
    // The logo's sprite, which carries the bullets as children tagged 0 to 4.
    engine::Node* logoSprite() const;

  private:
    void addSky();
    void addClouds();
    void flyIn(int tag, engine::Vec2 float_, float floatSeconds, float swing, float swingSeconds, float drop,
               float delay);

    int m_logoTag = 0;
    int m_startTag = 0;
    int m_blinkTag = 0;
    int m_planeTag = 0;  // the lead plane; 0 until it exists
    int m_bullets = 0;
    engine::Vec2 m_logoHome;  // where the logo's holder rests between jumps
    engine::Vec2 m_tiltOffset;
    engine::Vec2 m_tilt;  // filtered; only y is used
};

}  // namespace app
