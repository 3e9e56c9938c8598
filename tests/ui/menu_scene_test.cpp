/*
 * Drives a layer tree through the director and checks how the menu layer keeps its popup stack,
 * its busy flag, its lookup of the running screen and the work other threads hand to it. The
 * fixture puts a counting layer into a running scene; the tests open popups, press keys or step
 * frames, then compare the tree, the static popup array and the recorded upcalls. That array, the
 * menu metrics and the upcall record are shared between tests, so the fixture resets or restores
 * them around each one. Delays and transitions advance as the tests step the director.
 */
#include "ui/menu_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "engine/gl_fixture.h"
#include "engine/label_ttf.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/touch.h"
#include "engine/transition.h"
#include "services/multi/invitation.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "ui/metrics.h"
#include "ui/recorded_upcalls.h"

namespace ui {
namespace {

using engine::RefPtr;
using engine::Vec2;
using engine::testing::FrameSpec;
using engine::testing::GlFixture;
using testing::Recorded;

// At this step 20 frames last a third of a second and 40 last two thirds, which is how the tests
// land on either side of a 0.5 s delay.
constexpr float kFrameSeconds = 1.0f / 60;
// The graphic is trimmed to 8 by 6 and shifted off the middle of its 64 by 64 canvas, so a tap has
// to aim at the button holder's position, not at the canvas centre.
constexpr Vec2 kOffset{10, 20};
constexpr engine::Size kTrim{8, 6};
constexpr engine::Size kCanvas{64, 64};
// The menu metrics put the design canvas at the window's lower-left corner.
constexpr Vec2 kMenuCenter{32, 32};

// A layer that notes what reached it.
class Layer : public MenuScene {
  public:
    // Runs on the layer below when a popup closes by the back key or its close button, but not
    // when it is merely removed, so the count tells these ways apart.
    void postPopup() override { ++postPopups; }
    void onPress(SpriteButton*) { ++presses; }
    int postPopups = 0;
    int presses = 0;
};

// Hands back an owning reference, so a test can still examine a layer after its scene or holder
// has let go of it.
RefPtr<Layer> MakeLayer(int sceneId) {
    auto layer = engine::MakeRef<Layer>();
    EXPECT_TRUE(layer->init(sceneId, true));
    return layer;
}

class MenuSceneTest : public GlFixture {
  protected:
    // The base fixture goes first because the renderer and canvas come from it. The metrics are
    // saved ahead of the sheet assertion: a fatal failure there leaves SetUp early, yet TearDown
    // still runs and writes the saved values back.
    void SetUp() override {
        GlFixture::SetUp();
        saved_ = {CVDNGrp::fMenuRate, CVDNGrp::ptMenuCenter, CVDNGrp::ptAnchorCenter, CVDNGrp::fMenuScaleX};
        CVDNGrp::fMenuRate = 1;
        CVDNGrp::ptAnchorCenter = {0.5f, 0.5f};
        CVDNGrp::ptMenuCenter = kMenuCenter;
        CVDNGrp::fMenuScaleX = 1;
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(writeSheet(
            "menu", 8, 6,
            [](int, int) {
                return std::array<std::uint8_t, 4>{255, 255, 255, 255};
            },
            {FrameSpec{
                .name = "btn_0", .rect = {{0, 0}, kTrim}, .offset = kOffset, .sourceSize = kCanvas}})));
        Recorded() = {};
        // The array holds plain pointers and outlives a test, so entries from an earlier test
        // could point at destroyed layers.
        MenuScene::popupArray.clear();
        auto& director = engine::Director::instance();
        director.reset();
        // Must come before show(), which already steps one frame.
        director.setDrawing(&renderer, &canvas);
        show(SceneId::kSingleSelect);
    }
    void TearDown() override {
        // The scene tree is dropped first, while the sprite frames and the GL fixture it draws
        // with still exist; the base TearDown comes last, mirroring SetUp.
        engine::Director::instance().reset();
        MenuScene::popupArray.clear();
        storage::initTable.reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        CVDNGrp::fMenuRate = saved_.rate;
        CVDNGrp::ptMenuCenter = saved_.center;
        CVDNGrp::ptAnchorCenter = saved_.anchor;
        CVDNGrp::fMenuScaleX = saved_.scaleX;
        GlFixture::TearDown();
    }

