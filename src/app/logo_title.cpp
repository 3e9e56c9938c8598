/*
 * Runs the title screen as a chain of timed steps. init lays out the sky, the clouds, the hidden
 * logo and the hidden prompts, and sets timers for the bullets and the start prompt. Once the
 * transition into the screen is over, the planes and the logo fly in, and from then on device tilt
 * can shift the lead plane. Most moving parts are a holder node with an inner sprite, and motions
 * are split between the two so that they add up instead of overwriting each other's position. The
 * bullet step schedules its own next run, and the touch handlers darken the screen and replace the
 * scene.
 */
#include "app/logo_title.h"

#include <vector>

#include "arcade/sound.h"
#include "engine/actions/animation.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/transition.h"
#include "services/game_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/sprite_button.h"

namespace app {
namespace {

using engine::RefPtr;
using Step = RefPtr<engine::FiniteTimeAction>;

constexpr std::uint32_t kTitleVisit = 2;
// Spans -4000 to 4000 on both axes, so that the logo's button takes a touch wherever it lands.
constexpr engine::Rect kAnywhere{{-4000, -4000}, {8000, 8000}};
constexpr float kLogoPressScale = 1.01f;

// Drawing order: the sky under the drifting clouds, everything else over them, and the fade to black over
// everything.
constexpr int kSkyZ = 299;
constexpr int kBackPlaneZ = 310;
constexpr int kLeadPlaneZ = 312;
constexpr int kLogoZ = 320;
constexpr int kPromptZ = 330;
constexpr int kFadeZ = ui::kEffectZ + 1;
constexpr int kBulletZ = 1;

// The sky: two gradients meeting at the menu's centre, dark there and lighter toward the clouds, 640
// design units wide and reaching the window's top and bottom (the cloud frames are clouds alone, with no
// sky of their own to fill the ends).
constexpr engine::Color4 kSkyMiddle{10, 31, 82, 255};
constexpr engine::Color4 kSkyEdge{16, 49, 132, 255};
constexpr float kSkyWidth = 640;

constexpr const char* kCloudFrames = "cloud_";
constexpr int kCloudFirst = 19;
constexpr int kCloudLast = 0;
constexpr float kCloudFrameSeconds = 1.0f / 30;
constexpr engine::Vec2 kCloudScale{1.5841584f, 1.5384616f};

constexpr const char* kLogoFrame = "title_logo";
constexpr const char* kBulletFrame = "title_bullet0";
// Counted from init, not from the end of the transition as the logo's fly-in is.
constexpr float kFirstBulletSeconds = 3.4f;
constexpr float kBulletSeconds = 0.125f;
constexpr float kRowPauseSeconds = 4.4f;
constexpr float kBulletJump = -15;
constexpr float kJumpSeconds = 0.5f;
constexpr float kRowFadeSeconds = 0.7f;
constexpr float kEaseRate = 1.8f;
constexpr int kShotEffect = 111;

constexpr float kStartSeconds = 1.8f;
constexpr float kStartFadeSeconds = 0.7f;
constexpr float kBlinkFadeSeconds = 0.3f;
constexpr float kBlinkShownSeconds = 0.4f;

// The fly-in of the planes and the logo.
constexpr float kRiseSeconds = 3;
constexpr float kRisePeriod = 0.9f;
constexpr float kExhaustSeconds = 0.05f;
constexpr engine::Vec2 kLeadPlaneOffset{90, 60};
constexpr float kLogoStartScale = 4;
constexpr float kLogoDrop = 500;
constexpr float kLogoInSeconds = 0.8f;
constexpr float kLogoMoveRate = 2;
constexpr float kLogoFadeRate = 3;
constexpr float kLogoJumpDelay = 0.7f;
constexpr float kLogoJump = -80;
constexpr int kArrivalEffect = 55;
constexpr float kGlowDelay = 0.8f;
constexpr int kGlowEffect = 19;
constexpr std::uint8_t kGlowOpacity = 110;
constexpr float kArrivalGlowSeconds = 0.6f;
constexpr float kArrivalGlowScale = 1.4f;
constexpr float kRowGlowSeconds = 0.7f;
constexpr float kRowGlowScale = 1.2f;

// The tilt: how much of each new reading the filter takes, and how far a full tilt lifts the plane.
constexpr double kTiltKeep = 6;
constexpr double kTiltParts = 7;
constexpr float kTiltLift = 50;

constexpr float kFadeSeconds = 0.44f;
constexpr float kNoTouchSeconds = 1;
constexpr float kMenuFadeSeconds = 0.14f;

// Action tags: a plane's rise, and a jump of the logo (a new one replaces the one under way).
constexpr int kRiseTag = 1;
constexpr int kJumpTag = 2;

// The delay and the action form one sequence, so a tag set on the result covers the waiting time
// too.
RefPtr<engine::Action> After(float seconds, RefPtr<engine::FiniteTimeAction> then) {
    return engine::Sequence::create({engine::DelayTime::create(seconds), std::move(then)});
}

}  // namespace

RefPtr<LogoTitle> LogoTitle::create() {
    auto layer = engine::MakeRef<LogoTitle>();
    if (!layer->init()) return nullptr;
    return layer;
}

// The inner sprite, which takes the fly-in, the opacity and the bullets. childByTag(m_logoTag)
// gives the holder around it, which takes the jumps.
engine::Node* LogoTitle::logoSprite() const { return buttonOrChild(m_logoTag); }

bool LogoTitle::init() {
    if (!MenuScene::init(ui::SceneId::kTitle, true)) return false;
    services::GameManager::getInstance()->easyTracker("LogoTitle", 0, " ", " ", " ", " ");
    checkOn(kTitleVisit);
    setScale(ui::CVDNGrp::fMenuScaleX, ui::CVDNGrp::fMenuScaleY);
    m_tiltOffset = {};
    m_tilt = {};
    m_bullets = 0;
    m_planeTag = 0;

    addSky();
    addClouds();

    // A class-wide setting, not one of this button: it stays in force until other code sets it
    // again.
    ui::SpriteButton::m_scaleBigger = kLogoPressScale;
    m_logoTag = addButtonCenter(kLogoFrame, kLogoZ, ui::Handler(&LogoTitle::onTouch_B),
                                ui::Handler(&LogoTitle::onTouch_P), kAnywhere);
    // It flies in once the screen has appeared.
    if (engine::Node* logo = logoSprite()) logo->setOpacity(0);
    if (engine::Node* holder = childByTag(m_logoTag)) {
        // Recorded before any jump has run, because onBullet puts the holder back here before it
        // starts a new one.
        m_logoHome = holder->position();
        holder->runAction(After(kFirstBulletSeconds, engine::CallFunc::create(this, &LogoTitle::onBullet)));
    }

    m_startTag = addChildBottom("title_start0", kPromptZ, {0, 0});
    m_blinkTag = addChildBottom("title_start1", kPromptZ, {0, 0});
    // Both prompts stay invisible until onStart fades them in, 1.8 seconds from now.
    changeOpacity(m_startTag, 0);
    changeOpacity(m_blinkTag, 0);
    runAction(After(kStartSeconds, engine::CallFunc::create(this, &LogoTitle::onStart)));

    addChildBottom("title_copy", kPromptZ, {0, 0});
    arcade::MusicTitle();
    setAccelerometerEnabled(true);
    return true;
}

void LogoTitle::addSky() {
    const float rate = ui::CVDNGrp::fMenuRate;
    // The layer itself is scaled by fMenuScaleY, so the window's half height is divided by it to
    // come out right on screen: 480 at a scale of 1.5 becomes 320 layer units.
    const float height = ui::CVDNGrp::szHalf.height / ui::CVDNGrp::fMenuScaleY;
    const float width = kSkyWidth * rate;
    const engine::Vec2 left = ui::CVDNGrp::ptMenuCenter - engine::Vec2{width / 2, 0};
    struct Half {
        engine::Color4 top;
        engine::Color4 bottom;
        engine::Vec2 corner;
    };
    // The first half sits one height below the centre and the second starts at the centre. Their
    // colours are mirrored so that both show kSkyMiddle at the seam; swapping one pair would draw
    // a hard line there.
    for (const Half& half :
         {Half{kSkyMiddle, kSkyEdge, left - engine::Vec2{0, height}}, Half{kSkyEdge, kSkyMiddle, left}}) {
        auto gradient = engine::LayerGradient::create(half.top, half.bottom);
        gradient->changeWidthAndHeight(width, height);
        gradient->setPosition(half.corner);
        addChild(gradient, kSkyZ);
    }
}

void LogoTitle::addClouds() {
    // One bank rises from the bottom; the other, turned over, hangs from the top.
    const struct {
        int parent;
        float sign;
    } banks[] = {{ui::AnimationParent::kMenuBottom, 1}, {ui::AnimationParent::kMenuTop, -1}};
    for (const auto& bank : banks) {
        const int tag = addAnimation(kCloudFrames, kCloudFirst, kCloudLast, ui::AnimationType::kForever,
                                     {0, 0}, kCloudFrameSeconds, bank.parent, 0);
        auto* clouds = dynamic_cast<engine::Sprite*>(childByTag(tag));
        if (!clouds) continue;
        // The frames are drawn on the whole menu canvas with the band in its middle: the bank stands on
        // the band's lower edge (turned over, hangs from it), not on the canvas's.
        if (const auto& frame = clouds->spriteFrame(); frame && frame->originalSize().height > 0) {
            // The anchor is also the pivot for the scale below, so the turned bank flips about the
            // band's edge and stays attached to its side. The height check above keeps this
            // division from a zero divisor.
            clouds->setAnchorPoint(
                {ui::CVDNGrp::ptAnchorBottom.x, frame->offset().y / frame->originalSize().height});
        }
        // A sign of -1 on both axes amounts to a half turn, not a mirror image.
        clouds->setScale(bank.sign * kCloudScale.x, bank.sign * kCloudScale.y);
    }
}

// Gives a plane its endless-looking float and swing by tag, then lets its inner sprite rise from
// `drop` units below its place after `delay` seconds.
void LogoTitle::flyIn(int tag, engine::Vec2 float_, float floatSeconds, float swing, float swingSeconds,
                      float drop, float delay) {
    addEffectMoveBy(tag, float_, floatSeconds);
    addEffectRotate(tag, swing, 0, swingSeconds);
    engine::Node* sprite = buttonOrChild(tag);
    // The rise needs an inner sprite of its own. Without one it is skipped, and the plane stays at
    // its place with just the float and swing.
    if (!sprite || sprite == childByTag(tag)) return;
    const engine::Vec2 below = ui::CVDNGrp::ccpRate(0, drop);
    // Lowered by exactly what the rise adds back, so the sprite ends where it was first placed.
    // During the delay it waits at the lowered spot.
    sprite->setPosition(sprite->position() - below);
    RefPtr<engine::Action> rise =
        After(delay, engine::EaseElasticOut(engine::MoveBy::create(kRiseSeconds, below), kRisePeriod));
    // didAccelerate looks for this tag and leaves the plane alone until the rise, delay included,
    // is over.
    rise->setTag(kRiseTag);
    sprite->runAction(rise);
}

void LogoTitle::onEnterTransitionDidFinish() {
    MenuScene::onEnterTransitionDidFinish();
    const float rate = ui::CVDNGrp::fMenuRate;

    m_planeTag = addChildMove("title_plane0", kLeadPlaneZ, kLeadPlaneOffset);
    flyIn(m_planeTag, {0, 14}, 2.2f, -1.4f, 3.3f, 500, 0);
    if (engine::Node* lead = buttonOrChild(m_planeTag)) {
        auto& cache = engine::SpriteFrameCache::instance();
        std::vector<RefPtr<engine::DisplayFrame>> exhaust;
        // Two frames of 0.05 seconds each give ten flickers a second. A frame that is not in the
        // cache is left out, and with none found the plane keeps its still image.
        for (const char* name : {"title_plane0", "title_plane1"}) {
            if (auto frame = cache.findSpriteFrame(name)) exhaust.push_back(frame);
        }
        if (!exhaust.empty()) {
            lead->runAction(engine::RepeatForever::create(
                engine::Animate::create(engine::Animation::create(exhaust, kExhaustSeconds))));
        }
    }
    flyIn(addChildMove("title_plane2", kBackPlaneZ, {0, 0}), {0, 7}, 2.75f, -0.9f, 3.85f, 300, 0.5f);
    flyIn(addChildMove("title_plane3", kBackPlaneZ, {0, 0}), {0, 5}, 3.3f, -0.7f, 4.4f, 400, 0.8f);

    if (engine::Node* logo = logoSprite()) {
        const engine::Vec2 below = ui::CVDNGrp::ccpRate(0, kLogoDrop);
        logo->setScale(kLogoStartScale);
        logo->setPosition(logo->position() - below);
        logo->setOpacity(0);
        // The three run together for 0.8 seconds and start slowly. Halfway, the move and the scale
        // are at 0.5^2 = 25% (scale 3.25) while the fade is at 0.5^3 = 12.5%, so the logo becomes
        // visible mainly near the end.
        logo->runAction(engine::Spawn::create(
            {engine::EaseIn(engine::MoveBy::create(kLogoInSeconds, below), kLogoMoveRate),
             engine::EaseIn(engine::FadeIn::create(kLogoInSeconds), kLogoFadeRate),
             engine::EaseIn(engine::ScaleTo::create(kLogoInSeconds, 1), kLogoMoveRate)}));
    }
    // The jumps go on the logo's holder, which nothing else moves, so that they always land in place.
    if (engine::Node* holder = childByTag(m_logoTag)) {
        // Starts 0.1 seconds before the logo arrives. The negative height makes it a dip, and the
        // zero distance brings the holder back to its start.
        RefPtr<engine::Action> jump = After(kLogoJumpDelay, engine::EaseElasticInOut(engine::JumpBy::create(
                                                                kJumpSeconds, {0, 0}, kLogoJump * rate, 1)));
        jump->setTag(kJumpTag);
        holder->runAction(jump);
    }
    arcade::EffectPlay(kArrivalEffect);
    // The same 0.8 seconds as the logo's fly-in, so the glow comes as it lands.
    runAction(After(kGlowDelay, engine::CallFunc::create(this, &LogoTitle::onEffect)));
}

void LogoTitle::onEffect() {
    arcade::EffectPlay(kGlowEffect);
    addEffectGlow(kLogoFrame, kArrivalGlowSeconds, kArrivalGlowScale, false, 0, kGlowOpacity);
}

// One step of an endless cycle, with m_bullets as its state: 0 to 4 adds that bullet, 5 fades the
// row. Counted from init, bullets come at about 3.4, 3.525, 3.65, 3.775 and 3.9 seconds, the fade
// at 8.3 and the next row at 12.7. If the logo or its holder is missing, nothing is scheduled and
// the cycle ends.
void LogoTitle::onBullet() {
    engine::Node* logo = logoSprite();
    engine::Node* holder = childByTag(m_logoTag);
    if (!logo || !holder) return;
    const auto again = [&](float seconds) {
        // Carries no tag, so stopping the jump by its tag below leaves this timer running.
        holder->runAction(After(seconds, engine::CallFunc::create(this, &LogoTitle::onBullet)));
    };
    if (m_bullets >= kBullets) {
        for (int n = 0; n < kBullets; ++n) {
            if (engine::Node* bullet = logo->childByTag(n)) {
                bullet->runAction(engine::EaseInOut(engine::FadeOut::create(kRowFadeSeconds), kEaseRate));
            }
        }
        m_bullets = 0;
        addEffectGlow(kLogoFrame, kRowGlowSeconds, kRowGlowScale, false, 0, kGlowOpacity);
        again(kRowPauseSeconds);
        return;
    }
    const int n = m_bullets;
    // A faded bullet from the previous row is still a child, only invisible. It goes first so that
    // tag n stays unique for the fade's lookup.
    logo->removeChildByTag(n);
    if (auto bullet = engine::Sprite::createWithSpriteFrameName(
            ui::strKind(kBulletFrame, static_cast<std::int8_t>(n)))) {
        // Both frames are drawn on the same canvas, so the bullet's canvas centre is the logo's.
        const engine::Size canvas = logo->contentSize();
        bullet->setPosition({canvas.width / 2, canvas.height / 2});
        logo->addChild(bullet, kBulletZ, n);
    }
    // Bullets come every 0.125 seconds but a jump lasts 0.5, so the last one is usually cut short.
    // Without the reset to m_logoHome its leftover offset would add up and the logo would drift.
    holder->stopActionByTag(kJumpTag);
    holder->setPosition(m_logoHome);
    RefPtr<engine::Action> jump = engine::EaseElasticInOut(
        engine::JumpBy::create(kJumpSeconds, {0, 0}, kBulletJump * ui::CVDNGrp::fMenuRate, 1));
    jump->setTag(kJumpTag);
    holder->runAction(jump);
    arcade::EffectPlay(kShotEffect);
    ++m_bullets;
    // m_bullets is already raised: 1 to 4 lead to the next bullet, 5 to the long pause before the
    // fade.
    again(m_bullets < kBullets ? kBulletSeconds : kRowPauseSeconds);
}

void LogoTitle::onStart() {
    if (engine::Node* start = childByTag(m_startTag)) {
        start->runAction(engine::EaseInOut(engine::FadeIn::create(kStartFadeSeconds), kEaseRate));
    }
    if (engine::Node* blink = childByTag(m_blinkTag)) {
        // One blink takes 0.3 + 0.4 + 0.3 = 1 second and ends invisible, so the loop restarts
        // without a jump in brightness.
        blink->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::EaseExponentialInOut(engine::FadeIn::create(kBlinkFadeSeconds)),
             engine::DelayTime::create(kBlinkShownSeconds),
             engine::EaseExponentialInOut(engine::FadeOut::create(kBlinkFadeSeconds))})));
    }
}

