/*
 * Puts text on sprites, buttons and scroll view layers, and later edits, measures, hides or
 * removes it. A label sits in a wrapper node: the wrapper carries the tag that the add methods
 * return and the label inside carries kLabelTag, so later calls find it in two steps. TrueType and
 * picture labels are made at a size multiplied by ScreenFactor and then scaled in the wrapper,
 * while bitmap labels go in unscaled. The OnButton and OnChild add methods look up a node by tag
 * and hand it to the OnSprite form. The add methods return 0 when the node is null or the label
 * cannot be made.
 */
#include <algorithm>
#include <cmath>

#include "engine/label_bmfont.h"
#include "engine/label_ttf.h"
#include "engine/render_texture.h"
#include "ui/core_scene.h"
#include "ui/format/labels.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace ui {

namespace {

constexpr int kWrapperZ = 1;
constexpr float kHorizontalStep = 0.125f;  // anchor and place per unit of the horizontal bits
constexpr float kVerticalStep = 0.5f;      // per unit of the vertical bits
constexpr int kHorizontalShift = 2;
constexpr float kStrokeUnits = 0.01f;  // a label's user value holds its outline width × 100
constexpr float kColourScale = 255;
constexpr std::uint32_t kByteMask = 0xFF;

float ScreenFactor() { return CVDNGrp::fMenuRate * CVDNGrp::fMenuScaleY; }

// Turns an align code into an anchor between 0 and 1. Horizontal bits worth 4 give 0.5 and worth 8
// give 1; vertical bits worth 1 give 0.5 and worth 2 give 1.
engine::Vec2 AnchorOf(int align) {
    return {static_cast<float>(align & Align::kHorizontalMask) * kHorizontalStep,
            static_cast<float>(align & Align::kVerticalMask) * kVerticalStep};
}

// Moves the horizontal bits down by two and cuts them with the vertical mask, so both fields must
// have the same width. The result is cast straight to the enum, whose order must therefore match:
// bits worth 4 become value 1.
engine::TextHAlignment HorizontalOf(int align) {
    return static_cast<engine::TextHAlignment>((align >> kHorizontalShift) & Align::kVerticalMask);
}

// The point of the target's graphic a place code picks.
engine::Vec2 PlacePoint(const engine::Node& node, int place) {
    // A node that is not a sprite, or a sprite without a frame, has an empty layout, so any place
    // code then picks the point (0, 0). For a graphic at (10, 6) sized 80 by 40, horizontal bits
    // worth 4 and vertical bits worth 2 give (50, 46).
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    const engine::Rect layout = sprite ? FrameLayout(*sprite) : engine::Rect{};
    return {layout.origin.x +
                layout.size.width * kHorizontalStep * static_cast<float>(place & Align::kHorizontalMask),
            layout.origin.y +
                layout.size.height * kVerticalStep * static_cast<float>(place & Align::kVerticalMask)};
}

// Unpacks red, green and blue from the low three bytes and drops the top byte: 0xFF8040 becomes
// 255, 128, 64.
engine::Color3 LowColour(std::uint32_t colour) {
    return {static_cast<std::uint8_t>((colour >> 16) & kByteMask),
            static_cast<std::uint8_t>((colour >> 8) & kByteMask),
            static_cast<std::uint8_t>(colour & kByteMask)};
}

engine::Color4 Opaque(engine::Color3 colour) { return {colour.r, colour.g, colour.b, 255}; }

engine::Node* WrapperOf(const engine::Node* node, int labelTag) {
    return node ? node->childByTag(labelTag) : nullptr;
}

// The inner step of the lookup. A null node or an unknown tag passes through as null, so callers
// need just one check.
engine::Node* LabelOf(const engine::Node* node, int labelTag) {
    const engine::Node* wrapper = WrapperOf(node, labelTag);
    return wrapper ? wrapper->childByTag(kLabelTag) : nullptr;
}

// What MakeLabel needs for a TrueType label, in units before ScreenFactor is applied. The text and
// font are views, so the struct must not outlive the strings behind them.
struct TextLabel {
    std::string_view text;
    float size;
    std::string_view font;
    int align;
    engine::Color3 colour;
    float boxWidth;
    float boxHeight;
};

engine::RefPtr<engine::LabelTTF> MakeLabel(const TextLabel& wanted) {
    const float factor = ScreenFactor();
    const float fontSize = wanted.size * factor;
    engine::RefPtr<engine::LabelTTF> label;
    // A box width of 0 means a free-sized label, and the box height is then ignored. A width with
    // height 0 makes a box one font size high: size 20, width 200 and factor 1.5 give font size 30
    // in a box of 300 by 30.
    if (wanted.boxWidth == 0) {
        label = engine::LabelTTF::create(wanted.text, wanted.font, fontSize);
        if (label) label->setHorizontalAlignment(HorizontalOf(wanted.align));
    } else if (wanted.boxHeight == 0) {
        label = engine::LabelTTF::create(wanted.text, wanted.font, fontSize,
                                         {wanted.boxWidth * factor, wanted.size * factor},
                                         HorizontalOf(wanted.align));
    } else {
        label = engine::LabelTTF::create(
            wanted.text, wanted.font, fontSize, {wanted.boxWidth * factor, wanted.boxHeight * factor},
            HorizontalOf(wanted.align),
            static_cast<engine::TextVAlignment>(wanted.align & Align::kVerticalMask));
    }
    if (!label) return nullptr;
    label->setAnchorPoint(AnchorOf(wanted.align));
    label->setColor(wanted.colour);
    return label;
}

void Outline(engine::Sprite& label, float strokeWidth, engine::Color3 strokeColour, bool flipY) {
    const float width = strokeWidth * ScreenFactor();
    // A stroke width of zero or less draws no outline. The width is scaled like the font, so the
    // two keep their proportion.
    if (width > 0) createStroke(label, width, Opaque(strokeColour), flipY);
}

// The outline colour a label was drawn with, read back from its outline's clear colour.
engine::Color4 OutlineColour(const engine::Node& label) {
    // Without an outline to read, the answer is opaque black.
    if (label.children().empty()) return {0, 0, 0, 255};
    const auto* stroke = dynamic_cast<const engine::RenderTexture*>(label.children().back().get());
    if (!stroke) return {0, 0, 0, 255};
    const auto& c = stroke->clearColor();
    // Rounds instead of cutting off, so a channel stored as a fraction comes back as the same
    // byte: 128 / 255 is about 0.502 and returns to 128, even if float error leaves the product
    // slightly below it.
    const auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(v * kColourScale)); };
    return {channel(c[0]), channel(c[1]), channel(c[2]), 255};
}

