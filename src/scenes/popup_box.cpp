/*
 * Shows a message box defined by two numbers: flags, which holds the message number and the button
 * bits, and an argument for the text or the follow-up. init() builds the panel, buttons and text
 * from them, and the button handlers choose their effect by message(). Each handler holds a
 * reference to the box, calls removePopup(), and then either acts and removes the box itself or
 * leaves through closeToParent(), which also tells the parent. The back key stands for OK or No.
 * checkVersion() compares program versions and puts up its own box when a newer one is reported.
 */
#include "scenes/popup_box.h"

#include <array>

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/transition.h"
#include "game/upcalls.h"
#include "services/game_manager.h"
#include "services/multi/invitation.h"
#include "services/native_utils.h"
#include "storage/records.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

constexpr const char* kSheet = "popup";

// The panel, from the menu centre, and its size, in design units.
constexpr engine::Vec2 kPanelOffset{0, -271};
constexpr engine::Size kPanelSize{523, 382};
constexpr float kPressScale = 1.05f;
constexpr int kButtonZ = 401;
constexpr const char* kOkFrame = "popup_btn_ok";
constexpr const char* kNoFrame = "popup_btn_no";
constexpr const char* kYesFrame = "popup_btn_yes";

// The text: its anchor from the menu centre, and its look.
constexpr engine::Vec2 kTextOffset{0, -211};
constexpr int kTextZ = 301;
constexpr float kTextSize = 30;
constexpr int kTextCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr engine::Color3 kTextColour{255, 255, 255};
constexpr float kStrokeWidth = 10;
constexpr engine::Color3 kStrokeColour{0, 0, 0};
constexpr std::uint8_t kStrokeOpacity = 128;
// A negative width wraps at its magnitude and shrinks the text until it fits the height.
constexpr float kTextBoxWidth = -465;
constexpr float kTextBoxHeight = 252;

constexpr int kPopKind = 0;
constexpr float kCrossFadeSeconds = 0.14f;

// What the games service is to do once signed in, by the sign-in box's argument (the kinds are the Java
// side's): the kind, and which leaderboard and value a score submission takes.
enum class SignInValue { kNone, kLastScore, kChosenPlane, kTotalPoints };
enum class SignInBoard { kNone, kSingle, kMulti };
struct SignInFollowUp {
    int kind;
    SignInBoard board;
    SignInValue value;
};
// The box's argument is an index into this table, so rows may be added at the end but not
// reordered.
constexpr std::array kSignInFollowUps{
    SignInFollowUp{5, SignInBoard::kNone, SignInValue::kNone},          // leaderboards
    SignInFollowUp{4, SignInBoard::kNone, SignInValue::kNone},          // achievements
    SignInFollowUp{8, SignInBoard::kNone, SignInValue::kNone},          // multiplayer
    SignInFollowUp{1, SignInBoard::kSingle, SignInValue::kLastScore},   // the single result's score
    SignInFollowUp{7, SignInBoard::kNone, SignInValue::kChosenPlane},   // the multiplayer plane
    SignInFollowUp{1, SignInBoard::kMulti, SignInValue::kTotalPoints},  // the multiplayer points
    SignInFollowUp{10, SignInBoard::kNone, SignInValue::kNone},
    SignInFollowUp{11, SignInBoard::kNone, SignInValue::kNone},
    SignInFollowUp{12, SignInBoard::kNone, SignInValue::kNone},
};

// Gives an empty name for a follow-up that has no leaderboard.
std::string_view BoardOf(SignInBoard board) {
    switch (board) {
        case SignInBoard::kSingle:
            return services::SingleBoard();
        case SignInBoard::kMulti:
            return services::MultiBoard();
        case SignInBoard::kNone:
            break;
    }
    return {};
}

// Reads the records at the moment of the call, when Yes is pressed, not when the box was built.
// Records that are not loaded count as 0.
std::int32_t ValueOf(SignInValue value) {
    switch (value) {
        case SignInValue::kLastScore:
            return storage::gameInfo ? storage::gameInfo->lastScore : 0;
        case SignInValue::kChosenPlane:
            return storage::userInfo ? storage::userInfo->planeChosen : 0;
        case SignInValue::kTotalPoints:
            return storage::userInfo ? storage::userInfo->totalpt : 0;
        case SignInValue::kNone:
            break;
    }
    return 0;
}

void ReplaceWithLoading(int code) {
    engine::Director::instance().replaceScene(
        engine::TransitionCrossFade::create(kCrossFadeSeconds, ui::LoadingSceneFor(code)));
}

// The new popup goes on the popup that is currently open; without one it is not shown, and the
// caller's reference is the only thing that held it.
void AddOnTop(const engine::RefPtr<ui::MenuScene>& popup, int id) {
    if (ui::MenuScene* holder = ui::MenuScene::getPopup()) holder->addPopup(popup, id);
}

