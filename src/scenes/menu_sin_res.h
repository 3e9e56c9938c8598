// The result screen of a single-player game: it folds the game into the records (the mode's best score
// and stage, the stage totals), pays the score's gold, shows this game's score, the mode's best and what
// was won, draws the mode's eight stages with their rewards and the stage reached, reports the analytics,
// achievements and leaderboard total, and leads through the interstitial back to the plane selection.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

// A stage's reward code of the constants: what it pays and which icon shows it.
struct StageReward {
    enum class Kind { kPoints = 0, kRubies = 1, kGold = 2 };
    Kind kind;
    std::int32_t amount;
};
StageReward StageRewardOf(std::int32_t code);

// What the six per-mode best scores with this game's score in place of its mode's add up to, as the
// leaderboard takes it (at most the largest 32-bit score).
std::int32_t LeaderboardTotal(int mode, std::int32_t score);

inline constexpr int kStagesPerMode = 8;

class MenuSinRes : public ui::MenuScene {
  public:
    static engine::RefPtr<MenuSinRes> create();

    ~MenuSinRes() override;

    using ui::MenuScene::init;
    bool init();
    // Folds the game into the records and pays its gold (before anything is drawn).
    void initSinRes();
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    void postPopup() override;

    void onOk(ui::SpriteButton* button);
    void onLeader(ui::SpriteButton* button);
    void onToday_B(ui::SpriteButton* button);
    void onPosting(ui::SpriteButton* button);

    std::int32_t rubiesWon() const { return m_rubiesWon; }
    std::int32_t goldWon() const { return m_goldWon; }
    std::int32_t pointsWon() const { return m_pointsWon; }
    std::int32_t bestScore() const { return m_bestScore; }
    std::int32_t bestStage() const { return m_bestStage; }
    // The tags of the parts a test looks at.
    int scoreTag() const { return m_scoreTag; }
    const std::array<int, 5>& scoreLabelTags() const {
        return m_scoreLabels;
    }  // best, score, rubies, gold, points
    const std::array<int, kStagesPerMode>& medallionTags() const { return m_medallions; }
    int markerStage() const { return m_markerStage; }

  private:
    void drawResult();
    void drawStageMap();
    void drawStage(int i);
    void reportAchievements() const;

    std::int32_t m_rubiesWon = 0;
    std::int32_t m_goldWon = 0;
    std::int32_t m_pointsWon = 0;
    std::int32_t m_bestScore = 0;
    std::int32_t m_bestStage = 0;
    int m_scoreTag = 0;
    std::array<int, 5> m_scoreLabels{};
    std::array<int, kStagesPerMode> m_medallions{};
    int m_markerStage = -1;  // the map's index of the reached stage, -1 when it is not on the map
};

}  // namespace scenes
