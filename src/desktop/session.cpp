#include "desktop/session.h"

#include "app/host_info.h"
#include "app/natives.h"
#include "engine/director.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace desktop {
namespace {

Stop NoDisplay(const std::string& why) {
    return Stop{ExitStatus::kNoDisplay,
                "no display (" + why + "): run it on a desktop, or with no display through harvond-drive"};
}

}  // namespace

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
    std::unique_ptr<Session> session(new Session(std::move(audio), std::move(window)));

    app::nativeInit(settings.size.width, settings.size.height);
    session->m_window->updateViewport();
    if (const auto& failure = app::StartFailure()) return Stop{ExitStatus::kPackage, *failure};
    return session;
}

Session::~Session() {
    app::ShutDown();
    platform::SetAudio(nullptr);
}

bool Session::frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!m_input.handle(event)) m_closed = true;
    }
    if (m_closed) {
        m_input.cancelFingers();
        return false;
    }
    // Sizes can change without an event reaching us first (a window manager that maximises at once).
    m_window->updateViewport();
    app::nativeRender();
    m_window->present();
    return !engine::Director::instance().hasEnded();
}

void Session::run() {
    platform::FramePacer pacer(platform::kFramesPerSecond);
    while (frame()) pacer.waitForNextFrame();
}

}  // namespace desktop
