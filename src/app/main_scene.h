// MainScene: the screen the arcade game runs on. Each drawn frame turns the touches into the arcade's two
// input bytes, steers the partner plane or the other participants, exchanges the multiplayer messages that
// fall due and runs one arcade frame. The scene owns the in-game layers: the head-up display, the holder of
// popups opened over the game, the stage intro and the continue screen.
#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "game/player.h"
#include "platform/clock.h"
#include "ui/menu_scene.h"

namespace app {

class MainIndemo;

// The input bits of IOKey1 and IOKey2.
namespace key {
inline constexpr std::uint8_t kStart = 0x01;  // start or credit
inline constexpr std::uint8_t kBomb = 0x04;
inline constexpr std::uint8_t kShot = 0x08;
}  // namespace key

// The playfield the ship's target is held in, in arcade pixels.
inline constexpr int kTargetLeft = 10;
inline constexpr int kTargetRight = 213;
inline constexpr int kTargetBottom = 24;
inline constexpr int kTargetTop = 278;

class MainScene : public ui::MenuScene {
  public:
    static engine::RefPtr<MainScene> create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    void draw(engine::Renderer& renderer, const engine::Transform& world) override;
    void keyBackClicked() override {}

    // Touch to arcade input (touch_input.cpp).
    void ccTouchesBegan(const engine::TouchSet& touches) override;
    void ccTouchesMoved(const engine::TouchSet& touches) override;
    void ccTouchesEnded(const engine::TouchSet& touches) override;
    void ccTouchesCancelled(const engine::TouchSet& touches) override;
    void enableTouch() override;
    void disableTouch() override;
    // Sets the ship's target from a touch.
    void touchMoveJiki(engine::Touch* touch);
    void touchMoveTuto(engine::Touch*, int) {}
    // Anchors the pad to a new steering touch; a touch beside or above the pad does not steer.
    void touchContorlBegin(engine::Touch* touch);
    // Rebuilds the on-screen pad from the options (also after the options popup changed them).
    void touchContorlInit();
    // Counts the starts and ends of steering touches; the fourth quick one drops a bomb.
    void touchDouble();

    // One frame of stage play's input (touch_input.cpp): Player1's shots, then Player1's steering, and in
    // single play the partner's shots and steering.
    void shotInput();
    void steerJiki();
    void partnerFire();
    void steerPartner();

    // ---- Fields ----
    std::int32_t autoFireCounter = 0;
    std::int32_t partnerFireCounter = 0;
    std::uint32_t multiEvents = 0;  // bits 0-3, sent with the next Active message
    std::int32_t countdownTag = 0;  // the finish countdown's digit on the head-up display; 0 none

    // The pad, in window points.
    engine::Size padSize;
    engine::Size padHalfSize;
    engine::Vec2 padOrigin;
    engine::Vec2 padAnchor;
    engine::Vec2 padCentre;
    engine::Sprite* padBase = nullptr;  // "in_control0"; null in drag control
    engine::Sprite* padKnob = nullptr;  // "in_control1"

    // Markers over the participants' planes, by seat; in single play seat 1 marks the partner.
    std::array<engine::Sprite*, 4> markers{};

    // The head-up display's buttons, in window points (MainInplay::initButton sets them).
    engine::Rect bombRect;
    engine::Rect chargeRect;

    MainIndemo* indemo = nullptr;  // the stage intro's board while it shows

    // Player1's position in pixels before this frame's steering (the Active bookkeeping compares).
    std::int16_t steerStartX = 0;
    std::int16_t steerStartY = 0;

    // ---- Class-wide touch state (InitTouchValue resets all but touchPause and touchDoubleTime) ----
    static bool touchPause;             // frozen: no arcade frame runs, the last picture is redrawn
    static bool touchKey1more;          // a shot burst is asked for
    static std::int32_t touchKey1wait;  // < 0 cool-down frames left, > 0 frames of the running burst
    static std::int32_t touchMove;      // id of the steering touch, -1 none
    static bool touchBool;              // steering toward the target
    static bool touchLine;              // drag control: the target keeps above the finger
    static std::int32_t touchDoubleCount;
    static platform::Nanoseconds touchDoubleTime;
    static float touchDist;           // steering step in pixels
    static engine::Touch* touchBomb;  // the touch that went down on the bomb button
    static engine::Touch* touchTame;  // the touch that went down on the charge button

  protected:
    // Whether the head-up display shows the bomb button, and the charge button, and takes their touches.
    virtual bool bombButtonShown() const;
    virtual bool chargeButtonShown() const;

  private:
    // A touch becomes the steering touch: the pad anchors to it, or in drag control the target starts at
    // the ship (and with `followAtOnce` takes the touch's move at once).
    void startSteering(engine::Touch* touch, bool followAtOnce);
    // Whether the charge button or a tap may ask for a shot burst now.
    static bool burstAllowed();
    // The multiplayer part of a stage-play frame: the Active bookkeeping, the other planes, the finish
    // countdown and its digit on the head-up display.
    void activeBookkeeping();
    void steerParticipants();
    void finishCountdown();
    void removeCountdown();
    void addMarkers(float scaleX, float scaleY);
    ui::MenuScene* headUpDisplay() const;
};

// The steering target of Player1's ship is the game's own game::jikiX and game::jikiY (game/player.h):
// placing the ship sets it there, and the touches move it.
using game::jikiX;
using game::jikiY;

// The direction code (game::JikiDirection) of a move by (dx, dy) 16.16 units, for JikiDirect2.
int DirectionOfMove(arcade::Fixed dx, arcade::Fixed dy);
// Holds a ship's pixels inside the target limits, keeping their fractions.
void ClampToPlayfield(game::_player& p);

// Resets the class-wide touch state.
void InitTouchValue();

// The running scene's gameplay layer, or null when no game is on screen.
MainScene* RunningMainScene();

}  // namespace app
