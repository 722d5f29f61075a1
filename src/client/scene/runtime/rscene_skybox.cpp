/*
 * Builds the material of the scene's dome and hands the dome the mesh and texture that a two-stage
 * load brings in. Initialize copies the material and queues the assets, LoadSkyboxAsset starts a
 * stage, and Apply passes each loaded item to the dome, which offers itself to the pipeline after
 * every change. Initialize must come before a load, since it fills the lists.
 */
#include "client/scene/runtime/rscene_skybox.h"

#include "base/log.h"
#include "client/assets/typed/mesh_pools.h"
#include "client/assets/typed/texture_pools.h"
#include "client/render/frame/features.h"
#include "engine/graphics/shading/shader.h"

namespace Lightfoot {

void RBackgroundDome::Initialize(const RSceneData& sceneData) {
    const SkyData& sky = sceneData.sky;
    enableToonSky = sky.skyboxEnableToonSky != 0;
    const Handle<Object> original = AssetLoadPools::TryGetAsset(
        "misc/material", enableToonSky ? "skyboxweather.mat" : "skybox.mat", ClassOf<Material>());
    if (!original) {
        return;
    }
    // The copy takes this scene's own values, so the shared asset stays as it was and its
    // reference can be given back at once.
    material = Material::Create(*original.As<Material>());
    AssetLoadPools::ReleaseInObj(original);
    material->SetVector("_MainTex_ST", sceneData.GetFloat4(sky.skyboxMainTextureSTId, kUnitScaleOffset));
    if (enableToonSky) {
        Shader::Globals().SetKeyword("ENABLE_SCENE_GRADIENT", true);
        const ToonSky toonSky{sceneData.GetColor(sky.skyboxColorTopId), sceneData.GetColor(sky.skyboxColorMidId),
                              sceneData.GetColor(sky.skyboxColorBotId), sky.skyboxSkyPos};
        toonSky.CopyTo(*material);
    }
}

void RBackgroundDome::Release() {
    Object::DestroyImmediate(std::exchange(material, nullptr));
    // Mesh and texture are only let go here, as the load stages release them. The flag returns to
    // true so that a hidden sky is not still hidden after the next Initialize.
    mesh = nullptr;
    texture = nullptr;
    isActive = true;
}

void RBackgroundDome::ChangeMesh(const Handle<Mesh>& value) {
    SetMesh(value);
    TrySetOverrideSkybox();
}

void RBackgroundDome::ChangeTexture(const Handle<Texture2D>& value) {
    texture = value;
    TrySetOverrideSkybox();
    if (material) {
        material->SetMainTexture(texture);
    }
}

void RBackgroundDome::TrySetOverrideSkybox() {
    // SetActive only stores the flag, so a dome that was switched on takes the sky at the next
    // call from here, through UpdateSkyBox or a changed asset.
    if (IsComplete() && isActive) {
        Features::SetOverrideSkybox(this);
    }
}

RSceneSkybox::RSceneSkybox() : TwoStageLoad(kSkyRules) {}

void RSceneSkybox::Initialize(const RSceneData& sceneData) {
    sceneName = sceneData.sceneName;
    backgroundDome.Initialize(sceneData);
    const SkyData& sky = sceneData.sky;
    if (sky.skyboxEnableToonSky == 0) {
        loadAssetList.Add(TexturePools::pools, sky.skyboxTextureGuidStrId, SkyTexture);
        if (!loadLodAssetList.Add(TexturePools::pools, sky.skyboxTextureGuidStrIdLod, SkyTexture)) {
            Log::Error("[RSceneSkybox] Initialize，天空盒TextureLod纹理不存在，将导致转场景渲染效果不佳！{0}",
                       sceneName);
        }
    }
    // The mesh is queued for the LOD stage alone, the texture for both. A toon sky queues just the
    // mesh.
    if (!loadLodAssetList.Add(MeshPools::pools, sky.skyboxMeshGuidStrId, SkyMesh)) {
        Log::Error("[RSceneSkybox] Initialize，天空盒Mesh不存在，将导致转场景渲染效果不佳！{0}", sceneName);
    }
}

void RSceneSkybox::LoadSkyboxAsset(bool isUseLod, LoadCompletion complete) {
    StartStage(isUseLod, sceneName, std::move(complete));
}

void RSceneSkybox::Apply(const AssetBatch& assets) {
    for (const AssetBatch::LoadItem& item : assets.GetItems()) {
        if (item.purpose == SkyMesh) {
            backgroundDome.ChangeMesh(item.asset.As<Mesh>());
        } else {
            backgroundDome.ChangeTexture(item.asset.As<Texture2D>());
        }
    }
}

void RSceneSkybox::Release() {
    backgroundDome.Release();
    ReleaseStages();
}

}  // namespace Lightfoot
