/*
 * Replaces the global new and delete so that tests can count allocations, measure peak memory and
 * make large requests fail. The figures are kept per thread, so other threads don't disturb a
 * measurement.
 */
#include "tests/support/allocation_counter.h"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

thread_local size_t allocationCount = 0;

// Signed, because a thread may free what another allocated.
thread_local int64_t heldBytes = 0;
thread_local int64_t peakHeldBytes = 0;
thread_local int64_t heldBytesAtReset = 0;

thread_local size_t maxBlockBytes = SIZE_MAX;

// Delete gets only the pointer, so both sides ask the allocator for the block's real size and the
// sums match.
int64_t SizeOf(void* memory) {
    return static_cast<int64_t>(malloc_usable_size(memory));
}

}  // namespace

size_t Base::GetAllocationCount() {
    return allocationCount;
}

size_t Base::GetPeakHeldBytes() {
    return static_cast<size_t>(std::max<int64_t>(peakHeldBytes - heldBytesAtReset, 0));
}

// With 100 bytes held at the reset and 150 at the highest point, the peak reads 50.
void Base::ResetPeakHeldBytes() {
    heldBytesAtReset = heldBytes;
    peakHeldBytes = heldBytes;
}

// Keeps the earlier limit for the destructor to restore, so limits can be nested.
Base::AllocationLimit::AllocationLimit(size_t limit) : earlierLimit(std::exchange(maxBlockBytes, limit)) {}

Base::AllocationLimit::~AllocationLimit() {
    maxBlockBytes = earlierLimit;
}

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    // Requests that the limit refuses are counted too.
    ++allocationCount;
    if (size > maxBlockBytes) {
        return nullptr;
    }
    // malloc(0) may return null, which would look like a failure.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory) {
        heldBytes += SizeOf(memory);
        peakHeldBytes = std::max(peakHeldBytes, heldBytes);
    }
    return memory;
}

void* operator new(size_t size) {
    if (void* memory = operator new(size, std::nothrow)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    if (memory) {
        heldBytes -= SizeOf(memory);
    }
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    operator delete(memory);
}
