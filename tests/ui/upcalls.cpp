// Recording stand-ins of what the menu layer needs from the floors above it.
#include "ui/recorded_upcalls.h"

#include "services/upcalls.h"
#include "storage/records.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

namespace testing {

// Stands in for the calls the menu layer makes upward. The creators and notices under ui log their
// calls in one shared record, and the creators return a plain MenuScene set up with the matching
// scene number. The queries answer from fields of that same record, which a test sets beforehand.
// The record is a static made on the first call and kept until the program ends, so entries stay
// from test to test until something clears them.
Upcalls& Recorded() {
    static Upcalls upcalls;
    return upcalls;
}

}  // namespace testing

engine::RefPtr<engine::Layer> MenuLoadCreate(int code) {
    testing::Recorded().loads.push_back(code);
    auto layer = engine::MakeRef<MenuScene>();
    layer->init(SceneId::kLoading, false);
    return layer;
}

// Every kind gets the same kMessageBox scene, so only the recorded pair tells one box from
// another.
engine::RefPtr<MenuScene> PopupBoxCreate(int kind, int argument) {
    testing::Recorded().boxes.push_back({kind, argument});
    auto box = engine::MakeRef<MenuScene>();
    box->init(SceneId::kMessageBox, false);
    return box;
}

engine::RefPtr<MenuScene> PopupMultiRubyCreate() {
    ++testing::Recorded().dailyRubyPopups;
    auto popup = engine::MakeRef<MenuScene>();
    popup->init(SceneId::kDailyRubies, false);
    return popup;
}

// The null check comes first because a null layer would equal a recorded pointer that is itself
// null, and the answer would be true.
bool IsSaveProgressPopup(const MenuScene* layer) {
    return layer && layer == testing::Recorded().saveProgress;
}

bool IsGameplayLayer(const MenuScene* layer) { return layer && layer == testing::Recorded().gameplay; }

int MenuMultiPlayMode() { return testing::Recorded().playMode; }

void UpdateLoginPopup(MenuScene* popup) { testing::Recorded().loginRefreshes.push_back(popup); }

namespace {

engine::RefPtr<MenuScene> RecordedPopup(int sceneId) {
    testing::Recorded().popups.push_back(sceneId);
    auto popup = engine::MakeRef<MenuScene>();
    popup->init(sceneId, false);
    return popup;
}

}  // namespace

// Logs the tab selected at the moment of the call, or -1 without user info. The helper then logs
// the scene number, so one call adds to both shopTabs and popups.
engine::RefPtr<MenuScene> PopupShopCreate() {
    testing::Recorded().shopTabs.push_back(storage::userInfo ? storage::userInfo->shopTab : -1);
    return RecordedPopup(SceneId::kShopFromBar);
}

bool IsShopPopup(const MenuScene* layer) { return layer && layer == testing::Recorded().shop; }

void ShopChangeRuby(MenuScene*) { ++testing::Recorded().shopRubyTurns; }

engine::RefPtr<MenuScene> PopupOptionCreate() { return RecordedPopup(SceneId::kOptions); }

engine::RefPtr<MenuScene> PopupLoginCreate() { return RecordedPopup(SceneId::kGamesService); }

engine::RefPtr<MenuScene> PopupAttendCreate() { return RecordedPopup(SceneId::kAttendance); }

}  // namespace ui

// The services call up into the front end; the toolkit's tests run no services that do, except the
// game-server requests, which end at once for want of an account.
namespace services {

bool ScreenUp() { return false; }
bool ScreenUpWithoutTransition() { return false; }
bool MainMenuShown() { return false; }
void NetworkOff() {}
void AskAboutInvitation() {}
void CostSuccess(int, bool) {}
void CostFailed(int) {}
void LoginDelay(int) {}
void DelayOnScene(int) {}
bool FreezeGameplayScene() { return false; }
// Alone among these services it leaves a trace, so a test can count the requests that ended here.
void ShowNetworkFailure() { ++ui::testing::Recorded().serverRequests; }
void AfterH7261Load(int) {}
void AfterH7261Save(int) {}
void AfterH7261MailCnt(int) {}
void AfterH7261MailList(int) {}
void AfterH7261MailRecv(int, std::int32_t) {}
bool CreditGift(std::int32_t) { return false; }
void GiftTooMany() {}

}  // namespace services
