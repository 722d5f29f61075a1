/*
 * Collects the components that need a rebuild and works through them once a frame in
 * PerformUpdate. Each round empties the layout queue, rebuilds from the top of the hierarchy down,
 * and then does the same for graphics, so graphics dirtied by a layout are rebuilt in the same
 * round. Rounds repeat while rebuilds add new requests, up to a limit.
 */
#include "engine/ui/widgets/canvas_update_registry.h"

#include <algorithm>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

/// A rebuild may dirty other elements, as when a label overflows the font's texture. Elements that never settle get
/// this many turns in a frame, and go on in the next.
constexpr int kMaxRounds = 8;

using Elements = std::vector<Handle<Component>>;

struct Registry {
    OrderedSet<Handle<Component>> layoutQueue;
    OrderedSet<Handle<Component>> graphicQueue;
    bool isUseRGUI = false;
    ForceUpdateFlag forceUpdateFlag = ForceUpdateFlag::None;
};

Registry registry;

// Empties the queue before any rebuild runs. Requests made meanwhile then go into the cleared
// queue for a later round, and do not disturb the list being walked.
Elements TakeLiving(OrderedSet<Handle<Component>>& queue) {
    Elements elements;
    for (const Handle<Component>& element : queue) {
        if (element) {
            elements.push_back(element);
        }
    }
    queue.Clear();
    return elements;
}

// The depth in the hierarchy, with 0 for a root. Sorting by it puts a parent before its children.
int CountAncestors(const Handle<Component>& element) {
    int count = 0;
    for (Handle<Transform> node = element->GetTransform()->GetParent(); node; node = node->GetParent()) {
        ++count;
    }
    return count;
}

void Rebuild(const Elements& elements, void (ICanvasElement::*rebuild)()) {
    for (const Handle<Component>& component : elements) {
        // The cast gives null for a null pointer or a component that is no ICanvasElement, and
        // such entries are skipped.
        if (auto* element = dynamic_cast<ICanvasElement*>(component.Get())) {
            GuardedCall([&] { (element->*rebuild)(); }, component.Get());
        }
    }
}

}  // namespace

Event<const Handle<RectTransform>&> CanvasUpdateRegistry::layoutDirtied;

void CanvasUpdateRegistry::RegisterForLayoutRebuild(const Handle<Component>& element) {
    registry.layoutQueue.Add(element);
}

void CanvasUpdateRegistry::RegisterForGraphicRebuild(const Handle<Component>& element) {
    registry.graphicQueue.Add(element);
}

void CanvasUpdateRegistry::Unregister(const Handle<Component>& element) {
    registry.layoutQueue.Remove(element);
    registry.graphicQueue.Remove(element);
}

void CanvasUpdateRegistry::SetIsUseRGUI(bool value) {
    registry.isUseRGUI = value;
}

void CanvasUpdateRegistry::SetForceUpdateFlagInRGUI(bool value, ForceUpdateFlag flag) {
    // Each flag is a bit of its own, so several users can hold updates open: with ProfileWindow
    // and ShowFPS set (5), clearing the first leaves 4 and rebuilds go on.
    SetFlags(registry.forceUpdateFlag, flag, value);
}

void CanvasUpdateRegistry::PerformUpdate() {
    // Returns with both queues intact, so the requests are met once updates resume.
    if (registry.isUseRGUI && registry.forceUpdateFlag == ForceUpdateFlag::None) {
        return;
    }
    for (int round = 0; round < kMaxRounds; ++round) {
        Elements layouts = TakeLiving(registry.layoutQueue);
        // Being stable, the sort keeps elements of equal depth in the order of the queue.
        std::ranges::stable_sort(layouts, {}, CountAncestors);
        Rebuild(layouts, &ICanvasElement::RebuildLayout);
        Rebuild(TakeLiving(registry.graphicQueue), &ICanvasElement::RebuildGraphic);
        if (registry.layoutQueue.empty() && registry.graphicQueue.empty()) {
            break;
        }
    }
}

void CanvasUpdateRegistry::Stop() {
    registry = {};
    layoutDirtied.Clear();
}

}  // namespace Vellum
