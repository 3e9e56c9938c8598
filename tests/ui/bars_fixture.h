// The ground of the bars' and the currency's tests: a screen on a 64 × 64 window whose menu canvas is the
// window, a sheet with every frame of the bars at a place of its own, fresh records saved into a folder of
// the test's own, and a Java side that records what was asked of it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/gl_fixture.h"
#include "engine/label_ttf.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "platform/files.h"
#include "services/game_manager.h"
#include "services/java.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "support/scratch.h"
#include "ui/menu_scene.h"
#include "ui/metrics.h"
#include "ui/recorded_upcalls.h"

namespace ui::testing {

struct JavaCall {
    std::string method;
    std::vector<services::JavaValue> args;
};

// Answers the sign-in question with `signedIn`; every other method is there and answers nothing.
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
    // The calls of `method`, in order.
    std::vector<JavaCall> callsOf(std::string_view method) const {
        std::vector<JavaCall> found;
        for (const JavaCall& call : calls)
            if (call.method == method) found.push_back(call);
        return found;
    }

    std::vector<JavaCall> calls;
    bool signedIn = false;

  private:
    std::optional<services::JavaValue> record(std::string_view method,
                                              std::span<const services::JavaValue> args) {
        // Answered before the call is stored, so the sign-in question does not appear in `calls`,
        // however often a screen asks it.
        if (method == "isSignedIn") return services::JavaValue{signedIn};
        calls.push_back({std::string(method), {args.begin(), args.end()}});
        return services::JavaValue{};
    }
};

// SetUp builds in order of need: metrics, sheet, data folder, records, Java side, Director, and
// last the screen that uses them all. TearDown lets the scene go first and then takes the rest
// away, putting the global metrics back for the next test.
class BarsFixture : public engine::testing::GlFixture {
  protected:
    static constexpr float kFrameSeconds = 1.0f / 60;

    void SetUp() override {
        GlFixture::SetUp();
        // The metrics are static members that outlive the test. The braces fill Saved by position,
        // so the order here has to match the order of its fields.
        saved_ = {CVDNGrp::fMenuRate,      CVDNGrp::fMenuMargin,   CVDNGrp::fMenuSpaceT,
                  CVDNGrp::fMenuSpaceC,    CVDNGrp::ptMenuTop,     CVDNGrp::ptMenuCenter,
                  CVDNGrp::ptMenuBottom,   CVDNGrp::ptAnchorTop,   CVDNGrp::ptAnchorCenter,
                  CVDNGrp::ptAnchorBottom, CVDNGrp::fMenuInvScaleX};
        CVDNGrp::fMenuRate = 1;
        CVDNGrp::fMenuMargin = 0;
        CVDNGrp::fMenuSpaceT = 64;
        CVDNGrp::fMenuSpaceC = 32;
        // Each menu point goes with the anchor of the same name: a 64 × 64 canvas hung by its top
        // middle (0.5, 1) at (32, 64) covers the window from (0, 0), and so does one hung by its
        // centre at (32, 32) or by its bottom middle at (32, 0).
        CVDNGrp::ptMenuTop = {32, 64};
        CVDNGrp::ptMenuCenter = {32, 32};
        CVDNGrp::ptMenuBottom = {32, 0};
        CVDNGrp::ptAnchorTop = {0.5f, 1};
        CVDNGrp::ptAnchorCenter = {0.5f, 0.5f};
        CVDNGrp::ptAnchorBottom = {0.5f, 0};
        CVDNGrp::fMenuInvScaleX = 1;
        writeBarSheet();

        data_ = testsupport::ScratchFolder("harvond-bars");
        // An earlier process with the same number may have left a folder of this name, so it is
        // emptied before use.
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        // Has to come before the SaveManager is used, so that its files go to this test's folder.
        platform::SetDataFolder(data_.string());
        storage::initTable = std::make_unique<storage::InitTable>();
        storage::userInfo = std::make_unique<storage::UserInfo>();
        storage::recoInfo = std::make_unique<storage::RecoInfo>();
        storage::gameInfo = std::make_unique<storage::GameInfo>();
        // The load comes before the wallet is emptied and saved, so nothing it may put into
        // userInfo reaches a test.
        storage::SaveManager::getInstance()->load("0123456789abcdef");
        *storage::userInfo = {};
        storage::SaveManager::getInstance()->saveDataStruct();  // the file starts with an empty wallet

        auto java = std::make_unique<RecordingJava>();
        // The plain pointer is taken before the ownership moves to the services. It does not own
        // the object and must not be used once TearDown has installed nullptr.
        java_ = java.get();
        services::InstallJavaSide(std::move(java));
        services::GameManager::getInstance()->m_nCountry = -1;

        // Recorded() and popupArray are shared by the whole program and would otherwise carry the
        // popups of one test into the next.
        Recorded() = {};
        MenuScene::popupArray.clear();
        auto& director = engine::Director::instance();
        director.reset();
        director.setDrawing(&renderer, &canvas);
        show(SceneId::kSingleSelect);
    }
    void TearDown() override {
        // The running scene goes before the Java side and the records are taken away, so no frame
        // can run against missing ones.
        engine::Director::instance().reset();
        MenuScene::popupArray.clear();
        services::InstallJavaSide(nullptr);
        storage::initTable.reset();
        storage::userInfo.reset();
        storage::recoInfo.reset();
        storage::gameInfo.reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        std::filesystem::remove_all(data_);
        CVDNGrp::fMenuRate = saved_.rate;
        CVDNGrp::fMenuMargin = saved_.margin;
        CVDNGrp::fMenuSpaceT = saved_.spaceT;
        CVDNGrp::fMenuSpaceC = saved_.spaceC;
        CVDNGrp::ptMenuTop = saved_.top;
        CVDNGrp::ptMenuCenter = saved_.center;
        CVDNGrp::ptMenuBottom = saved_.bottom;
        CVDNGrp::ptAnchorTop = saved_.anchorTop;
        CVDNGrp::ptAnchorCenter = saved_.anchorCenter;
        CVDNGrp::ptAnchorBottom = saved_.anchorBottom;
        CVDNGrp::fMenuInvScaleX = saved_.invScaleX;
        GlFixture::TearDown();
    }

