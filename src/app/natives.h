// The library's native entry points as plain functions: the one door through which a host drives the
// application. The exported JNI functions and the desktop host call them alike, on the GL thread with the
// GL context current. Touch points are points of the frame given to nativeInit, origin at the bottom left.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include "app/application.h"
#include "engine/renderer.h"
#include "engine/touch.h"

namespace app {

using ApplicationFactory = std::function<std::unique_ptr<Application>()>;

// The factory the first nativeInit creates the application with; none leaves the engine running with no
// scene.
void InstallApplication(ApplicationFactory factory);
// The application object, null before the first nativeInit or without a factory.
Application* TheApplication();

// Called each time the GL surface is made, with its size in pixels (which are the frame's points). The
// first call sets the frame size, sets up drawing, starts the director and creates and launches the
// application. A later call (the context was lost and made again) restores shaders, textures and the
// renderer's GL state and posts "event_come_to_foreground"; the running scene goes on.
void nativeInit(int width, int height);
// One frame: the director's step with the seconds since the frame before (0 for the first frame and
// the first after the director was stopped).
void nativeRender();

void nativeTouchesBegin(int id, float x, float y);
void nativeTouchesMove(std::span<const engine::TouchPoint> points);
void nativeTouchesEnd(int id, float x, float y);
void nativeTouchesCancel(std::span<const engine::TouchPoint> points);
void nativeBackKey();

// The application goes to the background, and comes back.
void nativeOnPause();
void nativeOnResume();

// Where the frame shows in the framebuffer's pixels (the desktop letterboxes it); until it is set, the
// whole frame size from nativeInit.
void SetFrameViewport(const engine::PixelRect& viewport);

// Ends the running scene and the application and drops the drawing, so that the next nativeInit starts
// afresh (a host that closes, and tests). The GL context must still be current.
void ShutDown();

}  // namespace app
