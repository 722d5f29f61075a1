#pragma once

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
};

}  // namespace Vellum