    // Makes a screen of `sceneId` the running scene's screen.
    void show(int sceneId) {
        // Overwriting the member also gives up the test's own reference to the previous screen, so
        // that screen's counters are gone and the new one starts from zero.
        screen_ = MakeLayer(sceneId);
        auto scene = engine::Scene::create();
        scene->addChild(screen_, 0, kScreenTag);
        engine::Director::instance().replaceScene(scene);
        // One step makes the new scene the running one before the caller acts on it.
        frames(1);
    }
    // The id serves as scene id, child tag and z-order alike, so tests find the popup with
    // childByTag(id). The returned reference keeps a closed popup alive for later checks on its
    // parent.
    RefPtr<Layer> openPopup(MenuScene& holder, int id) {
        auto popup = MakeLayer(id);
        holder.addPopup(popup, id);
        return popup;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().step(kFrameSeconds);
    }
    // A whole touch through the dispatcher at a window point.
    void tap(Vec2 point) {
        auto& director = engine::Director::instance();
        director.handleTouches(engine::TouchPhase::kBegan, {{0, point}});
        director.handleTouches(engine::TouchPhase::kEnded, {{0, point}});
        // The 40 frames give work started by the touch about 0.67 s to finish before the caller
        // counts presses.
        frames(40);
    }
    // Touch flag, key input and dispatcher registration have to agree; a layer with just one of
    // them left on is not reported as touchable.
    static bool touchable(const MenuScene& layer) {
        return layer.m_touchOn && layer.isKeypadEnabled() &&
               engine::Director::instance().touchDispatcher().isRegistered(&layer);
    }

    RefPtr<Layer> screen_;

