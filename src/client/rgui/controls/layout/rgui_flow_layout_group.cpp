/*
 * Connects the wrapping row layout to the node tree. The measuring pass lists the children and
 * works out the rows, and the control pass then places those children along each axis. Both tell
 * the layout whether a size fitter governs the node's width.
 */
#include "client/rgui/controls/layout/rgui_flow_layout_group.h"

#include "client/rgui/controls/layout/rgui_layout_element.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, FlowLayoutGroup2Item& item) {
    FlowLayout& layout = item.layout;
    // The spacing is stored as four numbers, of which only the first two are used: (8, 4, 0, 0)
    // gives 8 across and 4 down.
    Vector4 spacing;
    archive.Indexed("spacing", spacing, kAsInt32);
    layout.spacing = {spacing.x, spacing.y};
    archive.Value("rowAlignment", layout.rowAlignment);
    archive.Value("childAlignment", item.childAlignment);
    archive.Value("workingRowWidth", layout.workingRowWidth);
    archive.Value("minRowWidth", layout.minRowWidth);
    archive.Array("rowPadding", layout.rowPadding, kAsInt16);
    archive.Value("left", item.padding.left);
    archive.Value("right", item.padding.right);
    archive.Value("top", item.padding.top);
    archive.Value("bottom", item.padding.bottom);
}

void RGUIFlowLayoutGroup2::ReadInPool(int index) {
    const auto& item = GetItem<FlowLayoutGroup2Item>(index);
    // Padding and alignment belong to the group base, so assigning the layout would not carry them
    // over.
    padding = item.padding;
    childAlignment = item.childAlignment;
    FlowLayout::operator=(item.layout);
}

void RGUIFlowLayoutGroup2::OnCalcLayout() {
    CalcLayoutElementNodes();
    CalcLayoutInput(*this, IsWidthFitted());
}

// Width goes before height, and both use the list from the last OnCalcLayout.
void RGUIFlowLayoutGroup2::OnControlLayout() {
    SetChildrenAlongAxis(*this, 0, IsWidthFitted());
    SetChildrenAlongAxis(*this, 1, IsWidthFitted());
}

// If true, the node's width follows from what its components ask for, this group among them.
bool RGUIFlowLayoutGroup2::IsWidthFitted() const {
    const auto* fitter = ComAs<RGUIContentSizeFitter>(GetCom(ComType::ContentSizeFitter));
    return fitter && fitter->horizontalFit != FitMode::Unconstrained;
}

}  // namespace Lightfoot
