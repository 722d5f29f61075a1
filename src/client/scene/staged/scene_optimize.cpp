/*
 * Runs an engine scene's culling, sky and lightmaps from its root object, and lets static callers
 * reach it. Awake hands the serialised lists to the parts, and Update then ticks them. A load
 * starts four stages that share one counter; the last report requests the full pictures and then
 * completes the caller. One flag, set by a valid Awake and cleared on teardown, gates updating,
 * loading and teardown itself. The manager caches the optimiser that it finds and forwards calls
 * to it.
 */
#include "client/scene/staged/scene_optimize.h"

#include "base/log.h"
#include "client/assets/materials/material_attach.h"
#include "client/render/frame/cameras.h"
#include "client/scene/atmosphere/background_dome.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/view/volume.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {
namespace {

// One report each is due from the meshes, the small materials, the sky and the lightmaps. A stage
// added to StartLoadVellumAssets must be counted here too, or the load completes before it has
// reported.
constexpr int kStageCount = 4;

Handle<SceneOptimize> sceneOptimize;

}  // namespace

void Fields(FieldArchive& archive, SkyboxData& data) {
    archive.Value("backgroundDome", data.backgroundDome);
    archive.Value("meshGuidStrId", data.meshGuidStrId);
    archive.Value("textureGuidStrId", data.textureGuidStrId);
    archive.Value("textureGuidStrIdLod", data.textureGuidStrIdLod);
}

void SceneOptimize::Fields(FieldArchive& archive) {
    archive.Value("cullingDisTypes", cullingDisTypes);
    archive.Value("meshSizeTypes", meshSizeTypes);
    archive.Value("meshIds", meshIds);
    archive.Value("materialIds", materialIds);
    archive.Value("skyboxData", skyboxData);
    archive.Value("lightmapGuidStrIds", lightmapGuidStrIds);
    archive.Value("lightmapGuidStrIdsLod", lightmapGuidStrIdsLod);
    archive.Value("effectCullingDisTypes", effectCullingDisTypes);
    archive.Value("volumeProfile", volumeProfile);
    archive.Value("shadowLightRotation", shadowLightRotation);
    archive.Value("sceneDriverPos", sceneDriverPos);
}

void SceneOptimize::Awake() {
    if (GetName() != kRootName) {
        Log::Error("请将SceneOptimize脚本挂在Main节点上，当前节点名称：{0}", GetName());
        return;
    }
    isInitialized = true;
    materialAttach = GetGameObject()->GetComponent<MaterialAttach>();
    if (materialAttach) {
        materialAttach->CreateSharedMaterials();
    }
    cullingModels.Initialize(GetTransform(), cullingDisTypes);
    cullingEffects.Initialize(*GetTransform(), effectCullingDisTypes);
    sceneSkybox.Initialize(skyboxData);
    sceneLightmap.Initialize(lightmapGuidStrIds, lightmapGuidStrIdsLod);
}

void SceneOptimize::Update() {
    if (!isInitialized) {
        return;
    }
    TrySetVolumeProfile();
    cullingModels.Update();
    cullingEffects.Update();
    sceneSkybox.Update();
    sceneLightmap.Update();
}

// Tried in each Update until there is a main camera, then done once. A camera that becomes the
// main one later gets no profile from here.
void SceneOptimize::TrySetVolumeProfile() {
    if (!isNeedSetVolumeProfile || !volumeProfile) {
        return;
    }
    if (const Handle<Camera> camera = Cameras::GetMainCamera()) {
        camera->GetGameObject()->GetOrAddComponent<Volume>()->sharedProfile = volumeProfile;
        isNeedSetVolumeProfile = false;
    }
}

// The model objects go before the shared materials. After an earlier DestroySceneData, only the
// materials are left to release.
void SceneOptimize::OnDestroy() {
    DestroySceneData();
    if (materialAttach) {
        materialAttach->ReleaseMaterials();
    }
}

void SceneOptimize::DestroySceneData() {
    // Reading and clearing the flag in one step makes a second call return at once, as when
    // OnDestroy follows OnGameStop.
    if (!std::exchange(isInitialized, false)) {
        return;
    }
    loadComplete = nullptr;
    cullingModels.Release();
    sceneSkybox.Release();
    sceneLightmap.Release();
}

void SceneOptimize::SetCenterPoint(const Handle<Transform>& centerPoint) {
    cullingModels.SetCenterPoint(centerPoint);
    cullingEffects.SetCenterPoint(centerPoint);
    WebGLProfiles::Notify(&WebGLBaseProfile::SetSceneFocusTransform, centerPoint.Get());
}

void SceneOptimize::SetCullingDistanceFactor(float factor) {
    cullingModels.SetCullingDistanceFactor(factor);
    cullingEffects.SetCullingDistanceFactor(factor);
}

