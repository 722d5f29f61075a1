#include "engine/scene/change_stamps.h"

#include <vector>

namespace Vellum {

void ChangeStamps::Grow(uint32_t slot) {
    // Never destroyed: objects in statics may still change while the process exits.
    static std::vector<uint32_t>& table = *new std::vector<uint32_t>();
    table.resize(slot + 1);
    stamps = table.data();
    count = table.size();
}

}  // namespace Vellum
