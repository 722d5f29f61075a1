#include "engine/scene/change_stamps.h"

#include <algorithm>
#include <vector>

namespace Vellum {
namespace {

std::vector<uint32_t>& GetTable() {
    // Never destroyed: objects in statics may still change while the process exits.
    static std::vector<uint32_t>& table = *new std::vector<uint32_t>();
    return table;
}

}  // namespace

void ChangeStamps::Raise(uint32_t slot) {
    std::vector<uint32_t>& table = GetTable();
    if (slot >= table.size()) {
        table.resize(slot + 1);
    }
    // Skips zero when it wraps.
    table[slot] = std::max(table[slot] + 1, 1u);
}

std::span<const uint32_t> ChangeStamps::GetAll() {
    return GetTable();
}

}  // namespace Vellum
