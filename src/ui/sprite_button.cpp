/*
 * Turns touch events into press animations, sounds and handler calls for one sprite, branching on
 * the behaviour and anchor bits of its kind word. Animations run on the parent node, the holder,
 * under fixed tags, so a new phase can find and stop the previous one, while the refusal timer
 * runs on the button itself. A release plays the sound, calls the first handler at once and
 * usually queues the second as an action on the holder. Radio buttons instead switch their
 * siblings and call the second handler directly.
 */
#include "ui/sprite_button.h"

#include <vector>

#include "arcade/sound.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/shader_cache.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace ui {
namespace {

using engine::RefPtr;

constexpr float kEaseRate = 2;
constexpr float kPressSeconds = 0.2f;          // grow on a press, shrink when the touch leaves
constexpr float kReleaseGrowSeconds = 0.1f;    // the grow of a release
constexpr float kReleaseShrinkSeconds = 0.2f;  // and the spring back after it
constexpr float kActivateDelaySeconds = 0.3f;  // picture and image kinds: release to second handler
constexpr float kCreatedRefusalSeconds = 0.3f;
// Longer than both the 0.1 + 0.2 s grow and spring and the 0.3 s activation delay, so hitTest()
// turns touches down until the second handler is due to have run. A new press before that could
// reach bigger(), which stops the very action that carries the call.
constexpr float kReleasedRefusalSeconds = 0.4f;
// The button's own action that ends a refusal of hits.
constexpr int kRefusalActionTag = 1010;

RefPtr<engine::FiniteTimeAction> Eased(RefPtr<engine::IntervalAction> action) {
    return engine::EaseInOut(std::move(action), kEaseRate);
}

RefPtr<engine::FiniteTimeAction> ScaleTo(float seconds, float scale) {
    return Eased(engine::ScaleTo::create(seconds, scale));
}

// Scale and rotation are eased separately and run side by side, so both end after the same
// `seconds`.
RefPtr<engine::FiniteTimeAction> ScaleAndTurn(float seconds, float scale, float degrees) {
    return engine::Spawn::create(
        {ScaleTo(seconds, scale), Eased(engine::RotateTo::create(seconds, degrees))});
}

// Sets the tag on the action itself and hands it back, so it can be tagged inside the runAction()
// call; stopActionByTag() and actionByTag() find it by that tag later.
RefPtr<engine::Action> Tagged(RefPtr<engine::Action> action, int tag) {
    action->setTag(tag);
    return action;
}

// Clears all three holder animations before a release starts its own, since two of them running
// together would both write the holder's scale.
void StopPressActions(engine::Node& holder) {
    for (const int tag : {kPressActionTag, kReleaseActionTag, kEmphasisActionTag})
        holder.stopActionByTag(tag);
}

}  // namespace

// Copied into m_pressScale by the constructor, so a later change does not reach existing buttons.
// While it is still 0, a new button would shrink to nothing on a press unless setPressScale() is
// called.
float SpriteButton::m_scaleBigger = 0;

// ---- Creation ----

RefPtr<SpriteButton> SpriteButton::createWithSpriteFrame(RefPtr<engine::SpriteFrame> frame) {
    if (!frame) return nullptr;
    auto button = engine::MakeRef<SpriteButton>();
    if (!button->initWithSpriteFrame(std::move(frame))) return nullptr;
    button->copyMenuMetrics();
    button->noHit(kCreatedRefusalSeconds);
    return button;
}

// The name is used for the lookup only and is not stored in m_frameName; a button that swaps
// frames by state needs setFrameName() as well.
RefPtr<SpriteButton> SpriteButton::createWithSpriteFrameName(std::string_view name) {
    return createWithSpriteFrame(engine::SpriteFrameCache::instance().spriteFrameByName(name));
}

