// The scene: the root of one screen's tree, covering the window. The director runs one scene at a time
// and replaces it, directly or through a transition (transition.h).
#pragma once

#include "engine/node.h"

namespace engine {

class Scene : public Node {
  public:
    static RefPtr<Scene> create();
    Scene();
    bool init() override;
};

}  // namespace engine
