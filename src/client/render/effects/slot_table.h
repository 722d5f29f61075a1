#pragma once

#include <vector>

#include "base/numbers.h"

namespace Lightfoot {

/// Values under lasting numbers, for a walk that goes on from frame to frame. It never shrinks, the slot that was
/// freed last is reused first, and a free slot holds a default value.
template <class Value>
class SlotTable {
public:
    int GetCount() const { return CountOf(values); }
    bool HasSlot(int slot) const { return IsIndexOf(slot, values); }
    Value& operator[](int slot) { return values[slot]; }

    int Add(const Value& value) {
        if (freeSlotIndices.empty()) {
            values.push_back(value);
            return GetCount() - 1;
        }
        const int slot = freeSlotIndices.back();
        freeSlotIndices.pop_back();
        values[slot] = value;
        return slot;
    }

    /// The slot must be in use.
    void Free(int slot) {
        values[slot] = Value();
        freeSlotIndices.push_back(slot);
    }

private:
    std::vector<Value> values;
    std::vector<int> freeSlotIndices;
};

}  // namespace Lightfoot
