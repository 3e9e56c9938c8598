#include "scenes/popup_flex.h"

#include "arcade/random.h"
#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/sprite.h"
#include "scenes/messages/box_messages.h"
#include "services/game_manager.h"
#include "ui/metrics.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

constexpr const char* kSheet = "popup";

// The panel, from the menu centre, and its size, in design units; the warning sits on its middle.
constexpr engine::Vec2 kPanelOffset{0, -271};
constexpr engine::Size kPanelSize{523, 382};
constexpr int kPopKind = 2;

constexpr int kTextZ = 301;
constexpr float kTextSize = 30;
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr engine::Color3 kTextColour{255, 255, 255};
constexpr float kStrokeWidth = 10;
constexpr engine::Color3 kStrokeColour{0, 0, 0};
constexpr std::uint8_t kStrokeOpacity = 128;
// A negative width wraps at its magnitude and shrinks the text until it fits the height.
constexpr float kTextBoxWidth = -465;
constexpr float kTextBoxHeight = 252;

// The wait before the request goes out: a second, plus a tenth of a second for each step of a draw below
// kWaitSteps.
constexpr float kShortestWait = 1.0f;
constexpr std::uint32_t kWaitSteps = 50;
constexpr float kWaitStepSeconds = 0.1f;

}  // namespace

engine::RefPtr<PopupFlex> PopupFlex::create(bool save) {
    auto popup = engine::MakeRef<PopupFlex>();
    if (!popup->init(save)) return nullptr;
    return popup;
}

PopupFlex::~PopupFlex() {
    if (m_sheetHeld) ui::unloadPList(kSheet);
}

bool PopupFlex::init(bool save) {
    if (!MenuScene::init(ui::SceneId::kSaveProgress, false)) return false;
    scalePopup();
    ui::loadPList(kSheet);
    m_sheetHeld = true;

    const engine::Vec2 panelAt = ui::CVDNGrp::ccpRate(kPanelOffset.x, kPanelOffset.y);
    addPopupBackground(panelAt, kPanelSize, false, nullptr, nullptr);
    auto anchor = engine::Sprite::create();
    anchor->setPosition(ui::CVDNGrp::ptMenuCenter + panelAt);
    addChild(anchor, kTextZ);
    const int language = services::GameManager::getInstance()->getLanguageCode();
    const int wrapper = addLabelSYSOnSprite(BoxText(BoxMessage::kUnstableNetwork, language), kTextSize,
                                            anchor.get(), kCentre, kCentre, {0, 0}, kTextColour, kStrokeWidth,
                                            kStrokeColour, kTextBoxWidth, kTextBoxHeight);
    // The outline is drawn half transparent.
    setOutlineOpacity(anchor.get(), wrapper, kStrokeOpacity);

    ui::CVDNGrp::ShowLoading();
    const float wait = kShortestWait + kWaitStepSeconds * static_cast<float>(arcade::Random(kWaitSteps));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(wait),
         engine::CallFunc::create(this, save ? &PopupFlex::callSave : &PopupFlex::callLoad)}));

    Popping(kPopKind, true);
    return true;
}

void PopupFlex::keyBackClicked() {}

void PopupFlex::callSave() { services::GameManager::getInstance()->requestH7261Save(); }

void PopupFlex::callLoad() { services::GameManager::getInstance()->requestH7261Load(); }

}  // namespace scenes

// What the toolkit asks of the save progress popup (ui/upcalls.h).
namespace ui {

bool IsSaveProgressPopup(const MenuScene* layer) { return dynamic_cast<const scenes::PopupFlex*>(layer); }

engine::RefPtr<MenuScene> PopupFlexCreate(bool save) { return scenes::PopupFlex::create(save); }

}  // namespace ui
