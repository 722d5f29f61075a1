/*
 * Declares the wrapping row group and its stored record. Settings flow from the archive into the
 * record and from there into the group, whose two passes measure and then place the children.
 */
#pragma once

#include "client/rgui/controls/layout/rgui_layout_group.h"
#include "engine/ui/layout/flow_layout.h"

namespace Lightfoot {

struct FlowLayoutGroup2Item {
    // Kept outside the layout, like the alignment, because ReadInPool copies these two into the
    // group base.
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    FlowLayout layout;
};

void Fields(RGUIArchive& archive, FlowLayoutGroup2Item& item);

/// Places its children in rows that wrap.
class RGUIFlowLayoutGroup2 final : public RGUILayoutGroup, public FlowLayout {
public:
    /// The row padding is the component's own.
    void GetInspectorInfo(Vector2& spacing, RowAnchor& rowAlignment, TextAnchor& childAlignment, float& workingRowWidth,
                          float& minRowWidth, const std::vector<float>*& rowPadding, RectOffset& padding) const {
        spacing = this->spacing;
        rowAlignment = this->rowAlignment;
        childAlignment = this->childAlignment;
        workingRowWidth = this->workingRowWidth;
        minRowWidth = this->minRowWidth;
        rowPadding = &this->rowPadding;
        padding = this->padding;
    }
    void ReadInPool(int index) override;
    void OnCalcLayout() override;
    void OnControlLayout() override;

private:
    // Looked up on each call and not stored, so a fitter added or changed later counts from the
    // next pass.
    bool IsWidthFitted() const;
};

}  // namespace Lightfoot
