/*
 * Supplies a page view with its page count and page objects. Awaking binds three private methods
 * to the list's delegates, through which the list asks for the count, obtains new pages and gives
 * them back to be destroyed. Apart from that, the end of a drag can start a jump to the
 * neighbouring page.
 */
#include "client/rgui/controls/scrolling/rgui_page_view_simple_delegate.h"

#include "base/log.h"
#include "client/rgui/controls/scrolling/rgui_page_view.h"
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "engine/scene/guarded_call.h"

namespace Lightfoot {
namespace {

/// Content units a second.
constexpr float kSwipeSpeed = 5.0f;

/// Normalized units a second.
constexpr float kTurnSpeed = 1.0f;

}  // namespace

void Fields(RGUIArchive& archive, PageViewSimpleDelegateItem& item) {
    DescribeCellNames(archive, item.cell);
    archive.Value("highSensitivity", item.highSensitivity);
    DescribeCellLink(archive, item.cell);
}

void RGUIPageViewSimpleDelegate::ReadInPool(int index) {
    const auto& item = GetItem<PageViewSimpleDelegateItem>(index);
    cellTemplate.item = item.cell;
    highSensitivity = item.highSensitivity;
}

void RGUIPageViewSimpleDelegate::OnAwakeInNodeTree() {
    listView = ComAs<RGUIPageView>(GetCom(ComType::PageView));
    // listView stays null after this error, which is why OnEndDrag tests it again.
    if (!listView) {
        Log::Error("[RGUIPageViewSimpleDelegate] \"{0}\" has no page view", node->GetName());
        return;
    }
    listView->CellCountDel = {this, &RGUIPageViewSimpleDelegate::CountCells};
    listView->GetCellDel = {this, &RGUIPageViewSimpleDelegate::CreateCell};
    listView->RecycleCellDel = {this, &RGUIPageViewSimpleDelegate::DestroyCell};
}

void RGUIPageViewSimpleDelegate::OnEndDrag(PointerEventData& /*pointer*/) {
    // A jump under way is left alone, since the middle page is still changing and would be a poor
    // starting point.
    if (!highSensitivity || !listView || listView->IsJumping() || !listView->GetScrollRect()) {
        return;
    }
    const float velocity = listView->GetScrollRect()->GetVelocity().x;
    if (std::abs(velocity) > kSwipeSpeed) {
        // A positive velocity moves the content to the right and so brings back the previous page.
        // From page 3, a velocity of 8 leads to page 2 and -8 to page 4, while 4 is too slow to
        // jump.
        const int page = WrappingAdd(listView->GetActiveCellsMiddleIndex(), velocity > 0.0f ? -1 : 1);
        listView->JumpToIndex(page, 0.0f, kTurnSpeed);
    }
}

int RGUIPageViewSimpleDelegate::CountCells() {
    if (const auto count = NumberOfCellsDel) {
        return count();
    }
    // The exchange sets the flag and yields its old value, so the error is logged once, however
    // often the list asks.
    if (!std::exchange(hasReportedCount, true)) {
        Log::Error("[RGUIPageViewSimpleDelegate] \"{0}\" has no NumberOfCellsDel", node->GetName());
    }
    return 0;
}

Handle<GameObject> RGUIPageViewSimpleDelegate::CreateCell(int index) {
    const Handle<GameObject> cell = RGUIGameObjects::Instantiate(cellTemplate.GetOrReport(*this));
    if (cell) {
        // The closure holds its own copy of the callback. An unset callback counts as a failure
        // like any other, and the cell is returned even so.
        GuardedCall([&, fill = CellRefreshDel] {
            Require(static_cast<bool>(fill), "CellRefreshDel is not set");
            fill(index, cell);
        });
    }
    return cell;
}

void RGUIPageViewSimpleDelegate::DestroyCell(int index, const Handle<GameObject>& cell) const {
    // This callback is optional, so its absence is no error. Destroying stays outside the guarded
    // call and thus follows a failed callback too.
    if (const CellDelegate recycle = CellRecycleDel) {
        GuardedCall([&] { recycle(index, cell); });
    }
    RGUIGameObjects::Destroy(cell);
}

}  // namespace Lightfoot
