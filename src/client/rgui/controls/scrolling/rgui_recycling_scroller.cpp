/*
 * Connects the scroller's logic to scene nodes: it creates, fills, sizes and reuses cell views
 * inside a layout group. Awaking must come first, as it builds the container and padders that the
 * other steps use. The delegate then obtains views through GetCellView, the base has them fitted
 * or refilled through FillCell, and SetPadders keeps room for the cells without a view. Scroll
 * events and frame updates are bound to the enabled state, while running tweens are tracked by id
 * so that destruction or release can stop them.
 */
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
bool IsViewGone(const Ref<CellView>& view) {
    // The node is read through the view, so the null test must come first. A view whose node has
    // died counts as gone although the view itself still exists.
    return !view || view->node->IsDie();
}

// Tries an asynchronous instance first. If that gives no root node at once, the request is
// cancelled and the template is instantiated directly, so that two instances never result from one
// call. Null means that both ways failed or that the root has no cell view.
CellView* CreateCellView(const Handle<GameObject>& cellTemplate, const Handle<Transform>& container) {
    RGUINode* root = nullptr;
    const int createrId =
        RGUIGameObjects::AsyncInstantiateAndGetRootNode(cellTemplate, container, LoadPriority::UIRenderSync, root);
    if (root) {
        // The view keeps the id of the request, so that OnDestroyInNodeTree can cancel a creation
        // that is still running.
        ComAs<CellView>(root->comBlock->GetOrAddCom(ComType::ListViewCell))->StartAsyncCreate(createrId);
    } else {
        RGUIGameObjects::TryCancelAsyncInstantiateGameObject(createrId, true);
        root = RGUIGameObjects::InstantiateNode(cellTemplate, container);
    }
    if (!root) {
        return nullptr;
    }
    // Only position and rotation are reset here. FillCell sets the scale, because reused views
    // need that as well.
    root->transform->SetLocalPosition({});
    root->transform->SetLocalRotation(Quaternion::kIdentity);
    return ComAs<CellView>(root->GetCom(ComType::ListViewCell));
}