// Puts the wrapper on the top of a text scroll view's content, which grows to hold the label.
void FitTextView(engine::Node& layer, engine::Node& wrapper, float labelHeight, engine::Vec2 anchor) {
    // Only a layer directly under a scroll view is fitted; elsewhere the wrapper keeps the
    // position it has.
    auto* view = dynamic_cast<engine::ScrollView*>(layer.parent());
    if (!view) return;
    const engine::Size viewSize = view->viewSize();
    const float height = std::max(viewSize.height, labelHeight);
    view->setDirection(engine::ScrollDirection::kVertical);
    view->setContentSize({viewSize.width, height});
    // Lines up the top of the content with the top of the view. A view 200 high with a label 500
    // high gets content 500 high and offset -300; a label 120 high leaves the content at 200 and
    // the offset at 0.
    view->setContentOffset({0, viewSize.height - height});
    wrapper.setPosition(anchor.x * viewSize.width, anchor.y * height);
}

// Wraps a label so that the menu scale does not blur it; returns the wrapper.
engine::RefPtr<engine::Node> Wrap(const engine::RefPtr<engine::Node>& label, bool scaled) {
    auto wrapper = engine::Node::create();
    // Undoes the enlargement that ScreenFactor gave the text. It must stay off for labels made
    // without that factor, or they would be resized for no reason.
    if (scaled) wrapper->setScale(CVDNGrp::fMenuInvScaleX);
    wrapper->addChild(label, 0, kLabelTag);
    return wrapper;
}

