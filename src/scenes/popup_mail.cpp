#include "scenes/popup_mail.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/nine_slice.h"
#include "engine/sprite.h"
#include "scenes/popup_box.h"
#include "services/game_manager.h"
#include "services/native_utils.h"
#include "services/upcalls.h"
#include "storage/records.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/sheets.h"

namespace scenes {
namespace {

constexpr std::array<const char*, 2> kSheets{"popup", "pgift"};
constexpr engine::Vec2 kPanelAt{0, -263};
constexpr engine::Size kPanelSize{523, 468};
constexpr int kPopKind = 2;

constexpr int kAccountZ = 301;
constexpr int kListBoxZ = 302;
constexpr int kListZ = 391;
constexpr int kNoticeZ = 395;

// The list's corners about the menu centre; the too-many notice shows in its middle.
constexpr engine::Vec2 kListLow{-211, -438};
constexpr engine::Vec2 kListHigh{212, -183};
constexpr engine::Vec2 kNoticeAt{(kListLow.x + kListHigh.x) / 2, (kListLow.y + kListHigh.y) / 2};
// The last row has no gap under it; each row's bar starts this far below the row's top.
constexpr float kRowGap = PopupMail::kRowPitch - PopupMail::kRowBand;
constexpr float kBarDrop = 1;

constexpr int kCentred = ui::Align::kCentre | ui::Align::kMiddle;
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr engine::Color3 kBlack{0, 0, 0};
constexpr engine::Color3 kBrass{255, 214, 110};
constexpr std::uint8_t kHalfOpaque = 128;

constexpr float kAccountSize = 28;
constexpr float kAccountStroke = 10;
constexpr engine::Size kAccountBox{-400, 80};
constexpr float kEmptySize = 28;
constexpr float kEmptyStroke = 10;
constexpr engine::Size kEmptyBox{-400, 160};
constexpr float kAmountSize = 18;
constexpr float kAmountStroke = 16;
constexpr engine::Vec2 kAmountAt{0, -20};
constexpr engine::Size kAmountBox{-248, 70};
constexpr float kMessageSize = 20;
constexpr engine::Vec2 kMessageAt{-4.5f, 0};
constexpr engine::Size kMessageBox{-246, 70};
constexpr float kNoticeSize = 34;
constexpr float kNoticeStroke = 14;
constexpr engine::Size kNoticeBox{-300, 70};
constexpr engine::Size kNoticePlate{300, 84};
constexpr float kPlateCap = 36;
constexpr float kPlateCapInner = 4;
constexpr int kPlateZ = -1;

// The notice pops in, stays a moment and goes.
constexpr float kNoticeStartScale = 1.6f;
constexpr float kNoticePopSeconds = 0.2f;
constexpr float kNoticeShowSeconds = 1.6f;

constexpr int kGiftGoldBox = BoxFlags::kOk | BoxMessage::kGiftGold;
constexpr int kGiftRubiesBox = BoxFlags::kOk | BoxMessage::kGiftRubies;
constexpr int kGiftTakenBox = BoxFlags::kOk | BoxMessage::kGiftTaken;
// The collection reply of a gift the server had already given.
constexpr int kAlreadyTaken = -3;

// Row distances on screen: whole points for the pitch, as the list computes its rows from it.
int PitchOnScreen() { return static_cast<int>(std::lround(PopupMail::kRowPitch * ui::CVDNGrp::fMenuRate)); }

// The gifts the list shows: those the records hold (the count on the badge may run ahead of them).
int MailCount() { return static_cast<int>(storage::mailInfo.size()); }

// The "Empty" message of the toast texts, in the current language.
const char* EmptyText() {
    const int language = services::GameManager::getInstance()->getLanguageCode();
    return services::popupLackMsg[static_cast<std::size_t>(
        static_cast<int>(services::Toast::kEmpty) * services::kLanguageCount + language)];
}

// The magnitude of a cost (gold, or rubies when negative), as the box and the row show it.
std::int32_t AmountShown(std::int32_t cost) {
    const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(cost));
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(magnitude, std::numeric_limits<std::int32_t>::max()));
}

PopupMail* TopMailPopup() { return dynamic_cast<PopupMail*>(ui::MenuScene::getPopup()); }

