/*
 * Builds two notices on a common frame. Each init calls openPanel first, adds its own pictures,
 * and ends with finishWithOk, which adds the button, pops the layer up and plays the sound. The
 * insignia notice draws once from the total points; the daily notice marks its stages once from
 * today's points, then rewrites its countdown on every update. The base class owns the two sheets
 * from openPanel until its destructor.
 */
#include "scenes/popup_insignia.h"

#include <array>

#include "arcade/sound.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval.h"
#include "engine/sprite.h"
#include "services/game_manager.h"
#include "storage/records.h"
#include "ui/format/ranks.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/sheets.h"

namespace scenes {
namespace {

constexpr std::array<const char*, 2> kSheets{"popup", "pmulti"};

constexpr engine::Vec2 kPanelOffset{0, -163};
constexpr engine::Size kPanelSize{484, 424};
constexpr float kPressScale = 1.05f;
constexpr int kOkZ = 401;
constexpr float kOkFadeSeconds = 0.5f;
constexpr int kPopKind = 2;
constexpr int kNoticeEffect = 112;

// The insignia: the rank picture with the insignia on it and a shine behind, and the rank-up banner that
// rises into place.
constexpr int kRankZ = 311;
constexpr int kRankUpZ = 312;
constexpr engine::Vec2 kRankUpDrop{0, 120};
constexpr float kRankUpDelay = 0.24f;
constexpr float kRankUpSeconds = 0.7f;
constexpr std::uint8_t kShineLow = 120;
constexpr std::uint8_t kShineHigh = 255;

// The daily rubies: the six stage pictures, their marks, and the count-down plate.
constexpr int kStageZ = 311;
constexpr int kTimeZ = 321;
constexpr float kTimeTextSize = 26;
constexpr int kTimePlace = ui::Align::kCentre | ui::Align::kMiddle;
constexpr engine::Vec2 kTimeTextOffset{33.5f, -5};
constexpr engine::Color3 kWhite{255, 255, 255};

// The content of a holder that addChildMove made, or the child itself.
engine::Sprite* ContentOf(engine::Node* child) {
    // A null child gives a null sprite, which PutOnGraphic ignores, so a picture that could not be
    // made costs its mark and not the popup.
    if (!child) return nullptr;
    if (auto* content = dynamic_cast<engine::Sprite*>(child->childByTag(ui::kButtonContentTag)))
        return content;
    return dynamic_cast<engine::Sprite*>(child);
}

// Puts a sprite of `frame` on `host`, the middle of its graphic on the middle of the host's graphic.
void PutOnGraphic(engine::Sprite* host, const char* frame) {
    if (!host) return;
    auto mark = engine::Sprite::createWithSpriteFrameName(frame);
    if (!mark) return;
    const engine::Rect under = ui::FrameLayout(*host);
    const engine::Rect over = ui::FrameLayout(*mark);
    mark->setAnchorPoint({0, 0});
    // With the anchor at the corner, the position is that of the mark's frame, so the offset of
    // its graphic inside the frame is subtracted. For example, a host graphic at x 10, 100 wide,
    // and a mark graphic at x 4, 20 wide, give 10 + 50 - 4 - 10 = 46; the mark's middle is then 46
    // + 4 + 10 = 60, the same as the host's.
    mark->setPosition(under.origin.x + under.size.width / 2 - over.origin.x - over.size.width / 2,
                      under.origin.y + under.size.height / 2 - over.origin.y - over.size.height / 2);
    host->addChild(mark, 1);
}

}  // namespace

// ---- What both notices share ----

PointsNotice::~PointsNotice() {
    // The flag is set after both sheets are loaded, so a notice whose base init failed unloads
    // nothing and each load here is matched by one unload.
    if (!m_sheetsHeld) return;
    for (const char* sheet : kSheets) ui::unloadPList(sheet);
}

bool PointsNotice::openPanel() {
    // Both notices open under this one scene id, the insignia notice included.
    if (!MenuScene::init(ui::SceneId::kDailyRubies, true)) return false;
    for (const char* sheet : kSheets) ui::loadPList(sheet);
    m_sheetsHeld = true;
    addPopupBackground(ui::CVDNGrp::ccpRate(kPanelOffset.x, kPanelOffset.y), kPanelSize, false, nullptr,
                       nullptr);
    return true;
}

void PointsNotice::finishWithOk() {
    // A static of SpriteButton, so the value outlives this call and is not private to the notice.
    ui::SpriteButton::m_scaleBigger = kPressScale;
    const int ok = addButtonCenter("pmulti_ok", kOkZ, ui::Handler(&MenuScene::onClose_B), nullptr);
    effectButtonVisible(ok, true, 0, kOkFadeSeconds);
    Popping(kPopKind, true);
    arcade::EffectPlay(kNoticeEffect);
}

// ---- The insignia popup ----

engine::RefPtr<PopupMultiInsignia> PopupMultiInsignia::create() {
    auto popup = engine::MakeRef<PopupMultiInsignia>();
    if (!popup->init()) return nullptr;
    return popup;
}

bool PopupMultiInsignia::init() {
    if (!openPanel()) return false;

    const int rankTag = addChildMove("pmulti_rank", kRankZ, {0, 0});
    if (engine::Sprite* rank = ContentOf(childByTag(rankTag))) {
        rank->setOpacity(0);
        const int insignia = ui::totalPointToInsignia(storage::userInfo->totalpt);
        // The number is narrowed to eight bits for strKind, so an insignia number must not exceed
        // 127.
        PutOnGraphic(rank, ui::strKind("insignia_00", static_cast<std::int8_t>(insignia)));
    }

    const int rankUpTag = addChildMove("pmulti_rank_up", kRankUpZ, {0, 0});
    if (engine::Node* banner = childByTag(rankUpTag)) {
        const engine::Vec2 drop = ui::CVDNGrp::ccpRate(kRankUpDrop.x, kRankUpDrop.y);
        // The banner starts below its place by the scaled drop, and MoveBy adds the same vector
        // back, so it ends exactly where addChildMove put it. It waits 0.24 seconds and moves for
        // 0.7, arriving after 0.94; the back easing overshoots a little at both ends.
        banner->setPosition(banner->position() - drop);
        banner->runAction(
            engine::Sequence::create({engine::DelayTime::create(kRankUpDelay),
                                      engine::EaseBackInOut(engine::MoveBy::create(kRankUpSeconds, drop))}));
    }
    addShine(rankTag, "pmulti_shine", kShineLow, kShineHigh);

    finishWithOk();
    return true;
}

// ---- The daily rubies popup ----

engine::RefPtr<PopupMultiRuby> PopupMultiRuby::create() {
    auto popup = engine::MakeRef<PopupMultiRuby>();
    if (!popup->init()) return nullptr;
    return popup;
}

bool PopupMultiRuby::init() {
    if (!openPanel()) return false;

    // This number serves both as the count of paid stages and as the index of the next one. With
    // 2, stages 0 and 1 get the paid mark, stage 2 the next mark and the rest none. Once it equals
    // the stage count, no stage is marked as next.
    const int reached = ui::todayPointToRuby(storage::userInfo->todaypt);
    for (int stage = 0; stage < ui::kGaugeStageCount; ++stage) {
        const int tag = addChildMove(ui::strKind("pmulti_ruby0", static_cast<std::int8_t>(stage)),
                                     kStageZ + stage, {0, 0});
        engine::Sprite* picture = ContentOf(childByTag(tag));
        if (stage < reached) {
            PutOnGraphic(picture, "pmulti_ruby_get");
        } else if (stage == reached) {
            PutOnGraphic(picture, "pmulti_ruby_next");
        }
    }

    // Both tags must be stored before the updates begin, because update finds the label through
    // them.
    timeTag = addChildCenter("pmulti_time", kTimeZ, {0, 0});
    auto* plate = dynamic_cast<engine::Sprite*>(childByTag(timeTag));
    timeLabelTag = addLabelTTFOnSprite(ui::intToTime(services::GameManager::getInstance()->getRemainClock()),
                                       kTimeTextSize, plate, kTimePlace, kTimePlace, kTimeTextOffset, kWhite);
    scheduleUpdate();

    finishWithOk();
    return true;
}

void PopupMultiRuby::update(float dt) {
    MenuScene::update(dt);
    // The time is read from the game manager's clock on each call and not counted down with dt, so
    // slow or missed frames cannot make it drift.
    editLabelOnChild(ui::intToTime(services::GameManager::getInstance()->getRemainClock()), timeTag,
                     timeLabelTag, true);
}

}  // namespace scenes
