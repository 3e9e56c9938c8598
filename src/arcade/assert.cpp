/*
 * Passes a failed check to the one installed observer, if there is any, and hands the condition
 * back.
 */
#include "arcade/assert.h"

#include <utility>

namespace arcade {
namespace {
AssertObserver g_observer;
}

bool AssertLog(bool failed, std::string_view location, std::string_view message) {
    if (failed && g_observer) g_observer(location, message);
    return failed;
}

void SetAssertObserver(AssertObserver observer) { g_observer = std::move(observer); }

}  // namespace arcade
