// harvond: the game in a desktop window, standing in for the phone.
#include "app/app_shell.h"
#include "desktop/options.h"
#include "desktop/session.h"
#include "desktop/settings.h"

namespace {

// Names the program both to the command-line parser and in each call to Finish.
constexpr const char* kProgram = "harvond";

}  // namespace

// Each step gives either what the next one needs or a Stop, which Finish turns into the exit
// status.
int main(int argc, char** argv) {
    desktop::CommandLine commandLine(kProgram, "Harvond 7261, a vertical shooter, in a desktop window.");
    if (auto stop = commandLine.parse(argc, argv)) return desktop::Finish(kProgram, *stop);

    auto resolved = desktop::ResolveSettings(commandLine.options(), desktop::Environment::current());
    if (const auto* stop = std::get_if<desktop::Stop>(&resolved)) return desktop::Finish(kProgram, *stop);

    app::InstallAppShell();
    auto started = desktop::Session::start(std::get<desktop::Settings>(resolved), {});
    if (const auto* stop = std::get_if<desktop::Stop>(&started)) return desktop::Finish(kProgram, *stop);
    auto& session = std::get<std::unique_ptr<desktop::Session>>(started);
    session->run();
    if (const auto stop = session->failure()) {
        // The session is destroyed before Finish runs, so it no longer exists while the failure is
        // being reported.
        session.reset();
        return desktop::Finish(kProgram, *stop);
    }
    // Reached only when the run ended without a failure.
    return static_cast<int>(desktop::ExitStatus::kOk);
}
