/*
 * Holds the arithmetic that layout groups share: aligning content, placing a child, and lining
 * children up in a row or column. For a direction layout, CalcAlongAxis sums up what the children
 * ask and stores it in the group's totals; SetChildrenAlongAxis later compares those totals with
 * the room there is, so it must follow on the same axis. Both build a DirectionAxis for the one
 * axis and use it at once.
 */
#include "engine/ui/layout/layout_logic.h"

namespace Vellum {
namespace {

constexpr int kAlignmentsInRow = 3;

/// One axis of a direction layout.
class DirectionAxis {
public:
    DirectionAxis(const DirectionLayout& layout, LayoutGroupLogic& group, int axis)
        : layout(layout),
          group(group),
          axis(axis),
          padding(static_cast<float>(group.padding.GetTotal(axis))),
          controlsSize(axis == 0 ? layout.childControlWidth : layout.childControlHeight),
          usesScale(axis == 0 ? layout.childScaleWidth : layout.childScaleHeight),
          forcesExpand(axis == 0 ? layout.childForceExpandWidth : layout.childForceExpandHeight) {}

    // A column's main axis is 1 and a row's is 0; the other axis is the one across.
    bool IsMain() const { return (axis == 1) == layout.isVertical; }

    LayoutElementSize MeasureAlong() const {
        LayoutElementSize total{padding, padding, 0.0f};
        for (int index = 0; index < group.GetChildCount(); ++index) {
            const LayoutElementSize child = GetScaledChildSizes(index);
            total.minSize += child.minSize + layout.spacing;
            total.preferredSize += child.preferredSize + layout.spacing;
            total.flexibleSize += child.flexibleSize;
        }
        // The loop adds a spacing after every child, so one is taken back. Without the check, an
        // empty group would ask for less than its padding.
        if (group.GetChildCount() > 0) {
            total.minSize -= layout.spacing;
            total.preferredSize -= layout.spacing;
        }
        return total;
    }

    LayoutElementSize MeasureAcross() const {
        LayoutElementSize total{padding, padding, 0.0f};
        for (int index = 0; index < group.GetChildCount(); ++index) {
            const LayoutElementSize child = GetScaledChildSizes(index);
            // Children lie side by side here, so the largest one decides instead of the sum. An
            // empty group asks for its padding alone.
            total.minSize = std::max(total.minSize, child.minSize + padding);
            total.preferredSize = std::max(total.preferredSize, child.preferredSize + padding);
            total.flexibleSize = std::max(total.flexibleSize, child.flexibleSize);
        }
        return total;
    }

    void PlaceAlong() const {
        const LayoutElementSize total = group.totals[axis];
        const float room = group.GetGroupRect().GetSize()[axis];
        const float surplus = room - total.preferredSize;
        auto position = static_cast<float>(group.padding.GetLeading(axis));
        // With room to spare and no flexible child, the children are aligned as one block.
        // GetStartOffset adds the padding itself, so it is taken off the total first.
        if (surplus > 0.0f && total.flexibleSize == 0.0f) {
            position = group.GetStartOffset(axis, total.preferredSize - padding);
        }
        // Room beyond the preferred total is shared out by flexible size. Two children of 40 with
        // a flexible size of 1, a spacing of 5 and a padding of 20 prefer 105; in a room of 200
        // the unit is 95 / 2 = 47.5, and each child gets 87.5.
        const float flexibleUnit = surplus > 0.0f && total.flexibleSize > 0.0f ? surplus / total.flexibleSize : 0.0f;
        // Tells how far the room lies between the two totals. With a minimum of 65, a preferred
        // size of 105 and a room of 85 it is 0.5, so each child stands halfway between its own two
        // sizes.
        const float towardsPreferred = InverseLerp(total.minSize, total.preferredSize, room);

        for (int turn = 0; turn < group.GetChildCount(); ++turn) {
            const int index = ChildAt(turn);
            const LayoutElementSize child = GetChildSizes(index);
            const float size =
                Lerp(child.minSize, child.preferredSize, towardsPreferred) + child.flexibleSize * flexibleUnit;
            Place(index, position, size);
            // Sizes are handled unscaled, so the scale comes in here: a child of 40 at scale 0.5
            // moves the next one on by 20 and the spacing.
            position += size * GetScale(index) + layout.spacing;
        }
    }

    void PlaceAcross() const {
        const float room = group.GetGroupRect().GetSize()[axis];
        for (int turn = 0; turn < group.GetChildCount(); ++turn) {
            const int index = ChildAt(turn);
            const LayoutElementSize child = GetChildSizes(index);
            // In a room of 100 with a padding of 20, a child that prefers 50 gets 50, but a
            // flexible one fills the 80. A larger minimum wins over both and sticks out.
            const float size =
                Clamp(room - padding, child.minSize, child.flexibleSize > 0.0f ? room : child.preferredSize);
            Place(index, group.GetStartOffset(axis, size * GetScale(index)), size);
        }
    }

private:
    int ChildAt(int turn) const { return layout.reverseArrangement ? group.GetChildCount() - 1 - turn : turn; }
    float GetScale(int index) const { return usesScale ? group.GetChildRect(index).GetLocalScale()[axis] : 1.0f; }
    float GetOwnSize(int index) const { return group.GetChildRect(index).GetSizeDelta()[axis]; }

