/*
 * Sets up a scene layer and places its sprites relative to fixed points of the menu space. The add
 * methods that return a tag take it first, and later calls find the child by it; backgrounds use a
 * fixed tag instead. Offsets are given in design units and multiplied by the menu rate.
 * addBackharvond adds a repeating picture and records its tag in backdropTag, which update reads
 * to make the picture drift.
 */
#include <algorithm>
#include <cmath>

#include "engine/texture.h"
#include "ui/core_scene.h"
#include "ui/metrics.h"

namespace ui {

namespace {

// Room reserved up front, not a limit.
constexpr std::size_t kButtonCapacity = 30;

// The menus' drifting backdrop: speed in texture units per second, the period it wraps at, the picture's
// design size and its scales relative to the menu rate.
constexpr float kBackdropSpeed = 28;
constexpr float kBackdropWrap = 512;
constexpr float kBackdropWidth = 640;
constexpr float kBackdropHeight = 1152;
constexpr float kBackdropScaleX = 0.8828125f;
constexpr float kBackdropScaleY = 0.703125f;
constexpr int kBackdropZ = -1;
constexpr float kDefaultBackgroundScale = 2.0f;

}  // namespace

// Gives the frame's offset and size, used as the rectangle of the graphic inside its sprite. A
// sprite without a frame gives an empty rectangle.
engine::Rect FrameLayout(const engine::Sprite& sprite) {
    const engine::SpriteFrame* frame = sprite.spriteFrame().get();
    if (!frame) return {};
    return {frame->offset(), frame->rect().size};
}

engine::RefPtr<CoreScene> CoreScene::create(int tagBase) {
    auto layer = engine::MakeRef<CoreScene>();
    if (!layer->init(tagBase)) return nullptr;
    return layer;
}

CoreScene::CoreScene() = default;
CoreScene::~CoreScene() = default;

// Must succeed before the layer is used; create returns null if it does not. The tags and flags
// are all set here, so a second call starts the counting again.
bool CoreScene::init(int tagBase) {
    if (!engine::Layer::init()) return false;
    m_nextTag = tagBase;
    m_nextLabelTag = kFirstLabelTag;
    nextRadio = 0;
    m_touchOn = false;
    m_multiTouch = false;
    m_busy = false;
    m_pressedButton = nullptr;
    scrollViewTag = 0;
    textViewTag = 0;
    reservedTag = -1;
    backdropTag = 0;
    m_buttons.clear();
    m_buttons.reserve(kButtonCapacity);
    setTouchMode(engine::TouchMode::kOneByOne);
    setAnchorPoint({0, 0});
    return true;
}

void CoreScene::update(float dt) {
    if (backdropTag == 0) return;
    auto* backdrop = dynamic_cast<engine::Sprite*>(childByTag(backdropTag));
    if (!backdrop) return;
    engine::Rect rect = backdrop->textureRect();
    const float y = rect.origin.y - kBackdropSpeed * dt;
    // One value serves both axes, so the picture drifts diagonally. Half a second moves it by 14
    // units, and a full period of 512 takes about 18.3 seconds; at -513 the origin jumps to -1.
    rect.origin = {y, y};
    if (y < -kBackdropWrap) rect.origin += {kBackdropWrap, kBackdropWrap};
    backdrop->setTextureRect(rect);
}

int CoreScene::addAnchoredChild(std::string_view name, int z, engine::Vec2 anchor, engine::Vec2 at) {
    // The tag is taken even if the picture is missing, so the tags of later children do not shift.
    // The caller gets a tag that finds no child.
    const int tag = takeTag();
    auto sprite = SpriteButton::createWithSpriteFrameName(name);
    if (!sprite) return tag;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    addChild(sprite, z, tag);
    return tag;
}

int CoreScene::addChildTop(std::string_view name, int z, engine::Vec2 offset) {
    return addAnchoredChild(name, z, CVDNGrp::ptAnchorTop, CVDNGrp::ptMenuTop + offset * CVDNGrp::fMenuRate);
}

int CoreScene::addChildCenter(std::string_view name, int z, engine::Vec2 offset) {
    return addAnchoredChild(name, z, CVDNGrp::ptAnchorCenter,
                            CVDNGrp::ptMenuCenter + offset * CVDNGrp::fMenuRate);
}

int CoreScene::addChildBottom(std::string_view name, int z, engine::Vec2 offset) {
    return addAnchoredChild(name, z, CVDNGrp::ptAnchorBottom,
                            CVDNGrp::ptMenuBottom + offset * CVDNGrp::fMenuRate);
}

int CoreScene::addChildMove(std::string_view name, int z, engine::Vec2 offset) {
    const int tag = takeTag();
    auto sprite = SpriteButton::createWithSpriteFrameName(name);
    if (!sprite) return tag;
    const engine::Rect layout = FrameLayout(*sprite);
    const engine::Vec2 moved = offset * CVDNGrp::fMenuRate;
    const engine::Vec2 holderAt{
        moved.x + layout.origin.x + CVDNGrp::fMenuMargin + layout.size.width / 2,
        moved.y + layout.origin.y + CVDNGrp::ptMenuCenter.y + layout.size.height / 2 - CVDNGrp::fMenuSpaceC};
    auto holder = engine::Node::create();
    holder->setPosition(holderAt);
    sprite->setAnchorPoint(CVDNGrp::ptAnchorCenter);
    // The two positions add up to ptMenuCenter, so the sprite is centred there while the holder's
    // own point is the pivot for scaling. With a menu centre of (320, 480) and a holder at (130,
    // 550), the sprite sits at (190, -70) inside it.
    sprite->setPosition(CVDNGrp::ptMenuCenter - holderAt);
    holder->addChild(sprite, 0, kButtonContentTag);
    addChild(holder, z, tag);
    return tag;
}

void CoreScene::addBackground(std::string_view name) {
    auto sprite = SpriteButton::createWithSpriteFrameName(name);
    if (!sprite) return;
    sprite->setAnchorPoint(CVDNGrp::ptAnchorCenter);
    sprite->setPosition(CVDNGrp::ptMenuCenter);
    addChild(sprite, kBackgroundZ, kBackgroundTag);
}

void CoreScene::addBackground() {
    addBackground("background");
    if (Node* background = childByTag(kBackgroundTag)) background->setScale(kDefaultBackgroundScale);
}

void CoreScene::addBackharvond() {
    backdropTag = addChildCenter("backharvond", kBackdropZ, {0, 0});
    auto* backdrop = dynamic_cast<engine::Sprite*>(childByTag(backdropTag));
    if (!backdrop) return;
    // The rectangle may be larger than the texture and drifts to negative coordinates, so the
    // texture has to repeat in both directions.
    if (engine::Texture* texture = backdrop->texture()) {
        texture->setTexParameters({.minFilter = engine::TextureFilter::kLinear,
                                   .magFilter = engine::TextureFilter::kLinear,
                                   .wrapS = engine::TextureWrap::kRepeat,
                                   .wrapT = engine::TextureWrap::kRepeat});
    }
    const float rate = CVDNGrp::fMenuRate;
    const float sx = rate * kBackdropScaleX;
    const float sy = rate * kBackdropScaleY;
    const engine::Vec2 origin = backdrop->textureRect().origin;
    // A window taller than the design shows more of the menu space: the tile reaches its top and bottom.
    const float height = std::max(kBackdropHeight * rate, CVDNGrp::ptMenuTop.y);
    // Dividing by the scale cancels the setScale below, so the picture covers 640 times the rate
    // across. At rate 1 the rectangle is about 725 wide, and 725 times 0.8828125 is 640 again.
    backdrop->setTextureRect({origin * rate, {kBackdropWidth / sx * rate, height / sy}});
    backdrop->setScale(sx, sy);
    scheduleUpdate();
}

}  // namespace ui
