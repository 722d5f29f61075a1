#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "engine/ui/layout/layout_logic.h"

namespace Lightfoot {

/// The base of RGUI's layout groups, which work in the node tree's passes. Their settings are plain fields: a change
/// shows when the node is next dirty.
class RGUILayoutGroup : public RGUICom, public LayoutGroupLogic {
public:
    /// Asks for a layout pass.
    void UpdateLayoutGroup();

    LayoutElementSize GetLayoutElementSize(int axis) override { return totals[axis]; }
    RectTransform& GetGroupRect() const override;
    LayoutElementSize MeasureChild(int index, int axis) const override;

protected:
    /// Lists the children that take part, in sibling order.
    void CalcLayoutElementNodes();

    /// A child that has a fitter takes its own size back at once.
    void OnChildSized(int index) override;

private:
    std::vector<Ref<RGUINode>> childNods;
};

struct DirectionLayoutGroupItem {
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    DirectionLayout layout;
};

struct GridLayoutGroupItem {
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridLayout layout;
};

/// Stored as four floats: left, right, top, bottom.
void DescribePadding(RGUIArchive& archive, RectOffset& padding);
void Fields(RGUIArchive& archive, DirectionLayoutGroupItem& item);
void Fields(RGUIArchive& archive, GridLayoutGroupItem& item);

/// Lines its children up in a row or a column.
class RGUIDirectionLayoutGroup final : public RGUILayoutGroup, public DirectionLayout {
public:
    void GetInspectorInfo(bool& isVertical, RectOffset& padding, float& spacing, TextAnchor& childAlignment,
                          bool& reverseArrangement, bool& childControlWidth, bool& childControlHeight,
                          bool& childScaleWidth, bool& childScaleHeight, bool& childForceExpandWidth,
                          bool& childForceExpandHeight) const {
        isVertical = this->isVertical;
        padding = this->padding;
        spacing = this->spacing;
        childAlignment = this->childAlignment;
        reverseArrangement = this->reverseArrangement;
        childControlWidth = this->childControlWidth;
        childControlHeight = this->childControlHeight;
        childScaleWidth = this->childScaleWidth;
        childScaleHeight = this->childScaleHeight;
        childForceExpandWidth = this->childForceExpandWidth;
        childForceExpandHeight = this->childForceExpandHeight;
    }
    void ReadInPool(int index) override;
    void OnCalcLayout() override;
    void OnControlLayout() override;
};

/// Puts its children into cells of one size.
class RGUIGridLayoutGroup final : public RGUILayoutGroup, public GridLayout {
public:
    void GetInspectorInfo(RectOffset& padding, Vector2& cellSize, Vector2& spacing, Corner& startCorner,
                          Axis& startAxis, TextAnchor& childAlignment, Constraint& constraint) const {
        padding = this->padding;
        cellSize = this->cellSize;
        spacing = this->spacing;
        startCorner = this->startCorner;
        startAxis = this->startAxis;
        childAlignment = this->childAlignment;
        constraint = this->constraint;
    }
    void ReadInPool(int index) override;
    void OnCalcLayout() override;
    void OnControlLayout() override;
};

}  // namespace Lightfoot
