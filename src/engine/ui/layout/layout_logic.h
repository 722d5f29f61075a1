#pragma once

#include <array>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/text/text_settings.h"
#include "engine/ui/layout/layout_element_size.h"

// What the layout components of the engine and of RGUI share. Axis 0 is horizontal, and places count from the upper
// left corner of the group.

namespace Vellum {

/// The room that a group keeps free inside its edges.
struct RectOffset {
    int GetTotal(int axis) const { return axis == 0 ? WrappingAdd(left, right) : WrappingAdd(top, bottom); }
    int GetLeading(int axis) const { return axis == 0 ? left : top; }

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// A layout group as its arrangement sees it. The host chooses the children and measures them.
class LayoutGroupLogic {
public:
    virtual RectTransform& GetGroupRect() const = 0;

    /// What all components of a child ask together.
    virtual LayoutElementSize MeasureChild(int index, int axis) const = 0;

    int GetChildCount() const { return CountOf(childRects); }
    RectTransform& GetChildRect(int index) const { return *childRects[index]; }

    /// 0 at the left or top, 1 at the right or bottom.
    float GetAlignmentOnAxis(int axis) const;

    /// Where content of that size begins when it is aligned within the padding.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;

    /// Anchors the child at the upper left corner, and gives it a place and a size.
    void SetChildAlongAxis(int index, int axis, float position, float size, float scaleFactor = 1.0f);

    /// The same for a child that keeps its size.
    void MoveChildAlongAxis(int index, int axis, float position, float scaleFactor);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// What the group itself asks, by axis, as last worked out.
    std::array<LayoutElementSize, 2> totals;

protected:
    ~LayoutGroupLogic() = default;

    virtual void OnChildSized(int /*index*/) {}

    std::vector<Handle<RectTransform>> childRects;
};

/// Lines children up in one row or one column.
struct DirectionLayout {
    void CalcAlongAxis(LayoutGroupLogic& group, int axis) const;
    void SetChildrenAlongAxis(LayoutGroupLogic& group, int axis) const;

    bool isVertical = false;
    float spacing = 0.0f;
    bool reverseArrangement = false;

    // Whether the children get the sizes that they ask for, or keep their own.
    bool childControlWidth = true;
    bool childControlHeight = true;

    // Whether a child's scale counts towards the room that it takes.
    bool childScaleWidth = false;
    bool childScaleHeight = false;

    // Whether every child counts as flexible.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
};

/// Puts children into cells of one size. A constraint count below 1 counts as 1.
struct GridLayout {
    LIGHTFOOT_MEMBER_ENUM(Corner, int, UpperLeft, UpperRight, LowerLeft, LowerRight);
    LIGHTFOOT_MEMBER_ENUM(Constraint, int, Flexible, FixedColumnCount, FixedRowCount);
    using Axis = RectTransform::Axis;

    void CalcAlongAxis(LayoutGroupLogic& group, int axis) const;

    /// The horizontal turn only sizes the children; the vertical one places them.
    void SetChildrenAlongAxis(LayoutGroupLogic& group, int axis) const;

    Vector2 cellSize;
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 0;
};

/// One object's own wishes, which override those of its graphics and groups.
struct LayoutOverrides {
    static constexpr int kPriority = 1;
    static constexpr float kNotSet = -1.0f;

    LayoutElementSize GetAlongAxis(int axis) const { return {minSize[axis], preferredSize[axis], flexibleSize[axis]}; }

    bool ignoreLayout = false;
    Vector2 minSize{kNotSet, kNotSet};
    Vector2 preferredSize{kNotSet, kNotSet};
    Vector2 flexibleSize{kNotSet, kNotSet};
};

LIGHTFOOT_ENUM(FitMode, int, Unconstrained, MinSize, PreferredSize);

/// Gives a rectangle the size that it asks for, keeping its anchors.
void FitAlongAxis(RectTransform& rect, int axis, FitMode mode, const LayoutElementSize& wish);

}  // namespace Vellum
