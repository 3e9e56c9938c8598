// The screens' test ground: the built package as the package folder, fresh records and the constants of
// "rom/seq.bin", a save folder of the test's own, a Java side that records what it is asked, the menu
// metrics of a window size, and the director with a screen layer to open popups on. Helpers run frames,
// tap a button by its frame name, find sprites by frame name and write what the window shows as a PNG
// (into the folder HARVOND_FRAME_DIR names, when it is set).
#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "engine/gl_fixture.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/touch.h"
#include "game/hooks_record.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "scenes/recorded_upcalls.h"
#include "services/game_manager.h"
#include "services/java.h"
#include "storage/init_table.h"
#include "storage/keys.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/menu_scene.h"
#include "ui/metrics.h"
#include "ui/sheets.h"

namespace scenes::testing {

inline std::filesystem::path BuiltPackage() { return std::filesystem::path(HARVOND_BUILD_DIR) / "package"; }

// The window sizes every screen must lay out on, in points.
struct WindowSize {
    const char* name;
    int width;
    int height;
};
inline constexpr WindowSize kWindowSizes[] = {
    {"480x800", 480, 800}, {"640x1024", 640, 1024}, {"720x1600", 720, 1600}, {"768x1024", 768, 1024}};

// Records the methods the screens call on the Java side; a method named in `answers` answers its value,
// any other answers nothing (as a missing one).
class RecordingJava final : public services::JavaSide {
  public:
    std::optional<services::JavaValue> callStatic(std::string_view, std::string_view method, std::string_view,
                                                  std::span<const services::JavaValue> args) override {
        return record(method, args);
    }
    std::optional<services::JavaValue> callActivity(std::string_view, std::string_view method,
                                                    std::string_view,
                                                    std::span<const services::JavaValue> args) override {
        return record(method, args);
    }
    // How many times `method` was called.
    int count(std::string_view method) const {
        int n = 0;
        for (const auto& [name, args] : calls) n += name == method ? 1 : 0;
        return n;
    }

    std::vector<std::pair<std::string, std::vector<services::JavaValue>>> calls;
    std::map<std::string, services::JavaValue, std::less<>> answers;

  private:
    std::optional<services::JavaValue> record(std::string_view method,
                                              std::span<const services::JavaValue> args) {
        calls.emplace_back(std::string(method), std::vector<services::JavaValue>(args.begin(), args.end()));
        if (const auto found = answers.find(method); found != answers.end()) return found->second;
        return std::nullopt;
    }
};

// A screen layer that counts the postPopup calls of the popups that close over it. As the gameplay layer
// it leaves the back key to the popups over it, as the gameplay scene does.
class TestScreen : public ui::MenuScene {
  public:
    void postPopup() override { ++postPopups; }
    void keyBackClicked() override {
        if (!gameplay) MenuScene::keyBackClicked();
    }
    int postPopups = 0;
    bool gameplay = false;
};

class ScreenFixture : public engine::testing::GlFixture {
  protected:
    static constexpr float kFrameSeconds = 1.0f / 60;

    void SetUp() override {
        GlFixture::SetUp();
        ASSERT_TRUE(std::filesystem::exists(BuiltPackage() / "ihd" / "misc.plist"))
            << "the package has no sheets; build the `package` target";
        platform::SetPackageFolder(BuiltPackage().string());
        // `package` is the test's own folder (removed at the end): the save files go there.
        platform::SetDataFolder((package / "data").string() + "/");
        std::filesystem::create_directories(package / "data");
        // The data key's pieces, which the launch stores before the constants are deciphered.
        storage::zipKey1();
        storage::zipKey2();
        storage::zipKey3();
        storage::zipKey4();
        ASSERT_FALSE(storage::InitUserInfo()) << "rom/seq.bin is missing or damaged";
        storage::SaveManager::getInstance()->load("0123456789abcdef");
        auto javaSide = std::make_unique<RecordingJava>();
        java = javaSide.get();
        services::InstallJavaSide(std::move(javaSide));
        setLanguage(0);
        Recorded() = {};
        game::testhooks::ResetHooks();
        ui::MenuScene::popupArray.clear();
        ui::initPList();
        auto& director = engine::Director::instance();
        director.reset();
        director.setDrawing(&renderer, &canvas);
        useWindow(640, 1024);
    }

