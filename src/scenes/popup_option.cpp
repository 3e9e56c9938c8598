/*
 * Builds the options panel for the screen it opens over and answers its buttons. Each switch
 * handler follows one path: change the stored value, save, show the new caption through
 * showCaption, and then pass the change on where it matters, to the sound code or to the running
 * game. Sound is kept in the save manager, the other three settings in the user record. Both ways
 * of closing resume the game before the base class closes the popup, while opening the cloud save
 * removes the popup first and then works on the one beneath.
 */
#include "scenes/popup_option.h"

#include <array>

#include "arcade/sound.h"
#include "engine/actions/interval.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/transition.h"
#include "scenes/popup_box.h"
#include "services/native_utils.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

constexpr std::array<const char*, 2> kSheets{"popup", "poption"};

// The panel: taller on the main menu, where it also holds the cloud-save entry.
struct Panel {
    engine::Vec2 offset;
    engine::Size size;
};
// Taken as centres, both offsets put the panel's lower edge at -497 (-263 - 234 and -297 - 200),
// so the main menu's extra 68 units of height all go to the top.
constexpr Panel kMainMenuPanel{{0, -263}, {523, 468}};
constexpr Panel kPanel{{0, -297}, {523, 400}};

constexpr float kSwitchPressScale = 1.05f;
constexpr float kMenuPressScale = 1.027f;
constexpr int kSoundZ = 401;
constexpr int kSensitivityZ = 402;
constexpr int kButtonZ = 403;
constexpr int kControlZ = 404;
constexpr int kMenuZ = 405;
constexpr int kSaveZ = 406;
constexpr int kCloseZ = 408;

constexpr const char* kSoundCaption = "poption_text_sound0";
constexpr const char* kSensitivityCaption = "poption_text_sense0";
constexpr const char* kButtonCaption = "poption_text_button0";
constexpr const char* kControlCaption = "poption_text_control0";
constexpr int kCaptionZ = 1;
// showCaption finds an existing caption by this tag, so no other child of a switch button may
// carry it.
constexpr int kCaptionTag = ui::kGageFillTag;
constexpr float kCaptionFadeSeconds = 0.2f;

constexpr int kPopKind = 2;
constexpr float kCrossFadeSeconds = 0.14f;

// The leave-this-game question, and the sign-in question whose Yes only signs in.
constexpr int kLeaveGameBox = BoxFlags::kNoYes | BoxMessage::kLeaveGame;
constexpr int kSignInBox = BoxFlags::kNoYes | BoxMessage::kSignInFirst;
constexpr int kSignInOnly = -1;

// A two-way switch: 0 becomes 1, and anything else 0.
std::int32_t Toggled(std::int32_t value) { return value == 0 ? 1 : 0; }

bool OnGameplay() { return ui::IsGameplayLayer(ui::MenuScene::getScene()); }

bool OnMainMenu() {
    const ui::MenuScene* screen = ui::MenuScene::getScene();
    return screen && screen->m_sceneId == ui::SceneId::kMainMenu;
}

void SaveSettings() { storage::SaveManager::getInstance()->saveDataStruct(); }

}  // namespace

engine::RefPtr<PopupOption> PopupOption::create() {
    auto popup = engine::MakeRef<PopupOption>();
    if (!popup->init()) return nullptr;
    return popup;
}

// m_sheetsHeld stays false when the base init fails, so sheets that were never loaded are not
// unloaded.
PopupOption::~PopupOption() {
    services::NativeUtils::hideAd();
    if (m_sheetsHeld) {
        for (const char* sheet : kSheets) ui::unloadPList(sheet);
    }
}

