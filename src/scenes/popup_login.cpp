/*
 * Builds the games-service menu: five service buttons, and a sign-in and a sign-out button of
 * which one shows at a time. The table kServiceButtons drives init, which stores the button tags,
 * and the later restyling, which finds the buttons by those tags. A service press passes through
 * signedInOrNotice, which lets it go on to the service or to a multiplayer loading scene, or else
 * puts a notice on top. Signing in and signing out both call networkOn, and updateLogin later
 * calls networkOff and reads the sign-in state afresh.
 */
#include "scenes/popup_login.h"

#include <cstddef>

#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/director.h"
#include "engine/transition.h"
#include "scenes/popup_box.h"
#include "services/native_utils.h"
#include "ui/metrics.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace scenes {

// A flat table of nine texts per caption, read by CaptionText. The groups must follow the numbers
// of LoginCaption and the texts inside a group the language codes; a text left out would shift
// every later one.
const std::array<const char*, LoginCaption::kCount * services::kLanguageCount> popupLoginMsg{
    // kMultiplayer
    "Multiplayer",
    "멀티플레이",
    "多人遊戲的",
    "マルチプレイ",
    "Multijoueur",
    "Multiplayer",
    "Multijugador",
    "мультиплеера",
    "Multiplayer",
    // kAchievements
    "Achievements",
    "업적",
    "破關記錄",
    "実績",
    "Réussites",
    "Erfolge",
    "Logros",
    "достижениям",
    "Conquistas",
    // kLeaderboard
    "Leaderboard",
    "리더보드",
    "排行榜",
    "リーダーボード",
    "Classements",
    "Bestenlisten",
    "Marcadores",
    "Рейтинг игроков",
    "Tabelas class",
    // kInviteFriend
    "Invite friend",
    "친구초대",
    "邀請朋友",
    "友人を招待",
    "Invitez un ami",
    "Freund einladen",
    "Invite amigos",
    "Пригласить друга ",
    "Convidar amigo",
    // kInvitations
    "Invitations",
    "초대장",
    "邀請函",
    "招待状",
    "Invitations",
    "Einladungen",
    "Invitaciones",
    "Приглашения",
    "Convites",
};

namespace {

constexpr std::array<const char*, 2> kSheets{"popup", "plogin"};
constexpr engine::Vec2 kPanelAt{0, -101};
constexpr engine::Size kPanelSize{523, 742};
constexpr float kPressScale = 1.05f;
constexpr int kPopKind = 0;

// The caption's font size by language: the scripts of Korean and Chinese need a larger one, the longer
// European words a smaller one.
constexpr std::array<float, services::kLanguageCount> kCaptionSizes{30, 34, 34, 30, 27, 27, 27, 27, 27};
constexpr int kCaptionPlace = ui::Align::kLeft | ui::Align::kMiddle;
constexpr float kCaptionStroke = 4;
// The letters are black, over a light copy a little lower right, which shows as their engraved edge.
constexpr engine::Color3 kCaptionEdge{162, 153, 123};
constexpr engine::Vec2 kCaptionEdgeAt{79.4f, -1.4f};
constexpr engine::Color3 kCaptionInk{0, 0, 0};
constexpr engine::Vec2 kCaptionAt{78, 0};

constexpr std::uint8_t kBright = 255;
constexpr std::uint8_t kDimmed = 100;

constexpr int kSignInZ = 403;
constexpr int kSignOutZ = 404;

// The sign-in continuation that refreshes this popup (MenuScene::loginCall).
constexpr int kRefreshAfterSignIn = 9;
constexpr float kSignOutWaitSeconds = 1;
constexpr float kLeaveFadeSeconds = 0.28f;

// The sign-in notice: an OK button only, so the argument (the follow-up a question would offer) changes
// nothing.
constexpr int kSignInNotice = BoxFlags::kOk | BoxMessage::kSignInFirst;
struct Notice {
    static constexpr int kLeaderboards = 0;
    static constexpr int kAchievements = 1;
    static constexpr int kQuickMatch = 2;
    static constexpr int kFriends = 6;
    static constexpr int kInvitations = 7;
};

// One row describes a service button completely. The last field points to the PopupLogin member
// that receives the button's tag, so loops over the table can both store the tags and read them
// back.
struct ServiceButton {
    const char* frame;
    int z;
    void (PopupLogin::*handler)(ui::SpriteButton*);
    int caption;
    std::int32_t PopupLogin::*tag;
};
// init, and updateLogin after it, walk this table, so a row added here is built, captioned and
// dimmed with the others. It still needs its own handler, tag member and caption group.
constexpr std::array kServiceButtons{
    ServiceButton{"plogin_leader", 401, &PopupLogin::onLeader_B, LoginCaption::kLeaderboard,
                  &PopupLogin::leaderTag},
    ServiceButton{"plogin_achieve", 402, &PopupLogin::onAchieve_B, LoginCaption::kAchievements,
                  &PopupLogin::achieveTag},
    ServiceButton{"plogin_quick", 402, &PopupLogin::onQuick_B, LoginCaption::kMultiplayer,
                  &PopupLogin::quickTag},
    ServiceButton{"plogin_friends", 402, &PopupLogin::onFriends_B, LoginCaption::kInviteFriend,
                  &PopupLogin::friendsTag},
    ServiceButton{"plogin_invitation", 402, &PopupLogin::onInvitation_B, LoginCaption::kInvitations,
                  &PopupLogin::invitationTag},
};

const char* CaptionText(int caption, int language) {
    // The index is the caption's group times the language count, plus the language. Caption 2 in
    // language 3 gives 2 * 9 + 3 = 21, the Japanese leaderboard text. Nothing is checked here:
    // init has already brought the language into range.
    return popupLoginMsg[static_cast<std::size_t>(caption * services::kLanguageCount + language)];
}

// The loading scene of a multiplayer screen takes the place of the running scene, and with it this popup.
void LeaveFor(int sceneCode) {
    engine::Director::instance().replaceScene(
        engine::TransitionFade::create(kLeaveFadeSeconds, ui::LoadingSceneFor(sceneCode)));
}

}  // namespace

