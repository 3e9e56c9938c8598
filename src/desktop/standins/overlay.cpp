/*
 * Draws toasts, a loading spinner and one dialog at a time as children of a layer that lies over
 * the game, stacked with the dialog lowest and the spinner on top. Sizes are taken from the
 * director's window, mostly as fractions of its width. While a dialog is open the layer takes
 * every touch; a touch that ends on a button goes through buttonAt to press, which closes the
 * dialog and then runs the button's callback.
 */
#include "desktop/standins/overlay.h"

#include <algorithm>
#include <numbers>

#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/label_ttf.h"

namespace desktop {
namespace {

using engine::Color4;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

// Above every layer of the game, so that an open dialog sees a touch first.
constexpr int kTouchPriority = -100000;
constexpr float kToastSeconds = 2.5f;
constexpr float kFadeSeconds = 0.25f;
constexpr int kSpinnerDots = 8;

constexpr Color4 kFilm{0, 0, 0, 150};
constexpr Color4 kPlate{28, 34, 44, 235};
constexpr Color4 kRim{196, 154, 78, 255};  // brass
constexpr Color4 kButton{70, 84, 104, 255};
constexpr engine::Color3 kText{240, 236, 226};
constexpr engine::Color3 kTitleText{246, 208, 132};

Size Window() { return engine::Director::instance().winSize(); }

// A plate: a coloured rectangle with a rim, anchored at its centre.
RefPtr<engine::Node> Plate(Size size, Color4 fill, float rim) {
    // The outer rectangle is larger by the rim on each side and the inner one is shifted by it.
    // Children added to a plate are placed from the outer corner, so callers add the rim to their
    // positions.
    auto outer = engine::LayerColor::create(kRim, size.width + 2 * rim, size.height + 2 * rim);
    outer->setIgnoreAnchorPointForPosition(false);
    outer->setAnchorPoint({0.5f, 0.5f});
    auto inner = engine::LayerColor::create(fill, size.width, size.height);
    inner->setPosition(rim, rim);
    outer->addChild(inner);
    return outer;
}

RefPtr<engine::LabelTTF> Text(std::string_view text, float size, float width, engine::Color3 colour) {
    // Height 0 leaves the height to the wrapped text; callers read it back from contentSize() to
    // size the box around it.
    auto label = engine::LabelTTF::create(text, "", size, Size{width, 0}, engine::TextHAlignment::kCenter);
    label->setColor(colour);
    return label;
}

// Gives the node, its children and its grandchildren a fade of their own, after the same delay.
// Only the node itself is removed, after 2.5 + 0.25 = 2.75 seconds, and takes the rest with it.
void FadeOutAndRemove(engine::Node& node) {
    node.runAction(
        engine::Sequence::create({engine::DelayTime::create(kToastSeconds),
                                  engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()}));
    for (const auto& child : node.children()) {
        child->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kToastSeconds), engine::FadeOut::create(kFadeSeconds)}));
        for (const auto& grandchild : child->children())
            grandchild->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kToastSeconds), engine::FadeOut::create(kFadeSeconds)}));
    }
}

}  // namespace

RefPtr<Overlay> Overlay::create() {
    RefPtr<Overlay> overlay(new Overlay());
    if (!overlay->init()) return nullptr;
    return overlay;
}

