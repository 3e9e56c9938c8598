// The sprite button, the one visual element of the front end: a sprite of a sheet frame that knows its
// place on the screen from the frame's design layout, tests touches against that place, runs the press
// animation of its kind on its holder, plays its button sound and calls two handlers of its owner: the
// first as soon as a touch is released on it, the second when the press animation has ended. A button
// whose second handler is `onNull` only shows. The base layer's touch dispatch calls the press operations.
#pragma once

#include <cstdint>
#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"

namespace ui {

class SpriteButton;

// The owner of buttons, whose member functions they call: the base layer of every screen and popup
// derives from it, so `MenuScene::onNull` is the one empty handler below.
class ButtonTarget {
  public:
    // The empty handler; as second handler it marks a button that only shows.
    void onNull(SpriteButton*) {}

  protected:
    ButtonTarget() = default;
    ~ButtonTarget() = default;
};

// A handler of the owner, taking the button; null for none.
using ButtonHandler = void (ButtonTarget::*)(SpriteButton*);

// A handler of a class that derives from ButtonTarget, as a ButtonHandler.
template <class Owner>
ButtonHandler Handler(void (Owner::*handler)(SpriteButton*)) {
    return static_cast<ButtonHandler>(handler);
}

// The kind word: where the hit rectangle lies (bits 0-3), how the button behaves (bits 4-7) and whether it
// stands out (bit 8).
struct ButtonKind {
    static constexpr std::int32_t kAnchorMask = 0x0F;
    static constexpr std::int32_t kAnchorTop = 0x0;
    static constexpr std::int32_t kAnchorCenter = 0x1;
    static constexpr std::int32_t kAnchorBottom = 0x2;
    static constexpr std::int32_t kAnchorRelative = 0x3;  // around the holder: the close button of a popup

    static constexpr std::int32_t kBehaviourMask = 0xF0;
    static constexpr std::int32_t kNormal = 0x10;
    static constexpr std::int32_t kPicture = 0x20;
    static constexpr std::int32_t kSlider = 0x30;
    static constexpr std::int32_t kRadio = 0x40;
    static constexpr std::int32_t kPress = 0x50;  // a release outside counts as one inside
    static constexpr std::int32_t kImage = 0x60;  // shows its pressed frame instead of growing

    static constexpr std::int32_t kStandOut = 0x100;  // the release plays the start sound
};

// The holder's tag of its button.
inline constexpr int kButtonContentTag = 101;
// Tags of the animations on the holder.
inline constexpr int kPressActionTag = 1001;
inline constexpr int kReleaseActionTag = 1002;
inline constexpr int kEmphasisActionTag = 1003;

// Radio states.
inline constexpr std::int8_t kRadioChosen = 0;
inline constexpr std::int8_t kRadioNotChosen = 1;

class SpriteButton : public engine::Sprite {
  public:
    // The press scale of every button created from now on (each screen sets it before building).
    static float m_scaleBigger;

    // A button of the frame, placed by the menu metrics of this moment; null without a frame. It refuses
    // hits for its first 0.3 s.
    static engine::RefPtr<SpriteButton> createWithSpriteFrame(engine::RefPtr<engine::SpriteFrame> frame);
    static engine::RefPtr<SpriteButton> createWithSpriteFrameName(std::string_view name);
    // A button of a picture file, without menu metrics; null when the file cannot be read.
    static engine::RefPtr<SpriteButton> create(const std::string& file);

    SpriteButton();
    ~SpriteButton() override;

    void setTarget(ButtonTarget* target, ButtonHandler first, ButtonHandler second, std::int32_t kind);
    ButtonTarget* target() const { return m_target; }
    ButtonHandler firstHandler() const { return m_beginner; }
    ButtonHandler secondHandler() const { return m_activate; }
    std::int32_t kind() const { return m_kind; }
    // The button only shows: its second handler is exactly `onNull`.
    bool isDisplayOnly() const;

    // Calls the first or the second handler, when there is one.
    void beginner();
    void activate();

    // True when `point` (in the owning layer's coordinates) lies in the hit rectangle, which it then
    // keeps as the last hit; false without looking while hits are refused.
    bool hitTest(engine::Vec2 point);
    engine::Vec2 lastHit() const { return m_lastHit; }
    engine::Vec2 getOffsetHit() const;
    engine::Vec2 getOffsetCenterTop() const;
    engine::Vec2 getOffsetCenterBottom() const;

    // The press animations: the touch goes down or comes back inside, moves outside, is released inside,
    // is released outside.
    void bigger();
    void smaller();
    void choice();
    void cancel();

    // Shows the frame of the current state (`strKind(frameName, state)`).
    void change();
    // On: drawn in colour and taking touches; off: drawn grey and skipped by the touch dispatch.
    void setEnable(bool on);
    // As setEnable, keeping the look.
    void setDisable(bool off);
    bool isEnabled() const { return m_enabled; }

    // Refuses hits for `seconds`; the refusal lasts until the latest of the pending ones ends.
    void noHit(float seconds);
    void callHitOn();
    bool isRefusingHits() const { return m_noHit; }

    void standOut();

    const std::string& frameName() const { return m_frameName; }
    void setFrameName(std::string name) { m_frameName = std::move(name); }
    std::int8_t state() const { return m_state; }
    void setState(std::int8_t state) { m_state = state; }
    const engine::Rect& extraHit() const { return m_extraHit; }
    void setExtraHit(const engine::Rect& extra) { m_extraHit = extra; }
    float pressScale() const { return m_pressScale; }
    void setPressScale(float scale) { m_pressScale = scale; }
    float pressAngle() const { return m_pressAngle; }
    void setPressAngle(float degrees) { m_pressAngle = degrees; }
    float releaseDelay() const { return m_releaseDelay; }
    void setReleaseDelay(float seconds) { m_releaseDelay = seconds; }

  private:
    std::int32_t behaviour() const { return m_kind & ButtonKind::kBehaviourMask; }
    std::int32_t anchor() const { return m_kind & ButtonKind::kAnchorMask; }
    void copyMenuMetrics();
    engine::Rect hitRect() const;
    void playChoiceSound() const;
    void choiceGrow();
    void choicePicture();
    void choiceImage();
    void choiceRadio();
    // Clears a set state and tells whether the second handler may run.
    bool takeActivation();
    void showFrameOfState(std::int8_t state);

    std::string m_frameName;
    std::int8_t m_state = 0;
    engine::Rect m_extraHit;
    engine::Vec2 m_lastHit;
    ButtonTarget* m_target = nullptr;
    ButtonHandler m_beginner = nullptr;
    ButtonHandler m_activate = nullptr;
    std::int32_t m_kind = 0;
    bool m_noHit = false;
    int m_pendingNoHits = 0;
    bool m_enabled = true;
    float m_pressScale;
    float m_pressAngle = 0;
    float m_releaseDelay = 0;
    float m_menuMargin = 0;
    float m_menuSpaceT = 0;
    float m_menuSpaceC = 0;
    engine::Vec2 m_menuTop;
    engine::Vec2 m_menuCenter;
};

// A sprite whose texture is loaded in the background.
class AsyncSprite : public engine::Sprite {
  public:
    void ProfileAsyncCallBack(engine::RefPtr<engine::Texture> texture);
};

}  // namespace ui
