/*
 * Turns the platform's reports of purchases, sign-in, adverts and achievements into changes of the
 * saved records and of the menu. The callbacks that do this work themselves hold the frame lock
 * throughout, while those for country, device, time and account name hand their argument to
 * GameManager. A bought pack goes from PackOfProduct to CreditPack, or to HoldPack when it has to
 * wait. A failed purchase is tracked in g_purchaseRetryCode from the first error until the retry
 * has ended.
 */
#include "services/callbacks.h"

#include <mutex>
#include <string>

#include "engine/frame_lock.h"
#include "platform/log.h"
#include "services/game_manager.h"
#include "services/java.h"
#include "services/upcalls.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace services {
namespace {

constexpr std::int32_t kStoreCancelled = 1;  // the store's code of a purchase the player cancelled
constexpr int kTitleScene = 10;
constexpr int kStoredScene = 0;

std::int32_t g_purchaseRetryCode = 0;

using FrameGuard = std::lock_guard<engine::FrameLock>;

void SaveSettings() { storage::SaveManager::getInstance()->saveDataStruct(); }

// Gives the index of the first pack with this product code, or -1 when none matches or the table
// is not loaded. Callers must rule out -1, since CreditPack indexes the table with the pack
// unchecked.
int PackOfProduct(std::string_view productId) {
    if (!storage::initTable) return -1;
    for (int pack = 0; pack < storage::kRubyPackCount; ++pack)
        if (storage::initTable->rubyPackProductCode[static_cast<std::size_t>(pack)] == productId) return pack;
    return -1;
}

// Adds the pack's rubies and saves, when the balance stays within its cap.
bool CreditPack(int pack) {
    // The table keeps the amount as a negative cost, so an entry of -100 gives 100 rubies. The
    // 64-bit type keeps the negation and the sum below from overflowing before the cap is tested.
    const std::int64_t rubies =
        -std::int64_t{storage::initTable->rubyPackRubies[static_cast<std::size_t>(pack)]};
    storage::UserInfo& user = *storage::userInfo;
    if (rubies < 0 || user.ruby + rubies > storage::kMaxRuby) return false;
    user.ruby = static_cast<std::int32_t>(user.ruby + rubies);
    SaveSettings();
    return true;
}

// Keeps a pack that cannot be credited now to be credited later by the main menu. Only one pack can
// wait; a second one is reported rather than dropped without a word.
void HoldPack(int pack) {
    storage::UserInfo& user = *storage::userInfo;
    if (user.firstruby == 0) {
        // Stored one higher than the pack because 0 means that none waits: pack 2 is kept as 3.
        user.firstruby = pack + 1;
        SaveSettings();
        return;
    }
    platform::LogWarning(
        "A ruby pack could not be credited: the balance is at its cap and another pack waits");
}

}  // namespace

std::int32_t PurchaseRetryCode() {
    FrameGuard lock(engine::TheFrameLock());
    return g_purchaseRetryCode;
}

void nativeAgreed() {
    FrameGuard lock(engine::TheFrameLock());
    storage::SaveManager* saves = storage::SaveManager::getInstance();
    ++saves->countApp;
    saves->saveDataStruct();
    if (ScreenUp()) DelayOnScene(kTitleScene);
}

void nativePurchase(std::string_view productId) {
    FrameGuard lock(engine::TheFrameLock());
    const int pack = PackOfProduct(productId);
    // The wait ends and the retry code is cleared whether or not the product is known; a code left
    // behind would make the next purchase's first error count as its second.
    NetworkOff();
    g_purchaseRetryCode = 0;
    if (pack < 0 || !storage::userInfo) return;
    // With the slot free, the pack is held without trying to credit it here. With the slot taken,
    // it is credited at once, and HoldPack is reached only if that fails.
    if (!MainMenuShown()) {
        // The main menu credits a waiting pack when it is first shown.
        if (storage::userInfo->firstruby == 0 || !CreditPack(pack)) HoldPack(pack);
        return;
    }
    const bool credited = CreditPack(pack);
    if (!credited) HoldPack(pack);
    if (ScreenUpWithoutTransition()) CostSuccess(pack, credited);
}

void nativePurchaseError(std::int32_t code) {
    FrameGuard lock(engine::TheFrameLock());
    if (code == kStoreCancelled) {
        NetworkOff();
        if (ScreenUp()) CostFailed(kStoreCancelled);
        g_purchaseRetryCode = 0;
        return;
    }
    // A first error, say 6, is kept and the purchase tried again while the wait stays up. If the
    // retry then fails with 7, the code reported below is still 6. A code of 0 with nothing kept
    // changes nothing.
    if (code != 0 && g_purchaseRetryCode == 0) {
        g_purchaseRetryCode = code;
        CallStatic(ACTIVITY_NAME, "JniPurchaseAgain", "()V");
        return;
    }
    if (g_purchaseRetryCode != 0) {
        NetworkOff();
        if (ScreenUp()) CostFailed(g_purchaseRetryCode);
        g_purchaseRetryCode = 0;
    }
}

void nativeCountryCode(std::int32_t mobileCountryCode) {
    GameManager::getInstance()->setCountry(mobileCountryCode);
}

void nativeISO3166Code(std::string_view code) { GameManager::setISO3166Code(code); }

void nativeDeviceId(std::string_view id) { GameManager::setDeviceId(id); }

void nativeReceiveUTC(std::int32_t networkTime) { GameManager::getInstance()->receiveUTC(networkTime); }

void nativeLeaveSignIn(std::string_view account, std::int32_t result) {
    FrameGuard lock(engine::TheFrameLock());
    storage::SaveManager* saves = storage::SaveManager::getInstance();
    const bool signedIn = result >= 0;
    // The account's achievements are loaded whatever screen is shown; everything after the next
    // test, loginApp included, changes only on the main menu.
    if (signedIn) saves->loadDataAchieve(account);
    if (!MainMenuShown()) return;
    if (ScreenUpWithoutTransition()) {
        NetworkOff();
        LoginDelay(result);
        const std::int32_t day = GameManager::getInstance()->getUTCDate();
        if (storage::userInfo && day != storage::userInfo->lastday_mail) {
            storage::userInfo->lastday_mail = day;
            GameManager::getInstance()->requestH7261MailCnt();
        }
    }
    if (saves->loginApp != signedIn) {
        saves->loginApp = signedIn;
        saves->saveDataStruct();
    }
}

void nativeAccountName(std::string_view name) { GameManager::getInstance()->setAccountName(name); }

void nativeLeaveInterstitial() {
    FrameGuard lock(engine::TheFrameLock());
    if (ScreenUp()) DelayOnScene(kStoredScene);
}

void nativeLeaveAdMiddle() {}

void nativeUnlockedAchievement(std::string_view id) {
    FrameGuard lock(engine::TheFrameLock());
    storage::AchiInfo* achievements = storage::achiInfo.get();
    if (!achievements) return;
    // Slot numbers are shared by achiId and unlocked. A repeated report saves nothing, and an
    // unknown id falls through without effect.
    for (std::size_t slot = 0; slot < storage::achiId.size(); ++slot) {
        if (storage::achiId[slot] != id) continue;
        if (achievements->unlocked[slot] == 0) {
            achievements->unlocked[slot] = 1;
            storage::SaveManager::getInstance()->saveDataAchieve();
        }
        return;
    }
}

}  // namespace services