// The box that tells what a collection brought.
struct Box {
    int flags;
    int argument;
};
Box CollectionBox(int result, std::int32_t amount) {
    if (result == kAlreadyTaken) return {kGiftTakenBox, 0};
    return {amount < 0 ? kGiftRubiesBox : kGiftGoldBox, AmountShown(amount)};
}

}  // namespace

engine::RefPtr<PopupMail> PopupMail::create() {
    auto popup = engine::MakeRef<PopupMail>();
    if (!popup->init()) return nullptr;
    return popup;
}

PopupMail::~PopupMail() {
    storage::mailInfo.clear();
    services::NativeUtils::hideAd();
    if (m_sheetsHeld) {
        for (const char* sheet : kSheets) ui::unloadPList(sheet);
    }
}

bool PopupMail::init() {
    if (!MenuScene::init(ui::SceneId::kGiftMail, true)) return false;
    scalePopup();
    for (const char* sheet : kSheets) ui::loadPList(sheet);
    m_sheetsHeld = true;

    addPopupBackground(ui::CVDNGrp::ccpRate(kPanelAt.x, kPanelAt.y), kPanelSize, true, nullptr, nullptr);

    const int account = addChildCenter("pgift_mail_zone", kAccountZ, {0, 0});
    const std::string name = services::GameManager::getInstance()->getAccountName();
    if (!name.empty()) {
        const int label = addLabelTTFOnChild(name, kAccountSize, account, kCentred, kCentred, {0, 0}, kWhite,
                                             kAccountStroke, kBlack, kAccountBox.width, kAccountBox.height);
        setOutlineOpacity(childByTag(account), label, kHalfOpaque);
    }

    listBoxTag = addChildCenter("pgift_listbox", kListBoxZ, {0, 0});
    emptyLabelTag = addLabelSYSOnChild(EmptyText(), kEmptySize, listBoxTag, kCentred, kCentred, {0, 0},
                                       kWhite, kEmptyStroke, kBlack, kEmptyBox.width, kEmptyBox.height);
    setOutlineOpacity(childByTag(listBoxTag), emptyLabelTag, kHalfOpaque);

    auto notice = engine::Sprite::create();
    notice->setPosition(ui::CVDNGrp::ptMenuCenter + ui::CVDNGrp::ccpRate(kNoticeAt.x, kNoticeAt.y));
    notice->setVisible(false);
    noticeTag = takeTag();
    addChild(notice, kNoticeZ, noticeTag);
    // The notice sits on a plate of the popup's own panel, so that it reads over the rows.
    const float rate = ui::CVDNGrp::fMenuRate;
    if (auto plate = engine::NineSliceSprite::create(
            "popup_9",
            {{kPlateCap * rate, kPlateCap * rate}, {kPlateCapInner * rate, kPlateCapInner * rate}})) {
        plate->setPreferredSize({kNoticePlate.width * rate, kNoticePlate.height * rate});
        plate->setAnchorPoint(ui::CVDNGrp::ptAnchorCenter);
        notice->addChild(plate, kPlateZ);
    }
    addLabelTTFOnSprite(kTooMany, kNoticeSize, notice.get(), kCentred, kCentred, {0, 0}, kBrass,
                        kNoticeStroke, kBlack, kNoticeBox.width, kNoticeBox.height);

    services::NativeUtils::showAd();
    Popping(kPopKind, true);
    updateMail();
    return true;
}

void PopupMail::updateMail() {
    if (scrollViewTag != 0) {
        removeChildByTag(scrollViewTag);
        scrollViewTag = 0;
    }
    if (MenuScene* screen = getScene()) screen->editMail();

    const int count = MailCount();
    const float rate = ui::CVDNGrp::fMenuRate;
    const int pitch = PitchOnScreen();
    const float height = static_cast<float>(pitch * count) - kRowGap * rate;
    // A positive user value is the row pitch, and makes the view report taps.
    scrollViewTag = addScrollView(kListZ, kListLow, kListHigh, height, 0, pitch);
    changeLabelOnChildVisible(listBoxTag, emptyLabelTag, count == 0);

    auto* view = dynamic_cast<engine::ScrollView*>(childByTag(scrollViewTag));
    ui::CoreScene* rows = getScrollViewLayer();
    if (!view || !rows) return;
    for (int i = 0; i < count; ++i) {
        auto bar = engine::Sprite::createWithSpriteFrameName("pgift_listbar");
        if (!bar) continue;
        bar->setAnchorPoint({0, 1});
        bar->setPosition(0, height - static_cast<float>(pitch * i) - kBarDrop * rate);
        bar->setVisible(false);
        rows->addChild(bar, 0, i);
    }
    view->setRowCallbacks(this, &PopupMail::createItem, &PopupMail::destroyItem);
    view->setTouchEnabled(true);
}

