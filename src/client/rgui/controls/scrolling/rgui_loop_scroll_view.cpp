/*
 * Turns the node's scroll rect into a band of cells without an end. Awaking takes three steps that
 * build on each other: prepare the scroll rect and its content, create a layout group under that
 * content, and build the band with the group's spacing and padding. The overrides at the end give
 * the band logic its tweens, cells and layout. The update by frame is registered on enabling and
 * removed on disabling.
 */
#include "client/rgui/controls/scrolling/rgui_loop_scroll_view.h"

#include "client/rgui/controls/layout/rgui_layout_group.h"
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/objects/rgui_game_objects.h"

namespace Lightfoot {
namespace {

// Serves as anchor and as pivot. Since y grows upwards, 0 and 1 mean the left and the top edge.
constexpr Vector2 kTopLeft{0.0f, 1.0f};

}  // namespace

void Fields(RGUIArchive& archive, LoopScrollViewItem& item) {
    LoopScrollSettings& settings = item.settings;
    DescribeCellNames(archive, item.cell);
    archive.Value("isVertical", settings.isVertical);
    archive.Value("isPage", settings.isPage);
    archive.Value("snapTweenTime", settings.snapTweenTime);
    archive.Value("startSnapSpeed", settings.startSnapSpeed);
    DescribeCellLink(archive, item.cell);
    archive.Value("prefabWidth", settings.prefabSize.x);
    archive.Value("prefabHeight", settings.prefabSize.y);
}

void RGUILoopScrollView::Move(int stepCount, float duration, std::function<void()> callback) {
    // An inactive view drops the request altogether, and the callback with it.
    if (IsActiveAndEnabled()) {
        StartMove(stepCount, duration, std::move(callback));
    }
}

void RGUILoopScrollView::Release() {
    ClearBand();
    cellTemplate.Release();
}

void RGUILoopScrollView::ReadInPool(int index) {
    const auto& item = GetItem<LoopScrollViewItem>(index);
    cellTemplate.item = item.cell;
    // The qualified call assigns the settings base alone and leaves the other members of the view
    // untouched.
    LoopScrollSettings::operator=(item.settings);
}

void RGUILoopScrollView::OnAwakeInNodeTree() {
    ownScrollRect = RGUIScrollRect::FindBeside(*this);
    // Without a scroll rect nothing is built, and contentGroup stays null as well.
    if (ownScrollRect) {
        PrepareScrollRect();
        CreateLoopRoot();
        const float padding = static_cast<float>(contentGroup->padding.top + contentGroup->padding.bottom);
        BuildBand(*ownScrollRect, contentGroup->node->rectTransform,
                  {.spacing = contentGroup->spacing, .padding = padding});
    }
}

void RGUILoopScrollView::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUILoopScrollView::OnDisableInNodeTree() {
    KillMoves();
    RGUIRunners::RemoveUpdate(this);
}

void RGUILoopScrollView::PrepareScrollRect() {
    // Any other movement type would hold or pull back the content at its bounds, which would stop
    // endless scrolling.
    ownScrollRect->movementType = ScrollSettings::MovementType::Unrestricted;
    ownScrollRect->vertical = isVertical;
    ownScrollRect->horizontal = !isVertical;
    if (!ownScrollRect->GetContent()) {
        const RGUINode* content = RGUIGameObjects::CreateRectTransformNode("content", ownScrollRect->GetViewRect());
        content->rectTransform->SetAnchorMin(kTopLeft);
        content->rectTransform->SetAnchorMax(kTopLeft);
        ownScrollRect->SetContent(content->rectTransform);
    }
    // Also applies to a content that was there before, whose anchors are left as they are.
    ownScrollRect->GetContent()->SetPivot(kTopLeft);
}

// Needs PrepareScrollRect to have run, which makes sure that there is a content to hang the root
// on.
void RGUILoopScrollView::CreateLoopRoot() {
    const RGUINode* root = RGUIGameObjects::CreateRectTransformNode("loopRoot(auto)", ownScrollRect->GetContent());
    contentGroup = ComAs<RGUIDirectionLayoutGroup>(root->comBlock->GetOrAddCom(ComType::DirectionLayoutGroup));
    contentGroup->isVertical = isVertical;
    // With these four off, the group only places the cells. It neither resizes them nor spreads
    // them over spare room.
    contentGroup->childControlWidth = false;
    contentGroup->childControlHeight = false;
    contentGroup->childForceExpandWidth = false;
    contentGroup->childForceExpandHeight = false;
}

Tween RGUILoopScrollView::TweenPosition(float from, float to, float duration) {
    return ownScrollRect->DoPosition(GetAxis(), from, to, duration, nullptr);
}

Handle<GameObject> RGUILoopScrollView::CreateCell() {
    const RGUINode* cell =
        RGUIGameObjects::InstantiateNode(cellTemplate.GetOrReport(*this), contentGroup->GetTransform());
    // When no node could be made, the band logic receives a null handle instead of a cell.
    if (!cell) {
        return nullptr;
    }
    cell->comBlock->GetOrAddCom(ComType::LayoutElement);
    return cell->GetGameObject();
}

void RGUILoopScrollView::OnCellsReordered() {
    contentGroup->UpdateLayoutGroup();
}

}  // namespace Lightfoot
