// The shop by touch through the built driver: the top bar's ruby button opens it on the ruby packs, one of
// which the desktop's sandbox store sells; its gold button opens it on the gold packs, one of which is
// exchanged for rubies; a gold pack the rubies cannot pay turns it to the ruby packs. The balances are read
// off `state` lines.
#include <gtest/gtest.h>
#include <json/writer.h>

#include <filesystem>
#include <string>

#include "driver_run.h"

namespace play {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = HARVOND_BUILD_DIR;

// The built constants (assets/constants/wallet.json and store.json).
constexpr int kStartGold = 500;
constexpr int kStartRuby = 5;
constexpr int kRubyPack1 = 32;
constexpr int kGoldPack1Gold = 3000;
constexpr int kGoldPack1Price = 28;

// The sandbox store's dialog on the 640 x 1024 window: its two buttons, in window points.
constexpr const char* kTakeIt = "tap 192 430";
constexpr const char* kCancel = "tap 447 430";

class ShopPlay : public WholeGameTest {};

TEST_F(ShopPlay, RubiesFromTheStoreBecomeGoldAndAShortPriceTurnsTheShopToItsRubies) {
    const std::string script = std::string(R"(
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
frames 150
# The ruby button opens the shop on the ruby packs; the sandbox store sells one.
tap ui_gem
until PopupShop
tap shop_ruby1
frames 30
)") + kTakeIt + R"(
until PopupBox
state
tap popup_btn_ok
until PopupShop
tap popup_close
until MenuMain
# The gold button opens it on the gold packs; one is exchanged for rubies.
tap ui_gold
until PopupShop
tap shop_gold1
until PopupGold
tap shop_change_ok
until PopupShop
state
# The rubies left cannot pay the first gold pack: the shop turns to the ruby packs.
tap shop_gold0
frames 30
until PopupShop
tap shop_ruby0
frames 30
)" + kCancel + R"(
until PopupBox
state
)";
    const DriverRun run = RunDriver(kBuild / "harvond-drive", kBuild / "package", folder, script);
    ExpectClean(run, 3);
    if (run.states.size() != 3) return;

    const auto& bought = run.states[0];
    EXPECT_EQ(bought["ruby"].asInt(), kStartRuby + kRubyPack1);
    EXPECT_EQ(bought["gold"].asInt(), kStartGold);

    const auto& exchanged = run.states[1];
    EXPECT_EQ(exchanged["top"].asString(), "PopupShop");
    EXPECT_EQ(exchanged["ruby"].asInt(), kStartRuby + kRubyPack1 - kGoldPack1Price);
    EXPECT_EQ(exchanged["gold"].asInt(), kStartGold + kGoldPack1Gold);

    const auto& refused = run.states[2];
    EXPECT_EQ(refused["ruby"].asInt(), exchanged["ruby"].asInt())
        << "neither the refusal nor the cancel pays";
    EXPECT_EQ(refused["gold"].asInt(), exchanged["gold"].asInt());

    LoadSaves(kBuild / "package", folder / "data");
    EXPECT_EQ(storage::userInfo->ruby, exchanged["ruby"].asInt()) << "the balances were saved";
    EXPECT_EQ(storage::userInfo->gold, exchanged["gold"].asInt());
}

}  // namespace
}  // namespace play
