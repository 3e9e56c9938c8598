// The application launched as a host launches it, on the built package: an offscreen GL context, a data
// folder of the test's own, a Java side that records what it is asked and answers nothing, and an audio
// player that records the life-cycle calls. Frames run on a fixed step, so times are exact.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/context.h"
#include "platform/audio.h"
#include "services/java.h"

namespace app::testing {

// Method names the Java side was asked for, in order.
class RecordingJava final : public services::JavaSide {
  public:
    explicit RecordingJava(std::vector<std::string>& calls) : m_calls(calls) {}
    std::optional<services::JavaValue> callStatic(std::string_view, std::string_view method, std::string_view,
                                                  std::span<const services::JavaValue>) override;
    std::optional<services::JavaValue> callActivity(std::string_view, std::string_view method,
                                                    std::string_view,
                                                    std::span<const services::JavaValue>) override;

  private:
    std::vector<std::string>& m_calls;
};

// The life-cycle calls of the audio player, by name; plays nothing.
class RecordingAudio final : public platform::AudioPlayer {
  public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void playEffect(const std::string&) override {}
    void playEffect(const std::string&, float) override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
    void pauseBackgroundMusic() override { calls.push_back("pauseMusic"); }
    void resumeBackgroundMusic() override { calls.push_back("resumeMusic"); }
    void pauseAllEffects() override { calls.push_back("pauseEffects"); }
    void resumeAllEffects() override { calls.push_back("resumeEffects"); }
    std::vector<std::string> calls;
};

std::filesystem::path BuiltPackage();

class LaunchTest : public ::testing::Test {
  public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 800;
    static constexpr float kFrame = 1.0f / 60;

  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The first native init, with AppShell installed, and the frame that shows its first scene.
    void launch();
    // Ends the application, so that the next launch starts afresh (the save files stay).
    void shutDown();
    // Runs whole frames for `seconds`.
    void run(float seconds);
    // Runs frames until `done` holds, at most `seconds`; the seconds it took, or -1.
    template <class Done>
    float runUntil(Done done, float seconds) {
        for (int frame = 0; frame * kFrame <= seconds; ++frame) {
            if (done()) return static_cast<float>(frame) * kFrame;
            step();
        }
        return -1;
    }
    void step();
    // A touch that goes down and comes up at the window's centre.
    void tap();
    // With HARVOND_FRAME_DIR set, the window as it is now goes to NAME.png there.
    void writeFrame(const std::string& name);
    // The save files' launch counter becomes `n` (the application must have launched once).
    void setLaunchCount(int n);

    std::filesystem::path folder;
    std::vector<std::string> javaCalls;
    RecordingAudio audio;

  private:
    static inline engine::gl::Context* s_context = nullptr;
};

}  // namespace app::testing
