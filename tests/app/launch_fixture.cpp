/*
 * Starts the application inside a test and drives it frame by frame. One GL context serves the
 * whole process, while each test gets its own scratch folder with a data part and a linked
 * package. SetUp points the platform and services at these and at the recorders before it installs
 * the shell; launch() then runs the native init and one frame. TearDown ends the application first
 * and only then takes away what it was using.
 */
#include "launch_fixture.h"

#include <GLES2/gl2.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/app_shell.h"
#include "app/host_info.h"
#include "app/natives.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "services/game_manager.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "support/scratch.h"
#include "ui/menu_scene.h"

namespace app::testing {

std::optional<services::JavaValue> RecordingJava::callStatic(std::string_view, std::string_view method,
                                                             std::string_view,
                                                             std::span<const services::JavaValue>) {
    // Both kinds of call append to one list, so their relative order is kept. The answer is a
    // present optional holding a default value, not an empty optional.
    m_calls.emplace_back(method);
    return services::JavaValue{};
}

std::optional<services::JavaValue> RecordingJava::callActivity(std::string_view, std::string_view method,
                                                               std::string_view,
                                                               std::span<const services::JavaValue>) {
    m_calls.emplace_back(method);
    return services::JavaValue{};
}

std::filesystem::path BuiltPackage() { return std::filesystem::path(HARVOND_BUILD_DIR) / "package"; }

namespace {

// The start-up images have to hold something; while the package draws none for one, a blank stand-in of
// one tile row takes its place.
constexpr std::size_t kStandInImageBytes = 4096;

// Links to every file of the built package, and stand-ins for its empty start-up images.
void LinkPackage(const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    // The iterator yields a folder before its contents, so the folder exists by the time links are
    // made in it.
    for (const auto& entry : fs::recursive_directory_iterator(BuiltPackage())) {
        const fs::path relative = fs::relative(entry.path(), BuiltPackage());
        if (entry.is_directory()) {
            fs::create_directories(to / relative);
        } else if (entry.file_size() == 0 && relative.extension() == ".img") {
            std::ofstream(to / relative, std::ios::binary) << std::string(kStandInImageBytes, '\0');
        } else {
            fs::create_symlink(entry.path(), to / relative);
        }
    }
}

}  // namespace

void LaunchTest::SetUpTestSuite() {
    if (s_context) return;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    // Never closed: closing the last context unloads the GL driver, whose memory the leak check reports.
    s_context = engine::gl::Context::open({.width = kWidth, .height = kHeight}, &error).release();
    // A failed open leaves the pointer null, and SetUp checks it again for each test.
    ASSERT_TRUE(s_context) << error;
}

void LaunchTest::SetUp() {
    ASSERT_TRUE(s_context);
    ASSERT_TRUE(std::filesystem::exists(BuiltPackage() / "rom/res.bin")) << "build the `package` target";
    folder = testsupport::ScratchFolder("harvond-app");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    LinkPackage(folder / "package");
    platform::SetDataFolder((folder / "data").string());
    platform::SetPackageFolder((folder / "package").string());
    // The player and the list of Java calls are members of the fixture, so TearDown must uninstall
    // both before the fixture is destroyed.
    platform::SetAudio(&audio);
    services::InstallJavaSide(std::make_unique<RecordingJava>(javaCalls));
    services::GameManager::setDeviceId("test-device-0001");
    // This state outlives a test, so a country set by an earlier one has to be put back here.
    services::GameManager::getInstance()->m_nCountry = 0;
    ui::MenuScene::onceIn = 0;
    IAP = false;
    InstallAppShell();
}

void LaunchTest::TearDown() {
    shutDown();
    InstallApplication(nullptr);
    services::InstallJavaSide(nullptr);
    platform::SetAudio(nullptr);
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    IAP = false;
    // Removing the tree deletes the links themselves and leaves the built package's files alone.
    std::filesystem::remove_all(folder);
}

void LaunchTest::launch() {
    nativeInit(kWidth, kHeight);
    // A fatal failure here leaves only launch(); the calling test carries on with its next
    // statement.
    ASSERT_FALSE(StartFailure()) << *StartFailure();
    // The director swaps the first scene in at its first frame.
    step();
}

// Tests call this between two launches and TearDown calls it again, so it may run twice in a row.
void LaunchTest::shutDown() {
    ShutDown();
    ui::MenuScene::popupArray.clear();
}

void LaunchTest::step() { engine::Director::instance().step(kFrame); }

void LaunchTest::run(float seconds) {
    // Time is computed from the frame number rather than summed, so rounding does not build up. A
    // part frame counts as a whole one: 0.51 s is 30.6 frames and runs 31.
    for (int frame = 0; static_cast<float>(frame) * kFrame < seconds; ++frame) step();
}

void LaunchTest::tap() {
    nativeTouchesBegin(0, kWidth / 2.0f, kHeight / 2.0f);
    // Down and up each get their own frame, so a tap takes two frames of time.
    step();
    nativeTouchesEnd(0, kWidth / 2.0f, kHeight / 2.0f);
    step();
}

void LaunchTest::writeFrame(const std::string& name) {
    const char* dir = std::getenv("HARVOND_FRAME_DIR");
    if (!dir || !*dir) return;
    constexpr std::size_t kRow = static_cast<std::size_t>(kWidth) * platform::kPictureBytesPerPixel;
    std::vector<std::uint8_t> rows(kRow * kHeight);
    // A row of 480 RGBA pixels is 1920 bytes, a multiple of GL's default pack alignment of 4, so
    // the rows arrive without padding.
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads from the bottom row up; a picture starts at the top.
    platform::Picture picture{kWidth, kHeight, {}};
    // The test comes before the decrement takes effect in the body, so y runs from 799 down to 0
    // and the unsigned counter never indexes past either end.
    for (std::size_t y = kHeight; y-- > 0;) {
        picture.pixels.insert(picture.pixels.end(), rows.begin() + static_cast<std::ptrdiff_t>(y * kRow),
                              rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * kRow));
    }
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(platform::WritePng(picture, (std::filesystem::path(dir) / (name + ".png")).string()));
}

void LaunchTest::setLaunchCount(int n) {
    storage::SaveManager* saves = storage::SaveManager::getInstance();
    saves->countApp = n;
    // Saving at once puts the number in the files, where the launch after a shutDown() finds it.
    saves->saveDataStruct();
}

}  // namespace app::testing