// Unlike the frame-based creation, this leaves the menu metrics at 0 and starts no refusal, so the
// button can be hit from the start.
RefPtr<SpriteButton> SpriteButton::create(const std::string& file) {
    RefPtr<engine::Texture> texture = engine::TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    // The size has to be read before the texture pointer is moved into initWithTexture() below.
    const engine::Size size{static_cast<float>(texture->pixelsWide()),
                            static_cast<float>(texture->pixelsHigh())};
    auto button = engine::MakeRef<SpriteButton>();
    if (!button->initWithTexture(std::move(texture), engine::Rect{{0, 0}, size})) return nullptr;
    return button;
}

SpriteButton::SpriteButton() : m_pressScale(m_scaleBigger) {}

SpriteButton::~SpriteButton() = default;

// Takes a snapshot, so the hit rectangle stays with the layout the button was built for even if
// the shared metrics change afterwards.
void SpriteButton::copyMenuMetrics() {
    m_menuMargin = CVDNGrp::fMenuMargin;
    m_menuSpaceT = CVDNGrp::fMenuSpaceT;
    m_menuSpaceC = CVDNGrp::fMenuSpaceC;
    m_menuTop = CVDNGrp::ptMenuTop;
    m_menuCenter = CVDNGrp::ptMenuCenter;
}

// ---- Handlers ----

void SpriteButton::setTarget(ButtonTarget* target, ButtonHandler first, ButtonHandler second,
                             std::int32_t kind) {
    // Held as a plain pointer. A queued activation keeps the button alive but not its owner, so
    // the owner must still exist when that action runs.
    m_target = target;
    m_beginner = first;
    m_activate = second;
    m_kind = kind;
}

// A null second handler does not count as display-only: such a button still plays its release
// sound, and activate() simply does nothing.
bool SpriteButton::isDisplayOnly() const { return m_activate == &ButtonTarget::onNull; }

void SpriteButton::beginner() {
    if (m_target && m_beginner) (m_target->*m_beginner)(this);
}

void SpriteButton::activate() {
    if (m_target && m_activate) (m_target->*m_activate)(this);
}

// ---- Hits ----

// The place of the graphic comes from the frame's design layout, not from the node's position, so that
// animations and bar slides of the holder leave it where the design has it.
engine::Rect SpriteButton::hitRect() const {
    // A button made from a picture file may have no frame; its offset is then zero and the size
    // comes from the texture rectangle.
    const engine::SpriteFrame* frame = spriteFrame().get();
    const engine::Vec2 offset = frame ? frame->offset() : engine::Vec2{};
    engine::Size size = frame ? frame->rect().size : textureRect().size;
    engine::Vec2 origin;
    switch (anchor()) {
        case ButtonKind::kAnchorTop:
            origin = {m_menuMargin + offset.x, m_menuTop.y + offset.y - m_menuSpaceT};
            break;
        case ButtonKind::kAnchorCenter:
            // With a margin of 20, an offset of (30, 10), a centre y of 400 and a centre space of
            // 50, the origin is (50, 360).
            origin = {m_menuMargin + offset.x, m_menuCenter.y + offset.y - m_menuSpaceC};
            break;
        case ButtonKind::kAnchorBottom:
            origin = {m_menuMargin + offset.x, offset.y};
            break;
        case ButtonKind::kAnchorRelative: {
            // A centre-anchored graphic on its holder: the trimmed picture lies where the frame's layout
            // puts it relative to the middle of the untrimmed frame.
            const engine::Size whole = frame ? frame->originalSize() : size;
            const engine::Vec2 holder = parent() ? parent()->position() : engine::Vec2{};
            // For a holder at (320, 480), an untrimmed frame of 100 × 80 and an offset of (10, 5),
            // the origin is (320 + 10 - 50, 480 + 5 - 40) = (280, 445).
            origin = holder + offset - engine::Vec2{whole.width / 2, whole.height / 2};
            break;
        }
        default:
            origin = offset;
            break;
    }
    // The extra rectangle is added to the result, not used in its place. An extra of origin (-10,
    // -10) and size 20 × 20 widens a 100 × 50 area to 120 × 70, 10 more on each side.
    origin += m_extraHit.origin;
    size.width += m_extraHit.size.width;
    size.height += m_extraHit.size.height;
    return {origin, size};
}

