/*
 * Keeps a drawn component's mesh, material and raycast registration in step with its node. Setters
 * raise dirty flags and mark the node, and OnRender later merges in the node's own changes and
 * rebuilds what is dirty, but only while the graphic can be seen. Results go to the node's canvas
 * renderer and, when the graphic uses an override canvas, to a proxy that draws the mesh in its
 * place. Meshes come from a pool, either private or shared under a key, and go back to it on
 * destruction.
 */
#include "client/rgui/graphics/graphic/rgui_graphic.h"

#include "client/assets/materials/material_datas.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/graphics/graphic/rgui_srp_graphic.h"
#include "client/rgui/graphics/masks/rgui_mask.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/canvas/rect_transform_utility.h"

namespace Lightfoot {
namespace {

// Gives each reason a bit of its own, so that they add up: reasons with values 0 and 2 make 1 + 4
// = 5, and lifting the first leaves 4, which still hides the graphic.
int BitOf(ForceRenderingOffType type) {
    return 1 << ToUnderlying(type);
}

}  // namespace

void RGUIGraphic::SetColor(const Color& value) {
    // A change within the epsilon is dropped entirely: the old colour stays and no mesh is
    // rebuilt.
    if (!IsWithinEpsilon(ToVector4(color), ToVector4(value))) {
        color = value;
        SetVertexDirty();
    }
}

void RGUIGraphic::SetRaycastTarget(bool value) {
    if (std::exchange(raycastTarget, value) != value) {
        isRaycastDirty = true;
        RGUINodeTree::SetDirty(node);
    }
}

void RGUIGraphic::SetMaterial(const Handle<Material>& value) {
    // GetMaterial falls back to the default, so what is remembered is not null even if no material
    // was set. Later calls leave the first one in place.
    if (!originalMateril) {
        originalMateril = GetMaterial();
    }
    material = value;
    SetMaterialDirty();
}

void RGUIGraphic::RevertMaterial() {
    if (originalMateril) {
        material = originalMateril;
        SetMaterialDirty();
    }
}

void RGUIGraphic::UseSharedMaterial(int materialId) {
    // Raises no dirty flag. Before the first render none is needed, because the material starts
    // out dirty.
    if (materialId > 0) {
        material = MaterialDatas::GetSharedMaterial(materialId);
    }
}

void RGUIGraphic::SetVertexDirty() {
    isVertexDirty = true;
    RGUINodeTree::SetDirty(node);
}

void RGUIGraphic::SetMaterialDirty() {
    isMaterailDirty = true;
    RGUINodeTree::SetDirty(node);
}

void RGUIGraphic::SetLayoutDirty() {
    RGUINodeTree::OnLayoutChange(node);
}

void RGUIGraphic::SetIsForceRenderingOff(bool value, ForceRenderingOffType type) {
    if (value == GetIsForceRenderingOff(type)) {
        return;
    }
    // Flipping the bit is enough, since the early return has ruled out that it already has the
    // wanted value.
    forceRenderingOffFlag ^= BitOf(type);
    RGUINodeTree::SetDirty(node);
    // Applied at once instead of at the next render step. Lifting one reason does not show the
    // graphic while another is set, its node is hidden or it has no vertices to draw.
    UpdateRendererCull(IsHiddenByNode() || forceRenderingOffFlag != 0 || !graphicMesh || graphicMesh->IsEmpty());
    if (srpGraphic) {
        UpdateCanvasRendereAlpha();
    }
}

bool RGUIGraphic::GetIsForceRenderingOff(ForceRenderingOffType type) const {
    return (forceRenderingOffFlag & BitOf(type)) != 0;
}

float RGUIGraphic::GetCanvasRenderAlpha() const {
    return forceRenderingOffFlag != 0 ? 0.0f : canvasRendererAlpha;
}

void RGUIGraphic::UpdateCanvasRendereAlpha() {
    if (node->canvasRenderer) {
        node->canvasRenderer->SetAlpha(GetCanvasRenderAlpha());
    }
    if (RGUISrpGraphic* proxy = GetSrpGraphic()) {
        proxy->SetRendereAlpha(GetCanvasRenderAlpha());
    }
}

Rect RGUIGraphic::GetPixelAdjustedRect() const {
    return node->rectTransform ? RectTransformUtility::PixelAdjustRect(*node->rectTransform, node->canvas) : Rect{};
}

Vector2 RGUIGraphic::GetPixelAdjustPoint(Vector2 point) const {
    return RectTransformUtility::PixelAdjustPoint(point, *node->transform, node->canvas);
}

void RGUIGraphic::ResizeTo(Vector2 size) {
    RectTransform& rect = *node->rectTransform;
    // The size delta counts on top of the distance between the anchors. With anchors stretched
    // over a parent 300 wide, a delta of 100 would give a width of 400; once the anchors meet, it
    // gives 100.
    if (!IsWithinEpsilon(rect.GetAnchorMax(), rect.GetAnchorMin())) {
        rect.SetAnchorMax(rect.GetAnchorMin());
    }
    if (!IsWithinEpsilon(rect.GetSizeDelta(), size)) {
        rect.SetSizeDelta(size);
    }
}

Handle<Material> RGUIGraphic::GetMaterial() const {
    return material ? material : CanvasMaterials::GetDefault();
}

Handle<Material> RGUIGraphic::GetRenderMaterial() const {
    return maskMaterial ? maskMaterial : GetMaterial();
}

Handle<Texture> RGUIGraphic::GetMainTexture() const {
    return texture ? texture : Handle<Texture>(Texture2D::GetWhiteTexture());
}

Handle<Mesh> RGUIGraphic::GetMesh() const {
    return graphicMesh ? graphicMesh->mesh : nullptr;
}

void RGUIGraphic::TryCreateGraphicMesh(int vertCount) {
    // Other graphics may be drawing a shared mesh, so it must not be written to and is exchanged
    // for a private one. A private mesh is kept whatever its size, as vertCount only helps the
    // pool to choose a spare.
    if (graphicMesh && graphicMesh->IsSharedMesh()) {
        TryReleaseGraphicMesh();
    }
    if (!graphicMesh) {
        graphicMesh = &RGUIGraphicMeshPool::CreateGraphicMesh(vertCount);
    }
}

void RGUIGraphic::TryReleaseGraphicMesh() {
    RGUIGraphicMeshPool::ReleaseMesh(std::exchange(graphicMesh, nullptr).Get());
}

RGUIGraphic::SharedMeshUse RGUIGraphic::UseSharedMesh(RGUIGraphicMeshIdentifier& key, int vertCount) {
    // The modifiers add their inputs to the key, so that graphics which differ only in a modifier
    // do not share a mesh. If one refuses, the key goes straight back to the pool.
    if (!node->comBlock->TryGenerateModifyMeshIdentifier(key)) {
        RGUIGraphicMeshPool::ReleaseMeshIdentifier(key);
        return SharedMeshUse::Refused;
    }
    // A graphic that already holds the mesh for this key keeps it, and its reference count does
    // not change.
    if (!graphicMesh || !graphicMesh->CheckIdentifier(key)) {
        RGUIGraphicMesh* known = RGUIGraphicMeshPool::TryGetSharedMesh(key);
        RGUIGraphicMesh* shared = known ? known : &RGUIGraphicMeshPool::CreateSharedMesh(key, vertCount);
        TryReleaseGraphicMesh();
        graphicMesh = shared;
        if (!known) {
            // The new mesh now owns the key, which is why this path alone does not release it.
            return SharedMeshUse::Created;
        }
    }
    RGUIGraphicMeshPool::ReleaseMeshIdentifier(key);
    RGUIGraphicMeshPool::OnDebugUseSharedSucc();
    return SharedMeshUse::Reused;
}

void RGUIGraphic::OnEnableInNodeTree() {
    // The proxy lives only while the graphic is enabled. A request made while it is disabled is
    // remembered in the flag and carried out here.
    if (useOverrideCanvas) {
        CreateSrpGraphic();
    }
}

void RGUIGraphic::OnDisableInNodeTree() {
    DeleteSrpGraphic();
}

void RGUIGraphic::OnDestroyInNodeTree() {
    TryRemoveRaycaster();
    TryReleaseGraphicMesh();
    ReleaseMaskMaterial();
}

void RGUIGraphic::OnRender() {
    // Comes before every early return, so that a change of the node that arrives while the graphic
    // is hidden is kept in the dirty flags and handled once it shows again.
    UpdateDirtyFlag();
    if (!node->canvas) {
        return;
    }
    if (IsHiddenByNode() || forceRenderingOffFlag != 0) {
        UpdateRendererCull(true);
        return;
    }
    if (std::exchange(isVertexDirty, false)) {
        RebuildMesh();
    }
    if (std::exchange(isMaterailDirty, false)) {
        RebuildMaterial();
    }
    if (std::exchange(isRaycastDirty, false)) {
        // Leaves the old registry before joining one, which covers both a move to another canvas
        // and a target that was switched off: in the second case nothing is added again.
        TryRemoveRaycaster();
        TryAddRaycaster();
    }
    UpdateRendererCull(false);
}

void RGUIGraphic::UpdateDirtyFlag() {
    // Flags are only ever added here, so a change from a setter that still waits is not lost.
    isVertexDirty |= node->HasFlag(RGUINodeFlag::RectTransformDimensionsChange);
    // Stencil depth depends on the node's ancestors, so a new parent path matters only to graphics
    // that take part in stencil masking.
    isMaterailDirty |= maskStencilable && node->HasFlag(RGUINodeFlag::ParentTransformPathChange);
    isRaycastDirty |= node->HasFlag(RGUINodeFlag::CanvasNodeChange);
}

bool RGUIGraphic::IsHiddenByNode() const {
    return !IsActiveAndEnabled() || node->HasFlag(RGUINodeFlag::RectMask2DCull);
}

void RGUIGraphic::RebuildMesh() {
    // A failed build gives the mesh back, so that the renderers do not go on showing the old one.
    if (!UpdateMesh()) {
        TryReleaseGraphicMesh();
    }
    const Handle<Mesh> mesh = GetMesh();
    RGUISrpGraphic* proxy = GetSrpGraphic();
    if (node->canvasRenderer) {
        // With a proxy the node's own renderer gets no mesh, or the graphic would be drawn twice.
        node->canvasRenderer->SetMesh(proxy ? nullptr : mesh);
    }
    if (proxy) {
        proxy->SetRenderMesh(mesh);
    }
}

void RGUIGraphic::RebuildMaterial() {
    UpdateMaterial();
    if (node->canvasRenderer) {
        node->canvasRenderer->SetMaterial(GetRenderMaterial());
        node->canvasRenderer->SetTexture(GetMainTexture());
    }
    if (RGUISrpGraphic* proxy = GetSrpGraphic()) {
        proxy->SetRenderMaterial(GetRenderMaterial());
        proxy->SetRenderTexture(GetMainTexture());
    }
}

void RGUIGraphic::UpdateMaterial() {
    if (!maskStencilable) {
        return;
    }
    // The old one goes last, so that a copy which is asked for again is not destroyed and made anew.
    Handle<Material> updated;
    const int depth = node->GetStencilDepth();
    // A mask on the same node makes the material itself; otherwise a depth above 0 asks for a
    // masked copy. Both start from GetMaterial, not from the current stencil material, so stencil
    // settings do not pile up. At depth 0 without a mask the result is null, and rendering falls
    // back to the plain material.
    if (auto* mask = ComAs<RGUIMask>(GetCom(ComType::Mask))) {
        updated = mask->UpdateMask(GetMaterial(), depth);
    } else if (depth > 0) {
        updated = RGUIStencilMaterial::AddForMasked(GetMaterial(), depth);
    }
    ReleaseMaskMaterial();
    maskMaterial = updated;
}

void RGUIGraphic::ReleaseMaskMaterial() {
    RGUIStencilMaterial::Remove(std::exchange(maskMaterial, nullptr));
}

void RGUIGraphic::UpdateRendererCull(bool isCulled) {
    if (RGUISrpGraphic* proxy = GetSrpGraphic()) {
        proxy->SetRendererCull(isCulled);
    }
    if (node->canvasRenderer) {
        node->canvasRenderer->SetCull(isCulled);
    }
}

void RGUIGraphic::TryAddRaycaster() {
    if (!raycastTarget || !node->canvasNode) {
        return;
    }
    graphicRaycaster = ComAs<RGUIRaycastRegistry>(node->canvasNode->GetCom(ComType::GraphicRaycaster));
    if (graphicRaycaster) {
        graphicRaycaster->AddRaycastNode(node);
    }
}

void RGUIGraphic::TryRemoveRaycaster() {
    // Uses the registry that was joined, not the one on the current canvas, since the node may
    // have moved in the meantime. Clearing the member first makes a second call harmless.
    if (const Ref<RGUIRaycastRegistry> raycaster = std::exchange(graphicRaycaster, nullptr)) {
        raycaster->RemoveRaycastNoede(node);
    }
}

RGUISrpGraphic* RGUIGraphic::GetSrpGraphic() const {
    // The proxy dies with its canvas, which anyone may destroy.
    RGUISrpGraphic* proxy = srpGraphic.Get();
    return proxy && proxy->node->canvasRenderer ? proxy : nullptr;
}

Handle<GameObject> RGUIGraphic::GetSrpGraphicObject() const {
    const RGUISrpGraphic* proxy = GetSrpGraphic();
    return proxy ? proxy->GetGameObject() : nullptr;
}

void RGUIGraphic::SetUseOverrideCanvas(bool use, int order) {
    if (use == useOverrideCanvas && order == overrideCanvasOrder) {
        return;
    }
    useOverrideCanvas = use;
    overrideCanvasOrder = order;
    if (!use) {
        DeleteSrpGraphic();
    } else if (IsActiveAndEnabled()) {
        CreateSrpGraphic();
    }
    // Also while switched off: the mesh must reach, or leave, the node's own renderer when it next draws.
    SetVertexDirty();
}

void RGUIGraphic::CreateSrpGraphic() {
    if (GetSrpGraphic() || !node->canvasRenderer) {
        return;
    }
    RGUISrpGraphic& proxy = RGUISrpGraphics::CreateGraphic();
    // Has to be set before UpdateCanvasRendereAlpha below, which finds the proxy through this
    // member.
    srpGraphic = &proxy;
    proxy.sourceGraphic = this;
    // The proxy starts from the graphic's present state, because a render step passes on only what
    // is dirty.
    proxy.SetRenderMesh(GetMesh());
    proxy.SetRenderMaterial(GetRenderMaterial());
    proxy.SetRenderTexture(GetMainTexture());
    proxy.SetRendererCull(node->canvasRenderer->IsCulled());
    UpdateCanvasRendereAlpha();
    if (const Handle<Canvas> canvas = RGUISrpGraphics::GetOverrideCanvas(overrideCanvasOrder)) {
        proxy.node->SetTransformParent(canvas->GetTransform(), false);
    }
}

void RGUIGraphic::DeleteSrpGraphic() {
    // A proxy that has lost its canvas renderer is not released, only forgotten.
    if (RGUISrpGraphic* proxy = GetSrpGraphic()) {
        RGUISrpGraphics::ReleaseGraphic(*proxy);
    }
    srpGraphic = nullptr;
}

}  // namespace Lightfoot
