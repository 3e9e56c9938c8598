/*
 * Builds the multiplayer selection on top of the single-player one and steps it frame by frame.
 * init loads the player's figures through initMulti before anything is drawn, because the insignia
 * and the gauge read the ranks worked out there. From then on update drives the screen: it turns a
 * difference between multiStateNew and multiStateOld into one roomChanged call and advances the
 * random hero effect. m_waiting and m_leaving carry the room's state between these steps: the
 * first tells onExit that a room is still open, the second ends a frame early after a room change.
 */
#include "arcade/sound.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "game/multi.h"
#include "scenes/menu_multi.h"
#include "scenes/menu_multi/layout.h"
#include "scenes/menu_single/layout.h"
#include "services/game_manager.h"
#include "services/multi_state.h"
#include "services/native_utils.h"
#include "storage/records.h"
#include "ui/format/ranks.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/upcalls.h"

namespace scenes {

namespace {

// The screen's bit of MenuScene::onceIn: set on its first entry of the run.
constexpr std::uint32_t kFirstEntryBit = 256;
// Ranks count from 0, so the last one is the picture count less one.
constexpr int kTopRank = ui::kInsigniaRankCount - 1;
constexpr float kGaugeCap = 5;
constexpr float kProgressSize = 16;
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr engine::Color3 kWhite{255, 255, 255};
// The progress text is outlined: it lies over the gauge's fill as well as its trough.
constexpr float kProgressStroke = 3;
constexpr engine::Color3 kProgressStrokeColour{10, 7, 4};
constexpr engine::Vec2 kArrowFinger{50, -30};
constexpr float kArrowFingerDelay = 0.28f;

// The sprite of a holder that addChildMove made.
engine::Sprite* ContentOf(engine::Node* holder) {
    // Null for a missing holder and also for a content child that is absent or not a sprite, so
    // callers test a single pointer.
    return holder ? dynamic_cast<engine::Sprite*>(holder->childByTag(ui::kButtonContentTag)) : nullptr;
}

// Puts the insignia of `rank` on the holder's sprite, its graphic centred on the sprite's and as wide.
void PutInsignia(engine::Sprite* holder, int rank) {
    if (!holder) return;
    auto picture =
        engine::Sprite::createWithSpriteFrameName(ui::strKind("insignia_00", static_cast<std::int8_t>(rank)));
    if (!picture) return;
    const engine::Rect under = ui::FrameLayout(*holder);
    const engine::Rect over = ui::FrameLayout(*picture);
    // An empty graphic would make the scale below a division by zero.
    if (over.size.width <= 0) return;
    // A holder graphic 60 wide and an insignia graphic 120 wide give a scale of 0.5.
    const float scale = under.size.width / over.size.width;
    const engine::Size box = picture->contentSize();
    const engine::Vec2 middle{over.origin.x + over.size.width / 2, over.origin.y + over.size.height / 2};
    // The anchor is a fraction of the whole frame, not of the graphic. In a frame 100 wide whose
    // graphic starts at 20 and is 40 wide, the middle is 40 and the anchor 0.4. The position and
    // the scale then both act on the graphic's centre, whatever empty margin surrounds it.
    if (box.width > 0 && box.height > 0)
        picture->setAnchorPoint({middle.x / box.width, middle.y / box.height});
    picture->setPosition(under.origin.x + under.size.width / 2, under.origin.y + under.size.height / 2);
    picture->setScale(scale);
    holder->addChild(picture, 1);
}

}  // namespace

std::int32_t MenuMulti::playMode = MultiPlayMode::kQuickMatch;

engine::RefPtr<MenuMulti> MenuMulti::create(std::int32_t mode) {
    // Stored in a static before init, so the mode is already readable while the screen is being
    // built. It stays set even when init fails and null is returned.
    playMode = mode;
    auto layer = engine::MakeRef<MenuMulti>();
    if (!layer->init()) return nullptr;
    return layer;
}

MenuMulti::~MenuMulti() = default;

bool MenuMulti::init() {
    if (!MenuScene::init(ui::SceneId::kMultiSelect, true)) return false;
    services::GameManager::getInstance()->easyTracker("MultiPlayer", 0, " ", " ", " ", " ");
    checkOn(kFirstEntryBit);
    setScale(ui::CVDNGrp::fMenuScaleX, ui::CVDNGrp::fMenuScaleY);
    // Must come before the drawing calls: drawInsignia uses the rank and points set here, and the
    // two room flags start cleared.
    initMulti();
    addBackground();
    addBackharvond();
    drawStart("mmulti_button_start", ui::Handler(&MenuMulti::onStart_B));
    addChildCenter("mmulti_info_frame", multi::kInfoFrameZ, {0, 0});
    addChildCenter("mmulti_info_ability", multi::kAbilityPlateZ, {0, 0});
    drawHeroButton(ui::Handler(&MenuMulti::onHeroSelect_B));
    drawHeroInit();
    drawHero();
    drawHeroDeco();
    drawInsignia();
    todayDraw(ui::Handler(&MenuMulti::onToday_B));
    return true;
}

void MenuMulti::initMulti() {
    initSingle();
    // Rank, points within it and points it needs are all derived from this one total, so they
    // cannot disagree with each other.
    const std::int32_t points = storage::userInfo->totalpt;
    insignia = ui::totalPointToInsignia(points);
    insigniaCurrent = ui::totalPointToCurrent(points);
    insigniaNext = ui::totalPointToNext(points);
    game::multiMode = 1;
    m_waiting = false;
    m_leaving = false;
}

void MenuMulti::drawInsignia() {
    currentInsigniaTag = addChildMove("mmulti_curr_insignia", multi::kCurrentInsigniaZ, {0, 0});
    nextInsigniaTag = addChildMove("mmulti_next_insignia", multi::kNextInsigniaZ, {0, 0});
    engine::Sprite* currentHolder = ContentOf(childByTag(currentInsigniaTag));
    engine::Sprite* nextHolder = ContentOf(childByTag(nextInsigniaTag));
    // The holders' own pictures are made transparent; they serve only as the place and the width
    // that PutInsignia measures.
    for (engine::Sprite* holder : {currentHolder, nextHolder}) {
        if (holder) holder->setOpacity(0);
    }
    PutInsignia(currentHolder, insignia);
    // The top rank has no next insignia to show.
    if (insignia < kTopRank) PutInsignia(nextHolder, insignia + 1);

    gaugeTag = addGageCenter("mmulti_rank_gage0", multi::kGaugeZ, kGaugeCap, {0, 0});
    // The casts keep the fraction: 30 points of 120 fill 0.25 of the gauge, where integer division
    // would give 0. When no next amount exists the gauge is simply full.
    calcGage(gaugeTag, insigniaNext > 0
                           ? static_cast<float>(insigniaCurrent) / static_cast<float>(insigniaNext)
                           : 1.0f);
    // 0 stands for no label, which is how it stays at the top rank.
    progressLabelTag = 0;
    if (insignia < kTopRank)
        progressLabelTag = addLabelTTFOnChild(ui::strFormat("%d／%d", insigniaCurrent, insigniaNext),
                                              kProgressSize, gaugeTag, kCentre, kCentre, {0, 0}, kWhite,
                                              kProgressStroke, kProgressStrokeColour);
}

void MenuMulti::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    MenuUIInit(ui::BarMode::kTopOnly);
    // The range check precedes the lookup, so a shownPlane at or past kPlaneCount never indexes
    // the hero records.
    if (firstTime && shownPlane < kPlaneCount &&
        storage::userInfo->hero[static_cast<std::size_t>(shownPlane)].boost == 0) {
        const int arrow = addChildCenter("mmulti_arrow", single::kArrowZ, {0, 0});
        addEffectFinger(arrow, kArrowFinger * ui::CVDNGrp::fMenuRate, kArrowFingerDelay);
    }
    todayFire(0, false);
    arcade::MusicMenu();
    services::GameManager::getInstance()->stopScreenOn();
}

