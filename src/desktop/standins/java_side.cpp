/*
 * Answers the game's calls to Java by looking up the method's name and signature in one of three
 * handler tables, which are filled once, during construction. A handler runs on the calling
 * thread; whatever it draws is posted to the frame thread through onFrame, and each
 * services::native report it makes to the game goes through answer to the worker thread. Dialog
 * buttons that reply do both in turn: they are pressed on the frame thread and post their report
 * to the worker. The handlers share the account, the overlay and the room, and an action stored by
 * afterSignIn waits under m_pendingMutex until signIn takes it.
 */
#include "desktop/standins/java_side.h"

#include <SDL.h>

#include <string>

#include "desktop/standins/links.h"
#include "engine/director.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "services/callbacks.h"
#include "services/game_manager.h"
#include "services/native_utils.h"

namespace desktop {
namespace {

using services::JavaValue;
using Args = std::span<const JavaValue>;

// JNI signatures: the parameter types in brackets, then V for a method that returns nothing. Call
// compares them as plain text, so a table entry has to spell its signature exactly as the caller
// does.
constexpr std::string_view kVoid = "()V";
constexpr std::string_view kText = "(Ljava/lang/String;)V";
constexpr std::int32_t kKoreanMobileCountry = 450;
constexpr std::int32_t kOtherMobileCountry = 0;
constexpr std::int32_t kSignedIn = 0;
constexpr std::int32_t kStoreCancelled = 1;

// The pending actions of afterSignIn that the stand-in carries out.
constexpr int kSubmitScore = 1;
constexpr int kShowAchievements = 4;
constexpr int kShowLeaderboards = 5;

// A missing argument, or one of another type, reads as empty text, so the handlers index their
// arguments without checking the count first.
std::string TextArg(Args args, std::size_t i) {
    if (i >= args.size()) return {};
    if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

// Takes either integer width and widens it to 64 bits, so that one helper serves both `I` and `J`
// parameters; a missing argument or one of another type gives 0. Handlers of `I` parameters narrow
// the result back to 32 bits.
std::int64_t NumberArg(Args args, std::size_t i) {
    if (i >= args.size()) return 0;
    if (const auto* n = std::get_if<std::int32_t>(&args[i])) return *n;
    if (const auto* l = std::get_if<std::int64_t>(&args[i])) return *l;
    return 0;
}

// An optional that holds a default value: the method was found and has nothing to return. It must
// not be std::nullopt, which is how Call reports that no method matched.
std::optional<JavaValue> Done() { return JavaValue{}; }

constexpr const char* kAgreement =
    "Harvond 7261 keeps your progress on this computer and, when you ask, on the game server.\n"
    "Purchases on the desktop are a sandbox: nothing is ever charged.";
constexpr const char* kNotHere = "Not available on the desktop.";

}  // namespace

// The order of the calls in the body matters: addUtilityMethods assigns m_utility as a whole and
// addRoomMethods then adds to it, so swapping them would lose the room methods. The worker is a
// member and already exists when the body runs, so answer can be used here.
DesktopJavaSide::DesktopJavaSide(const StandInSettings& settings, RoomSettings room)
    : m_settings(settings), m_account(settings.dataFolder, settings.account), m_overlay(Overlay::create()) {
    addActivityMethods();
    addUtilityMethods();
    addRoomMethods(std::move(room));
    // Set directly, so the language is in place before the constructor returns; the country and
    // the device id follow from the worker.
    services::SetDeviceLanguage(settings.language);
    const std::string country = settings.country;
    const std::string deviceId = settings.deviceId;
    // The work holds its own copies of both texts. Only the exact text "kr" selects 450; "us", and
    // also "KR", gives 0.
    answer([country, deviceId] {
        services::nativeCountryCode(country == "kr" ? kKoreanMobileCountry : kOtherMobileCountry);
        services::nativeISO3166Code(country);
        services::nativeDeviceId(deviceId);
    });
}

// The room's thread must not hand anything to the worker once the worker has ended; the room itself
// outlives the worker, whose last work may still send to it.
DesktopJavaSide::~DesktopJavaSide() { m_roomReports->detach(); }

void DesktopJavaSide::onFrame(std::function<void()> work) {
    engine::Director::instance().post(std::move(work));
}

void DesktopJavaSide::addActivityMethods() {
    // The handlers capture this plain pointer; m_overlay holds the reference that keeps the node
    // alive for them.
    Overlay* overlay = m_overlay.get();
    // Takes the text by value and copies it into the posted work, since the toast is drawn after
    // the handler has returned.
    const auto toast = [this, overlay](std::string text) {
        onFrame([overlay, text] { overlay->toast(text); });
    };
    m_activity = {
        {"JniShowLoading",
         {std::string(kVoid),
          [this, overlay](Args) {
              onFrame([overlay] { overlay->setLoading(true); });
              return Done();
          }}},
        {"JniHideLoading",
         {std::string(kVoid),
          [this, overlay](Args) {
              onFrame([overlay] { overlay->setLoading(false); });
              return Done();
          }}},
        {"JniGetISO3166Code",
         {std::string(kVoid),
          [this](Args) {
              const std::string country = m_settings.country;
              answer([country] { services::nativeISO3166Code(country); });
              return Done();
          }}},
        {"JniAgreeInfo",
         {std::string(kVoid),
          [this, overlay](Args) {
              // The call returns before the player has chosen. Agree reports back through the
              // worker, while Decline reports nothing and ends the game through the director.
              onFrame([this, overlay] {
                  overlay->dialog("Terms of play", kAgreement,
                                  {{"Agree", [this] { answer([] { services::nativeAgreed(); }); }},
                                   {"Decline", [] { engine::Director::instance().end(); }}});
              });
              return Done();
          }}},
        {"JniActMarketApp",
         {std::string(kText),
          [toast](Args) {
              toast(kNotHere);
              return Done();
          }}},
        {"JniActQuorvel",
         {std::string(kVoid),
          [toast](Args) {
              toast(kNotHere);
              return Done();
          }}},
        {"JniPurchaseInit", {std::string(kVoid), [](Args) { return Done(); }}},
        {"JniPurchase",
         {std::string(kText),
          [this, overlay](Args args) {
              // Copied out of `args` before anything is posted: the span only views the caller's
              // values, and the dialog and its buttons use the product after this call has
              // returned.
              const std::string product = TextArg(args, 0);
              // The product passes through three stages: this handler, the dialog on the frame
              // thread, and the report on the worker once a button is pressed. Each stage captures
              // its own copy. Cancelling reports kStoreCancelled, so both buttons give the game an
              // answer.
              onFrame([this, overlay, product] {
                  overlay->dialog(
                      "Sandbox store",
                      "This store is a sandbox: nothing is charged and no money changes hands.\n"
                      "Take the pack \"" +
                          product + "\" for free?",
                      {{"Take it",
                        [this, product] { answer([product] { services::nativePurchase(product); }); }},
                       {"Cancel",
                        [this] { answer([] { services::nativePurchaseError(kStoreCancelled); }); }}});
              });
              return Done();
          }}},
        // The sandbox never fails a purchase, so a retry has nothing to repeat: it ends the wait.
        {"JniPurchaseAgain",
         {std::string(kVoid),
          [this](Args) {
              answer([] { services::nativePurchaseError(0); });
              return Done();
          }}},
        {"JniToastMessage",
         {std::string(kText),
          [toast](Args args) {
              toast(TextArg(args, 0));
              return Done();
          }}},
        {"JniGetAsyncUTC",
         {std::string(kText),
          [this](Args) {
              // The text argument is not read; the answer is the wall clock in seconds, narrowed
              // to the 32 bits that the callback receives.
              answer([] { services::nativeReceiveUTC(static_cast<std::int32_t>(platform::WallSeconds())); });
              return Done();
          }}},
        {"JniKeepScreenOn",
         {std::string(kVoid),
          [this](Args) {
              onFrame([] { SDL_DisableScreenSaver(); });
              return Done();
          }}},
        {"JniStopScreenOn",
         {std::string(kVoid),
          [this](Args) {
              onFrame([] { SDL_EnableScreenSaver(); });
              return Done();
          }}},
        {"JniOpenUrl",
         {std::string(kText),
          [this](Args args) {
              const std::string url = TextArg(args, 0);
              // OpenWebAddress waits for the opener process to exit, so it runs on the worker and
              // holds up neither the caller nor a frame. The game is not told of a failure; it is
              // only logged.
              answer([url] {
                  if (!OpenWebAddress(url))
                      platform::LogWarning("not opened (only http and https addresses are): " + url);
              });
              return Done();
          }}},
        {"JniOpenMarket",
         {std::string(kVoid),
          [toast](Args) {
              toast(kNotHere);
              return Done();
          }}},
        {"JniOpenShare",
         {std::string(kVoid),
          [toast](Args) {
              toast(kNotHere);
              return Done();
          }}},
        {"JniOpenReview",
         {std::string(kVoid),
          [toast](Args) {
              toast(kNotHere);
              return Done();
          }}},
    };
    // Methods called on the activity object, kept apart from the static ones in m_activity:
    // callActivity searches only this table and callStatic never does.
    m_activityObject = {
        // Analytics go nowhere.
        {"sendEasyTracker",
         {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
          [](Args) { return Done(); }}},
        {"JniGetSystemUptime",
         {"()I",
          [](Args) {
              // Returned directly, not through the worker, because the signature promises an int.
              // The cast drops the fraction: 12.9 seconds gives 12.
              const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(platform::MonotonicNow());
              return std::optional<JavaValue>(JavaValue{static_cast<std::int32_t>(seconds.count())});
          }}},
    };
}

void DesktopJavaSide::addUtilityMethods() {
    m_utility = {
        {"isSignedIn",
         {"()Z", [this](Args) { return std::optional<JavaValue>(JavaValue{m_account.signedIn()}); }}},
        {"gameServicesSignIn",
         {std::string(kVoid),
          [this](Args) {
              signIn();
              return Done();
          }}},
        {"gameServicesSignOut",
         {std::string(kVoid),
          [this](Args) {
              m_account.signOut();
              return Done();
          }}},
        {"submitScore",
         {"(Ljava/lang/String;J)V",
          [this](Args args) {
              m_account.submit(TextArg(args, 0), NumberArg(args, 1));
              return Done();
          }}},
        {"revealAchievement", {std::string(kText), [](Args) { return Done(); }}},
        {"unlockAchievement",
         {std::string(kText),
          [this](Args args) {
              const std::string id = TextArg(args, 0);
              // An id that is not one of the game's makes unlock return false, and then no report
              // is sent.
              if (m_account.unlock(id)) answer([id] { services::nativeUnlockedAchievement(id); });
              return Done();
          }}},
        {"incrementAchievement",
         {"(Ljava/lang/String;I)V",
          [this](Args args) {
              const std::string id = TextArg(args, 0);
              // Reports only the step that completes the achievement; earlier increments are
              // recorded by the account without an answer.
              if (m_account.increment(id, static_cast<std::int32_t>(NumberArg(args, 1))))
                  answer([id] { services::nativeUnlockedAchievement(id); });
              return Done();
          }}},
        {"showAchievements",
         {std::string(kVoid),
          [this](Args) {
              onFrame([this] { showAchievements(); });
              return Done();
          }}},
        {"showLeaderboards",
         {std::string(kVoid),
          [this](Args) {
              onFrame([this] { showLeaderboards(std::nullopt); });
              return Done();
          }}},
        {"showLeaderboard",
         {std::string(kText),
          [this](Args args) {
              const std::string board = TextArg(args, 0);
              onFrame([this, board] { showLeaderboards(board); });
              return Done();
          }}},
        {"afterSignIn",
         {"(Ljava/lang/String;II)V",
          [this](Args args) {
              // Only one action can wait: a later call replaces an earlier one that no sign-in has
              // taken yet. The arguments arrive as text, kind, number and are stored with the kind
              // first, so ("b", 1, 500) becomes {1, {"b", 500}}, which signIn turns into
              // submit("b", 500).
              std::lock_guard lock(m_pendingMutex);
              m_afterSignIn = {static_cast<int>(NumberArg(args, 1)),
                               {TextArg(args, 0), static_cast<std::int32_t>(NumberArg(args, 2))}};
              return Done();
          }}},
        // Ads close as soon as they open.
        {"showAd", {std::string(kVoid), [](Args) { return Done(); }}},
        {"hideAd", {std::string(kVoid), [](Args) { return Done(); }}},
        {"preloadInterstitialAd", {std::string(kVoid), [](Args) { return Done(); }}},
        {"showInterstitialAd",
         {std::string(kVoid),
          [this](Args) {
              // The game gets the report that the ad was left without one having been shown, so a
              // screen waiting for it can go on.
              answer([] { services::nativeLeaveInterstitial(); });
              return Done();
          }}},
    };
}

// Must run after addUtilityMethods, whose table it extends. emplace leaves an existing entry as it
// is, so a name already in that table would keep its old handler.
void DesktopJavaSide::addRoomMethods(RoomSettings room) {
    Overlay* overlay = m_overlay.get();
    // Built before the room, which is given a reference to it. Its first callback hands work to
    // the worker, its second shows text as a toast on the frame thread.
    m_roomReports = std::make_unique<room::LibraryReports>(
        [this](std::function<void()> work) { answer(std::move(work)); },
        [this, overlay](const std::string& text) { onFrame([overlay, text] { overlay->toast(text); }); });
    m_room = std::make_unique<Room>(*m_roomReports, std::move(room));
    // Quick match, friends and invitations all lead to the one room at the room address.
    const auto open = [this](Args) {
        // The arguments are ignored, also the text given to startInvitationFriend; the room is
        // opened under the account's name as it is at the time of the call.
        m_room->open(m_account.name());
        return Done();
    };
    for (const char* start : {"startQuickGame", "startFriendsGame", "startInvitationGame"})
        m_utility.emplace(start, Method{std::string(kVoid), open});
    m_utility.emplace("startInvitationFriend", Method{std::string(kText), open});
    m_utility.emplace("JniSendData",
                      Method{"(I[I)V", [this](Args args) {
                                 // Points into `args`, so it is valid only during this call. It is
                                 // null when the second argument is missing or is not an int
                                 // array, and then nothing is sent.
                                 const auto* words = args.size() > 1
                                                         ? std::get_if<services::MessageWords>(&args[1])
                                                         : nullptr;
                                 if (words)
                                     m_room->send(static_cast<std::int32_t>(NumberArg(args, 0)), *words);
                                 return Done();
                             }});
    m_utility.emplace("JniCloseRoom", Method{std::string(kVoid), [this](Args) {
                                                 m_room->close();
                                                 return Done();
                                             }});
    // The desktop receives no invitations, so there is none to decline.
    m_utility.emplace("JniClearInvite", Method{std::string(kText), [](Args) { return Done(); }});
}

// Signs in, reports the result, then carries out the action that was waiting, if there is one.
// With kind 4 stored, the game receives the result 4 and the achievements dialog opens; with
// nothing stored it receives 0 and no more happens.
void DesktopJavaSide::signIn() {
    m_account.signIn();
    std::optional<std::pair<int, std::pair<std::string, std::int32_t>>> pending;
    {
        std::lock_guard lock(m_pendingMutex);
        // `pending` starts empty, so the swap both takes the action and clears the member: a
        // second sign-in cannot repeat it. The lock covers only the swap and is released before
        // the account, the worker or the overlay is used.
        pending.swap(m_afterSignIn);
    }
    const std::string name = m_account.name();
    // A sign-in that an action waited for answers with the action's kind, so that the screens go on with
    // it (a multiplayer screen, the gift list, a popup to refresh); a plain one answers 0.
    const std::int32_t result = pending ? pending->first : kSignedIn;
    // Both reports travel in one piece of work, so the name is set before the game is told that
    // signing in has ended.
    answer([name, result] {
        services::nativeAccountName(name);
        services::nativeLeaveSignIn(name, result);
    });
    if (!pending) return;
    // The score is submitted here on the calling thread, as it draws nothing; the two dialogs have
    // to go through onFrame.
    switch (pending->first) {
        case kSubmitScore:
            m_account.submit(pending->second.first, pending->second.second);
            break;
        case kShowAchievements:
            onFrame([this] { showAchievements(); });
            break;
        case kShowLeaderboards:
            onFrame([this] { showLeaderboards(std::nullopt); });
            break;
        default:
            break;  // the others only need the sign-in
    }
}

// Has to run on the frame thread, as it opens a dialog; both callers post it there. The states and
// kAchievementInfo share one index.
void DesktopJavaSide::showAchievements() {
    const auto states = m_account.achievements();
    std::string text;
    for (std::size_t i = 0; i < kAchievements; ++i) {
        const AchievementInfo& info = kAchievementInfo[i];
        text += states[i].unlocked ? "[x] " : "[ ] ";
        text += info.name;
        // Progress is shown only for a locked achievement with a goal: 3 of 10 steps gives "[ ]
        // Name (3/10)", while an unlocked one gives just "[x] Name".
        if (info.goal > 0 && !states[i].unlocked)
            text += " (" + std::to_string(states[i].steps) + "/" + std::to_string(info.goal) + ")";
        text += "\n";
    }
    // A button without a callback only closes the dialog, which Overlay::press does before it
    // looks at the callback.
    m_overlay->dialog("Achievements of " + m_account.name(), text, {{"Close", nullptr}});
}

// Without a board both are listed; with an id only the matching one is. Like showAchievements, it
// must run on the frame thread.
void DesktopJavaSide::showLeaderboards(std::optional<std::string> board) {
    // The title is written once, before the first row, which fits a board with one score per
    // account: "Single-player total: Ann 1200". A board without rows says so instead.
    const auto line = [this](std::string_view title, std::string_view id) {
        std::string text(title);
        const auto rows = m_account.board(id);
        if (rows.empty()) return text + ": no score yet\n";
        for (const auto& [name, score] : rows) text += ": " + name + " " + std::to_string(score) + "\n";
        return text;
    };
    std::string text;
    if (!board || *board == services::SingleBoard())
        text += line("Single-player total", services::SingleBoard());
    if (!board || *board == services::MultiBoard())
        text += line("Points with other pilots", services::MultiBoard());
    m_overlay->dialog("Leaderboards", text, {{"Close", nullptr}});
}

// Name and signature must both match, otherwise the result is std::nullopt and no handler runs.
// The tables do not change after construction, so the lookup takes no lock.
std::optional<JavaValue> DesktopJavaSide::Call(const Methods& methods, std::string_view method,
                                               std::string_view signature, Args args) {
    const auto found = methods.find(method);
    if (found == methods.end() || found->second.signature != signature) return std::nullopt;
    return found->second.handler(args);
}

// The class name selects the table. A class that is neither of the two gives std::nullopt, the
// same answer as an unknown method.
std::optional<JavaValue> DesktopJavaSide::callStatic(std::string_view className, std::string_view method,
                                                     std::string_view signature, Args args) {
    if (className == services::ACTIVITY_NAME) return Call(m_activity, method, signature, args);
    if (className == services::CLASS_NAME) return Call(m_utility, method, signature, args);
    return std::nullopt;
}

std::optional<JavaValue> DesktopJavaSide::callActivity(std::string_view className, std::string_view method,
                                                       std::string_view signature, Args args) {
    if (className != services::ACTIVITY_NAME) return std::nullopt;
    return Call(m_activityObject, method, signature, args);
}

}  // namespace desktop
