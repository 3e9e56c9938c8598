// The games-service popup in the whole application, with the desktop's local account: the sign-in notice
// of a dimmed button, signing in and out from the popup (a tap on the sign-out or the sign-in button only
// succeeds when the popup has followed the account), the sign-in kept for the next start and dropped by a
// sign-out, and the way out of the popup into a game with other pilots.
#include <gtest/gtest.h>
#include <json/writer.h>

#include <filesystem>
#include <string>

#include "driver_run.h"

namespace play {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = HARVOND_BUILD_DIR;

// To the main menu, whose bar takes touches once it has slid in, and into the popup by the bar's sign-in
// button, which shows the account: "ui_gplus0" signed out, "ui_gplus1" signed in.
std::string ToPopup(const char* barButton) {
    return std::string(R"(
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
frames 120
tap )") + barButton +
           R"(
until PopupLogin
)";
}

constexpr const char* kSignIn = R"(
tap plogin_signin
until PopupLogin
frames 60
)";

// The overlay of a sign-out lasts a second.
constexpr const char* kSignOut = R"(
tap plogin_signout
frames 30
state
frames 40
)";

constexpr const char* kClose = R"(
tap popup_close
until MenuMain
state
)";

class Login : public WholeGameTest {
  protected:
    // A run over the test's data folder, which its runs share.
    DriverRun drive(const std::string& script) {
        return RunDriver(kBuild / "harvond-drive", kBuild / "package", folder, script);
    }
};

TEST_F(Login, SignInAndOutFromThePopupAndAtTheNextStart) {
    {
        SCOPED_TRACE("a new player: the notice, then signed in and out and in again");
        const DriverRun run = drive(ToPopup("ui_gplus0") + R"(
tap plogin_leader
until PopupBox
tap popup_btn_ok
until PopupLogin
)" + kSignIn + kSignOut + kSignIn + kClose);
        ExpectClean(run, 2);
        EXPECT_EQ(run.states[0]["top"].asString(), "PopupLogin") << "the overlay is over the popup";
    }
    {
        SCOPED_TRACE("the next start signs in again; signing out is kept");
        ExpectClean(drive(ToPopup("ui_gplus1") + kSignOut + kClose), 2);
    }
    {
        SCOPED_TRACE("the start after the sign-out stays signed out; quick match opens the plane selection");
        const DriverRun run =
            drive(ToPopup("ui_gplus0") + kSignIn + "tap plogin_quick\nuntil MenuMulti 900\nstate\n");
        ExpectClean(run, 1);
    }
}

}  // namespace
}  // namespace play
