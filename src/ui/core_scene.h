// CoreScene: the base layer of every screen, popup and in-game layer of the front end. It places sprites,
// buttons, labels, gauges and scroll views at their design positions through the menu metrics, hands out
// child tags, keeps the buttons that react to touch and turns single-touch events into their press calls;
// it also draws the popup frame, fades tagged children and runs the screens' small decorations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color_layer.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "ui/sprite_button.h"

namespace ui {

// Shared child tags and z-orders of the front end.
inline constexpr int kBackgroundTag = 1;
inline constexpr int kGageFillTag = 102;
inline constexpr int kLabelTag = 151;
inline constexpr int kFadeActionTag = 5001;
inline constexpr int kFilmTag = 15000;
inline constexpr int kBackgroundZ = -2;
inline constexpr int kEffectZ = 999;

// The first tag of label wrappers, and of the content layer of a scroll view.
inline constexpr int kFirstLabelTag = 300;
inline constexpr int kScrollContentTagBase = 1;

// Align and place codes: bits 2-3 horizontal (left, centre, right), bits 0-1 vertical (bottom, middle,
// top). 5 is the centre, 9 the right-middle point, 0 the lower-left corner.
struct Align {
    static constexpr int kHorizontalMask = 0xC;
    static constexpr int kVerticalMask = 0x3;
    static constexpr int kLeft = 0x0;
    static constexpr int kCentre = 0x4;
    static constexpr int kRight = 0x8;
    static constexpr int kBottom = 0x0;
    static constexpr int kMiddle = 0x1;
    static constexpr int kTop = 0x2;
};

// Frame animation loops of addAnimation.
struct AnimationType {
    static constexpr int kOnceRemoved = 0;
    static constexpr int kForever = 2;
    static constexpr int kFiveTimesRemoved = 5;
};

// Where addAnimation puts its sprite, when no parent tag is given.
struct AnimationParent {
    static constexpr int kMenuCenter = 0;
    static constexpr int kMenuBottom = -1;
    static constexpr int kMenuTop = -2;
};

// What fadeOut does with the child when its fade has ended.
struct FadeOutMode {
    static constexpr int kLeave = -1;
    static constexpr int kHide = 0;
    static constexpr int kRemove = 1;
};

class CoreScene : public engine::Layer, public ButtonTarget {
  public:
    // A bare layer, as the content of scroll views; null when init fails.
    static engine::RefPtr<CoreScene> create(int tagBase);

    CoreScene();
    ~CoreScene() override;

    virtual bool init(int tagBase);
    using engine::Layer::init;
    void update(float dt) override;

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    // The current screen, whose busy flag refuses touches on every layer; installed by the menu layer.
    using CurrentScreenQuery = CoreScene* (*)();
    static void setCurrentScreenQuery(CurrentScreenQuery query);

    // ---- Placement factories (placement.cpp); each returns the tag it used ----
    int addChildTop(std::string_view name, int z, engine::Vec2 offset);
    int addChildCenter(std::string_view name, int z, engine::Vec2 offset);
    int addChildBottom(std::string_view name, int z, engine::Vec2 offset);
    int addChildMove(std::string_view name, int z, engine::Vec2 offset);
    void addBackground(std::string_view name);
    void addBackground();
    void addBackharvond();

