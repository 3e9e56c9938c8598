/*
 * Shows the daily chests and pays for the one picked. init() copies the saved chest flag into
 * chestAvailable and builds either three chest buttons or three opened chests with a countdown. A
 * press runs as a timed chain: onChest_B starts the burst, onChestOpen1 draws the gold, clears the
 * saved flag and pays, and onChestOpen2 brings in the OK button. openingChest holds the pressed
 * chest from the press until the payment, and while it is set, a second press and closing are both
 * refused. Closing cross-fades to the ad interstitial, with the main menu set as the next scene.
 */
#include "scenes/popup_attend.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>

#include "arcade/random.h"
#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/transition.h"
#include "scenes/interstitial.h"
#include "services/native_utils.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace scenes {

// Message() finds a text by position, so the order of messages and languages must not change. The
// array's size is fixed: a surplus text does not compile, but a lacking one would leave a null
// pointer at the end.
const std::array<const char*, AttendMessage::kCount * services::kLanguageCount> popupAttendMsg{
    // Please check the box.
    "Please check the box.",
    "상자를 선택해 주세요.",
    "请选择一个箱子。",
    "箱を選んでください。",
    "Veuillez choisir une boîte.",
    "Bitte wähle eine Kiste.",
    "Por favor, elige una caja.",
    "Пожалуйста, выберите ящик.",
    "Por favor, escolha uma caixa.",
    // You've completed today's attendance check.
    "You've completed today's attendance check.",
    "오늘의 출석 체크를 완료했습니다.",
    "您已完成今天的签到。",
    "本日の出席チェックは完了しました。",
    "Vous avez déjà validé votre présence aujourd'hui.",
    "Du hast deine Anwesenheit für heute bereits bestätigt.",
    "Ya has completado la asistencia de hoy.",
    "Вы уже отметились сегодня.",
    "Você já concluiu a presença de hoje.",
};