    // Makes a fresh screen of `sceneId` the running scene's screen.
    void show(int sceneId) {
        // Assigning screen_ gives up this fixture's hold on the screen shown before, so node
        // pointers taken from that one must not be used after a call of show().
        screen_ = engine::MakeRef<MenuScene>();
        ASSERT_TRUE(screen_->init(sceneId, false));
        auto scene = engine::Scene::create();
        scene->addChild(screen_, 0, kScreenTag);
        engine::Director::instance().replaceScene(scene);
        // One step lets the Director change over to the new scene before the caller goes on.
        frames(1);
    }
    void frames(int n) {
        // The time is passed in, not measured: 60 frames are one second however fast the machine
        // is.
        for (int i = 0; i < n; ++i) engine::Director::instance().step(kFrameSeconds);
    }
    // A whole touch at a window point, and the frames of the press animation.
    void tap(engine::Vec2 point) {
        auto& director = engine::Director::instance();
        director.handleTouches(engine::TouchPhase::kBegan, {{0, point}});
        director.handleTouches(engine::TouchPhase::kEnded, {{0, point}});
        frames(40);
    }
    // The text of the label `labelTag` on the button `buttonTag`.
    std::string buttonLabel(int buttonTag, int labelTag) const {
        // The way down is holder, button under kButtonContentTag, wrapper under the label's tag,
        // and the LabelTTF under kLabelTag. A step that finds nothing passes null on.
        engine::Node* holder = screen_->childByTag(buttonTag);
        engine::Node* button = holder ? holder->childByTag(kButtonContentTag) : nullptr;
        return labelOn(button, labelTag);
    }
    static std::string labelOn(const engine::Node* node, int labelTag) {
        engine::Node* wrapper = node ? node->childByTag(labelTag) : nullptr;
        auto* label = wrapper ? dynamic_cast<engine::LabelTTF*>(wrapper->childByTag(kLabelTag)) : nullptr;
        // Tells a missing label from one with an empty text, and lets the comparison fail with a
        // readable message instead of a null access.
        return label ? label->string() : "<none>";
    }
    // The frame a sprite or a holder's button shows, by its name in the sheet ("" for none).
    static std::string frameOf(const engine::Node* node) {
        if (!node) return "";
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        // A node that is not a sprite itself is taken for a button's holder, and the sprite inside
        // it is asked instead.
        if (!sprite) sprite = dynamic_cast<const engine::Sprite*>(node->childByTag(kButtonContentTag));
        if (!sprite) return "";
        // Frames are compared by identity with those of the cache, so a sprite showing a frame
        // that is not in kFrameNames gives "".
        for (const std::string& name : kFrameNames) {
            if (sprite->spriteFrame() == engine::SpriteFrameCache::instance().findSpriteFrame(name))
                return name;
        }
        return "";
    }
    // The balances as the settings file holds them.
    std::pair<std::int32_t, std::int32_t> savedBalances() const {
        // loadDataStruct writes into the live records, so the wallet in memory is set aside and
        // put back afterwards. The test can go on with unsaved balances after looking at the file.
        const storage::UserInfo now = *storage::userInfo;
        EXPECT_TRUE(storage::SaveManager::getInstance()->loadDataStruct());
        const std::pair saved{storage::userInfo->gold, storage::userInfo->ruby};
        *storage::userInfo = now;
        return saved;
    }