bool PopupOption::init() {
    if (!MenuScene::init(ui::SceneId::kOptions, true)) return false;
    scalePopup();
    // The sheets come before the buttons and captions, which are made from frame names.
    for (const char* sheet : kSheets) ui::loadPList(sheet);
    m_sheetsHeld = true;

    // The screen is looked at once for the layout: the main menu chooses the taller panel and the
    // save button, gameplay chooses which of the two menu buttons is made.
    const bool mainMenu = OnMainMenu();
    const bool gameplay = OnGameplay();
    const Panel& panel = mainMenu ? kMainMenuPanel : kPanel;
    // The frames are drawn on the design canvas, which the menu rate scales: so is the panel's place.
    addPopupBackground(ui::CVDNGrp::ccpRate(panel.offset.x, panel.offset.y), panel.size, false, nullptr,
                       nullptr);

    // A static shared by all buttons, so it is set ahead of each group: 1.05 for the switches and
    // the close button, 1.027 for the menu and save buttons.
    ui::SpriteButton::m_scaleBigger = kSwitchPressScale;
    soundTag = addButtonCenter("poption_sound", kSoundZ, ui::Handler(&PopupOption::onSound_B), nullptr);
    sensitivityTag = addButtonCenter("poption_sensitivity", kSensitivityZ,
                                     ui::Handler(&PopupOption::onSensitivity_B), nullptr);
    buttonTag = addButtonCenter("poption_button", kButtonZ, ui::Handler(&PopupOption::onButton_B), nullptr);
    controlTag =
        addButtonCenter("poption_control", kControlZ, ui::Handler(&PopupOption::onControl_B), nullptr);
    addButtonCenter("poption_close", kCloseZ, ui::Handler(&PopupOption::onClose_B), nullptr);
    ui::SpriteButton::m_scaleBigger = kMenuPressScale;
    if (gameplay) {
        addButtonCenter("poption_singlemenu", kMenuZ, ui::Handler(&PopupOption::onMSingle_B), nullptr);
    } else {
        addButtonCenter("poption_mainmenu", kMenuZ, ui::Handler(&PopupOption::onMMenu_B), nullptr);
    }
    if (mainMenu) addButtonCenter("poption_save", kSaveZ, ui::Handler(&PopupOption::onSave_B), nullptr);

    const storage::UserInfo& user = *storage::userInfo;
    // The first captions appear at once, without the fade that follows a tap.
    showCaption(soundTag, kSoundCaption, storage::SaveManager::getInstance()->soundDevice ? 1 : 0, false);
    showCaption(sensitivityTag, kSensitivityCaption, user.option_speed, false);
    showCaption(buttonTag, kButtonCaption, user.option_button, false);
    showCaption(controlTag, kControlCaption, user.option_control, false);

    services::NativeUtils::showAd();
    Popping(kPopKind, true);
    return true;
}

// The first call for a switch creates its caption sprite, and later calls only swap that sprite's
// frame, so captions never pile up on the button.
void PopupOption::showCaption(int tag, const char* firstFrame, int value, bool change) {
    engine::Node* holder = childByTag(tag);
    if (!holder) return;
    // The tag may belong to the button itself or to a holder with the button's content inside; the
    // caption must sit on the button part in either case.
    engine::Node* host =
        dynamic_cast<ui::SpriteButton*>(holder) ? holder : holder->childByTag(ui::kButtonContentTag);
    if (!host) return;
    const char* frame = ui::strKind(firstFrame, static_cast<std::int8_t>(value));
    auto* caption = dynamic_cast<engine::Sprite*>(host->childByTag(kCaptionTag));
    if (!caption) {
        auto made = engine::Sprite::createWithSpriteFrameName(frame);
        if (!made) return;
        // Caption and button are drawn on the same canvas: the caption covers the button's canvas.
        made->setAnchorPoint({0, 0});
        made->setPosition(0, 0);
        host->addChild(made, kCaptionZ, kCaptionTag);
        caption = made.get();
    } else if (auto picture = engine::SpriteFrameCache::instance().spriteFrameByName(frame)) {
        // If the cache has no frame of that name, the old picture stays.
        caption->setSpriteFrame(picture);
    }
    if (change) {
        // The fade has to start from nothing, as the sprite may still be fully opaque from the
        // previous caption.
        caption->setOpacity(0);
        caption->runAction(engine::FadeIn::create(kCaptionFadeSeconds));
    }
}

