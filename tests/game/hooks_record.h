// The host hooks of the test program: each records its name in call order, and a test sets what the
// answering ones answer and what any of them does besides (the host's own work, where a test needs it).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game::testhooks {

struct Record {
    std::vector<std::string> calls;  // hook names in call order; DisplayUpdate only counts
    std::vector<int> banks;          // SetSprite's arguments
    std::vector<int> costs;          // CheckCost's arguments
    int frames = 0;                  // DisplayUpdate calls
    int costAnswer = 1;              // CheckCost's answer
    std::function<int()> idolLoop;   // IdolLoop's frame; none answers 0
    std::function<int()> ranking;    // G_Ranking's step; none answers 2 (exit)
    std::function<int()> prize;      // G_Prize's step; none answers 2 (exit)
    // Run after a void hook has been recorded, by hook name (e.g. "GameEnd").
    std::function<void(const std::string&)> after;
};

// The one record of the program.
Record& Hooks();
// Back to a fresh record (calls, counts, answers and actions).
void ResetHooks();
// The calls so far, then clears them.
std::vector<std::string> TakeCalls();

}  // namespace game::testhooks
