/*
 * Supplies the scene objects for the scrolling logic inherited from RecyclingScrollerViews. Awake
 * builds a container with a layout group and two padders, Update and LateUpdate drive the base,
 * and the base calls back through the overrides to size, refill and recycle cells. Lengths reach
 * the layout as minimum sizes on layout elements, for cells and padders alike.
 */
#include "client/widgets/recycling_scroller.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/controls/with_axis.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace Lightfoot {
namespace {

using CellView = RecyclingScrollerCellView;

Handle<GameObject> CreatePadder(std::string_view name, const Handle<RectTransform>& container) {
    const Handle<GameObject> padder = GameObject::CreateWithRect(name);
    padder->GetRectTransform()->SetParent(container, false);
    padder->AddComponent<LayoutElement>();
    return padder;
}

}  // namespace

// Keeps the flag and the object's activity in step; changing only one of them would make `active`
// wrong.
void RecyclingScrollerCellView::SetShown(bool isShown) {
    active = isShown;
    GetGameObject()->SetActive(isShown);
}

void RecyclingScrollerCellView::Fields(FieldArchive& archive) {
    archive.Value("cellIdentifier", cellIdentifier);
}

void RecyclingScroller::Fields(FieldArchive& archive) {
    archive.Value("scrollDirection", scrollDirection);
    archive.Value("spacing", spacing);
    archive.Value("padding", *padding);
    archive.Value("loop", loop);
    archive.Value("scrollbarVisibility", scrollbarVisibility);
    archive.Value("snapping", snapping);
    archive.Value("snapVelocityThreshold", snapVelocityThreshold);
    archive.Value("snapWatchOffset", snapWatchOffset);
    archive.Value("snapJumpToOffset", snapJumpToOffset);
    archive.Value("snapCellCenterOffset", snapCellCenterOffset);
    archive.Value("snapUseCellSpacing", snapUseCellSpacing);
    archive.Value("snapTweenType", snapTweenType);
    archive.Value("snapTweenTime", snapTweenTime);
    archive.Value("pivot", pivot);
    archive.Value("textAnchor", textAnchor);
    archive.Value("snapJumpToCenter", snapJumpToCenter);
    archive.Value("limitCallSanpTime", limitCallSanpTime);
}

CellView* RecyclingScroller::GetCellView(const Handle<CellView>& cellTemplate) {
    // Destroyed views are dropped first, because the search below reads the identifier of each
    // remaining one.
    std::erase_if(recycledCellViews, [this](const Handle<CellView>& view) { return IsGone(view); });
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the method.
    const std::string& identifier = cellTemplate ? cellTemplate->cellIdentifier : std::string();
    const auto reusable = std::ranges::find(recycledCellViews, identifier,
                                            [](const Handle<CellView>& view) { return view->cellIdentifier; });
    if (reusable != recycledCellViews.end()) {
        CellView* view = reusable->Get();
        // Taken off the list before it is handed out, so the same view cannot serve two cells.
        recycledCellViews.erase(reusable);
        return view;
    }
    if (!cellTemplate || !container) {
        // Nothing can be created without a template, or before there is a container, so a delegate
        // must be ready for null.
        return nullptr;
    }
    const Handle<CellView> created = Object::Instantiate(cellTemplate, container, false);
    // Clears the placement the template was saved with, so that new cells start unscaled and
    // unrotated.
    created->GetTransform()->SetLocalPose({}, Quaternion::kIdentity, Vector3::kOne);
    return created.Get();
}

