/*
 * Runs the partner window: idle silhouettes, the paid slot-machine roll and the partner it ends
 * on. A press on the button pays, shuffles the order and stores the result; the frame update later
 * starts the first slide, and from then on the end of each slide starts the next one. The position
 * in the order is the shared state that steers this chain: it picks the next picture, sets the
 * slide's length, and ends the roll when it is back at 0. While a roll runs, the same button stops
 * it.
 */
#include <vector>

#include "arcade/random.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/scroll_view.h"
#include "scenes/menu_single.h"
#include "scenes/menu_single/layout.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace scenes {

namespace {

using namespace single;

constexpr float kPartnerScaleBigger = 1.05f;
constexpr engine::Vec2 kPriceAt{-28, -23.5f};
constexpr float kPriceSize = 22;
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr engine::Color3 kBlack{0, 0, 0};
constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;
constexpr int kPartnerEffectFrames = 50;
constexpr int kRollFrames = 4;
constexpr float kFirstSlideSeconds = 0.00001f;
constexpr float kSlideEase = 1.2f;
// A roll's five slides take 1.6/7, 1.6/5, 1.6/4, 1.6/3 and 1.6/2 seconds: it slows down.
constexpr float kRollSeconds = 1.6f;
constexpr int kRollDivisor = 7;
constexpr std::uint8_t kSilhouetteOpacity = 120;
constexpr std::uint8_t kRollStartOpacity = 50;
constexpr float kPartnerFloat = 7;
constexpr float kPaidBlockSeconds = 0.5f;
constexpr float kGlowSeconds = 0.6f;
constexpr float kGlowScale = 2.4f;
constexpr std::uint8_t kGlowOpacity = 110;
constexpr int kOverlayZ = 1;

void SaveSettings() { storage::SaveManager::getInstance()->saveDataStruct(); }

}  // namespace

// Draws without putting back, so each plane comes up exactly once. If the first draw is 2, the
// pool becomes 0, 1, 3, 4, 5, and drawing 2 again yields plane 3.
void MenuSingle::initPartOrder() {
    std::vector<std::int32_t> pool{0, 1, 2, 3, 4, 5};
    for (auto& slot : partnerOrder) {
        const auto at = static_cast<std::ptrdiff_t>(arcade::Random(static_cast<std::uint32_t>(pool.size())));
        slot = pool[static_cast<std::size_t>(at)];
        pool.erase(pool.begin() + at);
    }
    orderPosition = 0;
}

float MenuSingle::partnerSlide() const { return (partnerHigh.y - partnerLow.y) * ui::CVDNGrp::fMenuRate; }

// Null when the view is missing or its container is not a CoreScene; callers have to test for it.
ui::CoreScene* MenuSingle::partnerContainer() const {
    auto* view = dynamic_cast<engine::ScrollView*>(childByTag(partnerViewTag));
    return view ? dynamic_cast<ui::CoreScene*>(view->container()) : nullptr;
}

engine::RefPtr<engine::Sprite> MenuSingle::partnerPicture(int plane, bool below) const {
    auto picture = engine::Sprite::createWithSpriteFrameName(
        plane < 0 ? "msingle_partner001"
                  : ui::strKind("msingle_partner_air000", static_cast<std::int8_t>(plane)));
    if (!picture) return nullptr;
    const engine::Size box = picture->contentSize();
    const engine::Vec2 centre = GraphicCentre(*picture);
    if (box.width > 0 && box.height > 0)
        picture->setAnchorPoint({centre.x / box.width, centre.y / box.height});
    // Positions count from the window's lower left corner. The corners (138, 224) and (292, 358)
    // give a middle of (77, 67) design units, and a picture waiting below starts 134 units lower.
    const engine::Vec2 middle = (partnerHigh - partnerLow) * (ui::CVDNGrp::fMenuRate / 2);
    picture->setPosition(middle - engine::Vec2{0, below ? partnerSlide() : 0});
    return picture;
}

