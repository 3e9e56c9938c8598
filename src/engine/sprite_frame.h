// A sprite frame: one picture cut out of a texture (a sheet), possibly trimmed of its transparent border
// and stored turned in the sheet. The frame remembers where the trimmed picture sits in its full canvas,
// so a sprite of the frame draws it at its design position. Frame animations show sprite frames.
#pragma once

#include "engine/actions/animation.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

class SpriteFrame : public DisplayFrame {
  public:
    // `rect`: the picture's top-left corner in the texture (pixels, rows downward) and its trimmed size as
    // drawn; when `rotated` it is stored turned 90 degrees clockwise, filling rect.size.height ×
    // rect.size.width pixels of the texture. `offset`: the lower-left corner of the trimmed picture inside
    // its untrimmed canvas of `originalSize` (y upward).
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, const Rect& rect, bool rotated, Vec2 offset,
                                      Size originalSize);
    // The whole texture, untrimmed.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture);

    Texture* texture() const { return m_texture.get(); }
    const RefPtr<Texture>& textureRef() const { return m_texture; }
    const Rect& rect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    Vec2 offset() const { return m_offset; }
    Size originalSize() const { return m_originalSize; }

  private:
    SpriteFrame(RefPtr<Texture> texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
        : m_texture(std::move(texture)),
          m_rect(rect),
          m_rotated(rotated),
          m_offset(offset),
          m_originalSize(originalSize) {}

    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated;
    Vec2 m_offset;
    Size m_originalSize;
};

inline RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, const Rect& rect, bool rotated,
                                               Vec2 offset, Size originalSize) {
    if (!texture) return nullptr;
    return RefPtr<SpriteFrame>(new SpriteFrame(std::move(texture), rect, rotated, offset, originalSize));
}

inline RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture) {
    if (!texture) return nullptr;
    const Size size{static_cast<float>(texture->pixelsWide()), static_cast<float>(texture->pixelsHigh())};
    return create(std::move(texture), Rect{{0, 0}, size}, false, {0, 0}, size);
}

}  // namespace engine
