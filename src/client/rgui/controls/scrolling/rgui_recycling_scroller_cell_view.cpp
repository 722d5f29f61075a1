/*
 * Lets a scroller cell keep its place while its node is still being instantiated asynchronously.
 * StartAsyncCreate stores the creation's id and registers for the pre-render pass, where
 * OnPreWillRenderCanvases polls until the object is there. A nonzero id holds back refreshes and
 * forces the node into the layout. Completion clears the id, restores the template's layout data
 * and runs the refresh that was held back.
 */
#include "client/rgui/controls/scrolling/rgui_recycling_scroller_cell_view.h"

#include "base/log.h"
#include "client/rgui/controls/layout/rgui_layout_element.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/objects/rgui_game_objects.h"

namespace Lightfoot {

void RGUIRecyclingScrollerCellView::RefreshCellView() {
    // A request during creation is dropped rather than queued, because the finishing poll
    // refreshes an active cell by itself.
    if (asyncCreaterId == 0) {
        OnRefreshCellView();
    }
}

void RGUIRecyclingScrollerCellView::OnRecycle() {
    active = false;
    cellIndex = 0;
    dataIndex = 0;
}

void RGUIRecyclingScrollerCellView::SetShown(bool isShown) {
    active = isShown;
    // The flag depends on the id, so SetShown has to run again once the id is cleared.
    node->SetFlag(RGUINodeFlag::ForceLayoutElement, isShown && asyncCreaterId != 0);
    node->SetGoActive(isShown);
}

void RGUIRecyclingScrollerCellView::StartAsyncCreate(int createrId) {
    asyncCreaterId = createrId;
    RGUIRunners::AddPreRenderCanvasesUpdate(this);
}

void RGUIRecyclingScrollerCellView::OnPreWillRenderCanvases() {
    if (asyncCreaterId < 1 || node->IsDie()) {
        CancelAsyncCreate();
        return;
    }
    bool isError = false;
    const bool isFinished = RGUIGameObjects::TryGetAsyncInstantiateGameObject(asyncCreaterId, isError) != nullptr;
    if (isError || isFinished) {
        RGUIRunners::RemovePreRenderCanvasesUpdate(this);
    }
    if (isError) {
        Log::Error(
            "[RGUIRecyclingScrollerCellView] TryGetAsyncInstantiateGameObject BigBug!! "
            "在OnDestroy中没有正确取消异步创建: {0}",
            asyncCreaterId);
    } else if (isFinished) {
        // Has to come before SetShown, which would otherwise force the layout element again.
        asyncCreaterId = 0;
        ResumeLayoutElementData();
        SetShown(active);
        if (active) {
            OnRefreshCellView();
        }
    }
}

void RGUIRecyclingScrollerCellView::CancelAsyncCreate() {
    if (asyncCreaterId >= 1) {
        RGUIRunners::RemovePreRenderCanvasesUpdate(this);
        // The exchange zeroes the id before the call is made, so a second cancel does nothing.
        RGUIGameObjects::TryCancelAsyncInstantiateGameObject(std::exchange(asyncCreaterId, 0), true);
    }
}

/// The scroller sized the cell before its template's layout element was read.
void RGUIRecyclingScrollerCellView::ResumeLayoutElementData() {
    auto& element = *ComAs<RGUILayoutElement>(GetOrAddCom(ComType::LayoutElement));
    const std::shared_ptr<RGUIData> data = RGUIDatas::GetRGUIData(node->entity->rguiDataId);
    if (!data || !IsIndexOf(node->entity->comblockId, data->comBlockPool)) {
        return;
    }
    const auto& items = data->comBlockPool[node->entity->comblockId].comItems;
    const auto item = std::ranges::find(items, ComType::LayoutElement, &RGUIData::ComBlockItem::ComItem::poolType);
    if (item != items.end() && item->poolIndex >= 0) {
        // Reading the pooled record can overwrite the size that the scroller gave, so it is kept
        // and put back.
        const Vector2 minSize = element.GetMinSize();
        element.OnReadInPool(data, item->poolIndex);
        element.SetMinSize(minSize);
    }
}

void RGUIListViewCell::OnRefreshCellView() {
    if (const std::function<void()> refresh = refreshCell) {
        refresh();
    }
}

}  // namespace Lightfoot
