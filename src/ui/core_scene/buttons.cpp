/*
 * Builds the menu buttons of the scene and changes them later through integer tags. Except for
 * addRadioCenter, the add functions go through addHolderButton, which wraps the button in a plain
 * holder node that carries the tag; a radio button sits directly in the scene. buttonOf and
 * buttonOrChild hide that difference from the change functions. A tag is used up even when the
 * sprite frame is missing, so a returned tag may have no node, and later calls with it do nothing.
 * Buttons with a real handler also enter m_buttons, which removeButton has to keep in step with
 * the scene.
 */
#include <algorithm>

#include "engine/sprite_frame_cache.h"
#include "ui/core_scene.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace ui {

namespace {

constexpr float kPictureNoHitSeconds = 1.0f;

// The first two fields place the button, the last one its holder. They are separate because the
// holder is centred on the graphic while the button keeps the shared menu point.
struct Placement {
    engine::Vec2 anchor;
    engine::Vec2 menuPoint;
    float holderY;  // the holder's y before the frame's offset and half height
};

// Only the anchor bits of kind count. Top and centre subtract their menu space from the holder's
// y, bottom does not, and an anchor that is neither top nor bottom is treated as centre.
Placement PlacementOf(std::int32_t kind) {
    switch (kind & ButtonKind::kAnchorMask) {
        case ButtonKind::kAnchorTop:
            return {CVDNGrp::ptAnchorTop, CVDNGrp::ptMenuTop, CVDNGrp::ptMenuTop.y - CVDNGrp::fMenuSpaceT};
        case ButtonKind::kAnchorBottom:
            return {CVDNGrp::ptAnchorBottom, CVDNGrp::ptMenuBottom, CVDNGrp::ptMenuBottom.y};
        default:
            return {CVDNGrp::ptAnchorCenter, CVDNGrp::ptMenuCenter,
                    CVDNGrp::ptMenuCenter.y - CVDNGrp::fMenuSpaceC};
    }
}

// Works on its own copy, because ccrRate changes the rectangle it is given.
engine::Rect ScaledHit(engine::Rect extraHit) {
    CVDNGrp::ccrRate(extraHit);
    return extraHit;
}

}  // namespace

// The newest button goes to the front, so a walk from the start meets later buttons first. One
// whose handler is onNull is left out of the list but stays in the scene.
void CoreScene::registerButton(const engine::RefPtr<SpriteButton>& button, ButtonHandler handler) {
    if (handler == &ButtonTarget::onNull) return;
    m_buttons.insert(m_buttons.begin(), button);
}

int CoreScene::addHolderButton(std::string_view name, int z, std::int32_t kind, ButtonHandler first,
                               ButtonHandler second, engine::Rect extraHit) {
    const int tag = takeTag();
    auto button = SpriteButton::createWithSpriteFrameName(name);
    if (!button) return tag;
    const Placement placement = PlacementOf(kind);
    const engine::Rect layout = FrameLayout(*button);
    // This is the centre of the graphic, so scaling or turning the holder pivots there. With a
    // margin of 10, a frame x of 20 and a width of 100, the holder's x is 10 + 20 + 50 = 80.
    const engine::Vec2 holderAt{CVDNGrp::fMenuMargin + layout.origin.x + layout.size.width / 2,
                                placement.holderY + layout.origin.y + layout.size.height / 2};
    auto holder = engine::Node::create();
    holder->setPosition(holderAt);
    button->setAnchorPoint(placement.anchor);
    // Subtracting the holder's position cancels it out: with a menu point y of 300 and a holder y
    // of 390 the button gets -90 and still lands at 300 in the scene.
    button->setPosition(placement.menuPoint - holderAt);
    button->setTarget(this, first, second, kind);
    button->setExtraHit(ScaledHit(extraHit));
    holder->addChild(button, 0, kButtonContentTag);
    addChild(holder, z, tag);
    // The handler that decides on registration is the first for press buttons and the second for
    // the other kinds, so a press button with only a second handler is not listed.
    const bool pressKind = (kind & ButtonKind::kBehaviourMask) == ButtonKind::kPress;
    registerButton(button, pressKind ? first : second);
    return tag;
}

int CoreScene::addButtonTop(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                            engine::Rect extraHit) {
    return addHolderButton(name, z, ButtonKind::kNormal | ButtonKind::kAnchorTop, first, second, extraHit);
}

int CoreScene::addButtonCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                               engine::Rect extraHit) {
    return addHolderButton(name, z, ButtonKind::kNormal | ButtonKind::kAnchorCenter, first, second, extraHit);
}

int CoreScene::addButtonBottom(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                               engine::Rect extraHit) {
    return addHolderButton(name, z, ButtonKind::kNormal | ButtonKind::kAnchorBottom, first, second, extraHit);
}

int CoreScene::addPictureCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                                float angle, engine::Rect extraHit) {
    const int tag =
        addHolderButton(name, z, ButtonKind::kPicture | ButtonKind::kAnchorCenter, first, second, extraHit);
    // Null when the frame was missing, as addHolderButton returns its tag in that case too.
    if (SpriteButton* button = buttonOf(tag)) {
        button->setPressAngle(angle);
        button->noHit(kPictureNoHitSeconds);
    }
    return tag;
}

int CoreScene::addImageCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                              engine::Rect extraHit) {
    const int tag =
        addHolderButton(name, z, ButtonKind::kImage | ButtonKind::kAnchorCenter, first, second, extraHit);
    if (SpriteButton* button = buttonOf(tag)) button->setFrameName(std::string(name));
    return tag;
}