// Finds the button inside a holder node. A child that has no content under kButtonContentTag gives
// null, which the label methods treat as nothing to do.
engine::Node* HolderButton(const CoreScene& layer, int childTag) {
    engine::Node* holder = layer.childByTag(childTag);
    return holder ? holder->childByTag(kButtonContentTag) : nullptr;
}

// Puts a TrueType label in a wrapper at the place point of the node's graphic; returns the wrapper's tag.
int PutTextLabel(std::int32_t& nextLabelTag, engine::Node* node, const TextLabel& wanted, int place,
                 engine::Vec2 offset, float strokeWidth, engine::Color3 strokeColour) {
    if (!node) return 0;
    auto label = MakeLabel(wanted);
    if (!label) return 0;
    auto wrapper = Wrap(label, true);
    wrapper->setPosition(PlacePoint(*node, place) + offset * CVDNGrp::fMenuRate);
    // The tag is taken only after the label exists, so a failed call uses up no label tag. The
    // counter comes in by reference because this helper is not a member.
    const int tag = nextLabelTag++;
    node->addChild(wrapper, kWrapperZ, tag);
    Outline(*label, strokeWidth, strokeColour, false);
    return tag;
}

}  // namespace

int CoreScene::addLabelTTFOnSprite(std::string_view text, float size, engine::Node* node, int place,
                                   int align, engine::Vec2 offset, engine::Color3 colour, float strokeWidth,
                                   engine::Color3 strokeColour, float boxWidth, float boxHeight) {
    return PutTextLabel(m_nextLabelTag, node, {text, size, CVDNGrp::font, align, colour, boxWidth, boxHeight},
                        place, offset, strokeWidth, strokeColour);
}

int CoreScene::addLabelTTFOnButton(std::string_view text, float size, int childTag, int place, int align,
                                   engine::Vec2 offset, engine::Color3 colour, float strokeWidth,
                                   engine::Color3 strokeColour, float boxWidth, float boxHeight) {
    return addLabelTTFOnSprite(text, size, HolderButton(*this, childTag), place, align, offset, colour,
                               strokeWidth, strokeColour, boxWidth, boxHeight);
}

// Puts the label on the child itself. If that child is a plain holder, it has no graphic, so the
// place code has no effect; the OnButton form reaches the sprite inside.
int CoreScene::addLabelTTFOnChild(std::string_view text, float size, int childTag, int place, int align,
                                  engine::Vec2 offset, engine::Color3 colour, float strokeWidth,
                                  engine::Color3 strokeColour, float boxWidth, float boxHeight) {
    return addLabelTTFOnSprite(text, size, childByTag(childTag), place, align, offset, colour, strokeWidth,
                               strokeColour, boxWidth, boxHeight);
}

int CoreScene::addLabelSYSOnSprite(std::string_view text, float size, engine::Node* node, int place,
                                   int align, engine::Vec2 offset, engine::Color3 colour, float strokeWidth,
                                   engine::Color3 strokeColour, float boxWidth, float boxHeight) {
    return PutTextLabel(m_nextLabelTag, node, {text, size, "", align, colour, boxWidth, boxHeight}, place,
                        offset, strokeWidth, strokeColour);
}

int CoreScene::addLabelSYSOnButton(std::string_view text, float size, int childTag, int place, int align,
                                   engine::Vec2 offset, engine::Color3 colour, float strokeWidth,
                                   engine::Color3 strokeColour, float boxWidth, float boxHeight) {
    return addLabelSYSOnSprite(text, size, HolderButton(*this, childTag), place, align, offset, colour,
                               strokeWidth, strokeColour, boxWidth, boxHeight);
}

