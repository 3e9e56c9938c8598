// MainInplay: the head-up display over stage play. Top bar and score, lives or the participants' side
// bars, stage plate, charge gauge, the bomb button with its stock or price, the charge button, pause or
// emotes, finger guides and the stage reward plate. Its visit refreshes only what changed since the frame
// before.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "storage/records.h"
#include "ui/menu_scene.h"

namespace engine {
class Sprite;
}

namespace app {

class MainInplay : public ui::MenuScene {
  public:
    static engine::RefPtr<MainInplay> create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentWorld) override;
    void keyBackClicked() override;

    // Rebuilds the bomb and charge buttons (with `withGuides` also the finger guides) from the options and
    // stores their window rectangles in the gameplay scene.
    void initButton(bool withGuides);
    // Whether the bomb button, and the charge button, show and take a touch.
    bool showBomb() const;
    bool showTame() const;

    void onPause_B(ui::SpriteButton* button);
    void onEmoticon_B(ui::SpriteButton* button);
    void onEmoticonBox_B(ui::SpriteButton* button);
    void onBomb_B(ui::SpriteButton*) {}
    void onTame_B(ui::SpriteButton*) {}
    void callEmoticon();
    void showEmoticonBox(bool show, bool instant);
    void initEmoticonBox();
    void sortSideBar();

    static void blendNormal(engine::Sprite* sprite);
    static void blendAdditive(engine::Sprite* sprite);

    // The tags of the layer's children.
    struct Tag {
        static constexpr int kTop = 301;
        static constexpr int kGauge = 302;
        static constexpr int kScorePlate = 321;
        static constexpr int kBestPlate = 322;  // multiplayer; the hearts take its place in single play
        static constexpr int kFirstHeart = 322;
        static constexpr int kStagePlate = 331;
        static constexpr int kRewardPlate = 332;
        static constexpr int kFirstSideBar = 341;
        static constexpr int kBomb = 401;
        static constexpr int kCharge = 402;
        static constexpr int kPauseOrEmote = 403;
        static constexpr int kEmoteBox = 411;
        static constexpr int kFirstEmoteButton = 412;
        static constexpr int kFirstGuide = 501;
    };
    // Child tags on the bomb button, the gauge and a side bar.
    struct BombPart {
        static constexpr int kTimes = 1;
        static constexpr int kDigit = 2;
        static constexpr int kCoin = 3;
    };
    static constexpr int kGaugeBarTag = 1;
    struct SideBarPart {
        static constexpr int kPlace = 1;
        static constexpr int kName = 2;
        static constexpr int kEmote = 161;
    };

    // ---- What the layer shows (read by tests) ----
    std::int32_t shownScore() const { return m_shownScore; }
    std::int32_t shownLives() const { return m_shownLives; }
    int shownGaugeStep() const { return m_shownGaugeStep; }
    int shownChargeLevel() const { return m_shownChargeLevel; }
    bool inPlay() const { return m_inPlay; }

  private:
    // Frames the layer is built of, each added with a zero offset at the tag given.
    int addFrame(int tag, std::string_view name, int z);
    void buildTopBar();
    void buildMultiBars();
    void buildSingleBars();
    void buildGauge();
    void storeButtonRect(int tag, engine::Rect& rect);
    void refreshBombPrice();

    // visit's steps (visit.cpp).
    void enterPlay();
    void leavePlay();
    void refreshMarkers();
    void refreshHearts();
    void refreshNumbers();
    void refreshGauge();
    void refreshBombStock();
    void refreshBombButton();
    void refreshChargeButton();
    void refreshPad();
    void refreshRewardPlate();
    void applyOpacity(int holderTag, std::uint8_t opacity, bool withParts);
    void setButtonLook(int tag, bool pressed, int pointX, int pointY, bool withParts);
    bool layerTakesTouch() const { return m_touchOn; }

    std::int32_t m_layout = 0;  // button layout of the options, 0 right-handed, 1 left-handed
    int m_bombPriceLabelTag = 0;
    int m_scoreLabelTag = 0;
    int m_bestLabelTag = 0;
    int m_stageLabelTag = 0;
    int m_gaugeLabelTag = 0;
    int m_rewardTag = 0;
    int m_bombTag = 0;
    int m_chargeTag = 0;
    std::array<int, 2> m_guideTags{};

    std::int32_t m_shownScore = 0;
    std::int32_t m_shownStage = 0;
    std::int32_t m_shownLives = -1;
    int m_shownGaugeStep = -1;
    int m_shownChargeLevel = 0;
    std::int32_t m_shownStock = 0;
    std::int32_t m_shownBought = -1;
    std::int32_t m_shownBest = -1;

    struct Seat {
        int barTag = 0;  // 0: the seat is empty
        engine::Vec2 home;
        std::int32_t shownRank = -1;
        std::int32_t shownPlace = -1;
        int placeLabelTag = 0;
        int nameLabelTag = 0;
    };
    std::array<Seat, storage::kMultiParticipantCount> m_seats{};

    bool m_emoteBoxOpen = false;
    bool m_inPlay = true;
    // The buttons stand aside here while play is not running, so that they take no touches.
    std::vector<engine::RefPtr<ui::SpriteButton>> m_spareButtons;
};

}  // namespace app