    void TearDown() override {
        engine::Director::instance().reset();
        // The screen's popups release their sheets while the package folder is still set.
        screen.reset();
        ui::MenuScene::popupArray.clear();
        ui::initPList();
        services::InstallJavaSide(nullptr);
        services::GameManager::getInstance()->m_nLanguage = -1;
        storage::SaveManager::getInstance()->structPath.clear();
        storage::SaveManager::getInstance()->recordPath.clear();
        game::testhooks::ResetHooks();
        platform::SetDataFolder("");
        GlFixture::TearDown();
    }

    // The window the metrics and touches use (drawn scaled into the fixture's small window); the screen
    // is shown again on it.
    void useWindow(int width, int height) {
        auto& director = engine::Director::instance();
        director.setWinSize({static_cast<float>(width), static_cast<float>(height)});
        canvas.setFrame({static_cast<float>(width), static_cast<float>(height)}, {0, 0, kWidth, kHeight});
        ui::CVDNGrp::AppOn();
        window_ = {width, height};
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        ui::initPList();
        ui::loadPList("misc");
        show(ui::SceneId::kMainMenu);
    }

    // The language of the message texts (0 English ... 8 Portuguese).
    static void setLanguage(int language) { services::GameManager::getInstance()->m_nLanguage = language; }

    // Makes a fresh screen layer of `sceneId` the running scene's screen, on which popups open; it is
    // scaled to the window as every screen scales itself.
    void show(int sceneId) {
        MenuSceneTearDownPopups();
        screen = engine::MakeRef<TestScreen>();
        ASSERT_TRUE(screen->init(sceneId, false));
        screen->setScale(ui::CVDNGrp::fMenuScaleX, ui::CVDNGrp::fMenuScaleY);
        auto scene = engine::Scene::create();
        scene->addChild(screen, 0, ui::kScreenTag);
        engine::Director::instance().replaceScene(scene);
        frames(1);
    }
    // Shows a screen that stands for the gameplay scene: popups leave its touch alone.
    void showGameplay() {
        show(ui::SceneId::kHeadUpDisplay);
        screen->gameplay = true;
        Recorded().gameplay = screen.get();
    }
    // Makes `layer` the running scene's screen.
    void showLayer(const engine::RefPtr<ui::MenuScene>& layer) {
        MenuSceneTearDownPopups();
        auto scene = engine::Scene::create();
        scene->addChild(layer, 0, ui::kScreenTag);
        engine::Director::instance().replaceScene(scene);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().step(kFrameSeconds);
    }
    // Runs frames for `seconds`.
    void seconds(float s) { frames(static_cast<int>(s / kFrameSeconds + 0.5f)); }

