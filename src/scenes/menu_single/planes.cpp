/*
 * Shows the chosen plane with its pictures, boosters and button decorations, and handles the
 * presses that change them. The planes' pictures are built once and hidden; a selection fades the
 * old set out and the new set in, while the random plane borrows the same pictures for its
 * flicker. The tags of the set on show are shared state that each switch has to keep up to date,
 * or an old picture would stay on screen. Purchases change the save record first and then redraw
 * from it.
 */
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval.h"
#include "scenes/menu_single.h"
#include "scenes/menu_single/layout.h"
#include "scenes/popup_plane_buy.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace scenes {

namespace {

using namespace single;

constexpr float kPlaneButtonScaleBigger = 1.08f;
constexpr float kBoosterScaleBigger = 1.05f;
constexpr int kBoosterEffectFirst = -25;
constexpr int kBoosterEffectLast = 24;
constexpr int kSelectEffectFrames = 50;
constexpr engine::Vec2 kBoosterPriceAt{-28, -33.5f};
constexpr engine::Vec2 kBoosterCountAt{119, 6};
constexpr engine::Vec2 kRandomPriceAt{-28, -1};
constexpr float kPriceSize = 22;
constexpr float kCountSize = 48;
constexpr float kRandomPriceSize = 30;
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;
constexpr int kLeftMiddle = ui::Align::kLeft | ui::Align::kMiddle;
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr float kHeroFloat = 12;
constexpr std::uint8_t kFlickerPlateOpacity = 100;
// The highlight of the chosen plane breathes between these opacities.
constexpr std::uint8_t kHighlightHigh = 255;
constexpr std::uint8_t kHighlightLow = 120;
constexpr float kHighlightSeconds = 0.45f;
constexpr float kHighlightEase = 1.8f;

// Does no range check: the random plane, 6, has no record, so callers must rule it out first.
storage::HeroRecord& Hero(int plane) { return storage::userInfo->hero[static_cast<std::size_t>(plane)]; }

}  // namespace

void MenuSingle::drawHeroButton(ui::ButtonHandler handler) {
    ui::SpriteButton::m_scaleBigger = kPlaneButtonScaleBigger;
    for (int i = 0; i < kPlaneButtonCount; ++i) {
        const int tag = addButtonCenter(ui::strKind("msingle_select_air000", static_cast<std::int8_t>(i)),
                                        kPlaneButtonZ, handler, nullptr);
        heroButtonTags[static_cast<std::size_t>(i)] = tag;
        ui::SpriteButton* button = buttonOf(tag);
        if (!button) continue;
        // All seven buttons get both a highlight and a lock; drawHeroDeco decides which of them
        // show.
        CentreOn(*button, engine::Sprite::createWithSpriteFrameName("msingle_select"), 0, kHighlightTag);
        CentreOn(*button, engine::Sprite::createWithSpriteFrameName("msingle_lock"), 1, kLockTag);
    }
}

// Only the tags are kept, so later switches show and hide existing sprites instead of creating
// them. For plane 3 the ability frames are msingle_info_ability300 without boosters and
// msingle_info_ability301 with them.
void MenuSingle::drawHeroInit() {
    const auto hidden = [this](const char* frame, int z) {
        const int tag = addChildCenter(frame, z, {0, 0});
        if (engine::Node* child = childByTag(tag)) child->setVisible(false);
        return tag;
    };
    for (int i = 0; i < kPlaneCount; ++i) {
        PlanePictures& plane = pictures[static_cast<std::size_t>(i)];
        const auto digit = static_cast<std::int8_t>(i);
        plane.ability[0] = hidden(ui::strFormat("msingle_info_ability%d0%d", i, 0), kAbilityZ);
        plane.ability[1] = hidden(ui::strFormat("msingle_info_ability%d0%d", i, 1), kAbilityZ);
        plane.a = hidden(ui::strKind("msingle_info_airA000", digit), kPlaneAZ);
        plane.b = hidden(ui::strKind("msingle_info_airB000", digit), kPlaneBZ);
        plane.name = hidden(ui::strKind("msingle_info_name000", digit), kNameZ);
    }
    ui::SpriteButton::m_scaleBigger = kBoosterScaleBigger;
    boosterButtonTag = addButtonCenter("msingle_button_booster", kBoosterButtonZ,
                                       ui::Handler(&MenuSingle::onHeroBooster_B), nullptr);
    addAnimation("booster_effect", kBoosterEffectFirst, kBoosterEffectLast, ui::AnimationType::kForever,
                 {0, 0}, kEffectFrameSeconds, boosterButtonTag, engine::Node::kNoTag);
    addLabelTTFOnButton(ui::intToComma(storage::initTable->boostPrice), kPriceSize, boosterButtonTag,
                        kRightMiddle, kRightMiddle, kBoosterPriceAt, kWhite);
    boosterDisplayTag = addChildCenter("msingle_booster_complete", kBoosterDisplayZ, {0, 0});
    // The count is a child of the display, so the display must be added first, and it disappears
    // along with it.
    boosterCountLabelTag =
        addLabelTTFOnChild("0", kCountSize, boosterDisplayTag, kLeftMiddle, kCentre, kBoosterCountAt, kWhite);
    infinityTag = addChildCenter("msingle_booster_infinity", kInfinityZ, {0, 0});
    infoTag = addButtonCenter("msingle_info", kInfoButtonZ, ui::Handler(&MenuSingle::onHeroInfo_B), nullptr);
}