int CoreScene::addSliderCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                               engine::Rect extraHit) {
    return addHolderButton(name, z, ButtonKind::kSlider | ButtonKind::kAnchorCenter, first, second, extraHit);
}

int CoreScene::addPressCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second) {
    return addHolderButton(name, z, ButtonKind::kPress | ButtonKind::kAnchorCenter, first, second, {});
}

// The frame shown comes from strKind(name, state), while setFrameName stores the bare name without
// the state. There is no holder, so the menu point is used directly as the position.
int CoreScene::addRadioCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                              std::int8_t state, engine::Rect extraHit) {
    const int tag = takeTag();
    auto button = SpriteButton::createWithSpriteFrameName(strKind(name, state));
    if (!button) return tag;
    button->setAnchorPoint(CVDNGrp::ptAnchorCenter);
    button->setPosition(CVDNGrp::ptMenuCenter);
    button->setTarget(this, first, second, ButtonKind::kRadio | ButtonKind::kAnchorCenter);
    button->setExtraHit(ScaledHit(extraHit));
    // Gives each radio button its own number, counted up across calls.
    button->setUserValue(nextRadio++);
    button->setFrameName(std::string(name));
    button->setState(state);
    addChild(button, z, tag);
    registerButton(button, second);
    return tag;
}

// Tries the tagged node itself first, which finds radio buttons, then the holder's content child.
// The result is null if neither is a SpriteButton.
SpriteButton* CoreScene::buttonOf(int tag) const {
    Node* child = childByTag(tag);
    if (!child) return nullptr;
    if (auto* button = dynamic_cast<SpriteButton*>(child)) return button;
    return dynamic_cast<SpriteButton*>(child->childByTag(kButtonContentTag));
}

// Unlike buttonOf, this accepts content that is not a SpriteButton. A tagged node without a
// content child gives null, so colour, opacity and visibility calls leave it alone.
engine::Node* CoreScene::buttonOrChild(int tag) const {
    Node* child = childByTag(tag);
    if (!child || dynamic_cast<SpriteButton*>(child)) return child;
    return child->childByTag(kButtonContentTag);
}

void CoreScene::changeChild(int tag, std::string_view frameName) {
    if (SpriteButton* button = buttonOf(tag))
        button->setSpriteFrame(engine::SpriteFrameCache::instance().findSpriteFrame(frameName));
}

void CoreScene::changeColor(int tag, engine::Color3 colour) {
    if (Node* node = buttonOrChild(tag)) node->setColor(colour);
}

void CoreScene::changeOpacity(int tag, std::uint8_t opacity) {
    Node* node = buttonOrChild(tag);
    if (node && node->opacity() != opacity) node->setOpacity(opacity);
}

void CoreScene::changeVisible(int tag, bool on) {
    if (Node* node = buttonOrChild(tag)) node->setVisible(on);
}

bool CoreScene::isVisibled(int tag) const {
    const Node* node = buttonOrChild(tag);
    return node && node->isVisible();
}

// A hidden button counts as disabled, whatever its own flag says.
bool CoreScene::isEnabled(int tag) const {
    const SpriteButton* button = buttonOf(tag);
    return button && button->isVisible() && button->isEnabled();
}

void CoreScene::changeEnable(int tag, bool on) {
    if (SpriteButton* button = buttonOf(tag)) button->setEnable(on);
}

void CoreScene::changeDisable(int tag, bool off) {
    if (SpriteButton* button = buttonOf(tag)) button->setDisable(off);
}

void CoreScene::changeRadio(int tag, std::int8_t state) {
    SpriteButton* button = buttonOf(tag);
    // Other kinds are ignored. The state is set before change() is called.
    if (!button || (button->kind() & ButtonKind::kBehaviourMask) != ButtonKind::kRadio) return;
    button->setState(state);
    button->change();
}

void CoreScene::standOutButton(int tag) {
    SpriteButton* button = buttonOf(tag);
    if (!button) return;
    // setTarget takes the whole set, so the present target and handlers are passed back in and
    // only the flag is added to kind.
    button->setTarget(button->target(), button->firstHandler(), button->secondHandler(),
                      button->kind() | ButtonKind::kStandOut);
}

void CoreScene::removeButton(int tag) {
    Node* holder = childByTag(tag);
    if (!holder) return;
    if (SpriteButton* button = buttonOf(tag)) {
        // Must run before removeChild, since the button is found through its tagged node.
        // Otherwise the entry would outlive the button's place in the scene.
        std::erase_if(m_buttons, [button](const auto& entry) { return entry.get() == button; });
    }
    removeChild(holder);
}

// Turns a held button into an index from the tag of its holder: with base 10 and a holder tagged
// 12 the result is 2. A null or detached button gives -1.
int CoreScene::pushButton(int base, SpriteButton* button) const {
    if (!button || !button->parent()) return -1;
    return button->parent()->tag() - base;
}

void CoreScene::callBackRemove(engine::Node* node) {
    if (node) node->removeFromParent();
}

void CoreScene::callBackInvisible(engine::Node* node) {
    if (node) node->setVisible(false);
}

void CoreScene::callButtonOn(engine::Node*, engine::Node* carrier) {
    if (carrier) changeDisable(carrier->tag(), false);
}

// Hides the button instead of disabling it; isEnabled then reports false because it also checks
// visibility.
void CoreScene::callButtonOff(engine::Node*, engine::Node* carrier) {
    if (carrier) changeVisible(carrier->tag(), false);
}

}  // namespace ui