void LogoTitle::didAccelerate(const engine::Acceleration& acceleration) {
    if (m_planeTag == 0) return;
    engine::Node* plane = buttonOrChild(m_planeTag);
    // While it rises the rise sets its place; a tilt taken then would stay behind as an offset.
    if (!plane || plane->actionByTag(kRiseTag)) return;
    // The old offset comes off before the new one goes on, so the plane's own place is kept and
    // offsets never pile up. m_tiltOffset must therefore always hold exactly what was last added.
    plane->setPosition(plane->position() - m_tiltOffset);
    m_tilt.y = static_cast<float>((kTiltKeep * m_tilt.y + acceleration.y) / kTiltParts);
    m_tiltOffset = {0, kTiltLift * ui::CVDNGrp::fMenuRate * m_tilt.y};
    plane->setPosition(plane->position() + m_tiltOffset);
}

void LogoTitle::onTouch_B(ui::SpriteButton*) {
    addFilm(kFadeSeconds, 255, kFadeZ);
    // Longer than the 0.44 second film, so the pause in touches outlasts the darkening.
    notouchDelay(kNoTouchSeconds);
}

void LogoTitle::onTouch_P(ui::SpriteButton*) {
    // Goes to the main menu by way of its loading scene.
    engine::Director::instance().replaceScene(
        engine::TransitionFade::create(kMenuFadeSeconds, ui::LoadingSceneFor(ui::SceneCode::kMainMenu)));
}

}  // namespace app