namespace {

constexpr std::array<const char*, 2> kSheets{"popup", "pattend"};

constexpr engine::Vec2 kPanelOffset{0, -2.5f};
constexpr engine::Size kPanelSize{623, 473};
constexpr int kPopKind = 3;
constexpr float kChestPressScale = 1.05f;
constexpr float kOkPressScale = 1.1f;
constexpr float kCrossFadeSeconds = 0.14f;

constexpr const char* kArrowFrame = "pattend_arrow000";
constexpr const char* kClosedChestFrame = "pattend_box000";
constexpr const char* kOpenChestFrame = "pattend_box100";
constexpr int kArrowZ = 311;
constexpr int kChestZ = 411;
constexpr int kOkZ = 401;
constexpr int kTimeZ = 321;
// Above the chests (411) and the OK button (401), so that the rising coin is drawn in front of
// them.
constexpr int kGoldZ = 491;
constexpr engine::Vec2 kArrowBob{0, 12};
constexpr float kArrowBobSeconds = 0.55f;

// The burst of dust over the pressed chest, and the moment the chest shows open.
constexpr const char* kDustFrames = "pattend_dust0";
constexpr int kFirstDust = 0;
constexpr int kLastDust = 11;
constexpr float kDustFrameSeconds = 0.05f;
constexpr int kDustTag = 161;
// The dust has 12 frames of 0.05 seconds, 0.6 in all. At 0.55 its last frame begins, so the chest
// changes to its open picture while dust still covers it. Change these times together.
constexpr float kBurstSeconds = 0.55f;
// The open chest's glow, and the OK button's entry.
constexpr float kGlowSeconds = 0.7f;
constexpr float kGlowScale = 1.05f;
constexpr float kGlowPause = 0.7f;
constexpr std::uint8_t kGlowOpacity = 255;
// Counted from the moment the chest shows open, so the OK button starts to appear halfway through
// the 0.7 seconds of the glow.
constexpr float kOkDelaySeconds = 0.35f;
constexpr float kOkFadeSeconds = 0.24f;

// The message under the chests.
constexpr int kTextTag = 1;
constexpr int kTextZ = 301;
constexpr engine::Vec2 kTextOffset{0, -166};
constexpr float kPickTextSize = 36;
constexpr float kTakenTextSize = 30;
constexpr int kCentred = ui::Align::kCentre | ui::Align::kMiddle;
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr float kStrokeWidth = 10;
constexpr engine::Color3 kStrokeColour{0, 0, 0};
constexpr std::uint8_t kStrokeOpacity = 128;
// A negative width wraps at its magnitude and shrinks the text until it fits the height.
constexpr float kTextBoxWidth = -465;
constexpr float kTextBoxHeight = 252;
constexpr const char* kBlank = " ";

// The count-down plate's label.
constexpr float kTimeTextSize = 26;
constexpr engine::Vec2 kTimeTextOffset{33.5f, -5};

// What the chest paid, beside the coin that rises into place.
constexpr engine::Vec2 kGoldRise{0, 80};
constexpr float kGoldRiseSeconds = 1.2f;
constexpr float kGoldTextSize = 55;
constexpr int kLeftMiddle = ui::Align::kLeft | ui::Align::kMiddle;
constexpr engine::Vec2 kGoldTextOffset{80, 0};
constexpr const char* kWalletFull = "Too many!!!";

// The chest's tier is the first whose highest draw of Random(100) is not below the draw: 7, 18, 19,
// 22, 15, 10, 7 and 2 chances in a hundred.
constexpr std::uint32_t kDrawRange = 100;
// These are inclusive upper bounds, so they must ascend and end at kDrawRange - 1. Changing one
// tier's chance means shifting the bounds after it as well.
constexpr std::array<std::uint32_t, 8> kTierHighestDraw{6, 24, 43, 65, 80, 90, 97, 99};
// TierOf's result indexes chestGold directly, so both arrays must have the same number of tiers.
static_assert(kTierHighestDraw.size() == std::tuple_size_v<decltype(storage::InitTable::chestGold)>);

// Takes the first bound that the draw does not exceed: 24 passes over 6 and stops at 24, tier 1,
// while 25 goes on to 43, tier 2.
std::size_t TierOf(std::uint32_t draw) {
    const auto tier =
        std::ranges::find_if(kTierHighestDraw, [draw](std::uint32_t top) { return draw <= top; });
    // A draw above the last bound falls into the last tier, which keeps the index inside the
    // table.
    return tier == kTierHighestDraw.end() ? kTierHighestDraw.size() - 1
                                          : static_cast<std::size_t>(tier - kTierHighestDraw.begin());
}

// A language code outside the table is moved to its nearest end: -1 reads as 0, English, and 9 as
// 8, Portuguese. Message 1 in language 3 is entry 1 * 9 + 3 = 12, the Japanese text of the second
// message.
const char* Message(int message) {
    const int language =
        std::clamp(services::GameManager::getInstance()->getLanguageCode(), 0, services::kLanguageCount - 1);
    return popupAttendMsg[static_cast<std::size_t>(message * services::kLanguageCount + language)];
}

const char* TimeLeft() { return ui::intToTime(services::GameManager::getInstance()->getRemainUTC()); }

}  // namespace

engine::RefPtr<PopupAttend> PopupAttend::create() {
    auto popup = engine::MakeRef<PopupAttend>();
    if (!popup->init()) return nullptr;
    return popup;
}

// init() can fail before the sheets are loaded, so they are unloaded only when m_sheetsHeld says
// that this popup loaded them.
PopupAttend::~PopupAttend() {
    if (!m_sheetsHeld) return;
    for (const char* sheet : kSheets) ui::unloadPList(sheet);
}

