// The stage intro's mission board and the holder of popups over a running game.
#include <algorithm>
#include <cmath>

#include "app/indemo_board.h"
#include "app/main_indemo.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval.h"
#include "engine/sprite.h"
#include "game/multi.h"
#include "game/stage.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/sheets.h"

namespace app {

namespace {

using ui::CVDNGrp;

const char* const kSheet = "indemo";

// Layers from back to front: banners, the light, plates, what lies on the plates, then the plane.
// The light must stay below kPlateZ to shine from behind.
constexpr int kBannerZ = 1;
constexpr int kLightZ = 2;
constexpr int kPlateZ = 3;
constexpr int kOnPlateZ = 4;
constexpr int kPlaneZ = 5;
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;

constexpr float kPointsLabelSize = 24;
constexpr engine::Vec2 kPointsLabelOffset{66, 15};
constexpr float kAmountLabelSize = 20;
constexpr engine::Vec2 kAmountLabelOffset{-2.5f, -38};
constexpr float kAmountOutline = 8;
constexpr float kRewardLabelSize = 32;
// Beside the reward plate's coin.
constexpr engine::Vec2 kRewardLabelOffset{24, 0};
constexpr float kRewardOutline = 20;

// The plane on the turn of the path looks down it; past the turn it flies back, mirrored.
constexpr int kTurnColumn = 4;
constexpr float kRockDegrees = 7;
constexpr float kRockSeconds = 1.1f;

// At 510 a second the fade reaches 255 in about half a second.
constexpr float kFadePerSecond = 510;
constexpr std::int32_t kOpaque = 255;
constexpr float kShineTurnSeconds = 9;
constexpr float kShinePulseSeconds = 1.2f;
constexpr float kShineEaseRate = 1.8f;
constexpr std::uint8_t kShineLow = 120;
constexpr std::uint8_t kShineHigh = 255;

// Builds a sprite only to measure it and lets it go on return. The result is the centre of the
// drawn part in the frame's own canvas; a missing frame gives (0, 0).
engine::Vec2 CentreOf(std::string_view name) {
    auto sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!sprite) return {};
    const engine::Rect r = ui::FrameLayout(*sprite);
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

}  // namespace

engine::RefPtr<MainIndemo> MainIndemo::create() {
    auto layer = engine::MakeRef<MainIndemo>();
    if (!layer->init()) return nullptr;
    return layer;
}

// Releases the sheet that init loads.
MainIndemo::~MainIndemo() { ui::unloadPList(kSheet); }

// Puts a frame's canvas in the middle of the menu and moves the anchor to the centre of its drawn
// part, so the picture keeps its place but turns and mirrors about itself. A 400 by 200 canvas
// with the drawn centre at (320, 60) gets anchor (0.8, 0.3) and stands at the menu centre plus
// (120, -40). The layer holds the sprite; the returned pointer is only borrowed, and null if the
// frame is missing.
engine::Sprite* MainIndemo::addPivoted(std::string_view name, int z, int tag, engine::Vec2 shift) {
    auto sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!sprite) return nullptr;
    const engine::Rect r = ui::FrameLayout(*sprite);
    const engine::Size canvas = sprite->contentSize();
    const engine::Vec2 pivot{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    // An empty canvas would divide by zero here, so it keeps the default anchor.
    if (canvas.width > 0 && canvas.height > 0)
        sprite->setAnchorPoint({pivot.x / canvas.width, pivot.y / canvas.height});
    const engine::Vec2 canvasOrigin =
        CVDNGrp::ptMenuCenter - engine::Vec2{canvas.width / 2, canvas.height / 2};
    sprite->setPosition(canvasOrigin + pivot + shift);
    addChild(sprite, z, tag);
    return sprite.get();
}

// Builds everything at once, then hides it and lets update fade it in. The display save and
// restore enclose all the building, and addRewardShine repeats the pair because it runs later.
bool MainIndemo::init() {
    if (!MenuScene::init(ui::SceneId::kStageIntro, false)) return false;
    ui::loadPList(kSheet);
    CVDNGrp::DemoDiplaySave();
    setScale(CVDNGrp::fGameScaleX, CVDNGrp::fGameScaleY);

    const std::int32_t stage = game::difficultyStage;
    m_nextTag = Tag::kTitle;
    // Stage 19 gives title 2 and round 4. The title stops at 3 for later loops, while the round
    // goes on repeating 1 to 8.
    addChildCenter(
        ui::strKind("ind_title0", static_cast<std::int8_t>(std::clamp(stage / indemo::kStagesPerLoop, 0, 3))),
        kBannerZ, {0, 0});
    m_nextTag = Tag::kMission;
    addChildCenter("ind_mission", kBannerZ, {0, 0});
    m_nextTag = Tag::kRound;
    addChildCenter(ui::strKind("ind_round0", static_cast<std::int8_t>(stage % indemo::kStagesPerLoop + 1)),
                   kBannerZ, {0, 0});
    if (game::multiMode != 0) {
        buildPoints();
    } else {
        buildBoard();
    }
    CVDNGrp::DemoDiplayRestore();

    m_fade = 0;
    childOpacity(this, 0);
    scheduleUpdate();
    return true;
}

// Multiplayer's replacement for the board: one plate per place, limited by both the player count
// and the size of the points table. Without the table nothing is added.
void MainIndemo::buildPoints() {
    if (!storage::initTable) return;
    const auto& points = storage::initTable->multiRankPoints;
    const int places = std::clamp(game::multiCount, 0, static_cast<int>(points.size()));
    for (int i = 0; i < places; ++i) {
        m_nextTag = Tag::kFirstPoints + i;
        const int tag =
            addChildCenter(ui::strKind("ind_point0", static_cast<std::int8_t>(i)), kPlateZ, {0, 0});
        addLabelTTFOnChild(ui::strFormat("+%d Point", points[static_cast<std::size_t>(i)]), kPointsLabelSize,
                           tag, kCentre, kCentre, kPointsLabelOffset, engine::kWhite);
    }
}

// Takes the values from indemo::BoardOf and turns them into sprites. Mode and plane are clamped
// because they index a table and pick a frame name; without records the best stage is -1.
void MainIndemo::buildBoard() {
    const auto mode =
        static_cast<std::size_t>(std::clamp(game::difficultyMode, 0, storage::kRecordModeCount - 1));
    const std::int32_t record = storage::recoInfo ? storage::recoInfo->modeStage[mode] : -1;
    const indemo::Board board = indemo::BoardOf(game::difficultyStart, game::difficultyStage, record);
    const int plane =
        storage::userInfo ? std::clamp(storage::userInfo->planeInGame, 0, storage::kPlaneCount - 1) : 0;

    // The icons, marks and the plane are drawn on the first stage's plate and holder.
    const engine::Vec2 firstPlate = CentreOf("ind_mb_00");
    const engine::Vec2 firstHolder = CentreOf("ind_mb_plane00");
    for (int c = 0; c < indemo::kStagesPerLoop; ++c) {
        const indemo::BoardPlate& plate = board.plates[static_cast<std::size_t>(c)];
        const auto column = static_cast<std::int8_t>(c);
        const char* plateName = ui::strFormat("ind_mb_%d%d", plate.ahead ? 1 : 0, c);
        // Artwork made for the first plate is reused by moving it by the distance between plate
        // centres: with plate 0 at (100, 200) and plate 3 at (400, 200), the shift is (300, 0).
        // Frames drawn for their own column get no shift.
        const engine::Vec2 shift = CentreOf(plateName) - firstPlate;
        addPivoted(plateName, kPlateZ, Tag::kPlate, {0, 0});
        // Eight plates have seven gaps, so the last column gets no arrow.
        if (c < indemo::kStagesPerLoop - 1)
            addPivoted(ui::strKind("ind_mb_arrow00", column), kPlateZ, Tag::kArrow, {0, 0});

        const auto kind = static_cast<std::int8_t>(plate.reward.kind);
        if (engine::Sprite* icon =
                addPivoted(ui::strKind("ind_mb_reward0", kind), kOnPlateZ, Tag::kOnPlate, shift)) {
            addLabelTTFOnSprite(ui::intToComma(plate.reward.amount), kAmountLabelSize, icon, kCentre, kCentre,
                                kAmountLabelOffset, engine::kWhite, kAmountOutline);
        }
        // Only rewards other than points are lit from behind.
        if (plate.reward.kind != RewardKind::kPoints) {
            m_nextTag = Tag::kLight;
            addLight(ui::strKind("ind_mb_shine0", column), kLightZ);
        }
        addPivoted(ui::strKind("ind_mb_title1", static_cast<std::int8_t>(c + 1)), kOnPlateZ, Tag::kOnPlate,
                   {0, 0});
        if (plate.best) addPivoted("ind_mb_best", kOnPlateZ, Tag::kOnPlate, shift);
        if (plate.cleared) addPivoted("ind_mb_clear", kOnPlateZ, Tag::kOnPlate, shift);

        const char* holderName = ui::strKind("ind_mb_plane00", column);
        addPivoted(holderName, kOnPlateZ, Tag::kPlaneHolder, {0, 0});
        // The rest of the loop body draws the plane, which stands on the current plate alone.
        if (!plate.current) continue;
        const engine::Vec2 holderShift = CentreOf(holderName) - firstHolder;
        engine::Sprite* picture = addPivoted(ui::strFormat("ind_mb_air%d%d", c == kTurnColumn ? 1 : 0, plane),
                                             kPlaneZ, Tag::kPlane, holderShift);
        if (!picture) continue;
        // Mirrors in place, since addPivoted has put the anchor at the plane's centre.
        if (c > kTurnColumn) picture->setScaleX(-1);
        // The angles are absolute, so after a first swing from upright the plane rocks between 7
        // and -7 degrees without drifting.
        picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::EaseInOut(engine::RotateTo::create(kRockSeconds, kRockDegrees), kShineEaseRate),
             engine::EaseInOut(engine::RotateTo::create(kRockSeconds, -kRockDegrees), kShineEaseRate)})));
    }

    m_nextTag = Tag::kRewardClear;
    addChildCenter("ind_reward_clear", kBannerZ, {0, 0});
    m_nextTag = Tag::kReward;
    // Kept for update, which adds the shine only if this tag is set.
    m_rewardTag = addChildCenter(ui::strKind("ind_reward0", static_cast<std::int8_t>(board.reward.kind)),
                                 kPlateZ, {0, 0});
    addLabelTTFOnChild(ui::strFormat("+%d", board.reward.amount), kRewardLabelSize, m_rewardTag, kCentre,
                       kCentre, kRewardLabelOffset, engine::kWhite, kRewardOutline);
}

