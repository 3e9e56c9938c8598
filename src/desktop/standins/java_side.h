// The desktop's stand-ins for the Java side: what the phone's activity and utility classes would do,
// done with what a computer has. The device id, country, language, uptime and time come from the system
// and the settings; toasts, the loading indicator and dialogs are drawn over the game; the store is a
// sandbox that says so and charges nothing; the games service is a local account in the data folder, and
// its multiplayer rooms are hosted over the network by the first game to open one at the room address;
// ads close at once; analytics go nowhere; only http(s) links are opened. Answers come from a thread of
// the stand-ins' own, as Java's would.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "desktop/standins/account.h"
#include "desktop/standins/overlay.h"
#include "desktop/standins/room/library.h"
#include "desktop/standins/room/room.h"
#include "desktop/standins/worker.h"
#include "engine/ref.h"
#include "services/java.h"

namespace desktop {

struct StandInSettings {
    std::string dataFolder;  // ends with "/"
    std::string language;
    std::string country;
    std::string deviceId;
    std::string account;
};

class DesktopJavaSide final : public services::JavaSide {
  public:
    // Reports the country, the device id and the language at once, as the activity does at start.
    // Multiplayer rooms are hosted at `room`.
    explicit DesktopJavaSide(const StandInSettings& settings, RoomSettings room = {});
    ~DesktopJavaSide() override;

    std::optional<services::JavaValue> callStatic(std::string_view className, std::string_view method,
                                                  std::string_view signature,
                                                  std::span<const services::JavaValue> args) override;
    std::optional<services::JavaValue> callActivity(std::string_view className, std::string_view method,
                                                    std::string_view signature,
                                                    std::span<const services::JavaValue> args) override;

    // The layer the stand-ins draw on; the host sets it as the director's overlay.
    Overlay* overlay() const { return m_overlay.get(); }
    engine::RefPtr<Overlay> overlayNode() const { return m_overlay; }
    // Waits until every answer under way has been given.
    void waitIdle() { m_worker.waitIdle(); }
    GamesAccount& account() { return m_account; }

  private:
    using Handler = std::function<std::optional<services::JavaValue>(std::span<const services::JavaValue>)>;
    struct Method {
        std::string signature;
        Handler handler;
    };
    using Methods = std::map<std::string, Method, std::less<>>;

    void addActivityMethods();
    void addUtilityMethods();
    void addRoomMethods(RoomSettings room);
    // Runs on the frame thread, at the start of the next frame.
    void onFrame(std::function<void()> work);
    void answer(std::function<void()> work) { m_worker.post(std::move(work)); }
    void signIn();
    void showAchievements();
    void showLeaderboards(std::optional<std::string> board);
    static std::optional<services::JavaValue> Call(const Methods& methods, std::string_view method,
                                                   std::string_view signature,
                                                   std::span<const services::JavaValue> args);

    StandInSettings m_settings;
    GamesAccount m_account;
    engine::RefPtr<Overlay> m_overlay;
    Methods m_activity;  // static methods of the activity class
    Methods m_activityObject;
    Methods m_utility;
    std::mutex m_pendingMutex;
    std::optional<std::pair<int, std::pair<std::string, std::int32_t>>> m_afterSignIn;
    std::unique_ptr<room::LibraryReports> m_roomReports;
    std::unique_ptr<Room> m_room;
    Worker m_worker;  // last: it ends first, while what its work uses still exists
};

}  // namespace desktop
