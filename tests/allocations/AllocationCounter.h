#pragma once

#include <cstdint>

namespace testing_support {

// Counts the heap allocations made by this program while counting is on; the test program that
// links this file has its global operator new replaced for that.
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::uint64_t count() const;
    void Pause();
    void Resume();
};

}  // namespace testing_support
