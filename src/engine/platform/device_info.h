#pragma once

#include <cstdint>
#include <string>

#include "base/prelude.h"

namespace Vellum {

/// Facts about the machine, for reports and queries. They are read once.
struct DeviceInfo {
    std::string model;
    std::string operatingSystem;
    std::string processorType;
    int memoryMegabytes = 0;

    static const DeviceInfo& Get();

    /// The bytes that the process's allocator has handed out and not yet taken back, read afresh at each call.
    static int64_t GetUsedHeapSize();
};

}  // namespace Vellum
