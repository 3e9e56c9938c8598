// What the screens' tests record of the calls the screens make upward.
#pragma once

#include <utility>
#include <vector>

namespace ui {
class MenuScene;
}

namespace scenes::testing {

struct Upcalls {
    std::vector<int> loads;                           // MenuLoadCreate and DelayOnScene codes
    std::vector<std::pair<int, bool>> costSuccesses;  // packs and whether they were credited
    std::vector<int> costFailures;
    const ui::MenuScene* gameplay = nullptr;  // the layer that counts as the gameplay layer
    int gameplayResumes = 0;                  // ResumeGameplay calls
    int controlRebuilds = 0;                  // GameplayControlsChanged calls
    int buttonRebuilds = 0;                   // GameplayButtonsChanged calls
};

Upcalls& Recorded();

}  // namespace scenes::testing