// Must wait until the fade is over: update sets the opacity of all children on every frame and
// would overwrite the shine's own pulse. It lies one level below the reward plate.
void MainIndemo::addRewardShine() {
    CVDNGrp::DemoDiplaySave();
    engine::Sprite* shine = addPivoted("ind_reward_shine", kPlateZ - 1, 0, {0, 0});
    CVDNGrp::DemoDiplayRestore();
    if (!shine) return;
    shine->setOpacity(0);
    // Two endless actions run side by side, one turning and one pulsing. The first pulse rises
    // from 0 to 255; later ones move between 120 and 255.
    shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(kShineTurnSeconds, 360)));
    shine->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseInOut(engine::FadeTo::create(kShinePulseSeconds, kShineHigh), kShineEaseRate),
         engine::EaseInOut(engine::FadeTo::create(kShinePulseSeconds, kShineLow), kShineEaseRate)})));
}

// The step is cut to a whole number, so a frame of 1/60 second adds 8, not 8.5, and the fade takes
// 32 such frames.
void MainIndemo::update(float dt) {
    m_fade += static_cast<std::int32_t>(std::trunc(dt * kFadePerSecond));
    if (m_fade < kOpaque) {
        childOpacity(this, static_cast<std::uint8_t>(std::max(m_fade, 0)));
        return;
    }
    // Sets full opacity exactly, whatever the last step overshot, and then stops the updates so
    // that the shine is added only once.
    m_fade = kOpaque;
    childOpacity(this, kOpaque);
    if (game::multiMode == 0 && m_rewardTag != 0) addRewardShine();
    unscheduleUpdate();
}

engine::RefPtr<MainSubmenu> MainSubmenu::create() {
    auto layer = engine::MakeRef<MainSubmenu>();
    if (!layer->init()) return nullptr;
    return layer;
}

// Adds no nodes of its own, only the menu scale. Failure of the base init makes create return
// null.
bool MainSubmenu::init() {
    if (!MenuScene::init(ui::SceneId::kInGameSubmenu, false)) return false;
    setScale(CVDNGrp::fMenuScaleX, CVDNGrp::fMenuScaleY);
    return true;
}

}  // namespace app
