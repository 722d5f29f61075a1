/*
 * Wraps a group's children into rows and gives each child its place. Every public method builds a
 * new Flow, whose constructor measures the children and breaks them into rows, so no rows outlive
 * a call. CalcLayoutInput stores its result in the group's totals, and vertical placing in a
 * middle alignment reads the height back from there, so the totals must be worked out before the
 * children are placed.
 */
#include "engine/ui/layout/flow_layout.h"

namespace Vellum {
namespace {

constexpr float kMiddle = 0.5f;
constexpr float kEnd = 1.0f;

/// The children that were taken in the turns from `first` up to `end`.
struct Row {
    int first = 0;
    int end = 0;

    /// Includes the spacing after every child but the last of all.
    float width = 0.0f;
    float height = 0.0f;

    /// From the edge at which the rows begin.
    float offset = 0.0f;
};

/// The rows of a group, as its children are now.
class Flow {
public:
    // GetAlignmentOnAxis halves a whole number, so the comparisons with 0.5 and 1 are exact. A
    // fitted group wraps at the working width as it stands, with no padding taken off. Otherwise
    // the limit is the group's present width less its padding, so that width must be settled
    // first.
    Flow(const FlowLayout& layout, LayoutGroupLogic& group, bool isFitted)
        : layout(layout),
          group(group),
          isLower(group.GetAlignmentOnAxis(1) == kEnd),
          isMiddle(group.GetAlignmentOnAxis(1) == kMiddle),
          maxWidth(isFitted ? layout.workingRowWidth
                            : group.GetGroupRect().GetSize().x - static_cast<float>(group.padding.GetTotal(0))) {
        BreakIntoRows();
    }

    float GetHeight() const {
        // The last row's offset already holds the padding of the edge where the rows begin, so the
        // opposite edge is the one left to add.
        return rows.back().offset + rows.back().height +
               static_cast<float>(isLower ? group.padding.top : group.padding.bottom);
    }

    float GetLastRowWidth() const { return rows.back().width; }

    float GetWidestRow() const { return std::ranges::max(rows, {}, &Row::width).width; }

    void Place(int axis) const {
        for (int number = 0; number < CountOf(rows); ++number) {
            axis == 0 ? PlaceAlongRow(number) : PlaceWithinRow(rows[number]);
        }
    }

private:
    int ChildAt(int turn) const { return isLower ? group.GetChildCount() - 1 - turn : turn; }

    /// From left to right, whichever way the row was filled.
    int ChildOfRow(const Row& row, int place) const {
        // With a lower alignment the turns run backwards through the children, so the row is read
        // backwards too. Of five children, a row of turns 0 and 1 holds children 4 and 3; place 0
        // is turn 1, which is child 3, and so the children keep their order.
        return ChildAt(isLower ? row.end - 1 - place : row.first + place);
    }

    float GetPreferred(int index, int axis) const { return group.MeasureChild(index, axis).preferredSize; }

    void BreakIntoRows() {
        const int count = group.GetChildCount();
        Row row{.offset = static_cast<float>(isLower ? group.padding.bottom : group.padding.top)};
        for (int turn = 0; turn < count; ++turn) {
            const float width = std::min(GetPreferred(ChildAt(turn), 0), maxWidth);
            // The row's width already ends in a spacing. At a limit of 100 and a spacing of 10,
            // widths 40 and 50 share a row (50 + 50 is not above 100), which then counts 110, and
            // a third child wraps. A row's first child never wraps, because its own width is
            // capped at the limit.
            if (row.width + width > maxWidth) {
                rows.push_back(row);
                row = {.first = turn, .offset = row.offset + row.height + layout.spacing.y};
            }
            row.end = turn + 1;
            row.width += row.end < count ? width + layout.spacing.x : width;
            row.height = std::max(row.height, GetPreferred(ChildAt(turn), 1));
        }
        // Closes the row that is still open. Without children this is a single row of no size,
        // which the calls to back() rely on.
        rows.push_back(row);
    }

