// MenuSingle: the plane selection before a single-player game. The player picks one of the six planes or
// the random plane, buys a locked plane through the purchase popup or a pack of boosters for the plane on
// show, draws a computer-flown partner plane with a slot-machine roll that costs gold, and starts, which
// leads to the mode selection. The multiplayer selection derives from it and keeps its plane choice,
// boosters and random plane.
#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

// The six planes are 0 to 5; 6 stands for the random plane.
inline constexpr int kPlaneCount = 6;
inline constexpr int kRandomPlane = 6;
inline constexpr int kPlaneButtonCount = kPlaneCount + 1;
inline constexpr int kNoPartner = -1;

class MenuSingle : public ui::MenuScene {
  public:
    // The pictures of one plane, built once and hidden: ability without and with boosters, the plane (A),
    // its plate (B) and its name.
    struct PlanePictures {
        std::array<int, 2> ability{};
        int a = 0;
        int b = 0;
        int name = 0;
    };
    // The pictures on show; 0 when none.
    struct CurrentPictures {
        int ability = 0;
        int a = 0;
        int b = 0;
        int name = 0;
    };

    static engine::RefPtr<MenuSingle> create();

    MenuSingle();
    ~MenuSingle() override;

    using ui::MenuScene::init;
    bool init() override;
    void initSingle();
    // A new partner order, a random permutation of the six planes; the order position goes back to 0.
    void initPartOrder();

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentWorld) override;
    void postPopup() override;

    // ---- Drawing ----
    void drawStart(const char* frame, ui::ButtonHandler handler);
    void drawPart();
    void drawHeroButton(ui::ButtonHandler handler);
    virtual void drawHeroInit();
    virtual void drawHero();
    virtual void drawHeroDeco();
    void drawHeroBooster(bool fade);
    void drawHeroRandom(bool hideOnly);
    void drawPartChange(float seconds);
    void drawPartRandom();
    void callPartRandom(engine::Node* node);

    // ---- Handlers, all run when the touch is released on the button ----
    void onStart_B(ui::SpriteButton* button);
    void onHeroSelect_B(ui::SpriteButton* button);
    void onHeroInfo_B(ui::SpriteButton* button);
    void onHeroBooster_B(ui::SpriteButton* button);
    void onPartUse_B(ui::SpriteButton* button);

    // ---- State ----
    std::int32_t shownPlane = 0;     // 0 to 5, or kRandomPlane
    std::int32_t pendingPlane = -1;  // the plane whose purchase popup a lock opened, -1 none
    std::array<int, kPlaneButtonCount> heroButtonTags{};  // planes 0 to 5 and the random plane
    int infoTag = 0;
    int boosterButtonTag = 0;
    int boosterDisplayTag = 0;
    int infinityTag = 0;
    int boosterCountLabelTag = 0;
    int boosterEffectTag = 0;  // the shine running on the booster button
    CurrentPictures current;
    std::array<PlanePictures, kPlaneCount> pictures{};
    bool randomMode = false;
    float randomTimer = 0;
    int randomATag = 0;             // "msingle_info_airA006"
    int randomGoldTag = 0;          // "msingle_info_airA006_gold", carrying the price
    int randomBTag = 0;             // "msingle_info_airB006"
    std::int32_t flickerIndex = 0;  // the plane the random display shows, 0 to 5
    int partnerButtonTag = 0;
    int partnerPriceLabelTag = 0;
    int partnerViewTag = 0;
    std::int32_t partner = kNoPartner;
    bool idleCycling = false;  // no partner was ever drawn: dark silhouettes cycle in the window
    int partnerAnimationTag = 0;
    bool rolling = false;
    float partnerTimer = 0;
    std::int32_t orderPosition = 0;
    std::array<std::int32_t, kPlaneCount> partnerOrder{};
    // The partner window's corners in design units from the menu centre.
    engine::Vec2 partnerLow;
    engine::Vec2 partnerHigh;

  private:
    // The partner window's height in window points: how far a partner picture slides.
    float partnerSlide() const;
    ui::CoreScene* partnerContainer() const;
    // Puts a partner picture in the window's middle (`below` one window height lower).
    engine::RefPtr<engine::Sprite> partnerPicture(int plane, bool below) const;
    void showPartnerPrice(bool rerollPrice);
};

}  // namespace scenes
