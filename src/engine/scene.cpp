/*
 * Builds a scene sized to the director's window at construction; create() returns null when init()
 * fails.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> scene = MakeRef<Scene>();
    return scene->init() ? scene : nullptr;
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().winSize());
}

bool Scene::init() { return true; }

}  // namespace engine
