/*
 * Adds looping and one-shot movement, fades and frame animations to the scene. Effects given a tag
 * act on the node childByTag returns, so for a holder button the holder moves or turns and the
 * button inside follows; addEffectClock instead moves the button itself. Glow and reward build
 * their own holder and sprite and split the work, the holder scaling while the sprite fades. A
 * repeating glow is kept going by callBackRepeat, which schedules itself again. A single glow, a
 * reward and the finger remove their node at the end, after which the tag finds nothing.
 */
#include <vector>

#include "engine/actions/animation.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/sprite_frame_cache.h"
#include "ui/core_scene.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace ui {

namespace {

constexpr float kFullTurn = 360;
constexpr float kShineTurnSeconds = 9;
constexpr float kShinePulseSeconds = 1.2f;
constexpr float kLightTurnSeconds = 7;
constexpr float kEaseRate = 1.8f;
constexpr float kGlowEaseRate = 2;
constexpr float kGlowPulseScale = 1.05f;
constexpr float kRewardStartScale = 2.0f;
constexpr std::uint8_t kRewardOpacity = 100;
constexpr std::uint8_t kClockStartOpacity = 160;
constexpr float kFingerInSeconds = 0.3f;
constexpr float kFingerBackSeconds = 0.4f;
constexpr float kFingerRestSeconds = 0.5f;
constexpr float kHeroSeconds = 1.1f;
constexpr int kAnimationScreenZ = 300;
constexpr unsigned kFiveLoops = 5;
// Adds the sprite's colour, weighted by its alpha, to what is already drawn. It can only brighten,
// and at zero alpha it leaves no trace.
constexpr engine::BlendFunc kBlendAdditive{GL_SRC_ALPHA, GL_ONE};

using engine::RefPtr;
using Step = RefPtr<engine::FiniteTimeAction>;

RefPtr<engine::Action> Forever(std::initializer_list<Step> steps) {
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

Step Eased(RefPtr<engine::IntervalAction> action, float rate = kEaseRate) {
    return engine::EaseInOut(std::move(action), rate);
}

// The pulse length and the rest between pulses of a repeating glow.
class Seconds : public engine::Ref {
  public:
    explicit Seconds(float s) : value(s) {}
    float value;
};

// A node with no user object, or one of another type, gives 0.
float SecondsOf(const engine::Node& node) {
    const auto* seconds = dynamic_cast<const Seconds*>(node.userObject());
    return seconds ? seconds->value : 0;
}

// A sprite of the frame in a holder at the graphic's design centre.
RefPtr<engine::Node> CentredHolder(std::string_view name, RefPtr<SpriteButton>& sprite, int spriteTag) {
    sprite = SpriteButton::createWithSpriteFrameName(name);
    if (!sprite) return nullptr;
    const engine::Rect layout = FrameLayout(*sprite);
    // Same sum as for a centred button in addHolderButton, so an effect made from a frame lines up
    // with the button of that frame and grows from its middle.
    const engine::Vec2 at{
        layout.origin.x + CVDNGrp::fMenuMargin + layout.size.width / 2,
        layout.origin.y + CVDNGrp::ptMenuCenter.y + layout.size.height / 2 - CVDNGrp::fMenuSpaceC};
    auto holder = engine::Node::create();
    holder->setPosition(at);
    sprite->setAnchorPoint(CVDNGrp::ptAnchorCenter);
    sprite->setPosition(CVDNGrp::ptMenuCenter - at);
    holder->addChild(sprite, 0, spriteTag);
    return holder;
}

}  // namespace

void CoreScene::addShine(int tag, std::string_view frameName, std::uint8_t low, std::uint8_t high) {
    Node* child = childByTag(tag);
    auto shine = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!child || !shine) return;
    shine->setOpacity(0);
    child->addChild(shine, -1);
    // Turning and pulsing are separate loops. A pulse takes 2.4 seconds up and down against 9 for
    // a turn, so 3.75 pulses fit in one turn. The first fade starts from zero, later ones run
    // between low and high.
    shine->runAction(Forever({engine::RotateBy::create(kShineTurnSeconds, kFullTurn)}));
    shine->runAction(Forever({Eased(engine::FadeTo::create(kShinePulseSeconds, high)),
                              Eased(engine::FadeTo::create(kShinePulseSeconds, low))}));
}

int CoreScene::addLight(std::string_view name, int z) {
    const int tag = addChildMove(name, z, {0, 0});
    if (Node* holder = childByTag(tag))
        holder->runAction(Forever({engine::RotateBy::create(kLightTurnSeconds, kFullTurn)}));
    return tag;
}

