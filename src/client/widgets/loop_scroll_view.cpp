/*
 * Fits out a scroll rect so that the inherited band logic can run its ring of cells through it.
 * Awake prepares the scroll rect and its content first, then the loop root that hangs below the
 * content, then measures the template and has the band built with the layout group's spacing and
 * padding. After that the logic calls back here for cells, tweens and layout. Without a scroll
 * rect nothing is built.
 */
#include "client/widgets/loop_scroll_view.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace Lightfoot {
namespace {

constexpr Vector2 kTopLeft{0.0f, 1.0f};

}  // namespace

void LoopScrollView::Fields(FieldArchive& archive) {
    archive.Value("isVertical", isVertical);
    archive.Value("isPage", isPage);
    archive.Value("snapTweenTime", snapTweenTime);
    archive.Value("startSnapSpeed", startSnapSpeed);
    archive.Value("childItemPrefab", childItemPrefab);
    archive.Value("loopRoot", loopRoot);
}

void LoopScrollView::Move(float stepCount, float duration, std::function<void()> callback) {
    if (scrollRect) {
        StartMove(stepCount, duration, std::move(callback));
    }
}

void LoopScrollView::Awake() {
    scrollRect = GetGameObject()->GetComponent<ScrollRect>();
    if (!scrollRect) {
        return;
    }
    PrepareScrollRect();
    PrepareLoopRoot();
    const Handle<RectTransform> cellRect = childItemPrefab ? childItemPrefab->GetRectTransform() : nullptr;
    // Without a template the size is zero, and CreateCell returns null.
    prefabSize = cellRect ? cellRect->GetSize() : Vector2();
    const float padding = static_cast<float>(contentGroup->padding.top + contentGroup->padding.bottom);
    BuildBand(*scrollRect, loopRoot->GetRectTransform(), {.spacing = contentGroup->spacing, .padding = padding});
    OnCellsReordered();
}

void LoopScrollView::PrepareScrollRect() {
    // Unrestricted, the scroll rect does not pull the content back at its edges, which an endless
    // run would soon cross.
    scrollRect->movementType = ScrollRect::MovementType::Unrestricted;
    scrollRect->vertical = isVertical;
    scrollRect->horizontal = !isVertical;
    if (!scrollRect->GetContent()) {
        const Handle<GameObject> content = GameObject::CreateWithRect("content");
        content->GetRectTransform()->SetParent(scrollRect->GetViewRect(), false);
        content->GetRectTransform()->SetAnchorMin(kTopLeft);
        content->GetRectTransform()->SetAnchorMax(kTopLeft);
        scrollRect->SetContent(content->GetRectTransform());
    }
    // Also set on content that was there before, so that its position refers to the top left
    // corner either way.
    scrollRect->GetContent()->SetPivot(kTopLeft);
}

void LoopScrollView::PrepareLoopRoot() {
    if (!loopRoot) {
        loopRoot = GameObject::CreateWithRect("loopRoot(auto)");
        loopRoot->GetRectTransform()->SetParent(scrollRect->GetContent(), false);
    }
    // A group already on the loop root is kept, and with it the spacing and padding that Awake
    // reads; only a missing one is added along the scroll axis.
    contentGroup = loopRoot->GetComponent<HorizontalOrVerticalLayoutGroup>();
    if (!contentGroup) {
        contentGroup = isVertical
                           ? Handle<HorizontalOrVerticalLayoutGroup>(loopRoot->AddComponent<VerticalLayoutGroup>())
                           : loopRoot->AddComponent<HorizontalLayoutGroup>();
    }
    // The group only places the cells: it neither resizes them nor spreads spare room among them,
    // so they keep the size of the template.
    contentGroup->childControlWidth = false;
    contentGroup->childControlHeight = false;
    contentGroup->childForceExpandWidth = false;
    contentGroup->childForceExpandHeight = false;
}

Tween LoopScrollView::TweenPosition(float from, float to, float duration) {
    // Its completion reaches into this view, which goes with the scroll rect.
    return TweenScrollPosition(*scrollRect, GetAxis(), from, to, duration).SetOwner(scrollRect);
}

Handle<GameObject> LoopScrollView::CreateCell() {
    if (!childItemPrefab) {
        return nullptr;
    }
    const Handle<GameObject> cell = Object::Instantiate(childItemPrefab, loopRoot->GetTransform(), false);
    // A template that brings its own layout element keeps it, with its settings.
    cell->GetOrAddComponent<LayoutElement>();
    return cell;
}

void LoopScrollView::OnCellsReordered() {
    // Rebuilt at once rather than in the next layout pass, so that the cells are in place when the
    // caller goes on.
    LayoutRebuilder::ForceRebuildLayoutImmediate(loopRoot->GetRectTransform());
}

}  // namespace Lightfoot
