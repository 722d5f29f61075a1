#pragma once

#include <cstddef>

namespace Base {

/// How often this thread has called `new`. The source file replaces the global operator, so it is in no library:
/// a test program that wants the count lists it among its own sources.
size_t GetAllocationCount();

/// The most bytes that this thread has held from `new` at one time since it last called ResetPeakHeldBytes, beyond
/// what it held then. A block that another thread frees is not counted back, so a test measures its own thread.
size_t GetPeakHeldBytes();
void ResetPeakHeldBytes();

/// While it lives, `new` on this thread refuses every block larger than the limit, as a system out of memory does.
class AllocationLimit {
public:
    explicit AllocationLimit(size_t limit);
    ~AllocationLimit();

    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    size_t earlierLimit;
};

}  // namespace Base
