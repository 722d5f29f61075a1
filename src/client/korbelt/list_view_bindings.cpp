#include "client/korbelt/bindings.h"
#include "client/korbelt/list_view.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "script/script_registry.h"

namespace Lightfoot {

using Korbelt::GridView;
using Korbelt::LinearView;
using Korbelt::ListView;
using Korbelt::PageView;

namespace {

// With these, scripts hand on the drags that their own triggers have caught.
void BeginDrag(ListView& view, PointerEventData pointer) {
    view.OnBeginDrag(pointer);
}

void EndDrag(ListView& view, PointerEventData pointer) {
    view.OnEndDrag(pointer);
}

}  // namespace

void BindKorbeltListViews(ScriptRegistry& registry) {
    using Logic = ListViewLogic;
    registry.Class<ListView, Behaviour>("Korbelt.ListView")
        .Method("Reload", &Logic::Reload, std::function<void()>())
        .Method("JumpToIndex", &Logic::JumpToIndex, 0.0f, -1.0f)
        .Method("IsJumping", &Logic::IsJumping)
        .Method("OnBeginDrag", BeginDrag)
        .Method("OnEndDrag", EndDrag)
        .Property("ActiveCells", &Logic::GetActiveCells)
        .Property("ActiveCellsStartIndex", [](ListView& view) { return view.GetActiveRange().start; })
        .Property("ActiveCellsEndIndex", [](ListView& view) { return view.GetActiveRange().end; })
        .Property("CellCount", &Logic::GetCellCount, &Logic::SetCellCount)
        .Property("ScrollRect", &ListView::GetScrollRect)
        .Property("ScrollView", &ListView::GetScrollView)
        .Property("ScrollContent", &ListView::GetScrollContent)
        .Field("GetCellDel", &Logic::GetCellDel)
        .Field("CellCountDel", &Logic::CellCountDel)
        .Field("GetCellSizeDel", &Logic::GetCellSizeDel)
        .Field("RecycleCellDel", &Logic::RecycleCellDel);
    registry.Class<GridView, ListView>("Korbelt.GridView");
    registry.Class<LinearView, ListView>("Korbelt.LinearView");
    registry.Class<PageView, ListView>("Korbelt.PageView")
        .Property("ActiveCellsMiddleIndex", &PageView::GetActiveCellsMiddleIndex);
}

}  // namespace Lightfoot
