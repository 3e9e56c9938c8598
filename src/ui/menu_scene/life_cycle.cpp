/*
 * Sets up a menu layer and gives or withdraws its touch and keypad input. onEnter registers the
 * layer itself; enableTouch and disableTouch also handle its two scroll views, and addPopup and
 * removePopup use them to hand input between a layer and its popup. The popup stack and the other
 * static fields are shared by all menu layers.
 */
#include "engine/director.h"
#include "engine/scroll_view.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/touch.h"
#include "ui/menu_scene.h"

namespace ui {

namespace {

// Child tags of a menu layer start here.
constexpr int kMenuTagBase = 200;

CoreScene* CurrentScreen() { return MenuScene::getSceneNoTransition(); }

engine::TouchDispatcher& Touches() { return engine::Director::instance().touchDispatcher(); }

// The scroll view of `viewTag` on `layer` when its content has rows to touch.
engine::ScrollView* TouchableView(const CoreScene& layer, int viewTag, const CoreScene* content) {
    if (viewTag == 0 || !content || content->children().empty()) return nullptr;
    return dynamic_cast<engine::ScrollView*>(layer.childByTag(viewTag));
}

// Unlike TouchableView this ignores the content, so disableTouch also withdraws a view whose rows
// were removed after it was registered.
engine::ScrollView* ViewOf(const CoreScene& layer, int viewTag) {
    return viewTag == 0 ? nullptr : dynamic_cast<engine::ScrollView*>(layer.childByTag(viewTag));
}

}  // namespace

// Bottom to top, as raw pointers that own nothing; the node tree keeps the popups alive.
std::vector<MenuScene*> MenuScene::popupArray;
std::int32_t MenuScene::nextScene = 0;
// One bit for each occasion that has passed through checkOn.
std::uint32_t MenuScene::onceIn = 0;
bool MenuScene::tooltip = false;
std::int32_t MenuScene::nowJump = 0;

MenuScene::~MenuScene() {
    // A layer that leaves with its scene never calls removePopup; the stack must not keep it.
    std::erase(popupArray, this);
}

bool MenuScene::init(int sceneId, bool callLoad) {
    if (!CoreScene::init(kMenuTagBase)) return false;
    // CurrentScreen answers null while a transition runs.
    setCurrentScreenQuery(&CurrentScreen);
    m_sceneId = sceneId;
    // Tag 0 means there is no such child; MenuUIGPlus relies on it to skip a layer without a login
    // button.
    rubyTag = rubyLabelTag = goldTag = goldLabelTag = 0;
    loginTag = mailTag = mailLabelTag = questTag = 0;
    shownGold = shownRuby = shownMail = -1;
    goldOffset = 0;
    quest = firstTime = false;
    // Loading comes last, so that the resets above cannot wipe what it sets.
    if (callLoad) load();
    return true;
}

void MenuScene::postPopup() {}

void MenuScene::onEnter() {
    engine::Layer::onEnter();
    m_touchOn = true;
    Touches().addTargetedDelegate(this, touchPriority(), true);
    setKeypadEnabled(true);
}

void MenuScene::onExit() {
    disableTouch();
    engine::Layer::onExit();
}

void MenuScene::enableTouch() {
    m_touchOn = true;
    Touches().addTargetedDelegate(this, touchPriority(), true);
    for (engine::ScrollView* view : {TouchableView(*this, scrollViewTag, getScrollViewLayer()),
                                     TouchableView(*this, textViewTag, getScrollTextLayer())}) {
        if (view) Touches().addTargetedDelegate(view, touchPriority(), true);
    }
    setKeypadEnabled(true);
}

void MenuScene::disableTouch() {
    m_touchOn = false;
    Touches().removeDelegate(this);
    for (engine::ScrollView* view : {ViewOf(*this, scrollViewTag), ViewOf(*this, textViewTag)}) {
        if (view) Touches().removeDelegate(view);
    }
    setKeypadEnabled(false);
}

void MenuScene::load() {}

void MenuScene::unload() {
    // Both caches are shared, so this drops the frames and textures of other layers too.
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
}

ButtonHandler MenuScene::closeHandler() const { return Handler(&MenuScene::onClose_B); }

}  // namespace ui
