// Driver runs against small test scenes: an off-screen session of the real natives on the driver's
// clock, whose application builds the scene the test gives, and the driver's script run over it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/session.h"
#include "drive/drive_clock.h"
#include "engine/color_layer.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace drive::testing {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 480;

struct TouchEvent {
    engine::TouchPhase phase;
    int id;
    engine::Vec2 point;
    unsigned long long frame = 0;  // the director's frame count when it came
};

// What the test application saw.
struct Record {
    std::vector<TouchEvent> touches;
    int backKeys = 0;
    int backgrounds = 0;
    int foregrounds = 0;
};

// A layer over the window in one colour that records every touch and back key (targeted, claiming each
// touch) once its touches are switched on, and reports a failed arcade check for each touch it takes.
class RecordingLayer : public engine::LayerColor {
  public:
    static engine::RefPtr<RecordingLayer> create(Record& record, engine::Color4 colour);
    explicit RecordingLayer(Record& record) : m_record(record) {}

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;
    void enableTouches(float) { setTouchEnabled(true); }

  private:
    void add(engine::TouchPhase phase, const engine::Touch& touch);
    Record& m_record;
};

class DriveTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the session; its application calls `launch` when it launches.
    void start(std::function<void()> launch);
    struct Run {
        bool succeeded = false;
        std::string out;
        std::string errors;
    };
    Run run(const std::string& script);

    std::filesystem::path folder;
    Record record;
    std::unique_ptr<DriveClock> clock;
    std::unique_ptr<desktop::Session> session;
};

// A scene holding `layer`.
void RunScene(const engine::RefPtr<engine::Node>& layer);

}  // namespace drive::testing
