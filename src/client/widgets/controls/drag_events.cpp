/*
 * Carries an interface element along with the pointer and tells a drop's receiver what landed on
 * it. OnBeginDrag lifts the element with a canvas and notes its position, OnDrag moves it, and
 * OnEndDrag has Resume take the canvas away. Dragging and receiving are switched separately, so an
 * element may do either or both.
 */
#include "client/widgets/controls/drag_events.h"

#include "base/log.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot {
namespace {

/// Above every sorting order that the interface's own canvases take.
constexpr int kDraggedSortingOrder = 32767;

}  // namespace

void UIDrag::Fields(FieldArchive& archive) {
    archive.Value("isCanDrag", isCanDrag);
    archive.Value("isCanDrop", isCanDrop);
    archive.Value("isResumePos", isResumePos);
}

void UIDrag::OnBeginDrag(PointerEventData& /*data*/) {
    if (!isCanDrag) {
        return;
    }
    const Handle<Canvas> lifting = GetGameObject()->GetOrAddComponent<Canvas>();
    lifting->SetOverrideSorting(true);
    lifting->SetSortingOrder(kDraggedSortingOrder);
    orginalPos = GetTransform()->GetPosition();
    beginDragCallback.Invoke();
    Log::Info("OnBeginDrag");
}

void UIDrag::OnDrag(PointerEventData& data) {
    if (!isCanDrag) {
        return;
    }
    const std::optional<Vector3> point = RectTransformUtility::ScreenPointToWorldPointInRectangle(
        *GetTransform(), data.position, data.GetPressEventCamera());
    // Without a point on the element's plane, the element stays where the last drag event left it.
    if (point) {
        GetTransform()->SetPosition(*point);
    }
}

void UIDrag::OnEndDrag(PointerEventData& /*data*/) {
    if (!isCanDrag) {
        return;
    }
    // Comes before the callback, so that listeners find the position already restored where
    // isResumePos asks for it.
    Resume();
    endDragCallback.Invoke();
    Log::Info("OnEndDrag");
}

void UIDrag::Resume() {
    if (isResumePos && orginalPos != Vector3::kZero) {
        GetTransform()->SetPosition(orginalPos);
    }
    if (const Handle<Canvas> lifting = GetGameObject()->GetComponent<Canvas>()) {
        Object::Destroy(lifting);
    }
}

void UIDrag::OnDrop(PointerEventData& data) {
    // The pointer may carry nothing, or an object without a UIDrag; both leave the drop
    // unreported.
    const Handle<UIDrag> dragged = data.pointerDrag ? data.pointerDrag->GetComponent<UIDrag>() : nullptr;
    if (!isCanDrop || !dragged) {
        return;
    }
    dropCallback.Invoke(dragged->dragData, dragged->GetGameObject());
    Log::Info("OnDrop");
}

}  // namespace Lightfoot
