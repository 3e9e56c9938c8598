// The loading scene's tests: offscreen GL for the screen object, the data image of the built package (the
// arcade boots on it), fresh player records with constants the test sets, a virtual clock, and a Java side
// that records the methods called.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/graphics_space.h"
#include "app/machine.h"
#include "engine/director.h"
#include "engine/gl_fixture.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "services/java.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "ui/menu_scene.h"

namespace app::testing {

class RecordingJava : public services::JavaSide {
  public:
    explicit RecordingJava(std::vector<std::string>& calls) : m_calls(calls) {}
    std::optional<services::JavaValue> callStatic(std::string_view, std::string_view method, std::string_view,
                                                  std::span<const services::JavaValue>) override {
        m_calls.emplace_back(method);
        return services::JavaValue{};
    }
    std::optional<services::JavaValue> callActivity(std::string_view, std::string_view method,
                                                    std::string_view,
                                                    std::span<const services::JavaValue>) override {
        m_calls.emplace_back(method);
        return services::JavaValue{};
    }

  private:
    std::vector<std::string>& m_calls;
};

class LoaderTest : public engine::testing::GlFixture {
  protected:
    static constexpr float kFrameSeconds = 1.0f / 60;
    // 2026-12-29 12:00:00.250000 UTC.
    static constexpr platform::Nanoseconds kNoon{std::chrono::seconds(1798545600) +
                                                 std::chrono::microseconds(250000)};

    void SetUp() override {
        GlFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadPackagedDataImage());
        clock_ = std::make_unique<platform::VirtualClock>(kNoon);
        platform::SetClock(clock_.get());
        services::InstallJavaSide(std::make_unique<RecordingJava>(javaCalls));
        storage::userInfo = std::make_unique<storage::UserInfo>();
        storage::recoInfo = std::make_unique<storage::RecoInfo>();
        storage::gameInfo = std::make_unique<storage::GameInfo>();
        storage::initTable = std::make_unique<storage::InitTable>();
        ui::MenuScene::popupArray.clear();
        auto& director = engine::Director::instance();
        director.reset();
        director.setDrawing(&renderer, &canvas);
    }

    void TearDown() override {
        engine::Director::instance().reset();
        DestroyMachine();
        ui::MenuScene::popupArray.clear();
        services::InstallJavaSide(nullptr);
        platform::SetClock(nullptr);
        storage::userInfo.reset();
        storage::recoInfo.reset();
        storage::gameInfo.reset();
        storage::initTable.reset();
        storage::heroInfo = nullptr;
        GlFixture::TearDown();
    }

    // Runs a scene holding the loading layer of `code`, and `frames` frames after it came up.
    void runLoading(int code, int frames = 1) {
        engine::Director::instance().replaceScene(ui::LoadingSceneFor(code));
        step(frames);
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::instance().step(kFrameSeconds);
    }
    void advanceClock(platform::Nanoseconds by) { clock_->advance(by); }

    std::vector<std::string> javaCalls;

  private:
    // Tests of the data image may attach images of their own; every test starts from the package's.
    static void LoadPackagedDataImage() {
        const std::string folder = platform::PackageFolder();
        platform::SetPackageFolder((std::filesystem::path(HARVOND_BUILD_DIR) / "package").string());
        std::string missing;
        const bool loaded = LoadDataImage(&missing);
        platform::SetPackageFolder(folder);
        ASSERT_TRUE(loaded) << missing << " is not in the built package; build the `package` target";
    }

    std::unique_ptr<platform::VirtualClock> clock_;
};

}  // namespace app::testing
