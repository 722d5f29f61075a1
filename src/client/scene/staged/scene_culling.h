#pragma once

#include "client/scene/staged/scene_survey.h"
#include "client/scene/streaming/material_streamer.h"
#include "client/scene/streaming/mesh_streamer.h"

namespace Lightfoot {

/// A round of distance checks about a transform, which is the main camera's until another is given.
class FocusedCulling {
public:
    void SetCenterPoint(const Handle<Transform>& value) { centerPoint = value; }
    void SetCullingDistanceFactor(float factor) { round.cullingDistanceFactor = factor; }

protected:
    /// Moves the round's centre. False in a frame that begins without a focus.
    bool FollowCenterPoint();

    CullingRound round;

private:
    Handle<Transform> centerPoint;
};

/// Shows the model objects of an engine scene that are near the focus and, after a staged load has started, has their
/// meshes and materials loaded. Main thread only.
class SceneCullingModels : public FocusedCulling {
public:
    SceneCullingModels();

    void Initialize(const Handle<Transform>& sceneRoot, std::span<const CullingDisType> cullingDisTypes);

    /// Destroys the model objects too.
    void Release();

    /// In asset-bundle mode it waits for StartLoadMesh.
    void Update();
    void UpdateAssetLoader();
    void SetCullEnable(bool enable, bool immediately);

    // The arrays have an entry for each mesh filter. A stage that they do not fit logs why and reports false.
    void StartLoadMesh(std::string_view bundleName, std::span<const int> meshSizeTypes, std::span<const int> meshIds,
                       LoadCompletion complete);
    void StartLoadLodMaterial(std::string_view bundleName, std::span<const int> materialIds, LoadCompletion complete);
    void StartLoadFullMaterial();

    /// Hides every renderer, and shows those that are in range.
    void StartCullingForLoad();

private:
    enum class StageState { None, Refused, Running };

    /// The number by which a streamer knows each renderer.
    using StreamIndices = std::unordered_map<Handle<Renderer>, int>;

    bool InitializeMeshRenderers(std::string_view folder, std::span<const int> sizeTypes, std::span<const int> ids);
    bool InitializeMaterials(std::string_view bundleName, std::span<const int> ids);
    void UpdateCull(int maxCheckCount);
    bool IsInRange(CullingDisType type, Vector3 position) const;
    bool IsShownWithItsObject(const CullingItem& item, const CullingRenderItem& part) const;
    /// With testsRenderers, an active object shows only the renderers that IsShownWithItsObject lets through.
    struct CullingActivation {
        bool testsRenderers = false;
        bool isActive = false;
    };
    void SetCullingObjActive(CullingItem& item, CullingActivation activation);
    void SetRendererActive(CullingRenderItem& part, bool isActive);

    Handle<Transform> root;
    std::vector<CullingItem> cullingList;
    bool isCullEnable = true;
    MeshStreamer sceneMeshLoader;
    StageState meshStage = StageState::None;
    StreamIndices meshIndices;
    MaterialStreamer sceneMaterialLoader;
    StageState materialStage = StageState::None;
    StreamIndices materialIndices;
};

/// Enables the effect attachments of an engine scene that are near the focus, in asset-bundle mode only.
class SceneCullingEffects : public FocusedCulling {
public:
    void Initialize(Transform& root, std::span<const CullingDisType> types);
    void Update();

    /// Logs when the scene's effects have changed since their classes were baked.
    void CheckWarming(std::string_view bundleName) const;

private:
    std::vector<CullingDisType> cullingDisTypes;
    std::vector<Handle<GameObjectAttach>> effectList;
};

}  // namespace Lightfoot