    // A whole touch at a window point (origin bottom left), then enough frames for the press to end.
    void tap(engine::Vec2 point) {
        auto& director = engine::Director::instance();
        director.handleTouches(engine::TouchPhase::kBegan, {{0, point}});
        director.handleTouches(engine::TouchPhase::kEnded, {{0, point}});
        frames(30);
    }
    // Every visible sprite under `root` (the running scene by default) showing the frame `name`.
    static std::vector<engine::Sprite*> spritesOf(std::string_view name, engine::Node* root = nullptr) {
        std::vector<engine::Sprite*> found;
        const auto frame = engine::SpriteFrameCache::instance().findSpriteFrame(name);
        if (!root) root = engine::Director::instance().runningScene();
        if (root && frame) collect(*root, *frame, found);
        return found;
    }
    // The window point at the middle of the one visible sprite of frame `name`; fails when there is none.
    static ::testing::AssertionResult centreOf(std::string_view name, engine::Vec2& point) {
        const auto found = spritesOf(name);
        if (found.empty()) return ::testing::AssertionFailure() << "no visible sprite of " << name;
        const auto [low, high] = drawnCorners(*found.front());
        point = {(low.x + high.x) / 2, (low.y + high.y) / 2};
        return ::testing::AssertionSuccess();
    }
    // Taps the middle of the visible sprite of frame `name` (a button's face).
    void tapFrame(std::string_view name) {
        engine::Vec2 point;
        ASSERT_TRUE(centreOf(name, point));
        tap(point);
    }
    // Whether a visible sprite of frame `name` lies wholly inside the window.
    ::testing::AssertionResult insideWindow(std::string_view name) const {
        const auto found = spritesOf(name);
        if (found.empty()) return ::testing::AssertionFailure() << "no visible sprite of " << name;
        for (const engine::Sprite* sprite : found) {
            const auto [low, high] = drawnCorners(*sprite);
            for (const engine::Vec2 at : {low, high}) {
                if (at.x < -0.5f || at.y < -0.5f || at.x > window_.first + 0.5f ||
                    at.y > window_.second + 0.5f)
                    return ::testing::AssertionFailure()
                           << name << " reaches (" << at.x << ", " << at.y << ") outside the window";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Draws the running scene at the window's size and writes it to HARVOND_FRAME_DIR/NAME.png when that
    // folder is named; nothing otherwise.
    void writePng(const std::string& name) {
        const char* folder = std::getenv("HARVOND_FRAME_DIR");
        if (!folder || !*folder) return;
        engine::Scene* scene = engine::Director::instance().runningScene();
        ASSERT_TRUE(scene);
        const auto [width, height] = window_;
        auto target = engine::RenderTexture::create(width, height);
        ASSERT_TRUE(target);
        target->setKeepsContent(false);
        renderer.beginFrame(static_cast<float>(width), static_cast<float>(height), {0, 0, kWidth, kHeight});
        ASSERT_TRUE(target->beginWithClear(renderer, 0, 0, 0, 1));
        scene->visit(renderer, engine::Transform::identity());
        renderer.flush();
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                       4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        target->end(renderer);
        renderer.endFrame();
        // The frame buffer's rows run from the bottom.
        platform::Picture picture{width, height, {}};
        picture.pixels.resize(rows.size());
        const std::size_t stride = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y)
            std::copy_n(&rows[static_cast<std::size_t>(height - 1 - y) * stride], stride,
                        &picture.pixels[static_cast<std::size_t>(y) * stride]);
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(platform::WritePng(picture, (std::filesystem::path(folder) / (name + ".png")).string()));
    }

    engine::RefPtr<TestScreen> screen;
    RecordingJava* java = nullptr;

    // The lower-left and upper-right corners of what a sprite draws, in window points.
    static std::pair<engine::Vec2, engine::Vec2> drawnCorners(const engine::Sprite& sprite) {
        const engine::SpriteFrame* frame = sprite.spriteFrame().get();
        const engine::Vec2 offset = frame ? frame->offset() : engine::Vec2{};
        const engine::Size size = frame ? frame->rect().size : sprite.contentSize();
        return {sprite.convertToWorldSpace(offset),
                sprite.convertToWorldSpace({offset.x + size.width, offset.y + size.height})};
    }

  private:
    static void MenuSceneTearDownPopups() { ui::MenuScene::popupArray.clear(); }

    static void collect(engine::Node& node, const engine::SpriteFrame& frame,
                        std::vector<engine::Sprite*>& found) {
        if (!node.isVisible()) return;
        auto* sprite = dynamic_cast<engine::Sprite*>(&node);
        if (sprite && sprite->spriteFrame() && sprite->spriteFrame()->texture() == frame.texture() &&
            sprite->spriteFrame()->rect() == frame.rect())
            found.push_back(sprite);
        for (const auto& child : node.children()) collect(*child, frame, found);
    }

    std::pair<int, int> window_{640, 1024};
};

}  // namespace scenes::testing
