#pragma once

#include "client/scene/runtime/rscene_culling.h"
#include "client/scene/runtime/rscene_environment.h"
#include "client/scene/runtime/rscene_lightmap.h"
#include "client/scene/runtime/rscene_skybox.h"

namespace Lightfoot {

/// One loaded scene, reused from one to the next. It puts in order the members that each own one kind of content.
/// Main thread only.
class RScene {
public:
    void Initialize(const Handle<Transform>& root, SceneDataPtr data, std::string_view name);

    /// Loads what the scene needs to be drawn at all, within this call when the base bundles are on hand, and then
    /// starts on the full resolution. The completion may release the scene.
    void StartLoadBaseAssets(LoadCompletion complete);
    void Update();

    /// Hands the renderer objects back, for the scene that comes next. The rest stays until Release.
    void ReleaseRenderers();
    void Release();

    /// An inactive scene leaves fog, sky and lightmaps alone. UpdateEnvironment takes them back.
    void SetActive(bool isActive);
    void UpdateEnvironment();

    /// A new focus has every renderer checked at once.
    void SetFocusTransform(const Handle<Transform>& transform);
    void StartCullingForLoad();
    void SetCullingDistanceFactor(float factor);
    void SetCullEnable(bool enable, bool immediately) { sceneCulling.SetCullEnable(enable, immediately); }
    Vector4 GetShaderCullingParam() const { return sceneCulling.GetShaderCullingParam(); }

    /// Empty while it holds no scene.
    const std::string& GetSceneName() const { return sceneName; }
    const RSceneNodeTree& GetNodeTree() const { return nodeTree; }
    Handle<Transform> GetLinkTransform(std::string_view name) const;
    void SetLinkTransformActive(std::string_view name, bool isActive);

    /// The first.
    Handle<ReflectionProbe> GetReflectionProbe() const;
    Vector3 GetShadowLightRotation() const { return shadowLightRotation; }

private:
    void OnLoadBaseAssetsComlete(bool isSuccess);
    void LoadHdAssets();
    int FindLinkId(std::string_view name) const;

    std::string sceneName;
    /// Null while it holds no scene.
    SceneDataPtr sceneData;
    RSceneEnvironment environment;
    RSceneNodeTree nodeTree;
    RSceneLightmap sceneLightmap;
    RSceneSkybox skybox;
    RSceneMeshs sceneMeshs;
    RSceneMaterials sceneMaterials;
    RSceneEffects sceneEffects;
    RSceneReflectionProbes reflectionProbes;
    RSceneCulling sceneCulling{sceneMeshs, sceneMaterials};
    RSceneHeightFog heightFog;
    RSceneCharacterLight characterLight;
    Handle<Transform> focusTransform;
    LoadCompletion baseAssetsComplete;
    int waitLoadAssetsCount = 0;
    bool isLoadBaseAssetsFailed = false;
    Vector3 shadowLightRotation;
};

}  // namespace Lightfoot
