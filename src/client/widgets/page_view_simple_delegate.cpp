/*
 * Connects the list view on the same object to the script's delegates in Awake, and turns pages on
 * a fast release when the drag ends. The list view asks for the count, for new cells and for the
 * removal of old ones; each request ends in the matching script delegate.
 */
#include "client/widgets/page_view_simple_delegate.h"

#include "client/korbelt/list_view.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace Lightfoot {
namespace {

/// Content units a second: a slower release is no fling.
constexpr float kFlingSpeed = 5.0f;

/// Normalized units a second.
constexpr float kTurnSpeed = 1.0f;

}  // namespace

void PageViewSimpleDelegate::Fields(FieldArchive& archive) {
    archive.Value("cellPrefab", cellPrefab);
    archive.Value("highSensitivity", highSensitivity);
}

void PageViewSimpleDelegate::Awake() {
    listView = GetGameObject()->GetComponent<Korbelt::ListView>();
    if (!listView) {
        return;
    }
    // The script's delegate is read at each call, so it may be set or replaced after Awake, but
    // must be there before the list first asks for its count.
    listView->CellCountDel = [this] {
        Require(static_cast<bool>(NumberOfCellsDel), "NumberOfCellsDel is not set");
        return NumberOfCellsDel();
    };
    listView->GetCellDel = {this, &PageViewSimpleDelegate::CreateCell};
    listView->RecycleCellDel = {this, &PageViewSimpleDelegate::DestroyCell};
}

void PageViewSimpleDelegate::OnEndDrag(PointerEventData& /*pointer*/) {
    // Null when the list view is not a page view, in which case a fling does nothing here.
    const Handle<Korbelt::PageView> pages = listView.As<Korbelt::PageView>();
    if (!highSensitivity || !pages || pages->IsJumping() || !pages->GetScrollRect()) {
        return;
    }
    const float velocity = pages->GetScrollRect()->GetVelocity().x;
    // A positive velocity moves the content to the right and so brings back the previous page. At
    // 12 the page before the middle one is chosen, at -12 the one after it, and at 3 neither.
    if (velocity > kFlingSpeed) {
        pages->JumpToIndex(pages->GetActiveCellsMiddleIndex() - 1, 0.0f, kTurnSpeed);
    } else if (velocity < -kFlingSpeed) {
        pages->JumpToIndex(pages->GetActiveCellsMiddleIndex() + 1, 0.0f, kTurnSpeed);
    }
}

Handle<GameObject> PageViewSimpleDelegate::CreateCell(int index) {
    const Handle<GameObject> cell = Object::Instantiate(cellPrefab);
    // The missing-delegate check runs inside the guard, so it is treated like a refresh that
    // fails, and the list still gets its cell. The delegate is copied so that the script may
    // replace it during the call.
    GuardedCall(
        [&, refresh = CellRefreshDel] {
            Require(static_cast<bool>(refresh), "CellRefreshDel is not set");
            refresh(index, cell);
        },
        this);
    return cell;
}

void PageViewSimpleDelegate::DestroyCell(int index, const Handle<GameObject>& cell) {
    // Runs before the destruction, so the script can still use the cell.
    if (const CellRecycleDelegate recycle = CellRecycleDel) {
        GuardedCall([&] { recycle(index, cell); }, this);
    }
    Object::Destroy(cell);
}

}  // namespace Lightfoot
