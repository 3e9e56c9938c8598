// The head-up display in a multiplayer game: the participants' side bars with flag, boost mark, place and
// name, sorted by score as the game runs; the best score; the emote box and the emotes shown on the bars.
#include <algorithm>

#include "app/hud/parts.h"
#include "app/main_inplay.h"
#include "app/main_scene.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/sprite_frame_cache.h"
#include "game/player.h"
#include "services/multi_state.h"
#include "ui/format/ranks.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace app {

namespace {

using ui::CVDNGrp;

constexpr int kBarZ = 2;
constexpr int kFlagZ = 1;
constexpr float kFlagScale = 0.5f;
constexpr float kLabelSize = 18;
// The flag's edges lie at -1 and 1 on this scale, so the place number starts 0.8 half-widths left
// of the flag and the name just past its right edge.
constexpr float kPlaceShift = -1.8f;  // flag half-widths from the flag's centre
constexpr float kNameShift = 1.1f;
constexpr int kLeftMiddle = ui::Align::kLeft | ui::Align::kMiddle;
constexpr std::int32_t kBoostFlies = 0x1;
// The stand-in flag of a country without a picture.
constexpr std::int32_t kUnknownCountry = 0x6E6F6E;

constexpr float kRowPitch = 30;
constexpr float kSortSeconds = 0.5f;
constexpr int kSortActionTag = 1000;
constexpr engine::Color3 kLocalColour{255, 253, 58};

constexpr int kEmoteCount = 4;
constexpr int kEmoteFirstFrame = -1;
constexpr int kEmoteLastFrame = 1;
constexpr float kEmoteFrameSeconds = 0.3333f;
constexpr int kEmoteBoxZ = 6;
constexpr float kEmoteBoxSeconds = 0.2f;
constexpr float kEmoteBoxOpenSeconds = 3;
constexpr int kEmoteCloseActionTag = 1001;
constexpr engine::Rect kNoExtraHit{};

engine::RefPtr<engine::Sprite> FlagOf(std::int32_t country) {
    auto flag = engine::Sprite::create(ui::strFlagPng(country));
    return flag ? flag : engine::Sprite::create(ui::strFlagPng(kUnknownCountry));
}

}  // namespace

// Makes one bar for each seat taken, with seat 0, the local player, getting a frame of its own.
// The rows and real places are not set here: labels start at 0 and sortSideBar moves and fills the
// bars.
void MainInplay::buildMultiBars() {
    // Counts bars, not seats. If only seats 0 and 2 are taken, their bars get the first and second
    // side bar tags, so a bar must be found through its seat's barTag.
    int display = 0;
    for (std::size_t seat = 0; seat < storage::multiHero.size(); ++seat) {
        const storage::MultiHeroRecord& hero = storage::multiHero[seat];
        Seat& shown = m_seats[seat];
        // A negative rank means an empty seat. The reset comes before that test, so the seat's
        // barTag is left at its default and sortSideBar can skip it.
        shown = {};
        if (hero.rank < 0) continue;
        shown.barTag =
            addFrame(Tag::kFirstSideBar + display, ui::strKind("in_side0", seat == 0 ? 0 : 1), kBarZ);
        ++display;
        engine::Node* bar = childByTag(shown.barTag);
        engine::Sprite* content = hud::ContentOf(*this, shown.barTag);
        if (!bar || !content) continue;
        // Kept as the top row's position, from which sortSideBar measures the other rows.
        shown.home = bar->position();

        // The flag spot's frame only tells where the flag goes.
        auto spot = engine::Sprite::createWithSpriteFrameName("in_side_flag");
        const engine::Rect place = spot ? ui::FrameLayout(*spot) : engine::Rect{};
        const engine::Vec2 centre{place.origin.x + place.size.width / 2,
                                  place.origin.y + place.size.height / 2};
        const float halfWidth = place.size.width / 2;
        if (auto flag = FlagOf(hero.country)) {
            // The flag is a picture file of its own rather than a sheet frame, so it is scaled by
            // the menu rate here.
            flag->setScale(CVDNGrp::fMenuRate * kFlagScale);
            flag->setPosition(centre);
            content->addChild(flag, kFlagZ);
        }
        if ((hero.boost & kBoostFlies) != 0) hud::AddOverlay(bar, "in_side_booster", 1, 0);

        // The labels are placed from the bar's lower-left corner (place code 0), in design units.
        const engine::Vec2 corner = ui::FrameLayout(*content).origin;
        const auto at = [&](float shift) {
            // Turns a shift in flag half-widths into design units from the corner. With the centre
            // at x 100, half-width 20, corner 10 and menu rate 2, the place label's -1.8 gives
            // (100 - 36 - 10) / 2 = 27.
            return engine::Vec2{(centre.x + shift * halfWidth - corner.x) / CVDNGrp::fMenuRate,
                                (centre.y - corner.y) / CVDNGrp::fMenuRate};
        };
        shown.placeLabelTag =
            addLabelTTFOnSprite("0", kLabelSize, content, 0, kLeftMiddle, at(kPlaceShift), engine::kWhite);
        shown.nameLabelTag = addLabelTTFOnSprite(hero.name, kLabelSize, content, 0, kLeftMiddle,
                                                 at(kNameShift), engine::kWhite);
    }
}

