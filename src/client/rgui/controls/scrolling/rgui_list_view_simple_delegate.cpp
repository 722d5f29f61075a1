/*
 * Answers a recycling scroller's questions about count, length and view with script callbacks and
 * one cell template. Linking registers the component as the scroller's delegate. GetCellView only
 * obtains a view and gives it a closure; the content is written later, when refreshCell runs and
 * leads back to Fill.
 */
#include "client/rgui/controls/scrolling/rgui_list_view_simple_delegate.h"

#include "base/log.h"
#include "client/rgui/core/nodes/rgui_node.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, ListViewSimpleDelegateItem& item) {
    DescribeCellNames(archive, item.cell);
    DescribeCellLink(archive, item.cell);
    archive.Value("cellWidth", item.cellSize.x);
    archive.Value("cellHeight", item.cellSize.y);
}

int RGUIListViewSimpleDelegate::GetNumberOfCells(RGUIRecyclingScroller& /*scroller*/) {
    const auto count = numberOfCellsDel;
    return count ? count() : 0;
}

float RGUIListViewSimpleDelegate::GetCellViewSize(RGUIRecyclingScroller& scroller, int dataIndex) {
    // Works on a copy, so a callback that replaces or clears the member does not destroy the
    // function being run.
    const auto measure = cellSizeDel;
    const std::optional<int> size = measure ? measure(dataIndex) : std::nullopt;
    // A record of 100 by 40 gives 100 on axis 0 and 40 on axis 1, while a callback's 60 is used as
    // it is on either axis.
    return size ? static_cast<float>(*size) : rectSize[scroller.GetAxis()];
}

RGUIRecyclingScrollerCellView* RGUIListViewSimpleDelegate::GetCellView(RGUIRecyclingScroller& scroller, int dataIndex,
                                                                       int cellIndex) {
    auto* cell = ComAs<RGUIListViewCell>(scroller.GetCellView(cellTemplate.GetOrReport(*this)));
    if (cell) {
        // The indices are captured by value. A reused view therefore needs a new closure each
        // time, or it would be filled for its former index.
        cell->refreshCell = [feeder = Ref(this), cell, dataIndex, cellIndex] {
            feeder->Fill(*cell, dataIndex, cellIndex);
        };
    }
    return cell;
}

void RGUIListViewSimpleDelegate::ReadInPool(int index) {
    const auto& item = GetItem<ListViewSimpleDelegateItem>(index);
    cellTemplate.item = item.cell;
    rectSize = item.cellSize;
}

void RGUIListViewSimpleDelegate::OnLinkInNodeTree() {
    cellTemplate.Link(*this);
    if (auto* scroller = ComAs<RGUIRecyclingScroller>(GetCom(ComType::RecyclingScroller))) {
        scroller->SetDelegate(this);
    } else {
        Log::Error("[RGUIListViewSimpleDelegate] \"{0}\" has no recycling scroller", node->GetName());
    }
}

void RGUIListViewSimpleDelegate::Fill(RGUIListViewCell& cell, int dataIndex, int cellIndex) const {
    const auto fill = cellRefreshDel;
    // The order matters: an unset callback is caught before it could be called.
    if (!fill || !fill(&cell, dataIndex, cellIndex)) {
        const Handle<GameObject> prefab = cellTemplate.Get();
        Log::Error("cellPrefab {0}, cellLinkId:{1}, name:{2}\n{3}", prefab ? prefab->GetName() : std::string(),
                   cellTemplate.item.cellLinkId, node->GetName(),
                   fill ? "CellRefreshDel has failed" : "CellRefreshDel is not set");
    }
}

}  // namespace Lightfoot
