#pragma once

#include "base/event.h"
#include "client/rgui/controls/scrolling/cell_template.h"

namespace Lightfoot {

class RGUIPageView;

struct PageViewSimpleDelegateItem {
    CellTemplateItem cell;
    bool highSensitivity = false;
};

void Fields(RGUIArchive& archive, PageViewSimpleDelegateItem& item);

/// Feeds the page view of its node: each page that comes into view is a new instance of one template, which a script
/// fills. A callback that fails is logged, and the page is used all the same.
class RGUIPageViewSimpleDelegate final : public RGUICom {
public:
    using CellDelegate = Delegate<void(int index, const Handle<GameObject>& cell)>;

    void Release() override { cellTemplate.Release(); }

    void GetInspectorInfo(Handle<GameObject>& cellPrefab, std::string& bundleName, std::string& assetName) const {
        cellPrefab = cellTemplate.Get();
        bundleName = cellTemplate.abName;
        assetName = cellTemplate.assetName;
    }
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override { cellTemplate.Link(*this); }
    void OnAwakeInNodeTree() override;

    /// With high sensitivity, any swipe turns one page.
    EventKinds GetHandledEvents() const override { return {EventTriggerType::EndDrag}; }
    void OnEndDrag(PointerEventData& pointer) override;

    CellTemplate cellTemplate;
    Delegate<int()> NumberOfCellsDel;
    CellDelegate CellRefreshDel;

    /// Called just before a page is destroyed.
    CellDelegate CellRecycleDel;

private:
    int CountCells();
    Handle<GameObject> CreateCell(int index);
    void DestroyCell(int index, const Handle<GameObject>& cell) const;

    RGUIPageView* listView = nullptr;
    bool highSensitivity = false;
    bool hasReportedCount = false;
};

}  // namespace Lightfoot
