#include "engine/platform/device_info.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "base/strings.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' runtime offers this; the compiler ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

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

int64_t DeviceInfo::GetUsedHeapSize() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // A sanitizer brings an allocator of its own, and the C library's then counts nothing.
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // Blocks in use, both from the heap and mapped on their own, as the allocator counts them.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

}  // namespace Vellum