int CoreScene::addEffectGlow(std::string_view name, float t, float scale, bool repeat, float pause,
                             std::uint8_t opacity) {
    const int tag = takeTag();
    RefPtr<SpriteButton> sprite;
    auto holder = CentredHolder(name, sprite, 0);
    if (!holder) return tag;
    sprite->setBlendFunc(kBlendAdditive);
    addChild(holder, kEffectZ, tag);
    if (repeat) {
        // The callback receives only a node, so both times travel on the nodes: the pulse length
        // on the holder, the rest on the sprite. They must be set before callBackRepeat is called,
        // or it would read 0. This branch does not use scale or opacity.
        holder->setUserObject(engine::MakeRef<Seconds>(t));
        sprite->setUserObject(engine::MakeRef<Seconds>(pause));
        callBackRepeat(holder.get());
        return tag;
    }
    sprite->setOpacity(opacity);
    holder->runAction(engine::Sequence::create(
        {engine::EaseOut(engine::ScaleTo::create(t, scale), kGlowEaseRate), engine::RemoveSelf::create()}));
    // Lasts as long as the holder's scaling, so the sprite has faded out by the time the holder is
    // removed.
    sprite->runAction(engine::FadeOut::create(t));
    return tag;
}

void CoreScene::callBackRepeat(engine::Node* holder) {
    if (!holder || holder->children().empty()) return;
    const float t = SecondsOf(*holder);
    // The glow sprite has to remain the holder's first child, since the rest time is read from it
    // and the fade runs on it.
    Node* sprite = holder->children().front().get();
    // The jump back to normal size is not seen, because the sprite has been transparent since the
    // end of the last pulse. With t at 0.8 and a rest of 2, a new pulse starts every 2.8 seconds.
    holder->setScale(1);
    holder->runAction(
        engine::Sequence::create({engine::EaseOut(engine::ScaleTo::create(t, kGlowPulseScale), kGlowEaseRate),
                                  engine::DelayTime::create(SecondsOf(*sprite)),
                                  engine::CallFunc::create(this, &CoreScene::callBackRepeat)}));
    sprite->setOpacity(255);
    sprite->runAction(engine::FadeOut::create(t));
}

// The graphic starts at double size and invisible, shrinks to normal size while fading in to an
// opacity of 100 out of 255, and is then removed. The content tag lets buttonOf find the sprite
// while it lasts.
int CoreScene::addEffectReward(std::string_view name, float t) {
    const int tag = takeTag();
    RefPtr<SpriteButton> sprite;
    auto holder = CentredHolder(name, sprite, kButtonContentTag);
    if (!holder) return tag;
    sprite->setOpacity(0);
    holder->setScale(kRewardStartScale);
    addChild(holder, kEffectZ, tag);
    holder->runAction(engine::Sequence::create(
        {engine::EaseIn(engine::ScaleTo::create(t, 1), t), engine::RemoveSelf::create()}));
    sprite->runAction(engine::FadeTo::create(t, kRewardOpacity));
    return tag;
}

// Swings between two absolute angles, taking t for each way, so the node's earlier rotation only
// affects the first swing.
void CoreScene::addEffectRotate(int tag, float a, float b, float t) {
    if (Node* child = childByTag(tag))
        child->runAction(
            Forever({Eased(engine::RotateTo::create(t, a)), Eased(engine::RotateTo::create(t, b))}));
}

// Turns by a relative angle and never swings back: 90 degrees with t at 0.5 makes a full turn in 2
// seconds.
void CoreScene::addEffectRotate(int tag, float angle, float t) {
    if (Node* child = childByTag(tag)) child->runAction(Forever({engine::RotateBy::create(t, angle)}));
}

// The second move undoes the first, so the node returns to its start after every 2t and does not
// drift. The offset is scaled by fMenuRate.
void CoreScene::addEffectMoveBy(int tag, engine::Vec2 offset, float t) {
    const engine::Vec2 by = offset * CVDNGrp::fMenuRate;
    if (Node* child = childByTag(tag))
        child->runAction(
            Forever({Eased(engine::MoveBy::create(t, by)), Eased(engine::MoveBy::create(t, -by))}));
}

void CoreScene::addEffectClock(int tag, engine::Vec2 offset, float t) {
    SpriteButton* button = buttonOf(tag);
    if (!button) return;
    const engine::Vec2 by = offset * CVDNGrp::fMenuRate;
    button->setOpacity(kClockStartOpacity);
    // Stepping back first makes the move end at the original place: from 50 with a step of 20 the
    // button starts at 30 and settles at 50. A second call before the first has finished would
    // take the halfway position as its base.
    button->setPosition(button->position() - by);
    button->runAction(engine::Spawn::create(
        {engine::EaseElasticOut(engine::MoveBy::create(t, by)), engine::FadeTo::create(t, 255)}));
}

