// What the arcade runtime needs from the floors above it. The game logic defines these; a test of
// arcade/ links its own.
#pragma once

#include <cstdint>

namespace arcade {

struct BgLayer;

// A script function's argument: the long after the function number when a script calls it, or the
// calling layer's record when a tile-map layer runs it as a plug-in.
struct ScriptArgument {
    std::int32_t value = 0;
    BgLayer* layer = nullptr;
};

using ScriptFunction = void (*)(ScriptArgument argument);

// Entry n of the script function table (FncTbl); numbers above 49 are reported and give DummyFunc's
// equivalent, a function that does nothing.
ScriptFunction GetFunctionProcess(int n);

}  // namespace arcade
