#include "engine/platform/device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "base/strings.h"

namespace Vellum {
namespace {

constexpr long kBytesPerMegabyte = 1024 * 1024;

/// What follows the label on the first line that starts with it. The kernel's files report no size, hence the stream.
std::string ReadLabelled(const char* file, std::string_view label, const char* fallback) {
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        if (line.starts_with(label)) {
            return std::string(Trim(std::string_view(line).substr(label.size()), " \t:"));
        }
    }
    return fallback;
}

DeviceInfo ReadDeviceInfo() {
    utsname system{};
    uname(&system);
    return {
        .model = ReadLabelled("/sys/class/dmi/id/product_name", "", "PC"),
        .operatingSystem = std::string(system.sysname) + " " + system.release,
        .processorType = ReadLabelled("/proc/cpuinfo", "model name", system.machine),
        .memoryMegabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / kBytesPerMegabyte),
    };
}

}  // namespace

const DeviceInfo& DeviceInfo::Get() {
    static const DeviceInfo info = ReadDeviceInfo();
    return info;
}

}  // namespace Vellum
