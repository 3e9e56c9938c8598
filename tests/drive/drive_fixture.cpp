/*
 * Carries a test's scene and script from launch to results: start installs an application factory
 * and opens a session whose launch builds the scene, and run feeds script text to a driver over
 * that session. Touches, back keys and life-cycle calls land in the fixture's one Record, which
 * the layer and the application hold by reference. SetUp makes the folders and the clock that
 * start relies on, and TearDown ends the session before taking them away.
 */
#include "drive_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "app/natives.h"
#include "arcade/assert.h"
#include "drive/driver.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "support/scratch.h"

namespace drive::testing {
namespace {

class TestApplication : public app::Application {
  public:
    TestApplication(std::function<void()> launch, Record& record)
        : m_launch(std::move(launch)), m_record(record) {}
    bool applicationDidFinishLaunching() override {
        m_launch();
        return true;
    }
    void applicationDidEnterBackground() override { ++m_record.backgrounds; }
    void applicationWillEnterForeground() override { ++m_record.foregrounds; }

  private:
    std::function<void()> m_launch;
    Record& m_record;
};

}  // namespace

// Touches stay off here, so a test can have the layer on top before it takes any. Null when the
// colour layer fails to initialise.
engine::RefPtr<RecordingLayer> RecordingLayer::create(Record& record, engine::Color4 colour) {
    engine::RefPtr<RecordingLayer> layer(new RecordingLayer(record));
    if (!layer->initWithColor(colour, engine::Director::instance().winSize())) return nullptr;
    layer->setTouchMode(engine::TouchMode::kOneByOne);
    layer->setKeypadEnabled(true);
    return layer;
}

void RecordingLayer::add(engine::TouchPhase phase, const engine::Touch& touch) {
    m_record.touches.push_back(
        {phase, touch.id(), touch.location(), engine::Director::instance().frameCount()});
}

bool RecordingLayer::ccTouchBegan(engine::Touch* touch) {
    // The condition is true when the check fails, so each press adds one report: two taps take the
    // driver's `reports` from 0 to 2.
    arcade::AssertLog(true, "RecordingLayer", "touched");
    add(engine::TouchPhase::kBegan, *touch);
    return true;
}
void RecordingLayer::ccTouchMoved(engine::Touch* touch) { add(engine::TouchPhase::kMoved, *touch); }
void RecordingLayer::ccTouchEnded(engine::Touch* touch) { add(engine::TouchPhase::kEnded, *touch); }
void RecordingLayer::ccTouchCancelled(engine::Touch* touch) { add(engine::TouchPhase::kCancelled, *touch); }
void RecordingLayer::keyBackClicked() { ++m_record.backKeys; }

void RunScene(const engine::RefPtr<engine::Node>& layer) {
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    engine::Director::instance().replaceScene(scene);
}

void DriveTest::SetUp() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder = testsupport::ScratchFolder("harvond-drive");
    std::filesystem::create_directories(folder / "package");
    std::filesystem::create_directories(folder / "data");
    platform::ClearLogMemory();
    clock = std::make_unique<DriveClock>(7, false);
    // The platform gets a bare pointer while the fixture keeps ownership, hence the reset to null
    // in TearDown.
    platform::SetClock(clock.get());
}

void DriveTest::TearDown() {
    session.reset();
    // The installed factory captures the fixture, so it must not outlive it.
    app::InstallApplication(nullptr);
    // The caches are reached through process-wide instances; frames left in them could still be
    // found by name in the next test.
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    platform::SetClock(nullptr);
    std::filesystem::remove_all(folder);
}

void DriveTest::start(std::function<void()> launch) {
    app::InstallApplication([this, launch] { return std::make_unique<TestApplication>(launch, record); });
    desktop::Settings settings;
    settings.packageDir = (folder / "package").string();
    settings.dataDir = (folder / "data").string();
    settings.size = {kWidth, kHeight};
    auto started = desktop::Session::start(settings, {.onScreen = false});
    // A failed ASSERT returns from start alone, so the tests check `session` afterwards. The
    // message is evaluated only on failure, when the variant holds a Stop.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<desktop::Session>>(started))
        << std::get<desktop::Stop>(started).message;
    session = std::move(std::get<std::unique_ptr<desktop::Session>>(started));
}

DriveTest::Run DriveTest::run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream errors;
    Run result;
    {
        // The session outlives the driver, so a second run goes on from the screen and frame where
        // the first ended.
        Driver driver(*session, out);
        result.succeeded = driver.run(in, errors);
    }
    result.out = out.str();
    result.errors = errors.str();
    return result;
}

}  // namespace drive::testing
