#pragma once

#include "base/event.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// Marks a node as a cell of a recycling scroller. While the node is still being built, the cell already takes its
/// room, and its refresh waits.
class RGUIRecyclingScrollerCellView : public RGUICom {
public:
    void RefreshCellView();
    virtual void OnRecycle();
    void SetShown(bool isShown);

    /// Takes over a creation whose root is this node.
    void StartAsyncCreate(int createrId);

    /// A destruction passes unfinished nodes by, so this releases them, and the view with them.
    void CancelAsyncCreate();

    void OnPreWillRenderCanvases() override;

    /// Only shown by the inspector: nothing here sets or reads it.
    std::string cellIdentifier;
    int cellIndex = 0;
    int dataIndex = 0;

    /// Whether the scroller is showing it.
    bool active = false;

protected:
    virtual void OnRefreshCellView() {}

private:
    void ResumeLayoutElementData();

    int asyncCreaterId = 0;
};

/// The cell that a scroller makes. Its feeder tells it how to fill itself.
class RGUIListViewCell final : public RGUIRecyclingScrollerCellView {
public:
    void GetInspectorInfo(std::string& cellIdentifier, int& cellIndex, int& dataIndex, bool& active) const {
        cellIdentifier = this->cellIdentifier;
        cellIndex = this->cellIndex;
        dataIndex = this->dataIndex;
        active = this->active;
    }

    std::function<void()> refreshCell;

private:
    void OnRefreshCellView() override;
};

}  // namespace Lightfoot
