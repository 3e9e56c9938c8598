// What the node tree itself asks of the drawing side, beside each node's own `draw`: starting and ending
// a frame, the clip of a scroll view, the picture and mesh of a grid effect, and the two scene pictures a
// cross-fade blends. The drawing side implements it over its Renderer and render textures and hands it to
// the director (`Director::setDrawing`); the core's tests record it instead.
#pragma once

#include <cstdint>

#include "engine/geometry.h"

namespace engine {

class Renderer;
class GridMesh;

// The two pictures of a transition.
enum class ScenePicture { kOutgoing, kIncoming };

class Canvas {
  public:
    virtual ~Canvas() = default;

    // A frame on the window: it is cleared first and shown after endFrame.
    virtual void beginFrame(Renderer& renderer) = 0;
    virtual void endFrame(Renderer& renderer) = 0;

    // Clips what is drawn until the matching popClip to `rect` in window points, cut to the clip
    // around it.
    virtual void pushClip(Renderer& renderer, const Rect& rect) = 0;
    virtual void popClip(Renderer& renderer) = 0;

    // What is drawn between the two goes into a window-sized picture, which endGrid then draws through
    // the mesh's vertices (GridMesh describes the camera).
    virtual void beginGrid(Renderer& renderer, const GridMesh& mesh) = 0;
    virtual void endGrid(Renderer& renderer, const GridMesh& mesh) = 0;

    // What is drawn between the two goes into the window-sized picture `which`, which keeps it until
    // it is drawn again.
    virtual void beginPicture(Renderer& renderer, ScenePicture which) = 0;
    virtual void endPicture(Renderer& renderer, ScenePicture which) = 0;
    // Draws the picture over the window at `opacity` (0..255).
    virtual void drawPicture(Renderer& renderer, ScenePicture which, std::uint8_t opacity) = 0;

    // Covers the window with a colour, blended by its alpha (the fade of a transition).
    virtual void fillWindow(Renderer& renderer, Color4 colour) = 0;
};

}  // namespace engine
