#include "client/scene/runtime/rscene_lightmap.h"

#include "base/log.h"
#include "client/assets/typed/texture_pools.h"

namespace Lightfoot {

RSceneLightmap::RSceneLightmap() : TwoStageLoad(kLightmapRules) {}

void RSceneLightmap::Initialize(const RSceneData& data) {
    sceneData = &data;
    if (data.lightmaps.size() > 1) {
        Log::Error("[SceneLightmap] 通知道美术处理成了一张光照贴图: {0}", data.sceneName);
    }
    // An item's purpose is its place among the lightmaps, counted on through the masks.
    int place = 0;
    for (const std::vector<BakedTexture>* textures : {&data.lightmaps, &data.shadowMasks}) {
        for (const BakedTexture& texture : *textures) {
            loadAssetList.Add(TexturePools::pools, texture.guidStrId, place);
            loadLodAssetList.Add(TexturePools::pools, texture.guidStrIdLod, place);
            ++place;
        }
    }
}

void RSceneLightmap::LoadLightmaps(bool isUseLod, LoadCompletion complete) {
    StartStage(isUseLod, sceneData->sceneName, std::move(complete));
}

void RSceneLightmap::Apply(const AssetBatch& assets) {
    if (!isActive) {
        return;
    }
    // One entry for each lightmap, and each shadow mask beside the lightmap of its place. Halving the items when there
    // are masks would count right only with as many masks as lightmaps: with fewer, the last lightmaps would be
    // dropped, and what is baked on them would go unlit.
    const int count = CountOf(sceneData->lightmaps);
    std::vector<LightmapData> lightmaps(count);
    for (const AssetBatch::LoadItem& item : assets.GetItems()) {
        if (item.purpose < count) {
            lightmaps[item.purpose].lightmapColor = item.asset.As<Texture2D>();
        } else if (IsIndexOf(item.purpose - count, lightmaps)) {
            lightmaps[item.purpose - count].shadowMask = item.asset.As<Texture2D>();
        }
    }
    RenderSettings::Get().lightmaps = std::move(lightmaps);
}

void RSceneLightmap::UpdateLightMap() {
    if (newestStage) {
        Apply(*newestStage);
    }
}

void RSceneLightmap::Release() {
    ReleaseStages();
    sceneData = nullptr;
    isActive = true;
}

void RSceneReflectionProbes::Initialize(const RSceneData& sceneData, const RSceneNodeTree& nodeTree) {
    for (size_t index = 0; index < sceneData.reflectionProbes.size(); ++index) {
        if (loadProbeList.Add(TexturePools::pools, sceneData.reflectionProbes[index].guidStrId)) {
            probes.push_back(nodeTree.GetRefelctionProbeNodes()[index].reflectionProbe);
        }
    }
}

void RSceneReflectionProbes::Update() {
    if (!isLoaded) {
        isLoaded = loadProbeList.Load(LoadPriority::Sync, AssetBatch::OnFailure::KeepAsking);
        UpdateReflctionProbes();
    }
}

void RSceneReflectionProbes::UpdateReflctionProbes() {
    for (size_t index = 0; isLoaded && index < probes.size(); ++index) {
        if (probes[index]) {
            probes[index]->customBakedTexture = loadProbeList.GetItems()[index].asset.As<Texture>();
        }
    }
}

void RSceneReflectionProbes::Release() {
    loadProbeList.Release();
    probes.clear();
    isLoaded = false;
}

}  // namespace Lightfoot
