// The participants' bars: built once for the participants of the game, moved to their positions by score
// as scores arrive, unlocked as each participant finishes, dimmed and sent to the bottom when one leaves,
// and given their medals and emotes.
#include <algorithm>

#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "game/multi.h"
#include "scenes/menu_mul_res.h"
#include "scenes/menu_mul_res/parts.h"
#include "services/multi/seats.h"
#include "ui/format/ranks.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace scenes {

using namespace mulres;

namespace {

using ui::CVDNGrp;

// In design units; moveBar scales it, so position 2 lies 220 units below the top row.
constexpr float kRowPitch = 110;
constexpr float kSortSeconds = 0.7f;

constexpr float kBarTextSize = 24;
constexpr engine::Vec2 kBarScoreOffset{118, -12};
constexpr engine::Vec2 kBarPointOffset{259, -12};
constexpr float kBarNameSize = 18;
constexpr engine::Size kBarNameBox{124, 27};

// The waiting mark turns about the plane of a participant still flying.
constexpr engine::Vec2 kWaitingOffset{-211, 15};
constexpr float kWaitingTurnSeconds = 2.4f;
// A whole turn, so the endless repeat joins without a jump.
constexpr float kWaitingTurn = -360;
constexpr const char* kWaitingText = "Waiting";
constexpr float kWaitingTextSize = 20;
constexpr engine::Vec2 kWaitingTextOffset{0, -15};
constexpr float kWaitingTextStroke = 4;

// The stand-in flag of a country without a picture.
constexpr std::int32_t kUnknownCountry = 0x6E6F6E;

// A medal waits above its place and drops onto the bar, one bar after another.
constexpr float kMedalLift = 24;
constexpr float kMedalStepSeconds = 0.3f;
constexpr float kMedalDropSeconds = 0.4f;

// A sprite of the design canvas on a bar's holder, lying where the bar's own sprite lies.
template <class Picture = engine::Sprite>
Picture* AddOnBar(engine::Node& holder, const engine::Sprite& plate, std::string_view frame, int z, int tag) {
    auto picture = Picture::createWithSpriteFrameName(frame);
    if (!picture) return nullptr;
    picture->setAnchorPoint(plate.anchorPoint());
    picture->setPosition(plate.position());
    holder.addChild(picture, z, tag);
    // The holder keeps the picture alive from here on; the plain pointer is good only while it
    // stays a child.
    return picture.get();
}

// The holder's point of the middle of what `frame` draws on the bar's canvas.
engine::Vec2 MiddleOnBar(const engine::Sprite& plate, std::string_view frame) {
    // This sprite is only measured and never added to the bar.
    auto spot = engine::Sprite::createWithSpriteFrameName(frame);
    if (!spot) return plate.position();
    const engine::Rect layout = ui::FrameLayout(*spot);
    // Position minus anchor is the corner of the plate's canvas; the drawn part's origin and half
    // its size lead to its middle. With position (100, 50), anchor (40, 20) and a drawn part at
    // (10, 5) sized 20 by 10, the result is (80, 40).
    return plate.position() - plate.anchorPointInPoints() + layout.origin +
           engine::Vec2{layout.size.width / 2, layout.size.height / 2};
}

engine::RefPtr<ui::SpriteButton> FlagOf(std::int32_t country) {
    auto flag = ui::SpriteButton::create(ui::strFlagPng(country));
    return flag ? flag : ui::SpriteButton::create(ui::strFlagPng(kUnknownCountry));
}

ui::SpriteButton* PartOf(const engine::Node* holder, int part) {
    // Null stands for a missing holder, a missing part and a part that is no button alike, so one
    // test at the caller covers them.
    return holder ? dynamic_cast<ui::SpriteButton*>(holder->childByTag(part)) : nullptr;
}

// The participant a bar was built for, while it is still in its seat.
const storage::MultiHeroRecord* StillSeated(const MenuMulRes::Bar& bar) {
    // A seat of −1, the default, would index outside the array: only bars below m_barCount may be
    // passed.
    const storage::MultiHeroRecord& hero = storage::multiHero[static_cast<std::size_t>(bar.seat)];
    return services::multi::Seated(hero) && hero.id == bar.id ? &hero : nullptr;
}

}  // namespace

