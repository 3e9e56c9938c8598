// The stage intro's mission board (MainIndemo): the loop, the round and, in single play, the loop's eight
// stages with their rewards, what is cleared, the best stage and the plane on the current one; in
// multiplayer the points of each finishing place. And MainSubmenu, the empty layer that holds popups opened
// over a running game.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace engine {
class Sprite;
}

namespace app {

class MainIndemo : public ui::MenuScene {
  public:
    static engine::RefPtr<MainIndemo> create();
    ~MainIndemo() override;  // releases the sheet "indemo"

    bool init() override;
    void update(float dt) override;

    struct Tag {
        static constexpr int kTitle = 301;
        static constexpr int kMission = 302;
        static constexpr int kRound = 303;
        static constexpr int kFirstPoints = 311;
        static constexpr int kPlaneHolder = 321;
        static constexpr int kPlate = 322;
        static constexpr int kArrow = 323;
        static constexpr int kLight = 324;
        static constexpr int kPlane = 325;
        static constexpr int kOnPlate = 326;  // reward icons, titles and marks
        static constexpr int kReward = 331;
        static constexpr int kRewardClear = 332;
    };

    // The board's fade-in, 0 to 255.
    std::int32_t fade() const { return m_fade; }

  private:
    void buildPoints();
    void buildBoard();
    // A frame of the board's canvas moved by `shift` (sheet pixels), turning about its graphic's centre.
    engine::Sprite* addPivoted(std::string_view name, int z, int tag, engine::Vec2 shift);
    void addRewardShine();

    int m_rewardTag = 0;
    std::int32_t m_fade = 0;
};

class MainSubmenu : public ui::MenuScene {
  public:
    static engine::RefPtr<MainSubmenu> create();

    bool init() override;
};

}  // namespace app
