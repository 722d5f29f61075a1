/*
 * Places a projector along a light direction from its target and hands it to the shadow projection
 * that the pipeline draws. Awake fetches the shared materials, OnEnable sets up and registers the
 * projection and finds the direction, and LateUpdate moves the projector. The materials are held
 * until the object is destroyed, while the registration ends at each disabling.
 */
#include "client/scene/atmosphere/shadow_projector.h"

#include "client/assets/materials/material_datas.h"
#include "client/render/frame/features.h"
#include "client/scene/rscene_engine.h"
#include "client/scene/staged/scene_optimize.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/view/light.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

// The added turn is made in the light's own frame; zero degrees give the light's plain forward
// direction.
Vector3 GetTurnedForward(const Transform& light, Vector3 degrees) {
    return light.GetRotation() * Quaternion::Euler(degrees) * Vector3::kForward;
}

// Both give zero for a scene without a light.

Vector3 GetSceneLightForwardInAB() {
    const Handle<Light> light = RSceneEngine::GetHeroLight(false);
    return light ? GetTurnedForward(*light->GetTransform(), RSceneEngine::GetShadowLightRotation(false)) : Vector3();
}

Vector3 GetSceneLightForward() {
    const Handle<GameObject> root = GameObject::Find(SceneOptimize::kRootName);
    const Handle<SceneOptimize> optimizer = root ? root->GetComponent<SceneOptimize>() : nullptr;
    for (const std::string_view path : {"Main/Hero light", "Main/Directional Light"}) {
        // The first path found wins. The optimizer is needed as well, since the turn comes from
        // it; without one the result is zero even if a light exists.
        if (const Handle<GameObject> light = GameObject::Find(path); light && optimizer) {
            return GetTurnedForward(*light->GetTransform(), optimizer->GetShadowLightRotation());
        }
    }
    return {};
}

}  // namespace

// The scene's direction is kept apart from the override, so passing zero later falls back to it.
void ShadowProjector::SetLightForward(Vector3 direction) {
    overrideLightForward = direction;
    UpdateForward();
}

void ShadowProjector::UpdateForward() {
    lightForward = SystemInfos::GetIsAssetBundle() ? GetSceneLightForwardInAB() : GetSceneLightForward();
    // Zero means that no light was found. Used as it is, it would put the projector at the
    // target's own position, with no direction to look in.
    if (lightForward == Vector3()) {
        lightForward = defaultLightForward;
    }
}

void ShadowProjector::Awake() {
    // Noted once, so that OnDestroy gives back materials only if they were taken here.
    holdsSharedMaterials = SystemInfos::GetIsAssetBundle();
    if (holdsSharedMaterials) {
        shadowCaster = MaterialDatas::GetSharedMaterial(shadowCasterMaterialId);
        shadowReceive = MaterialDatas::GetSharedMaterial(shadowReceiveMatrialId);
    }
}

void ShadowProjector::OnEnable() {
    projection.SetIsDraw(!isUIProjector);
    projection.SetIsInTransparent(isUIProjector);
    UpdateCullingMask();
    projection.SetIsInUI(isUIProjector);

    const CameraTagFlag cameras = isUIProjector ? CameraTagFlag::UICamera : CameraTagFlag::MainCamera;
    const PassEvent receiving =
        isUIProjector ? PassEvent::BeforeRenderingTransparents : PassEvent::AfterRenderingOpaques;
    for (const PassEvent event : {PassEvent::BeforeEarlyDrawPass, receiving}) {
        Features::AddFeature(&projection, cameras, event, true, {.ignoreQualityCheck = true});
    }
    // A UI projector does not look for a scene light here; its direction comes from the override
    // or a call to UpdateForward.
    if (!isUIProjector) {
        UpdateForward();
    }
}

void ShadowProjector::UpdateCullingMask() {
    const Handle<Projector> projector = GetGameObject()->GetOrAddComponent<Projector>();
    projector->material = shadowReceive;
    projection.SetProjector(projector, isReplaceShadow ? shadowCaster : nullptr, rtDimensionSize);
}

void ShadowProjector::LateUpdate() {
    if (!target) {
        return;
    }
    const Vector3 direction = overrideLightForward == Vector3() ? lightForward : overrideLightForward;
    Transform& transform = *GetTransform();
    // The direction is not normalised, so its length scales the distance. With (1, -1, 1) and an
    // offset of -5 the projector stands at (-5, 5, -5) from the target, about 8.7 away.
    transform.SetPosition(target->GetPosition() + direction * offset);
    transform.LookAt(target->GetPosition(), target->GetUp());
}

void ShadowProjector::OnDisable() {
    Features::RemoveFeature(&projection);
}

void ShadowProjector::OnDestroy() {
    // The projection was given both materials, so it goes before they are released.
    projection.Dispose();
    if (holdsSharedMaterials) {
        MaterialDatas::ReleaseSharedMaterial(shadowCasterMaterialId);
        MaterialDatas::ReleaseSharedMaterial(shadowReceiveMatrialId);
    }
}

void ShadowProjector::Fields(FieldArchive& archive) {
    archive.Value("target", target);
    archive.Value("offset", offset);
    archive.Value("shadowCaster", shadowCaster);
    archive.Value("shadowReceive", shadowReceive);
    archive.Value("shadowCasterMaterialId", shadowCasterMaterialId);
    archive.Value("shadowReceiveMatrialId", shadowReceiveMatrialId);
    archive.Value("isUIProjector", isUIProjector);
    archive.Value("rtDimensionSize", rtDimensionSize);
    archive.Value("overrideLightForward", overrideLightForward);
    archive.Value("defaultLightForward", defaultLightForward);
    archive.Value("isReplaceShadow", isReplaceShadow);
}

}  // namespace Lightfoot
