/*
 * Connects the scrolling logic to the engine: pointer events and the frame's tick go into the
 * logic, and its hooks come back out as scrollbar lookups, content layout rebuilds and the value
 * event. While enabled, the view listens to the value of each scrollbar it has, and it drops those
 * listeners again when disabled. Index 0 is the horizontal axis and index 1 the vertical one
 * throughout.
 */
#include "engine/ui/widgets/scroll_rect.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/time.h"
#include "engine/ui/widgets/scrollbar.h"

namespace Vellum {

void ScrollRect::SetLayout(int axis) {
    // Answers to axis 1 alone, so a layout pass that visits both axes fits the bars once.
    if (axis == 1) {
        FitScrollbars();
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& pointer) {
    if (IsActiveAndEnabled()) {
        BeginDrag(pointer);
    }
}

void ScrollRect::OnEnable() {
    LayoutController::OnEnable();
    for (const int axis : {0, 1}) {
        if (scrollbars[axis]) {
            scrollbars[axis]->onValueChanged.Add(GetScrollbarListener(axis));
        }
    }
}

void ScrollRect::OnDisable() {
    for (const int axis : {0, 1}) {
        if (scrollbars[axis]) {
            scrollbars[axis]->onValueChanged.Remove(GetScrollbarListener(axis));
        }
    }
    StopMoving();
    LayoutController::OnDisable();
}

void ScrollRect::Fields(FieldArchive& archive) {
    archive.Value("content", content);
    archive.Value("horizontal", horizontal);
    archive.Value("vertical", vertical);
    archive.Value("movementType", movementType);
    archive.Value("elasticity", elasticity);
    archive.Value("inertia", inertia);
    archive.Value("decelerationRate", decelerationRate);
    archive.Value("viewport", viewport);
    archive.Value("horizontalScrollbar", scrollbars[0]);
    archive.Value("verticalScrollbar", scrollbars[1]);
    archive.Value("horizontalScrollbarVisibility", horizontalScrollbarVisibility);
    archive.Value("verticalScrollbarVisibility", verticalScrollbarVisibility);
}

ScrollRectLogic::Bar ScrollRect::FindScrollbar(int axis) const {
    // An axis without a scrollbar gives an empty Bar.
    const Handle<Scrollbar>& bar = scrollbars[axis];
    return bar ? Bar{bar.Get(), bar->GetTransform().As<RectTransform>()} : Bar();
}

void ScrollRect::SetScrollbarActive(int axis, bool isActive) {
    // Does not check the handle, so the axis must have a scrollbar.
    scrollbars[axis]->GetGameObject()->SetActive(isActive);
}

void ScrollRect::RebuildContentLayout() {
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void ScrollRect::AnnounceValue(Vector2 normalizedPosition) {
    GuardedInvoke(onValueChanged, normalizedPosition);
}

void ScrollRect::LateUpdate() {
    // Unscaled time keeps the content moving while the game's time is slowed or stopped.
    Advance(Time::GetUnscaledDeltaTime());
}

}  // namespace Vellum