// Tells whether the current scene is the gameplay layer, which decides if a game has to be ended.
bool OnGameplay() { return ui::IsGameplayLayer(ui::MenuScene::getScene()); }

}  // namespace

// Gives null when init() refuses, for example for a message number outside the table.
engine::RefPtr<PopupBox> PopupBox::create(int flags, int argument) {
    auto box = engine::MakeRef<PopupBox>();
    if (!box->init(flags, argument)) return nullptr;
    return box;
}

// Returns 0 when this program is at least as new as both versions, otherwise 1. The required
// version is looked at first: were kProgramVersion 10, required 12 and latest 13 would give
// kMustUpdate, while required 9 and latest 11 would give kNewVersion. Both boxes have a single OK
// button, which ends the program for the first and just closes the box for the second.
int PopupBox::checkVersion(int required, int latest) {
    if (required <= kProgramVersion && latest <= kProgramVersion) return 0;
    ui::MenuScene::networkOff();
    const int message = required > kProgramVersion ? BoxMessage::kMustUpdate : BoxMessage::kNewVersion;
    AddOnTop(create(BoxFlags::kOk | message, 0), ui::SceneId::kMessageBox);
    return 1;
}

// Undoes only what init() got to: a box refused early has neither loaded the sheet nor shown the
// banner.
PopupBox::~PopupBox() {
    if (m_bannerShown) services::NativeUtils::hideAd();
    if (m_sheetHeld) ui::unloadPList(kSheet);
}

bool PopupBox::init(int flags, int argument) {
    const int number = flags & BoxFlags::kMessageMask;
    // Refused before anything is loaded or shown, so there is nothing to undo.
    if (number >= BoxMessage::kCount) return false;
    if (!MenuScene::init(ui::SceneId::kMessageBox, false)) return false;
    scalePopup();
    ui::loadPList(kSheet);
    m_sheetHeld = true;
    m_flags = flags;
    m_argument = argument;

    const bool ok = (flags & BoxFlags::kOk) != 0;
    // OK wins when both button bits are set, so the box has either the one button or the pair.
    const bool noYes = !ok && (flags & BoxFlags::kNoYes) != 0;
    // The panel's frames are drawn on the design canvas, which the menu rate scales: so is its place.
    addPopupBackground(ui::CVDNGrp::ccpRate(kPanelOffset.x, kPanelOffset.y), kPanelSize, !ok && !noYes,
                       nullptr, nullptr);

    ui::SpriteButton::m_scaleBigger = kPressScale;
    if (ok) {
        addButtonCenter(kOkFrame, kButtonZ, ui::Handler(&PopupBox::onButtonOk_B), nullptr);
    } else if (noYes) {
        addButtonCenter(kNoFrame, kButtonZ, ui::Handler(&PopupBox::onButtonNo_B), nullptr);
        addButtonCenter(kYesFrame, kButtonZ, ui::Handler(&PopupBox::onButtonYes_B), nullptr);
    }

    // An empty sprite that marks the middle of the text; the label is centred on it in both
    // directions.
    auto anchor = engine::Sprite::create();
    anchor->setPosition(ui::CVDNGrp::ptMenuCenter + ui::CVDNGrp::ccpRate(kTextOffset.x, kTextOffset.y));
    addChild(anchor, kTextZ);

    // The invitation is the one message that takes its argument from services::invitationAlias.
    // The others get the number: kGiftGold with argument 1500 shows it with its thousands
    // separated.
    const int language = services::GameManager::getInstance()->getLanguageCode();
    // The name an invitation left is the argument of a fixed format, never a format itself.
    m_text = number == BoxMessage::kInvitation
                 ? ui::strFormat(BoxText(number, language), services::invitationAlias.c_str())
                 : ui::strFormat(BoxText(number, language), ui::intToComma(argument));
    // The returned tag is needed to reach the label again and set its outline's opacity.
    const int wrapper =
        addLabelSYSOnSprite(m_text, kTextSize, anchor.get(), kTextCentre, kTextCentre, {0, 0}, kTextColour,
                            kStrokeWidth, kStrokeColour, kTextBoxWidth, kTextBoxHeight);
    // The outline is drawn half transparent.
    setOutlineOpacity(anchor.get(), wrapper, kStrokeOpacity);

    // Only the box that asks about closing the game shows the banner. The flag makes the
    // destructor hide it again, whichever way the box goes.
    m_bannerShown = number == BoxMessage::kCloseGame;
    if (m_bannerShown) services::NativeUtils::showAd();
    Popping(kPopKind, true);
    return true;
}

