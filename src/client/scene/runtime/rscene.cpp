/*
 * Takes one scene from its data to a drawn state and back to empty. Initialize hands the same data
 * to the members, StartLoadBaseAssets starts the loads that report into one counter, Update lets
 * the members go on with their work, and Release clears them. The node tree is filled before the
 * members that read its nodes, because they pair its lists with the scene's records by index. The
 * data is held here and borrowed by the members, so it is dropped only after they have been
 * released.
 */
#include "client/scene/runtime/rscene.h"

#include "client/loading/tables/string_pool.h"

namespace Lightfoot {

void RScene::Initialize(const Handle<Transform>& root, SceneDataPtr data, std::string_view name) {
    sceneData = std::move(data);
    sceneName = name;
    environment.Initialize(*sceneData);
    nodeTree.Initialize(root, *sceneData);
    sceneLightmap.Initialize(*sceneData);
    skybox.Initialize(*sceneData);
    sceneMeshs.Initialize(*sceneData, nodeTree);
    sceneMaterials.Initialize(*sceneData, nodeTree);
    sceneEffects.Initialize(*sceneData, nodeTree);
    reflectionProbes.Initialize(*sceneData, nodeTree);
    sceneCulling.Initialize(*sceneData, nodeTree);
    heightFog.Initialize(*sceneData);
    characterLight.Initialize(*sceneData);
    shadowLightRotation = sceneData->GetFloat3(sceneData->shadowLightRotationId);
}

void RScene::StartLoadBaseAssets(LoadCompletion complete) {
    // Must equal the number of loads below that are given the report. It is stored before the
    // first of them starts, since a load may report within its own call.
    constexpr int kBaseLoadCount = 5;
    baseAssetsComplete = std::move(complete);
    waitLoadAssetsCount = kBaseLoadCount;
    const auto report = [this](bool isSuccess) { OnLoadBaseAssetsComlete(isSuccess); };
    sceneLightmap.LoadLightmaps(true, report);
    sceneMeshs.StartLoadMesh(report);
    sceneMaterials.StartLoadMaterial(true, report);
    skybox.LoadSkyboxAsset(true, report);
    characterLight.LoadProbeAsset(report);
    StartCullingForLoad();
}

void RScene::OnLoadBaseAssetsComlete(bool isSuccess) {
    // One failure among the five is remembered, so the completion hears false even if the last
    // load to report succeeded.
    isLoadBaseAssetsFailed |= !isSuccess;
    if (--waitLoadAssetsCount == 0) {
        // Comes before the completion, which may release the scene. LoadLightmaps reads the name
        // from the scene's data, and that would be gone.
        LoadHdAssets();
        Complete(baseAssetsComplete, !isLoadBaseAssetsFailed);
    }
}

void RScene::LoadHdAssets() {
    sceneMaterials.StartLoadMaterial(false, {});
    skybox.LoadSkyboxAsset(false, {});
    sceneLightmap.LoadLightmaps(false, {});
}

void RScene::Update() {
    if (!sceneData) {
        return;
    }
    if (focusTransform) {
        sceneEffects.SetCenterPosition(focusTransform->GetPosition());
        sceneCulling.SetCenterPosition(focusTransform->GetPosition());
    }
    // A report may release the scene half-way down this list. A released member has nothing to do.
    nodeTree.Update();
    sceneLightmap.Update();
    skybox.Update();
    characterLight.UpdateLoadAsset();
    sceneMeshs.Update();
    sceneMaterials.Update();
    sceneEffects.Update();
    if (sceneData) {
        reflectionProbes.Update();
        sceneCulling.Update();
    }
}

void RScene::ReleaseRenderers() {
    sceneMaterials.ForgetRenderers();
    sceneMeshs.ForgetRenderers();
    sceneCulling.ForgetRenderers();
    // The streamers and the culling list let go of the renderers first. Once pooled, these objects
    // may serve another scene.
    nodeTree.ReleaseRenderers();
}

void RScene::Release() {
    if (!sceneData) {
        return;
    }
    environment.Release();
    nodeTree.Release();
    sceneLightmap.Release();
    skybox.Release();
    sceneMeshs.Release();
    sceneMaterials.Release();
    sceneEffects.Release();
    reflectionProbes.Release();
    sceneCulling.Release();
    heightFog.Release();
    characterLight.Release();
    sceneData = nullptr;
    sceneName.clear();
    focusTransform = nullptr;
    baseAssetsComplete = nullptr;
    isLoadBaseAssetsFailed = false;
}

void RScene::SetActive(bool isActive) {
    environment.SetActive(isActive);
    heightFog.SetActive(isActive);
    sceneLightmap.SetActive(isActive);
    skybox.SetActive(isActive);
    if (const Handle<Light> light = nodeTree.GetHeroLight()) {
        light->GetGameObject()->SetActive(isActive);
    }
}

void RScene::UpdateEnvironment() {
    environment.UpdateFog();
    heightFog.SetDirty();
    sceneLightmap.UpdateLightMap();
    skybox.UpdateSkyBox();
    characterLight.UpdateCharacterLight();
    reflectionProbes.UpdateReflctionProbes();
}

void RScene::SetFocusTransform(const Handle<Transform>& transform) {
    // The exchange yields the old focus. Setting the same one again does nothing, and setting null
    // stops the centre from moving but leaves it where it was.
    if (std::exchange(focusTransform, transform) != transform && transform) {
        StartCullingForLoad();
    }
}

void RScene::StartCullingForLoad() {
    if (focusTransform) {
        sceneCulling.SetCenterPosition(focusTransform->GetPosition());
    }
    sceneCulling.StartCullingForLoad();
    // Both streamers run at once, so they can act within this call on the changes of range just
    // reported.
    sceneMeshs.Update();
    sceneMaterials.Update();
}

void RScene::SetCullingDistanceFactor(float factor) {
    sceneCulling.SetCullingDistanceFactor(factor);
    sceneEffects.SetCullingDistanceFactor(factor);
}

int RScene::FindLinkId(std::string_view name) const {
    if (sceneData) {
        for (const LinkItem& link : sceneData->links) {
            // The first link of that name with a live transform wins. Links of renderers lose
            // theirs in ReleaseRenderers and are then passed over.
            if (StringPool::GetView(link.nameStrId) == name && nodeTree.GetLinkTransform(link.linkId)) {
                return link.linkId;
            }
        }
    }
    return TransformItem::kNoLink;
}

Handle<Transform> RScene::GetLinkTransform(std::string_view name) const {
    return nodeTree.GetLinkTransform(FindLinkId(name));
}

void RScene::SetLinkTransformActive(std::string_view name, bool isActive) {
    nodeTree.SetNodeIsActive(FindLinkId(name), isActive);
}

Handle<ReflectionProbe> RScene::GetReflectionProbe() const {
    const auto& nodes = nodeTree.GetRefelctionProbeNodes();
    return nodes.empty() ? nullptr : nodes.front().reflectionProbe;
}

}  // namespace Lightfoot
