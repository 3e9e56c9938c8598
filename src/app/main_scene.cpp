/*
 * Runs the arcade game inside an engine layer. init() builds the in-game layers and resets the
 * class-wide touch state, update() follows the room state and shows or removes the stage intro,
 * and draw() does the work of a frame: input first, then the multiplayer steps, then
 * game::MainLoop(). touchPause stops draw() before it reaches the arcade. Single play leaves
 * draw() early after the partner's input, while multiplayer goes on to the other planes, the
 * finish countdown and the keep-alive.
 */
#include "app/main_scene.h"

#include "app/main_indemo.h"
#include "app/main_inplay.h"
#include "app/multi_play.h"
#include "app/partner.h"
#include "arcade/actv.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "game/boot.h"
#include "game/jiki.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/pixel.h"
#include "scenes/popup_box.h"
#include "services/multi_state.h"
#include "services/native_utils.h"
#include "storage/records.h"
#include "ui/format/text.h"
#include "ui/screen.h"
#include "ui/upcalls.h"

namespace app {

namespace {

// First-visit marks of the gameplay scene.
constexpr std::uint32_t kFirstVisitSingle = 64;
constexpr std::uint32_t kFirstVisitMulti = 1024;

// Above this pause level no input is produced at all.
constexpr std::uint16_t kInputPauseLevel = 29;

// The connection-lost message box.
constexpr int kConnectionLostBox = 0x100e;

// The participant markers: child tags and the flag's scale on the menu rate.
constexpr int kMarkerFlagTag = 1;
constexpr int kMarkerTailTag = 2;
constexpr float kFlagScale = 0.5f;
constexpr std::int32_t kNoCountryFlag = 0x6E6F6E;  // "non"
constexpr int kLocalSeat = 0;
constexpr int kPartnerSeat = 1;

// The finish countdown's digit rises 180 points in 0.4 s.
constexpr engine::Vec2 kCountdownRise{0, -180};
constexpr float kCountdownSeconds = 0.4f;

bool Alive(const game::_player& p) { return (p.state & game::playerstate::kPlaying) != 0; }

engine::TouchDispatcher& Touches() { return engine::Director::instance().touchDispatcher(); }

// Falls back to the "non" picture when the country has none; the result is still null if that one
// is missing too, so callers test it.
engine::RefPtr<engine::Sprite> FlagOf(std::int32_t country) {
    if (auto flag = engine::Sprite::create(ui::strFlagPng(country))) return flag;
    return engine::Sprite::create(ui::strFlagPng(kNoCountryFlag));
}

// The centre of frame `name` relative to the lower-left corner of `sprite`'s frame, in design points.
engine::Vec2 FramePlaceIn(const engine::Sprite& sprite, std::string_view name) {
    auto frame = engine::SpriteFrameCache::instance().findSpriteFrame(name);
    // A missing frame gives (0, 0), the lower-left corner of the sprite's frame.
    if (!frame) return {};
    const engine::Rect own = ui::FrameLayout(sprite);
    // With offset (10, 20), size 8 x 6 and an own origin of (4, 5), the centre is (14, 23) and the
    // result (10, 18).
    return frame->offset() + engine::Vec2{frame->rect().size.width / 2, frame->rect().size.height / 2} -
           own.origin;
}

// The result is a lower-left position, so the child needs anchor (0, 0) for its frame to land
// where its layout puts it.
engine::Vec2 FrameOffsetIn(const engine::Sprite& sprite, const engine::Sprite& child) {
    return ui::FrameLayout(child).origin - ui::FrameLayout(sprite).origin;
}

}  // namespace

// These values are static and outlive a scene, so init() has to reset them before a new game takes
// touches.
bool MainScene::touchPause = false;
bool MainScene::touchKey1more = false;
std::int32_t MainScene::touchKey1wait = 0;
std::int32_t MainScene::touchMove = -1;
bool MainScene::touchBool = false;
bool MainScene::touchLine = false;
std::int32_t MainScene::touchDoubleCount = 0;
platform::Nanoseconds MainScene::touchDoubleTime{0};
float MainScene::touchDist = 14;
engine::Touch* MainScene::touchBomb = nullptr;
engine::Touch* MainScene::touchTame = nullptr;

// Leaves touchPause alone on purpose of the callers' order: draw() calls this on every paused
// frame, and clearing the flag here would end the pause one frame later. A finger held down
// through a pause no longer steers afterwards, because touchMove is back at -1.
void InitTouchValue() {
    MainScene::touchKey1more = false;
    MainScene::touchKey1wait = 0;
    MainScene::touchMove = -1;
    MainScene::touchBool = false;
    MainScene::touchLine = false;
    MainScene::touchDoubleCount = 0;
    MainScene::touchDist = 14;
    MainScene::touchBomb = nullptr;
    MainScene::touchTame = nullptr;
}

MainScene* RunningMainScene() { return dynamic_cast<MainScene*>(ui::MenuScene::getScene()); }

engine::RefPtr<MainScene> MainScene::create() {
    auto scene = engine::MakeRef<MainScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool MainScene::init() {
    if (!engine::Layer::init()) return false;
    checkOn(game::multiMode != 0 ? kFirstVisitMulti : kFirstVisitSingle);
    InitTouchValue();
    countdownTag = 0;
    multiEvents = 0;
    touchPause = false;
    partnerFireCounter = 0;
    autoFireCounter = 0;
    indemo = nullptr;

    addPopup(MainInplay::create(), ui::SceneId::kHeadUpDisplay);
    addPopup(MainSubmenu::create(), ui::SceneId::kInGameSubmenu);
    // The markers take the head-up display's scale, so it must have been added before this point;
    // without one they keep scale 1.
    const ui::MenuScene* hud = headUpDisplay();
    addMarkers(hud ? hud->scaleX() : 1, hud ? hud->scaleY() : 1);

    autoFireCounter = 0;
    // No pad exists yet; touchContorlInit() also runs after an options change, so both pointers
    // need a defined value before its first call.
    padBase = padKnob = nullptr;
    touchContorlInit();
    return true;
}

void MainScene::addMarkers(float scaleX, float scaleY) {
    const auto add = [&](int seat, std::string_view frame) -> engine::Sprite* {
        auto marker = engine::Sprite::createWithSpriteFrameName(frame);
        if (!marker) return nullptr;
        marker->setScale(scaleX, scaleY);
        marker->setVisible(false);  // the head-up display places and shows it during play
        addChild(marker);
        markers[static_cast<std::size_t>(seat)] = marker.get();
        return marker.get();
    };
    // The array holds plain pointers to children of the scene. A seat that gets no marker stays
    // null, which readers must allow for.
    markers.fill(nullptr);
    if (game::multiMode == 0) {
        if (storage::userInfo && storage::userInfo->partnerInGame >= 0) add(kPartnerSeat, "in_tail_sub");
        return;
    }
    for (int seat = 0; seat < storage::kMultiParticipantCount; ++seat) {
        const storage::MultiHeroRecord& hero = storage::multiHero[static_cast<std::size_t>(seat)];
        // A negative rank means the seat is not taken.
        if (hero.rank < 0) continue;
        const int kind = seat == kLocalSeat ? 0 : 1;
        engine::Sprite* marker = add(seat, ui::strKind("in_tail0", static_cast<std::int8_t>(kind)));
        if (!marker) continue;
        if (seat != kLocalSeat) {
            if (auto flag = FlagOf(hero.country)) {
                flag->setScale(ui::CVDNGrp::fMenuRate * kFlagScale);
                flag->setPosition(FramePlaceIn(*marker, "in_tail_flag"));
                marker->addChild(flag, 0, kMarkerFlagTag);
            }
        }
        // The local seat gets "in_tail0_1", every other seat "in_tail1_1".
        if (auto tail = engine::Sprite::createWithSpriteFrameName(ui::strFormat("in_tail%d_1", kind))) {
            tail->setAnchorPoint({0, 0});
            tail->setPosition(FrameOffsetIn(*marker, *tail));
            marker->addChild(tail, 0, kMarkerTailTag);
        }
    }
}

void MainScene::onEnter() {
    engine::Layer::onEnter();
    enableTouch();
}

// Updates start only when the transition is over, so neither the stage intro nor the
// connection-lost box is opened by update() before then.
void MainScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    scheduleUpdate();
}

void MainScene::onExit() {
    engine::Layer::onExit();
    disableTouch();
}

// The scene takes all touches at once, after the layers over it had theirs.
void MainScene::enableTouch() {
    m_touchOn = true;
    Touches().addStandardDelegate(this, touchPriority());
}

void MainScene::disableTouch() {
    m_touchOn = false;
    Touches().removeDelegate(this);
}

// Looked up by tag on each call instead of being cached; null when the layer is absent, which
// every caller handles.
ui::MenuScene* MainScene::headUpDisplay() const {
    return dynamic_cast<ui::MenuScene*>(childByTag(ui::SceneId::kHeadUpDisplay));
}

bool MainScene::bombButtonShown() const {
    const auto* hud = dynamic_cast<const MainInplay*>(headUpDisplay());
    return hud && hud->showBomb();
}

bool MainScene::chargeButtonShown() const {
    const auto* hud = dynamic_cast<const MainInplay*>(headUpDisplay());
    return hud && hud->showTame();
}

void MainScene::update(float) {
    services::NativeUtils::multiMainThread();
    if (services::multiStateNew != services::multiStateOld) {
        // On this path multiStateOld keeps its old value, and unscheduling the update is what
        // keeps the box from being opened again on the next frame. The game freezes even if the
        // popup holder is not found.
        if (services::multiStateNew > services::kLastLiveRoomState) {
            touchPause = true;
            if (auto* holder = dynamic_cast<ui::MenuScene*>(childByTag(ui::SceneId::kInGameSubmenu))) {
                holder->addPopup(scenes::PopupBox::create(kConnectionLostBox, 0), ui::SceneId::kMessageBox);
            }
            unscheduleUpdate();
            return;
        }
        services::multiStateOld = services::multiStateNew;
    }
    if (game::NowGameMode == game::GameModeStageDemo) {
        // If the board cannot be created, indemo stays null and the next update tries again.
        if (!indemo) {
            if (auto board = MainIndemo::create()) {
                indemo = board.get();
                addChild(board, ui::SceneId::kStageIntro, ui::SceneId::kStageIntro);
            }
        }
    } else if (indemo) {
        // The scene's child list owns the board, so the plain pointer must be cleared together
        // with the removal.
        indemo->removeFromParent();
        indemo = nullptr;
    }
}

void MainScene::draw(engine::Renderer&, const engine::Transform&) {
    // Returning here skips the arcade frame and all multiplayer steps, including the keep-alive
    // count.
    if (touchPause) {
        InitTouchValue();
        if (ui::g_pGrp) ui::g_pGrp->DisplayPause();
        return;
    }
    if (game::NowGameMode == game::GameModeStageDemo || game::NowGameMode == game::GameModeEnding)
        InitTouchValue();
    const bool multi = game::multiMode != 0;
    if (game::NowGameMode == game::GameModeGame && arcade::NowPause <= kInputPauseLevel) {
        const bool alive = Alive(*game::Player1);
        if (multi && game::StageEnd != 0) {
            // After the stage has ended, multiAction no longer counts batch frames but marks the
            // final score as sent: 0 sends it, 1 keeps later frames from sending it again.
            if (game::multiAction == 0) {
                services::NativeUtils::multiSendDone(game::Player1->score);
                game::multiAction = 1;
            }
        } else {
            if (alive) {
                shotInput();
                steerJiki();
                if (multi) {
                    // Must follow steerJiki(), as the bookkeeping compares the steered position
                    // with the one before it. Above this pause level the batch restarts from its
                    // first frame, though event bits already gathered in multiEvents are kept.
                    if (arcade::NowPause <= game::kJikiPauseLevel) {
                        activeBookkeeping();
                    } else {
                        game::multiAction = 0;
                    }
                }
            }
            // The partner acts even when Player1 is not alive. Everything below this block is for
            // multiplayer only.
            if (!multi) {
                partnerFire();
                steerPartner();
                game::MainLoop();
                return;
            }
        }
        // StageEnd is read again here, while alive still holds the value from before this frame's
        // input.
        if (game::StageEnd == 0 && alive) {
            steerParticipants();
            finishCountdown();
        } else {
            removeCountdown();
        }
    }
    // The short circuit means that the keep-alive counter advances only in multiplayer.
    if (multi && AliveDue()) services::NativeUtils::multiSendAlive();
    game::MainLoop();
}

void MainScene::activeBookkeeping() {
    if (const auto message = RecordActiveFrame(multiEvents, steerStartX, steerStartY)) {
        services::NativeUtils::multiSendActive(message->score, message->position, message->events);
    }
}

// Starts at 1 because Player[0] is steered by the touches. Planes that are out of the game or have
// finished are left where they are.
void MainScene::steerParticipants() {
    for (int n = 1; n < game::kPlayers; ++n) {
        game::_player& p = game::Player[static_cast<std::size_t>(n)];
        if ((p.state & game::playerstate::kInGame) == 0 || p.finished != 0) continue;
        const arcade::Fixed x = p.x;
        const arcade::Fixed y = p.y;
        MoveMulti(p);
        const int dx = game::PixelOf(p.x) - game::PixelOf(x);
        const int dy = game::PixelOf(p.y) - game::PixelOf(y);
        // A move of at most one pixel on both axes counts as standing still: (1, -1) gives no
        // direction, (2, 0) does. The direction itself comes from the finer 16.16 difference,
        // taken before the clamp can shorten the move.
        const bool still = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
        game::JikiDirect2(p, still ? game::kDirectionNone : DirectionOfMove(p.x - x, p.y - y));
        ClampToPlayfield(p);
    }
}

void MainScene::finishCountdown() {
    const CountdownFrame frame = StepFinishCountdown();
    // A bomb or charge shot still pending is dropped along with the end of the stage.
    if (frame.endStage) {
        game::StageEnd = 1;
        game::Player1->bombFlag = 0;
        game::Player1->chargeShotTask = {};
    }
    if (frame.digit < 0) return;
    ui::MenuScene* hud = headUpDisplay();
    if (!hud) return;
    const char* picture = ui::strKind("relay_cnt0", static_cast<std::int8_t>(frame.digit));
    // The tag can be 0 in the middle of a countdown, for example after removeCountdown() ran while
    // the count went on; the digit must then be added, since there is no child to change.
    if (frame.firstDigit || countdownTag == 0) {
        countdownTag = hud->addChildMove(picture, 0, {});
    } else {
        hud->changeChild(countdownTag, picture);
    }
    // Started anew for each digit, whether the picture was added or replaced.
    hud->addEffectClock(countdownTag, kCountdownRise, kCountdownSeconds);
}

// Called on each frame without a countdown, so it returns at once when no digit is up. The tag is
// cleared even if the head-up display is gone.
void MainScene::removeCountdown() {
    if (countdownTag == 0) return;
    if (ui::MenuScene* hud = headUpDisplay()) hud->removeChildByTag(countdownTag);
    countdownTag = 0;
}

}  // namespace app

namespace ui {

bool IsGameplayLayer(const MenuScene* layer) { return dynamic_cast<const app::MainScene*>(layer) != nullptr; }

}  // namespace ui
