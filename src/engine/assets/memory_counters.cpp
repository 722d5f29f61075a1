/*
 * Keeps a running total of charged bytes, which each MemoryCharge moves by its own changes, and
 * adds the script heap's size whenever the total is asked for. Charges for shared storage are
 * found again through a table of weak pointers, which does not prolong their lives.
 */
#include "engine/assets/memory_counters.h"

#include <unordered_map>
#include <utility>

namespace Vellum {
namespace {

int64_t chargedBytes = 0;
std::function<int64_t()> scriptHeapSource;
using StorageCharges = std::unordered_map<const void*, std::weak_ptr<MemoryCharge>>;

/// By what keeps the storage alive. A charge leaves the table as it ends, which may be as the process ends, so the
/// table is never destroyed.
StorageCharges& GetStorageCharges() {
    static auto* const charges = new StorageCharges;
    return *charges;
}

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

std::shared_ptr<MemoryCharge> MemoryCharge::ForStorage(const SharedBytes& part, size_t bytes) {
    StorageCharges& storageCharges = GetStorageCharges();
    const void* storage = part.GetStorage();
    if (const auto found = storageCharges.find(storage); found != storageCharges.end()) {
        if (std::shared_ptr<MemoryCharge> shared = found->second.lock()) {
            return shared;
        }
    }
    // The deleter takes the entry out, so the table does not fill up with ended charges.
    auto charge = std::shared_ptr<MemoryCharge>(new MemoryCharge, [storage](MemoryCharge* ended) {
        GetStorageCharges().erase(storage);
        delete ended;
    });
    charge->Set(bytes);
    // Without storage there is no key to share under, so each such charge counts by itself.
    if (storage) {
        storageCharges[storage] = charge;
    }
    return charge;
}

void MemoryCharge::Set(size_t bytes) {
    // Signed, since a charge may shrink: going from 100 bytes to 40 adds -60.
    chargedBytes += static_cast<int64_t>(bytes) - static_cast<int64_t>(size);
    size = bytes;
}

}  // namespace Vellum
