// The SceneCode table.
#include "app/screens.h"

#include <array>

#include "app/logo_scene.h"
#include "app/logo_title.h"
#include "app/main_scene.h"
#include "engine/sprite_frame_cache.h"
#include "scenes/menu_main.h"
#include "scenes/menu_mode.h"
#include "scenes/menu_mul_res.h"
#include "scenes/menu_multi.h"
#include "scenes/menu_sin_res.h"
#include "scenes/menu_single.h"
#include "scenes/more_games.h"
#include "services/game_manager.h"
#include "ui/menu_scene.h"

namespace app {
namespace {

using ui::SceneCode;

constexpr float kFade = 0.14f;
constexpr float kMainMenuFade = 0.5f;

// The sheet lists have static storage, so a recipe can refer to them for as long as the program
// runs.
constexpr std::array<const char*, 2> kGameSheets{"inplay", "inrelay"};
constexpr std::array<const char*, 1> kLogoSheets{"logo"};
constexpr std::array<const char*, 3> kTitleSheets{"hplane", "cloud", "title"};
constexpr std::array<const char*, 4> kMainMenuSheets{"misc", "mmenu", "mmenu_bg", "mmenu_text"};
constexpr std::array<const char*, 7> kSingleSelectSheets{"misc",    "background", "backharvond", "mbutton",
                                                         "msingle", "hplane",     "cloud"};
constexpr std::array<const char*, 6> kSingleResultSheets{"misc",    "background", "backharvond",
                                                         "msinres", "hplane",     "cloud"};
constexpr std::array<const char*, 4> kModeSelectSheets{"misc", "background", "backharvond", "mmode"};
constexpr std::array<const char*, 8> kMultiSelectSheets{"misc",   "background", "backharvond", "mbutton",
                                                        "mmulti", "hplane",     "cloud",       "insignia"};
constexpr std::array<const char*, 7> kMultiResultSheets{"misc",   "background", "backharvond", "mmulres",
                                                        "hplane", "cloud",      "insignia"};

// The cross-promotion screen's frames: the common file and the one of the player's country group.
constexpr int kKoreaCountry = 1;
constexpr int kJapanCountry = 3;
// Adds the common frames first and then one language file. Any country code other than the two
// named ones gets the English file, so an unknown country still has its frames.
void AddCrossPromotionFrames() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("more/more.plist");
    switch (services::GameManager::getInstance()->getCountryCode()) {
        case kKoreaCountry:
            frames.addSpriteFramesWithFile("more/more_ko.plist");
            break;
        case kJapanCountry:
            frames.addSpriteFramesWithFile("more/more_ja.plist");
            break;
        default:
            frames.addSpriteFramesWithFile("more/more_en.plist");
            break;
    }
}

// Gives each screen's own create() the one signature a recipe's function pointer needs. The scene
// code is dropped, which suits screens that look the same for every code leading to them.
template <class Screen>
engine::RefPtr<engine::Layer> Create(int) {
    return Screen::create();
}

// Passes on the code's distance from kMultiQuickMatch, so quick match itself gives 0. The
// multiplayer codes must therefore keep their spacing from that first one.
engine::RefPtr<engine::Layer> CreateMultiSelect(int sceneCode) {
    return scenes::MenuMulti::create(sceneCode - SceneCode::kMultiQuickMatch);
}
engine::RefPtr<engine::Layer> CreateMultiResult(int) { return scenes::MenuMulRes::create(); }

struct Entry {
    int code;
    ScreenRecipe recipe;
};

// Shared by both game codes, so they open the same scene with the same sheets; IsGameCode has to
// name the same two.
constexpr ScreenRecipe kGame{kGameSheets, nullptr, &Create<MainScene>, kFade};
// One recipe serves three codes, and CreateMultiSelect tells them apart by the code it is given.
constexpr ScreenRecipe kMultiSelect{kMultiSelectSheets, nullptr, &CreateMultiSelect, kFade};

// The order of the entries does not matter as long as each code appears once, because ScreenFor
// stops at the first match. Cross-promotion lists no sheets and names a function that loads its
// frames instead.
constexpr std::array kScreens{
    Entry{SceneCode::kGame, kGame},
    Entry{SceneCode::kGameUnsettled, kGame},
    Entry{SceneCode::kLogo, {kLogoSheets, nullptr, &Create<LogoScene>, kFade}},
    Entry{SceneCode::kCrossPromotion, {{}, &AddCrossPromotionFrames, &Create<scenes::MoreGames>, kFade}},
    Entry{SceneCode::kTitle, {kTitleSheets, nullptr, &Create<LogoTitle>, kFade}},
    Entry{SceneCode::kMainMenu, {kMainMenuSheets, nullptr, &Create<scenes::MenuMain>, kMainMenuFade}},
    Entry{SceneCode::kSingleSelect, {kSingleSelectSheets, nullptr, &Create<scenes::MenuSingle>, kFade}},
    Entry{SceneCode::kSingleResult, {kSingleResultSheets, nullptr, &Create<scenes::MenuSinRes>, kFade}},
    Entry{SceneCode::kModeSelect, {kModeSelectSheets, nullptr, &Create<scenes::MenuMode>, kFade}},
    Entry{SceneCode::kMultiQuickMatch, kMultiSelect},
    Entry{SceneCode::kMultiFriends, kMultiSelect},
    Entry{SceneCode::kMultiInbox, kMultiSelect},
    Entry{SceneCode::kMultiResult, {kMultiResultSheets, nullptr, &CreateMultiResult, kFade}},
};

}  // namespace

const ScreenRecipe* ScreenFor(int sceneCode) {
    // The entry must be taken by reference: the address returned has to point into the static
    // table, not at a copy that ends with the loop. The caller does not own it.
    for (const Entry& entry : kScreens) {
        if (entry.code == sceneCode) return &entry.recipe;
    }
    // A code without an entry gives null, so the caller has to test the result before using it.
    return nullptr;
}

// Covers the settled and the unsettled game code, for callers to whom the difference does not
// matter.
bool IsGameCode(int sceneCode) {
    return sceneCode == SceneCode::kGame || sceneCode == SceneCode::kGameUnsettled;
}

}  // namespace app
