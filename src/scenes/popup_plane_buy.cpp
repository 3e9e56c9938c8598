/*
 * Shows one plane, with its picture, text and ability, and ends in either a close button or a buy
 * button that carries the price. init keeps the plane number in m_plane, and onBuy_B uses it to
 * read the price again and to mark the plane's record as owned. The sign of a price chooses the
 * currency throughout: negative means rubies, otherwise gold. A purchase is paid first, then
 * recorded, saved and reported, and last of all the popup closes.
 */
#include "scenes/popup_plane_buy.h"

#include <algorithm>
#include <array>

#include "engine/sprite.h"
#include "services/game_manager.h"
#include "services/native_utils.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/sheets.h"

namespace scenes {

namespace {

// Planes are numbered 0 to 5, and the same number indexes the hero records, the price table and
// the frame names.
constexpr int kPlaneCount = 6;
constexpr std::array<const char*, 4> kSheets{"popup", "pplane", "hplane", "cloud"};
constexpr engine::Vec2 kPanelAt{0, -25};
constexpr engine::Size kPanelSize{583, 722};
constexpr int kPopIn = 3;
// The achievement of owning all six planes.
constexpr int kAllPlanesAchievement = 12;

constexpr int kSkyZ = 301;
constexpr int kNameZ = 302;
constexpr int kPlaneZ = 303;
constexpr int kInfoPlateZ = 321;
constexpr int kInfoFrameZ = 322;
constexpr int kInfoTextZ = 323;
constexpr int kAbilityPlateZ = 326;
constexpr int kInfoPlaneZ = 327;
constexpr int kAbilityZ = 328;
constexpr int kButtonZ = 401;

constexpr int kCloudTag = 1;
// The frames are given in descending order, 19 down to 0; twenty of them at 1/30 second make a
// round of about 0.67 seconds.
constexpr int kFirstCloud = 19;
constexpr int kLastCloud = 0;
constexpr float kCloudFrameSeconds = 1.0f / 30;
// The factors differ, about 0.79 across and 0.86 down, so the clouds are narrowed more than they
// are flattened.
constexpr float kCloudScaleX = 80.0f / 101;
constexpr float kCloudScaleY = 56.0f / 65;
constexpr float kHeroFloat = 11;
constexpr float kButtonScaleBigger = 1.1f;
constexpr float kPriceSize = 22;
constexpr engine::Vec2 kRubyPriceAt{-12, -1};
constexpr engine::Vec2 kGoldPriceAt{-12, 0};
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;

// Returns the live record, so writing to it changes what the next save stores. The index is not
// checked here: init has already refused numbers outside 0 to 5.
storage::HeroRecord& Hero(int plane) { return storage::userInfo->hero[static_cast<std::size_t>(plane)]; }

// A level above 0 counts as owned, which is why onBuy_B sets the level before asking.
bool AllPlanesOwned() {
    return std::ranges::all_of(storage::userInfo->hero,
                               [](const storage::HeroRecord& hero) { return hero.level > 0; });
}

}  // namespace

// The popup returned here is still empty; init(plane, infoOnly) has to succeed before it is shown.
engine::RefPtr<PopupPlaneBuy> PopupPlaneBuy::create() { return engine::MakeRef<PopupPlaneBuy>(); }

engine::RefPtr<PopupPlaneBuy> PopupPlaneBuy::create(int plane, bool infoOnly) {
    auto popup = create();
    if (!popup->init(plane, infoOnly)) return nullptr;
    return popup;
}

PopupPlaneBuy::~PopupPlaneBuy() {
    if (!m_sheetsHeld) return;
    for (const char* sheet : kSheets) ui::unloadPList(sheet);
}

bool PopupPlaneBuy::init(int plane, bool infoOnly) {
    // The plane numbers frame names and the records: any other number has neither.
    if (plane < 0 || plane >= kPlaneCount) return false;
    if (!MenuScene::init(ui::SceneId::kPlanePurchase, true)) return false;
    scalePopup();
    // The flag makes a repeated init load the sheets only once, matching the single unload in the
    // destructor.
    if (!m_sheetsHeld) {
        for (const char* sheet : kSheets) ui::loadPList(sheet);
        m_sheetsHeld = true;
    }
    m_plane = plane;
    const auto digit = static_cast<std::int8_t>(plane);

    addPopupBackground(ui::CVDNGrp::ccpRate(kPanelAt.x, kPanelAt.y), kPanelSize, true, nullptr, nullptr);
    const int sky = addChildMove("pplane_air_bg", kSkyZ, {0, 0});
    // The animation is hung under the sky with its own tag, by which it is found again below to be
    // scaled.
    addAnimation("cloud_", kFirstCloud, kLastCloud, ui::AnimationType::kForever, {0, 0}, kCloudFrameSeconds,
                 sky, kCloudTag);
    if (engine::Node* holder = childByTag(sky)) {
        if (engine::Node* clouds = holder->childByTag(kCloudTag))
            clouds->setScale(kCloudScaleX, kCloudScaleY);
    }
    addChildCenter(ui::strKind("pplane_name000", digit), kNameZ, {0, 0});
    const int air = addChildMove(ui::strKind("pplane_air000", digit), kPlaneZ, {0, 0});
    addAnimHero(childByTag(air), kHeroFloat);

    addChildCenter("pplane_info_bg", kInfoPlateZ, {0, 0});
    addChildCenter("pplane_info000", kInfoFrameZ, {0, 0});
    // The texts start one number later because 000 is the frame around them: plane 0 takes number
    // 1 and plane 5 number 6.
    addChildCenter(ui::strKind("pplane_info000", static_cast<std::int8_t>(plane + 1)), kInfoTextZ, {0, 0});
    addChildCenter("pplane_ability000", kAbilityPlateZ, {0, 0});
    addChildCenter(ui::strKind("pplane_info_air000", digit), kInfoPlaneZ, {0, 0});
    // The first digit tells whether the plane has its boost, the last is the plane: plane 3 gives
    // pplane_info_ability103 with it and pplane_info_ability003 without.
    addChildCenter(ui::strFormat("pplane_info_ability%d0%d", Hero(plane).boost != 0 ? 1 : 0, plane),
                   kAbilityZ, {0, 0});

    ui::SpriteButton::m_scaleBigger = kButtonScaleBigger;
    if (infoOnly) {
        addButtonCenter("pplane_button_close", kButtonZ, ui::Handler(&MenuScene::onClose_B), nullptr);
    } else {
        const int button =
            addButtonCenter("pplane_button_buy", kButtonZ, ui::Handler(&PopupPlaneBuy::onBuy_B), nullptr);
        // A price of -500 shows the ruby coin and one of 500 the gold coin, both with the amount
        // 500.
        const int price = storage::initTable->planePrice[static_cast<std::size_t>(plane)];
        const bool rubies = price < 0;
        if (ui::SpriteButton* face = buttonOf(button)) {
            auto coin = engine::Sprite::createWithSpriteFrameName(rubies ? "pplane_button_buy_ruby"
                                                                         : "pplane_button_buy_gold");
            if (coin) {
                // The coin's canvas lies over the button's, so the drawing places it.
                const engine::Size box = face->contentSize();
                coin->setPosition(box.width / 2, box.height / 2);
                // The price label hangs on the coin, so without the coin's frame the button has no
                // price but can still be pressed.
                face->addChild(coin, 1);
                // Widened before the sign is turned, as negating the lowest 32-bit value would
                // overflow.
                const std::int64_t amount = rubies ? -static_cast<std::int64_t>(price) : price;
                addLabelTTFOnSprite(ui::intToComma(amount), kPriceSize, coin.get(), kRightMiddle,
                                    kRightMiddle, rubies ? kRubyPriceAt : kGoldPriceAt, kWhite);
            }
        }
    }
    Popping(kPopIn, true);
    return true;
}

void PopupPlaneBuy::onBuy_B(ui::SpriteButton*) {
    const int price = storage::initTable->planePrice[static_cast<std::size_t>(m_plane)];
    // The signed price goes to both calls. When subCost refuses, the handler returns with the
    // plane's level untouched and the popup not closed.
    if (!subCost(price)) {
        lackCost(price);
        return;
    }
    services::GameManager::getInstance()->easyTracker("PlaneBuy", 0, " ", " ", " ", " ");
    // Must come before the save and the achievement check: with five planes owned, the sixth
    // counts only once its level is 1.
    Hero(m_plane).level = 1;
    storage::SaveManager::getInstance()->saveDataStruct();
    services::NativeUtils::unlockAchievement(kAllPlanesAchievement, AllPlanesOwned());
    onClose_B(nullptr);
}

}  // namespace scenes
