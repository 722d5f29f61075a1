/*
 * Fills the asset lists of a scene's lightmaps and sky, and puts what was loaded in place.
 * Initialize queues separate full and small lists, Load starts one of the two stages, and Apply
 * hands the assets to the render settings or the dome. Until Initialize has accepted its data,
 * Load reports false at once.
 */
#include "client/scene/staged/scene_stages.h"

#include "base/log.h"
#include "client/assets/typed/mesh_pools.h"
#include "client/assets/typed/texture_pools.h"
#include "client/scene/atmosphere/background_dome.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/view/render_settings.h"

namespace Lightfoot {

void SceneStage::Load(std::string_view bundleName, bool isLod, LoadCompletion complete) {
    if (!isInitialized) {
        Complete(complete, false);
        return;
    }
    vellumSceneBundleName = bundleName;
    StartStage(isLod, bundleName, std::move(complete));
}

void SceneStage::Release() {
    // Cleared first, so that a later Load is refused until the stage is set up again.
    isInitialized = false;
    ReleaseStages();
}

void SceneLightmap::Initialize(std::span<const int> guidStrIds, std::span<const int> guidStrIdsLod) {
    if (!SystemInfos::GetIsAssetBundle()) {
        return;
    }
    if (guidStrIds.size() > 1) {
        Log::Error("[SceneLightmap] 通知道美术处理成了一张光照贴图");
    }
    isInitialized = true;
    for (int index = 0; index < CountOf(guidStrIds); ++index) {
        // The index travels as the item's purpose and names the lightmap slot. The small list
        // numbers its items the same way, so both pictures of a lightmap go to one slot.
        loadAssetList.Add(TexturePools::pools, guidStrIds[index], index);
    }
    for (int index = 0; index < CountOf(guidStrIdsLod); ++index) {
        loadLodAssetList.Add(TexturePools::pools, guidStrIdsLod[index], index);
    }
    // A scene file holds only objects, so nothing else makes room for the scene's lightmaps.
    std::vector<LightmapData>& lightmaps = RenderSettings::Get().lightmaps;
    // Grows the set but never shrinks it: with 3 slots and 1 id, all 3 stay. Only the full ids are
    // counted, so Apply logs and drops a small picture whose index lies beyond the set.
    lightmaps.resize(std::max(lightmaps.size(), guidStrIds.size()));
}

void SceneLightmap::Apply(const AssetBatch& assets) {
    std::vector<LightmapData>& lightmaps = RenderSettings::Get().lightmaps;
    for (const AssetBatch::LoadItem& item : assets.GetItems()) {
        if (IsIndexOf(item.purpose, lightmaps)) {
            lightmaps[item.purpose].lightmapColor = item.asset.As<Texture2D>();
        } else {
            Log::Error("[SceneLightmap] ApplyLightmaps失败，请重新提取场景光照贴图数据, {0}", vellumSceneBundleName);
        }
    }
}

void SceneSkybox::Initialize(const SkyboxData& data) {
    if (!SystemInfos::GetIsAssetBundle() || !data.backgroundDome) {
        return;
    }
    isInitialized = true;
    backgroundDome = data.backgroundDome;
    loadAssetList.Add(TexturePools::pools, data.textureGuidStrId);
    loadLodAssetList.Add(TexturePools::pools, data.textureGuidStrIdLod);
    // The mesh is in the small list only, so the full stage changes just the texture.
    loadLodAssetList.Add(MeshPools::pools, data.meshGuidStrId);
}

void SceneSkybox::Apply(const AssetBatch& assets) {
    if (!backgroundDome) {
        return;
    }
    // The items carry no purpose here; the asset's type decides where each one goes.
    for (const AssetBatch::LoadItem& item : assets.GetItems()) {
        if (const Handle<Mesh> mesh = item.asset.As<Mesh>()) {
            backgroundDome->ChangeMesh(mesh);
        } else if (const Handle<Texture2D> texture = item.asset.As<Texture2D>()) {
            backgroundDome->ChangeTexture(texture);
        }
    }
}

}  // namespace Lightfoot