    // ---- Button factories (buttons.cpp) ----
    int addButtonTop(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                     engine::Rect extraHit = {});
    int addButtonCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                        engine::Rect extraHit = {});
    int addButtonBottom(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                        engine::Rect extraHit = {});
    int addPictureCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second, float angle,
                         engine::Rect extraHit = {});
    int addImageCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                       engine::Rect extraHit = {});
    int addSliderCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                        engine::Rect extraHit = {});
    int addPressCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second);
    int addRadioCenter(std::string_view name, int z, ButtonHandler first, ButtonHandler second,
                       std::int8_t state, engine::Rect extraHit = {});

    // ---- Button helpers (buttons.cpp); a tag names a button on the layer or a holder of one ----
    void changeChild(int tag, std::string_view frameName);
    void changeColor(int tag, engine::Color3 colour);
    void changeOpacity(int tag, std::uint8_t opacity);
    void changeVisible(int tag, bool on);
    bool isVisibled(int tag) const;
    bool isEnabled(int tag) const;
    void changeEnable(int tag, bool on);
    void changeDisable(int tag, bool off);
    void changeRadio(int tag, std::int8_t state);
    void standOutButton(int tag);
    void removeButton(int tag);
    int pushButton(int base, SpriteButton* button) const;
    void callBackRemove(engine::Node* node);
    void callBackInvisible(engine::Node* node);
    void callButtonOn(engine::Node* holder, engine::Node* carrier);
    void callButtonOff(engine::Node* holder, engine::Node* carrier);

    // ---- Labels (labels.cpp); each factory returns the wrapper's tag, 0 when its node is missing ----
    int addLabelTTFOnSprite(std::string_view text, float size, engine::Node* node, int place, int align,
                            engine::Vec2 offset, engine::Color3 colour, float strokeWidth = 0,
                            engine::Color3 strokeColour = {0, 0, 0}, float boxWidth = 0, float boxHeight = 0);
    int addLabelTTFOnButton(std::string_view text, float size, int childTag, int place, int align,
                            engine::Vec2 offset, engine::Color3 colour, float strokeWidth = 0,
                            engine::Color3 strokeColour = {0, 0, 0}, float boxWidth = 0, float boxHeight = 0);
    int addLabelTTFOnChild(std::string_view text, float size, int childTag, int place, int align,
                           engine::Vec2 offset, engine::Color3 colour, float strokeWidth = 0,
                           engine::Color3 strokeColour = {0, 0, 0}, float boxWidth = 0, float boxHeight = 0);
    int addLabelSYSOnSprite(std::string_view text, float size, engine::Node* node, int place, int align,
                            engine::Vec2 offset, engine::Color3 colour, float strokeWidth = 0,
                            engine::Color3 strokeColour = {0, 0, 0}, float boxWidth = 0, float boxHeight = 0);
    int addLabelSYSOnButton(std::string_view text, float size, int childTag, int place, int align,
                            engine::Vec2 offset, engine::Color3 colour, float strokeWidth = 0,
                            engine::Color3 strokeColour = {0, 0, 0}, float boxWidth = 0, float boxHeight = 0);
    int addLabelSYSOnChild(std::string_view text, float size, int childTag, int place, int align,
                           engine::Vec2 offset, engine::Color3 colour, float strokeWidth = 0,
                           engine::Color3 strokeColour = {0, 0, 0}, float boxWidth = 0, float boxHeight = 0);
    // The outline of the label in wrapper `wrapper` on `node` drawn at `opacity` (the popups' texts have a
    // half-transparent one); nothing when there is no such label or it has no outline.
    static void setOutlineOpacity(engine::Node* node, int wrapper, std::uint8_t opacity);
    int addLabelBMFOnSprite(std::string_view text, std::string_view fontFile, engine::Node* node, int place,
                            int align, engine::Vec2 offset, engine::Color3 colour);
    int addLabelBMFOnButton(std::string_view text, std::string_view fontFile, int childTag, int place,
                            int align, engine::Vec2 offset, engine::Color3 colour);
    int addLabelBMFOnChild(std::string_view text, std::string_view fontFile, int childTag, int place,
                           int align, engine::Vec2 offset, engine::Color3 colour);
    int addLabelFMTOnSprite(std::string_view text, float size, engine::Node* node, int place, int align,
                            engine::Vec2 offset, engine::Color3 colour, float strokeWidth = 0,
                            engine::Color3 strokeColour = {0, 0, 0});
    int addLabelFMTOnButton(std::string_view text, float size, int childTag, int place, int align,
                            engine::Vec2 offset, std::uint32_t colour, float strokeWidth = 0,
                            engine::Color3 strokeColour = {0, 0, 0});
    int addLabelFMTOnChild(std::string_view text, float size, int childTag, int place, int align,
                           engine::Vec2 offset, std::uint32_t colour, float strokeWidth = 0,
                           engine::Color3 strokeColour = {0, 0, 0});
    int addLabelTTFOnLayer(std::string_view text, float size, engine::Node* layer, int align,
                           engine::Color3 colour);
    int addLabelFMTOnLayer(std::string_view text, float size, engine::Node* layer, int align,
                           engine::Color3 colour);

    void editLabelOnChild(std::string_view text, int childTag, int labelTag, bool visible);
    void editLabelOnButton(std::string_view text, int childTag, int labelTag, bool visible);
    void editLabelOnSprite(std::string_view text, engine::Node* node, int labelTag, bool visible);
    void editLabelOnView(std::string_view text, int viewTag, int labelTag, bool visible);
    void changeLabelOnChildVisible(int childTag, int labelTag, bool on);
    void changeLabelOnButtonVisible(int childTag, int labelTag, bool on);
    engine::Size getLabelOnChild(int childTag, int labelTag) const;
    engine::Size getLabelOnButton(int childTag, int labelTag) const;
    engine::Size getLabelOnSprite(engine::Node* node, int labelTag) const;
    void removeLabelOnChild(int childTag, int labelTag);
    void removeLabelOnButton(int childTag, int labelTag);
    void removeLabelOnSprite(engine::Node* node, int labelTag);
    void removeLabelOnView(int viewTag, int labelTag);

    // ---- Gauges (gauges.cpp) ----
    int addGageCenter(std::string_view name, int z, float cap, engine::Vec2 offset);
    int addGageTop(std::string_view name, int z, float cap, engine::Vec2 offset);
    void calcGage(int tag, float ratio);
    bool calcGageAnimation(int tag, float target, float step);
    // The ratio a gauge shows.
    float gageRatio(int tag) const;

    // ---- Scroll views (scroll_views.cpp) ----
    int addScrollView(int z, engine::Vec2 corner1, engine::Vec2 corner2, float contentHeight,
                      float contentWidth, int userData);
    CoreScene* getScrollViewLayer() const;
    CoreScene* getScrollTextLayer() const;

    // ---- Popup frame and fades (popup.cpp) ----
    void addFilm(float t, std::uint8_t opacity, int z);
    int addPopupBackground(engine::Vec2 offset, engine::Size size, bool close, ButtonHandler first,
                           ButtonHandler second);
    void fadeIn(int tag, float t);
    void fadeOut(int tag, float t, int mode);
    void effectButtonVisible(int tag, bool show, float delay, float t);
    void childOpacity(engine::Node* node, std::uint8_t opacity);

    // ---- Decorations (effects.cpp) ----
    void addShine(int tag, std::string_view frameName, std::uint8_t low, std::uint8_t high);
    int addLight(std::string_view name, int z);
    int addEffectGlow(std::string_view name, float t, float scale, bool repeat, float pause,
                      std::uint8_t opacity);
    void callBackRepeat(engine::Node* holder);
    int addEffectReward(std::string_view name, float t);
    void addEffectRotate(int tag, float a, float b, float t);
    void addEffectRotate(int tag, float angle, float t);
    void addEffectMoveBy(int tag, engine::Vec2 offset, float t);
    void addEffectClock(int tag, engine::Vec2 offset, float t);
    void addEffectFinger(int tag, engine::Vec2 offset, float delay);
    void addAnimHero(engine::Node* node, float dy);
    int addAnimation(std::string_view name, int from, int to, int type, engine::Vec2 offset, float delay,
                     int parentTag, int tag);

    // ---- Fields ----
    std::int32_t m_nextTag = 0;
    std::int32_t m_nextLabelTag = kFirstLabelTag;
    std::int32_t nextRadio = 0;
    bool m_touchOn = false;
    bool m_multiTouch = false;
    bool m_busy = false;
    std::vector<engine::RefPtr<SpriteButton>> m_buttons;
    engine::RefPtr<SpriteButton> m_pressedButton;  // kept alive while held, even if removed meanwhile
    std::int32_t rubyTag = 0;
    std::int32_t rubyLabelTag = 0;
    std::int32_t goldTag = 0;
    std::int32_t goldLabelTag = 0;
    std::int32_t loginTag = 0;
    std::int32_t mailTag = 0;
    std::int32_t mailLabelTag = 0;
    std::int32_t questTag = 0;
    std::int32_t scrollViewTag = 0;
    std::int32_t textViewTag = 0;
    std::int32_t reservedTag = -1;
    std::int32_t backdropTag = 0;

  protected:
    // The first handler of a popup's close button when none is given; the menu layer's closes the popup.
    virtual ButtonHandler closeHandler() const;
    // The button a tag names: a SpriteButton on the layer, or the content of a holder; null for neither.
    SpriteButton* buttonOf(int tag) const;
    // The node a helper acts on: the child when it is a button, else the holder's content.
    engine::Node* buttonOrChild(int tag) const;
    // Takes the next factory tag.
    int takeTag() { return m_nextTag++; }
    // Makes a button of the frame in a holder at the graphic's centre; the holder goes on the layer at z.
    int addHolderButton(std::string_view name, int z, std::int32_t kind, ButtonHandler first,
                        ButtonHandler second, engine::Rect extraHit);
    // Registers the button for touch, newest first, unless `handler` is exactly `onNull`.
    void registerButton(const engine::RefPtr<SpriteButton>& button, ButtonHandler handler);

  private:
    int addAnchoredChild(std::string_view name, int z, engine::Vec2 anchor, engine::Vec2 at);
    int addGage(std::string_view name, int z, float cap, engine::Vec2 offset, engine::Vec2 anchor,
                engine::Vec2 at);
    SpriteButton* hitButton(engine::Vec2 point) const;
};

// The frame's design offset and trimmed size of a sprite (zero without a frame).
engine::Rect FrameLayout(const engine::Sprite& sprite);

}  // namespace ui