engine::RefPtr<PopupLogin> PopupLogin::create() {
    auto popup = engine::MakeRef<PopupLogin>();
    if (!popup->init()) return nullptr;
    return popup;
}

PopupLogin::~PopupLogin() {
    // Set once both sheets are loaded; a popup whose base init failed has none to give back.
    if (!m_sheetsHeld) return;
    for (const char* sheet : kSheets) ui::unloadPList(sheet);
}

bool PopupLogin::init() {
    if (!MenuScene::init(ui::SceneId::kGamesService, true)) return false;
    scalePopup();
    for (const char* sheet : kSheets) ui::loadPList(sheet);
    m_sheetsHeld = true;

    // The frames are drawn on the design canvas, which the menu rate scales: so is the panel's place.
    addPopupBackground(ui::CVDNGrp::ccpRate(kPanelAt.x, kPanelAt.y), kPanelSize, true, nullptr, nullptr);
    ui::SpriteButton::m_scaleBigger = kPressScale;

    int language = services::GameManager::getInstance()->getLanguageCode();
    // An unknown language code falls back to 0, the English column. This must come before the code
    // is used, since it indexes both the font sizes and the caption table.
    if (language < 0 || language >= services::kLanguageCount) language = 0;
    const float captionSize = kCaptionSizes[static_cast<std::size_t>(language)];
    for (const ServiceButton& service : kServiceButtons) {
        const int tag = addButtonCenter(service.frame, service.z, ui::Handler(service.handler), nullptr);
        // Stored through the member pointer of the row. showService reads the tag from the same
        // member, so this loop has to finish before the sign-in state is applied below.
        this->*service.tag = tag;
        const char* text = CaptionText(service.caption, language);
        // The light copy goes on first and the black text after it, 1.4 units further left and 1.4
        // higher, so that the edge shows at the lower right. Swapping the two calls would change
        // which one lies on top.
        addLabelSYSOnButton(text, captionSize, tag, kCaptionPlace, kCaptionPlace, kCaptionEdgeAt,
                            kCaptionEdge, kCaptionStroke, kCaptionEdge);
        addLabelSYSOnButton(text, captionSize, tag, kCaptionPlace, kCaptionPlace, kCaptionAt, kCaptionInk,
                            kCaptionStroke, kCaptionInk);
    }
    // Both buttons are made whatever the state is, and visibility alone chooses between them. That
    // lets updateLogin switch them later without building anything.
    signInTag = addButtonCenter("plogin_signin", kSignInZ, ui::Handler(&PopupLogin::onLogin_B), nullptr);
    signOutTag = addButtonCenter("plogin_signout", kSignOutZ, ui::Handler(&PopupLogin::onLogout_B), nullptr);

    const bool signedIn = services::NativeUtils::isSignedIn();
    for (const ServiceButton& service : kServiceButtons) showService(this->*service.tag, signedIn);
    changeVisible(signInTag, !signedIn);
    changeVisible(signOutTag, signedIn);

    Popping(kPopKind, true);
    return true;
}

