/*
 * Sets up the plane selection, runs its timed effects and hands the player's choice to the next
 * scene. Entry first settles the state from the save record, and the drawing code then builds the
 * screen from that state. Each frame, one timer flickers the random plane's display while another
 * paces the partner window, where a paid roll takes precedence over the idle silhouettes. Starting
 * a game writes the choice into the user record before the scene is replaced.
 */
#include <algorithm>
#include <limits>

#include "arcade/random.h"
#include "arcade/sound.h"
#include "engine/actions/composite.h"
#include "engine/actions/interval.h"
#include "engine/director.h"
#include "engine/transition.h"
#include "game/multi.h"
#include "platform/clock.h"
#include "scenes/menu_single.h"
#include "scenes/menu_single/layout.h"
#include "services/game_manager.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "ui/metrics.h"

namespace scenes {

namespace {

using namespace single;

// The screen's bit of MenuScene::onceIn: set on its first entry of the run.
constexpr std::uint32_t kFirstEntryBit = 16;
constexpr float kStartBlockSeconds = 1;
constexpr float kCrossFadeSeconds = 0.14f;
constexpr float kStartScaleBigger = 1.1f;
constexpr float kDiskTurnSeconds = 7;
constexpr float kFullTurn = 360;
constexpr engine::Vec2 kLeftDisk{-199, 1};
constexpr engine::Vec2 kRightDisk{192, 1};
constexpr int kDiskZ = 0;
constexpr int kEagleZ = 1;
// From the info frame's middle: the cloud band sits in the frame's sky window.
constexpr engine::Vec2 kInfoCloudsAt{0, 8};
constexpr int kFirstCloud = 19;
constexpr int kLastCloud = 0;
constexpr engine::Vec2 kArrowFinger{50, -30};
constexpr float kArrowFingerDelay = 0.28f;
// The bar of this screen: the top bar with the back button only.
constexpr int kTopBarOnly = 3;
// The partner window's corners, design units from the menu centre.
constexpr engine::Vec2 kPartnerLow{138, 224};
constexpr engine::Vec2 kPartnerHigh{292, 358};

// The range test comes first, so callers may pass -1 for no plane or 6 for the random plane and
// get false without touching the array. Level 0 means locked.
bool Owned(int plane) {
    return plane >= 0 && plane < kPlaneCount &&
           storage::userInfo->hero[static_cast<std::size_t>(plane)].level > 0;
}

// The plane the screen opens on: the random plane when its flag is set, else the chosen one. A chosen
// plane the player does not own (a plane the random draw gave, or a damaged save) would start for free,
// so the screen opens on the first owned plane instead, or on the random plane when none is owned.
int OpeningPlane() {
    if (storage::userInfo->randomPlane != 0) return kRandomPlane;
    const int chosen = storage::userInfo->planeChosen;
    if (Owned(chosen)) return chosen;
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        if (Owned(plane)) return plane;
    }
    return kRandomPlane;
}

}  // namespace

namespace single {

engine::Vec2 GraphicCentre(const engine::Node& node) {
    // A trimmed frame fills only part of the sprite's box, so the picture's middle can differ from
    // the box's. Other nodes use half their size: 80 by 40 gives (40, 20).
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->spriteFrame()) {
        const engine::Rect layout = ui::FrameLayout(*sprite);
        return {layout.origin.x + layout.size.width / 2, layout.origin.y + layout.size.height / 2};
    }
    const engine::Size size = node.contentSize();
    return {size.width / 2, size.height / 2};
}

void AlignOn(engine::Node& parent, const engine::RefPtr<engine::Sprite>& child, engine::Vec2 offset, int z,
             int tag) {
    if (!child) return;
    const engine::Size box = parent.contentSize();
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(engine::Vec2{box.width / 2, box.height / 2} + offset * ui::CVDNGrp::fMenuRate);
    parent.addChild(child, z, tag);
}

void CentreOn(engine::Node& parent, const engine::RefPtr<engine::Sprite>& child, int z, int tag,
              engine::Vec2 offset) {
    if (!child) return;
    const engine::Size box = child->contentSize();
    const engine::Vec2 centre = GraphicCentre(*child);
    // The anchor is a fraction of the box: a graphic centred at (50, 50) in a 200 by 100 box gets
    // (0.25, 0.5). An empty box would mean dividing by zero, so it keeps its anchor.
    if (box.width > 0 && box.height > 0) child->setAnchorPoint({centre.x / box.width, centre.y / box.height});
    child->setPosition(GraphicCentre(parent) + offset * ui::CVDNGrp::fMenuRate);
    parent.addChild(child, z, tag);
}

}  // namespace single

