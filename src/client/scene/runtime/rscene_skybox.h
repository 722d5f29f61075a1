#pragma once

#include "client/scene/data/rscene_data.h"
#include "client/scene/streaming/asset_batch.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"

namespace Lightfoot {

/// A scene's sky: a mesh with a texture or with a gradient, which the pipeline draws in place of its sky box.
class RBackgroundDome final : public ISkybox {
public:
    void Initialize(const RSceneData& sceneData);

    /// It stays the pipeline's sky, and draws nothing, until another takes its place.
    void Release();

    void ChangeMesh(const Handle<Mesh>& value);
    void ChangeTexture(const Handle<Texture>& value);
    void SetActive(bool value) { isActive = value; }

    /// Becomes the pipeline's sky, when it is active and has all that it needs.
    void TrySetOverrideSkybox();

    bool Draw(PipelineContext& context) override;

private:
    bool IsComplete() const { return mesh && (texture || isToonSky); }

    Handle<Material> material;
    Handle<Mesh> mesh;
    Handle<Texture> texture;
    bool isActive = true;
    bool isToonSky = false;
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
