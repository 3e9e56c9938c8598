// The emote box: four faces the local player sends to the others, shown on the local bar as well.
#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "game/multi.h"
#include "scenes/menu_mul_res.h"
#include "scenes/menu_mul_res/parts.h"
#include "services/multi/seats.h"
#include "services/multi_state.h"
#include "services/native_utils.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace scenes {

using namespace mulres;

namespace {

constexpr float kBoxFadeSeconds = 0.2f;
constexpr float kBoxOpenSeconds = 3;
constexpr engine::Rect kNoExtraHit{};

}  // namespace

// Builds the box and its four faces, then hides them at once; showEmoticonBox relies on the tags
// stored here.
void MenuMulRes::initEmoticonBox() {
    m_emoticonOpen = false;
    m_emoticonBoxTag = addChildMove("mmulres_emo_box", Z::kEmoticonBox, {0, 0});
    for (int k = 0; k < kEmoteCount; ++k) {
        // The buttons' tags follow one another: a pressed button's index is its tag's distance from the
        // first.
        const int tag =
            addButtonCenter(ui::strKind("mmulres_emo_btn0", static_cast<std::int8_t>(k)), Z::kEmoticonFace,
                            nullptr, ui::Handler(&MenuMulRes::onEmoticonBox_B), kNoExtraHit);
        if (k == 0) m_firstEmoticonTag = tag;
        const engine::Sprite* slot = buttonOf(tag);
        // Positions on screen are already scaled by the menu rate; dividing by it gives the design
        // units the animation is placed in. Without a slot the origin is used.
        const engine::Vec2 onCanvas = slot ? slot->position() * (1 / ui::CVDNGrp::fMenuRate) : engine::Vec2{};
        addAnimation(ui::strFormat("mmulres_emo%d_", k), kEmoteFirstFrame, kEmoteLastFrame,
                     ui::AnimationType::kForever, onCanvas, kEmoteFrameSeconds, tag, kEmoteFaceTag + k);
    }
    showEmoticonBox(false, true);
}

// The faces switch at once in either case; only the box itself fades when the change is not
// instant.
void MenuMulRes::showEmoticonBox(bool open, bool instant) {
    m_emoticonOpen = open;
    for (int k = 0; k < kEmoteCount; ++k) {
        const int tag = m_firstEmoticonTag + k;
        if (engine::Node* holder = childByTag(tag)) {
            holder->setVisible(open);
            if (engine::Node* face = holder->childByTag(kEmoteFaceTag + k)) face->setVisible(open);
        }
        // The slots stay invisible: the faces are what shows.
        if (ui::SpriteButton* slot = buttonOf(tag)) slot->setOpacity(0);
    }
    // The pending close must go too, or it would hit a box opened again. Opened at 0 seconds,
    // closed at 1 and reopened at 2, the box would shut at 3 instead of 5.
    if (!open) stopActionByTag(kEmoticonCloseActionTag);
    engine::Node* box = childByTag(m_emoticonBoxTag);
    if (!box) return;
    if (instant) {
        box->setVisible(open);
    } else if (open) {
        fadeIn(m_emoticonBoxTag, kBoxFadeSeconds);
    } else {
        fadeOut(m_emoticonBoxTag, kBoxFadeSeconds, ui::FadeOutMode::kHide);
    }
}

void MenuMulRes::onEmoticon_B(ui::SpriteButton*) {
    if (m_emoticonOpen) {
        showEmoticonBox(false, false);
        return;
    }
    // A second press closes the box early; otherwise the tagged action below closes it after three
    // seconds.
    showEmoticonBox(true, false);
    engine::RefPtr<engine::Action> close =
        engine::Sequence::create({engine::DelayTime::create(kBoxOpenSeconds),
                                  engine::CallFunc::create(this, &MenuMulRes::callEmoticon)});
    close->setTag(kEmoticonCloseActionTag);
    runAction(close);
}

void MenuMulRes::onEmoticonBox_B(ui::SpriteButton* button) {
    const int k = pushButton(m_firstEmoticonTag, button);
    if (k >= 0 && k < kEmoteCount) {
        // Stored from 1 because 0 means no emote: the second face (k = 1) gives 2. multiIcon is
        // what sendLocalEmote looks at, and the local seat's entry lets showEmotes play it on the
        // own bar.
        services::multiIcon = k + 1;
        storage::multiHero[services::multi::kLocalSeat].emote = k + 1;
    }
    // Closes on an index out of range too, but then nothing is chosen.
    showEmoticonBox(false, false);
}

void MenuMulRes::callEmoticon() { showEmoticonBox(false, false); }

void MenuMulRes::sendLocalEmote() {
    if (services::multiIcon <= 0) return;
    services::NativeUtils::multiSendAlive();
    // Cleared only after the send, which gets no argument; clearing also keeps the same emote from
    // being sent again on the next call.
    services::multiIcon = 0;
    game::multiAlive = 0;
}

}  // namespace scenes
