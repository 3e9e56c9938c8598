#include "scenes/popup_save.h"

#include <array>
#include <string>

#include "scenes/popup_box.h"
#include "services/game_manager.h"
#include "services/game_server/protocol.h"
#include "services/native_utils.h"
#include "services/upcalls.h"
#include "ui/metrics.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

constexpr std::array<const char*, 2> kSheets{"popup", "psave"};

// The panel, from the menu centre, and its size, in design units.
constexpr engine::Vec2 kPanelOffset{0, -263};
constexpr engine::Size kPanelSize{523, 468};
constexpr int kPopKind = 2;

constexpr int kAccountZ = 301;
constexpr int kSaveZ = 401;
constexpr int kLoadZ = 402;
constexpr int kCloseZ = 403;
constexpr float kButtonPressScale = 1.05f;
constexpr float kClosePressScale = 1.1f;

// The account name on its plate.
constexpr float kNameSize = 28;
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr engine::Color3 kNameColour{255, 255, 255};
constexpr float kStrokeWidth = 10;
constexpr engine::Color3 kStrokeColour{0, 0, 0};
constexpr std::uint8_t kStrokeOpacity = 128;
// A negative width wraps at its magnitude and shrinks the name until it fits the height.
constexpr float kNameBoxWidth = -400;
constexpr float kNameBoxHeight = 80;

constexpr int kNoteBox = BoxFlags::kOk | BoxMessage::kSaveNotice;
constexpr int kSaveQuestionBox = BoxFlags::kNoYes | BoxMessage::kSaveQuestion;
constexpr int kLoadQuestionBox = BoxFlags::kNoYes | BoxMessage::kLoadQuestion;

}  // namespace

engine::RefPtr<PopupSave> PopupSave::create() {
    auto popup = engine::MakeRef<PopupSave>();
    if (!popup->init()) return nullptr;
    return popup;
}

PopupSave::~PopupSave() {
    services::NativeUtils::hideAd();
    if (m_sheetsHeld) {
        for (const char* sheet : kSheets) ui::unloadPList(sheet);
    }
}

bool PopupSave::init() {
    if (!MenuScene::init(ui::SceneId::kCloudSave, true)) return false;
    scalePopup();
    for (const char* sheet : kSheets) ui::loadPList(sheet);
    m_sheetsHeld = true;

    // The panel's frames are drawn on the design canvas, which the menu rate scales: so is its place.
    addPopupBackground(ui::CVDNGrp::ccpRate(kPanelOffset.x, kPanelOffset.y), kPanelSize, false, nullptr,
                       nullptr);
    const int plate = addChildCenter("psave_mail_zone", kAccountZ, {0, 0});
    const std::string account = services::GameManager::getInstance()->getAccountName();
    if (engine::Node* picture = childByTag(plate); picture && !account.empty()) {
        const int wrapper =
            addLabelTTFOnSprite(account, kNameSize, picture, kCentre, kCentre, {0, 0}, kNameColour,
                                kStrokeWidth, kStrokeColour, kNameBoxWidth, kNameBoxHeight);
        setOutlineOpacity(picture, wrapper, kStrokeOpacity);
    }

    ui::SpriteButton::m_scaleBigger = kButtonPressScale;
    addButtonCenter("psave_save_button", kSaveZ, ui::Handler(&PopupSave::onSave_B), nullptr);
    addButtonCenter("psave_load_button", kLoadZ, ui::Handler(&PopupSave::onLoad_B), nullptr);
    ui::SpriteButton::m_scaleBigger = kClosePressScale;
    addButtonCenter("psave_close", kCloseZ, ui::Handler(&MenuScene::onClose_B), nullptr);

    Popping(kPopKind, true);
    return true;
}

void PopupSave::onEnterTransitionDidFinish() {
    MenuScene::onEnterTransitionDidFinish();
    // The popup is put on the popup stack only after it has entered; the note waits for the next frame so
    // that it lies above the popup on the stack too.
    scheduleOnce(&PopupSave::showNote, 0);
}

void PopupSave::showNote(float) {
    if (parent()) addPopup(PopupBox::create(kNoteBox, 0), ui::SceneId::kMessageBox);
}

void PopupSave::onSave_B(ui::SpriteButton*) {
    addPopup(PopupBox::create(kSaveQuestionBox, 0), ui::SceneId::kMessageBox);
}

void PopupSave::onLoad_B(ui::SpriteButton*) {
    addPopup(PopupBox::create(kLoadQuestionBox, 0), ui::SceneId::kMessageBox);
}

}  // namespace scenes

// What the toolkit asks of the cloud save (ui/upcalls.h).
namespace ui {

engine::RefPtr<MenuScene> PopupSaveCreate() { return scenes::PopupSave::create(); }

}  // namespace ui

// The game server's answers to a cloud load and save (services/upcalls.h).
namespace services {
namespace {

namespace result = game_server::result;
using scenes::BoxFlags;
using scenes::BoxMessage;

// Ends the wait, shows the balances as they are now and puts the result box where the waiting popup was.
void ShowResult(int message) {
    ui::MenuScene::networkOff();
    ui::MenuScene::editGold();
    ui::MenuScene::editRuby();
    ui::MenuScene* top = ui::MenuScene::getPopup();
    if (!top) return;
    if (auto box = scenes::PopupBox::create(BoxFlags::kOk | message, 0))
        top->addPopup(box, ui::SceneId::kMessageBox);
}

}  // namespace

void AfterH7261Load(int code) {
    switch (code) {
        case result::kDone:
            ShowResult(BoxMessage::kLoadDone);
            break;
        case result::kNoData:
            ShowResult(BoxMessage::kNoSavedData);
            break;
        default:
            ShowResult(BoxMessage::kNetworkFailed);
            break;
    }
}

void AfterH7261Save(int code) {
    const bool saved = code == result::kDone || code == result::kSavedOver;
    ShowResult(saved ? BoxMessage::kSaveDone : BoxMessage::kNetworkFailed);
}

}  // namespace services
