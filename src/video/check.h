// Preconditions of the renderer and its bitmaps. A failed one is a programming error: the program stops
// and names the condition.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace video {

[[noreturn]] inline void StopOnFailedCondition(const char* condition) {
    std::fprintf(stderr, "%s\n", condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace video

// The condition's own text is the message, so that it reads as written at the call.
#define VIDEO_REQUIRE(condition) ((condition) ? void() : ::video::StopOnFailedCondition(#condition))
