// The cross-promotion screen the logos lead to before the title: either a tip page of this game, or a
// grid of four other applications with links to their store pages (from the downloaded list, or the
// built-in one when fewer than four were downloaded). Its start button goes on to the title.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ref.h"
#include "ui/menu_scene.h"

namespace scenes {

inline constexpr int kPromotedGames = 4;
inline constexpr int kBuiltInGames = 5;
inline constexpr int kBuiltInRows = 2;

// The store ids of the built-in list: a row for Korea and one for other countries.
extern const std::array<std::array<const char*, kBuiltInGames>, kBuiltInRows> kBuiltInGameIds;

class MoreGames : public ui::MenuScene {
  public:
    static engine::RefPtr<MoreGames> create();

    using ui::MenuScene::init;
    bool init();

    void onStart_B(ui::SpriteButton* button);
    void onStart_P(ui::SpriteButton* button);
    void onMore_B(ui::SpriteButton* button);
    void onGames_B(ui::SpriteButton* button);

    bool builtIn() const { return m_builtIn; }
    // The entry of the built-in list that button `k` shows.
    int shownBuiltIn(int k) const { return m_order[static_cast<std::size_t>(k) + 1]; }
    int firstGameTag() const { return m_firstGameTag; }

  private:
    void addTipPage();
    void addGameGrid();
    // The downloaded entries' pictures on the four buttons; false when one cannot be shown.
    bool addDownloadedPictures();

    int m_firstGameTag = 0;
    std::array<std::int32_t, kBuiltInGames> m_order{};
    std::int32_t m_row = 1;
    bool m_builtIn = true;
    std::array<std::string, kPromotedGames> m_links;
};

}  // namespace scenes
