#pragma once

#include "base/event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_handler.h"

namespace Lightfoot {

namespace Korbelt {
class ListView;
}  // namespace Korbelt

/// Feeds the list view of its object from script functions: each cell is a new instance of one template, which the
/// script fills, and which is destroyed when it leaves the view. With high sensitivity a fling turns a page view by one
/// page.
class PageViewSimpleDelegate final : public Behaviour, public IEventHandler {
    VELLUM_CLASS(PageViewSimpleDelegate, Behaviour)
public:
    using NumberOfCellsDelegate = Delegate<int()>;
    using CellRefreshDelegate = Delegate<void(int index, const Handle<GameObject>& go)>;
    using CellRecycleDelegate = Delegate<void(int index, const Handle<GameObject>& go)>;

    EventKinds GetHandledEvents() const override { return {EventTriggerType::EndDrag}; }
    void OnEndDrag(PointerEventData& pointer) override;

    Handle<GameObject> cellPrefab;
    bool highSensitivity = false;

    /// Not guarded: a count that fails raises into the list.
    NumberOfCellsDelegate NumberOfCellsDel;
    CellRefreshDelegate CellRefreshDel;

    /// Unset, a cell that leaves is only destroyed.
    CellRecycleDelegate CellRecycleDel;

private:
    void Awake() override;
    void Fields(FieldArchive& archive) override;

    Handle<GameObject> CreateCell(int index);
    void DestroyCell(int index, const Handle<GameObject>& cell);

    Handle<Korbelt::ListView> listView;
};

}  // namespace Lightfoot