void PopupLogin::showService(int tag, bool signedIn) {
    // Disabling gives the grey look; the touch is taken back at once, for the notice.
    changeEnable(tag, signedIn);
    changeDisable(tag, false);
    // Signed out, the opacity is 100 of 255, about 39 percent. The dimming is for the eye: a press
    // on a dimmed button still runs its handler, where signedInOrNotice stops it.
    const std::uint8_t opacity = signedIn ? kBright : kDimmed;
    changeOpacity(tag, opacity);
    childOpacity(buttonOf(tag), opacity);
}

void PopupLogin::updateLogin() {
    // Ends the wait that onLogin_B or onLogout_B began with networkOn. The rest applies whatever
    // state the service reports now, so a sign-in that did not succeed simply leaves the buttons
    // dimmed.
    networkOff();
    const bool signedIn = services::NativeUtils::isSignedIn();
    for (const ServiceButton& service : kServiceButtons) showService(this->*service.tag, signedIn);
    changeVisible(signInTag, !signedIn);
    changeVisible(signOutTag, signedIn);
    // The screen is told as well, so that it can follow the new state; without a screen this step
    // is skipped.
    if (MenuScene* screen = getScene()) screen->MenuUIGPlus();
}

bool PopupLogin::signedInOrNotice(int noticeArgument) {
    // The state is asked at each press and not remembered from init, so a sign-in lost while the
    // popup is open leads to the notice. False means that the notice has been requested and the
    // caller must do nothing more.
    if (services::NativeUtils::isSignedIn()) return true;
    addPopup(PopupBox::create(kSignInNotice, noticeArgument), ui::SceneId::kMessageBox);
    return false;
}

void PopupLogin::onLeader_B(ui::SpriteButton*) {
    if (signedInOrNotice(Notice::kLeaderboards)) services::NativeUtils::showLeaderboards();
}

void PopupLogin::onAchieve_B(ui::SpriteButton*) {
    if (signedInOrNotice(Notice::kAchievements)) services::NativeUtils::showAchievements();
}

void PopupLogin::onQuick_B(ui::SpriteButton*) {
    // The running scene is being replaced, and this popup goes with it, so leaving is the last
    // thing the handler does. The friends and invitation handlers keep to the same order.
    if (signedInOrNotice(Notice::kQuickMatch)) LeaveFor(ui::SceneCode::kMultiQuickMatch);
}

void PopupLogin::onFriends_B(ui::SpriteButton*) {
    if (signedInOrNotice(Notice::kFriends)) LeaveFor(ui::SceneCode::kMultiFriends);
}

void PopupLogin::onInvitation_B(ui::SpriteButton*) {
    if (signedInOrNotice(Notice::kInvitations)) LeaveFor(ui::SceneCode::kMultiInbox);
}

void PopupLogin::onLogin_B(ui::SpriteButton*) {
    networkOn();
    // The continuation is registered before the sign-in starts, so that even an immediate answer
    // finds it in place.
    services::NativeUtils::afterSignIn(kRefreshAfterSignIn, "", 0);
    services::NativeUtils::signIn();
}

void PopupLogin::onLogout_B(ui::SpriteButton*) {
    services::NativeUtils::signOut();
    // Begins the wait that updateLogin ends one second later. That delayed call is what brings the
    // buttons up to date after a sign-out; if the service still reports a signed-in player by
    // then, the popup keeps its signed-in look.
    networkOn();
    // The service answers a sign-out with nothing: the popup shows it after a moment.
    runAction(engine::Sequence::create({engine::DelayTime::create(kSignOutWaitSeconds),
                                        engine::CallFunc::create([this] { updateLogin(); })}));
}

}  // namespace scenes

// What the toolkit asks of the games-service popup (ui/upcalls.h).
namespace ui {

engine::RefPtr<MenuScene> PopupLoginCreate() { return scenes::PopupLogin::create(); }

void UpdateLoginPopup(MenuScene* popup) {
    // The cast gives null for a null pointer and for a layer of another type, so a sign-in answer
    // that arrives when a different popup is passed changes nothing.
    if (auto* login = dynamic_cast<scenes::PopupLogin*>(popup)) login->updateLogin();
}

}  // namespace ui
