// MainRelay: the continue offer after the last ship is lost in single play. The player continues with an
// owned plane for a price that rises with each continue, buys a plane first, or gives up; a countdown of
// ten steps closes the offer by itself.
#pragma once

#include <array>
#include <cstdint>

#include "app/relay_rules.h"
#include "engine/ref.h"
#include "storage/records.h"
#include "ui/menu_scene.h"

namespace app {

class MainRelay : public ui::MenuScene {
  public:
    static engine::RefPtr<MainRelay> create();

    bool init() override;
    void update(float dt) override;
    void keyBackClicked() override;
    void postPopup() override;

    void timerFull();
    void selectHero(int plane);
    void allDone();

    void onSelect_B(ui::SpriteButton* button);
    void onRelay_B(ui::SpriteButton* button);
    void onClose_B(ui::SpriteButton* button);

    struct Tag {
        static constexpr int kPlaneFrame = 301;
        static constexpr int kBest = 302;
        static constexpr int kGold = 303;
        static constexpr int kRuby = 304;
        static constexpr int kDigit = 311;
        static constexpr int kFirstPlane = 401;
        static constexpr int kGiveUp = 411;
        static constexpr int kContinue = 412;
    };
    static constexpr int kPictureTag = 102;
    static constexpr int kLockTag = 1;

    // ---- What the screen shows (read by tests) ----
    int selected() const { return m_selected; }
    int pending() const { return m_pending; }
    const relay::Countdown& countdown() const { return m_countdown; }
    std::int32_t price() const { return m_price; }

  private:
    bool owned(int plane) const;
    void refreshLocks();
    void showDigit(int digit);
    // Takes the layer off the popup stack and out of the scene.
    void leave();

    std::array<int, storage::kPlaneCount> m_planeTags{};
    int m_selected = storage::kNoPlane;
    int m_pending = storage::kNoPlane;
    std::int32_t m_price = 0;
    relay::Countdown m_countdown;
    int m_digitTag = 0;
};

}  // namespace app
