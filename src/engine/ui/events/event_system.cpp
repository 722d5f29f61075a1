/*
 * Gathers what lies under a pointer from the registered raycasters, orders the hits from front to
 * back, and keeps the enabled event systems and the selection. The static methods work on one
 * shared state, so a switch set through them holds for whichever system is current. A query
 * through RaycastAll checks the stops first, then lets the active raycasters append their hits,
 * then sorts them. UpdateCurrent drives a frame: it advances the count that times the swipes
 * before the current system's module runs, since that module raycasts. Stop empties the shared
 * state, registrations included.
 */
#include "engine/ui/events/event_system.h"

#include <algorithm>

#include "base/log.h"
#include "base/scope_exit.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/events/input_module.h"

namespace Vellum {
namespace {

constexpr int kNoFinger = -1;
constexpr int kSwipeSlotCount = 5;

// A finger that is swiping, and the update count at which that was noted. A slot is free while its
// finger is kNoFinger.
struct SwipeSlot {
    int fingerId = kNoFinger;
    int64_t sinceUpdate = -1;
};

struct SharedState {
    // Kept in the order of enabling, which is what makes the front one current. The pointers are
    // bare, so a system must be taken out when it is disabled.
    std::vector<EventSystem*> enabledSystems;
    std::vector<IRaycaster*> raycasters;
    bool isRaycastIsStopDebug = false;
    bool isRaycastIsStopOptimize = false;
    bool raycastIsStopInSwipe = false;
    std::array<SwipeSlot, kSwipeSlotCount> swipeSlots;
    int64_t updateCount = 0;
};

SharedState shared;

bool IsStoppedBySwipe(int fingerId) {
    // A finger noted at update 10 still hits at update 11, where the difference is 1, and is
    // stopped from update 12 on. The test for kNoFinger keeps a pointer without a finger from
    // matching the free slots.
    return shared.isRaycastIsStopOptimize && shared.raycastIsStopInSwipe && fingerId != kNoFinger &&
           std::ranges::any_of(shared.swipeSlots, [&](const SwipeSlot& slot) {
               return slot.fingerId == fingerId && shared.updateCount - slot.sinceUpdate > 1;
           });
}

/// Greater means that the first is in front.
std::partial_ordering CompareRaycasters(const RaycastResult& a, const RaycastResult& b) {
    // The cameras decide only when both hits have one and their depths differ. With depths 2 and 1
    // the first hit is in front, and the priorities of the raycasters are not looked at.
    if (a.eventCamera && b.eventCamera && a.eventCamera->depth != b.eventCamera->depth) {
        return a.eventCamera->depth <=> b.eventCamera->depth;
    }
    return std::pair(a.module->GetSortOrderPriority(), a.module->GetRenderOrderPriority()) <=>
           std::pair(b.module->GetSortOrderPriority(), b.module->GetRenderOrderPriority());
}

// Goes from the coarsest criterion to the finest: raycaster, sorting layer and order, depth,
// distance, index. For the first ones the greater value is in front, for distance and index the
// smaller. A hit on layer 1 with order 0 thus beats one on layer 0 with order 5.
bool IsInFront(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        if (const std::partial_ordering order = CompareRaycasters(a, b); order != 0) {
            return order > 0;
        }
    }
    if (const auto order = std::tie(a.sortingLayer, a.sortingOrder) <=> std::tie(b.sortingLayer, b.sortingOrder);
        order != 0) {
        return order > 0;
    }
    // Depths are compared only under the same root raycaster; between different roots the distance
    // decides instead.
    if (a.depth != b.depth && a.module->GetRootRaycaster() == b.module->GetRootRaycaster()) {
        return a.depth > b.depth;
    }
    return std::tie(a.distance, a.index) < std::tie(b.distance, b.index);
}

/// Some criteria apply to some pairs only, so the order is not transitive, and the library's sorts may not be given it.
void SortHits(std::vector<RaycastResult>& hits) {
    // An insertion sort over neighbours. Its loops are bounded by the indices, so it ends whatever
    // IsInFront answers, and hits that tie stay in the order in which they were collected.
    for (size_t count = 1; count < hits.size(); ++count) {
        for (size_t place = count; place > 0 && IsInFront(hits[place], hits[place - 1]); --place) {
            std::swap(hits[place], hits[place - 1]);
        }
    }
}

void CollectHits(IRaycaster& raycaster, const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    // Hits before this position belong to earlier raycasters and must keep their module and
    // camera. The span is made after the raycast, because appending may move the vector's storage.
    const size_t first = results.size();
    raycaster.Raycast(pointer, results);
    for (RaycastResult& hit : std::span(results).subspan(first)) {
        hit.module = &raycaster;
        hit.eventCamera = raycaster.GetEventCamera();
    }
}

}  // namespace

