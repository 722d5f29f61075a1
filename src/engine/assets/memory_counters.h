#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/prelude.h"
#include "base/shared_bytes.h"

namespace Vellum {

/// The memory that we ourselves hold. The size of the process would not do: it includes the graphics driver, and a
/// software renderer alone would look like a shortage. Main thread only.
class MemoryCounters {
public:
    /// Everything that is charged, and the script heap, in bytes.
    static int64_t GetTotalReserved();
    static int64_t GetScriptHeapSize();

    /// Sets who knows the size of the script heap; an empty function when there is no heap.
    static void SetScriptHeapSource(std::function<int64_t()> source);
};

/// Adds a number of bytes to the counters for as long as it lives.
class MemoryCharge {
public:
    /// The charge for storage that several holders keep, such as a bundle's file and the font that shares a part of
    /// it: the first holder's `bytes` are charged, and whoever then asks for the same storage shares that charge, so
    /// that the storage is counted once, for as long as any of them holds it.
    static std::shared_ptr<MemoryCharge> ForStorage(const SharedBytes& part, size_t bytes);

    MemoryCharge() = default;
    MemoryCharge(const MemoryCharge&) = delete;
    MemoryCharge& operator=(const MemoryCharge&) = delete;
    ~MemoryCharge() { Set(0); }

    size_t Get() const { return size; }
    void Set(size_t bytes);

private:
    size_t size = 0;
};

}  // namespace Vellum
