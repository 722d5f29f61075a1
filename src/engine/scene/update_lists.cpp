#include "engine/scene/update_lists.h"

#include <bit>
#include <utility>
#include <vector>

#include "engine/scene/guarded_call.h"

namespace Vellum {

struct UpdateLists::Members {
    std::vector<Behaviour*> behaviours;  // Null where one has left.
    /// The members that have not left, so that a list of gaps counts as empty.
    int memberCount = 0;
    bool hasGaps = false;
};

namespace {

/// While a list is being called, the places of its members must stay where they are.
int callingDepth = 0;

}  // namespace

constinit UpdateLists::Members UpdateLists::lists[Behaviour::kListCount];

UpdateLists::Members& UpdateLists::MembersOf(Behaviour::List list) {
    return lists[list];
}

void UpdateLists::Add(Behaviour& behaviour, Behaviour::List list) {
    const bool isUnused = (behaviour.unusedLists & (1 << list)) != 0;
    if (isUnused || behaviour.listPlaces[list] != Behaviour::kNotListed) {
        return;
    }
    Members& members = MembersOf(list);
    // Between two frames many behaviours may come and go, and their gaps would make the list grow without end.
    if (members.hasGaps && members.behaviours.size() == members.behaviours.capacity() && callingDepth == 0) {
        Compact(list);
    }
    behaviour.listPlaces[list] = static_cast<int32_t>(members.behaviours.size());
    behaviour.listedLists |= 1 << list;
    members.behaviours.push_back(&behaviour);
    ++members.memberCount;
}

void UpdateLists::Remove(Behaviour& behaviour, Behaviour::List list) {
    const int32_t place = std::exchange(behaviour.listPlaces[list], Behaviour::kNotListed);
    if (place != Behaviour::kNotListed) {
        behaviour.listedLists &= ~(1 << list);
        Members& members = MembersOf(list);
        members.behaviours[place] = nullptr;
        members.hasGaps = true;
        --members.memberCount;
    }
}

void UpdateLists::Enter(Behaviour& behaviour) {
    if (behaviour.stage != Behaviour::Stage::Started) {
        Add(behaviour, Behaviour::kStartList);
        return;
    }
    // Most behaviours have no update of their own, and have left these lists for good after their first frame.
    constexpr uint8_t kFrameLists = 1 << Behaviour::kFixedUpdateList | 1 << Behaviour::kUpdateList |
                                    1 << Behaviour::kLateUpdateList | 1 << Behaviour::kGUIList;
    if ((behaviour.unusedLists & kFrameLists) == kFrameLists) {
        return;
    }
    Add(behaviour, Behaviour::kFixedUpdateList);
    Add(behaviour, Behaviour::kUpdateList);
    Add(behaviour, Behaviour::kLateUpdateList);
    Add(behaviour, Behaviour::kGUIList);
}

void UpdateLists::Leave(Behaviour& behaviour) {
    // Most behaviours that are switched off are on no list, having no Update of their own; the others visit only
    // theirs.
    for (unsigned listed = behaviour.listedLists; listed != 0; listed &= listed - 1) {
        Remove(behaviour, Behaviour::List(std::countr_zero(listed)));
    }
}

void UpdateLists::LeaveForGood(Behaviour& behaviour, Behaviour::List list) {
    behaviour.unusedLists |= 1 << list;
    Remove(behaviour, list);
}

void UpdateLists::RunStarts() {
    // Behaviours that a Start brings to life join the end of the list, and so start in this same pass.
    std::vector<Behaviour*>& waiting = MembersOf(Behaviour::kStartList).behaviours;
    ++callingDepth;
    for (size_t place = 0; place < waiting.size(); ++place) {
        if (Behaviour* behaviour = waiting[place]) {
            Remove(*behaviour, Behaviour::kStartList);
            behaviour->stage = Behaviour::Stage::Started;
            Enter(*behaviour);
            GuardedCall([behaviour] { behaviour->Start(); }, behaviour);
        }
    }
    --callingDepth;
    waiting.clear();
}

void UpdateLists::RunGUI(void (*afterEach)()) {
    const std::vector<Behaviour*>& behaviours = MembersOf(Behaviour::kGUIList).behaviours;
    const size_t count = behaviours.size();
    ++callingDepth;
    for (size_t place = 0; place < count; ++place) {
        if (Behaviour* behaviour = behaviours[place]) {
            GuardedCall([behaviour] { behaviour->OnGUI(); }, behaviour);
            afterEach();
        }
    }
    --callingDepth;
}

bool UpdateLists::HasGUI() {
    return MembersOf(Behaviour::kGUIList).memberCount > 0;
}

void UpdateLists::Run(Behaviour::List list, void (Behaviour::*callback)()) {
    RunStarts();
    const std::vector<Behaviour*>& behaviours = MembersOf(list).behaviours;
    const size_t count = behaviours.size();
    ++callingDepth;
    for (size_t place = 0; place < count; ++place) {
        if (Behaviour* behaviour = behaviours[place]) {
            GuardedCall([behaviour, callback] { (behaviour->*callback)(); }, behaviour);
        }
    }
    --callingDepth;
}

void UpdateLists::Compact() {
    for (int list = 0; list < Behaviour::kListCount; ++list) {
        Compact(Behaviour::List(list));
    }
}

void UpdateLists::Compact(Behaviour::List list) {
    Members& members = MembersOf(list);
    if (!std::exchange(members.hasGaps, false)) {
        return;
    }
    std::erase(members.behaviours, nullptr);
    int32_t place = 0;
    for (Behaviour* behaviour : members.behaviours) {
        behaviour->listPlaces[list] = place++;
    }
}

}  // namespace Vellum