// Can be called again at any time: it rebuilds the decoration of all seven buttons from shownPlane
// and the hero levels, so a plane just bought loses its lock here.
void MenuSingle::drawHeroDeco() {
    for (int i = 0; i < kPlaneButtonCount; ++i) {
        const int tag = heroButtonTags[static_cast<std::size_t>(i)];
        engine::Node* holder = childByTag(tag);
        ui::SpriteButton* button = buttonOf(tag);
        if (!holder || !button) continue;
        const bool chosen = i == shownPlane;
        // The running effect hangs on the node holding the button, while the highlight and the
        // lock hang on the button itself, hence the two lookups.
        holder->removeChildByTag(kSelectEffectTag);
        if (engine::Node* highlight = button->childByTag(kHighlightTag)) {
            // Without this, each call would add another endless fade to the same highlight.
            highlight->stopAllActions();
            highlight->setVisible(chosen);
            if (chosen) {
                // Starting from 0, the first fade brings the highlight in; after that it swings
                // between 255 and 120, with 0.45 s for each way.
                highlight->setOpacity(0);
                highlight->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::EaseInOut(engine::FadeTo::create(kHighlightSeconds, kHighlightHigh),
                                       kHighlightEase),
                     engine::EaseInOut(engine::FadeTo::create(kHighlightSeconds, kHighlightLow),
                                       kHighlightEase)})));
            }
        }
        if (chosen) {
            addAnimation("msingle_select_effect", 0, kSelectEffectFrames - 1, ui::AnimationType::kForever,
                         {0, 0}, kEffectFrameSeconds, tag, kSelectEffectTag);
        }
        // The index test keeps the random plane, which has no level, out of the lookup.
        if (engine::Node* lock = button->childByTag(kLockTag))
            lock->setVisible(i < kPlaneCount && Hero(i).level == 0);
    }
}

// Shows either the buy button or the booster display, never both. A plane with 2 boosters gets the
// display with the count 2, one with none gets the button, and the random plane gets the display
// with the infinity sign. With fade set, the ability picture is exchanged as well; drawHero passes
// false because it swaps the whole set itself.
void MenuSingle::drawHeroBooster(bool fade) {
    const int plane = shownPlane;
    const bool random = plane == kRandomPlane;
    const int boosts = random ? 0 : Hero(plane).boost;
    const bool display = random || boosts > 0;
    if (engine::Node* holder = childByTag(boosterButtonTag)) holder->setVisible(!display);
    changeVisible(boosterDisplayTag, display);
    changeVisible(infinityTag, display && random);
    editLabelOnChild(ui::intToStr(boosts), boosterDisplayTag, boosterCountLabelTag, !random);
    if (!fade || random) return;
    const PlanePictures& own = pictures[static_cast<std::size_t>(plane)];
    const int next = own.ability[boosts != 0 ? 1 : 0];
    // A further pack for a plane that already has boosters leads to the same picture, which would
    // otherwise fade out and in on itself.
    if (next == current.ability) return;
    fadeOut(current.ability, kPictureFadeSeconds, ui::FadeOutMode::kHide);
    fadeIn(next, kPictureFadeSeconds);
    current.ability = next;
}