// Brings bars, place numbers, ship badges, emotes and the best score into line with the records.
// Apart from the emotes it changes nodes only where a value differs from the one last shown, so it
// can be called repeatedly without restarting the slides.
void MainInplay::sortSideBar() {
    // Runs first, because the loop below relies on the ranks in the records.
    ui::sortScore();
    MainScene* scene = RunningMainScene();
    // The local score comes straight from the running player, so seat 0's record is passed over in
    // the comparison. A live score of 1200 against records of 900 and 1500 gives 1500.
    std::int32_t best = game::Player1 ? game::Player1->score : 0;
    for (std::size_t seat = 0; seat < storage::multiHero.size(); ++seat) {
        storage::MultiHeroRecord& hero = storage::multiHero[seat];
        Seat& shown = m_seats[seat];
        if (hero.rank < 0 || shown.barTag == 0) continue;
        if (seat != 0) best = std::max(best, hero.score);
        engine::Node* bar = childByTag(shown.barTag);
        engine::Sprite* content = hud::ContentOf(*this, shown.barTag);
        // The two values have separate uses: the rank picks the bar's row, the place is the number
        // written on it and on the ship's badge, counted from 0 and shown from 1.
        const std::int32_t rank = hero.scoreRank;
        const std::int32_t place = hero.scoreAbove;
        if (bar && content && (rank != shown.shownRank || place != shown.shownPlace)) {
            // A slide still under way is stopped, or two moves would pull the bar to different
            // rows.
            bar->stopActionByTag(kSortActionTag);
            const engine::Vec2 to{bar->position().x,
                                  shown.home.y - kRowPitch * CVDNGrp::fMenuRate * static_cast<float>(rank)};
            engine::RefPtr<engine::Action> move =
                engine::EaseBackInOut(engine::MoveTo::create(kSortSeconds, to));
            move->setTag(kSortActionTag);
            bar->runAction(move);
            editLabelOnSprite(ui::intToStr(place + 1), content, shown.placeLabelTag, true);
            const engine::Color3 colour = seat == 0 ? kLocalColour : engine::kWhite;
            for (const int label : {shown.placeLabelTag, shown.nameLabelTag}) {
                if (engine::Node* wrapper = content->childByTag(label)) {
                    // A label is a wrapper node with the text as its child, and the colour has to
                    // be set on the text.
                    if (engine::Node* text = wrapper->childByTag(ui::kLabelTag)) text->setColor(colour);
                }
            }
            if (place != shown.shownPlace && scene) {
                // The badge is the child with tag 2 of the seat's ship marker. Seat 3 in place 2
                // gets in_tail1_3, and the local player in the lead gets in_tail0_1.
                auto* marker = scene->markers[seat];
                auto* badge = marker ? dynamic_cast<engine::Sprite*>(marker->childByTag(2)) : nullptr;
                if (badge) {
                    badge->setSpriteFrame(engine::SpriteFrameCache::instance().findSpriteFrame(
                        ui::strFormat("in_tail%d_%d", seat != 0 ? 1 : 0, place + 1)));
                }
            }
            // Recorded only after the bar was updated; if the bar or its content was not found,
            // the difference remains and the next call tries again.
            shown.shownRank = rank;
            shown.shownPlace = place;
        }
        if (hero.emote >= 1 && hero.emote <= kEmoteCount && bar) {
            // A new emote replaces one still playing on the same bar.
            bar->removeChildByTag(SideBarPart::kEmote);
            // The emote's canvas lies on the bar's canvas.
            const engine::Vec2 onCanvas =
                content ? content->position() * (1 / CVDNGrp::fMenuRate) : engine::Vec2{};
            CVDNGrp::GameDiplaySave();
            addAnimation(ui::strFormat("in_side%d_", hero.emote - 1), kEmoteFirstFrame, kEmoteLastFrame,
                         ui::AnimationType::kFiveTimesRemoved, onCanvas, kEmoteFrameSeconds, shown.barTag,
                         SideBarPart::kEmote);
            CVDNGrp::GameDiplayRestore();
        }
        // The request is used up once handled, also when its number is out of range, so an emote
        // starts once and not on every call.
        hero.emote = 0;
    }
    if (best != m_shownBest) {
        m_shownBest = best;
        editLabelOnButton(ui::intToComma(best), Tag::kBestPlate, m_bestLabelTag, true);
    }
}

