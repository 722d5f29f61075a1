/*
 * Ties the layout arithmetic to components in the scene. A group lists its children and works out
 * its totals in CalcLayoutInput, then arranges the same list in SetLayout, so the first must run
 * before the second. Changes to a group's children or to a layout element's sizes don't move
 * anything at once; they mark the layout for a rebuild.
 */
#include "engine/ui/layout/layout_groups.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Vellum {

void Fields(FieldArchive& archive, RectOffset& offset) {
    archive.Value("left", offset.left);
    archive.Value("right", offset.right);
    archive.Value("top", offset.top);
    archive.Value("bottom", offset.bottom);
}

// Renews the list on either axis, because measuring and placing reach the children by their index
// in it. LateUpdate compares against this list as well.
void LayoutGroup::CalcLayoutInput(int /*axis*/) {
    ListChildren(childRects);
}

LayoutElementSize LayoutGroup::MeasureChild(int index, int axis) const {
    return LayoutRebuilder::Measure(GetChildRect(index), axis);
}

void LayoutGroup::Fields(FieldArchive& archive) {
    archive.Value("padding", padding);
    archive.Value("childAlignment", childAlignment);
}

void LayoutGroup::LateUpdate() {
    // One buffer serves all groups, so its memory is reused from frame to frame. That holds only
    // while groups update one at a time on one thread.
    static std::vector<Handle<RectTransform>> present;
    ListChildren(present);
    // The comparison covers order too, so swapping two siblings counts as a change. The stored
    // list is left alone here, so the group marks itself each frame until CalcLayoutInput catches
    // up.
    if (present != childRects) {
        SetDirty();
    }
    present.clear();
}

// Looks at direct children only, in sibling order, which becomes the order of the layout.
void LayoutGroup::ListChildren(std::vector<Handle<RectTransform>>& rects) const {
    rects.clear();
    for (const Transform* child = GetTransform()->GetFirstChild(); child; child = child->GetNextSibling()) {
        const GameObject& object = child->GetOwner();
        const Handle<LayoutElement> element = object.GetComponent<LayoutElement>();
        if (object.IsActiveInHierarchy() && object.GetRectTransform() && !(element && element->IsIgnoreLayout())) {
            rects.push_back(object.GetRectTransform());
        }
    }
}

void HorizontalOrVerticalLayoutGroup::CalcLayoutInput(int axis) {
    // Must come first, since the totals are summed over the list that it renews.
    LayoutGroup::CalcLayoutInput(axis);
    CalcAlongAxis(*this, axis);
}

// The direction is not among the fields; VerticalLayoutGroup sets it in its constructor.
void HorizontalOrVerticalLayoutGroup::Fields(FieldArchive& archive) {
    LayoutGroup::Fields(archive);
    archive.Value("spacing", spacing);
    archive.Value("reverseArrangement", reverseArrangement);
    archive.Value("childControlWidth", childControlWidth);
    archive.Value("childControlHeight", childControlHeight);
    archive.Value("childScaleWidth", childScaleWidth);
    archive.Value("childScaleHeight", childScaleHeight);
    archive.Value("childForceExpandWidth", childForceExpandWidth);
    archive.Value("childForceExpandHeight", childForceExpandHeight);
}

void GridLayoutGroup::CalcLayoutInput(int axis) {
    LayoutGroup::CalcLayoutInput(axis);
    CalcAlongAxis(*this, axis);
}

void GridLayoutGroup::Fields(FieldArchive& archive) {
    LayoutGroup::Fields(archive);
    archive.Value("cellSize", cellSize);
    archive.Value("spacing", spacing);
    archive.Value("startCorner", startCorner);
    archive.Value("startAxis", startAxis);
    archive.Value("constraint", constraint);
    archive.Value("constraintCount", constraintCount);
}

void LayoutElement::SetIgnoreLayout(bool value) {
    overrides.ignoreLayout = value;
    SetDirty();
}

// Works on the overrides directly, past the setters, so nothing is marked for a rebuild here;
// OnEnable does that.
void LayoutElement::Fields(FieldArchive& archive) {
    archive.Value("ignoreLayout", overrides.ignoreLayout);
    archive.Value("minWidth", overrides.minSize.x);
    archive.Value("minHeight", overrides.minSize.y);
    archive.Value("preferredWidth", overrides.preferredSize.x);
    archive.Value("preferredHeight", overrides.preferredSize.y);
    archive.Value("flexibleWidth", overrides.flexibleSize.x);
    archive.Value("flexibleHeight", overrides.flexibleSize.y);
}

void LayoutElement::Change(Vector2& size, Vector2 value) {
    // Stores the new value first and then compares the old one with it, so setting the same size
    // again costs no rebuild.
    if (!std::exchange(size, value).Equals(value)) {
        SetDirty();
    }
}

void LayoutElement::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(GetGameObject()->GetRectTransform());
}

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform& rect = *GetRectTransform();
    // The size is measured even for an unconstrained axis, where FitAlongAxis then leaves the
    // rectangle as it is.
    FitAlongAxis(rect, axis, axis == 0 ? horizontalFit : verticalFit, LayoutRebuilder::Measure(rect, axis));
}

void ContentSizeFitter::Fields(FieldArchive& archive) {
    archive.Value("horizontalFit", horizontalFit);
    archive.Value("verticalFit", verticalFit);
}

}  // namespace Vellum