void MenuSingle::drawHero() {
    drawHeroBooster(false);
    for (int* tag : {&randomATag, &randomGoldTag}) {
        if (*tag != 0) removeChildByTag(*tag);
        *tag = 0;
    }
    if (shownPlane == kRandomPlane) {
        randomMode = true;
        randomATag = addChildCenter("msingle_info_airA006", kRandomAZ, {0, 0});
        randomGoldTag = addChildCenter("msingle_info_airA006_gold", kRandomGoldZ, {0, 0});
        addLabelTTFOnChild(ui::intToComma(storage::initTable->randomPlanePrice), kRandomPriceSize,
                           randomGoldTag, kRightMiddle, kRightMiddle, kRandomPriceAt, kWhite);
        // Hides the previous plane's set and clears the current tags at once, so the flicker
        // starts on an empty display instead of waiting for a frame update.
        drawHeroRandom(false);
        if (randomBTag != 0) removeChildByTag(randomBTag);
        randomBTag = addChildCenter("msingle_info_airB006", kRandomBZ, {0, 0});
        changeVisible(infoTag, false);
        return;
    }
    // The flicker uses the planes' own pictures, so they are hidden before the new plane's set
    // fades in; otherwise a plate of another plane could stay on show. The current tags are all 0
    // after this.
    if (randomMode) {
        drawHeroRandom(true);
        fadeOut(randomBTag, kRandomFadeSeconds, ui::FadeOutMode::kRemove);
        randomBTag = 0;
        randomMode = false;
    }
    for (const int tag : {current.ability, current.a, current.b, current.name})
        fadeOut(tag, kPictureFadeSeconds, ui::FadeOutMode::kHide);
    changeVisible(infoTag, true);
    const PlanePictures& own = pictures[static_cast<std::size_t>(shownPlane)];
    current = {.ability = own.ability[Hero(shownPlane).boost != 0 ? 1 : 0],
               .a = own.a,
               .b = own.b,
               .name = own.name};
    // The picture may still carry the floating motion from an earlier showing. Stopping it and
    // returning to the centre gives the new motion a fixed start. This has to come before fadeIn,
    // because stopping all actions afterwards would end the fade too.
    if (engine::Node* plane = childByTag(current.a)) {
        plane->stopAllActions();
        plane->setPosition(ui::CVDNGrp::ptMenuCenter);
        plane->setColor(kWhite);
    }
    for (const int tag : {current.ability, current.a, current.b, current.name})
        fadeIn(tag, kPictureFadeSeconds);
    addAnimHero(childByTag(current.a), kHeroFloat);
}

void MenuSingle::drawHeroRandom(bool hideOnly) {
    const auto show = [this](int tag, bool on, std::uint8_t opacity) {
        engine::Node* child = childByTag(tag);
        if (!child) return;
        // A fade still running would go on changing the opacity set here, so it is stopped by its
        // tag; other actions carry on.
        child->stopActionByTag(ui::kFadeActionTag);
        child->setVisible(on);
        if (on) child->setOpacity(opacity);
    };
    for (const int tag : {current.ability, current.a, current.b, current.name}) show(tag, false, 0);
    current = {};
    const PlanePictures* flicker = &pictures[static_cast<std::size_t>(flickerIndex)];
    show(flicker->ability[1], false, 0);
    show(flicker->b, false, 0);
    if (hideOnly) return;
    // The previous pair was hidden with the old index, so the index may only move now. After plane
    // 5 it wraps to 0, and at one step every 0.05 s a full round takes 0.3 s.
    flickerIndex = (flickerIndex + 1) % kPlaneCount;
    flicker = &pictures[static_cast<std::size_t>(flickerIndex)];
    show(flicker->ability[1], true, 255);
    show(flicker->b, true, kFlickerPlateOpacity);
}

void MenuSingle::onHeroSelect_B(ui::SpriteButton* button) {
    // The result is the button's place in the row counted from the first button's tag, 6 being the
    // random plane. Anything outside 0 to 6 is ignored.
    const int plane = pushButton(heroButtonTags[0], button);
    if (plane < 0 || plane >= kPlaneButtonCount) return;
    // A locked plane is only remembered, and the plane on show stays. postPopup makes the switch
    // if the plane is owned by then.
    if (plane < kPlaneCount && Hero(plane).level == 0) {
        pendingPlane = plane;
        addPopup(PopupPlaneBuy::create(plane, false), ui::SceneId::kPlanePurchase);
        return;
    }
    if (plane == shownPlane) return;
    shownPlane = plane;
    drawHero();
    drawHeroDeco();
}

void MenuSingle::onHeroInfo_B(ui::SpriteButton*) {
    if (shownPlane >= kPlaneCount) return;
    // pendingPlane stays untouched, so closing this popup does not switch planes.
    addPopup(PopupPlaneBuy::create(shownPlane, true), ui::SceneId::kPlanePurchase);
}

void MenuSingle::onHeroBooster_B(ui::SpriteButton*) {
    if (shownPlane >= kPlaneCount) return;
    const int price = storage::initTable->boostPrice;
    // Payment comes first, and the boosters are added only if it succeeds. The save follows the
    // addition so that it includes the new count, and the redraw then reads that count from the
    // record.
    if (!subCost(price)) {
        lackCost(price);
        return;
    }
    Hero(shownPlane).boost += storage::initTable->boostsPerPurchase;
    storage::SaveManager::getInstance()->saveDataStruct();
    drawHeroBooster(true);
}

}  // namespace scenes
