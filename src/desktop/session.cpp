#include "desktop/session.h"

#include <cstdlib>

#include "app/host_info.h"
#include "app/natives.h"
#include "desktop/game_server/connect.h"
#include "engine/director.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "services/java.h"

namespace desktop {
namespace {

Stop NoDisplay(const std::string& why) {
    return Stop{ExitStatus::kNoDisplay,
                "no display (" + why + "): run it on a desktop, or with no display through harvond-drive"};
}

constexpr const char* kDefaultAccount = "Pilot";

// The games account signs in as the name given, else as the user of the computer.
std::string AccountName(const Settings& settings) {
    if (settings.account) return *settings.account;
    // An empty USER counts as unset, so the account name falls back to kDefaultAccount.
    const char* user = std::getenv("USER");
    return user && *user ? std::string(user) : std::string(kDefaultAccount);
}

Stop PackageFailure(const std::string& line) { return Stop{ExitStatus::kPackage, line}; }

}  // namespace

// m_input is bound to the member, as the parameter is already moved from; m_window must therefore
// stay declared before m_input.
Session::Session(std::unique_ptr<platform::SdlAudioPlayer> audio, std::unique_ptr<Window> window)
    : m_audio(std::move(audio)), m_window(std::move(window)), m_input(*m_window) {}

std::variant<std::unique_ptr<Session>, Stop> Session::start(const Settings& settings,
                                                            const Options& options) {
    platform::SetPackageFolder(settings.packageDir);
    platform::SetDataFolder(settings.dataDir);

    std::string error;
    auto window = Window::open(
        {.logical = settings.size, .onScreen = options.onScreen, .title = options.title}, &error);
    if (!window) return NoDisplay(error);

    auto audio = std::make_unique<platform::SdlAudioPlayer>(settings.packageDir);
    platform::SetAudio(audio.get());
    // The constructor is private, so make_unique cannot be used. From here on an early return runs
    // ~Session(), which undoes the registrations.
    std::unique_ptr<Session> session(new Session(std::move(audio), std::move(window)));
    session->m_gameServer = ConnectGameServer(settings);

    // The activity reports the country, the device id and the language before the renderer starts.
    auto standIns = std::make_unique<DesktopJavaSide>(
        StandInSettings{.dataFolder = settings.dataDir + "/",
                        .language = settings.language,
                        .country = settings.country,
                        .deviceId = settings.deviceId,
                        .account = AccountName(settings)},
        RoomSettings{.host = settings.room.host, .port = settings.room.port});
    // The plain pointer is taken before ownership moves to the Java side.
    session->m_standIns = standIns.get();
    services::InstallJavaSide(std::move(standIns));
    session->m_standIns->waitIdle();

    app::nativeInit(settings.size.width, settings.size.height);
    engine::Director::instance().setOverlay(session->m_standIns->overlayNode());
    session->m_window->updateViewport();
    if (const auto& failure = app::StartFailure()) return PackageFailure(*failure);
    return session;
}

Session::~Session() {
    if (m_standIns) m_standIns->waitIdle();
    app::ShutDown();
    services::InstallJavaSide(nullptr);
    // What the stand-ins' worker posted while it ended would otherwise wait for a later session.
    engine::Director::instance().reset();
    // Unregisters the player while m_audio still holds it; members are destroyed after this body.
    platform::SetAudio(nullptr);
}

bool Session::frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!m_input.handle(event)) m_closed = true;
    }
    // A closed window ends the session before another frame is drawn, with the touches cancelled
    // first.
    if (m_closed) {
        m_input.cancelFingers();
        return false;
    }
    // Sizes can change without an event reaching us first (a window manager that maximises at once).
    m_window->updateViewport();
    m_standIns->waitIdle();
    app::nativeRender();
    // Checked before present(), so a frame that failed is not shown.
    if (const auto& failure = app::StartFailure()) {
        m_failure = PackageFailure(*failure);
        return false;
    }
    m_window->present();
    // The frame in which the game ends has already been shown by now.
    return !engine::Director::instance().hasEnded();
}

void Session::run() {
    platform::FramePacer pacer(platform::kFramesPerSecond);
    while (frame()) pacer.waitForNextFrame();
}

}  // namespace desktop