bool PopupAttend::init() {
    if (!MenuScene::init(ui::SceneId::kAttendance, true)) return false;
    for (const char* sheet : kSheets) ui::loadPList(sheet);
    m_sheetsHeld = true;
    openingChest = kNoChest;
    // A copy made once: onChestOpen1 clears the saved flag but not this one, so a popup in which a
    // chest was just opened does not turn into the countdown version.
    chestAvailable = storage::userInfo->cheston != 0;

    // The panel's frames are drawn on the design canvas, which the menu rate scales: so is its place.
    addPopupBackground(ui::CVDNGrp::ccpRate(kPanelOffset.x, kPanelOffset.y), kPanelSize, true,
                       ui::Handler(&PopupAttend::onClose_B), nullptr);

    ui::SpriteButton::m_scaleBigger = kChestPressScale;
    if (chestAvailable) {
        // The arrows get a loop of their own; adding one between two chest buttons would break the
        // run of chest tags that onChest_B counts on.
        for (int i = 0; i < kChestCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            arrowTags[at] =
                addChildMove(ui::strKind(kArrowFrame, static_cast<std::int8_t>(i)), kArrowZ, {0, 0});
            addEffectMoveBy(arrowTags[at], kArrowBob, kArrowBobSeconds);
        }
        // The chests' tags follow each other, so that a pressed chest's tag tells its number.
        for (int i = 0; i < kChestCount; ++i)
            chestTags[static_cast<std::size_t>(i)] =
                addButtonCenter(ui::strKind(kClosedChestFrame, static_cast<std::int8_t>(i)), kChestZ,
                                ui::Handler(&PopupAttend::onChest_B), nullptr);
    } else {
        // Today's chest is already taken: the open chests are plain children without a handler,
        // not buttons.
        for (int i = 0; i < kChestCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            chestTags[at] =
                addChildMove(ui::strKind(kOpenChestFrame, static_cast<std::int8_t>(i)), kChestZ, {0, 0});
            changeDisable(chestTags[at], true);
        }
    }

    ui::SpriteButton::m_scaleBigger = kOkPressScale;
    okTag = addButtonCenter("pattend_button_ok", kOkZ, ui::Handler(&PopupAttend::onClose_B), nullptr);
    // The OK button stays hidden until onChestOpen2 shows it. In the countdown version that does
    // not happen, and the popup is left by the panel's close button or the back key.
    changeVisible(okTag, false);

    // An empty sprite that only gives the label a place. It carries kTextTag so that onChest_B can
    // find the label again and blank it.
    auto anchor = engine::Sprite::create();
    anchor->setPosition(ui::CVDNGrp::ptMenuCenter + ui::CVDNGrp::ccpRate(kTextOffset.x, kTextOffset.y));
    addChild(anchor, kTextZ, kTextTag);
    const int message = chestAvailable ? AttendMessage::kPickAChest : AttendMessage::kAlreadyTaken;
    textLabelTag = addLabelSYSOnSprite(Message(message), chestAvailable ? kPickTextSize : kTakenTextSize,
                                       anchor.get(), kCentred, kCentred, {0, 0}, kWhite, kStrokeWidth,
                                       kStrokeColour, kTextBoxWidth, kTextBoxHeight);
    // The outline is drawn half transparent.
    setOutlineOpacity(anchor.get(), textLabelTag, kStrokeOpacity);

    if (!chestAvailable) {
        // Only this version has the plate and its label, and only here does the popup ask for
        // updates to keep the time running.
        timeTag = addChildCenter("pattend_time", kTimeZ, {0, 0});
        timeLabelTag = addLabelTTFOnSprite(TimeLeft(), kTimeTextSize, childByTag(timeTag), kCentred, kCentred,
                                           kTimeTextOffset, kWhite);
        scheduleUpdate();
    }

    // Asked for while the popup is still open, ahead of the interstitial that onClose_B brings up.
    services::NativeUtils::preloadInterstitialAd();
    Popping(kPopKind, true);
    return true;
}

void PopupAttend::update(float dt) {
    MenuScene::update(dt);
    // The tags of the plate and its label are set only when no chest was available, so the same
    // test guards their use.
    if (!chestAvailable) editLabelOnChild(TimeLeft(), timeTag, timeLabelTag, true);
}