int CoreScene::addLabelSYSOnChild(std::string_view text, float size, int childTag, int place, int align,
                                  engine::Vec2 offset, engine::Color3 colour, float strokeWidth,
                                  engine::Color3 strokeColour, float boxWidth, float boxHeight) {
    return addLabelSYSOnSprite(text, size, childByTag(childTag), place, align, offset, colour, strokeWidth,
                               strokeColour, boxWidth, boxHeight);
}

// Takes the wrapper's tag, as returned by the add methods, and changes the outline alone; the text
// keeps its own opacity.
void CoreScene::setOutlineOpacity(engine::Node* node, int wrapper, std::uint8_t opacity) {
    engine::Node* holder = node ? node->childByTag(wrapper) : nullptr;
    engine::Node* label = holder ? holder->childByTag(kLabelTag) : nullptr;
    // The outline is the label's last child, a picture of the stroked text.
    if (!label || label->children().empty()) return;
    if (auto* stroke = dynamic_cast<engine::RenderTexture*>(label->children().back().get()))
        stroke->sprite()->setOpacity(opacity);
}

int CoreScene::addLabelBMFOnSprite(std::string_view text, std::string_view fontName, engine::Node* node,
                                   int place, int align, engine::Vec2 offset, engine::Color3 colour) {
    if (!node) return 0;
    auto label = engine::LabelBMFont::create(text, fontFile(fontName));
    if (!label) return 0;
    label->setAnchorPoint(AnchorOf(align));
    label->setColor(colour);
    // Here the label carries the position and the wrapper stays at the node's origin, the reverse
    // of the TrueType labels.
    label->setPosition(PlacePoint(*node, place) + offset * CVDNGrp::fMenuRate);
    const int tag = m_nextLabelTag++;
    // No ScreenFactor went into the bitmap font, so the wrapper must not scale.
    node->addChild(Wrap(label, false), kWrapperZ, tag);
    return tag;
}

int CoreScene::addLabelBMFOnButton(std::string_view text, std::string_view fontName, int childTag, int place,
                                   int align, engine::Vec2 offset, engine::Color3 colour) {
    return addLabelBMFOnSprite(text, fontName, HolderButton(*this, childTag), place, align, offset, colour);
}

int CoreScene::addLabelBMFOnChild(std::string_view text, std::string_view fontName, int childTag, int place,
                                  int align, engine::Vec2 offset, engine::Color3 colour) {
    return addLabelBMFOnSprite(text, fontName, childByTag(childTag), place, align, offset, colour);
}

int CoreScene::addLabelFMTOnSprite(std::string_view text, float size, engine::Node* node, int place,
                                   int align, engine::Vec2 offset, engine::Color3 colour, float strokeWidth,
                                   engine::Color3 strokeColour) {
    if (!node) return 0;
    const float factor = ScreenFactor();
    // The text becomes a picture, not a label node, so editLabelOnSprite can later show or hide it
    // but not change its text. To change the text, remove the picture and add a new one.
    auto picture = createVariedLabelTTF(text, size * factor, factor, colour, HorizontalOf(align));
    if (!picture) return 0;
    if (engine::Sprite* sprite = picture->sprite()) {
        // The render texture's sprite is drawn flipped, so its vertical anchor counts from the top.
        sprite->setAnchorPoint(
            {AnchorOf(align).x, 1 - static_cast<float>(align & Align::kVerticalMask) * kVerticalStep});
        // The outline goes on the picture's sprite and is told to flip, to match the way that
        // sprite is drawn.
        Outline(*sprite, strokeWidth, strokeColour, true);
    }
    auto wrapper = Wrap(picture, true);
    wrapper->setPosition(PlacePoint(*node, place) + offset * CVDNGrp::fMenuRate);
    const int tag = m_nextLabelTag++;
    node->addChild(wrapper, kWrapperZ, tag);
    return tag;
}