void PopupMail::createItem(engine::Node* row, const engine::RowInfo& info) {
    row->setVisible(true);
    if (info.row < 0 || info.row >= MailCount()) return;
    auto* bar = dynamic_cast<engine::Sprite*>(row);
    if (!bar) return;
    const storage::MailRecord& mail = storage::mailInfo[static_cast<std::size_t>(info.row)];
    if (auto coin = engine::Sprite::createWithSpriteFrameName(mail.itemcnt < 0 ? "pgift_list_ruby"
                                                                               : "pgift_list_gold")) {
        // The coin is drawn on the bar's canvas, so laying the canvases over each other places it.
        const engine::Size canvas = bar->contentSize();
        coin->setPosition(canvas.width / 2, canvas.height / 2);
        bar->addChild(coin, 1);
        addLabelTTFOnSprite(ui::intToComma(AmountShown(mail.itemcnt)), kAmountSize, coin.get(), kCentred,
                            kCentred, kAmountAt, kWhite, kAmountStroke, kBlack, kAmountBox.width,
                            kAmountBox.height);
    }
    addLabelSYSOnSprite(mail.mailmsg, kMessageSize, bar, kCentred, kCentred, kMessageAt, kWhite, 0, kBlack,
                        kMessageBox.width, kMessageBox.height);
}

void PopupMail::destroyItem(engine::Node* row, const engine::RowInfo&) {
    row->setVisible(false);
    row->removeAllChildren();
}

void PopupMail::pushScrollView(engine::Vec2 point) {
    if (noBack()) return;
    const float pitch = static_cast<float>(PitchOnScreen());
    const auto row = static_cast<int>(point.y / pitch);
    const float intoRow = point.y - pitch * static_cast<float>(row);
    if (intoRow < 0 || intoRow > kRowBand * ui::CVDNGrp::fMenuRate) return;
    if (row < 0 || row >= MailCount()) return;
    networkOn();
    services::GameManager::getInstance()->requestH7261MailRecv(
        storage::mailInfo[static_cast<std::size_t>(row)].mailno);
}

void PopupMail::showTooMany() {
    engine::Node* notice = childByTag(noticeTag);
    if (!notice) return;
    notice->stopAllActions();
    notice->setVisible(true);
    notice->setScale(kNoticeStartScale);
    notice->runAction(engine::Sequence::create({
        engine::EaseBackOut(engine::ScaleTo::create(kNoticePopSeconds, 1)),
        engine::DelayTime::create(kNoticeShowSeconds),
        engine::Hide::create(),
    }));
}

}  // namespace scenes

// What the services ask of the gift mail screen (services/upcalls.h).
namespace services {

void AfterH7261MailCnt(int) {
    if (ui::MenuScene* screen = ui::MenuScene::getSceneNoTransition()) screen->editMail();
}

void AfterH7261MailList(int) {
    ui::MenuScene::networkOff();
    // A second list over an open one only refreshes it: the list it shows was replaced.
    if (scenes::PopupMail* open = scenes::TopMailPopup()) {
        open->updateMail();
        return;
    }
    if (ui::MenuScene* top = ui::MenuScene::getPopup())
        top->addPopup(scenes::PopupMail::create(), ui::SceneId::kGiftMail);
}

void AfterH7261MailRecv(int result, std::int32_t amount) {
    ui::MenuScene::networkOff();
    scenes::PopupMail* popup = scenes::TopMailPopup();
    if (!popup) return;
    popup->updateMail();
    const scenes::Box box = scenes::CollectionBox(result, amount);
    popup->addPopup(scenes::PopupBox::create(box.flags, box.argument), ui::SceneId::kMessageBox);
}

void GiftTooMany() {
    ui::MenuScene::networkOff();
    scenes::PopupMail* popup = scenes::TopMailPopup();
    if (!popup) return;
    popup->updateMail();
    popup->showTooMany();
}

}  // namespace services
