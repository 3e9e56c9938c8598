// What the toolkit's tests record of the calls the menu layer makes upward.
#pragma once

#include <utility>
#include <vector>

namespace ui {

class MenuScene;

namespace testing {

struct Upcalls {
    std::vector<int> loads;                  // MenuLoadCreate codes
    std::vector<std::pair<int, int>> boxes;  // PopupBoxCreate kinds and arguments
    std::vector<MenuScene*> loginRefreshes;
    int serverRequests = 0;  // game-server requests, each refused: the tests sign in no account
    int dailyRubyPopups = 0;
    std::vector<int> popups;          // SceneIds of the popups the bars created (shop, options, ...)
    std::vector<int> shopTabs;        // userInfo->shopTab when each shop was created
    int shopRubyTurns = 0;            // ShopChangeRuby calls
    const MenuScene* shop = nullptr;  // the layer that counts as the shop popup
    int playMode = 0;
    const MenuScene* saveProgress = nullptr;  // the layer that counts as the save-progress popup
    const MenuScene* gameplay = nullptr;      // the layer that counts as the gameplay layer
};

Upcalls& Recorded();

}  // namespace testing
}  // namespace ui
