/*
 * Gives scripts the common list class and then the grid, linear and page lists, which name it as
 * their base and so add little of their own. Most of the common members are bound from
 * ListViewLogic, the part of a list that knows the cells; the scroll rect and its parts come from
 * ListView itself. A script sets the delegates first and then calls Reload, which asks them for
 * the count and the cells.
 */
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
    // The handler ignores the event and only sets the dragging flag. ListView clears that flag in
    // OnEndDrag alone, so a script that hands on the start of a drag must hand on its end too.
    view.OnBeginDrag(pointer);
}

void EndDrag(ListView& view, PointerEventData pointer) {
    // The event is a copy in both functions, because the handlers take a non-const reference and
    // need an object to bind to.
    view.OnEndDrag(pointer);
}

}  // namespace

void BindKorbeltListViews(ScriptRegistry& registry) {
    using Logic = ListViewLogic;
    // Values after a member pointer stand for arguments that a script leaves out: JumpToIndex(5)
    // gets the offset 0 and the speed -1, which counts as no speed, so it goes to cell 5 at once.
    // The two ends of the active range are read through lambdas because the logic returns them
    // together as one range. The end is exclusive: with start 4 and end 9 the live cells are 4 to
    // 8, five in number. The delegates are plain fields, so assigning one does not by itself
    // refresh the cells.
    registry.Class<ListView, Behaviour>("Korbelt.ListView")
        .Describe(
            "Beside the scroll rect of its object, keeps cell objects only for the indices in view; its owner hands "
            "out and takes back the cells through the delegates. Nothing shows before the first Reload.")
        .Method("Reload", &Logic::Reload, std::function<void()>())
        .Describe(
            "fetches the count and refreshes every cell at the next update, then calls the function if given; a later "
            "function replaces it.")
        .Method("JumpToIndex", &Logic::JumpToIndex, 0.0f, -1.0f)
        .Describe(
            "scrolls to the cell of an index, clamped to the cells, plus an offset in content units; with a speed in "
            "normalized units a second it moves there along x, else at once. A negative index jumps nowhere.")
        .Method("IsJumping", &Logic::IsJumping)
        .Describe("whether a jump is under way.")
        .Method("OnBeginDrag", BeginDrag)
        .Describe("tells the list that a drag caught elsewhere has begun, which holds back its snapping.")
        .Method("OnEndDrag", EndDrag)
        .Describe("tells the list that a drag caught elsewhere has ended.")
        .Property("ActiveCells", &Logic::GetActiveCells)
        .Describe("the live cells in the order of their indices.")
        .Property("ActiveCellsStartIndex", [](ListView& view) { return view.GetActiveRange().start; })
        .Describe("the index of the first live cell.")
        .Property("ActiveCellsEndIndex", [](ListView& view) { return view.GetActiveRange().end; })
        .Describe("the index after the last live cell.")
        .Property("CellCount", &Logic::GetCellCount, &Logic::SetCellCount)
        .Describe("the number of cells, as CellCountDel gave it at the last reload.")
        .Property("ScrollRect", &ListView::GetScrollRect)
        .Describe("the scroll rect on the same object, or nil while there is none.")
        .Property("ScrollView", &ListView::GetScrollView)
        .Describe("the scroll rect's viewport, or nil.")
        .Property("ScrollContent", &ListView::GetScrollContent)
        .Describe("the scroll rect's content, which holds the cells, or nil.")
        .Field("GetCellDel", &Logic::GetCellDel)
        .Describe("the function that gives the cell object for an index, as it comes into view.")
        .Field("CellCountDel", &Logic::CellCountDel)
        .Describe("the function that gives the number of cells at each reload.")
        .Field("GetCellSizeDel", &Logic::GetCellSizeDel)
        .Describe("the function that gives the size of the cell of an index, for lists whose cells differ in size.")
        .Field("RecycleCellDel", &Logic::RecycleCellDel)
        .Describe("the function that takes back the cell of an index as it leaves the view.");
    // Adds no members: direction, spacing, cell size and snapping are fields that the template
    // fills in, and this binding does not offer them to scripts.
    registry.Class<GridView, ListView>("Korbelt.GridView")
        .Describe("A list of equal cells in lines across the scrolling axis, which may snap to whole lines.");
    // Here GetCellSizeDel is required. Without it, measuring the content logs an error and yields
    // an empty size.
    registry.Class<LinearView, ListView>("Korbelt.LinearView")
        .Describe(
            "A list of one line of cells whose lengths GetCellSizeDel gives; a vertical one puts cell 0 at the bottom "
            "while its jumps count from the top.");
    // The middle index is not clamped to the cells, so a script should compare it with CellCount
    // before using it. It is 0 while the list has no content.
    registry.Class<PageView, ListView>("Korbelt.PageView")
        .Describe(
            "A list of equal pages, each of which can stand in the middle of the view; they shrink away from it and "
            "snap to it.")
        .Property("ActiveCellsMiddleIndex", &PageView::GetActiveCellsMiddleIndex)
        .Describe("the index of the page nearest to the middle of the view, which need not exist.");
}

}  // namespace Lightfoot
