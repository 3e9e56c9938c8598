/*
 * Draws gauges as a base sprite with a nine-slice fill on it, and keeps a gauge's ratio on the
 * base node as a user object. addGage builds the pair and returns the tag that the other methods
 * take. calcGage clamps and stores a ratio, then sizes the fill to match; calcGageAnimation moves
 * the stored ratio one step toward a target through calcGage. A new gauge holds 0 while its fill
 * has full width, until calcGage first runs.
 */
#include <algorithm>

#include "engine/nine_slice.h"
#include "engine/sprite_frame_cache.h"
#include "ui/core_scene.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace ui {

namespace {

constexpr std::int8_t kGageBaseState = 0;
constexpr std::int8_t kGageFillState = 1;
// The overshoot an animation step may take past its target, so that it lands on or beyond it.
constexpr float kGageStepSlack = 0.001f;

// The ratio a gauge's base holds.
class GageRatio : public engine::Ref {
  public:
    float value = 0;
};

// Creates the holder on first use, so a base without one reads as 0. A user object of another type
// is replaced.
GageRatio& RatioOf(engine::Node& base) {
    if (auto* ratio = dynamic_cast<GageRatio*>(base.userObject())) return *ratio;
    auto ratio = engine::MakeRef<GageRatio>();
    base.setUserObject(ratio);
    return *ratio;
}

}  // namespace

int CoreScene::addGage(std::string_view name, int z, float cap, engine::Vec2 offset, engine::Vec2 anchor,
                       engine::Vec2 at) {
    const int tag = takeTag();
    auto base = SpriteButton::createWithSpriteFrameName(strKind(name, kGageBaseState));
    if (!base) return tag;
    base->setAnchorPoint(anchor);
    base->setPosition(at);
    RatioOf(*base);
    addChild(base, z, tag);

    auto fillFrame = engine::SpriteFrameCache::instance().findSpriteFrame(strKind(name, kGageFillState));
    auto fill = engine::NineSliceSprite::createWithSpriteFrame(
        fillFrame, {{cap, 0}, {fillFrame ? fillFrame->rect().size.width - 2 * cap : 0, 0}});
    if (!fill) return tag;
    const engine::Rect layout = FrameLayout(*base);
    const engine::Vec2 centre{layout.origin.x + layout.size.width / 2,
                              layout.origin.y + layout.size.height / 2};
    const engine::Vec2 moved = offset * CVDNGrp::fMenuRate;
    // The anchor is the fill's left middle, so a change of width moves only its right end. With a
    // centre of 105 and a fill 180 wide, x is 15 plus the scaled offset.
    fill->setAnchorPoint({0, 0.5f});
    fill->setPreferredSize(fill->originalSize());
    fill->setPosition(centre.x + moved.x - fill->originalSize().width / 2, centre.y + moved.y);
    fill->setUserValue(static_cast<int>(2 * cap));
    base->addChild(fill, 0, kGageFillTag);
    return tag;
}

int CoreScene::addGageCenter(std::string_view name, int z, float cap, engine::Vec2 offset) {
    return addGage(name, z, cap, offset, CVDNGrp::ptAnchorCenter, CVDNGrp::ptMenuCenter);
}

int CoreScene::addGageTop(std::string_view name, int z, float cap, engine::Vec2 offset) {
    return addGage(name, z, cap, offset, CVDNGrp::ptAnchorTop, CVDNGrp::ptMenuTop);
}

void CoreScene::calcGage(int tag, float ratio) {
    Node* base = childByTag(tag);
    if (!base) return;
    auto* fill = dynamic_cast<engine::NineSliceSprite*>(base->childByTag(kGageFillTag));
    const float r = std::clamp(ratio, 0.0f, 1.0f);
    RatioOf(*base).value = r;
    if (!fill) return;
    const float full = fill->originalSize().width;
    const float least = static_cast<float>(fill->userValue());
    // With a full width of 100 and caps of 10, ratio 0.5 gives width 50. Ratio 0.1 wants 10, below
    // the least width of 20, so the width stays 20 and scaleX becomes 0.5.
    const float wanted = r * full;
    const float height = fill->preferredSize().height;
    if (wanted >= least) {
        fill->setPreferredSize({wanted, height});
        if (fill->scaleX() != 1) fill->setScaleX(1);
    } else {
        // Very short fills keep their rounded caps and shrink as a whole.
        fill->setPreferredSize({least, height});
        fill->setScaleX(least > 0 ? wanted / least : 0);
    }
}

bool CoreScene::calcGageAnimation(int tag, float target, float step) {
    Node* base = childByTag(tag);
    // A missing gauge counts as finished, so a caller waiting for true is not held up.
    if (!base) return true;
    float current = RatioOf(*base).value;
    if (target > current) {
        // From 0.45 toward 0.5 with step 0.1, the move is 0.051; it reaches 0.501 and returns
        // true.
        current += std::min(step, target - current + kGageStepSlack);
        calcGage(tag, current);
        return current >= target || current >= 1;
    }
    if (target < current) {
        current -= std::min(step, current - target + kGageStepSlack);
        calcGage(tag, current);
        return current <= target || current <= 0;
    }
    return true;
}

float CoreScene::gageRatio(int tag) const {
    Node* base = childByTag(tag);
    return base ? RatioOf(*base).value : 0;
}

}  // namespace ui
