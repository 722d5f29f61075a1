#pragma once

#include "client/scene/staged/scene_culling.h"
#include "client/scene/staged/scene_stages.h"

namespace Vellum {
class VolumeProfile;
}

namespace Lightfoot {

class MaterialAttach;

/// How a driver runs an engine scene without knowing its optimiser's class.
class ISceneOptimize {
public:
    virtual Vector3 GetSceneDriverPos() const = 0;
    virtual const std::string& GetVellumSceneBundleName() const = 0;
    virtual void SetCenterPoint(const Handle<Transform>& centerPoint) = 0;

    /// Completes once the meshes of high priority and the small pictures of materials, sky and lightmaps are there,
    /// with false when one of the four has failed. The full pictures follow.
    virtual void StartLoadVellumAssets(std::string_view bundleName, LoadCompletion complete) = 0;

protected:
    ~ISceneOptimize() = default;
};

/// Stands on "Main", the root of an engine scene. It culls the scene by distance, streams in what was stripped from it,
/// and gives the main camera the scene's post-processing.
class SceneOptimize final : public Behaviour, public ISceneOptimize {
    VELLUM_CLASS(SceneOptimize, Behaviour)
public:
    using CameraCullingDisType = CullingDisType;

    static constexpr std::string_view kRootName = "Main";

    Vector3 GetSceneDriverPos() const override { return sceneDriverPos; }
    const std::string& GetVellumSceneBundleName() const override { return vellumSceneBundleName; }
    void SetCenterPoint(const Handle<Transform>& centerPoint) override;
    void StartLoadVellumAssets(std::string_view bundleName, LoadCompletion complete) override;

    void SetCullingDistanceFactor(float factor);
    void SetCullEnable(bool enable, bool immediately) { cullingModels.SetCullEnable(enable, immediately); }
    Vector3 GetShadowLightRotation() const { return shadowLightRotation; }

    /// Advances the meshes and the materials. In asset-bundle mode, whoever starts the load calls it each frame.
    void OnPipelineMonitorRenderBegin() { cullingModels.UpdateAssetLoader(); }

    /// Destroys the model objects and gives all assets back. A load that is under way never completes.
    void DestroySceneData();

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    void TrySetVolumeProfile();
    void OnStageReport(bool isSucc);

    std::vector<CameraCullingDisType> cullingDisTypes;
    std::vector<int> meshSizeTypes;
    std::vector<int> meshIds;
    std::vector<int> materialIds;
    SkyboxData skyboxData;
    std::vector<int> lightmapGuidStrIds;
    std::vector<int> lightmapGuidStrIdsLod;
    std::vector<CameraCullingDisType> effectCullingDisTypes;
    Handle<VolumeProfile> volumeProfile;
    Vector3 shadowLightRotation;
    Vector3 sceneDriverPos;

    bool isInitialized = false;
    bool isNeedSetVolumeProfile = true;
    /// Set once it holds shared materials.
    Handle<MaterialAttach> materialAttach;
    SceneCullingModels cullingModels;
    SceneCullingEffects cullingEffects;
    SceneSkybox sceneSkybox;
    SceneLightmap sceneLightmap;
    std::string vellumSceneBundleName;
    LoadCompletion loadComplete;
    int waitLoadAssetsCount = 0;
    bool isLoadAssetsError = false;
};

/// The scripts' and the shell's way to the optimiser of the loaded engine scene. In asset-bundle mode, where streamed
/// scenes take the place of these, it finds none. Main thread only.
class SceneOptimizeMgr {
public:
    static Handle<SceneOptimize> GetSceneOptimizer();

    // Without an optimiser these do nothing.
    static void SetCenterPoint(const Handle<Transform>& centerPoint);
    static void SetCullDistanceFactor(float factor);
    static void SetCullEnable(bool enable, bool immediately);
    static void DestorySceneData();
    static void OnPipelineMonitorRenderBegin();

    /// Loads nothing, since a scene that it can reach holds all its detail. Always completes with true.
    static void StartLoadVellumMeshs(std::string_view vellumSceneBundleName, LoadCompletion complete);
    static void UnloadSceneAsync(std::string_view sceneName);

    /// Has every optimiser give its assets back while the pools still run.
    static void OnGameStop();
};

}  // namespace Lightfoot
