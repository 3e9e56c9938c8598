// Counts the program's calls of operator new while an AllocationCount lives, for the tests and benchmarks
// that show a piece of work allocates nothing. Linking it replaces the program's operator new.
#pragma once

#include <cstddef>

namespace support {

class AllocationCount {
  public:
    AllocationCount();
    ~AllocationCount();
    std::size_t count() const;
};

}  // namespace support