void MenuMulti::onExit() {
    // A room must not go on forming for a player who has left the screen.
    if (m_waiting) {
        m_waiting = false;
        services::NativeUtils::multiCloseRoom();
    }
    MenuSingle::onExit();
}

void MenuMulti::update(float dt) {
    CoreScene::update(dt);
    // Runs before the comparison, so a state it changes is handled in this same frame.
    services::NativeUtils::multiMainThread();
    if (services::multiStateNew != services::multiStateOld) {
        // Marked as seen before the call, so one change leads to one roomChanged. If the state
        // moves twice between frames, only the latest value is acted on.
        services::multiStateOld = services::multiStateNew;
        roomChanged(services::multiStateNew);
        if (m_leaving) return;
    }
    if (randomMode) {
        randomTimer += dt;
        // Keeps the effect at a fixed rate whatever the frame time. Starting from zero, a frame
        // lasting two and a half steps draws twice and carries half a step over to the next frame.
        while (randomTimer > single::kEffectFrameSeconds) {
            randomTimer -= single::kEffectFrameSeconds;
            drawHeroRandom(false);
        }
    }
    todayCalc(dt);
}

void MenuMulti::postPopup() {
    MenuSingle::postPopup();
    todayPost();
}

void MenuMulti::onToday_B(ui::SpriteButton*) {
    if (auto popup = ui::PopupMultiRubyCreate()) addPopup(popup, ui::SceneId::kDailyRubies);
}

}  // namespace scenes

namespace ui {

// Needs no live screen, since playMode is static and outlasts the layer.
int MenuMultiPlayMode() { return scenes::MenuMulti::playMode; }

}  // namespace ui