engine::RefPtr<MenuSingle> MenuSingle::create() {
    auto layer = engine::MakeRef<MenuSingle>();
    if (!layer->init()) return nullptr;
    return layer;
}

MenuSingle::MenuSingle() : partnerLow(kPartnerLow), partnerHigh(kPartnerHigh) {}

MenuSingle::~MenuSingle() { unload(); }

bool MenuSingle::init() {
    if (!MenuScene::init(ui::SceneId::kSingleSelect, true)) return false;
    services::GameManager::getInstance()->easyTracker("SinglePlayer", 0, " ", " ", " ", " ");
    checkOn(kFirstEntryBit);
    setScale(ui::CVDNGrp::fMenuScaleX, ui::CVDNGrp::fMenuScaleY);
    // Must precede the drawing calls: drawPart reads the partner and the window corners, drawHero
    // the plane on show and the random mode.
    initSingle();
    addBackground();
    addBackharvond();
    drawStart("msingle_button_start", ui::Handler(&MenuSingle::onStart_B));
    drawPart();
    const int frameTag = addChildMove("msingle_info_frame", kInfoFrameZ, {0, 0});
    addAnimation("cloud_", kFirstCloud, kLastCloud, ui::AnimationType::kForever, kInfoCloudsAt,
                 kCloudFrameSeconds, frameTag, engine::Node::kNoTag);
    addChildCenter("msingle_info_ability", kAbilityPlateZ, {0, 0});
    // The order matters: drawHero shows pictures whose tags drawHeroInit stores, and drawHeroDeco
    // finds the buttons through the tags stored by drawHeroButton.
    drawHeroButton(ui::Handler(&MenuSingle::onHeroSelect_B));
    drawHeroInit();
    drawHero();
    drawHeroDeco();
    return true;
}

void MenuSingle::initSingle() {
    services::GameManager::getInstance()->checkNewday();
    arcade::Seed(static_cast<std::uint32_t>(platform::WallSeconds()));
    shownPlane = OpeningPlane();
    randomMode = shownPlane == kRandomPlane;
    pendingPlane = -1;
    current = {};
    randomTimer = 0;
    flickerIndex = static_cast<std::int32_t>(arcade::Random(kPlaneCount));
    // A partner outside the six planes (a damaged save) counts as none.
    partner = storage::userInfo->sinpart;
    if (partner < 0 || partner >= kPlaneCount) partner = kNoPartner;
    idleCycling = partner < 0;
    rolling = false;
    partnerTimer = 0;
    // Without a partner the silhouettes cycle in random order. A stored partner is swapped to the
    // front, so that the first slide shows it: partner 3 gives 3, 1, 2, 0, 4, 5.
    if (partner < 0) {
        initPartOrder();
    } else {
        for (int i = 0; i < kPlaneCount; ++i) partnerOrder[static_cast<std::size_t>(i)] = i;
        std::swap(partnerOrder[0], partnerOrder[static_cast<std::size_t>(partner)]);
    }
    orderPosition = 0;
    partnerLow = kPartnerLow;
    partnerHigh = kPartnerHigh;
    game::multiMode = 0;
    todayInit();
}

void MenuSingle::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    MenuUIInit(kTopBarOnly);
    // The random plane, 6, has no hero record, so the range test must stay in front of the lookup.
    if (firstTime && shownPlane < kPlaneCount &&
        storage::userInfo->hero[static_cast<std::size_t>(shownPlane)].boost == 0) {
        const int arrow = addChildCenter("msingle_arrow", kArrowZ, {0, 0});
        addEffectFinger(arrow, kArrowFinger * ui::CVDNGrp::fMenuRate, kArrowFingerDelay);
    }
    todayFire(0, true);
    arcade::MusicMenu();
    services::GameManager::getInstance()->stopScreenOn();
}

