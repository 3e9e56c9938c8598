// Support for the tests of the node tree, actions, scheduler, input and scenes: a fresh director per test
// on a virtual clock of 1/60 s frames, a canvas that records what the core asks of the drawing side, and
// nodes and layers that record what happens to them. No GL: the renderer is only passed along.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/grid_mesh.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "engine/scene.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60;

class RecordingCanvas : public Canvas {
  public:
    std::vector<std::string> calls;
    std::vector<Rect> clips;
    std::vector<Color4> fills;
    std::vector<std::pair<ScenePicture, int>> pictures;  // drawn, with their opacity

    void beginFrame(Renderer&) override { calls.push_back("frame"); }
    void endFrame(Renderer&) override { calls.push_back("end"); }
    void pushClip(Renderer&, const Rect& rect) override {
        calls.push_back("clip");
        clips.push_back(rect);
    }
    void popClip(Renderer&) override { calls.push_back("unclip"); }
    void beginGrid(Renderer&, const GridMesh&) override { calls.push_back("grid"); }
    void endGrid(Renderer&, const GridMesh&) override { calls.push_back("ungrid"); }
    void beginPicture(Renderer&, ScenePicture which) override {
        calls.push_back(which == ScenePicture::kIncoming ? "picture in" : "picture out");
    }
    void endPicture(Renderer&, ScenePicture) override { calls.push_back("end picture"); }
    void drawPicture(Renderer&, ScenePicture which, std::uint8_t opacity) override {
        pictures.emplace_back(which, opacity);
    }
    void fillWindow(Renderer&, Color4 colour) override { fills.push_back(colour); }
};

// A node that writes its name into a shared log when it is drawn and when its life cycle moves.
class LoggingNode : public Node {
  public:
    LoggingNode(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    void draw(Renderer&, const Transform&) override { m_log->push_back(m_name); }
    void onEnter() override {
        m_log->push_back(m_name + " enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        m_log->push_back(m_name + " entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        m_log->push_back(m_name + " exit");
        Node::onExit();
    }

  private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// A layer whose touch handlers are functions the test sets; each call is logged as "<name> <event>".
class ScriptedLayer : public Layer {
  public:
    ScriptedLayer(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

    std::function<bool(Touch*)> began = [](Touch*) { return true; };
    std::function<void(Touch*)> ended = [](Touch*) {};
    std::function<void()> back = [] {};

    bool ccTouchBegan(Touch* touch) override {
        m_log->push_back(m_name + " began");
        return began(touch);
    }
    void ccTouchMoved(Touch*) override { m_log->push_back(m_name + " moved"); }
    void ccTouchEnded(Touch* touch) override {
        m_log->push_back(m_name + " ended");
        ended(touch);
    }
    void ccTouchCancelled(Touch*) override { m_log->push_back(m_name + " cancelled"); }
    void ccTouchesBegan(const TouchSet& touches) override {
        m_log->push_back(m_name + " all began " + std::to_string(touches.size()));
    }
    void ccTouchesEnded(const TouchSet& touches) override {
        m_log->push_back(m_name + " all ended " + std::to_string(touches.size()));
    }
    void keyBackClicked() override {
        m_log->push_back(m_name + " back");
        back();
    }
    void pushScrollView(Vec2 point) override { taps.push_back(point); }

    std::vector<Vec2> taps;

  private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director& d = Director::instance();
        d.reset();
        d.setWinSize({640, 1024});
        d.setDrawing(&renderer, &canvas);
    }
    void TearDown() override {
        Director& d = Director::instance();
        d.reset();
        d.setDrawing(nullptr, nullptr);
    }

    static Director& director() { return Director::instance(); }
    static void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Director::instance().step(dt);
    }
    // A running scene, entered.
    static RefPtr<Scene> runScene() {
        RefPtr<Scene> scene = Scene::create();
        director().runWithScene(scene);
        frames(1);
        return scene;
    }
    static void touch(TouchPhase phase, int id, Vec2 at) { director().handleTouches(phase, {{id, at}}); }
    static void tap(Vec2 at) {
        touch(TouchPhase::kBegan, 0, at);
        touch(TouchPhase::kEnded, 0, at);
    }

    Renderer renderer;
    RecordingCanvas canvas;
    std::vector<std::string> log;
};

}  // namespace engine::testing