void PopupOption::onSound_B(ui::SpriteButton*) {
    storage::SaveManager* saves = storage::SaveManager::getInstance();
    saves->soundDevice = !saves->soundDevice;
    SaveSettings();
    showCaption(soundTag, kSoundCaption, saves->soundDevice ? 1 : 0, true);
    // The tune is read before the sound is reset and stopped, so the number to resume is kept
    // whatever those calls do to NowPlayMusic. A negative number means there is no tune to
    // restart.
    const std::int8_t tune = arcade::NowPlayMusic;
    arcade::EffectInit();
    arcade::MusicStop();
    if (saves->soundDevice && tune >= 0) arcade::MusicSet(tune);
}

void PopupOption::onSensitivity_B(ui::SpriteButton*) {
    storage::UserInfo& user = *storage::userInfo;
    // Steps up by one and returns to 0 after kMaxOptionSpeed. A stored value outside the range,
    // such as -1, also goes to 0, so the caption gets a valid number again.
    user.option_speed =
        user.option_speed < 0 || user.option_speed >= storage::kMaxOptionSpeed ? 0 : user.option_speed + 1;
    SaveSettings();
    showCaption(sensitivityTag, kSensitivityCaption, user.option_speed, true);
    // The running game hears of a new sensitivity only under a control type other than 0.
    if (user.option_control != 0 && OnGameplay()) ui::GameplayControlsChanged();
}

void PopupOption::onButton_B(ui::SpriteButton*) {
    storage::UserInfo& user = *storage::userInfo;
    user.option_button = Toggled(user.option_button);
    SaveSettings();
    showCaption(buttonTag, kButtonCaption, user.option_button, true);
    if (!OnGameplay()) return;
    // A new button layout also touches the controls when the control type is not 0; the controls
    // are told first, then the buttons.
    if (user.option_control != 0) ui::GameplayControlsChanged();
    ui::GameplayButtonsChanged();
}

void PopupOption::onControl_B(ui::SpriteButton*) {
    storage::UserInfo& user = *storage::userInfo;
    user.option_control = Toggled(user.option_control);
    SaveSettings();
    showCaption(controlTag, kControlCaption, user.option_control, true);
    // Unlike the sensitivity, a new control type is reported whichever value it now has, since
    // both directions change how the game is steered.
    if (OnGameplay()) ui::GameplayControlsChanged();
}

// Runs on every screen, with or without a game beneath, because nothing here checks for gameplay
// first.
void PopupOption::onClose_B(ui::SpriteButton* button) {
    ui::ResumeGameplay();
    MenuScene::onClose_B(button);
}

// The back key needs its own resume ahead of the base handling, or the game could stay paused with
// the popup gone.
void PopupOption::keyBackClicked() {
    ui::ResumeGameplay();
    MenuScene::keyBackClicked();
}

// Only asks. This popup stays open under the question and nothing here resumes the game.
void PopupOption::onMSingle_B(ui::SpriteButton*) {
    addPopup(PopupBox::create(kLeaveGameBox, 0), ui::SceneId::kMessageBox);
}

// Leaves without resuming a game, as init makes this button only when the screen is not gameplay.
void PopupOption::onMMenu_B(ui::SpriteButton*) {
    engine::Director::instance().replaceScene(engine::TransitionCrossFade::create(
        kCrossFadeSeconds, ui::LoadingSceneFor(ui::SceneCode::kMainMenu)));
}

void PopupOption::onSave_B(ui::SpriteButton*) {
    if (!services::NativeUtils::isSignedIn()) {
        addPopup(PopupBox::create(kSignInBox, kSignInOnly), ui::SceneId::kMessageBox);
        return;
    }
    // Removing the popup may drop the last reference to it, so this one keeps the object alive
    // until the handler returns.
    const engine::RefPtr<PopupOption> self(this);
    onRemove(nullptr);
    // Looked up after the removal, so the cloud save opens on whatever popup is now on top and not
    // on the one just removed. With none left, nothing opens.
    if (ui::MenuScene* holder = getPopup()) holder->addPopup(ui::PopupSaveCreate(), ui::SceneId::kCloudSave);
}

}  // namespace scenes