// Names Node's version directly, so an override of visit in a class between Node and this one does
// not run for this screen.
void MenuSingle::visit(engine::Renderer& renderer, const engine::Transform& parentWorld) {
    engine::Node::visit(renderer, parentWorld);
}

void MenuSingle::update(float dt) {
    CoreScene::update(dt);
    if (randomMode) {
        randomTimer += dt;
        // A long frame catches up in whole steps and carries the rest over: 0.12 s runs two steps
        // of 0.05 s and leaves 0.02 s.
        while (randomTimer > kEffectFrameSeconds) {
            randomTimer -= kEffectFrameSeconds;
            drawHeroRandom(false);
        }
    }
    constexpr float kRollPicturesAfter = 0.5f;
    constexpr float kIdleSlideEvery = 0.55f;
    constexpr float kIdleSlideSeconds = 0.5f;
    if (rolling) {
        partnerTimer += dt;
        // The first picture comes half a second after payment. The timer then drops to the lowest
        // float, where adding a frame's dt is lost to rounding, so this branch stays shut until
        // the next payment sets the timer to 0.
        if (partnerTimer >= kRollPicturesAfter) {
            // Never again in this roll.
            partnerTimer = std::numeric_limits<float>::lowest();
            drawPartRandom();
        }
        return;
    }
    if (idleCycling) {
        partnerTimer += dt;
        while (partnerTimer >= kIdleSlideEvery) {
            partnerTimer -= kIdleSlideEvery;
            drawPartChange(kIdleSlideSeconds);
        }
    }
}

// A press on a locked plane leaves it in pendingPlane; if it is owned by now, the purchase went
// through and it is selected. The field is cleared either way, so that a later popup cannot select
// a plane from an abandoned purchase.
void MenuSingle::postPopup() {
    if (pendingPlane >= 0 && Owned(pendingPlane)) {
        shownPlane = pendingPlane;
        drawHero();
        drawHeroDeco();
    }
    pendingPlane = -1;
}

void MenuSingle::drawStart(const char* frame, ui::ButtonHandler handler) {
    ui::SpriteButton::m_scaleBigger = kStartScaleBigger;
    const int tag = addButtonBottom(frame, kStartButtonZ, handler, nullptr);
    standOutButton(tag);
    ui::SpriteButton* button = buttonOf(tag);
    if (!button) return;
    // The disks turn against each other, one full turn in 7 s. CentreOn anchors each at its
    // graphic's middle; with another anchor a trimmed disk would wobble.
    for (const auto& [offset, turn] : {std::pair{kLeftDisk, kFullTurn}, std::pair{kRightDisk, -kFullTurn}}) {
        auto disk = engine::Sprite::createWithSpriteFrameName("msingle_disk");
        if (!disk) continue;
        CentreOn(*button, disk, kDiskZ, engine::Node::kNoTag, offset);
        disk->runAction(engine::RepeatForever::create(engine::RotateBy::create(kDiskTurnSeconds, turn)));
    }
    for (const char* eagle : {"msingle_eagle_l", "msingle_eagle_r"})
        AlignOn(*button, engine::Sprite::createWithSpriteFrameName(eagle), {0, 0}, kEagleZ);
}

void MenuSingle::onStart_B(ui::SpriteButton*) {
    notouchDelay(kStartBlockSeconds);
    auto& user = *storage::userInfo;
    const bool random = shownPlane == kRandomPlane;
    // A random start the player cannot pay for returns before the user record is touched, so the
    // earlier choice stays as it was.
    if (random) {
        const int price = storage::initTable->randomPlanePrice;
        if (!checkCost(price, false)) {
            lackCost(price);
            return;
        }
        // The draw covers all six planes, locked ones included. The record gets a real plane
        // number, 0 to 5, and only the randomPlane flag, which OpeningPlane tests first, marks it
        // as random.
        user.planeChosen = static_cast<std::int32_t>(arcade::Random(kPlaneCount));
    } else {
        user.planeChosen = shownPlane;
    }
    // The random price itself is charged by the loading scene when the game starts.
    user.randomPlane = random ? 1 : 0;
    user.partnerInGame = partner;
    engine::Director::instance().replaceScene(engine::TransitionCrossFade::create(
        kCrossFadeSeconds, ui::LoadingSceneFor(ui::SceneCode::kModeSelect)));
}

}  // namespace scenes
