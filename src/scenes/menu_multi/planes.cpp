// The plane display of the multiplayer selection: each plane's plate carries the plane itself, and the
// booster offer and the random plane are the single-player selection's with this screen's pictures.
#include "scenes/menu_multi.h"
#include "scenes/menu_multi/layout.h"
#include "scenes/menu_single/layout.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "ui/format/text.h"

namespace scenes {

namespace {

using namespace single;

// Creates each plane's pictures once, hidden, and then switches between them by fading.
// drawHeroInit() stores their tags in pictures, and drawHero() fades out the set held in current
// and fades in the one for shownPlane and its boost. The random plane goes another way: randomMode
// remembers it, and its plate under randomBTag is made on entry and removed on return to an
// ordinary plane. drawHeroInit() must run first, as drawHero() works on its tags.
constexpr float kBoosterScaleBigger = 1.05f;
constexpr int kBoosterEffectFirst = -25;
constexpr int kBoosterEffectLast = 24;
constexpr engine::Vec2 kBoosterPriceAt{-28, -33};
constexpr engine::Vec2 kBoosterCountAt{119, 6};
// From the random plate's lower-left corner: the price ends at the plate's right, level with its coin.
constexpr engine::Vec2 kRandomPriceAt{130, 28};
constexpr float kPriceSize = 22;
constexpr float kCountSize = 48;
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;
constexpr int kLeftMiddle = ui::Align::kLeft | ui::Align::kMiddle;
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr int kLeftBottom = ui::Align::kLeft | ui::Align::kBottom;

}  // namespace

// Needs storage::initTable to be loaded, since the booster price is read from it.
void MenuMulti::drawHeroInit() {
    const auto hidden = [this](const char* frame, int z) {
        const int tag = addChildCenter(frame, z, {0, 0});
        if (engine::Node* child = childByTag(tag)) child->setVisible(false);
        return tag;
    };
    for (int i = 0; i < kPlaneCount; ++i) {
        PlanePictures& plane = pictures[static_cast<std::size_t>(i)];
        const auto digit = static_cast<std::int8_t>(i);
        // Index 0 is the picture without a boost and index 1 the one with it: plane 3 uses the
        // names ending in 300 and 301.
        plane.ability[0] = hidden(ui::strFormat("mmulti_info_ability%d0%d", i, 0), kAbilityZ);
        plane.ability[1] = hidden(ui::strFormat("mmulti_info_ability%d0%d", i, 1), kAbilityZ);
        // No picture is made for this slot, and drawHero() fades just the other three.
        plane.a = 0;
        plane.b = hidden(ui::strKind("mmulti_info_airB000", digit), kPlaneBZ);
        plane.name = hidden(ui::strKind("mmulti_info_name000", digit), kNameZ);
    }
    // The scale is static and shared by the sprite buttons, so it is set right before this button
    // is made.
    ui::SpriteButton::m_scaleBigger = kBoosterScaleBigger;
    boosterButtonTag = addButtonCenter("mmulti_button_booster", kBoosterButtonZ,
                                       ui::Handler(&MenuMulti::onHeroBooster_B), nullptr);
    addAnimation("booster_effect", kBoosterEffectFirst, kBoosterEffectLast, ui::AnimationType::kForever,
                 {0, 0}, kEffectFrameSeconds, boosterButtonTag, engine::Node::kNoTag);
    addLabelTTFOnButton(ui::intToComma(storage::initTable->boostPrice), kPriceSize, boosterButtonTag,
                        kRightMiddle, kRightMiddle, kBoosterPriceAt, kWhite);
    boosterDisplayTag = addChildCenter("mmulti_booster_complete", kBoosterDisplayZ, {0, 0});
    // The "0" is a starting text; the stored tag allows the count to be changed later.
    boosterCountLabelTag =
        addLabelTTFOnChild("0", kCountSize, boosterDisplayTag, kLeftMiddle, kCentre, kBoosterCountAt, kWhite);
    infinityTag = addChildCenter("mmulti_booster_infinity", kInfinityZ, {0, 0});
    infoTag = 0;
}

void MenuMulti::drawHero() {
    drawHeroBooster(false);
    if (shownPlane == kRandomPlane) {
        randomMode = true;
        drawHeroRandom(false);
        // A repeated call for the random plane replaces the plate, so two never lie on each other.
        if (randomBTag != 0) removeChildByTag(randomBTag);
        randomBTag = addChildCenter("mmulti_info_airB006", multi::kRandomPlateZ, {0, 0});
        addLabelTTFOnChild(ui::intToComma(storage::initTable->randomPlanePrice), kPriceSize, randomBTag,
                           kLeftBottom, kRightMiddle, kRandomPriceAt, kWhite);
        fadeIn(randomBTag, kRandomFadeSeconds);
        return;
    }
    if (randomMode) {
        drawHeroRandom(true);
        // The old plate is removed by its own fade. Zeroing the tag at once keeps a later call
        // from removing it a second time.
        fadeOut(randomBTag, kRandomFadeSeconds, ui::FadeOutMode::kRemove);
        randomBTag = 0;
        randomMode = false;
    }
    // Hidden and not removed, because the same pictures are shown again when their plane returns.
    for (const int tag : {current.ability, current.b, current.name})
        fadeOut(tag, kPictureFadeSeconds, ui::FadeOutMode::kHide);
    // The random plane has returned above, so shownPlane must be an ordinary index here.
    const PlanePictures& own = pictures[static_cast<std::size_t>(shownPlane)];
    const bool boosted = storage::userInfo->hero[static_cast<std::size_t>(shownPlane)].boost != 0;
    // Plane 2 with a boost takes ability[1], the picture ending in 201.
    current = {.ability = own.ability[boosted ? 1 : 0], .a = 0, .b = own.b, .name = own.name};
    // Comes after the fade-out: when just the boost has changed, b and name are in both loops, and
    // the last call has to be the one that shows them.
    for (const int tag : {current.ability, current.b, current.name}) fadeIn(tag, kPictureFadeSeconds);
}

}  // namespace scenes