void SceneOptimize::StartLoadVellumAssets(std::string_view bundleName, LoadCompletion complete) {
    if (!isInitialized) {
        Complete(complete, false);
        return;
    }
    vellumSceneBundleName = bundleName;
    loadComplete = std::move(complete);
    isLoadAssetsError = false;
    // Set before any stage starts, because a refused stage reports from inside its own Load. In a
    // scene without a dome, the sky takes the count from 4 to 3 in that way and marks the whole
    // load as failed.
    waitLoadAssetsCount = kStageCount;
    const auto report = [this](bool isSucc) { OnStageReport(isSucc); };
    cullingModels.StartLoadMesh(vellumSceneBundleName, meshSizeTypes, meshIds, report);
    cullingModels.StartLoadLodMaterial(vellumSceneBundleName, materialIds, report);
    cullingModels.StartCullingForLoad();
    sceneSkybox.Load(vellumSceneBundleName, true, report);
    sceneLightmap.Load(vellumSceneBundleName, true, report);
    cullingEffects.CheckWarming(vellumSceneBundleName);
}

// Takes the reports in any order. After true, false, true, true the count is 0 and the flag still
// holds the one failure, so the caller gets false. A failure neither stops the other stages nor
// holds back the full pictures.
void SceneOptimize::OnStageReport(bool isSucc) {
    isLoadAssetsError |= !isSucc;
    if (--waitLoadAssetsCount > 0) {
        return;
    }
    cullingModels.StartLoadFullMaterial();
    // The empty completions mean that a full picture that fails is not reported to the caller.
    sceneSkybox.Load(vellumSceneBundleName, false, {});
    sceneLightmap.Load(vellumSceneBundleName, false, {});
    Complete(loadComplete, !isLoadAssetsError);
}

Handle<SceneOptimize> SceneOptimizeMgr::GetSceneOptimizer() {
    if (SystemInfos::GetIsAssetBundle()) {
        return nullptr;
    }
    // Climbs from the models group to the optimiser above it. A failed search is not remembered,
    // so each call repeats it until a scene is there.
    if (!sceneOptimize) {
        const Handle<GameObject> models = GameObject::Find("Main/Models");
        sceneOptimize = models ? models->GetComponentInParent<SceneOptimize>() : nullptr;
    }
    return sceneOptimize;
}

void SceneOptimizeMgr::SetCenterPoint(const Handle<Transform>& centerPoint) {
    if (const Handle<SceneOptimize> optimizer = GetSceneOptimizer()) {
        optimizer->SetCenterPoint(centerPoint);
    }
}

void SceneOptimizeMgr::SetCullDistanceFactor(float factor) {
    if (const Handle<SceneOptimize> optimizer = GetSceneOptimizer()) {
        optimizer->SetCullingDistanceFactor(factor);
    }
}

void SceneOptimizeMgr::SetCullEnable(bool enable, bool immediately) {
    if (const Handle<SceneOptimize> optimizer = GetSceneOptimizer()) {
        optimizer->SetCullEnable(enable, immediately);
    }
}

void SceneOptimizeMgr::DestorySceneData() {
    if (const Handle<SceneOptimize> optimizer = GetSceneOptimizer()) {
        optimizer->DestroySceneData();
    }
}

void SceneOptimizeMgr::OnPipelineMonitorRenderBegin() {
    if (const Handle<SceneOptimize> optimizer = GetSceneOptimizer()) {
        optimizer->OnPipelineMonitorRenderBegin();
    }
}

void SceneOptimizeMgr::StartLoadVellumMeshs(std::string_view vellumSceneBundleName, LoadCompletion complete) {
    // The lookup also finds none in asset-bundle mode, so the error is logged there too.
    if (!GetSceneOptimizer()) {
        Log::Error("[SceneOptimizeMgr] StartLoadVellumMeshs Fail, 未找到SceneOptimize  {0}", vellumSceneBundleName);
    }
    Complete(complete, true);
}

void SceneOptimizeMgr::UnloadSceneAsync(std::string_view sceneName) {
    if (const Handle<Scene> scene = SceneManager::GetSceneByName(sceneName)) {
        SceneManager::UnloadScene(scene);
    } else {
        Log::Error("[SceneOptimizeMgr] The scene {0} cannot be unloaded, since it is not loaded", sceneName);
    }
}

void SceneOptimizeMgr::OnGameStop() {
    // Searches by class, since GetSceneOptimizer finds nothing in asset-bundle mode and gives one
    // optimiser at most.
    for (const Handle<Object>& optimizer : Object::FindAll(ClassOf<SceneOptimize>())) {
        optimizer.As<SceneOptimize>()->DestroySceneData();
    }
}

}  // namespace Lightfoot