    LayoutElementSize GetChildSizes(int index) const {
        // A child that keeps its size asks for exactly that, as minimum and preferred size, with
        // no flexible size of its own.
        LayoutElementSize sizes =
            controlsSize ? group.MeasureChild(index, axis) : LayoutElementSize{GetOwnSize(index), GetOwnSize(index)};
        if (forcesExpand) {
            // Raises the weight to at least 1, so a child that asks for 3 still gets three times
            // the share of one that asks for nothing.
            sizes.flexibleSize = std::max(sizes.flexibleSize, 1.0f);
        }
        return sizes;
    }

    // For measuring only. The placing methods take the unscaled sizes, because these end up in the
    // child's rectangle, and apply the scale themselves.
    LayoutElementSize GetScaledChildSizes(int index) const {
        const LayoutElementSize sizes = GetChildSizes(index);
        const float scale = GetScale(index);
        return {sizes.minSize * scale, sizes.preferredSize * scale, sizes.flexibleSize * scale};
    }

    /// A child that keeps its size is aligned within the room that it is given.
    void Place(int index, float position, float size) const {
        if (controlsSize) {
            group.SetChildAlongAxis(index, axis, position, size, GetScale(index));
            return;
        }
        // A child of 40 in a share of 87.5 moves on by 23.75 when it is centred.
        const float offset = (size - GetOwnSize(index)) * group.GetAlignmentOnAxis(axis);
        group.MoveChildAlongAxis(index, axis, position + offset, GetScale(index));
    }

    const DirectionLayout& layout;
    LayoutGroupLogic& group;
    const int axis;
    const float padding;
    const bool controlsSize;
    const bool usesScale;
    const bool forcesExpand;
};

}  // namespace

float LayoutGroupLogic::GetAlignmentOnAxis(int axis) const {
    const int alignment = ToUnderlying(childAlignment);
    // The alignments are numbered row by row, three to a row. Number 5 has column 2 and row 1,
    // which gives 1 horizontally and 0.5 vertically. The division by 3 must stay one of integers.
    return static_cast<float>(axis == 0 ? alignment % kAlignmentsInRow : alignment / kAlignmentsInRow) / 2.0f;
}

float LayoutGroupLogic::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + static_cast<float>(padding.GetTotal(axis));
    // In a width of 200 with 10 of padding on each side, content of 100 leaves 80, so centred it
    // begins at 10 + 40 = 50. Content that is too large makes the surplus negative and, unless
    // aligned to the start, begins before the padding.
    const float surplus = GetGroupRect().GetSize()[axis] - required;
    return static_cast<float>(padding.GetLeading(axis)) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroupLogic::SetChildAlongAxis(int index, int axis, float position, float size, float scaleFactor) {
    RectTransform& child = GetChildRect(index);
    Vector2 sizeDelta = child.GetSizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    // Must follow the new size, which MoveChildAlongAxis reads back to find the pivot.
    MoveChildAlongAxis(index, axis, position, scaleFactor);
    OnChildSized(index);
}

void LayoutGroupLogic::MoveChildAlongAxis(int index, int axis, float position, float scaleFactor) {
    RectTransform& child = GetChildRect(index);
    // Both anchors go to one point, so that the size delta is the child's size and its position
    // counts from the group's upper left corner.
    child.SetAnchorMin(Vector2::kUp);
    child.SetAnchorMax(Vector2::kUp);

    const float size = child.GetSizeDelta()[axis];
    const float pivot = child.GetPivot()[axis];
    Vector2 place = child.GetAnchoredPosition();
    // The anchored position is that of the pivot, and y grows upwards while places count
    // downwards. At position 10, a child of size 40 with a pivot of 0.5 and a scale of 1 gets x =
    // 30, or y = -10 - 20 = -30.
    place[axis] = axis == 0 ? position + size * pivot * scaleFactor : -position - size * (1.0f - pivot) * scaleFactor;
    child.SetAnchoredPosition(place);
}

void DirectionLayout::CalcAlongAxis(LayoutGroupLogic& group, int axis) const {
    const DirectionAxis line(*this, group, axis);
    LayoutElementSize total = line.IsMain() ? line.MeasureAlong() : line.MeasureAcross();
    // Keeps the totals in order for PlaceAlong, which interpolates from the minimum to the
    // preferred size, even when children prefer less than their minimum.
    total.preferredSize = std::max(total.minSize, total.preferredSize);
    group.totals[axis] = total;
}

void DirectionLayout::SetChildrenAlongAxis(LayoutGroupLogic& group, int axis) const {
    const DirectionAxis line(*this, group, axis);
    line.IsMain() ? line.PlaceAlong() : line.PlaceAcross();
}

void FitAlongAxis(RectTransform& rect, int axis, FitMode mode, const LayoutElementSize& wish) {
    if (mode != FitMode::Unconstrained) {
        const float size = mode == FitMode::MinSize ? wish.minSize : wish.preferredSize;
        // The cast relies on the axis values being numbered like the layout axes, with 0 as the
        // horizontal one.
        rect.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
    }
}

}  // namespace Vellum
