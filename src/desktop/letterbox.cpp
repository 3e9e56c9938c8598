/*
 * Fits the logical frame into the window with one scale and one offset, both fixed in the
 * constructor, and converts points and rectangles through them. unclamped() and toWindow() are
 * inverses, and both flip y.
 */
#include "desktop/letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {

Letterbox::Letterbox(engine::Size logical, engine::Size window, engine::Size drawable)
    : m_logical(logical), m_window(window), m_drawable(drawable) {
    if (logical.width > 0 && logical.height > 0) {
        // The smaller ratio lets both sides fit: 640x1024 in a 1280x1024 window gives ratios 2 and
        // 1, so scale 1 and an offset of (320, 0).
        m_scale = std::min(window.width / logical.width, window.height / logical.height);
    }
    // The negated test also catches NaN; a scale of 0 would make unclamped() divide by zero.
    if (!(m_scale > 0)) m_scale = 1;
    m_offset = {(window.width - logical.width * m_scale) / 2, (window.height - logical.height * m_scale) / 2};
}

engine::PixelRect Letterbox::viewport() const {
    const float pixelsX = m_window.width > 0 ? m_drawable.width / m_window.width : 1;
    const float pixelsY = m_window.height > 0 ? m_drawable.height / m_window.height : 1;
    const engine::Rect area = shownArea();
    // The window's top-left origin becomes the framebuffer's bottom-left one.
    const float bottom = m_window.height - area.maxY();
    const auto pixel = [](float value) { return static_cast<int>(std::lround(value)); };
    return {pixel(area.minX() * pixelsX), pixel(bottom * pixelsY), pixel(area.size.width * pixelsX),
            pixel(area.size.height * pixelsY)};
}

engine::Vec2 Letterbox::unclamped(engine::Vec2 windowPoint) const {
    // In that window, point (320, 0) becomes (0, 0) in the frame and (0, 1024) logical.
    const engine::Vec2 inFrame = (windowPoint - m_offset) * (1 / m_scale);
    return {inFrame.x, m_logical.height - inFrame.y};
}

std::optional<engine::Vec2> Letterbox::toLogical(engine::Vec2 windowPoint) const {
    const engine::Vec2 point = unclamped(windowPoint);
    if (!engine::Rect{{0, 0}, m_logical}.contains(point)) return std::nullopt;
    return point;
}

engine::Vec2 Letterbox::toLogicalClamped(engine::Vec2 windowPoint) const {
    const engine::Vec2 point = unclamped(windowPoint);
    return {std::clamp(point.x, 0.f, m_logical.width), std::clamp(point.y, 0.f, m_logical.height)};
}

engine::Vec2 Letterbox::toWindow(engine::Vec2 logicalPoint) const {
    return m_offset + engine::Vec2{logicalPoint.x, m_logical.height - logicalPoint.y} * m_scale;
}

engine::Size FitWindow(engine::Size logical, engine::Size available) {
    if (logical.width <= available.width && logical.height <= available.height) return logical;
    // Rounding down keeps the result within the space: 640x1024 in 1920x900 shrinks by 0.8789 to
    // 562x900.
    const float shrink = std::min(available.width / logical.width, available.height / logical.height);
    return {std::max(1.f, std::floor(logical.width * shrink)),
            std::max(1.f, std::floor(logical.height * shrink))};
}

}  // namespace desktop
