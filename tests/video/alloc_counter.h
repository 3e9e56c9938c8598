// Counts the program's calls of operator new, for tests that a piece of work allocates nothing.
#pragma once

#include <cstddef>

namespace video::test {

class AllocationCount {
  public:
    AllocationCount();
    ~AllocationCount();
    std::size_t count() const;
};

}  // namespace video::test