    // The position in this list ties three things together: the name, its place in writeBarSheet's
    // `places`, and its column in the sheet. A new name needs a place at the same index; the 18
    // frames of 6 take 108 of the sheet's 128 pixels.
    inline static const std::vector<std::string> kFrameNames{
        "ui_top",    "ui_gold",     "ui_gem",      "ui_option",  "ui_end",     "ui_back",
        "ui_bottom", "ui_more",     "ui_face",     "ui_gplus0",  "ui_gplus1",  "ui_share",
        "ui_review", "ui_attend00", "ui_attend01", "ui_gift000", "ui_gift001", "ui_gift_new"};

    engine::RefPtr<MenuScene> screen_;
    RecordingJava* java_ = nullptr;

  private:
    // Frames of 6 × 4 in a row of the sheet; the top bar's buttons lie along the window's top edge, the
    // bottom bar's along its bottom edge.
    void writeBarSheet() {
        // Each place is the lower-left corner of the graphic inside its 64 × 64 canvas. Buttons in
        // a row lie 8 apart and are 6 wide, so a tap on the centre of one cannot fall on its
        // neighbour. Graphics that stand in for one another share a place: ui_end and ui_back, the
        // two ui_gplus and the two ui_attend.
        const std::vector<engine::Vec2> places{{0, 60}, {1, 56}, {9, 56}, {17, 56}, {25, 56}, {25, 56},
                                               {0, 0},  {1, 4},  {9, 4},  {17, 4},  {17, 4},  {25, 4},
                                               {33, 4}, {41, 4}, {41, 4}, {49, 4},  {53, 8},  {49, 12}};
        std::vector<engine::testing::FrameSpec> frames;
        for (std::size_t i = 0; i < kFrameNames.size(); ++i) {
            // For example, ui_gem at index 2 is cut from x = 12 of the sheet and drawn at (9, 56)
            // of its canvas.
            frames.push_back({.name = kFrameNames[i],
                              .rect = {{static_cast<float>(6 * i), 0}, {6, 4}},
                              .offset = places[i],
                              .sourceSize = {64, 64}});
        }
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(writeSheet(
            "bars", 128, 4,
            [](int, int) {
                // All pixels are plain white, since the tests tell frames apart by identity and
                // place and not by their picture.
                return std::array<std::uint8_t, 4>{255, 255, 255, 255};
            },
            frames)));
    }

    // Filled by position in SetUp: the four numbers, the six points, then the inverse scale.
    struct Saved {
        float rate, margin, spaceT, spaceC;
        engine::Vec2 top, center, bottom, anchorTop, anchorCenter, anchorBottom;
        float invScaleX;
    } saved_{};
    std::filesystem::path data_;
};

}  // namespace ui::testing