// m_lastHit changes on a successful test only, so a miss or a refused touch leaves the previous
// point in place.
bool SpriteButton::hitTest(engine::Vec2 point) {
    if (m_noHit || !hitRect().contains(point)) return false;
    m_lastHit = point;
    return true;
}

engine::Vec2 SpriteButton::getOffsetHit() const { return hitRect().origin; }

// Uses the centre layout whatever the button's anchor bits say and leaves the extra hit area out;
// the frame's height is added to reach its upper edge. Without a frame the result is zero.
engine::Vec2 SpriteButton::getOffsetCenterTop() const {
    const engine::SpriteFrame* frame = spriteFrame().get();
    if (!frame) return {};
    return {m_menuMargin + frame->offset().x,
            m_menuCenter.y + frame->offset().y - m_menuSpaceC + frame->rect().size.height};
}

engine::Vec2 SpriteButton::getOffsetCenterBottom() const {
    const engine::SpriteFrame* frame = spriteFrame().get();
    if (!frame) return {};
    return {m_menuMargin + frame->offset().x, m_menuCenter.y + frame->offset().y - m_menuSpaceC};
}

void SpriteButton::noHit(float seconds) {
    m_noHit = true;
    // A refusal that ends later (a picture button's first second, a fade) is not cut short.
    const auto* pending = dynamic_cast<const engine::IntervalAction*>(actionByTag(kRefusalActionTag));
    // With 0.2 s left of a 0.3 s refusal, a request for 0.4 s replaces it, while a request for 0.1
    // s returns here and lets the longer one finish.
    if (pending && pending->duration() - pending->elapsed() >= seconds) return;
    // The old timer must go first: left running, its callHitOn() would lift the refusal before the
    // new delay is over.
    stopActionByTag(kRefusalActionTag);
    runAction(Tagged(engine::Sequence::create({engine::DelayTime::create(seconds),
                                               engine::CallFunc::create(this, &SpriteButton::callHitOn)}),
                     kRefusalActionTag));
}

void SpriteButton::callHitOn() { m_noHit = false; }

// ---- Press animations ----

void SpriteButton::bigger() {
    engine::Node* holder = parent();
    switch (behaviour()) {
        case ButtonKind::kNormal:
        case ButtonKind::kPress:
        case ButtonKind::kPicture: {
            if (!holder) return;
            holder->stopActionByTag(kReleaseActionTag);
            holder->stopActionByTag(kEmphasisActionTag);
            // A touch moving about inside can call this repeatedly; a grow already under way is
            // left alone instead of being started again.
            if (holder->actionByTag(kPressActionTag)) return;
            RefPtr<engine::FiniteTimeAction> grow =
                behaviour() == ButtonKind::kPicture ? ScaleAndTurn(kPressSeconds, m_pressScale, m_pressAngle)
                                                    : ScaleTo(kPressSeconds, m_pressScale);
            holder->runAction(Tagged(grow, kPressActionTag));
            break;
        }
        // The image kind swaps frames and leaves the holder's scale alone, so it works even
        // without a holder.
        case ButtonKind::kImage:
            showFrameOfState(1);
            break;
        default:
            break;
    }
}

void SpriteButton::smaller() {
    engine::Node* holder = parent();
    switch (behaviour()) {
        case ButtonKind::kNormal:
        case ButtonKind::kPress:
        case ButtonKind::kPicture: {
            if (!holder) return;
            holder->stopActionByTag(kPressActionTag);
            holder->stopActionByTag(kEmphasisActionTag);
            // The release tag is shared with the sequences that choice() starts. Returning here
            // keeps a queued second handler from being replaced by a plain shrink.
            if (holder->actionByTag(kReleaseActionTag)) return;
            RefPtr<engine::FiniteTimeAction> shrink = behaviour() == ButtonKind::kPicture
                                                          ? ScaleAndTurn(kPressSeconds, 1, 0)
                                                          : ScaleTo(kPressSeconds, 1);
            RefPtr<SpriteButton> self(this);
            holder->runAction(Tagged(
                engine::Sequence::create({shrink, engine::CallFunc::create([self] { self->standOut(); })}),
                kReleaseActionTag));
            break;
        }
        case ButtonKind::kImage:
            showFrameOfState(0);
            break;
        default:
            break;
    }
}

