/*
 * Fits nodes to the screen in three ways: by choosing which side a canvas scaler matches, by
 * scaling a backdrop picture, and by moving a panel into the host's safe area. The components
 * resolve links, read the screen or the bridge, and leave the arithmetic to the engine's layout
 * functions. The backdrop is fitted again on every update while enabled, the scaler when it wakes,
 * and the safe area on enabling.
 */
#include "client/rgui/controls/layout/rgui_adapters.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "client/shell/webgl_bridge.h"
#include "engine/platform/screen.h"

namespace Lightfoot {
namespace {

/// Not reset by a stop: shared by every adapter for the process, so that the panels of a later run take the first
/// reference resolution and the last area at once.
ReferenceSafeArea referenceSafeArea;

}  // namespace

void Fields(RGUIArchive& archive, ResolutionAdapterItem& item) {
    archive.Link("canvasScaler", item.canvasScalerLinkId);
}

void Fields(RGUIArchive& archive, ResolutionImageAdapterItem& item) {
    archive.Link("rawimage", item.rawimageLinkId);
    archive.Value("is_limit_scale", item.is_limit_scale);
}

// The linked scaler wins. Without one, the node's own is looked up and then kept, so later calls
// skip the search. If neither exists, nothing happens.
void RGUIResolutionAdapter::AdaptResolution() {
    if (!scaler) {
        scaler = ComAs<RGUICanvasScaler>(GetCom(ComType::CanvasScaler));
    }
    if (scaler) {
        scaler->SetMatchWidthOrHeight(ChooseScreenMatch(Screen::GetSize(), scaler->referenceResolution));
    }
}

void RGUIResolutionAdapter::OnLinkInNodeTree() {
    scaler = node->GetLinkCom<RGUICanvasScaler>(record.canvasScalerLinkId, ComType::CanvasScaler);
}

// Runs every frame, so a texture that arrives late or changes is picked up by the next update. It
// stops early when the picture is missing or its node is dying.
void RGUIResolutionImageAdapter::AdaptResolution() {
    if (!rawimage || rawimage->node->IsDie() || !node->rectTransform) {
        return;
    }
    // The native size comes first, because the scale is worked out for the size that the picture
    // then has. Without a texture the present size stands.
    if (rawimage->GetTexture()) {
        rawimage->SetNativeSize();
    }
    ScaleToCover(*rawimage->node->rectTransform, node->rectTransform->GetSize(), record.is_limit_scale);
}

void RGUIResolutionImageAdapter::OnLinkInNodeTree() {
    rawimage = node->GetLinkCom<RGUIRawImage>(record.rawimageLinkId, ComType::RawImage);
}

// With both anchors at one point, the picture's size does not follow its parent's, and the centred
// pivot makes scaling spread evenly to all sides. The node itself does follow its parent.
void RGUIResolutionImageAdapter::OnAwakeInNodeTree() {
    if (rawimage) {
        RectTransform& picture = *rawimage->node->rectTransform;
        picture.SetAnchorMin(RGUICore::vector2OneHalf);
        picture.SetAnchorMax(RGUICore::vector2OneHalf);
        picture.SetPivot(RGUICore::vector2OneHalf);
    }
    if (node->rectTransform) {
        StretchOverParent(*node->rectTransform);
        node->rectTransform->SetPivot(RGUICore::vector2OneHalf);
    }
    // Fits once now, so that the picture does not wait for its first update.
    AdaptResolution();
}

void RGUIResolutionImageAdapter::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUIResolutionImageAdapter::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

// Null if the object has no nodes and none can be made for it.
RGUISafeAreaAdpater* RGUISafeAreaAdpater::Bind(GameObject& object) {
    const RGUINode* node = RGUINodeTree::GetNodeInGo(&object);
    if (!node) {
        node = RGUINodeTree::CreateNodes(&object);
    }
    return node ? ComAs<RGUISafeAreaAdpater>(node->entity->GetOrAddCom(ComType::SafeAreaAdpater)) : nullptr;
}

void RGUISafeAreaAdpater::AdjustSafeArea() {
    if (!node->rectTransform) {
        return;
    }
    // If the host reports no area, the rect stays as it is.
    if (const std::optional<ScreenSafeArea> reported = WebGLBridge::TryGetSafeAreaInfo()) {
        ApplySafeArea(*node->rectTransform, reported->area, reported->resolution);
    }
}

void RGUISafeAreaAdpater::OnAwakeInNodeTree() {
    if (node->rectTransform) {
        WakePanel(*node->rectTransform);
    }
}

// The check itself may be unset, which counts as not ready. A panel enabled too early is not
// adjusted until it is enabled again or AdjustSafeArea is called directly.
void RGUISafeAreaAdpater::OnEnableInNodeTree() {
    if (WebGLBridge::IsWebGLDeviceInitialized && WebGLBridge::IsWebGLDeviceInitialized()) {
        AdjustSafeArea();
    }
}

ReferenceSafeArea& RGUISafeAreaAdpater::GetSharedArea() const {
    return referenceSafeArea;
}

// The search starts at the node itself and goes up through its parents. No scaler gives an empty
// result, not a zero size.
std::optional<Vector2> RGUISafeAreaAdpater::FindScalerAbove() const {
    const auto* scaler =
        ComAs<RGUICanvasScaler>(node->GetComInParentNodes(ComType::CanvasScaler, {.includeSelf = true}));
    return scaler ? std::optional(scaler->referenceResolution) : std::nullopt;
}

// Looks only at the direct parent, unlike FindScalerAbove, so a scaler higher up is left alone.
void RGUISafeAreaAdpater::WidenParentScaler(Vector2 referenceResolution) {
    // A node leaves its parent as its object is destroyed.
    auto* scaler = node->parent ? ComAs<RGUICanvasScaler>(node->parent->GetCom(ComType::CanvasScaler)) : nullptr;
    if (scaler) {
        scaler->referenceResolution = referenceResolution;
    }
}

// The parameter hides the field of the same name, so this-> is needed to read the link. The result
// may be null.
void RGUIResolutionAdapter::GetInspectorInfo(RGUICanvasScaler*& scaler) const {
    scaler = this->scaler.Get();
}

void RGUIResolutionImageAdapter::GetInspectorInfo(RGUIRawImage*& rawimage, bool& limit_scale) const {
    rawimage = this->rawimage.Get();
    limit_scale = record.is_limit_scale;
}

}  // namespace Lightfoot
