// MenuScene: the base layer of every screen, popup and in-game layer. It registers the layer for touch,
// keeps the one popup stack of the process, finds the running screen, switches scenes through the loading
// scene, shows the busy overlays, answers the back key and hands results of platform threads over to the
// frame thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "engine/scene.h"
#include "ui/core_scene.h"

namespace ui {

// The SceneId of a layer: the argument of init, and the z-order and tag of a popup.
struct SceneId {
    static constexpr int kCrossPromotion = 999;
    static constexpr int kTitle = 1000;
    static constexpr int kLogo = 1001;
    static constexpr int kLoading = 1500;
    static constexpr int kMainMenu = 2000;
    static constexpr int kInterstitial = 2100;
    static constexpr int kSingleSelect = 3000;
    static constexpr int kSingleResult = 3900;
    static constexpr int kModeSelect = 4000;
    static constexpr int kMultiSelect = 5000;
    static constexpr int kMultiResult = 5900;
    static constexpr int kMessageBox = 10000;
    static constexpr int kAttendance = 10100;
    static constexpr int kPlanePurchase = 10200;
    static constexpr int kOptions = 11000;
    static constexpr int kRubyExchange = 11100;
    static constexpr int kShopFromBar = 11100;  // the shop opened by the bar's balances
    static constexpr int kDailyRubies = 11200;
    static constexpr int kGamesService = 11300;
    static constexpr int kCloudSave = 11400;
    static constexpr int kGiftMail = 11500;
    static constexpr int kSaveProgress = 11600;
    static constexpr int kHeadUpDisplay = 20100;
    static constexpr int kContinue = 20300;
    static constexpr int kStageIntro = 20400;
    static constexpr int kInGameSubmenu = 20410;
};

// The SceneCode the loading scene builds. Codes 1, 3, 4, 6 and 7 build nothing.
struct SceneCode {
    static constexpr int kNone = 0;
    static constexpr int kGame = 2;           // a game, its start settled (boosters paid)
    static constexpr int kGameUnsettled = 5;  // a game, the wallet left alone
    static constexpr int kLogo = 8;
    static constexpr int kCrossPromotion = 9;
    static constexpr int kTitle = 10;
    static constexpr int kMainMenu = 11;
    static constexpr int kSingleSelect = 12;
    static constexpr int kSingleResult = 13;
    static constexpr int kModeSelect = 14;
    static constexpr int kMultiQuickMatch = 15;  // 15 + the multiplayer selection's play mode
    static constexpr int kMultiFriends = 16;
    static constexpr int kMultiInbox = 17;
    static constexpr int kMultiResult = 18;
};

// What MenuUIInit builds: the main menu's bars (quit button, bottom bar, slide-in), the back button with
// the bottom bar, or (any other mode) only the top bar with the back button.
struct BarMode {
    static constexpr int kWithBottom = 1;
    static constexpr int kMainMenu = 2;
    static constexpr int kTopOnly = 3;
};

// Child tags in the gift-mail button's holder: the count badge and the new-gift mark.
inline constexpr int kGiftBadgeTag = 121;
inline constexpr int kNewGiftTag = 102;

// The dark layer of a network wait: its tag and z-order on the current screen.
inline constexpr int kNetworkLayerTag = 30000;
// The tag of a screen layer in its scene.
inline constexpr int kScreenTag = 0;

class MenuScene : public CoreScene {
  public:
    MenuScene() = default;
    ~MenuScene() override;

    // ---- Life cycle and touch (life_cycle.cpp) ----
    using CoreScene::init;
    virtual bool init(int sceneId, bool callLoad);
    // Called on the layer under a popup that closes with its close button.
    virtual void postPopup();
    virtual void enableTouch();
    virtual void disableTouch();
    void onEnter() override;
    void onExit() override;
    void load();
    void unload();

    // ---- Finding layers (finding.cpp) ----
    static MenuScene* getScene();
    static MenuScene* getSceneNoTransition();
    static MenuScene* getPopup();

    // ---- Popup stack (popups.cpp) ----
    void addPopup(const engine::RefPtr<MenuScene>& popup, int id);
    void removePopup();
    void onClose_B(SpriteButton* button);
    void onRemove(SpriteButton* button);
    void delayOnClose();
    static void clearPopup(bool remove);
    void Popping(int kind, bool recentre);
    void scalePopup();

    // ---- Scene switching and the back key (switching.cpp) ----
    static void callOnScene();
    void delayOnScene(int code);
    void onMore_B(SpriteButton* button);
    static void swapping();
    void onBack_B(SpriteButton* button);
    void keyBackClicked() override;
    static bool noBack();