  private:
    // Filled by position in SetUp as rate, centre, anchor, scale. Centre and anchor share a type,
    // so swapping them would still compile and restore the wrong values.
    struct Saved {
        float rate;
        Vec2 center, anchor;
        float scaleX;
    } saved_{};
};

// ---- Popup stack and back key ----

TEST_F(MenuSceneTest, PopupTakesTouchFromTheLayerBelowAndGivesItBackWhenItCloses) {
    struct Case {
        const char* name;
        // A plain function pointer, so the case lambdas can't capture; the popup to close arrives
        // as the argument.
        void (*close)(Layer& popup);
        int postPopups;
    };
    const Case cases[] = {
        {"back key", [](Layer&) { engine::Director::instance().backKey(); }, 1},
        {"close button", [](Layer& popup) { popup.onClose_B(nullptr); }, 1},
        {"remove", [](Layer& popup) { popup.onRemove(nullptr); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case, so the postPopups count compared below belongs to this way
        // of closing alone.
        show(SceneId::kSingleSelect);
        auto popup = openPopup(*screen_, SceneId::kOptions);
        ASSERT_EQ(MenuScene::popupArray, std::vector<MenuScene*>{popup.get()});
        EXPECT_EQ(screen_->childByTag(SceneId::kOptions), popup.get());
        EXPECT_EQ(popup->zOrder(), SceneId::kOptions);
        EXPECT_FALSE(touchable(*screen_));
        EXPECT_TRUE(touchable(*popup));
        EXPECT_EQ(MenuScene::getPopup(), popup.get());

        c.close(*popup);
        EXPECT_TRUE(MenuScene::popupArray.empty());
        EXPECT_EQ(screen_->childByTag(SceneId::kOptions), nullptr);
        EXPECT_TRUE(touchable(*screen_));
        EXPECT_EQ(screen_->postPopups, c.postPopups);
        // With the stack empty, getPopup() falls back to the screen itself.
        EXPECT_EQ(MenuScene::getPopup(), screen_.get());
    }
}

// Touch returns one level at a time: the lower popup wakes up, while the screen stays blocked
// because that popup still covers it.
TEST_F(MenuSceneTest, BackKeyClosesOnlyTheTopPopup) {
    auto lower = openPopup(*screen_, SceneId::kOptions);
    auto upper = openPopup(*lower, SceneId::kMessageBox);
    engine::Director::instance().backKey();
    EXPECT_EQ(MenuScene::popupArray, std::vector<MenuScene*>{lower.get()});
    EXPECT_EQ(lower->postPopups, 1);
    EXPECT_TRUE(touchable(*lower));
    EXPECT_FALSE(touchable(*screen_));
}

TEST_F(MenuSceneTest, PopupOnSaveProgressReplacesIt) {
    auto progress = openPopup(*screen_, SceneId::kSaveProgress);
    // Marks this layer as the save-progress popup. It has to be set before the next addPopup,
    // which then takes the marked popup out and hangs the new one on its former parent, the
    // screen.
    Recorded().saveProgress = progress.get();
    auto next = openPopup(*progress, SceneId::kMessageBox);
    EXPECT_EQ(MenuScene::popupArray, std::vector<MenuScene*>{next.get()});
    EXPECT_EQ(progress->parent(), nullptr);
    EXPECT_EQ(next->parent(), screen_.get());
    EXPECT_EQ(screen_->childByTag(SceneId::kMessageBox), next.get());
}

TEST_F(MenuSceneTest, PopupOverTheGameplayLayerLeavesItsTouchAlone) {
    Recorded().gameplay = screen_.get();
    auto popup = openPopup(*screen_, SceneId::kOptions);
    EXPECT_TRUE(touchable(*screen_));
    // Touch is switched off by hand while the popup is open. If closing gave touch back to the
    // gameplay layer as it does to other layers, the flag would be true again below.
    screen_->disableTouch();
    popup->onClose_B(nullptr);
    EXPECT_FALSE(screen_->m_touchOn);
}

// Without removal the popups keep their parents and just leave the array; with it both are
// detached from the tree as well.
TEST_F(MenuSceneTest, ClearPopupEmptiesTheStackAndRemovesOnlyWhenAsked) {
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove);
        show(SceneId::kSingleSelect);
        auto lower = openPopup(*screen_, SceneId::kOptions);
        auto upper = openPopup(*lower, SceneId::kMessageBox);
        MenuScene::clearPopup(remove);
        EXPECT_TRUE(MenuScene::popupArray.empty());
        EXPECT_EQ(lower->parent() == nullptr, remove);
        EXPECT_EQ(upper->parent() == nullptr, remove);
    }
}

TEST_F(MenuSceneTest, PopupThatLeavesWithItsSceneLeavesTheStack) {
    // The returned reference is dropped at once, so this test doesn't keep the popup alive. Its
    // entry in the array has to go when the scene does, or a dangling pointer would stay behind.
    openPopup(*screen_, SceneId::kOptions);
    show(SceneId::kSingleSelect);
    frames(1);
    EXPECT_TRUE(MenuScene::popupArray.empty());
}

TEST_F(MenuSceneTest, BackKeyOnTheMainMenuAsksToQuit) {
    show(SceneId::kMainMenu);
    engine::Director::instance().backKey();
    // The quit question is a popup box and not a scene load: one box of kind 0x2000 with argument
    // 0, stacked like any other popup.
    ASSERT_EQ(Recorded().boxes, (std::vector<std::pair<int, int>>{{0x2000, 0}}));
    EXPECT_NE(screen_->childByTag(SceneId::kMessageBox), nullptr);
    EXPECT_EQ(MenuScene::popupArray.size(), 1u);
    EXPECT_TRUE(Recorded().loads.empty());
}

TEST_F(MenuSceneTest, BackKeyOnOtherScreensLoadsWhereBackLeads) {
    struct Case {
        int sceneId;
        int playMode;
        int code;
    };
    // Scene 5900 appears twice because its way back depends on the play mode: mode 1 leads to code
    // 11, mode 0 to code 15.
    for (const Case& c : {Case{999, 0, 10}, Case{3900, 0, 12}, Case{4000, 0, 12}, Case{5900, 1, 11},
                          Case{5900, 0, 15}, Case{3000, 0, 11}, Case{11000, 0, 11}}) {
        SCOPED_TRACE(c.sceneId);
        // The record is cleared before the play mode is set, since clearing it afterwards would
        // put the mode back to 0.
        Recorded() = {};
        Recorded().playMode = c.playMode;
        show(c.sceneId);
        auto popup = openPopup(*screen_, SceneId::kOptions);
        // Called directly because the back key would close the open popup instead of leaving the
        // screen.
        screen_->onBack_B(nullptr);
        EXPECT_EQ(Recorded().loads, std::vector<int>{c.code});
        EXPECT_TRUE(MenuScene::popupArray.empty());
        EXPECT_EQ(popup->parent(), screen_.get());  // the stack is emptied, the scene graph kept
        EXPECT_TRUE(screen_->m_busy);
        EXPECT_FALSE(screen_->m_touchOn);
        // The load is recorded at once, but the cross-fade becomes the running scene with the next
        // step.
        frames(1);
        EXPECT_NE(dynamic_cast<engine::TransitionCrossFade*>(engine::Director::instance().runningScene()),
                  nullptr);
        // Lets the cross-fade finish before the next case replaces the scene.
        frames(20);
    }
}

// ---- The busy flag ----

TEST_F(MenuSceneTest, BusyScreenRefusesTouchesOnEveryLayerAndTheBackKey) {
    struct Case {
        const char* name;
        void (*set)();
        void (*clear)();
    };
    const Case cases[] = {
        {"network", &MenuScene::networkOn, &MenuScene::networkOff},
        {"no touch", &MenuScene::notouchOn, &MenuScene::notouchOff},
        {"swapping", &MenuScene::swapping, &MenuScene::notouchOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(SceneId::kSingleSelect);
        auto popup = openPopup(*screen_, SceneId::kOptions);
        const int button = popup->addButtonCenter("btn_0", 0, Handler(&Layer::onPress), nullptr);
        const Vec2 centre = popup->childByTag(button)->position();  // the holder sits on the graphic's centre
        frames(40);

        // The setters are static and take no layer, yet the popup on top must refuse input as well
        // as the screen.
        c.set();
        EXPECT_TRUE(MenuScene::noBack());
        tap(centre);
        EXPECT_EQ(popup->presses, 0);
        engine::Director::instance().backKey();
        EXPECT_EQ(MenuScene::popupArray.size(), 1u);

        c.clear();
        EXPECT_FALSE(MenuScene::noBack());
        // The same point now counts exactly one press. That proves the earlier tap was aimed at
        // the button and was refused, not missed, and that it wasn't kept for later.
        tap(centre);
        EXPECT_EQ(popup->presses, 1);
        engine::Director::instance().backKey();
        EXPECT_TRUE(MenuScene::popupArray.empty());
    }
}

// The wait is a flag and not a counter: after two starts there is one dark layer, and a single
// networkOff() removes it and clears the loading indicator.
TEST_F(MenuSceneTest, NetworkWaitAddsOneDarkLayerAndOneOffEndsIt) {
    MenuScene::networkOn();
    MenuScene::networkOn();
    int dark = 0;
    for (const auto& child : screen_->children()) dark += child->tag() == kNetworkLayerTag ? 1 : 0;
    EXPECT_EQ(dark, 1);
    EXPECT_TRUE(CVDNGrp::bShowLoading);
    MenuScene::networkOff();
    EXPECT_FALSE(screen_->m_busy);
    EXPECT_EQ(screen_->childByTag(kNetworkLayerTag), nullptr);
    EXPECT_FALSE(CVDNGrp::bShowLoading);
}

TEST_F(MenuSceneTest, DelayedWaitsStartAndEndOnTime) {
    // After 20 frames (0.33 s) the 0.5 s delay is still running; after 40 (0.67 s) it has started
    // the wait.
    screen_->networkDelay(0.5f, true);
    frames(20);
    EXPECT_FALSE(screen_->m_busy);
    frames(20);
    EXPECT_TRUE(screen_->m_busy);
    MenuScene::networkOff();

    // The reverse of networkDelay: the screen is busy from the call on and becomes free when the
    // time is up.
    screen_->notouchDelay(0.5f);
    EXPECT_TRUE(screen_->m_busy);
    frames(40);
    EXPECT_FALSE(screen_->m_busy);
}

TEST_F(MenuSceneTest, NoScreenMeansNothingHappens) {
    engine::Director::instance().reset();
    EXPECT_EQ(MenuScene::getScene(), nullptr);
    // With no screen to ask, back is refused, the same answer a busy screen gives.
    EXPECT_TRUE(MenuScene::noBack());
    MenuScene::networkOn();
    MenuScene::swapping();
    // The layer is still alive through the fixture's reference but no longer belongs to a running
    // scene, so its back button must load nothing.
    screen_->onBack_B(nullptr);
    EXPECT_TRUE(Recorded().loads.empty());
    EXPECT_TRUE(Recorded().boxes.empty());
}

// ---- Finding the screen during a transition ----

TEST_F(MenuSceneTest, TransitionHidesTheScreenFromTheBusyCheckOnly) {
    auto incoming = MakeLayer(SceneId::kMainMenu);
    auto scene = engine::Scene::create();
    scene->addChild(incoming, 0, kScreenTag);
    // A fade of 0.14 s takes between 8 and 9 frames, so one frame later it is still running and 20
    // frames later it is over.
    engine::Director::instance().replaceScene(engine::TransitionCrossFade::create(0.14f, scene));
    frames(1);
    EXPECT_EQ(MenuScene::getScene(), incoming.get());
    EXPECT_EQ(MenuScene::getSceneNoTransition(), nullptr);
    // Back is refused during the fade although getScene() already finds the incoming screen.
    EXPECT_TRUE(MenuScene::noBack());
    frames(20);
    EXPECT_EQ(MenuScene::getSceneNoTransition(), incoming.get());
}

// ---- Hand-over from platform threads ----

TEST_F(MenuSceneTest, HandOverRunsOnTheFrameThreadAtTheNextFrame) {
    storage::initTable = std::make_unique<storage::InitTable>();
    // Pack amounts are stored as negative numbers. costSuccess(2, true) picks the entry at index
    // 2, -120, and the box is expected to show 120.
    storage::initTable->rubyPackRubies = {-10, -55, -120, -300, -1000};
    struct Case {
        const char* name;
        void (*handOver)(MenuScene& layer);
        std::pair<int, int> box;
    };
    // A refused credit and an unlisted error code share box 0x100C; the argument tells them apart,
    // 0 for the refusal and the code itself, here 7, for the error.
    const Case cases[] = {
        {"credited", [](MenuScene& l) { l.costSuccess(2, true); }, {0x100A, 120}},
        {"refused at the cap", [](MenuScene& l) { l.costSuccess(2, false); }, {0x100C, 0}},
        {"network", [](MenuScene& l) { l.costFailed(-1002); }, {0x100D, 0}},
        {"no code", [](MenuScene& l) { l.costFailed(0); }, {0x100B, 0}},
        {"other code", [](MenuScene& l) { l.costFailed(7); }, {0x100C, 7}},
        {"invitation", [](MenuScene& l) { l.delayOnInvitation(); }, {0x2005, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(SceneId::kSingleSelect);
        Recorded() = {};
        std::thread platform([&] { c.handOver(*screen_); });
        // Joining before any check makes the thread's work complete and visible here. An empty
        // record afterwards shows that the call only queued the box, and the next frame opens it.
        platform.join();
        EXPECT_TRUE(Recorded().boxes.empty());
        frames(1);
        EXPECT_EQ(Recorded().boxes, (std::vector<std::pair<int, int>>{c.box}));
        EXPECT_EQ(MenuScene::getPopup()->m_sceneId, SceneId::kMessageBox);
    }
}

TEST_F(MenuSceneTest, InvitationIsNotAskedWhileTheScreenIsBusyAndAskedLaterFromTheStore) {
    services::invitationAlias = "Mira";
    MenuScene::networkOn();
    screen_->friendInvitation("Oskar");
    EXPECT_TRUE(Recorded().boxes.empty());
    // The refused invitation must not overwrite the stored alias, which is the one asked about
    // once the screen is free.
    EXPECT_EQ(services::invitationAlias, "Mira");
    MenuScene::networkOff();
    screen_->delayOnInvitation();
    frames(1);
    EXPECT_EQ(services::invitationAlias, "Mira");
    EXPECT_EQ(Recorded().boxes, (std::vector<std::pair<int, int>>{{0x2005, 0}}));
}

TEST_F(MenuSceneTest, DelayOnSceneUsesTheGivenOrTheStoredCode) {
    struct Case {
        int code;
        int loaded;
    };
    MenuScene::nextScene = 13;
    // The order of the cases matters. Code 0 takes the stored 13, code 14 is used and stored, and
    // the last 0 then loads 14.
    for (const Case& c : {Case{0, 13}, Case{14, 14}, Case{0, 14}}) {
        SCOPED_TRACE(c.code);
        show(SceneId::kSingleResult);
        Recorded() = {};
        screen_->delayOnScene(c.code);
        EXPECT_TRUE(Recorded().loads.empty());
        frames(1);
        EXPECT_EQ(Recorded().loads, std::vector<int>{c.loaded});
        frames(20);
    }
}

// Until the next step the popup stays on the stack; then it closes like the close button does,
// with postPopup() on the holder.
TEST_F(MenuSceneTest, DelayOnCloseClosesAtTheNextFrame) {
    auto popup = openPopup(*screen_, SceneId::kOptions);
    popup->delayOnClose();
    EXPECT_EQ(MenuScene::popupArray.size(), 1u);
    frames(1);
    EXPECT_TRUE(MenuScene::popupArray.empty());
    EXPECT_EQ(screen_->postPopups, 1);
}

TEST_F(MenuSceneTest, SignInResultsLeadWhereTheyAsk) {
    struct Case {
        int result;
        std::vector<int> loads;
        int serverRequests;
        bool refreshesPopup;
    };
    // Results 8, 10 and 11 load a scene, 12 sends one server request and leaves the screen busy, 9
    // refreshes the open popup, and 4 and 6 do nothing.
    const Case cases[] = {
        {8, {15}, 0, false}, {10, {16}, 0, false}, {11, {17}, 0, false}, {12, {}, 1, false},
        {9, {}, 0, true},    {4, {}, 0, false},    {6, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        show(SceneId::kMainMenu);
        Recorded() = {};
        auto popup = openPopup(*screen_, SceneId::kGamesService);
        screen_->loginDelay(c.result);
        frames(1);
        EXPECT_EQ(Recorded().loads, c.loads);
        EXPECT_EQ(Recorded().serverRequests, c.serverRequests);
        EXPECT_EQ(screen_->m_busy, c.serverRequests != 0);
        EXPECT_EQ(Recorded().loginRefreshes,
                  c.refreshesPopup ? std::vector<MenuScene*>{popup.get()} : std::vector<MenuScene*>{});
        // Clears the wait that result 12 leaves behind, before the next case.
        MenuScene::networkOff();
        frames(20);
    }
}

TEST_F(MenuSceneTest, BarNumbersChangeOnlyWithTheBalanceOnTheScreenOrTheContinueScreen) {
    storage::userInfo = std::make_unique<storage::UserInfo>();
    // The text sits four levels down: button, its content node, the label's holder, then the
    // label.
    const auto labelOf = [](MenuScene& layer, int button, int labelTag) {
        return dynamic_cast<engine::LabelTTF*>(layer.childByTag(button)
                                                   ->childByTag(kButtonContentTag)
                                                   ->childByTag(labelTag)
                                                   ->childByTag(kLabelTag));
    };
    // The tags are stored in the layer's own fields because editGold() and editRuby() take no
    // arguments and need them to find the labels.
    const auto buildBar = [](MenuScene& layer) {
        layer.goldTag = layer.addButtonCenter("btn_0", 0, nullptr, nullptr);
        layer.goldLabelTag = layer.addLabelTTFOnButton("", 25, layer.goldTag, 9, 9, {0, 0}, {});
        layer.rubyTag = layer.addButtonCenter("btn_0", 0, nullptr, nullptr);
        layer.rubyLabelTag = layer.addLabelTTFOnButton("", 25, layer.rubyTag, 9, 9, {0, 0}, {});
    };
    for (const bool gameplay : {false, true}) {
        SCOPED_TRACE(gameplay);
        storage::userInfo->gold = 1234;
        storage::userInfo->ruby = 5;
        show(SceneId::kSingleSelect);
        MenuScene* bar = screen_.get();
        RefPtr<Layer> continueScreen;
        // When the running screen counts as the gameplay layer, the numbers to update are on the
        // continue popup, so the bar is built there instead.
        if (gameplay) {
            Recorded().gameplay = screen_.get();
            continueScreen = openPopup(*screen_, SceneId::kContinue);
            bar = continueScreen.get();
        }
        buildBar(*bar);
        // The offset is added to the balance before display: 1234 + 10 gives "1,244", and 2000 +
        // 10 later gives "2,010". Rubies get no offset here.
        bar->goldOffset = 10;
        MenuScene::editGold();
        MenuScene::editRuby();
        engine::LabelTTF* gold = labelOf(*bar, bar->goldTag, bar->goldLabelTag);
        engine::LabelTTF* ruby = labelOf(*bar, bar->rubyTag, bar->rubyLabelTag);
        ASSERT_NE(gold, nullptr);
        ASSERT_NE(ruby, nullptr);
        EXPECT_EQ(gold->string(), "1,244");
        EXPECT_EQ(ruby->string(), "5");

        // A marker text no balance could produce, so any rewrite of the label would show.
        gold->setString("kept");
        MenuScene::editGold();  // no change: the label is left alone
        EXPECT_EQ(gold->string(), "kept");
        storage::userInfo->gold = 2000;
        MenuScene::editGold();
        EXPECT_EQ(gold->string(), "2,010");
        EXPECT_EQ(bar->shownGold, 2010);
    }
    storage::userInfo.reset();
}

// ---- Pop-in and first visits ----

TEST_F(MenuSceneTest, PoppingStartsSmallAndGrowsBackOverItsDuration) {
    auto popup = openPopup(*screen_, SceneId::kOptions);
    popup->Popping(3, false);
    EXPECT_FLOAT_EQ(popup->scaleX(), 0.4f);
    EXPECT_FLOAT_EQ(popup->scaleY(), 0.4f);
    // 19 frames are about 0.32 s, by which time the popup must be back at full size.
    frames(19);
    EXPECT_FLOAT_EQ(popup->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(popup->scaleY(), 1.0f);
}

TEST_F(MenuSceneTest, CheckOnTellsTheFirstVisitOfEachBit) {
    // The visit record is static and may hold marks from earlier use, so it starts empty here.
    // Visiting 4 must not mark 16 as seen, while the second visit to 4 is no longer a first one.
    MenuScene::onceIn = 0;
    screen_->checkOn(4);
    EXPECT_TRUE(screen_->firstTime);
    screen_->checkOn(16);
    EXPECT_TRUE(screen_->firstTime);
    screen_->checkOn(4);
    EXPECT_FALSE(screen_->firstTime);
}

}  // namespace
}  // namespace ui