void RecyclingScroller::Awake() {
    ownScrollRect = GetGameObject()->GetComponent<ScrollRect>();
    // Without a scroll rect nothing is built, which is why later methods test `ownScrollRect` and
    // `layoutGroup`.
    if (!ownScrollRect) {
        return;
    }
    if (const Handle<RectTransform> oldContent = ownScrollRect->GetContent()) {
        // Destroyed at once rather than at the end of the frame, so the old content is gone before
        // the container takes its place.
        Object::DestroyImmediate(oldContent->GetGameObject());
    }
    const Handle<GameObject> containerObject = GameObject::CreateWithRect("Container");
    containerObject->GetRectTransform()->SetParent(GetTransform(), false);
    // The direction is read only here to choose the layout group, so changing the field later does
    // not exchange the group.
    const bool isVertical = scrollDirection == ScrollDirectionEnum::Vertical;
    layoutGroup = isVertical
                      ? Handle<HorizontalOrVerticalLayoutGroup>(containerObject->AddComponent<VerticalLayoutGroup>())
                      : containerObject->AddComponent<HorizontalLayoutGroup>();
    layoutGroup->spacing = spacing;
    layoutGroup->childAlignment = textAnchor;
    layoutGroup->childForceExpandWidth = !isVertical;
    layoutGroup->childForceExpandHeight = isVertical;
    SetUp(*ownScrollRect, GetGameObject()->GetRectTransform(), containerObject->GetRectTransform());
    // The padders come after SetUp because they are parented to `container`, which is handed over
    // there.
    firstPadder = CreatePadder("First Padder", container);
    lastPadder = CreatePadder("Last Padder", container);
}

void RecyclingScroller::OnEnable() {
    if (ownScrollRect) {
        // Paired with the removal in OnDisable, so switching the object off and on does not leave
        // two listeners behind.
        ownScrollRect->onValueChanged.Add(this, &RecyclingScroller::OnScrolled);
    }
}

void RecyclingScroller::OnDisable() {
    if (ownScrollRect) {
        ownScrollRect->onValueChanged.Remove(this, &RecyclingScroller::OnScrolled);
    }
}

void RecyclingScroller::OnDestroy() {
    StopAllRoutines();
}

float RecyclingScroller::GetContainerSpacing() const {
    // Zero until Awake has built the layout group, and for good when there is no scroll rect.
    return layoutGroup ? layoutGroup->spacing : 0.0f;
}

void RecyclingScroller::ApplyPadding() {
    layoutGroup->padding = *padding;
}

void RecyclingScroller::LayOutCells() {
    // Rebuilds now instead of waiting for the next layout pass, so positions read straight
    // afterwards fit the new sizes.
    LayoutRebuilder::ForceRebuildLayoutImmediate(container);
}

void RecyclingScroller::RefillCell(CellView& view) {
    // The cell is refreshed first, so the fitting has the last word on its scale and length.
    view.RefreshCellView();
    FitCell(view);
}

// The identifier is left as it is, since GetCellView needs it to find the view again.
void RecyclingScroller::ResetRecycledCell(CellView& view) {
    view.active = false;
    view.cellIndex = 0;
    view.dataIndex = 0;
}

Handle<Transform> RecyclingScroller::GetCellTransform(const CellView& view) const {
    return view.GetTransform();
}

void RecyclingScroller::FitCell(CellView& view) {
    view.GetTransform()->SetLocalScale(Vector3::kOne);
    // The length is looked up by `cellIndex`, which must therefore be set before a cell is fitted.
    SetMinLength(*view.GetGameObject(), strip.GetLength(view.cellIndex));
}

void RecyclingScroller::SetMinLength(GameObject& child, float length) const {
    // The element is added when missing, so a template need not bring its own. Only the size along
    // the scroll axis is replaced; the other one stays as set.
    const Handle<LayoutElement> element = child.GetOrAddComponent<LayoutElement>();
    element->SetMinSize(WithAxis(element->GetMinSize(), GetAxis(), length));
}

void RecyclingScroller::SetPadders(float first, float last) {
    for (const auto& [padder, length] : {std::pair(firstPadder, first), std::pair(lastPadder, last)}) {
        SetMinLength(*padder, length);
        // A layout group puts its spacing beside each active child, even one of length 0. With
        // spacing 10, an empty first padder left active would push the first cell 10 units along,
        // so it is switched off.
        padder->SetActive(length > 0.0f);
    }
}

void RecyclingScroller::RunRoutine(Routine routine) {
    // Started on this behaviour, so the StopAllRoutines in OnDestroy ends it together with the
    // scroller.
    StartRoutine(std::move(routine));
}

}  // namespace Lightfoot
