#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace Lightfoot {

/// The most memory that the process has held in RAM so far, as the kernel counts it.
inline int64_t GetPeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == "VmHWM:") {
            int64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}

}  // namespace Lightfoot