// Bars are filled in seat order, so a bar's index is neither its seat nor its place: with seats 0,
// 2 and 3 taken, bar 1 belongs to seat 2.
void MenuMulRes::drawBars() {
    ui::sortScore();
    // The upper bound keeps the loop inside m_bars; a count of zero or less still allows one bar.
    const int wanted = std::clamp<std::int32_t>(game::multiCount, 1, kResultBarCount);
    m_barCount = 0;
    for (int seat = 0; seat < storage::kMultiParticipantCount && m_barCount < wanted; ++seat) {
        const storage::MultiHeroRecord& hero = storage::multiHero[static_cast<std::size_t>(seat)];
        if (!services::multi::Seated(hero)) continue;
        Bar& bar = m_bars[static_cast<std::size_t>(m_barCount)];
        // The reset puts position and place back to −1, which moveBar's clamped position never
        // equals, so the first sort is sure to place the bar.
        bar = {};
        bar.seat = seat;
        bar.id = hero.id;
        bar.tag = addChildMove("mmulres_rank_frame", Z::kBar + m_barCount, {0, 0});
        drawBar(bar);
        ++m_barCount;
    }
}

void MenuMulRes::drawBar(Bar& bar) {
    const storage::MultiHeroRecord& hero = storage::multiHero[static_cast<std::size_t>(bar.seat)];
    engine::Node* holder = childByTag(bar.tag);
    engine::Sprite* plate = ContentOf(*this, bar.tag);
    if (!holder || !plate) return;
    // Must be read before the bar is first moved, because moveBar measures each row from it.
    bar.base = holder->position();
    // Score and finish are remembered as drawn; sortRankBar compares against them to find what
    // changed.
    bar.score = hero.score;
    bar.done = hero.done;

    // The plane and its Waiting text lie over the waiting ring and the boost mark.
    ui::SpriteButton* plane = AddOnBar<ui::SpriteButton>(
        *holder, *plate, ui::strKind("mmulres_rank_air000", PlaneDigit(hero.plane)), kPlaneZ,
        BarPart::kPlane);
    ui::SpriteButton* flag = nullptr;
    if (auto picture = FlagOf(hero.country)) {
        picture->setScale(CVDNGrp::fMenuRate);
        picture->setPosition(MiddleOnBar(*plate, "mmulres_rank_flag"));
        holder->addChild(picture, 0, BarPart::kFlag);
        flag = picture.get();
    }
    if ((hero.boost & kBoostFlies) != 0)
        AddOnBar(*holder, *plate, "mmulres_rank_booster", kOverlayZ, BarPart::kBooster);
    if (bar.seat == services::multi::kLocalSeat) {
        if (engine::Sprite* name = AddOnBar(*holder, *plate, "mmulres_rank_id", kOverlayZ, BarPart::kName))
            addLabelSYSOnSprite(hero.name, kBarNameSize, name, kCentre, kCentre, {0, 0}, kNameColour, 0,
                                kBlack, kBarNameBox.width, kBarNameBox.height);
    }
    bar.scoreLabelTag = addLabelTTFOnSprite(ui::intToComma(hero.score), kBarTextSize, holder, kCentre,
                                            kRightMiddle, kBarScoreOffset, kWhite);
    bar.pointLabelTag =
        addLabelTTFOnSprite(ui::strFormat(kPointFormat, PlacePoints(hero.scoreAbove)), kBarTextSize, holder,
                            kCentre, kRightMiddle, kBarPointOffset, kWhite);
    // Someone who has already finished gets no waiting mark. Since bar.done holds that value too,
    // sortRankBar sees no change and does not call markDone.
    if (hero.done != 0) return;

    // The bare node does the turning and the ring is its child, so removing the one tagged node
    // ends both.
    auto mark = engine::Node::create();
    mark->setPosition(kWaitingOffset * CVDNGrp::fMenuRate);
    if (auto ring = engine::Sprite::createWithSpriteFrameName("mmulres_rank_loading")) mark->addChild(ring);
    mark->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kWaitingTurnSeconds, kWaitingTurn)));
    holder->addChild(mark, kOverlayZ, BarPart::kWaiting);
    // The text hangs on the plane, which is why markDone and markLeft clear the plane's children.
    if (plane) {
        addLabelTTFOnSprite(kWaitingText, kWaitingTextSize, plane, kCentre, kCentre, kWaitingTextOffset,
                            kWhite, kWaitingTextStroke, kBlack);
        plane->setEnable(false);
    }
    if (flag) flag->setEnable(false);
}

