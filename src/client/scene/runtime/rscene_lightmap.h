#pragma once

#include "client/scene/runtime/rscene_node_tree.h"
#include "client/scene/streaming/asset_batch.h"

namespace Lightfoot {

/// Loads a scene's lightmaps and shadow masks, and makes them the engine's while the scene is active.
class RSceneLightmap final : public TwoStageLoad {
public:
    RSceneLightmap();

    void Initialize(const RSceneData& data);
    void LoadLightmaps(bool isUseLod, LoadCompletion complete);

    /// Applies again what has been loaded.
    void UpdateLightMap();
    void SetActive(bool value) { isActive = value; }

    /// The engine keeps the set until the next scene applies its own.
    void Release();

private:
    void Apply(const AssetBatch& assets) override;

    const RSceneData* sceneData = nullptr;
    bool isActive = true;
};

/// Loads the cube of each of a scene's reflection probes, and hands them out when all have come.
class RSceneReflectionProbes {
public:
    void Initialize(const RSceneData& sceneData, const RSceneNodeTree& nodeTree);
    void Update();
    void UpdateReflctionProbes();
    void Release();

private:
    AssetBatch loadProbeList;
    /// In the order of the list.
    std::vector<Handle<ReflectionProbe>> probes;
    bool isLoaded = false;
};

}  // namespace Lightfoot