bool Overlay::init() {
    if (!Layer::init()) return false;
    setContentSize(Window());
    setTouchMode(engine::TouchMode::kOneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Overlay::toast(std::string_view text) {
    // A new toast replaces the one on screen; toasts do not queue.
    if (m_toast) m_toast->removeFromParent();
    const Size window = Window();
    auto label = Text(text, window.width / 24, window.width * 0.7f, kText);
    // At a window width of 480 the label wraps at 336 and the box is 364.8 wide, which leaves 14.4
    // on each side.
    const Size box{window.width * 0.76f, label->contentSize().height + window.width / 20};
    m_toast = Plate(box, kPlate, 2);
    m_toast->setPosition(window.width / 2, window.height * 0.18f);
    label->setPosition(box.width / 2 + 2, box.height / 2 + 2);
    m_toast->addChild(label);
    addChild(m_toast, 2);
    FadeOutAndRemove(*m_toast);
}

// The spinner is built on the first show and afterwards only hidden or shown. Calls are not
// counted, so one hide ends any number of shows.
void Overlay::setLoading(bool shown) {
    if (!shown) {
        if (m_loading) m_loading->setVisible(false);
        return;
    }
    if (!m_loading) {
        const Size window = Window();
        const float radius = window.width / 18;
        const float dot = radius / 3.5f;
        m_loading = engine::Node::create();
        for (int i = 0; i < kSpinnerDots; ++i) {
            // Dot 0 sits at the top and dot 2, a quarter turn on, at the right, because sine gives
            // x and cosine gives y.
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSpinnerDots;
            // Opacity rises by 25 from dot to dot, from 80 to 255, so the last dot just fits the
            // byte.
            const auto shade = static_cast<std::uint8_t>(80 + 175 * i / (kSpinnerDots - 1));
            auto d = engine::LayerColor::create(Color4{kRim.r, kRim.g, kRim.b, shade}, dot, dot);
            d->setIgnoreAnchorPointForPosition(false);
            d->setAnchorPoint({0.5f, 0.5f});
            d->setPosition(radius * std::sin(angle), radius * std::cos(angle));
            m_loading->addChild(d);
        }
        m_loading->setPosition(window.width / 2, window.height / 2);
        m_loading->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
        addChild(m_loading, 3);
    }
    m_loading->setVisible(true);
}

void Overlay::dialog(std::string_view title, std::string_view text, std::vector<DialogButton> buttons) {
    // A dialog that is still open is dropped without running any of its callbacks.
    closeDialog();
    const Size window = Window();
    const float width = window.width * 0.84f;
    const float margin = window.width / 24;
    auto titleLabel = Text(title, window.width / 20, width - 2 * margin, kTitleText);
    auto body = Text(text, window.width / 30, width - 2 * margin, kText);
    const float buttonHeight = window.width / 10;
    // The four margins lie above the title, between title and text, between text and buttons, and
    // below the buttons.
    const float height =
        titleLabel->contentSize().height + body->contentSize().height + buttonHeight + 4 * margin;

    m_dialog = engine::LayerColor::create(kFilm, window.width, window.height);
    auto plate = Plate(Size{width, height}, kPlate, 3);
    plate->setPosition(window.width / 2, window.height / 2);
    m_dialog->addChild(plate);
    float y = height + 3 - margin;
    titleLabel->setAnchorPoint({0.5f, 1});
    titleLabel->setPosition(width / 2 + 3, y);
    plate->addChild(titleLabel);
    y -= titleLabel->contentSize().height + margin;
    body->setAnchorPoint({0.5f, 1});
    body->setPosition(width / 2 + 3, y);
    plate->addChild(body);

    // At a window width of 480 with two buttons, width is 403.2 and margin 20, so a slot is 191.6
    // and the centres fall at 144.2 and 335.8, even about the middle. The max avoids dividing by
    // zero when there are no buttons.
    const float slot = (width - margin) / static_cast<float>(std::max<std::size_t>(1, buttons.size()));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto button = Plate(Size{slot - margin, buttonHeight}, kButton, 2);
        const Vec2 centre{window.width / 2 - width / 2 + margin / 2 + slot * (static_cast<float>(i) + 0.5f),
                          window.height / 2 - height / 2 + margin + buttonHeight / 2};
        button->setPosition(centre);
        auto caption = Text(buttons[i].caption, window.width / 26, slot - 2 * margin, kText);
        caption->setPosition((slot - margin) / 2 + 2, buttonHeight / 2 + 2);
        button->addChild(caption);
        // Added to the film, which covers the window, and not to the plate, so that the button's
        // bounding box can be compared directly with a touch's location.
        m_dialog->addChild(button);
        m_buttons.push_back({button, std::move(buttons[i].caption), std::move(buttons[i].pressed)});
    }
    addChild(m_dialog, 1);
}

std::vector<std::string> Overlay::dialogButtons() const {
    std::vector<std::string> captions;
    for (const Button& b : m_buttons) captions.push_back(b.caption);
    return captions;
}

// Finds the button by its caption, so captions should differ within a dialog: of two equal ones
// the first is used.
bool Overlay::press(std::string_view caption) {
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(),
                                    [&](const Button& b) { return b.caption == caption; });
    if (found == m_buttons.end()) return false;
    // Copied, because closeDialog clears the list that owns the callback. Closing comes first so
    // that a callback may open a new dialog without having it closed again.
    std::function<void()> pressed = found->pressed;
    closeDialog();
    if (pressed) pressed();
    return true;
}

void Overlay::closeDialog() {
    if (m_dialog) m_dialog->removeFromParent();
    m_dialog = nullptr;
    m_buttons.clear();
}

// The pointer refers into m_buttons and is valid only until the dialog closes.
const Overlay::Button* Overlay::buttonAt(Vec2 point) const {
    for (const Button& b : m_buttons)
        if (b.plate->boundingBox().contains(point)) return &b;
    return nullptr;
}

bool Overlay::ccTouchBegan(engine::Touch*) {
    // Only an open dialog takes touches, and it takes all of them.
    return m_dialog != nullptr;
}

void Overlay::ccTouchEnded(engine::Touch* touch) {
    // The caption is copied because press destroys the button it came from. A touch that ends
    // beside the buttons leaves the dialog open.
    if (const Button* b = buttonAt(touch->location())) press(std::string(b->caption));
}

}  // namespace desktop
