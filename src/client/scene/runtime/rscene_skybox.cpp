#include "client/scene/runtime/rscene_skybox.h"

#include "base/log.h"
#include "client/assets/typed/mesh_pools.h"
#include "client/assets/typed/texture_pools.h"
#include "client/render/frame/features.h"
#include "client/render/frame/pipeline_context.h"
#include "engine/graphics/shading/shader.h"

namespace Lightfoot {
namespace {

constexpr float kNeverCulledExtent = 1e9f;

constexpr TwoStageLoad::Rules kSkyRules{
    .noLodMessage = "[SceneSkybox] 资源需要重新提取, 否则将影响渲染效果! {0}",
    .tooEarlyMessage = "[SceneSkybox] LoadSkyboxAsset失败，清晰图必须在LOD加载完成后才能启动, {0}, {1}",
    .isFailureAccepted = true,
};

}  // namespace

void RBackgroundDome::Initialize(const RSceneData& sceneData) {
    const SkyData& sky = sceneData.sky;
    isToonSky = sky.skyboxEnableToonSky != 0;
    const Handle<Object> original = AssetLoadPools::TryGetAsset(
        "misc/material", isToonSky ? "skyboxweather.mat" : "skybox.mat", ClassOf<Material>());
    if (!original) {
        return;
    }
    material = Material::Create(*original.As<Material>());
    AssetLoadPools::ReleaseInObj(original);
    material->SetVector("_MainTex_ST", sceneData.GetFloat4(sky.skyboxMainTextureSTId, kUnitScaleOffset));
    if (isToonSky) {
        Shader::Globals().SetKeyword("ENABLE_SCENE_GRADIENT", true);
        material->SetColor("_SkyTopColor", sceneData.GetColor(sky.skyboxColorTopId));
        material->SetColor("_SkyMidColor", sceneData.GetColor(sky.skyboxColorMidId));
        material->SetColor("_SkyBotColor", sceneData.GetColor(sky.skyboxColorBotId));
        material->SetVector("_SkyColorCtr", {sky.skyboxSkyPos, 0.0f, 0.0f, 0.0f});
    }
}

void RBackgroundDome::Release() {
    Object::DestroyImmediate(std::exchange(material, nullptr));
    mesh = nullptr;
    texture = nullptr;
    isActive = true;
}

void RBackgroundDome::ChangeMesh(const Handle<Mesh>& value) {
    mesh = value;
    TrySetOverrideSkybox();
    if (mesh) {
        mesh->SetBounds({{}, Vector3::kOne * kNeverCulledExtent});
    }
}

void RBackgroundDome::ChangeTexture(const Handle<Texture>& value) {
    texture = value;
    TrySetOverrideSkybox();
    if (material) {
        material->SetMainTexture(texture);
    }
}

void RBackgroundDome::TrySetOverrideSkybox() {
    if (IsComplete() && isActive) {
        Features::SetOverrideSkybox(this);
    }
}

bool RBackgroundDome::Draw(PipelineContext& context) {
    if (!IsComplete()) {
        return false;
    }
    context.RunCommands("DrawSkybox",
                        [this](CommandBuffer& commands) { commands.DrawMesh(mesh, Matrix4x4::kIdentity, material); });
    return true;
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