void PopupBox::closeToParent() {
    // removeFromParent() may drop the last other reference, so this one keeps the box alive until
    // the method ends.
    const engine::RefPtr<PopupBox> self(this);
    // The parent has to be told before the removal, because afterwards parent() no longer leads to
    // it. A parent that is not a MenuScene is skipped and the box is simply removed.
    if (auto* holder = dynamic_cast<ui::MenuScene*>(parent())) holder->postPopup();
    removeFromParent();
}

void PopupBox::onButtonOk_B(ui::SpriteButton*) {
    // Keeps the box alive through removePopup() and the removals below, since message() is still
    // read after the first of them.
    const engine::RefPtr<PopupBox> self(this);
    removePopup();
    switch (message()) {
        case BoxMessage::kMustUpdate:
            engine::Director::instance().end();
            break;
        case BoxMessage::kRoomLost: {
            services::NativeUtils::multiCloseRoom();
            ui::MenuScene* screen = getScene();
            // On the multiplayer selection screen the player is already out of the room, so only
            // the box goes and the scene stays.
            if (screen && screen->m_sceneId == ui::SceneId::kMultiSelect) {
                removeFromParent();
                break;
            }
            // Asked before gameplay is resumed and the box removed, so that neither step can
            // change the answer.
            const bool gameplay = OnGameplay();
            ui::ResumeGameplay();
            removeFromParent();
            if (gameplay) game::GameEnd();
            // The play mode is added to the scene code, so the codes after kMultiQuickMatch must
            // follow the order of the modes.
            ReplaceWithLoading(ui::SceneCode::kMultiQuickMatch + ui::MenuMultiPlayMode());
            break;
        }
        default:
            closeToParent();
            break;
    }
}

void PopupBox::onButtonNo_B(ui::SpriteButton*) {
    const engine::RefPtr<PopupBox> self(this);
    removePopup();
    // A refused invitation is cleared here; accepting one goes through onButtonYes_B, which closes
    // the room and opens the inbox without this call.
    if (message() == BoxMessage::kInvitation) services::NativeUtils::multiClearInvite();
    closeToParent();
}

void PopupBox::onButtonYes_B(ui::SpriteButton*) {
    const engine::RefPtr<PopupBox> self(this);
    removePopup();
    switch (message()) {
        case BoxMessage::kCloseGame:
            engine::Director::instance().end();
            removeFromParent();
            break;
        case BoxMessage::kLeaveGame:
            // The order matters: the box goes first, then the game is ended, and only then is its
            // scene replaced.
            removeFromParent();
            game::GameEnd();
            ReplaceWithLoading(ui::SceneCode::kSingleSelect);
            break;
        case BoxMessage::kNewVersion:
        case BoxMessage::kOtherSignIn:
            // Only the box is removed; unlike the default case, the parent's postPopup() is not
            // called.
            removeFromParent();
            break;
        case BoxMessage::kSignInFirst:
            // The follow-up is registered before the sign-in starts, so it is already in place
            // when the sign-in completes.
            signInFor(m_argument);
            MenuScene::networkOn();
            services::NativeUtils::signIn();
            removeFromParent();
            break;
        case BoxMessage::kInvitation:
            removeFromParent();
            services::NativeUtils::multiCloseRoom();
            ReplaceWithLoading(ui::SceneCode::kMultiInbox);
            break;
        case BoxMessage::kSaveQuestion:
        case BoxMessage::kLoadQuestion: {
            const bool save = message() == BoxMessage::kSaveQuestion;
            removeFromParent();
            // The save or load popup is added only after this box has been taken off, so the two
            // are not stacked.
            AddOnTop(ui::PopupFlexCreate(save), ui::SceneId::kSaveProgress);
            break;
        }
        default:
            closeToParent();
            break;
    }
}

void PopupBox::signInFor(int argument) {
    // An argument outside the table registers no follow-up; the sign-in itself still goes ahead in
    // onButtonYes_B.
    if (argument < 0 || argument >= static_cast<int>(kSignInFollowUps.size())) return;
    const SignInFollowUp& follow = kSignInFollowUps[static_cast<std::size_t>(argument)];
    // Argument 3, for instance, gives kind 1 with the single-player board and the last score;
    // argument 0 gives kind 5 with an empty board and the value 0.
    services::NativeUtils::afterSignIn(follow.kind, BoardOf(follow.board), ValueOf(follow.value));
}

// The back key takes the cautious answer: OK on a box with one button, No on a box with two, and
// nothing on a box with neither. It has no effect while noBack() forbids it. The handlers do not
// read their argument, so null will do.
void PopupBox::keyBackClicked() {
    engine::Layer::keyBackClicked();
    if (noBack()) return;
    switch (m_flags & BoxFlags::kButtonsMask) {
        case BoxFlags::kOk:
            onButtonOk_B(nullptr);
            break;
        case BoxFlags::kNoYes:
            onButtonNo_B(nullptr);
            break;
        default:
            break;
    }
}

}  // namespace scenes
