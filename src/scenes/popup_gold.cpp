/*
 * Builds the confirmation of one gold pack and carries out the trade when its button is pressed.
 * init checks the pack number, keeps it in m_pack and shows the price and the gold from the tables
 * of storage::initTable; onBuy_B reads the same tables again through m_pack. The popup closes
 * whether the trade succeeds or not, and after a failure it hands control to the shop that is its
 * parent.
 */
#include "scenes/popup_gold.h"

#include <cstddef>

#include "scenes/popup_shop.h"
#include "storage/init_table.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace scenes {
namespace {

constexpr engine::Vec2 kPanelAt{0, -85};
constexpr engine::Size kPanelSize{534, 324};
constexpr int kPopIn = 1;

constexpr int kPlateZ = 301;
constexpr int kInnerShineZ = 302;
constexpr int kOuterShineZ = 303;
constexpr int kOkZ = 401;
constexpr float kOkPressScale = 1.05f;
constexpr float kShineTurn = 360;
constexpr float kShineSeconds = 7;

constexpr float kAmountSize = 28;
constexpr engine::Vec2 kRubiesAt{-59, 0};
constexpr engine::Vec2 kGoldAt{-23, 0};
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;

// Neither table read checks its index: init turns away a pack outside the range before the first
// read, and m_pack carries the checked number to onBuy_B.
std::size_t Index(int pack) { return static_cast<std::size_t>(pack); }
std::int32_t PriceOf(int pack) { return storage::initTable->goldPackPrice[Index(pack)]; }
std::int32_t GoldOf(int pack) { return storage::initTable->goldPackGold[Index(pack)]; }

}  // namespace

engine::RefPtr<PopupGold> PopupGold::create(int pack) {
    auto popup = engine::MakeRef<PopupGold>();
    if (!popup->init(pack)) return nullptr;
    return popup;
}

PopupGold::~PopupGold() = default;

bool PopupGold::init(int pack) {
    // The pack numbers the constants: any other number has none.
    if (pack < 0 || pack >= PopupShop::kPackCount) return false;
    if (!MenuScene::init(ui::SceneId::kRubyExchange, true)) return false;
    m_pack = pack;

    addPopupBackground(ui::CVDNGrp::ccpRate(kPanelAt.x, kPanelAt.y), kPanelSize, true, nullptr, nullptr);
    const int plate = addChildCenter("shop_change", kPlateZ, {0, 0});
    // The cost is shown as a loss, so a price of 1200 is formatted from -1200. Widening to 64 bits
    // comes before the sign change, so negating cannot overflow.
    addLabelTTFOnChild(ui::intToComma(-std::int64_t{PriceOf(pack)}), kAmountSize, plate, kCentre,
                       kRightMiddle, kRubiesAt, kWhite);
    addLabelTTFOnChild(ui::intToComma(GoldOf(pack)), kAmountSize, plate, kRightMiddle, kRightMiddle, kGoldAt,
                       kWhite);
    addEffectRotate(addChildMove("shop_change_shine1", kInnerShineZ, {0, 0}), kShineTurn, kShineSeconds);
    // The same turn with the opposite sign makes the two shines rotate against each other.
    addEffectRotate(addChildMove("shop_change_shine2", kOuterShineZ, {0, 0}), -kShineTurn, kShineSeconds);

    ui::SpriteButton::m_scaleBigger = kOkPressScale;
    addButtonCenter("shop_change_ok", kOkZ, nullptr, ui::Handler(&PopupGold::onBuy_B));
    Popping(kPopIn, true);
    return true;
}

void PopupGold::onBuy_B(ui::SpriteButton*) {
    const std::int32_t price = PriceOf(m_pack);
    const std::int32_t gold = GoldOf(m_pack);
    // Taken before onClose_B runs, so the pointer does not depend on what closing does to the
    // parent link. It is null when the parent is not a shop, and the switch to rubies is then
    // skipped.
    auto* shop = dynamic_cast<PopupShop*>(parent());
    // The balances may have changed since the exchange opened. The gold must fit before the rubies are
    // taken, and it is credited only when they were: otherwise nothing changes and the shop turns to its
    // rubies.
    if (!checkCost(gold, true) || !subCost(price)) {
        // This reference keeps the popup alive until the handler returns, even if closing drops
        // the one its parent holds.
        const engine::RefPtr<PopupGold> self(this);
        onClose_B(nullptr);
        if (shop) shop->changeRuby();
        return;
    }
    addCost(gold);
    onClose_B(nullptr);
}

}  // namespace scenes
