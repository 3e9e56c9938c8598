/*
 * Builds scrolling areas whose content is another CoreScene, and finds that content again through
 * the tag a scene remembers. The corners are scaled by the menu rate and count from the menu
 * centre, while the content extents are used as given.
 */
#include "ui/core_scene.h"
#include "ui/metrics.h"

namespace ui {

namespace {

CoreScene* ContentOf(const CoreScene& layer, int viewTag) {
    // Tag 0 stands for no view.
    if (viewTag == 0) return nullptr;
    auto* view = dynamic_cast<engine::ScrollView*>(layer.childByTag(viewTag));
    return view ? dynamic_cast<CoreScene*>(view->container()) : nullptr;
}

}  // namespace

int CoreScene::addScrollView(int z, engine::Vec2 corner1, engine::Vec2 corner2, float contentHeight,
                             float contentWidth, int userData) {
    const int tag = takeTag();
    const engine::Vec2 low = corner1 * CVDNGrp::fMenuRate;
    const engine::Vec2 high = corner2 * CVDNGrp::fMenuRate;
    const engine::Size viewSize{high.x - low.x, high.y - low.y};
    auto content = CoreScene::create(kScrollContentTagBase);
    // The tag is used up even though no child carries it.
    if (!content) return tag;
    auto view = engine::ScrollView::create(viewSize, content);
    view->setPosition(CVDNGrp::ptMenuCenter + low);
    if (contentHeight > 0) {
        view->setContentSize({viewSize.width, contentHeight});
        view->setDirection(engine::ScrollDirection::kVertical);
        // Lines up the content's top with the view's: a 300-high content in a 100-high view gets
        // the offset -200.
        view->setContentOffset({0, viewSize.height - contentHeight});
    } else if (contentWidth > 0) {
        view->setContentSize({contentWidth, viewSize.height});
        view->setDirection(engine::ScrollDirection::kHorizontal);
    } else {
        view->setContentSize(viewSize);
    }
    if (userData != 0) view->setUserValue(userData);
    addChild(view, z, tag);
    return tag;
}

CoreScene* CoreScene::getScrollViewLayer() const { return ContentOf(*this, scrollViewTag); }

CoreScene* CoreScene::getScrollTextLayer() const { return ContentOf(*this, textViewTag); }

}  // namespace ui
