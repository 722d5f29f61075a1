/*
 * Gives each target a slot and takes it back when the target dies. Raising the slot's generation
 * makes the old handles stale without finding them, and a later target can reuse the slot.
 */
#include "base/handle.h"

#include <vector>

#include "base/errors.h"

namespace Base {
namespace {

constinit Detail::HandleSlot emptySlot;

struct SlotTable {
    std::vector<Detail::HandleSlot> slots{emptySlot};
    std::vector<uint32_t> freeSlots;
};

SlotTable& GetTable() {
    // Never destroyed: handles in statics look at their slots while the process exits.
    static SlotTable& table = *new SlotTable;
    return table;
}

uint32_t TakeSlot() {
    SlotTable& table = GetTable();
    if (table.freeSlots.empty()) {
        table.slots.emplace_back();
        // Growth may move the array that handles read through this pointer.
        Detail::handleSlots = table.slots.data();
        return static_cast<uint32_t>(table.slots.size() - 1);
    }
    const uint32_t slot = table.freeSlots.back();
    table.freeSlots.pop_back();
    return slot;
}

}  // namespace

// Lets empty handles be tested before the first target exists.
constinit Detail::HandleSlot* Detail::handleSlots = &emptySlot;

void Detail::ThrowDeadHandle(bool wasEverSet) {
    ThrowContractError(wasEverSet ? "The object has been destroyed" : "An empty handle was followed");
}

HandleTarget::HandleTarget() {
    const uint32_t slotIndex = TakeSlot();
    Detail::HandleSlot& slot = Detail::handleSlots[slotIndex];
    slot.target = this;
    handleId = Detail::HandleId(slotIndex, slot.generation);
}

HandleTarget::~HandleTarget() {
    RetireHandles();
}

void HandleTarget::RetireHandles() {
    // Stops the destructor after an early retirement, which would otherwise free the slot twice
    // and let two targets share it.
    if (!handleId.IsCurrent()) {
        return;
    }
    // With slot 5 going from generation 2 to 3, handles holding 2 no longer match.
    handleId.GetSlot() = {.generation = handleId.GetGeneration() + 1};
    GetTable().freeSlots.push_back(handleId.GetSlotIndex());
}

}  // namespace Base