void MenuMulRes::sortRankBar(bool instant) {
    ui::sortScore();
    // The participants still in the room take the positions by score; those who left follow them.
    std::int32_t seated = 0;
    // The full count is needed before any bar moves, because those who left are lined up from it.
    // With four bars and one left, seated is 3 and the left bar goes to position 3; with two left
    // they take 2 and 3 in bar order.
    for (int i = 0; i < m_barCount; ++i) seated += StillSeated(m_bars[static_cast<std::size_t>(i)]) ? 1 : 0;
    std::int32_t leftBelow = seated;
    for (int i = 0; i < m_barCount; ++i) {
        Bar& bar = m_bars[static_cast<std::size_t>(i)];
        const storage::MultiHeroRecord* hero = StillSeated(bar);
        if (!hero) {
            // Marked before the move: moveBar leaves the points label alone once bar.left is set.
            // The check also makes the marking happen once.
            if (!bar.left) markLeft(bar);
            moveBar(bar, leftBelow++, bar.place, instant);
            continue;
        }
        // Position picks the row, while place picks the points and later the medal; they come from
        // separate fields and must not be swapped.
        moveBar(bar, hero->scoreRank, PlaceIndex(hero->scoreAbove), instant);
        if (hero->score != bar.score) {
            bar.score = hero->score;
            editLabelOnChild(ui::intToComma(bar.score), bar.tag, bar.scoreLabelTag, true);
        }
        if (hero->done != bar.done) {
            bar.done = hero->done;
            markDone(bar);
        }
    }
}

void MenuMulRes::moveBar(Bar& bar, std::int32_t position, std::int32_t place, bool instant) {
    position = std::clamp<std::int32_t>(position, 0, kResultBarCount - 1);
    // Without this return, each sort would restart the slide of a bar that is already on its way.
    if (position == bar.position && place == bar.place) return;
    bar.position = position;
    bar.place = place;
    engine::Node* holder = childByTag(bar.tag);
    if (!holder) return;
    // Rows are counted downwards from the base: with a base y of 600 and a rate of 1, position 2
    // lies at 380.
    const engine::Vec2 target{bar.base.x,
                              bar.base.y - kRowPitch * CVDNGrp::fMenuRate * static_cast<float>(position)};
    if (instant) {
        holder->setPosition(target);
    } else {
        // A slide still running would pull towards its old target; the new one sets out from
        // wherever the bar is now.
        holder->stopActionByTag(kMoveActionTag);
        engine::RefPtr<engine::Action> move =
            engine::EaseBackInOut(engine::MoveTo::create(kSortSeconds, target));
        move->setTag(kMoveActionTag);
        holder->runAction(move);
    }
    if (!bar.left)
        editLabelOnChild(ui::strFormat(kPointFormat, PlacePoints(place)), bar.tag, bar.pointLabelTag, true);
}

// Undoes what drawBar set up for a participant still flying: the ring, the text on the plane, and
// the disabled plane and flag.
void MenuMulRes::markDone(Bar& bar) {
    engine::Node* holder = childByTag(bar.tag);
    if (!holder) return;
    holder->removeChildByTag(BarPart::kWaiting);
    if (ui::SpriteButton* plane = PartOf(holder, BarPart::kPlane)) {
        plane->removeAllChildren();
        plane->setEnable(true);
    }
    if (ui::SpriteButton* flag = PartOf(holder, BarPart::kFlag)) flag->setEnable(true);
}

