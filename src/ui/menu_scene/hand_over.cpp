#include <functional>

#include "engine/director.h"
#include "ui/menu_scene.h"

namespace ui {

namespace {

// Runs `work` on `layer` at the start of the frame thread's next step; safe from any thread, and the
// layer stays alive until then.
void OnFrameThread(MenuScene* layer, std::function<void(MenuScene&)> work) {
    engine::Director::instance().post(
        [self = engine::RefPtr<MenuScene>(layer), work = std::move(work)] { work(*self); });
}

}  // namespace

void MenuScene::loginDelay(int result) {
    OnFrameThread(this, [result](MenuScene& layer) { layer.loginCall(result); });
}

void MenuScene::costSuccess(int pack, bool credited) {
    OnFrameThread(this, [pack, credited](MenuScene& layer) { layer.callcostSuccess(pack, credited); });
}

void MenuScene::costFailed(int code) {
    OnFrameThread(this, [code](MenuScene& layer) { layer.callcostFailed(code); });
}

void MenuScene::delayOnInvitation() {
    OnFrameThread(this, [](MenuScene& layer) { layer.localInvitation(); });
}

void MenuScene::delayOnScene(int code) {
    if (code != 0) nextScene = code;
    OnFrameThread(this, [](MenuScene&) { callOnScene(); });
}

void MenuScene::delayOnClose() {
    OnFrameThread(this, [](MenuScene& layer) { layer.onClose_B(nullptr); });
}

}  // namespace ui
