// How the fixed logical frame sits in a window of any size: scaled evenly to the largest size that fits,
// centred, with black bars on the two other sides. Window points have their origin at the top left, as
// the window system reports them; logical points have theirs at the bottom left, as the engine has them.
#pragma once

#include <optional>

#include "engine/geometry.h"
#include "engine/renderer.h"

namespace desktop {

class Letterbox {
  public:
    // `window` in points, `drawable` the window's framebuffer in pixels (larger on high-density screens).
    Letterbox(engine::Size logical, engine::Size window, engine::Size drawable);

    // Window points per logical point.
    float scale() const { return m_scale; }
    // The shown frame in window points: its top-left corner and size.
    engine::Rect shownArea() const {
        return {m_offset, {m_logical.width * m_scale, m_logical.height * m_scale}};
    }
    // The shown frame in framebuffer pixels, origin at the bottom left.
    engine::PixelRect viewport() const;

    // The logical point under a window point; nothing on the bars.
    std::optional<engine::Vec2> toLogical(engine::Vec2 windowPoint) const;
    // The same, moved to the nearest edge of the frame when it is on a bar (a finger that slides off).
    engine::Vec2 toLogicalClamped(engine::Vec2 windowPoint) const;
    // The window point that shows a logical point.
    engine::Vec2 toWindow(engine::Vec2 logicalPoint) const;

  private:
    engine::Vec2 unclamped(engine::Vec2 windowPoint) const;

    engine::Size m_logical;
    engine::Size m_window;
    engine::Size m_drawable;
    float m_scale = 1;
    engine::Vec2 m_offset;  // top-left corner of the frame in window points
};

// The window size that shows `logical` whole within `available` points: the logical size itself when it
// fits, else shrunk evenly (never below one point a side).
engine::Size FitWindow(engine::Size logical, engine::Size available);

}  // namespace desktop