RGUINode* CreatePadder(std::string_view name, const Handle<Transform>& container) {
    RGUINode* padder = RGUIGameObjects::CreateRectTransformNode(name, container);
    // The layout element carries the length that SetPadders assigns later.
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

CellView* RGUIRecyclingScroller::GetCellView(const Handle<GameObject>& cellTemplate) {
    // Dead views are dropped first, so the one taken from the front below still has a living node,
    // and a list left empty leads to a new view.
    std::erase_if(recycledCellViews, IsViewGone);
    if (recycledCellViews.empty()) {
        // The template counts only when nothing can be reused. A recycled view is returned
        // whatever template was asked for, so the cells of one scroller should share a template.
        return cellTemplate && container ? CreateCellView(cellTemplate, container) : nullptr;
    }
    CellView* view = recycledCellViews.front().Get();
    // Removed before it is returned, so that the same view cannot be handed out twice.
    recycledCellViews.erase(recycledCellViews.begin());
    return view;
}

void RGUIRecyclingScroller::ReadInPool(int index) {
    const auto& item = GetItem<RecyclingScrollerItem>(index);
    // The settings are assigned as a base object, but the padding is written into the existing
    // object, so that other holders of its pointer see the new values.
    ScrollerSettings::operator=(item.settings);
    *padding = item.padding;
}

void RGUIRecyclingScroller::OnAwakeInNodeTree() {
    ownScrollRect = RGUIScrollRect::FindBeside(*this);
    if (!ownScrollRect) {
        return;
    }
    // Destroyed at once and not at the end of the frame, so the old content is gone before the
    // container is made.
    if (const Handle<RectTransform> oldContent = ownScrollRect->GetContent()) {
        RGUIGameObjects::DestroyImmediate(oldContent->GetGameObject());
    }
    RGUINode* containerNode = RGUIGameObjects::CreateRectTransformNode("Container", node->transform);
    layoutGroup = ComAs<RGUIDirectionLayoutGroup>(containerNode->comBlock->GetOrAddCom(ComType::DirectionLayoutGroup));
    layoutGroup->isVertical = scrollDirection == ScrollDirectionEnum::Vertical;
    layoutGroup->spacing = spacing;
    layoutGroup->childAlignment = textAnchor;
    // Shares the object instead of copying it, so that later changes to its fields reach
    // ApplyPadding.
    groupPadding = padding;
    // Comes before the padders, which are created under the container.
    SetUp(*ownScrollRect, node->rectTransform, containerNode->rectTransform);
    firstPadder = CreatePadder("First Padder", container);
    lastPadder = CreatePadder("Last Padder", container);
}

void RGUIRecyclingScroller::OnEnableInNodeTree() {
    // Must mirror OnDisableInNodeTree: a registration without its removal there would keep a
    // disabled scroller running.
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
    // Recycled views are included because a cell can leave the view before its creation has ended.
    for (const auto* views : {&activeCellViews, &recycledCellViews}) {
        for (const Ref<CellView>& view : *views) {
            if (view) {
                view->CancelAsyncCreate();
            }
        }
    }
}

bool RGUIRecyclingScroller::IsShown() const {
    return IsActiveAndEnabled() && !node->IsOffUILogic();
}

float RGUIRecyclingScroller::GetContainerSpacing() const {
    return layoutGroup->spacing;
}

bool RGUIRecyclingScroller::IsGone(const Ref<CellView>& view) const {
    return IsViewGone(view);
}

void RGUIRecyclingScroller::ApplyPadding() {
    // Copies the values, so a script's change to the padding takes effect at the next call and not
    // before.
    layoutGroup->padding = *groupPadding;
}

void RGUIRecyclingScroller::LayOutCells() {
    layoutGroup->UpdateLayoutGroup();
}

Handle<Transform> RGUIRecyclingScroller::GetCellTransform(const CellView& view) const {
    return view.node->transform;
}

void RGUIRecyclingScroller::FillCell(CellView& view) {
    view.node->transform->SetLocalScale(Vector3::kOne);
    view.RefreshCellView();
    // The length is looked up by cell index, which must therefore be set before the view is
    // filled. Coming after the refresh, it also overrides a minimum length set by the cell's own
    // content.
    SetMinLength(*view.node, strip.GetLength(view.cellIndex));
}

void RGUIRecyclingScroller::SetMinLength(RGUINode& child, float length) const {
    auto& element = *ComAs<RGUILayoutElement>(child.comBlock->GetOrAddCom(ComType::LayoutElement));
    // Only the scroll axis changes: on axis 1, a minimum size of 30 by 50 with a length of 80
    // becomes 30 by 80.
    element.SetMinSize(WithAxis(element.GetMinSize(), GetAxis(), length));
}

void RGUIRecyclingScroller::SetPadders(float first, float last) {
    for (const auto& [padder, length] : {std::pair(firstPadder, first), std::pair(lastPadder, last)}) {
        SetMinLength(*padder, length);
        // An active padder of length 0 would still get the group's spacing. With a spacing of 10,
        // it would push the first cell 10 units away from the edge.
        padder->SetGoActive(length > 0.0f);
    }
}

void RGUIRecyclingScroller::RunRoutine(Routine routine) {
    const RoutineId id = SRPScheduler::RunCoroutine(std::move(routine));
    tweenRoutines.push_back(id);
    // Pruning on each start keeps the list from growing. As it follows the push, a routine that
    // has already ended is dropped right away.
    std::erase_if(tweenRoutines, std::not_fn(Behaviour::IsRoutineRunning));
}

void RGUIRecyclingScroller::StopTweens() {
    // The member is emptied before the loop, so code that runs while a routine is being stopped
    // cannot disturb the iteration, and a second call, from Release after destruction for
    // instance, finds nothing left to stop.
    for (const RoutineId id : std::exchange(tweenRoutines, {})) {
        SRPScheduler::StopShcCoroutine(id);
    }
}

}  // namespace Lightfoot