void MenuMulRes::markLeft(Bar& bar) {
    // Set before the holder is looked up, so the bar counts as left even when there is nothing to
    // redraw.
    bar.left = true;
    engine::Node* holder = childByTag(bar.tag);
    if (!holder) return;
    holder->removeChildByTag(BarPart::kWaiting);
    holder->removeChildByTag(BarPart::kEmote);
    if (ui::SpriteButton* plane = PartOf(holder, BarPart::kPlane)) {
        plane->removeAllChildren();
        plane->setEnable(false);
    }
    if (ui::SpriteButton* flag = PartOf(holder, BarPart::kFlag)) flag->setEnable(false);
    if (engine::Sprite* plate = ContentOf(*this, bar.tag)) plate->setColor(kLeftColour);
    // Its last score stays; a participant who left is paid no place.
    changeLabelOnChildVisible(bar.tag, bar.pointLabelTag, false);
}

// Needs sortRankBar to have run, since a bar's place is −1 until then and the place chooses the
// medal's picture.
void MenuMulRes::dropMedals() {
    for (int i = 0; i < m_barCount; ++i) {
        const Bar& bar = m_bars[static_cast<std::size_t>(i)];
        engine::Node* holder = childByTag(bar.tag);
        engine::Sprite* plate = ContentOf(*this, bar.tag);
        if (bar.left || !holder || !plate) continue;
        engine::Sprite* medal = AddOnBar(
            *holder, *plate, ui::strKind("mmulres_rank_medal000", static_cast<std::int8_t>(bar.place)),
            kMedalZ, BarPart::kMedal);
        if (!medal) continue;
        const float lift = kMedalLift * CVDNGrp::fMenuRate;
        // The drop moves by the same lift downwards, so the medal ends exactly on its laid-out
        // place.
        medal->setPosition(medal->position() + engine::Vec2{0, lift});
        medal->setVisible(false);
        // The medal is shown only after the delay, so it does not hover while it waits. Bar 0
        // drops after 0.3 seconds, bar 3 after 1.2: the order is that of the bars, not of the
        // places.
        medal->runAction(engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(i + 1) * kMedalStepSeconds), engine::Show::create(),
             engine::EaseBackOut(engine::MoveBy::create(kMedalDropSeconds, {0, -lift}))}));
    }
}

void MenuMulRes::showEmotes() {
    for (int i = 0; i < m_barCount; ++i) {
        const Bar& bar = m_bars[static_cast<std::size_t>(i)];
        if (bar.left) continue;
        storage::MultiHeroRecord& hero = storage::multiHero[static_cast<std::size_t>(bar.seat)];
        if (hero.emote == 0) continue;
        engine::Node* holder = childByTag(bar.tag);
        const engine::Sprite* plate = ContentOf(*this, bar.tag);
        // Emotes count from 1 and their pictures from 0, so emote 3 plays "mmulres_list_emo2_".
        if (hero.emote >= 1 && hero.emote <= kEmoteCount && holder && plate) {
            // A new emote replaces one still playing, which keeps a single child under this tag.
            holder->removeChildByTag(BarPart::kEmote);
            // The emote's canvas lies on the bar's canvas.
            addAnimation(ui::strFormat("mmulres_list_emo%d_", hero.emote - 1), kEmoteFirstFrame,
                         kEmoteLastFrame, ui::AnimationType::kFiveTimesRemoved,
                         plate->position() * (1 / CVDNGrp::fMenuRate), kEmoteFrameSeconds, bar.tag,
                         BarPart::kEmote);
        }
        // Cleared even when nothing could be drawn, so a value is handled once and not again on
        // the next call.
        hero.emote = 0;
    }
}

}  // namespace scenes
