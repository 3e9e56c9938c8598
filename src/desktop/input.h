// The window's input as the phone's: the mouse is the first finger, a touch screen gives all its fingers,
// X and Z hold a second finger on the bomb and charge buttons (where the application says they are),
// Escape is the back key, and losing the focus is going to the background, except in a multiplayer room
// so that two windows can play side by side. Window points become logical points through the letterbox;
// a finger that goes down on a bar is ignored, and one that slides onto a bar stays at the frame's edge.
#pragma once

#include <SDL2/SDL.h>

#include "desktop/fingers.h"
#include "desktop/window.h"

namespace desktop {

class WindowInput {
  public:
    explicit WindowInput(Window& window) : m_window(window) {}

    // Hands one window event to the application; false when it asks to close the window.
    bool handle(const SDL_Event& event);
    // Cancels every finger down (the window lost its focus, or closes).
    void cancelFingers();
    bool paused() const { return m_paused; }

  private:
    void press(FingerKey key, engine::Vec2 windowPoint);
    void drag(FingerKey key, engine::Vec2 windowPoint);
    void lift(FingerKey key, engine::Vec2 windowPoint);
    void pressKeyFinger(SDL_Keycode key);
    void liftKeyFinger(SDL_Keycode key);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    engine::Vec2 touchPoint(const SDL_TouchFingerEvent& event) const;

    Window& m_window;
    FingerTable m_fingers;
    bool m_paused = false;
};

}  // namespace desktop