void MenuSingle::showPartnerPrice(bool rerollPrice) {
    const int price =
        rerollPrice ? storage::initTable->partnerRerollPrice : storage::initTable->partnerRollPrice;
    editLabelOnButton(ui::intToComma(price), partnerButtonTag, partnerPriceLabelTag, true);
}

void MenuSingle::drawPart() {
    ui::SpriteButton::m_scaleBigger = kPartnerScaleBigger;
    addChildCenter("msingle_partner000", kPartnerFrameZ, {0, 0});
    const bool first = partner < 0;
    partnerButtonTag = addButtonCenter(first ? "msingle_button_use" : "msingle_button_change",
                                       kPartnerButtonZ, ui::Handler(&MenuSingle::onPartUse_B), nullptr);
    const int price = first ? storage::initTable->partnerRollPrice : storage::initTable->partnerRerollPrice;
    partnerPriceLabelTag = addLabelTTFOnButton(ui::intToComma(price), kPriceSize, partnerButtonTag,
                                               kRightMiddle, kRightMiddle, kPriceAt, kWhite);
    addAnimation("partner_effect", 0, kPartnerEffectFrames - 1, ui::AnimationType::kForever, {0, 0},
                 kEffectFrameSeconds, partnerButtonTag, engine::Node::kNoTag);
    partnerViewTag = addScrollView(kPartnerViewZ, partnerLow, partnerHigh, 0, 0, 0);
    if (auto* view = dynamic_cast<engine::ScrollView*>(childByTag(partnerViewTag)))
        view->setTouchEnabled(false);
    ui::CoreScene* container = partnerContainer();
    if (!container) return;
    // The overlay is made once and kept hidden until a roll; its z of 1 puts it over the pictures,
    // which are added at 0.
    if (auto overlay = partnerPicture(-1, false)) {
        overlay->setVisible(false);
        container->addChild(overlay, kOverlayZ, kOverlayTag);
    }
    // The window is still empty, so nothing slides out, and the tiny duration puts the first
    // picture in place practically at once.
    drawPartChange(kFirstSlideSeconds);
    if (partner >= 0) addAnimHero(container->childByTag(kShownPartnerTag), kPartnerFloat);
}

void MenuSingle::drawPartChange(float seconds) {
    const int plane = partnerOrder[static_cast<std::size_t>(orderPosition)];
    ++orderPosition;
    auto picture = partnerPicture(plane, true);
    // After the sixth picture the order is reshuffled and the position returns to 0. The plane
    // number was read above, so the reshuffle does not change the picture now sliding in. During a
    // roll this 0 is also the sign that the last slide is under way.
    if (orderPosition > kPlaneCount - 1) initPartOrder();
    ui::CoreScene* container = partnerContainer();
    if (!container || !picture) return;
    const engine::Vec2 up{0, partnerSlide()};
    const auto slide = [seconds, up] {
        return engine::EaseInOut(engine::MoveBy::create(seconds, up), kSlideEase);
    };
    // The old picture gives up its tag before the new one is added, so that a lookup of the shown
    // partner finds the new one. Its callback removes it and, in a roll, starts the next slide.
    if (engine::Node* leaving = container->childByTag(kShownPartnerTag)) {
        leaving->setTag(kLeavingPartnerTag);
        leaving->runAction(
            engine::Sequence::create({slide(), engine::CallFunc::create(this, &MenuSingle::callPartRandom)}));
    }
    picture->runAction(slide());
    if (idleCycling) {
        picture->setColor(kBlack);
        picture->setOpacity(kSilhouetteOpacity);
    }
    container->addChild(picture, 0, kShownPartnerTag);
}

// Runs once per roll, with the position at 0: the first entry appears in place, and the second
// starts sliding in at once, which leaves the position at 2.
void MenuSingle::drawPartRandom() {
    ui::CoreScene* container = partnerContainer();
    const int plane = partnerOrder[static_cast<std::size_t>(orderPosition)];
    ++orderPosition;
    if (container) {
        if (auto picture = partnerPicture(plane, false)) {
            picture->setOpacity(kRollStartOpacity);
            container->addChild(picture, 0, kShownPartnerTag);
        }
    }
    drawPartChange(kRollSeconds / kRollDivisor);
}

