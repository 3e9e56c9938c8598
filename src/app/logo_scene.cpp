/*
 * Plays two logos one after the other while the start-up data is prepared, then moves on to the
 * next scene. init builds the sprites and a full-screen button, loads the user data and the save,
 * and starts the updates. From then on update steps through the states in a fixed order, and enter
 * restarts the state clock at each change. The last change schedules onNext, which loads the
 * arcade data and either asks for the agreement or counts the launch and replaces the scene. A
 * touch raises m_speed, which shortens both the states and the actions started after it.
 */
#include "app/logo_scene.h"

#include <cmath>
#include <string>

#include "app/arcade_data.h"
#include "app/host_info.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval.h"
#include "engine/director.h"
#include "scenes/download/download.h"
#include "services/game_manager.h"
#include "storage/keys.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/metrics.h"
#include "ui/sprite_button.h"

namespace app {
namespace {

constexpr const char* kPublisherFrame = "logo_quorvel";
constexpr const char* kDeveloperFrame = "logo_zodedid";
constexpr int kBackdropTag = 1;
constexpr int kLogoZ = 0;
constexpr int kButtonZ = 1;
constexpr int kFilmZ = 1;
// The button catches a touch anywhere.
constexpr engine::Rect kAnywhere{{-4000, -4000}, {8000, 8000}};
constexpr float kTouchedSpeed = 2;

// How long each state lasts at speed 1.
constexpr float kPublisherSeconds = 2;
constexpr float kStepSeconds = 1;
constexpr float kRiseSeconds = 0.5f;  // the last wave's swell
constexpr float kNextFadeSeconds = 0.5f;
constexpr float kNextAfterFade = 0.05f;

constexpr float kWaveSeconds = 1;
constexpr engine::GridSize kWaveGrid{15, 15};
constexpr int kWaves = 2;
constexpr float kCalmAmplitude = 1;
constexpr float kDeveloperAmplitude = 210;
constexpr float kSwellPower = 1.5f;
constexpr float kFadeEaseRate = 2;

// The cross-promotion download: this game's package, the platform and list kind, the country groups.
constexpr const char* kPackageName = "com.quorvel.h7261vv_gg";
constexpr int kDownloadPlatform = 4;
constexpr int kDownloadKind = 1;
constexpr int kKorea = 1;
constexpr int kKoreanGroup = 1;
constexpr int kOtherGroup = 3;
constexpr std::int32_t kLastLaunchWithoutDownload = 2;

constexpr engine::Color4 kBlack{0, 0, 0, 255};
constexpr engine::Color3 kWhiteBackdrop{255, 255, 255};

// A missing frame gives an empty sprite instead of null, because init and update use the logos
// without checking them.
engine::RefPtr<engine::Sprite> LogoSprite(const char* frame) {
    auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = engine::Sprite::create();
    sprite->setPosition({ui::CVDNGrp::szHalf.width, ui::CVDNGrp::szHalf.height});
    sprite->setScale(ui::CVDNGrp::fMenuScaleX, ui::CVDNGrp::fMenuScaleY);
    return sprite;
}

}  // namespace

// True for launches 4, 6, 8 and so on; 0 and 2 are even but still too early.
bool DownloadsCrossPromotion(std::int32_t launchCount) {
    return launchCount > kLastLaunchWithoutDownload && launchCount % 2 == 0;
}

int CrossPromotionCountryGroup(int countryCode) { return countryCode == kKorea ? kKoreanGroup : kOtherGroup; }

void createTableAndResource() {}

engine::RefPtr<LogoScene> LogoScene::create() {
    auto layer = engine::MakeRef<LogoScene>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool LogoScene::init() {
    if (!MenuScene::init(ui::SceneId::kLogo, true)) return false;
    storage::netwKey4();
    storage::zipKey3();
    storage::saveKey2();
    m_state = State::kPublisher;
    m_time = 0;
    m_speed = 1;
    m_fadeStarted = false;

    auto backdrop =
        engine::LayerColor::create(kBlack, ui::CVDNGrp::szWindow.width, ui::CVDNGrp::szWindow.height);
    m_backdrop = backdrop.get();
    addChild(backdrop, 0, kBackdropTag);

    auto publisher = LogoSprite(kPublisherFrame);
    auto developer = LogoSprite(kDeveloperFrame);
    // Stays invisible until update reaches kDeveloperWave, though it is already in the scene.
    developer->setOpacity(0);
    m_publisher = publisher.get();
    m_developer = developer.get();
    addChild(publisher, kLogoZ);
    addChild(developer, kLogoZ);

    ui::SpriteButton::m_scaleBigger = 1.0f;
    m_touchTag =
        addButtonCenter(kPublisherFrame, kButtonZ, ui::Handler(&LogoScene::onTouch_B), nullptr, kAnywhere);
    // The button shows nothing; it is there only to catch the touch.
    changeOpacity(m_touchTag, 0);

    storage::netwKey3();
    storage::zipKey2();
    storage::zipKey4();
    // The failure is reported before init gives up, and create then returns null. Nothing has been
    // scheduled by this point.
    if (const auto failure = storage::InitUserInfo()) {
        ReportStartFailure(failure->line);
        return false;
    }
    storage::SaveManager* saves = storage::SaveManager::getInstance();
    // The launch count read below comes from this load, so the order matters. It is the count
    // before this launch is added, which onNext does later.
    saves->load(services::GameManager::getDeviceId());
    services::GameManager* manager = services::GameManager::getInstance();
    manager->findISO3166Code();
    manager->SetUrl();
    scheduleUpdate();

    const std::int32_t launches = saves->countApp;
    tooltip = !DownloadsCrossPromotion(launches);
    if (DownloadsCrossPromotion(launches)) {
        scenes::More_ConnectDLSvr(kPackageName, kDownloadPlatform, kDownloadKind,
                                  CrossPromotionCountryGroup(manager->getCountryCode()));
    }
    return true;
}

// Doubles the speed for the rest of the sequence. The button is disabled at once, so further
// touches change nothing.
void LogoScene::onTouch_B(ui::SpriteButton*) {
    m_speed = kTouchedSpeed;
    changeDisable(m_touchTag, true);
}

// Returned so that update can change the amplitude rate while the wave runs.
engine::RefPtr<engine::Waves3D> LogoScene::runWave(engine::Sprite& logo, float amplitude) {
    auto wave = engine::Waves3D::create(kWaveSeconds, kWaveGrid, kWaves, amplitude);
    logo.runAction(wave);
    return wave;
}

void LogoScene::enter(State state) {
    m_state = state;
    m_time = 0;
}

void LogoScene::update(float dt) {
    MenuScene::update(dt);
    // The state clock runs at m_speed, while the base class gets the real time. Time left over at
    // a change of state is dropped by enter.
    m_time += dt * m_speed;
    switch (m_state) {
        case State::kPublisher:
            if (m_time < kPublisherSeconds) break;
            enter(State::kPublisherFade);
            m_publisherWave = runWave(*m_publisher, kCalmAmplitude);
            // Rate 0 keeps the picture flat although the wave is running.
            m_publisherWave->setAmplitudeRate(0);
            // Actions run in real time, so their length is divided by the speed: at speed 2 the
            // fade takes half a second, as long as the state does.
            m_publisher->runAction(engine::EaseOut(engine::FadeOut::create(1 / m_speed), kFadeEaseRate));
            break;
        case State::kPublisherFade:
            if (m_time < kStepSeconds) break;
            enter(State::kDeveloperWave);
            m_developerWave = runWave(*m_developer, kDeveloperAmplitude);
            m_developer->setOpacity(255);
            addFilm(-1 / m_speed, 0, kFilmZ);
            m_backdrop->setColor(kWhiteBackdrop);
            break;
        case State::kDeveloperWave:
            if (m_time < kStepSeconds) {
                // The wave dies down from its full 210: at 0.25 the rate is 1 - 0.125 = 0.875, and
                // it reaches 0 as the state ends.
                m_developerWave->setAmplitudeRate(1 - std::pow(m_time, kSwellPower));
                break;
            }
            enter(State::kDeveloper);
            break;
        case State::kDeveloper:
            if (m_time < kStepSeconds) break;
            enter(State::kFade);
            // This wave has a base amplitude of 1, so the rate set in kFade acts as the amplitude
            // itself.
            m_developerWave = runWave(*m_developer, kCalmAmplitude);
            m_developerWave->setAmplitudeRate(0);
            if (!m_fadeStarted) {
                m_fadeStarted = true;
                addFilm(kNextFadeSeconds / m_speed, 255, kFilmZ);
                // Comes 0.05 seconds after the film's time is up: 0.55 seconds at speed 1, 0.3 at
                // speed 2.
                scheduleOnce(&LogoScene::onNext, kNextFadeSeconds / m_speed + kNextAfterFade);
            }
            break;
        case State::kFade:
            // Swells from flat to 210 in the first half: at 0.125 the rate is 0.25 to the power
            // 1.5, times 210, or 26.25. After 0.5 the last rate set stays.
            if (m_time <= kRiseSeconds) {
                m_developerWave->setAmplitudeRate(std::pow(2 * m_time, kSwellPower) * kDeveloperAmplitude);
            }
            break;
    }
}

// If the arcade data fails to load, the failure is reported and the scene is not replaced, so
// nothing after it runs without the data.
void LogoScene::onNext(float) {
    createTableAndResource();
    if (auto failure = LoadArcadeData()) {
        ReportStartFailure(std::move(*failure));
        return;
    }
    services::GameManager* manager = services::GameManager::getInstance();
    manager->getAsyncUTC();
    manager->getClock();
    manager->inAppPurchaseInit();

    storage::SaveManager* saves = storage::SaveManager::getInstance();
    // Only a launch count of 0 together with this country takes the agreement path, which must
    // return before the count is raised below.
    if (saves->countApp == 0 && manager->getCountryCode() == kKorea) {
        // The agreement's answer counts the launch and opens the title (services::nativeAgreed).
        manager->agreeInfo();
        return;
    }
    // The new count is saved before the scene is replaced, so the next start reads it.
    ++saves->countApp;
    saves->saveDataStruct();
    engine::Director::instance().replaceScene(ui::LoadingSceneFor(ui::SceneCode::kCrossPromotion));
}

}  // namespace app