void SpriteButton::choice() {
    // A handler may take the button out of the tree.
    const RefPtr<SpriteButton> self(this);
    // Played before the first handler runs, because that handler may change the kind or target
    // that the choice of sound depends on.
    playChoiceSound();
    switch (behaviour()) {
        case ButtonKind::kNormal:
        case ButtonKind::kPress:
            choiceGrow();
            break;
        case ButtonKind::kPicture:
            choicePicture();
            break;
        case ButtonKind::kImage:
            choiceImage();
            break;
        case ButtonKind::kRadio:
            choiceRadio();
            break;
        default:
            break;
    }
}

void SpriteButton::cancel() {
    switch (behaviour()) {
        // This kind completes on a release outside too, with sound, handlers and refusal just as
        // for one inside; the other animated kinds only go back to rest.
        case ButtonKind::kPress:
            choice();
            break;
        case ButtonKind::kNormal:
        case ButtonKind::kPicture:
        case ButtonKind::kImage:
            smaller();
            break;
        default:
            break;
    }
}

// A nonzero state is used up by one release: that release skips the second handler and resets the
// state to 0, and the next one activates normally.
bool SpriteButton::takeActivation() {
    if (m_state == 0) return true;
    m_state = 0;
    return false;
}

void SpriteButton::choiceGrow() {
    // Runs before the state is checked, so the first handler can call setState() with a nonzero
    // value to hold back the second handler for this same release. The holder is also looked up
    // afterwards, as the handler may have detached the button; without a holder nothing is queued.
    beginner();
    const bool activates = takeActivation();
    if (engine::Node* holder = parent()) {
        StopPressActions(*holder);
        std::vector<RefPtr<engine::FiniteTimeAction>> steps{ScaleTo(kReleaseGrowSeconds, m_pressScale),
                                                            ScaleTo(kReleaseShrinkSeconds, 1)};
        if (activates) {
            // The captured reference keeps the button alive until the holder's action has finished
            // or been stopped, even if the button has left the tree by then.
            RefPtr<SpriteButton> self(this);
            steps.push_back(engine::CallFunc::create([self] { self->activate(); }));
        }
        holder->runAction(Tagged(engine::Sequence::create(std::move(steps)), kReleaseActionTag));
    }
    noHit(kReleasedRefusalSeconds);
}

void SpriteButton::choicePicture() {
    beginner();
    const bool activates = takeActivation();
    if (engine::Node* holder = parent()) {
        StopPressActions(*holder);
        RefPtr<engine::FiniteTimeAction> spring = engine::Sequence::create(
            {ScaleTo(kReleaseGrowSeconds, m_pressScale), engine::DelayTime::create(m_releaseDelay),
             ScaleAndTurn(kReleaseShrinkSeconds, 1, 0)});
        if (activates) {
            RefPtr<SpriteButton> self(this);
            // Activation runs beside the spring, not after it, so a long release delay does not
            // hold it up. With m_releaseDelay at 0.5 the spring takes 0.1 + 0.5 + 0.2 = 0.8 s, yet
            // the second handler is called at 0.3 s.
            spring = engine::Spawn::create(
                {engine::Sequence::create({engine::DelayTime::create(kActivateDelaySeconds),
                                           engine::CallFunc::create([self] { self->activate(); })}),
                 spring});
        }
        holder->runAction(Tagged(spring, kReleaseActionTag));
    }
    noHit(kReleasedRefusalSeconds);
}