void PopupAttend::onChest_B(ui::SpriteButton* button) {
    // The first test covers a second press during the burst, the second a popup built without a
    // chest to take.
    if (openingChest != kNoChest || !chestAvailable) return;
    // The tag's distance from the first chest's tag is the chest's number, 0 to 2; other results
    // are dropped because the number indexes arrays.
    const int chest = pushButton(chestTags.front(), button);
    if (chest < 0 || chest >= kChestCount) return;
    openingChest = chest;
    // All three chests are disabled, not just the pressed one. This must last: once the gold is
    // paid, openingChest is free again and chestAvailable is still true, so the guard above would
    // let another press through.
    for (int i = 0; i < kChestCount; ++i) {
        changeVisible(arrowTags[static_cast<std::size_t>(i)], false);
        changeDisable(chestTags[static_cast<std::size_t>(i)], true);
    }
    addAnimation(kDustFrames, kFirstDust, kLastDust, ui::AnimationType::kOnceRemoved, {0, 0},
                 kDustFrameSeconds, chestTags[static_cast<std::size_t>(chest)], kDustTag);
    editLabelOnChild(kBlank, kTextTag, textLabelTag, true);
    // The payment waits for the burst. Until onChestOpen1 has run, nothing has been drawn, paid or
    // marked as taken.
    runAction(engine::Sequence::create({engine::DelayTime::create(kBurstSeconds),
                                        engine::CallFunc::create(this, &PopupAttend::onChestOpen1)}));
}

void PopupAttend::onChestOpen1() {
    if (openingChest < 0 || openingChest >= kChestCount) return;
    const auto chest = static_cast<std::size_t>(openingChest);
    const std::string open = ui::strKind(kOpenChestFrame, static_cast<std::int8_t>(openingChest));
    changeChild(chestTags[chest], open);
    addEffectGlow(open, kGlowSeconds, kGlowScale, true, kGlowPause, kGlowOpacity);
    // Started before the payment, so the OK button comes in whether or not the gold could be
    // credited.
    runAction(engine::Sequence::create({engine::DelayTime::create(kOkDelaySeconds),
                                        engine::CallFunc::create(this, &PopupAttend::onChestOpen2)}));

    // The gold is drawn here and not at the press, and it does not depend on which of the three
    // chests was picked.
    const std::int32_t gold = storage::initTable->chestGold[TierOf(arcade::Random(kDrawRange))];
    // Cleared before addCost() and before the save below, so that records written from here on
    // already show today's chest as used.
    storage::userInfo->cheston = 0;
    const char* text = nullptr;
    // False means that the gold was not added; the player then sees kWalletFull in place of the
    // amount.
    if (addCost(gold)) {
        text = ui::strFormat("+%s", ui::intToComma(gold));
    } else {
        // Nothing was credited, but today's chest is used up all the same.
        storage::SaveManager::getInstance()->saveDataStruct();
        text = kWalletFull;
    }

    const int coin = addChildMove("pattend_gold", kGoldZ, {0, 0});
    addEffectClock(coin, kGoldRise, kGoldRiseSeconds);
    addLabelTTFOnButton(text, kGoldTextSize, coin, kLeftMiddle, kLeftMiddle, kGoldTextOffset, kWhite);
    // Reset last, after the chest is marked as taken and the gold dealt with. From here closing is
    // allowed, even before the OK button has appeared.
    openingChest = kNoChest;
}

void PopupAttend::onChestOpen2() { effectButtonVisible(okTag, true, 0, kOkFadeSeconds); }

void PopupAttend::onClose_B(ui::SpriteButton*) {
    // Leaving during the burst would take the player away before the chest has paid.
    if (openingChest != kNoChest) return;
    // Set before the Interstitial is created, so that the screen to follow the ad is already
    // known.
    nextScene = ui::SceneCode::kMainMenu;
    // The popup leaves with its scene: it comes off the stack, and nothing takes a touch while the
    // screens cross-fade.
    clearPopup(false);
    swapping();
    auto scene = engine::Scene::create();
    scene->addChild(Interstitial::create(), 0, ui::kScreenTag);
    engine::Director::instance().replaceScene(engine::TransitionCrossFade::create(kCrossFadeSeconds, scene));
}

// The back key closes like the OK button, but it is ignored during a burst and whenever noBack()
// forbids it. onClose_B does not read its argument, so null will do.
void PopupAttend::keyBackClicked() {
    if (openingChest != kNoChest) return;
    engine::Layer::keyBackClicked();
    if (noBack()) return;
    onClose_B(nullptr);
}

}  // namespace scenes

// What the toolkit asks of the attendance popup (ui/upcalls.h).
namespace ui {

// Hands the popup over as its base type, so the toolkit can open it without knowing the class. The
// result is null when init() fails.
engine::RefPtr<MenuScene> PopupAttendCreate() { return scenes::PopupAttend::create(); }

}  // namespace ui
