/*
 * Gives the layout groups their child list, their measuring and their stored settings. In a pass,
 * OnCalcLayout lists the children that take part and adds up sizes along both axes, and
 * OnControlLayout then places the same children. The list is shared by the two steps, so the first
 * has to run before the second. The direction and grid groups differ in their layout arithmetic
 * and in the order of the axes.
 */
#include "client/rgui/controls/layout/rgui_layout_group.h"

#include "client/rgui/controls/layout/rgui_layout_element.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"

namespace Lightfoot {
namespace {

/// A forced child counts even while it is still being built.
bool TakesPart(const RGUINode& child) {
    // The element is optional: a child without one takes part if it has a rect, is not dying, and
    // is active or forced.
    const auto* element = ComAs<RGUILayoutElement>(child.GetCom(ComType::LayoutElement));
    return child.rectTransform && !child.IsDie() &&
           (child.IsActive() || child.HasFlag(RGUINodeFlag::ForceLayoutElement)) &&
           !(element && element->IsIgnoreLayout());
}

}  // namespace

// The sides pass through a vector of floats and are turned back into whole numbers: (10, 12, 5, 6)
// becomes left 10, right 12, top 5 and bottom 6.
void DescribePadding(RGUIArchive& archive, RectOffset& padding) {
    Vector4 sides;
    archive.Indexed("padding", sides, kAsInt32);
    padding = {ToInt(sides.x), ToInt(sides.y), ToInt(sides.z), ToInt(sides.w)};
}

void RGUILayoutGroup::UpdateLayoutGroup() {
    RGUINodeTree::OnLayoutChange(node);
}

RectTransform& RGUILayoutGroup::GetGroupRect() const {
    return *node->rectTransform;
}

// The index counts the children that take part, not the siblings: if the first of three is
// ignored, index 0 is the second. It is valid only for the list from the last
// CalcLayoutElementNodes.
LayoutElementSize RGUILayoutGroup::MeasureChild(int index, int axis) const {
    return childNods[index]->comBlock->GetBlockLayoutElementSize(axis);
}

void RGUILayoutGroup::CalcLayoutElementNodes() {
    // Cleared before the check, so a disabled group ends up with no children and not with those of
    // an earlier pass.
    childNods.clear();
    childRects.clear();
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Walks the transforms to get the sibling order. Objects that have no node are passed over.
    for (const Transform* place = node->transform->GetFirstChild(); place; place = place->GetNextSibling()) {
        if (RGUINode* child = RGUINodeTree::GetNodeInGo(&place->GetOwner()); child && TakesPart(*child)) {
            child->SetFlag(RGUINodeFlag::LayoutGroupChild);
            // The two lists grow together, so one index finds a child's node and its rect. Adding
            // to just one would pair sizes with the wrong rects.
            childNods.emplace_back(child);
            childRects.push_back(child->rectTransform);
        }
    }
}

// Without this, the size given by the group would replace the one that the child's fitter chose.
// Children without a fitter keep the group's size.
void RGUILayoutGroup::OnChildSized(int index) {
    if (auto* fitter = ComAs<RGUIContentSizeFitter>(childNods[index]->GetCom(ComType::ContentSizeFitter))) {
        fitter->HandleSelfFitting();
    }
}

void Fields(RGUIArchive& archive, DirectionLayoutGroupItem& item) {
    DirectionLayout& layout = item.layout;
    DescribePadding(archive, item.padding);
    archive.Value("spacing", layout.spacing);
    archive.Value("childAlignment", item.childAlignment);
    archive.Bits({{"reverseArrangement", &layout.reverseArrangement},
                  {"childControlWidth", &layout.childControlWidth},
                  {"childControlHeight", &layout.childControlHeight},
                  {"childScaleWidth", &layout.childScaleWidth},
                  {"childScaleHeight", &layout.childScaleHeight},
                  {"childForceExpandWidth", &layout.childForceExpandWidth},
                  {"childForceExpandHeight", &layout.childForceExpandHeight}},
                 kAsInt32);
    archive.Value("isVertical", layout.isVertical);
}

void Fields(RGUIArchive& archive, GridLayoutGroupItem& item) {
    GridLayout& layout = item.layout;
    DescribePadding(archive, item.padding);
    Vector4 cellSizeAndSpacing;
    // One vector holds two pairs: (100, 80, 4, 6) means cells of 100 by 80 with a spacing of 4
    // across and 6 down.
    archive.Indexed("cellSizeAndSpacing", cellSizeAndSpacing, kAsInt32);
    layout.cellSize = {cellSizeAndSpacing.x, cellSizeAndSpacing.y};
    layout.spacing = {cellSizeAndSpacing.z, cellSizeAndSpacing.w};
    archive.Value("startCorner", layout.startCorner);
    archive.Value("startAxis", layout.startAxis);
    archive.Value("childAlignment", item.childAlignment);
    archive.Value("constraint", layout.constraint);
    archive.Value("constraintCount", layout.constraintCount, kAsInt16);
}

// Padding and alignment go to the group base, and the assignment after them covers only the
// layout's own settings.
void RGUIDirectionLayoutGroup::ReadInPool(int index) {
    const auto& item = GetItem<DirectionLayoutGroupItem>(index);
    padding = item.padding;
    childAlignment = item.childAlignment;
    DirectionLayout::operator=(item.layout);
}

// Height is worked out before width here, and OnControlLayout keeps to that order. The grid group
// takes width first.
void RGUIDirectionLayoutGroup::OnCalcLayout() {
    CalcLayoutElementNodes();
    CalcAlongAxis(*this, 1);
    CalcAlongAxis(*this, 0);
}

void RGUIDirectionLayoutGroup::OnControlLayout() {
    SetChildrenAlongAxis(*this, 1);
    SetChildrenAlongAxis(*this, 0);
}

void RGUIGridLayoutGroup::ReadInPool(int index) {
    const auto& item = GetItem<GridLayoutGroupItem>(index);
    padding = item.padding;
    childAlignment = item.childAlignment;
    GridLayout::operator=(item.layout);
}

void RGUIGridLayoutGroup::OnCalcLayout() {
    CalcLayoutElementNodes();
    CalcAlongAxis(*this, 0);
    CalcAlongAxis(*this, 1);
}

// Relies on the children listed by OnCalcLayout and does not look for new ones. A child added
// since then is placed only after the next measuring pass.
void RGUIGridLayoutGroup::OnControlLayout() {
    SetChildrenAlongAxis(*this, 0);
    SetChildrenAlongAxis(*this, 1);
}

}  // namespace Lightfoot
