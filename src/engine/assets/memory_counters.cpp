#include "engine/assets/memory_counters.h"

#include <utility>

namespace Vellum {
namespace {

int64_t chargedBytes = 0;
std::function<int64_t()> scriptHeapSource;

}  // namespace

int64_t MemoryCounters::GetTotalReserved() {
    return chargedBytes + GetScriptHeapSize();
}

int64_t MemoryCounters::GetScriptHeapSize() {
    return scriptHeapSource ? scriptHeapSource() : 0;
}

void MemoryCounters::SetScriptHeapSource(std::function<int64_t()> source) {
    scriptHeapSource = std::move(source);
}

void MemoryCharge::Set(size_t bytes) {
    chargedBytes += static_cast<int64_t>(bytes) - static_cast<int64_t>(size);
    size = bytes;
}

}  // namespace Vellum
