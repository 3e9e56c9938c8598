#include "scenes/popup_shop.h"

#include <array>
#include <cstddef>

#include "scenes/popup_gold.h"
#include "services/game_manager.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/sheets.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

constexpr std::array<const char*, 2> kSheets{"popup", "pshop"};
// The shop's layer number; the options popup has the same one, and the two never open together.
constexpr int kShopSceneId = ui::SceneId::kOptions;
constexpr engine::Vec2 kPanelAt{0, -25};
constexpr engine::Size kPanelSize{583, 722};
constexpr int kPopIn = 2;

constexpr int kBackgroundZ = 301;
constexpr float kTwinkleTurn = 360;
constexpr float kTwinkleSeconds = 7;

// The first three packs of a tab are small cards, the last two large ones that grow less when pressed
// and carry their price plate elsewhere.
constexpr int kSmallPacks = 3;
constexpr float kSmallPressScale = 1.08f;
constexpr float kLargePressScale = 1.03f;
constexpr float kPriceSize = 22;
constexpr engine::Vec2 kSmallPriceAt{-21, -55};
constexpr engine::Vec2 kLargePriceAt{-41, -47};
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;

// What differs between the two tabs.
struct Tab {
    std::int32_t number;  // as userInfo->shopTab has it
    std::int32_t PopupShop::*tag;
    const char* button;
    const char* firstPack;
    const char* twinkle;
    int buttonZ;
    int firstPackZ;
    int twinkleZ;
    ui::ButtonHandler buy;
    bool pricePlates;  // the packs' pictures leave their price to the code
};

const std::array<Tab, 2>& Tabs() {
    static const std::array<Tab, 2> tabs{
        Tab{.number = PopupShop::kGoldTab,
            .tag = &PopupShop::goldTabTag,
            .button = "shop_tab_gold0",
            .firstPack = "shop_gold0",
            .twinkle = "shop_tab_gold_twinkle",
            .buttonZ = 312,
            .firstPackZ = 332,
            .twinkleZ = 313,
            .buy = ui::Handler(&PopupShop::onBuyGold_B),
            .pricePlates = true},
        Tab{.number = PopupShop::kRubyTab,
            .tag = &PopupShop::rubyTabTag,
            .button = "shop_tab_ruby0",
            .firstPack = "shop_ruby0",
            .twinkle = "shop_tab_ruby_twinkle",
            .buttonZ = 314,
            .firstPackZ = 342,
            .twinkleZ = 315,
            .buy = ui::Handler(&PopupShop::onBuyRuby_B),
            .pricePlates = false},
    };
    return tabs;
}

std::size_t Index(int pack) { return static_cast<std::size_t>(pack); }

// The rubies a gold pack costs, as a negative cost, and the gold it gives.
std::int32_t GoldPackPrice(int pack) { return storage::initTable->goldPackPrice[Index(pack)]; }
std::int32_t GoldPackGold(int pack) { return storage::initTable->goldPackGold[Index(pack)]; }
std::int32_t RubyPackRubies(int pack) { return storage::initTable->rubyPackRubies[Index(pack)]; }

std::int8_t RadioState(bool chosen) { return chosen ? ui::kRadioChosen : ui::kRadioNotChosen; }

}  // namespace

engine::RefPtr<PopupShop> PopupShop::create() {
    auto popup = engine::MakeRef<PopupShop>();
    if (!popup->init()) return nullptr;
    return popup;
}

PopupShop::~PopupShop() {
    if (!m_sheetsHeld) return;
    for (const char* sheet : kSheets) ui::unloadPList(sheet);
}

