// What the driver needs from the game's side: the pilot, a simple player that dodges, collects, bombs
// and accepts continues. It plays only through the controls the driver gives it, as a person would.
#pragma once

#include "engine/geometry.h"

namespace drive {

// The driver's own touches and keys, in window points (origin bottom left).
class Controls {
  public:
    virtual ~Controls() = default;

    virtual engine::Size windowSize() const = 0;
    // False when the finger is down already, or the point is outside the window.
    virtual bool fingerDown(int id, engine::Vec2 point) = 0;
    // False when the finger is not down, or the point is outside the window.
    virtual bool fingerMove(int id, engine::Vec2 point) = 0;
    // False when the finger is not down.
    virtual bool fingerUp(int id) = 0;
    virtual void backKey() = 0;
};

// The `pilot` command switched it on or off.
void PilotSwitched(bool on, Controls& controls);
// Called before each frame while the pilot is on.
void PilotFrame(Controls& controls);

}  // namespace drive