Handle<EventSystem> EventSystem::GetCurrent() {
    return shared.enabledSystems.empty() ? nullptr : shared.enabledSystems.front();
}

void EventSystem::AddRaycaster(IRaycaster& raycaster) {
    if (std::ranges::count(shared.raycasters, &raycaster) == 0) {
        shared.raycasters.push_back(&raycaster);
    }
}

void EventSystem::RemoveRaycaster(IRaycaster& raycaster) {
    std::erase(shared.raycasters, &raycaster);
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results,
                             bool isForceRaycast) {
    results.clear();
    if (shared.isRaycastIsStopDebug || (!isForceRaycast && IsStoppedBySwipe(pointer.fingerId))) {
        return;
    }
    // Goes by index and reads the size anew at each step, so a raycaster added during a raycast
    // does not invalidate the loop.
    for (size_t index = 0; index < shared.raycasters.size(); ++index) {
        if (IRaycaster& raycaster = *shared.raycasters[index]; raycaster.IsActiveAndEnabled()) {
            CollectHits(raycaster, pointer, results);
        }
    }
    SortHits(results);
}

bool EventSystem::IsRaycastHitAny(Vector2 screenPoint) {
    PointerEventData pointer;
    pointer.position = screenPoint;
    std::vector<RaycastResult> hits;
    RaycastAll(pointer, hits, true);
    return !hits.empty();
}

void EventSystem::SetIsUseRaycastStopDebug(bool value) {
    shared.isRaycastIsStopDebug = value;
}

bool EventSystem::IsRaycastStopDebug() {
    return shared.isRaycastIsStopDebug;
}

void EventSystem::SetIsUseRaycastStopOptimize(bool value) {
    shared.isRaycastIsStopOptimize = value;
}

void EventSystem::UseRaycastStopInSwipe(int fingerId) {
    shared.raycastIsStopInSwipe = true;
    const auto slot = std::ranges::find_if(shared.swipeSlots, [&](const SwipeSlot& candidate) {
        return candidate.fingerId == fingerId || candidate.fingerId == kNoFinger;
    });
    // With all slots held by other fingers nothing is stored, and the new finger goes on hitting.
    if (slot != shared.swipeSlots.end()) {
        *slot = {fingerId, shared.updateCount};
    }
}

void EventSystem::UnUseRaycastStopInSwipe(int fingerId) {
    shared.raycastIsStopInSwipe = false;
    const auto slot = std::ranges::find(shared.swipeSlots, fingerId, &SwipeSlot::fingerId);
    if (slot != shared.swipeSlots.end()) {
        *slot = {};
    }
}

void EventSystem::ClearAllRaycastStopInSwipe() {
    shared.swipeSlots.fill({});
}

void EventSystem::UpdateCurrent() {
    const Handle<EventSystem> current = GetCurrent();
    if (!current) {
        return;
    }
    // Advances even when the system has no enabled module, but not when there is no enabled
    // system.
    ++shared.updateCount;
    if (const Handle<StandaloneInputModule> module = current->GetCurrentInputModule()) {
        module->Process(*current);
    }
}

void EventSystem::Stop() {
    shared = {};
}

void EventSystem::SetSelectedGameObject(const Handle<GameObject>& value) {
    if (isSelecting) {
        Log::Error("\"{0}\" cannot be selected while the selection is changing", value ? value->GetName() : "");
        return;
    }
    if (value.Get() == selected.Get()) {
        return;
    }
    isSelecting = true;
    // Clears the flag on every way out, so an exception cannot leave the selection locked.
    const ScopeExit done([this] { isSelecting = false; });
    // The argument is a reference, and a deselect handler may change the variable behind it. The
    // copy holds the object that was asked for.
    const Handle<GameObject> next = value;
    BaseEventData data;
    // The old object is told while it is still the selected one. Nested calls are refused
    // meanwhile, so the handle passed here stays the same throughout the delivery.
    ExecuteEvents::Execute(selected, EventTriggerType::Deselect, data);
    selected = next;
    ExecuteEvents::Execute(selected, EventTriggerType::Select, data);
}

Handle<StandaloneInputModule> EventSystem::GetCurrentInputModule() const {
    const Handle<StandaloneInputModule> module = GetGameObject()->GetComponent<StandaloneInputModule>();
    return module && module->IsActiveAndEnabled() ? module : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Handle<StandaloneInputModule> module = GetCurrentInputModule();
    return module && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::OnEnable() {
    shared.enabledSystems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(shared.enabledSystems, this);
}

void EventSystem::Fields(FieldArchive& archive) {
    // Only the settings are archived; the selection is state of the running system.
    archive.Value("pixelDragThreshold", pixelDragThreshold);
    archive.Value("sendNavigationEvents", sendNavigationEvents);
}

}  // namespace Vellum