// The state plays no part here: the second handler is queued whatever m_state holds, and the
// unpressed frame 0 is shown at once while the delay runs.
void SpriteButton::choiceImage() {
    beginner();
    if (engine::Node* holder = parent()) {
        RefPtr<SpriteButton> self(this);
        holder->runAction(
            Tagged(engine::Sequence::create({engine::DelayTime::create(kActivateDelaySeconds),
                                             engine::CallFunc::create([self] { self->activate(); })}),
                   kReleaseActionTag));
    }
    noHit(kReleasedRefusalSeconds);
    showFrameOfState(0);
}

void SpriteButton::choiceRadio() {
    // The chosen state is 0, which is also the initial m_state, so a radio button that should
    // start unchosen needs setState(kRadioNotChosen) or its first release ends here.
    if (m_state == kRadioChosen) return;
    m_state = kRadioChosen;
    change();
    if (engine::Node* group = parent()) {
        // The group is simply the radio buttons under the same parent; children of other kinds are
        // skipped. Two independent groups therefore need separate parents.
        for (const RefPtr<engine::Node>& child : group->children()) {
            auto* other = dynamic_cast<SpriteButton*>(child.get());
            if (!other || other == this || other->behaviour() != ButtonKind::kRadio) continue;
            other->m_state = kRadioNotChosen;
            other->change();
        }
    }
    // Called directly, with no delay, and only after the loop, so the handler sees the whole group
    // updated and may change the parent's children without disturbing the iteration. The first
    // handler is not used for this kind.
    activate();
    noHit(kReleasedRefusalSeconds);
}

void SpriteButton::playChoiceSound() const {
    if (isDisplayOnly()) return;
    // Tested before the behaviour, so the anchor wins: kind 0x113 plays the cancel sound although
    // its stand-out bit is set, while 0x150 goes on to the start sound.
    if (anchor() == ButtonKind::kAnchorRelative) {
        arcade::buttonCancel();
        return;
    }
    switch (behaviour()) {
        case ButtonKind::kNormal:
        case ButtonKind::kPress:
            if (m_kind & ButtonKind::kStandOut) {
                arcade::buttonStart();
            } else {
                arcade::buttonClick();
            }
            break;
        case ButtonKind::kPicture:
            arcade::buttonPicture();
            break;
        case ButtonKind::kRadio:
            arcade::radioClick();
            break;
        default:
            break;
    }
}

// ---- Look ----

void SpriteButton::showFrameOfState(std::int8_t state) {
    // The name is built from m_frameName and the state, so m_frameName must be set and the sheet
    // holding that frame loaded before a state is shown.
    setSpriteFrame(engine::SpriteFrameCache::instance().spriteFrameByName(strKind(m_frameName, state)));
}

void SpriteButton::change() { showFrameOfState(m_state); }

void SpriteButton::setEnable(bool on) {
    // Read before setDisable() overwrites m_enabled, so that standOut() is called on a change from
    // off to on and not on a repeated enable.
    const bool wasOn = m_enabled;
    setDisable(!on);
    setShaderProgram(engine::ShaderCache::instance().programForKey(on ? engine::kShaderPositionTextureColor
                                                                      : engine::kShaderPositionTextureGray));
    if (on && !wasOn) standOut();
}

void SpriteButton::setDisable(bool off) {
    const bool wasOn = m_enabled;
    m_enabled = !off;
    // Only the emphasis animation is stopped; a press or release already running on the holder
    // goes on, including a queued second handler.
    if (off && wasOn && parent()) parent()->stopActionByTag(kEmphasisActionTag);
}

void SpriteButton::standOut() {}

void AsyncSprite::ProfileAsyncCallBack(engine::RefPtr<engine::Texture> texture) {
    // A null texture leaves the sprite with whatever it showed before.
    if (!texture) return;
    const engine::Size size{static_cast<float>(texture->pixelsWide()),
                            static_cast<float>(texture->pixelsHigh())};
    initWithTexture(std::move(texture), engine::Rect{{0, 0}, size});
}

}  // namespace ui
