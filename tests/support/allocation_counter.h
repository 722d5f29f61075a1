#pragma once

#include <cstddef>

namespace Base {

/// How often this thread has called `new`. The source file replaces the global operator, so it is in no library:
/// a test program that wants the count lists it among its own sources.
size_t GetAllocationCount();

}  // namespace Base
