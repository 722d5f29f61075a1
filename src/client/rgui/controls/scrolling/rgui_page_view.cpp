/*
 * Ties a list to the scroll rect beside it. Awaking looks for the rect, enabling subscribes to its
 * changes and to both frame updates, and disabling undoes this. Without a scroll rect, enabling
 * registers nothing and the list stays idle.
 */
#include "client/rgui/controls/scrolling/rgui_page_view.h"

#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "client/rgui/core/components/rgui_runners.h"

namespace Lightfoot {

void RGUIListView::OnAwakeInNodeTree() {
    scrollRect = RGUIScrollRect::FindBeside(*this);
}

void RGUIListView::OnEnableInNodeTree() {
    if (scrollRect) {
        GetScrollRect()->valueChangedEvent.Add(this, &RGUIListView::OnScrolled);
        RGUIRunners::AddLateUpdate(this);
        RGUIRunners::AddUpdate(this);
    }
}

void RGUIListView::OnDisableInNodeTree() {
    if (scrollRect) {
        GetScrollRect()->valueChangedEvent.Remove(this, &RGUIListView::OnScrolled);
    }
    RGUIRunners::RemoveLateUpdate(this);
    RGUIRunners::RemoveUpdate(this);
}

RGUIScrollRect* RGUIListView::GetScrollRect() const {
    // The cast relies on OnAwakeInNodeTree, which stores an RGUIScrollRect or null; a null pointer
    // stays null.
    return static_cast<RGUIScrollRect*>(scrollRect);
}

void Fields(RGUIArchive& archive, RGUIPageViewItem& item) {
    PageLayout& layout = item.layout;
    archive.Value("spacing", layout.spacing);
    archive.Value("pageScale", layout.pageScale);
    archive.Value("scaleRange", layout.scaleRange);
    archive.Value("snapSpeed", layout.snapSpeed);
    archive.Value("pageSize", layout.pageSize);
    archive.Value("snapping", layout.snapping);
    archive.Value("pageDirection", layout.pageDirection);
}

}  // namespace Lightfoot
