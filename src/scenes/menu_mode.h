// The single-player mode screen: the sum of the best scores and four mode buttons (easy, normal,
// professional, master), each starting on a later first stage; the last two open once far enough has been
// reached in the mode before. Choosing an open mode pays its gold price and starts the game.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ref.h"
#include "storage/records.h"
#include "ui/menu_scene.h"

namespace scenes {

inline constexpr int kModeCount = 4;

// Whether each mode is open with the best stages of these records.
std::array<bool, kModeCount> UnlockedModes(
    const std::array<std::int32_t, storage::kRecordModeCount>& bestStage);

class MenuMode : public ui::MenuScene {
  public:
    static engine::RefPtr<MenuMode> create();

    ~MenuMode() override;

    using ui::MenuScene::init;
    bool init();
    void onEnterTransitionDidFinish() override;

    void onStart0_B(ui::SpriteButton* button);
    void onStart1_B(ui::SpriteButton* button);
    void onStart2_B(ui::SpriteButton* button);
    void onStart3_B(ui::SpriteButton* button);
    // Pays the chosen mode and starts the game; a short balance explains and opens the shop instead.
    void baseStart();
    void onToday_B(ui::SpriteButton* button);

    int modeTag(int mode) const { return m_modeTags[static_cast<std::size_t>(mode)]; }
    bool unlocked(int mode) const { return m_unlocked[static_cast<std::size_t>(mode)]; }

  private:
    // Sets the difficulty globals for `mode` and starts, or shows why the mode is shut.
    void startMode(int mode);

    std::array<int, kModeCount> m_modeTags{};
    std::array<bool, kModeCount> m_unlocked{};
};

}  // namespace scenes
