/*
 * Reads the settings of mesh, skinned mesh, sprite, line and trail renderers, copies them to the
 * pooled engine objects, and strips those objects again on release. CleanRenderer and ApplyRibbon
 * hold what several renderers share. Two of them need more than the copy: the skinned mesh
 * renderer keeps link ids from its record until the node tree is linked and its bones can be
 * found, and the trail renderer watches its node's position on each update while enabled.
 */
#include "client/rgui/scene/wrappers/rgui_renderers.h"

#include "client/assets/materials/material_datas.h"
#include "client/assets/materials/material_mgr.h"
#include "client/rgui/core/components/rgui_runners.h"

namespace Lightfoot {
namespace {

constexpr float kTrailJumpDistance = 10.0f;

// Brings the state that other code may have changed on a renderer back to a fixed start for the
// next user of the pooled object.
void CleanRenderer(Renderer& renderer) {
    // Runs while the renderer still holds its materials, since it is given only the renderer to
    // find the clones by. After the next line there would be none left to find.
    MaterialMgr::TryDestroyCloneMats(&renderer);
    renderer.SetSharedMaterials({});
    renderer.SetPropertyBlock(nullptr);
    renderer.SetForceRenderingOff(false);
    // Sets just the first rendering layer. The sprite and line records carry no such mask, so
    // Apply would not replace one left over from an earlier user.
    renderer.SetRenderingLayerMask(1);
}

// Sets what lines and trails have in common. A line's record has no width multiplier, so for a
// line the item's initial value is passed on.
void ApplyRibbon(RibbonRenderer& renderer, const RibbonItem& item) {
    renderer.widthCurve = item.widthCurve;
    renderer.widthMultiplier = item.widthMultiplier;
    renderer.colorGradient = item.colorGradient;
    renderer.numCornerVertices = item.numCornerVertices;
    renderer.numCapVertices = item.numCapVertices;
    renderer.alignment = item.alignment;
    renderer.textureMode = item.textureMode;
}

}  // namespace

void Fields(RGUIArchive& archive, MeshRendererItem& item) {
    archive.Value("reflectionProbeUsage", item.reflectionProbeUsage);
    archive.Value("renderingLayerMask", item.renderingLayerMask);
    archive.Value("sortingOrder", item.sortingOrder);
}

void Fields(RGUIArchive& archive, SkinnedMeshRendererItem& item) {
    archive.Value("reflectionProbeUsage", item.reflectionProbeUsage);
    archive.Value("renderingLayerMask", item.renderingLayerMask);
    // The root bone and the bones are read as ids only. They become transforms in
    // OnLinkInNodeTree.
    archive.Link("rootBone", item.rootBoneLinkID, kAsUInt16);
    archive.Value("quality", item.quality);
    archive.Value("center", item.center);
    archive.Value("extent", item.extent);
    archive.Links("bones", item.bonesID, kAsUInt16, kAsUInt16);
}

void Fields(RGUIArchive& archive, SpriteRendererItem& item) {
    archive.Indexed("color", item.color);
    archive.Value("flipX", item.flipX);
    archive.Value("flipY", item.flipY);
    archive.Value("drawMode", item.drawMode);
    archive.Value("maskInteraction", item.maskInteraction);
    archive.Value("spriteSortPoint", item.spriteSortPoint);
    archive.Value("orderInLayer", item.orderInLayer);
}

void Fields(RGUIArchive& archive, LineRendererItem& item) {
    archive.Value("loop", item.loop);
    archive.Indexed("widthCurve", item.widthCurve);
    archive.Indexed("colorGradient", item.colorGradient);
    archive.Value("numCornerVertices", item.numCornerVertices, kAsUInt16);
    archive.Value("numCapVertices", item.numCapVertices, kAsUInt16);
    archive.Value("alignment", item.alignment);
    archive.Array("positions", item.positions, kAsByte, [&](Vector3& position) { archive.Indexed({}, position); });
    archive.Value("textureMode", item.textureMode);
    archive.Value("useWorldSpace", item.useWorldSpace);
    archive.Value("sortingLayerID", item.sortingLayerID);
    archive.Value("sortingOrder", item.sortingOrder);
    archive.MaterialId("material", item.materialId);
}

void Fields(RGUIArchive& archive, TrailRendererItem& item) {
    // The file has room for the widths and colours of the two ends, which the curve and the gradient replace, and for
    // a shadow bias and lighting data, which our ribbons do not have.
    constexpr size_t kEndWidthsSize = 2 * sizeof(float);
    constexpr size_t kShadowBiasSize = sizeof(float);
    constexpr size_t kLightingDataSize = sizeof(uint8_t);
    constexpr size_t kEndColorsSize = 2 * sizeof(uint16_t);

    // The paddings skip 8, 4, 1 and 4 bytes, 17 in all. Each stands exactly where its unused
    // fields lie, so moving one or leaving it out would shift every value read after it.
    archive.Value("reflectionProbeUsage", item.reflectionProbeUsage);
    archive.Value("renderingLayerMask", item.renderingLayerMask);
    archive.Padding(kEndWidthsSize);
    archive.Value("widthMultiplier", item.widthMultiplier);
    archive.Value("minVertexDistance", item.minVertexDistance);
    archive.Padding(kShadowBiasSize);
    archive.Value("time", item.time);
    archive.Value("autodestruct", item.autodestruct);
    archive.Value("emitting", item.emitting);
    archive.Value("numCornerVertices", item.numCornerVertices);
    archive.Value("numCapVertices", item.numCapVertices);
    archive.Padding(kLightingDataSize);
    archive.Value("textureMode", item.textureMode);
    archive.Value("alignment", item.alignment);
    archive.Padding(kEndColorsSize);
    archive.Indexed("colorGradient", item.colorGradient);
    archive.Indexed("widthCurve", item.widthCurve);
}

// Lets go of the mesh, so that the pooled filter neither keeps it in use nor shows it under its
// next user.
void RGUIMeshFilter::Release() {
    if (const Handle<MeshFilter> filter = GetWrapped()) {
        filter->SetSharedMesh({});
    }
}

void RGUIMeshRenderer::Apply(MeshRenderer& renderer, const MeshRendererItem& item) {
    renderer.SetReflectionProbeUsage(item.reflectionProbeUsage);
    renderer.SetRenderingLayerMask(item.renderingLayerMask);
    renderer.SetSortingOrder(item.sortingOrder);
}

void RGUIMeshRenderer::Clean(MeshRenderer& renderer) {
    CleanRenderer(renderer);
}

// Second half of the set-up that Apply begins: the ids can be resolved only now that the tree is
// being linked.
void RGUISkinnedMeshRenderer::OnLinkInNodeTree() {
    const Handle<SkinnedMeshRenderer> renderer = GetWrapped();
    if (!renderer) {
        return;
    }
    std::vector<Handle<Transform>> bones;
    // A skinned mesh refers to its bones by index, so the list keeps the order of the ids and gets
    // one entry for each. Skipping an id would bind all later bones to the wrong vertices.
    for (const uint16_t linkId : bonesID) {
        bones.push_back(node->GetLinkTransform(linkId));
    }
    renderer->SetRootBone(node->GetLinkTransform(rootBoneLinkID));
    renderer->SetBones(bones);
}

void RGUISkinnedMeshRenderer::Apply(SkinnedMeshRenderer& renderer, const SkinnedMeshRendererItem& item) {
    renderer.SetReflectionProbeUsage(item.reflectionProbeUsage);
    // Not part of the record: light probes are off for every skinned mesh set up here.
    renderer.lightProbeUsage = LightProbeUsage::Off;
    renderer.SetRenderingLayerMask(item.renderingLayerMask);
    renderer.quality = item.quality;
    renderer.localBounds = {item.center, item.extent};
    // Kept in members because the item is at hand only during this call, while the links are
    // resolved later.
    rootBoneLinkID = item.rootBoneLinkID;
    bonesID = item.bonesID;
}

void RGUISkinnedMeshRenderer::Clean(SkinnedMeshRenderer& renderer) {
    CleanRenderer(renderer);
    // The mesh sits on the renderer itself here, not on a mesh filter, so it has to be dropped
    // along with the shared state.
    renderer.SetSharedMesh({});
}

void RGUISpriteRenderer::Apply(SpriteRenderer& renderer, const SpriteRendererItem& item) {
    renderer.color = item.color;
    renderer.flipX = item.flipX;
    renderer.flipY = item.flipY;
    renderer.drawMode = item.drawMode;
    renderer.maskInteraction = item.maskInteraction;
    renderer.spriteSortPoint = item.spriteSortPoint;
    renderer.SetSortingOrder(item.orderInLayer);
}

void RGUISpriteRenderer::Clean(SpriteRenderer& renderer) {
    CleanRenderer(renderer);
}

void RGUILineRenderer::Apply(LineRenderer& renderer, const LineRendererItem& item) {
    ApplyRibbon(renderer, item);
    renderer.loop = item.loop;
    renderer.positions = item.positions;
    renderer.useWorldSpace = item.useWorldSpace;
    renderer.SetSortingLayerID(item.sortingLayerID);
    renderer.SetSortingOrder(item.sortingOrder);
    // Id 0 means no material, and the renderer keeps what it has, which is nothing once Clean has
    // run on it.
    if (item.materialId != 0) {
        renderer.SetSharedMaterial(MaterialDatas::GetSharedMaterial(item.materialId));
    }
    // The record has no fields for probes and shadows, so a line always goes without them.
    renderer.lightProbeUsage = LightProbeUsage::Off;
    renderer.SetReflectionProbeUsage(ReflectionProbeUsage::Off);
    renderer.SetShadowCastingMode(ShadowCastingMode::Off);
    renderer.receiveShadows = false;
}

// Frees the materials when the node is destroyed. The remaining state is reset by Clean, when the
// component is released.
void RGUILineRenderer::OnDestroyInNodeTree() {
    if (const Handle<LineRenderer> renderer = GetWrapped()) {
        MaterialMgr::TryDestroyCloneMats(renderer.Get());
        renderer->SetSharedMaterials({});
    }
}

void RGUILineRenderer::Clean(LineRenderer& renderer) {
    CleanRenderer(renderer);
}

void RGUITrailRenderer::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUITrailRenderer::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

// Clears the trail when the node has jumped, as the ribbon would otherwise be drawn right across
// the gap. A step from x = 0 to x = 12 clears it, while one of exactly 10 does not.
void RGUITrailRenderer::OnUpdate() {
    const Vector3 position = node->transform->GetPosition();
    const bool hasJumped = Vector3::Distance(position, lastPosition) > kTrailJumpDistance;
    if (const Handle<TrailRenderer> renderer = hasJumped ? GetWrapped() : nullptr) {
        renderer->Clear();
    }
    // Stored on every update, so the distance is that of a single step: a node moving 6 units per
    // update keeps its trail however far it goes.
    lastPosition = position;
}

void RGUITrailRenderer::Apply(TrailRenderer& renderer, const TrailRendererItem& item) {
    ApplyRibbon(renderer, item);
    renderer.SetReflectionProbeUsage(item.reflectionProbeUsage);
    renderer.SetRenderingLayerMask(item.renderingLayerMask);
    renderer.minVertexDistance = item.minVertexDistance;
    renderer.time = item.time;
    renderer.autodestruct = item.autodestruct;
    renderer.emitting = item.emitting;
    // Starts the jump test from where the node is now, not from a position left by earlier use,
    // which could look like a jump on the first update.
    lastPosition = node->transform->GetPosition();
}

void RGUITrailRenderer::Clean(TrailRenderer& renderer) {
    CleanRenderer(renderer);
}

}  // namespace Lightfoot
