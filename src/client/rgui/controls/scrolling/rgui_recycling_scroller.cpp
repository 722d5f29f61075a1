#include "client/rgui/controls/scrolling/rgui_recycling_scroller.h"

#include "client/rgui/controls/layout/rgui_layout_element.h"
#include "client/rgui/controls/layout/rgui_layout_group.h"
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/shell/timing/srp_scheduler.h"
#include "engine/ui/controls/with_axis.h"

namespace Lightfoot {
namespace {

using CellView = RGUIRecyclingScrollerCellView;

/// Scripts can destroy a cell behind the scroller's back.
bool IsGone(const Ref<CellView>& view) {
    return !view || view->node->IsDie();
}

CellView* CreateCellView(const Handle<GameObject>& cellTemplate, const Handle<Transform>& container) {
    RGUINode* root = nullptr;
    const int createrId =
        RGUIGameObjects::AsyncInstantiateAndGetRootNode(cellTemplate, container, LoadPriority::UIRenderSync, root);
    if (root) {
        ComAs<CellView>(root->comBlock->GetOrAddCom(ComType::ListViewCell))->StartAsyncCreate(createrId);
    } else {
        RGUIGameObjects::TryCancelAsyncInstantiateGameObject(createrId, true);
        root = RGUIGameObjects::InstantiateNode(cellTemplate, container);
    }
    if (!root) {
        return nullptr;
    }
    root->transform->SetLocalPosition({});
    root->transform->SetLocalRotation(Quaternion::kIdentity);
    return ComAs<CellView>(root->GetCom(ComType::ListViewCell));
}

RGUINode* CreatePadder(std::string_view name, const Handle<Transform>& container) {
    RGUINode* padder = RGUIGameObjects::CreateRectTransformNode(name, container);
    padder->comBlock->GetOrAddCom(ComType::LayoutElement);
    return padder;
}

}  // namespace

void Fields(RGUIArchive& archive, RecyclingScrollerItem& item) {
    ScrollerSettings& settings = item.settings;
    archive.Value("scrollDirection", settings.scrollDirection);
    archive.Value("loop", settings.loop);
    archive.Value("scrollbarVisibility", settings.scrollbarVisibility);
    archive.Value("snapping", settings.snapping);
    archive.Value("snapUseCellSpacing", settings.snapUseCellSpacing);
    archive.Value("snapTweenType", settings.snapTweenType);
    archive.Value("textAnchor", settings.textAnchor);
    archive.Value("snapJumpToCenter", settings.snapJumpToCenter);
    archive.Value("isNeedCallSnap", settings.isNeedCallSnap);
    archive.Value("isValueChanging", settings.isValueChanging);
    archive.Value("spacing", settings.spacing);
    archive.Value("snapVelocityThreshold", settings.snapVelocityThreshold);
    archive.Value("snapWatchOffset", settings.snapWatchOffset);
    archive.Value("snapJumpToOffset", settings.snapJumpToOffset);
    archive.Value("snapCellCenterOffset", settings.snapCellCenterOffset);
    archive.Value("snapTweenTime", settings.snapTweenTime);
    archive.Value("pivot", settings.pivot);
    archive.Value("calcSnapTime", settings.calcSnapTime);
    archive.Value("limitCallSanpTime", settings.limitCallSanpTime);
    DescribePadding(archive, item.padding);
}

int RGUIRecyclingScroller::GetNumberOfCells() {
    return delegate ? std::max(delegate->GetNumberOfCells(*this), 0) : 0;
}

CellView* RGUIRecyclingScroller::GetCellView(const Handle<GameObject>& cellTemplate) {
    std::erase_if(recycledCellViews, IsGone);
    if (recycledCellViews.empty()) {
        return cellTemplate && container ? CreateCellView(cellTemplate, container) : nullptr;
    }
    CellView* view = recycledCellViews.front().Get();
    recycledCellViews.erase(recycledCellViews.begin());
    return view;
}

void RGUIRecyclingScroller::RefreshActiveCellViews() {
    if (activeCellViews.empty()) {
        ReloadData(0.0f);
        return;
    }
    for (const Ref<CellView>& view : std::vector(activeCellViews)) {
        if (!IsGone(view) && view->active) {
            view->RefreshCellView();
        }
    }
}

void RGUIRecyclingScroller::ReadInPool(int index) {
    const auto& item = GetItem<RecyclingScrollerItem>(index);
    ScrollerSettings::operator=(item.settings);
    *padding = item.padding;
}

void RGUIRecyclingScroller::OnAwakeInNodeTree() {
    ownScrollRect = RGUIScrollRect::FindBeside(*this);
    if (!ownScrollRect) {
        return;
    }
    if (const Handle<RectTransform> oldContent = ownScrollRect->GetContent()) {
        RGUIGameObjects::DestroyImmediate(oldContent->GetGameObject());
    }
    RGUINode* containerNode = RGUIGameObjects::CreateRectTransformNode("Container", node->transform);
    layoutGroup = ComAs<RGUIDirectionLayoutGroup>(containerNode->comBlock->GetOrAddCom(ComType::DirectionLayoutGroup));
    layoutGroup->isVertical = scrollDirection == ScrollDirectionEnum::Vertical;
    layoutGroup->spacing = spacing;
    layoutGroup->childAlignment = textAnchor;
    groupPadding = padding;
    SetUp(*ownScrollRect, node->rectTransform, containerNode->rectTransform);
    firstPadder = CreatePadder("First Padder", container);
    lastPadder = CreatePadder("Last Padder", container);
}

void RGUIRecyclingScroller::OnEnableInNodeTree() {
    if (ownScrollRect) {
        ownScrollRect->valueChangedEvent.Add(this, &RGUIRecyclingScroller::OnScrolled);
        RGUIRunners::AddUpdate(this);
        RGUIRunners::AddLateUpdate(this);
    }
}

void RGUIRecyclingScroller::OnDisableInNodeTree() {
    if (ownScrollRect) {
        ownScrollRect->valueChangedEvent.Remove(this, &RGUIRecyclingScroller::OnScrolled);
        RGUIRunners::RemoveUpdate(this);
        RGUIRunners::RemoveLateUpdate(this);
    }
}

void RGUIRecyclingScroller::OnDestroyInNodeTree() {
    StopTweens();
    for (const auto* views : {&activeCellViews, &recycledCellViews}) {
        for (const Ref<CellView>& view : *views) {
            if (view) {
                view->CancelAsyncCreate();
            }
        }
    }
}

float RGUIRecyclingScroller::GetCellViewSize(int dataIndex) {
    return delegate ? delegate->GetCellViewSize(*this, dataIndex) : 0.0f;
}

bool RGUIRecyclingScroller::IsShown() const {
    return IsActiveAndEnabled() && !node->IsOffUILogic();
}

float RGUIRecyclingScroller::GetContainerSpacing() const {
    return layoutGroup->spacing;
}

void RGUIRecyclingScroller::ShowCells(Range range, bool isReloadData) {
    layoutGroup->padding = *groupPadding;
    RecycleCellsOutside(range);
    for (size_t place = 0; isReloadData && place < activeCellViews.size(); ++place) {
        FillCell(*activeCellViews[place]);
    }
    AddMissingCells(range, GetLiveCells(activeCellViews));
    for (const Ref<CellView>& view : recycledCellViews) {
        if (!IsGone(view)) {
            view->SetShown(false);
        }
    }
    layoutGroup->UpdateLayoutGroup();
}

void RGUIRecyclingScroller::RecycleCellsOutside(Range range) {
    std::erase_if(activeCellViews, IsGone);
    std::erase_if(activeCellViews, [&](const Ref<CellView>& view) {
        const bool leaves = strip.GetCount() == 0 || view->cellIndex < range.start || view->cellIndex > range.end;
        if (leaves) {
            recycledCellViews.push_back(view);
            view->OnRecycle();
        }
        return leaves;
    });
}

void RGUIRecyclingScroller::AddCellView(int cellIndex, ListPositionEnum position) {
    const int count = GetNumberOfCells();
    CellView* view = count > 0 ? delegate->GetCellView(*this, cellIndex % count, cellIndex) : nullptr;
    if (!view) {
        return;
    }
    view->cellIndex = cellIndex;
    view->dataIndex = cellIndex % count;
    view->SetShown(true);
    FillCell(*view);

    // The padders are the container's first and last children.
    const bool isLast = position == ListPositionEnum::Last;
    activeCellViews.insert(isLast ? activeCellViews.end() : activeCellViews.begin(), view);
    view->node->SetTransformSiblingIndex(isLast ? container->GetChildCount() - 2 : 1);
}

void RGUIRecyclingScroller::FillCell(CellView& view) {
    view.node->transform->SetLocalScale(Vector3::kOne);
    view.RefreshCellView();
    SetMinLength(*view.node, strip.GetLength(view.cellIndex));
}

void RGUIRecyclingScroller::SetMinLength(RGUINode& child, float length) const {
    auto& element = *ComAs<RGUILayoutElement>(child.comBlock->GetOrAddCom(ComType::LayoutElement));
    element.SetMinSize(WithAxis(element.GetMinSize(), GetAxis(), length));
}

void RGUIRecyclingScroller::SetPadders(float first, float last) {
    for (const auto& [padder, length] : {std::pair(firstPadder, first), std::pair(lastPadder, last)}) {
        SetMinLength(*padder, length);
        padder->SetGoActive(length > 0.0f);
    }
}

int RGUIRecyclingScroller::FindNearestCell(float coordinate) const {
    const auto distance = [&](const Ref<CellView>& view) {
        return view ? std::abs(view->node->transform->GetLocalPosition()[GetAxis()] - coordinate) : kInfinity;
    };
    return static_cast<int>(std::ranges::min_element(activeCellViews, {}, distance) - activeCellViews.begin());
}

void RGUIRecyclingScroller::RunRoutine(Routine routine) {
    const RoutineId id = SRPScheduler::RunCoroutine(std::move(routine));
    tweenRoutines.push_back(id);
    std::erase_if(tweenRoutines, std::not_fn(Behaviour::IsRoutineRunning));
}

void RGUIRecyclingScroller::StopTweens() {
    for (const RoutineId id : std::exchange(tweenRoutines, {})) {
        SRPScheduler::StopShcCoroutine(id);
    }
}

void RGUIRecyclingScroller::AnnounceRange(Range range) {
    if (const auto hook = scrollerEndScrolled) {
        hook(this, range.start, range.end);
    }
}

void RGUIRecyclingScroller::AnnounceCenterSnap(int number) {
    if (const auto hook = snapJumpToCenterScrolled) {
        hook(this, number);
    }
}

}  // namespace Lightfoot
