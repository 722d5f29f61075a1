/*
 * Carries recorded settings onto the engine's canvas, canvas group and canvas renderer of a pooled
 * node, and resets some of them on release. A component is set up either from its record by
 * ReadInPool or from defaults by NoneReadInPool; the canvas gets its camera afterwards, when nodes
 * are linked. RGUICanvas also keeps its wanted sorting and the sorting the object came with,
 * because OnUpdate compares the two with the live canvas and may apply the wanted one again.
 */
#include "client/rgui/graphics/canvas/rgui_canvas.h"

#include "client/render/frame/cameras.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "engine/graphics/view/camera.h"
#include "engine/ui/canvas/canvas_renderer.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, CanvasItem& item) {
    archive.Value("overrideSorting", item.overrideSorting);
    archive.Value("sortingOrder", item.sortingOrder);
    archive.Value("additionalShaderChannels", item.additionalShaderChannels);
    archive.Value("renderMode", item.updateRenderMode);
    archive.Link("camera", item.cameraLinkId, kAsUInt16);
}

void Fields(RGUIArchive& archive, CanvasGroupItem& item) {
    archive.Value("alpha", item.alpha);
    archive.Value("interactable", item.interactable);
    archive.Value("blocksRaycasts", item.blocksRaycasts);
    archive.Value("ignoreParentGroups", item.ignoreParentGroups);
}

void RGUICanvas::SetOverrideSorting(bool value) {
    sorting.overrideSorting = value;
    ApplySorting();
}

void RGUICanvas::SetSortingOrder(int value) {
    sorting.sortingOrder = value;
    ApplySorting();
}

// Reads the live canvas, not the member sorting, so the two can be compared.
RGUICanvas::Sorting RGUICanvas::ReadSorting() const {
    const Handle<Canvas> canvas = GetWrapped();
    return {canvas->IsOverrideSorting(), canvas->GetSortingOrder()};
}

void RGUICanvas::ApplySorting() {
    const Handle<Canvas> canvas = GetWrapped();
    canvas->SetOverrideSorting(sorting.overrideSorting);
    canvas->SetSortingOrder(sorting.sortingOrder);
}

void RGUICanvas::Apply(const CanvasItem& item, bool isOn) {
    const Handle<Canvas> canvas = GetWrapped();
    // Stored before ApplySorting, which takes its values from this member. The camera id is only
    // kept here, for OnLinkInNodeTree to resolve.
    sorting = {item.overrideSorting, item.sortingOrder};
    cameraLinkId = item.cameraLinkId;
    ApplySorting();
    canvas->additionalShaderChannels = item.additionalShaderChannels;
    canvas->SetEnabled(isOn);
}

void RGUICanvas::NoneReadInPool() {
    node->canvas = GetWrapped();
    // Must be read before Apply overwrites the canvas's own values.
    sortingInPrefab = ReadSorting();
    if (RGUINodeTree::donotResetVellumComponent) {
        // The canvas is left as it came, so its own sorting becomes the wanted one and a later
        // ApplySorting changes nothing.
        sorting = sortingInPrefab;
        return;
    }
    // Set here because Apply does not touch the render mode.
    node->canvas->SetRenderMode(RenderMode::WorldSpace);
    Apply({}, true);
}

void RGUICanvas::ReadInPool(int index) {
    const CanvasItem& item = GetItem<CanvasItem>(index);
    const Handle<Canvas> canvas = GetWrapped();
    sortingInPrefab = ReadSorting();
    // Nested canvases keep their mode, and so does a root canvas whose recorded number lies beyond
    // WorldSpace.
    if (canvas->IsRootCanvas() && item.updateRenderMode <= RenderMode::WorldSpace) {
        canvas->SetRenderMode(item.updateRenderMode);
    }
    Apply(item, isEnabled);
}

void RGUICanvas::OnLinkInNodeTree() {
    // A recorded link takes precedence. If it leads to no node, the camera stays as it was and the
    // UI camera is not tried; that one is only for base views without a link.
    if (cameraLinkId != CanvasItem::kNoCamera) {
        if (const RGUINode* linked = node->GetLinkEntityNode(cameraLinkId)) {
            GetWrapped()->SetWorldCamera(linked->GetGameObject()->GetComponent<Camera>());
        }
    } else if (HasAny(node->entity->createFlag, NodeCreateFlag::BaseView)) {
        GetWrapped()->SetWorldCamera(Cameras::GetUiCamera());
    }
}

void RGUICanvas::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUICanvas::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

// While the canvas is missing or still a root, the component stays registered and looks again next
// update. Once nested, it acts a single time and unregisters. With {false, 0} from the prefab and
// {true, 5} wanted, a canvas that reads {false, 0} gets {true, 5}, while one that reads {true, 7}
// is left alone.
void RGUICanvas::OnUpdate() {
    if (const Handle<Canvas> canvas = GetWrapped(); !canvas || canvas->IsRootCanvas()) {
        return;
    }
    // Values that differ from those the object came with are the record's, or were set on purpose since.
    if (ReadSorting() == sortingInPrefab) {
        ApplySorting();
    }
    RGUIRunners::RemoveUpdate(this);
}

// Drops the camera so that a pooled canvas does not keep pointing at the former view's. A canvas
// that is already gone is skipped.
void RGUICanvas::Release() {
    if (const Handle<Canvas> canvas = GetWrapped()) {
        canvas->SetSortingOrder(0);
        canvas->SetWorldCamera(nullptr);
    }
}

void RGUICanvasGroup::NoneReadInPool() {
    // The defaults are opaque, interactable, blocking raycasts and subject to parent groups, so
    // nothing remains from a former use.
    Apply({}, true);
}

void RGUICanvasGroup::ReadInPool(int index) {
    Apply(GetItem<CanvasGroupItem>(index), isEnabled);
}

void RGUICanvasGroup::Apply(const CanvasGroupItem& item, bool isOn) {
    const Handle<CanvasGroup> group = GetWrapped();
    group->SetEnabled(isOn);
    group->SetAlpha(item.alpha);
    group->SetInteractable(item.interactable);
    group->SetBlocksRaycasts(item.blocksRaycasts);
    group->SetIgnoreParentGroups(item.ignoreParentGroups);
}

void RGUICanvasRenderer::NoneReadInPool() {
    node->canvasRenderer = GetGameObject()->GetComponent<CanvasRenderer>();
}

void RGUICanvasRenderer::Release() {
    // The node's handle is cleared as it is taken, so a second Release finds null and does
    // nothing.
    if (const Handle<CanvasRenderer> renderer = std::exchange(node->canvasRenderer, nullptr)) {
        renderer->SetCull(false);
        renderer->DisableRectClipping();
        renderer->SetColor(Color::kWhite);
        renderer->Clear();
    }
}

}  // namespace Lightfoot
