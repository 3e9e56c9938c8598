// MenuMulti: the plane selection before a real-time multiplayer game, for a quick match, a game with
// invited friends or an accepted invitation. It keeps the single-player selection's plane choice, boosters
// and random plane without the partner, shows the player's insignia and the progress to the next one, asks
// the games service for a room on start and watches the room's state every frame until the game begins.
// While the room forms, a panel over the screen counts the pilots in it and lets the player leave.
#pragma once

#include <cstdint>

#include "engine/ref.h"
#include "scenes/menu_single.h"

namespace scenes {

// How the room is found: the play modes of the loading scene's codes 15, 16 and 17.
struct MultiPlayMode {
    static constexpr std::int32_t kQuickMatch = 0;
    static constexpr std::int32_t kFriends = 1;
    static constexpr std::int32_t kInvitation = 2;
};

class MenuMulti : public MenuSingle {
  public:
    // The selection for `mode` (a MultiPlayMode), which becomes playMode.
    static engine::RefPtr<MenuMulti> create(std::int32_t mode);

    ~MenuMulti() override;

    bool init() override;
    void initMulti();

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void postPopup() override;

    void drawHeroInit() override;
    void drawHero() override;

    void onStart_B(ui::SpriteButton* button);
    void onToday_B(ui::SpriteButton* button);
    // Leaves the room that is forming and goes back to choosing: the waiting panel's cancel button and the
    // back key while the panel shows.
    void leaveRoom();

    // Whether a room was asked for and has neither begun nor failed nor been left.
    bool waitingForRoom() const { return m_waiting; }

    // The play mode the screen was opened for; the multiplayer result goes back to it.
    static std::int32_t playMode;

    // ---- State ----
    int gaugeTag = 0;
    int currentInsigniaTag = 0;
    int nextInsigniaTag = 0;
    int progressLabelTag = 0;          // on the gauge; 0 at the top rank
    std::int32_t insignia = 0;         // the rank of the total points, 0 to 14
    std::int32_t insigniaCurrent = 0;  // points gathered within that rank
    std::int32_t insigniaNext = 0;     // points the rank needs in all

  private:
    void drawInsignia();
    // What the screen does when the room reports a new state.
    void roomChanged(std::int32_t state);
    void openWaitPanel();
    void closeWaitPanel();

    bool m_waiting = false;
    bool m_leaving = false;  // the game is loading: the screen no longer acts on the room
};

}  // namespace scenes