// Builds the box with four buttons and a looping face on each, then hides it at once without a
// fade. init calls this within its own display save and restore.
void MainInplay::initEmoticonBox() {
    m_nextTag = Tag::kEmoteBox;
    addChildMove("in_emo_box", kEmoteBoxZ, {0, 0});
    for (int k = 0; k < kEmoteCount; ++k) {
        const int tag = Tag::kFirstEmoteButton + k;
        m_nextTag = tag;
        addButtonCenter(ui::strKind("in_emo_btn0", static_cast<std::int8_t>(k)), kEmoteBoxZ + 1,
                        ui::Handler(&MainInplay::onEmoticonBox_B), nullptr, kNoExtraHit);
        const engine::Sprite* slot = hud::ContentOf(*this, tag);
        // The slot's position is divided by the menu rate to get the design units addAnimation
        // expects.
        const engine::Vec2 onCanvas = slot ? slot->position() * (1 / CVDNGrp::fMenuRate) : engine::Vec2{};
        addAnimation(ui::strFormat("in_emo%d_", k), kEmoteFirstFrame, kEmoteLastFrame,
                     ui::AnimationType::kForever, onCanvas, kEmoteFrameSeconds, tag, SideBarPart::kEmote + k);
    }
    m_emoteBoxOpen = false;
    showEmoticonBox(false, true);
}

void MainInplay::onEmoticon_B(ui::SpriteButton*) {
    if (m_emoteBoxOpen) {
        showEmoticonBox(false, false);
        return;
    }
    showEmoticonBox(true, false);
    // An open box closes by itself after 3 seconds. The action carries a tag so that
    // showEmoticonBox can cancel it.
    engine::RefPtr<engine::Action> close =
        engine::Sequence::create({engine::DelayTime::create(kEmoteBoxOpenSeconds),
                                  engine::CallFunc::create(this, &MainInplay::callEmoticon)});
    close->setTag(kEmoteCloseActionTag);
    runAction(close);
}

void MainInplay::onEmoticonBox_B(ui::SpriteButton* button) {
    // The index counts from the first emote button. It is checked because the value is stored in
    // the record and sent on.
    const int k = pushButton(Tag::kFirstEmoteButton, button);
    if (k >= 0 && k < kEmoteCount) {
        // Emotes are numbered from 1, as 0 means none: the third button, k = 2, stores 3. The copy
        // in seat 0's record makes the player's own bar show it at the next sortSideBar.
        services::multiIcon = k + 1;
        storage::multiHero[0].emote = k + 1;
    }
    showEmoticonBox(false, false);
}

void MainInplay::callEmoticon() { showEmoticonBox(false, false); }

// Switches faces and buttons immediately while the box behind them fades, unless the change is
// instant. The open flag is set even when the box node is missing, since onEmoticon_B toggles by
// it.
void MainInplay::showEmoticonBox(bool show, bool instant) {
    m_emoteBoxOpen = show;
    for (int k = 0; k < kEmoteCount; ++k) {
        const int tag = Tag::kFirstEmoteButton + k;
        if (engine::Node* holder = childByTag(tag)) {
            holder->setVisible(show);
            if (engine::Node* face = holder->childByTag(SideBarPart::kEmote + k)) face->setVisible(show);
        }
        // The slots stay invisible: the faces are what shows.
        if (ui::SpriteButton* slot = buttonOf(tag)) slot->setOpacity(0);
    }
    // Without this, a box opened at 0 seconds, closed by hand at 2 and reopened at 2.5 would be
    // shut at 3 by the first opening's timer.
    if (!show) stopActionByTag(kEmoteCloseActionTag);
    engine::Node* box = childByTag(Tag::kEmoteBox);
    if (!box) return;
    if (instant) {
        box->setVisible(show);
    } else if (show) {
        fadeIn(Tag::kEmoteBox, kEmoteBoxSeconds);
    } else {
        // Hides the box after the fade instead of removing it, so that the next opening can fade
        // the same node in.
        fadeOut(Tag::kEmoteBox, kEmoteBoxSeconds, ui::FadeOutMode::kHide);
    }
}

}  // namespace app
