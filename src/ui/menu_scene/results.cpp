/*
 * Turns the outcome of purchases, sign-ins and friend invitations into a message box, a toast or a
 * fade to another screen. The outcomes arrive through the posting methods such as costSuccess and
 * loginDelay, so this code runs on the frame thread. Boxes are stacked on the layer getPopup
 * returns.
 */
#include <cstddef>

#include "engine/director.h"
#include "engine/transition.h"
#include "services/game_manager.h"
#include "services/multi/invitation.h"
#include "services/native_utils.h"
#include "storage/init_table.h"
#include "ui/format/text.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

namespace {

// Message boxes of the store and of invitations.
struct Box {
    static constexpr int kPurchased = 0x100A;
    static constexpr int kPurchaseFailedNoCode = 0x100B;
    static constexpr int kPurchaseFailed = 0x100C;
    static constexpr int kPurchaseNetworkProblem = 0x100D;
    static constexpr int kInvitationQuestion = 0x2005;
};
constexpr int kStoreNetworkError = -1002;
constexpr int kAliasCharacters = 20;
constexpr float kFadeSeconds = 0.28f;

// Games-service sign-in results.
struct Login {
    static constexpr int kSignedIn = 4;
    static constexpr int kSignedInAgain = 5;
    static constexpr int kLastPlain = 7;  // results above this one are sign-ins that continue somewhere
    static constexpr int kToQuickMatch = 8;
    static constexpr int kRefreshPopup = 9;
    static constexpr int kToFriends = 10;
    static constexpr int kToInbox = 11;
    static constexpr int kToGiftMail = 12;
};

void ShowBox(int kind, int argument) {
    // With neither a popup nor a screen to hold it, the box is dropped.
    if (MenuScene* holder = MenuScene::getPopup()) {
        holder->addPopup(PopupBoxCreate(kind, argument), SceneId::kMessageBox);
    }
}

void FadeTo(int code) {
    engine::Director::instance().replaceScene(
        engine::TransitionFade::create(kFadeSeconds, LoadingSceneFor(code)));
}

}  // namespace

void MenuScene::callcostSuccess(int pack, bool credited) {
    // The services have credited and saved the pack already. A credit refused at the cap leaves the pack
    // waiting, so the purchase is not reported as done.
    if (!credited) {
        ShowBox(Box::kPurchaseFailed, 0);
        return;
    }
    // Comes before the pack check, so the new balance is shown even when the pack number is out of
    // range.
    editRuby();
    // The pack number indexes the table below, so both the table and the range are checked first.
    if (!storage::initTable || pack < 0 || pack >= storage::kRubyPackCount) return;
    const std::int32_t amount = storage::initTable->rubyPackRubies[static_cast<std::size_t>(pack)];
    // Negated because a negative amount means rubies, as in the signed costs: a pack of 50 is
    // passed as -50.
    ShowBox(Box::kPurchased, -amount);
}

void MenuScene::callcostFailed(int code) {
    if (!getPopup()) return;
    // The network error has its own box and 0 means there is no code to show; other codes are
    // passed on to the box.
    if (code == kStoreNetworkError) {
        ShowBox(Box::kPurchaseNetworkProblem, 0);
    } else if (code == 0) {
        ShowBox(Box::kPurchaseFailedNoCode, 0);
    } else {
        ShowBox(Box::kPurchaseFailed, code);
    }
}

void MenuScene::loginCall(int result) {
    // Results 4, 5 and those from 8 up count as signed in. Result 5 shows the toast and stays
    // here, 8 shows it and fades to the quick match, and 6 only reaches the button update at the
    // end.
    const bool signedIn =
        result == Login::kSignedIn || result == Login::kSignedInAgain || result > Login::kLastPlain;
    if (signedIn) {
        services::GameManager::getInstance()->toast(static_cast<int>(services::Toast::kLoginSucceeded));
        switch (result) {
            case Login::kToQuickMatch:
                FadeTo(SceneCode::kMultiQuickMatch);
                break;
            case Login::kToFriends:
                FadeTo(SceneCode::kMultiFriends);
                break;
            case Login::kToInbox:
                FadeTo(SceneCode::kMultiInbox);
                break;
            case Login::kRefreshPopup:
                if (!popupArray.empty()) UpdateLoginPopup(popupArray.back());
                break;
            case Login::kToGiftMail:
                // The block goes up before the request is sent, so the player cannot start
                // anything else in between.
                networkOn();
                services::GameManager::getInstance()->requestH7261MailList();
                break;
            default:
                break;
        }
    }
    // Runs for failed results too, so the button follows the actual sign-in state.
    MenuUIGPlus();
}

// A null name means that the inviter is already in invitationAlias.
void MenuScene::friendInvitation(const char* name) {
    // An invitation that arrives during a transition or on a busy screen is dropped here, not
    // queued; the same goes for gameplay and loading screens below.
    if (noBack()) return;
    const MenuScene* screen = getScene();
    if (!screen || IsGameplayLayer(screen) || screen->m_sceneId == SceneId::kLoading) return;
    // The box names the inviter by the first characters of the name.
    services::invitationAlias = splitUTF8(name ? name : services::invitationAlias.c_str(), kAliasCharacters);
    ShowBox(Box::kInvitationQuestion, 0);
}

void MenuScene::localInvitation() { friendInvitation(nullptr); }

void MenuScene::MenuUIGPlus() {
    // This layer has no login button to update.
    if (loginTag == 0) return;
    changeChild(loginTag, strKind("ui_gplus0", services::NativeUtils::isSignedIn() ? 1 : 0));
}

}  // namespace ui
