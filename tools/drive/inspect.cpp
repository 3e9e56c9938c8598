/*
 * Answers questions about the running scene from the engine's shared objects and the popup list,
 * reading them afresh on each call, so an answer holds only until the scene next changes.
 * ShownScene picks the scene, TopLayer picks a popup or one of that scene's layers, and
 * TakesTouches tells whether such a layer would react to a finger now. FindFrameSprite walks the
 * same scene in drawing order to turn a frame name into a point that can be tapped.
 */
#include "drive/inspect.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "app/host_info.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/transition.h"
#include "ui/core_scene.h"
#include "ui/menu_scene.h"

namespace drive {
namespace {

// Calls `visit` on the visible nodes of the tree in the order they are drawn.
void InDrawingOrder(engine::Node& node, const std::function<void(engine::Node&)>& visit) {
    // A hidden node hides its whole subtree, so its children are skipped even when they are marked
    // visible themselves.
    if (!node.isVisible()) return;
    std::vector<engine::Node*> children;
    for (const auto& child : node.children()) children.push_back(child.get());
    // The sort must be stable, because children of equal z keep their list order. With z values 0,
    // -1, 2 the child at -1 is visited first, then the node itself, then those at 0 and 2.
    std::stable_sort(children.begin(), children.end(),
                     [](const engine::Node* a, const engine::Node* b) { return a->zOrder() < b->zOrder(); });
    auto child = children.begin();
    for (; child != children.end() && (*child)->zOrder() < 0; ++child) InDrawingOrder(**child, visit);
    visit(node);
    for (; child != children.end(); ++child) InDrawingOrder(**child, visit);
}

// The walk stops at the first registered layer it finds. The visibility of `node` itself is not
// looked at, only that of the nodes below it.
bool HandlesTouches(const engine::Node& node) {
    const auto* layer = dynamic_cast<const engine::Layer*>(&node);
    if (layer && engine::Director::instance().touchDispatcher().isRegistered(layer)) return true;
    return std::any_of(node.children().begin(), node.children().end(),
                       [](const auto& child) { return child->isVisible() && HandlesTouches(*child); });
}

}  // namespace

std::string ClassName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free as deleter. When it fails,
    // the mangled name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The namespaces end at the last "::" outside template arguments.
    std::size_t start = 0;
    // Counting angle brackets keeps a "::" inside template arguments from being taken as the end
    // of the namespaces: "a::B<c::D>" gives "B<c::D>", not "D>".
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

engine::Scene* ShownScene() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    // While a transition runs, the director's running scene is the transition itself. TopLayer can
    // therefore name the incoming screen while TakesTouches still answers false.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return transition->inScene();
    return scene;
}

engine::Layer* TopLayer() {
    engine::Scene* scene = ShownScene();
    if (!scene) return nullptr;
    // A popup lies over its screen; the layers a game keeps over its picture (the head-up display, the
    // stage intro and the holder of popups) are part of the game's screen.
    for (auto popup = ui::MenuScene::popupArray.rbegin(); popup != ui::MenuScene::popupArray.rend();
         ++popup) {
        const int id = (*popup)->m_sceneId;
        // An entry that is hidden or has no parent is passed over although it is still in the
        // list.
        if (id == ui::SceneId::kHeadUpDisplay || id == ui::SceneId::kStageIntro ||
            id == ui::SceneId::kInGameSubmenu || !(*popup)->isVisible() || !(*popup)->parent()) {
            continue;
        }
        return *popup;
    }
    engine::Layer* top = nullptr;
    // Children of equal z are drawn in the order they were added, which their order in the list keeps.
    for (const auto& child : scene->children()) {
        auto* layer = dynamic_cast<engine::Layer*>(child.get());
        // The >= lets a later child win a tie: of layers with z 0, 5 and 5 the third is returned.
        // Only direct children of the scene are compared.
        if (layer && layer->isVisible() && (!top || layer->zOrder() >= top->zOrder())) top = layer;
    }
    return top;
}

bool TakesTouches(const engine::Layer& layer) {
    engine::Director& director = engine::Director::instance();
    if (dynamic_cast<engine::TransitionScene*>(director.runningScene()) || director.pendingScene())
        return false;
    if (!director.isAnimating() || !director.touchDispatcher().isDispatchEvents() || app::ScreenBusy())
        return false;
    // A screen's buttons refuse hits for a moment after they are made and while they fade in.
    if (const auto* screen = dynamic_cast<const ui::CoreScene*>(&layer);
        screen && !screen->m_buttons.empty()) {
        // One ready button is enough. A screen with no buttons skips this test and depends on
        // HandlesTouches alone.
        const bool ready =
            std::any_of(screen->m_buttons.begin(), screen->m_buttons.end(), [](const auto& button) {
                return !button->isRefusingHits() && button->isEnabled() && button->isVisible();
            });
        if (!ready) return false;
    }
    return HandlesTouches(layer);
}

std::variant<engine::Vec2, std::string> FindFrameSprite(std::string_view name) {
    const auto frame = engine::SpriteFrameCache::instance().findSpriteFrame(name);
    // Told apart from the failure below, so a script can see whether the name is unknown to the
    // cache or merely not on screen.
    if (!frame) return "no frame '" + std::string(name) + "' is loaded";
    engine::Scene* scene = ShownScene();
    if (!scene) return std::string("no scene runs");
    const engine::Sprite* found = nullptr;
    // Each match overwrites the one before, so the sprite drawn last, the one on top, remains.
    // Only the sprite's own opacity is tested, not that of its parents.
    InDrawingOrder(*scene, [&](engine::Node& node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (sprite && sprite->opacity() > 0 && sprite->isFrameDisplayed(frame.get())) found = sprite;
    });
    if (!found) return "no visible sprite shows the frame '" + std::string(name) + "'";
    // Averaging the transformed corners gives the middle whatever the sprite's anchor, scale or
    // rotation. Four corners at x 10, 30, 10 and 30 each add a quarter of their value, which makes
    // 20.
    const engine::Quad quad = found->quad(found->nodeToWorldTransform());
    engine::Vec2 middle;
    for (const engine::Vertex& corner : quad)
        middle += engine::Vec2{corner.x, corner.y} * (1.f / static_cast<float>(quad.size()));
    return middle;
}

}  // namespace drive
