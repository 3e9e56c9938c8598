// The upcalls of the arcade runtime, defined for its test program.
#include "arcade/upcalls.h"

#include "arcade/script_functions.h"

namespace arcade {
namespace testing {
std::array<ScriptFunction, kScriptFunctions> g_scriptFunctions{};
}  // namespace testing

namespace {
void Nothing(ScriptArgument) {}
}  // namespace

ScriptFunction GetFunctionProcess(int n) {
    if (n < 0 || n >= testing::kScriptFunctions) return Nothing;
    const ScriptFunction fn = testing::g_scriptFunctions[static_cast<std::size_t>(n)];
    return fn != nullptr ? fn : Nothing;
}

}  // namespace arcade