// Takes the colour as a packed number, unlike the OnSprite form, and LowColour unpacks it.
int CoreScene::addLabelFMTOnButton(std::string_view text, float size, int childTag, int place, int align,
                                   engine::Vec2 offset, std::uint32_t colour, float strokeWidth,
                                   engine::Color3 strokeColour) {
    return addLabelFMTOnSprite(text, size, HolderButton(*this, childTag), place, align, offset,
                               LowColour(colour), strokeWidth, strokeColour);
}

int CoreScene::addLabelFMTOnChild(std::string_view text, float size, int childTag, int place, int align,
                                  engine::Vec2 offset, std::uint32_t colour, float strokeWidth,
                                  engine::Color3 strokeColour) {
    return addLabelFMTOnSprite(text, size, childByTag(childTag), place, align, offset, LowColour(colour),
                               strokeWidth, strokeColour);
}

// The layer is meant to be a scroll view's container. The label gets neither an outline nor a box,
// so its lines break only where the text does, and its place comes from FitTextView alone.
int CoreScene::addLabelTTFOnLayer(std::string_view text, float size, engine::Node* layer, int align,
                                  engine::Color3 colour) {
    if (!layer) return 0;
    auto label = MakeLabel({text, size, CVDNGrp::font, align, colour, 0, 0});
    if (!label) return 0;
    auto wrapper = Wrap(label, true);
    const int tag = m_nextLabelTag++;
    layer->addChild(wrapper, kWrapperZ, tag);
    // Must follow the creation of the label, whose height sets the content height. The factor
    // turns that height into the layer's units, as the wrapper's scale does: 900 at a factor of
    // 0.5 counts as 450.
    FitTextView(*layer, *wrapper, label->contentSize().height * CVDNGrp::fMenuInvScaleX, AnchorOf(align));
    return tag;
}

int CoreScene::addLabelFMTOnLayer(std::string_view text, float size, engine::Node* layer, int align,
                                  engine::Color3 colour) {
    if (!layer) return 0;
    const float factor = ScreenFactor();
    auto picture = createVariedLabelTTF(text, size * factor, factor, colour, HorizontalOf(align));
    if (!picture) return 0;
    // The same flipped anchor as in addLabelFMTOnSprite: vertical bits worth 2, the top, become 0
    // and bits worth 0 become 1.
    if (engine::Sprite* sprite = picture->sprite())
        sprite->setAnchorPoint(
            {AnchorOf(align).x, 1 - static_cast<float>(align & Align::kVerticalMask) * kVerticalStep});
    auto wrapper = Wrap(picture, true);
    const int tag = m_nextLabelTag++;
    layer->addChild(wrapper, kWrapperZ, tag);
    FitTextView(*layer, *wrapper, picture->contentSize().height * CVDNGrp::fMenuInvScaleX, AnchorOf(align));
    return tag;
}

void CoreScene::editLabelOnSprite(std::string_view text, engine::Node* node, int labelTag, bool visible) {
    engine::Node* found = LabelOf(node, labelTag);
    if (!found) return;
    // Visibility is set before the text is compared, so a call with the same text can still show
    // or hide the label.
    found->setVisible(visible);
    if (auto* bitmap = dynamic_cast<engine::LabelBMFont*>(found)) {
        if (bitmap->string() != text) bitmap->setString(text);
        return;
    }
    auto* label = dynamic_cast<engine::LabelTTF*>(found);
    // Equal text returns early, which saves drawing the outline again.
    if (!label || label->string() == text) return;
    label->setString(text);
    // The stored width already includes the screen factor, so createStroke is called directly;
    // going through Outline would apply the factor twice. A user value of 300 gives a width of 3,
    // while 0 or 1 means there is no outline to redraw.
    const float width = static_cast<float>(label->userValue()) * kStrokeUnits;
    if (width > kStrokeUnits) {
        // The colour is kept only in the old outline, so it must be read before the children are
        // removed. Removing them also keeps the old text's outline from showing behind the new
        // one.
        const engine::Color4 colour = OutlineColour(*label);
        label->removeAllChildren();
        createStroke(*label, width, colour, false);
    }
}

