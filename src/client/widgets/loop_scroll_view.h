#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scrolling/loop_scroll_logic.h"
#include "engine/ui/events/event_handler.h"

namespace Vellum {
class HorizontalOrVerticalLayoutGroup;
class ScrollRect;
}  // namespace Vellum

namespace Lightfoot {

/// Makes the scroll rect of its object scroll for ever through a ring of instances of one template, a few more than
/// fit into the view. The scripts see an endless run of indices, negative ones too, and fill each cell as it moves.
/// The ring is built once, as the object wakes.
class LoopScrollView final : public Behaviour, public IEventHandler, public LoopScrollLogic {
    VELLUM_CLASS(LoopScrollView, Behaviour)
public:
    /// Tweens by a number of cells; the callback runs when it ends. Nothing without a scroll rect.
    void Move(int stepCount, float duration, std::function<void()> callback);

    EventKinds GetHandledEvents() const override { return {EventTriggerType::EndDrag, EventTriggerType::BeginDrag}; }
    void OnBeginDrag(PointerEventData& /*pointer*/) override { SetDragging(true); }
    void OnEndDrag(PointerEventData& /*pointer*/) override { SetDragging(false); }

    Handle<GameObject> childItemPrefab;
    /// Made by the view when the template names none.
    Handle<GameObject> loopRoot;

private:
    void Awake() override;
    void OnDestroy() override { ClearBand(); }
    void Update() override { UpdateBand(); }
    void Fields(FieldArchive& archive) override;

    Tween TweenPosition(float from, float to, float duration) override;
    Handle<GameObject> CreateCell() override;
    void OnCellsReordered() override;

    void PrepareScrollRect();
    void PrepareLoopRoot();

    Handle<ScrollRect> scrollRect;
    Handle<HorizontalOrVerticalLayoutGroup> contentGroup;
};

}  // namespace Lightfoot
