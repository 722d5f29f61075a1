#pragma once

#include <span>

#include "client/scene/streaming/asset_batch.h"

namespace Lightfoot {

class BackgroundDome;

/// A two-stage load of an engine scene. It is set up in asset-bundle mode only, and reports false until it is.
class SceneStage : public TwoStageLoad {
public:
    void Load(std::string_view bundleName, bool isLod, LoadCompletion complete);
    void Release();

protected:
    using TwoStageLoad::TwoStageLoad;

    bool isInitialized = false;
    std::string vellumSceneBundleName;
};

/// Loads an engine scene's lightmaps into the engine's set.
class SceneLightmap final : public SceneStage {
public:
    SceneLightmap() : SceneStage(kLightmapRules) {}

    void Initialize(std::span<const int> guidStrIds, std::span<const int> guidStrIdsLod);

private:
    void Apply(const AssetBatch& assets) override;
};

/// The sky that an engine scene streams, and the dome that is to show it.
struct SkyboxData {
    Handle<BackgroundDome> backgroundDome;
    int meshGuidStrId = 0;
    int textureGuidStrId = 0;
    int textureGuidStrIdLod = 0;
};

/// Loads the mesh and the texture of an engine scene's dome.
class SceneSkybox final : public SceneStage {
public:
    SceneSkybox() : SceneStage(kSkyRules) {}

    void Initialize(const SkyboxData& data);

private:
    void Apply(const AssetBatch& assets) override;

    Handle<BackgroundDome> backgroundDome;
};

}  // namespace Lightfoot