    // ---- Overlays (overlays.cpp) ----
    static void networkOn();
    static void networkDelayOn() { networkOn(); }
    static void networkOff();
    static void networkDelayOff() { networkOff(); }
    static void notouchOn();
    static void notouchOff();
    void networkDelay(float t, bool later);
    void notouchDelay(float t);
    void delayHeed(int n);
    void callHeed(int n);
    void checkOn(std::uint32_t bit);

    // ---- Results from platform threads (hand_over.cpp): each runs its work on the frame thread a moment
    // later, on this layer ----
    void loginDelay(int result);
    // `credited`: the services have added the pack's rubies and saved; otherwise the pack waits.
    void costSuccess(int pack, bool credited);
    void costFailed(int code);
    void delayOnInvitation();

    // ---- The work handed over (results.cpp) ----
    void callcostSuccess(int pack, bool credited);
    void callcostFailed(int code);
    void loginCall(int result);
    void friendInvitation(const char* name);
    void localInvitation();
    void MenuUIGPlus();

    // ---- Bar numbers (bar_numbers.cpp, badges.cpp): compare with the shown values, so they may run
    // every frame ----
    static void editGold();
    static void editRuby();
    void editMail();
    void editQuest();

    // ---- The bars and their buttons (bars.cpp) ----
    void MenuUIInit(int mode);
    void onGold_B(SpriteButton* button);
    void onRuby_B(SpriteButton* button);
    void onOption_B(SpriteButton* button);
    void onLogin_B(SpriteButton* button);
    void onPopupAttend_B(SpriteButton* button);
    void onMail_B(SpriteButton* button);
    void onReview_B(SpriteButton* button);
    void onShare_B(SpriteButton* button);
    void onFace_B(SpriteButton* button);

    // ---- Currency (currency.cpp): a cost of zero or more is gold, a negative one rubies ----
    // Adds the cost and saves; false, changing nothing, when the balance would pass its cap.
    static bool addCost(std::int32_t cost);
    // Pays a reward and saves: as addCost, but a sum past the cap stops at the cap.
    static void addReward(std::int32_t cost);
    // Takes the cost and saves; false, changing nothing, when the balance is short.
    static bool subCost(std::int32_t cost);
    // credit false: whether the cost can be paid; true: whether adding it stays within the cap.
    static bool checkCost(std::int32_t cost, bool credit);
    // Explains a short balance and opens the shop (or turns the open shop to its rubies).
    void lackCost(std::int32_t cost);

    // ---- Daily-points gauge (daily_gauge.cpp) ----
    void todayInit();
    void todayDraw(ButtonHandler handler);
    void todayFire(std::int32_t points, bool immediate);
    void todayCalc(float dt);
    // False when a reward that waited was opened now.
    bool todayPost();

    // ---- Fields ----
    std::int32_t shownGold = -1;
    std::int32_t goldOffset = 0;
    std::int32_t shownRuby = -1;
    std::int32_t shownMail = -1;
    bool quest = false;
    bool firstTime = false;
    std::int32_t m_sceneId = 0;
    std::int32_t todayGaugeTag = 0;
    std::int32_t todayLockTag = 0;  // carries the counter label
    std::int32_t todayRubyTag = 0;
    std::int32_t todayRubyLabelTag = 0;
    std::int32_t todayShineTag = 0;
    std::int32_t todayCounterTag = 0;
    bool todayIdle = false;           // the gauge shows its final state
    bool todayMoving = false;         // points were added; the gauge animates
    bool todayRewardWaiting = false;  // a reward popup waits for todayPost
    std::int32_t todayStage = 0;      // 0..6, 6 all done
    std::int32_t todayCurrent = 0;    // points inside the stage shown
    std::int32_t todayNext = 0;       // size of the stage shown

    // ---- Process-wide ----
    // Not retained: the popups are retained as children of the layers that hold them.
    static std::vector<MenuScene*> popupArray;
    static std::int32_t nextScene;
    static std::uint32_t onceIn;
    static bool tooltip;
    static std::int32_t nowJump;

  protected:
    ButtonHandler closeHandler() const override;

  private:
    // The gauge has reached a new stage: the stage shown follows, the reward is paid and its popup opens.
    void todayReach(bool immediate);
    void todayRedraw();
};

// Slides a bar element in: it refuses hits for 1.5 s, jumps up by dy at once and after 0.6 s moves back
// down by dy over 0.5 s.
void MenuUIDrag(engine::Node* node, float dy);

// A scene that holds the loading layer of `code` as its screen, ready to be shown with a transition.
engine::RefPtr<engine::Scene> LoadingSceneFor(int code);

}  // namespace ui