void CoreScene::addEffectFinger(int tag, engine::Vec2 offset, float delay) {
    Node* child = childByTag(tag);
    if (!child) return;
    child->setVisible(false);
    // Starts one offset short of its place. Three moves in and two back add up to one offset, so
    // the node ends where it stood before the call.
    child->setPosition(child->position() - offset);
    // Each call makes a new action, so no two steps of the sequence share one.
    const auto in = [offset] {
        return Step(engine::EaseBackOut(engine::MoveBy::create(kFingerInSeconds, offset)));
    };
    const auto back = [offset] { return Eased(engine::MoveBy::create(kFingerBackSeconds, -offset)); };
    // After the delay the moves take 3 x 0.3 + 2 x 0.4 = 1.7 seconds, and the rest brings it to
    // 2.2 before the node is removed.
    child->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::Show::create(), in(), back(), in(), back(), in(),
         engine::DelayTime::create(kFingerRestSeconds), engine::RemoveSelf::create()}));
}

void CoreScene::addAnimHero(engine::Node* node, float dy) {
    if (!node) return;
    const engine::Vec2 up{0, dy * CVDNGrp::fMenuRate};
    node->runAction(Forever(
        {Eased(engine::MoveBy::create(kHeroSeconds, up)), Eased(engine::MoveBy::create(kHeroSeconds, -up))}));
}

int CoreScene::addAnimation(std::string_view name, int from, int to, int type, engine::Vec2 offset,
                            float delay, int parentTag, int tag) {
    // Step 1: the frames of the range, and the first one that exists as the fallback.
    auto& cache = engine::SpriteFrameCache::instance();
    const int direction = to < from ? -1 : 1;
    // The format needs a terminated string, which a string_view does not promise.
    const std::string base(name);
    std::vector<RefPtr<engine::SpriteFrame>> found;
    // Both ends are included and the range may run backwards: 3 to 1 looks up 03, 02, 01, and
    // equal ends give one frame. Missing frames stay in the list as null.
    for (int i = from;; i += direction) {
        found.push_back(cache.findSpriteFrame(strFormat("%s%02d", base.c_str(), i)));
        if (i == to) break;
    }
    RefPtr<engine::SpriteFrame> fallback;
    for (const auto& frame : found) {
        if (frame) {
            fallback = frame;
            break;
        }
    }
    // Step 2: a missing frame repeats the last one added.
    std::vector<RefPtr<engine::DisplayFrame>> frames;
    // Starting from the fallback covers gaps at the front. If 1 and 3 are missing from 1 to 4, the
    // frames shown are 2, 2, 2, 4, so the number of steps is kept.
    RefPtr<engine::SpriteFrame> last = fallback;
    for (const auto& frame : found) {
        if (frame) last = frame;
        frames.push_back(last);
    }
    // Step 3: the loops.
    const unsigned loops = type == AnimationType::kFiveTimesRemoved ? kFiveLoops : 1;
    RefPtr<engine::IntervalAction> animate =
        engine::Animate::create(engine::Animation::create(frames, delay, loops));
    // Step 4: the sprite's place.
    auto sprite = engine::Sprite::createWithSpriteFrame(fallback);
    if (!sprite) return parentTag < AnimationParent::kMenuTop ? parentTag : tag;
    const engine::Vec2 moved = offset * CVDNGrp::fMenuRate;
    int used = tag;
    // A positive parentTag names a node in the scene; the sprite then keeps the caller's tag and
    // its offset counts from that node. The menu placements below take a fresh tag and ignore the
    // caller's.
    if (parentTag >= 1) {
        Node* parent = childByTag(parentTag);
        if (!parent) return tag;
        sprite->setPosition(moved);
        parent->addChild(sprite, kEffectZ, tag);
    } else if (parentTag == AnimationParent::kMenuCenter) {
        used = takeTag();
        sprite->setAnchorPoint(CVDNGrp::ptAnchorCenter);
        sprite->setPosition(CVDNGrp::ptMenuCenter + moved);
        addChild(sprite, kEffectZ, used);
    } else if (parentTag == AnimationParent::kMenuBottom || parentTag == AnimationParent::kMenuTop) {
        used = takeTag();
        sprite->setAnchorPoint(CVDNGrp::ptAnchorBottom);
        sprite->setPosition(
            (parentTag == AnimationParent::kMenuBottom ? CVDNGrp::ptMenuBottom : CVDNGrp::ptMenuTop) + moved);
        addChild(sprite, kAnimationScreenZ, used);
    } else {
        // An unknown placement is handed back as it came, and the sprite is dropped without being
        // added.
        return parentTag;
    }
    // Step 5: run it; the one-shot kinds remove the sprite at the end.
    if (type == AnimationType::kForever) {
        sprite->runAction(engine::RepeatForever::create(animate));
    } else if (type == AnimationType::kOnceRemoved || type == AnimationType::kFiveTimesRemoved) {
        sprite->runAction(engine::Sequence::create({Step(animate), engine::RemoveSelf::create()}));
    } else {
        // Plays once and leaves the sprite in place, so the caller has to remove it through the
        // returned tag.
        sprite->runAction(animate);
    }
    return used;
}

}  // namespace ui
