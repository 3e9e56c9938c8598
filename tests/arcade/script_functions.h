// The script function table of the arcade test program: GetFunctionProcess hands out what a test puts
// here, so that a test can see which plug-ins a layer calls and with what.
#pragma once

#include <array>

#include "arcade/upcalls.h"

namespace arcade::testing {

inline constexpr int kScriptFunctions = 50;

// Null entries give a function that does nothing. Tests that fill entries clear them again.
extern std::array<ScriptFunction, kScriptFunctions> g_scriptFunctions;

}  // namespace arcade::testing