void CoreScene::editLabelOnChild(std::string_view text, int childTag, int labelTag, bool visible) {
    editLabelOnSprite(text, childByTag(childTag), labelTag, visible);
}

void CoreScene::editLabelOnButton(std::string_view text, int childTag, int labelTag, bool visible) {
    editLabelOnSprite(text, HolderButton(*this, childTag), labelTag, visible);
}

void CoreScene::editLabelOnView(std::string_view text, int viewTag, int labelTag, bool visible) {
    auto* view = dynamic_cast<engine::ScrollView*>(childByTag(viewTag));
    engine::Node* layer = view ? view->container() : nullptr;
    engine::Node* wrapper = WrapperOf(layer, labelTag);
    // Only TrueType labels are handled here; for another kind the call does nothing, not even to
    // its visibility. A label that was found implies a layer and a wrapper, so both can be
    // dereferenced below.
    auto* label = dynamic_cast<engine::LabelTTF*>(LabelOf(layer, labelTag));
    if (!label) return;
    label->setVisible(visible);
    label->setString(text);
    // The new text may have another height, so the content is fitted again after setString. The
    // label's anchor still holds the alignment it was made with.
    FitTextView(*layer, *wrapper, label->contentSize().height * CVDNGrp::fMenuInvScaleX,
                label->anchorPoint());
}

// Hides the label inside the wrapper, not the wrapper, so the tag stays valid and the label can be
// shown again.
void CoreScene::changeLabelOnChildVisible(int childTag, int labelTag, bool on) {
    if (engine::Node* label = LabelOf(childByTag(childTag), labelTag)) label->setVisible(on);
}

void CoreScene::changeLabelOnButtonVisible(int childTag, int labelTag, bool on) {
    if (engine::Node* label = LabelOf(HolderButton(*this, childTag), labelTag)) label->setVisible(on);
}

engine::Size CoreScene::getLabelOnSprite(engine::Node* node, int labelTag) const {
    const engine::Node* label = LabelOf(node, labelTag);
    if (!label) return {};
    const engine::Size size = label->contentSize();
    // The label measures itself in enlarged units; this factor brings the size to the units of the
    // node that holds the wrapper. A label that is not found gives an empty size.
    return {size.width * CVDNGrp::fMenuInvScaleX, size.height * CVDNGrp::fMenuInvScaleX};
}

engine::Size CoreScene::getLabelOnChild(int childTag, int labelTag) const {
    return getLabelOnSprite(childByTag(childTag), labelTag);
}

engine::Size CoreScene::getLabelOnButton(int childTag, int labelTag) const {
    return getLabelOnSprite(HolderButton(*this, childTag), labelTag);
}

// Removing the wrapper takes the label and its outline with it. The tag is not handed out again,
// since the counter only goes up until init resets it.
void CoreScene::removeLabelOnSprite(engine::Node* node, int labelTag) {
    if (engine::Node* wrapper = WrapperOf(node, labelTag)) wrapper->removeFromParent();
}

void CoreScene::removeLabelOnChild(int childTag, int labelTag) {
    removeLabelOnSprite(childByTag(childTag), labelTag);
}

void CoreScene::removeLabelOnButton(int childTag, int labelTag) {
    removeLabelOnSprite(HolderButton(*this, childTag), labelTag);
}

// The view keeps its content size and offset after the label is gone; the next label added or
// edited there fits them again.
void CoreScene::removeLabelOnView(int viewTag, int labelTag) {
    auto* view = dynamic_cast<engine::ScrollView*>(childByTag(viewTag));
    removeLabelOnSprite(view ? view->container() : nullptr, labelTag);
}

}  // namespace ui
