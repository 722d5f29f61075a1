#pragma once

#include "client/scene/atmosphere/background_dome.h"
#include "client/scene/data/rscene_data.h"
#include "client/scene/streaming/asset_batch.h"

namespace Lightfoot {

/// A scene's sky: a mesh with a texture or with a gradient, which the pipeline draws in place of its sky box.
class RBackgroundDome final : public DomeSky {
public:
    void Initialize(const RSceneData& sceneData);

    /// It stays the pipeline's sky, and draws nothing, until another takes its place.
    void Release();

    void ChangeMesh(const Handle<Mesh>& value);
    void ChangeTexture(const Handle<Texture2D>& value);
    void SetActive(bool value) { isActive = value; }

    /// Becomes the pipeline's sky, when it is active and has all that it needs.
    void TrySetOverrideSkybox();

private:
    bool isActive = true;
};

/// Loads the dome's mesh and texture. One that fails leaves the sky undrawn, and is no failure of the load.
class RSceneSkybox final : public TwoStageLoad {
public:
    RSceneSkybox();

    void Initialize(const RSceneData& sceneData);
    void LoadSkyboxAsset(bool isUseLod, LoadCompletion complete);
    void UpdateSkyBox() { backgroundDome.TrySetOverrideSkybox(); }
    void SetActive(bool value) { backgroundDome.SetActive(value); }
    void Release();

private:
    enum SkyAssetType { SkyMesh, SkyTexture };

    void Apply(const AssetBatch& assets) override;

    std::string sceneName;
    RBackgroundDome backgroundDome;
};

}  // namespace Lightfoot