bool PopupShop::init() {
    if (!MenuScene::init(kShopSceneId, true)) return false;
    scalePopup();
    if (!m_sheetsHeld) {
        for (const char* sheet : kSheets) ui::loadPList(sheet);
        m_sheetsHeld = true;
    }
    // The frames are drawn on the design canvas, which the menu rate scales: so is the panel's place.
    addPopupBackground(ui::CVDNGrp::ccpRate(kPanelAt.x, kPanelAt.y), kPanelSize, true, nullptr, nullptr);
    addChildCenter("shop_bg", kBackgroundZ, {0, 0});

    // The radios are numbered in the order they are made, which is the order of the tab numbers.
    for (const Tab& tab : Tabs()) {
        this->*tab.tag =
            addRadioCenter(tab.button, tab.buttonZ, nullptr, ui::Handler(&PopupShop::onShopTab_P),
                           RadioState(storage::userInfo->shopTab == tab.number));
        for (int pack = 0; pack < kPackCount; ++pack) {
            const bool small = pack < kSmallPacks;
            ui::SpriteButton::m_scaleBigger = small ? kSmallPressScale : kLargePressScale;
            const int packTag = addButtonCenter(ui::strKind(tab.firstPack, static_cast<std::int8_t>(pack)),
                                                tab.firstPackZ + pack, tab.buy, nullptr);
            if (!tab.pricePlates) continue;
            addLabelTTFOnButton(ui::intToComma(-std::int64_t{GoldPackPrice(pack)}), kPriceSize, packTag,
                                kRightMiddle, kRightMiddle, small ? kSmallPriceAt : kLargePriceAt, kWhite);
        }
        addEffectRotate(addChildMove(tab.twinkle, tab.twinkleZ, {0, 0}), kTwinkleTurn, kTwinkleSeconds);
    }
    showTab();
    m_restScaleX = scaleX();
    m_restScaleY = scaleY();
    Popping(kPopIn, true);
    return true;
}

void PopupShop::showItem(int tab, int n, bool visible) {
    for (int i = 1; i <= n; ++i) changeVisible(tab + i, visible);
}

void PopupShop::showTab() {
    showItem(goldTabTag, kPackCount, storage::userInfo->shopTab == kGoldTab);
    showItem(rubyTabTag, kPackCount, storage::userInfo->shopTab == kRubyTab);
}

void PopupShop::changeRuby() {
    services::GameManager::getInstance()->toast(static_cast<int>(services::Toast::kLackRuby));
    storage::userInfo->shopTab = kRubyTab;
    changeRadio(goldTabTag, ui::kRadioNotChosen);
    changeRadio(rubyTabTag, ui::kRadioChosen);
    showTab();
    // A nudge that comes while another runs starts from the resting scale, or the shop would stay small.
    stopAllActions();
    setScale(m_restScaleX, m_restScaleY);
    Popping(kPopIn, true);
}

void PopupShop::onShopTab_P(ui::SpriteButton* button) {
    if (!button) return;
    storage::userInfo->shopTab = button->userValue();
    showTab();
}

int PopupShop::packOf(int tab, ui::SpriteButton* button) const {
    const int pack = pushButton(tab, button) - 1;
    return pack >= 0 && pack < kPackCount ? pack : -1;
}

void PopupShop::onBuyGold_B(ui::SpriteButton* button) {
    const int pack = packOf(goldTabTag, button);
    if (pack < 0) return;
    if (checkCost(GoldPackPrice(pack), false) && checkCost(GoldPackGold(pack), true)) {
        addPopup(PopupGold::create(pack), ui::SceneId::kRubyExchange);
        return;
    }
    changeRuby();
}

void PopupShop::onBuyRuby_B(ui::SpriteButton* button) {
    const int pack = packOf(rubyTabTag, button);
    if (pack < 0 || !checkCost(RubyPackRubies(pack), true)) return;
    services::GameManager::getInstance()->inAppPurchase(pack);
}

}  // namespace scenes

// What the toolkit asks of the shop (ui/upcalls.h).
namespace ui {

engine::RefPtr<MenuScene> PopupShopCreate() { return scenes::PopupShop::create(); }

bool IsShopPopup(const MenuScene* layer) { return dynamic_cast<const scenes::PopupShop*>(layer) != nullptr; }

void ShopChangeRuby(MenuScene* shop) {
    if (auto* popup = dynamic_cast<scenes::PopupShop*>(shop)) popup->changeRuby();
}

}  // namespace ui