void MenuSingle::callPartRandom(engine::Node* node) {
    if (node) {
        // The extra reference keeps the node alive while its parent lets go of it.
        const engine::RefPtr<engine::Node> keep(node);
        node->removeFromParent();
    }
    if (!rolling) return;
    // The position is the number of entries used so far. It is 2 after the first slide, so the
    // next takes 1.6 / (7 - 2) = 0.32 s; at 5 the last takes 0.8 s and resets the position to 0.
    // All five slides together last about 2.3 s.
    if (orderPosition != 0) {
        if (partnerAnimationTag != 0) removeChildByTag(partnerAnimationTag);
        partnerAnimationTag = 0;
        drawPartChange(kRollSeconds / static_cast<float>(kRollDivisor - orderPosition));
        return;
    }
    // The roll ends on the partner stored when it was paid for, or when stop was pressed.
    if (partnerAnimationTag != 0) removeChildByTag(partnerAnimationTag);
    partnerAnimationTag = 0;
    addEffectGlow(ui::strKind("msingle_partner_glow000", static_cast<std::int8_t>(partner)), kGlowSeconds,
                  kGlowScale, false, 0, kGlowOpacity);
    if (ui::CoreScene* container = partnerContainer()) {
        if (engine::Node* overlay = container->childByTag(kOverlayTag)) overlay->setVisible(false);
        addAnimHero(container->childByTag(kShownPartnerTag), kPartnerFloat);
    }
    rolling = false;
    changeChild(partnerButtonTag, "msingle_button_change");
    showPartnerPrice(true);
}

void MenuSingle::onPartUse_B(ui::SpriteButton*) {
    auto& user = *storage::userInfo;
    if (rolling) {
        // At 0 either no picture has appeared yet or the last slide is already running, so stop
        // does nothing. Otherwise the entry before the position is the one sliding in: at 3 the
        // partner becomes partnerOrder[2]. Setting the position to 0 then makes that slide's
        // callback end the roll.
        if (orderPosition < 1) return;
        if (partnerAnimationTag != 0) removeChildByTag(partnerAnimationTag);
        partnerAnimationTag = 0;
        partner = partnerOrder[static_cast<std::size_t>(orderPosition - 1)];
        user.sinpart = partner;
        SaveSettings();
        orderPosition = 0;
        return;
    }
    const int price =
        partner < 0 ? storage::initTable->partnerRollPrice : storage::initTable->partnerRerollPrice;
    // A failed payment returns before any roll state changes, so the window carries on as it was.
    if (!subCost(price)) {
        lackCost(price);
        return;
    }
    rolling = true;
    idleCycling = false;
    if (ui::CoreScene* container = partnerContainer()) {
        container->removeChildByTag(kShownPartnerTag);
        container->removeChildByTag(kLeavingPartnerTag);
        if (engine::Node* overlay = container->childByTag(kOverlayTag)) overlay->setVisible(true);
    }
    partnerAnimationTag = addAnimation("msingle_partner_ani", 0, kRollFrames - 1, ui::AnimationType::kForever,
                                       {0, 0}, kEffectFrameSeconds, ui::AnimationParent::kMenuCenter, 0);
    partnerTimer = 0;
    initPartOrder();
    // The draw is settled when it is paid for: leaving during the roll keeps this partner.
    partner = partnerOrder[kPlaneCount - 1];
    user.sinpart = partner;
    SaveSettings();
    notouchDelay(kPaidBlockSeconds);
    changeChild(partnerButtonTag, "msingle_button_stop");
    changeLabelOnButtonVisible(partnerButtonTag, partnerPriceLabelTag, false);
}

}  // namespace scenes
