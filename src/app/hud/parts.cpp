/*
 * Works on holders, the tagged nodes that carry a content sprite under kButtonContentTag. An
 * overlay becomes a sibling of that content, so it moves and hides with the holder.
 */
#include "app/hud/parts.h"

#include "ui/sprite_button.h"

namespace app::hud {

engine::Sprite* ContentOf(const ui::CoreScene& layer, int holderTag) {
    engine::Node* holder = layer.childByTag(holderTag);
    return holder ? dynamic_cast<engine::Sprite*>(holder->childByTag(ui::kButtonContentTag)) : nullptr;
}

engine::Sprite* AddOverlay(engine::Node* holder, std::string_view name, int z, int tag, engine::Vec2 shift) {
    if (!holder) return nullptr;
    const engine::Node* content = holder->childByTag(ui::kButtonContentTag);
    auto sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!content || !sprite) return nullptr;
    // Sharing the content's anchor and position makes two canvases of equal size coincide.
    sprite->setAnchorPoint(content->anchorPoint());
    sprite->setPosition(content->position() + shift);
    holder->addChild(sprite, z, tag);
    return sprite.get();
}

engine::Vec2 FrameCentre(std::string_view name) {
    // A temporary sprite is made only to measure the frame; it joins no node.
    auto sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!sprite) return {};
    const engine::Rect r = ui::FrameLayout(*sprite);
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

}  // namespace app::hud