    void PlaceAlongRow(int number) const {
        const Row& row = rows[number];
        const int count = row.end - row.first;
        const bool isLast = number + 1 == CountOf(rows);
        const float widest = isLast && count > 1 ? maxWidth - layout.spacing.x : maxWidth;

        // The last row has no spacing at its end but is aligned as if it had. Templates are laid out to suit that.
        const float surplus = group.GetGroupRect().GetSizeDelta().x - (row.width - layout.spacing.x);
        // Rows past the end of the list get no indent. The indent shifts a row but plays no part
        // in where it wraps.
        const float indent = IsIndexOf(number, layout.rowPadding) ? layout.rowPadding[number] : 0.0f;
        float position = static_cast<float>(group.padding.left) + indent + surplus * group.GetAlignmentOnAxis(0);
        for (int place = 0; place < count; ++place) {
            const int index = ChildOfRow(row, place);
            const float width = std::min(GetPreferred(index, 0), widest);
            group.SetChildAlongAxis(index, 0, position, width);
            position += width + layout.spacing.x;
        }
    }

    void PlaceWithinRow(const Row& row) const {
        const float top = GetTopOf(row);
        for (int place = 0; place < row.end - row.first; ++place) {
            const int index = ChildOfRow(row, place);
            const float height = GetPreferred(index, 1);
            // The row is as high as its highest child, so the difference is not negative. In a row
            // of 40, a child of 30 moves down by 0, 5 or 10.
            group.SetChildAlongAxis(index, 1, top + (row.height - height) * GetAlignmentInRow(), height);
        }
    }

    // Lower rows count their offset from the bottom: in a room of 200, a row of height 30 at
    // offset 10 has its top at 160. In the middle case the whole block is centred: with a total of
    // 120, a row at offset 10 begins at 40 + 10 = 50.
    float GetTopOf(const Row& row) const {
        const float room = group.GetGroupRect().GetSize().y;
        if (isLower) {
            return room - row.offset - row.height;
        }
        return isMiddle ? (room - group.totals[1].preferredSize) * kMiddle + row.offset : row.offset;
    }

    float GetAlignmentInRow() const {
        // A middle group alignment overrides the row alignment, while a lower one gives way to a
        // middle row alignment.
        if (isMiddle || layout.rowAlignment == FlowLayout::RowAnchor::Middle) {
            return kMiddle;
        }
        return isLower || layout.rowAlignment == FlowLayout::RowAnchor::Lower ? kEnd : 0.0f;
    }

    const FlowLayout& layout;
    LayoutGroupLogic& group;
    const bool isLower;
    const bool isMiddle;
    const float maxWidth;

    /// Never empty.
    std::vector<Row> rows;
};

}  // namespace

void FlowLayout::CalcLayoutInput(LayoutGroupLogic& group, bool isFitted) const {
    const Flow flow(*this, group, isFitted);
    float widestChild = 0.0f;
    for (int index = 0; index < group.GetChildCount(); ++index) {
        widestChild = std::max(widestChild, group.MeasureChild(index, 0).minSize);
    }
    const float padded = widestChild + static_cast<float>(group.padding.GetTotal(0));
    const float minWidth = isFitted ? std::max({padded, minRowWidth, flow.GetWidestRow()}) : padded;
    // The height depends on the wrapping and can't shrink, so it is both the minimum and the
    // preferred size.
    group.totals[0] = {minWidth, LayoutOverrides::kNotSet, LayoutOverrides::kNotSet};
    group.totals[1] = {flow.GetHeight(), flow.GetHeight(), LayoutOverrides::kNotSet};
}

void FlowLayout::SetChildrenAlongAxis(LayoutGroupLogic& group, int axis, bool isFitted) const {
    Flow(*this, group, isFitted).Place(axis);
}

float FlowLayout::MeasureLastRow(LayoutGroupLogic& group, bool isFitted) const {
    return Flow(*this, group, isFitted).GetLastRowWidth();
}

}  // namespace Vellum
