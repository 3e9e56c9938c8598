// PopupLogin: the games-service popup. It signs the player in and out, opens the service's leaderboards
// and achievements, and leads into a game with other pilots by quick match, with invited friends or from
// the invitations received. Without an account the five service buttons are dimmed and each answers with
// the sign-in notice; the popup follows the account when a sign-in or a sign-out has been answered.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ref.h"
#include "services/game_manager.h"
#include "ui/menu_scene.h"

namespace scenes {

// The captions of the service buttons, by message.
struct LoginCaption {
    static constexpr int kMultiplayer = 0;
    static constexpr int kAchievements = 1;
    static constexpr int kLeaderboard = 2;
    static constexpr int kInviteFriend = 3;
    static constexpr int kInvitations = 4;
    static constexpr int kCount = 5;
};

// The caption of message m in language l (GameManager::getLanguageCode) is popupLoginMsg[m * 9 + l].
extern const std::array<const char*, LoginCaption::kCount * services::kLanguageCount> popupLoginMsg;

class PopupLogin : public ui::MenuScene {
  public:
    // Null when the popup cannot be built.
    static engine::RefPtr<PopupLogin> create();

    ~PopupLogin() override;

    using ui::MenuScene::init;
    bool init() override;
    // Shows the account as the service has it now: the service buttons bright or dimmed, the sign-in or
    // the sign-out button, the sign-in button of the screen's bar. It also ends the busy overlay.
    void updateLogin();

    void onLeader_B(ui::SpriteButton* button);
    void onAchieve_B(ui::SpriteButton* button);
    void onQuick_B(ui::SpriteButton* button);
    void onFriends_B(ui::SpriteButton* button);
    void onInvitation_B(ui::SpriteButton* button);
    void onLogin_B(ui::SpriteButton* button);
    void onLogout_B(ui::SpriteButton* button);

    std::int32_t leaderTag = 0;
    std::int32_t achieveTag = 0;
    std::int32_t quickTag = 0;
    std::int32_t friendsTag = 0;
    std::int32_t invitationTag = 0;
    std::int32_t signInTag = 0;
    std::int32_t signOutTag = 0;

  private:
    // True when signed in; otherwise opens the sign-in notice and returns false.
    bool signedInOrNotice(int noticeArgument);
    // Dims or brightens one service button and its caption. A dimmed one still takes touches, so that it
    // can answer with the sign-in notice.
    void showService(int tag, bool signedIn);

    bool m_sheetsHeld = false;
};

}  // namespace scenes
