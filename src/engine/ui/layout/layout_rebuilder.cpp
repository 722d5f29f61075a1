/*
 * Finds which rectangle has to be laid out again after a change, and lays it out. Changes reach
 * MarkLayoutForRebuild, which climbs through the groups above and registers one controller of the
 * topmost; that controller's RebuildLayout then runs ForceRebuildLayoutImmediate. The width pass
 * ends for the whole subtree before the height pass starts, so a height may depend on a width.
 * Both entry points share rebuildingRoot, by which a running rebuild ignores the requests it
 * causes itself.
 */
#include "engine/ui/layout/layout_rebuilder.h"

#include "base/scope_exit.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/graphic.h"

namespace Vellum {
namespace {

/// The root of the rebuild that is under way, which need not hear of the changes that it makes itself.
const RectTransform* rebuildingRoot = nullptr;

// The cast goes through Behaviour first, since T may be an interface such as ILayoutElement that
// knows nothing of being enabled. A null component gives null.
template <class T>
T* AsEnabled(Component* component) {
    const auto* behaviour = dynamic_cast<Behaviour*>(component);
    return behaviour && behaviour->IsActiveAndEnabled() ? dynamic_cast<T*>(component) : nullptr;
}

/// By index, since a visit may add components.
template <class T, class Visit>
void ForEachEnabled(const Transform& transform, Visit visit) {
    const GameObject& object = transform.GetOwner();
    for (size_t index = 0; index < object.GetComponentList().size(); ++index) {
        if (T* found = AsEnabled<T>(object.GetComponentList()[index])) {
            visit(*found);
        }
    }
}

// A disabled group does not count, so it neither passes layout down nor extends the chain in
// MarkLayoutForRebuild.
bool HasGroup(const Transform& transform) {
    bool isFound = false;
    ForEachEnabled<LayoutController>(transform, [&](auto& controller) { isFound |= controller.ArrangesChildren(); });
    return isFound;
}

// Children come first, so that a group can add up sizes that are already computed for this axis.
// Without a group the children have no say in this object's size and are not visited.
void CalcFromLeaves(const Transform& transform, int axis) {
    if (HasGroup(transform)) {
        for (const Handle<Transform>& child : transform.GetChildren()) {
            // A child with a plain transform is left out together with all that is beneath it.
            if (child.As<RectTransform>()) {
                CalcFromLeaves(*child, axis);
            }
        }
    }
    ForEachEnabled<ILayoutElement>(transform, [axis](ILayoutElement& element) { element.CalcLayoutInput(axis); });
}

void SetFromRoot(const Transform& transform, int axis) {
    // An object takes its own size before it shares that out.
    for (const bool arrangesChildren : {false, true}) {
        ForEachEnabled<LayoutController>(transform, [&](LayoutController& controller) {
            if (controller.ArrangesChildren() == arrangesChildren) {
                controller.SetLayout(axis);
            }
        });
    }
    if (!HasGroup(transform)) {
        return;
    }
    // This must follow the controllers' SetLayout above, because the children fit themselves into
    // the sizes they were just given.
    for (const Handle<Transform>& child : transform.GetChildren()) {
        if (child.As<RectTransform>()) {
            SetFromRoot(*child, axis);
        }
    }
}

}  // namespace

void LayoutController::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutController::RebuildLayout() {
    LayoutRebuilder::ForceRebuildLayoutImmediate(GetRectTransform());
}

void LayoutController::OnEnable() {
    SetDirty();
}

void LayoutController::OnDisable() {
    CanvasUpdateRegistry::Unregister(this);
    SetDirty();
}

void LayoutController::OnTransformParentChanged() {
    SetDirty();
}

void LayoutController::OnRectTransformDimensionsChange() {
    SetDirty();
}

Handle<RectTransform> LayoutController::GetRectTransform() const {
    return GetGameObject()->GetRectTransform();
}

// With group A over group B over a label, a change to the label marks A. A parent without a group
// ends the climb, even if there are more groups further up.
void LayoutRebuilder::MarkLayoutForRebuild(const Handle<RectTransform>& rect) {
    if (!rect) {
        return;
    }
    const RectTransform* root = rect.Get();
    for (Handle<RectTransform> above = rect->GetParent().As<RectTransform>(); above && HasGroup(*above);
         above = above->GetParent().As<RectTransform>()) {
        root = above.Get();
    }
    // Setting sizes in a rebuild calls OnRectTransformDimensionsChange, which leads back here.
    // Without this test each rebuild would queue the next.
    if (root == rebuildingRoot) {
        return;
    }
    // One enabled controller is enough, as its rebuild covers the whole object. If the root has
    // none, the request is dropped.
    for (Component* component : root->GetOwner().GetComponentList()) {
        if (AsEnabled<LayoutController>(component)) {
            CanvasUpdateRegistry::RegisterForLayoutRebuild(component);
            return;
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(const Handle<RectTransform>& rect) {
    if (!rect) {
        return;
    }
    // The former root comes back on every way out, so a rebuild nested in another does not end the
    // outer one's protection.
    const ScopeExit restore([outer = std::exchange(rebuildingRoot, rect.Get())] { rebuildingRoot = outer; });
    for (const int axis : {0, 1}) {
        CalcFromLeaves(*rect, axis);
        SetFromRoot(*rect, axis);
    }
}

LayoutElementSize LayoutRebuilder::Measure(const RectTransform& rect, int axis) {
    LayoutSizeCombiner sizes;
    // A graphic asks for a preferred size only, and at priority 0, the same as a layout element
    // that does not override its priority.
    ForEachEnabled<Graphic>(rect, [&](const Graphic& graphic) {
        sizes.Add({.preferredSize = axis == 0 ? graphic.GetPreferredWidth() : graphic.GetPreferredHeight()}, 0);
    });
    ForEachEnabled<ILayoutElement>(rect, [&](const ILayoutElement& element) {
        sizes.Add(element.GetLayoutElementSize(axis), element.GetLayoutPriority());
    });
    return sizes.GetResult();
}

}  // namespace Vellum
