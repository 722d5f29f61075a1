/*
 * Throws one target's shadow through a projector on the component's own node. Awake takes two
 * shared materials by id, enabling builds the projection on first use and registers it with one
 * camera for two passes, disabling takes it out of the render features, and destroying disposes of
 * it and gives the materials back. The late update places the node from the target's position and
 * a stored light direction, which changes only on a scene-mode enable or a call to UpdateForward.
 */
#include "client/actors/render/rgui_shadow_projector.h"

#include "client/assets/materials/material_datas.h"
#include "client/render/frame/features.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/scene/rscene_engine.h"
#include "engine/graphics/renderers/projector.h"
#include "engine/graphics/view/light.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

/// For a scene without a hero light, so that the shadow still falls to one side rather than onto the target.
const Vector3 kFallbackLightForward = Vector3(1.0f, -1.0f, 1.0f).Normalized();

Vector3 GetSceneLightForward() {
    const Handle<Light> light = RSceneEngine::GetHeroLight(false);
    if (!light) {
        return kFallbackLightForward;
    }
    const Transform& transform = *light->GetTransform();
    const Vector3 turn = RSceneEngine::GetShadowLightRotation(false);
    if (IsWithinEpsilon(turn, Vector3::kZero)) {
        return transform.GetForward();
    }
    // The light turned by that rotation in its own space, without turning it.
    return transform.GetRotation() * Quaternion::Euler(turn) * Vector3::kForward;
}

}  // namespace

void Fields(RGUIArchive& archive, ShadowProjectorItem& item) {
    archive.Value("offset", item.offset);
    archive.MaterialId("shadowCaster", item.shadowCasterMaterialId);
    archive.MaterialId("shadowReceive", item.shadowReceiveMaterialId);
    archive.Value("isUIProjector", item.isUIProjector);
    archive.Value("rtDimensionSize", item.rtDimensionSize);
}

void RGUIShadowProjector::ReadInPool(int index) {
    const ShadowProjectorItem& item = GetItem<ShadowProjectorItem>(index);
    offset = item.offset;
    shadowCasterMaterialId = item.shadowCasterMaterialId;
    shadowReceiveMatrialId = item.shadowReceiveMaterialId;
    isUIProjector = item.isUIProjector;
    rtDimensionSize = item.rtDimensionSize;
}

void RGUIShadowProjector::GetInspectorInfo(ShadowProjectorItem& item, Handle<Material>& caster,
                                           Handle<Material>& receiver) const {
    item = {.offset = offset, .isUIProjector = isUIProjector, .rtDimensionSize = rtDimensionSize};
    caster = shadowCaster;
    receiver = shadowReceive;
}

// Taken once here and given back once in OnDestroyInNodeTree, so switching the node off and on
// takes no further share.
void RGUIShadowProjector::OnAwakeInNodeTree() {
    shadowCaster = MaterialDatas::GetSharedMaterial(shadowCasterMaterialId);
    shadowReceive = MaterialDatas::GetSharedMaterial(shadowReceiveMatrialId);
}

void RGUIShadowProjector::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this, 1);
    // Disabling leaves the projection in place, so a later enable sets up the same object again.
    if (!projection) {
        projection.emplace();
    }
    projection->SetIsDraw(!isUIProjector);
    projection->SetIsInTransparent(isUIProjector);
    const Handle<Projector> projector = GetGameObject()->GetOrAddComponent<Projector>();
    projector->material = shadowReceive;
    projection->SetProjector(projector, shadowCaster, rtDimensionSize);
    projection->SetIsInUI(isUIProjector);

    // Once to draw the casters, once to throw the shadow.
    const CameraTagFlag cameras = isUIProjector ? CameraTagFlag::UICamera : CameraTagFlag::MainCamera;
    const PassEvent receiving =
        isUIProjector ? PassEvent::BeforeRenderingTransparents : PassEvent::AfterRenderingOpaques;
    // Both passes are given the address of the same member, so the projection must not be emplaced
    // anew or reset while it is registered.
    for (const PassEvent event : {PassEvent::BeforeEarlyDrawPass, receiving}) {
        Features::AddFeature(&*projection, cameras, event, true, {.ignoreQualityCheck = true});
    }
    if (!isUIProjector) {
        UpdateForward();
    }
}

void RGUIShadowProjector::UpdateForward() {
    lightForward = GetSceneLightForward();
}

void RGUIShadowProjector::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
    if (projection) {
        Features::RemoveFeature(&*projection);
    }
}

void RGUIShadowProjector::OnDestroyInNodeTree() {
    if (projection) {
        projection->Dispose();
    }
    // Released by id rather than by handle, so the ids must still be those that awake used.
    MaterialDatas::ReleaseSharedMaterial(shadowCasterMaterialId);
    MaterialDatas::ReleaseSharedMaterial(shadowReceiveMatrialId);
}

void RGUIShadowProjector::OnLateUpdate() {
    if (!target) {
        return;
    }
    Transform& transform = *GetTransform();
    // The offset runs along the light's direction, so a negative one moves the node towards where
    // the light comes from. With the fallback direction, about (0.58, -0.58, 0.58), an offset of
    // -3 gives about (-1.73, 1.73, -1.73) from the target. The node must move before it turns, as
    // LookAt works from its new place.
    transform.SetPosition(target->GetPosition() + lightForward * offset);
    transform.LookAt(target->GetPosition(), target->GetUp());
}

}  // namespace Lightfoot
