#pragma once

#include "engine/assets/settings_asset.h"
#include "engine/graphics/shading/material.h"

namespace Lightfoot {

/// What a pipeline offers as defaults. A game derives its own resources from this, to replace some of them.
class BasePipelineResources : public SettingsAsset {
    VELLUM_CLASS(BasePipelineResources, SettingsAsset)
public:
    using LayerNames = std::array<std::string, 32>;

    virtual Handle<Material> GetDefaultMaterial() const { return {}; }
    virtual Handle<Material> GetDefaultParticleMaterial() const { return {}; }
    virtual Handle<Material> GetDefaultTerrainMaterial() const { return {}; }
    virtual Handle<Material> GetDefaultUIMaterial() const { return {}; }
    virtual Handle<Shader> GetDefaultShader() const { return {}; }
    virtual Handle<Shader> GetTerrainDetailGrassShader() const { return {}; }

    /// Writes the names of the rendering layers that it defines, and leaves the others.
    virtual void GetRenderingLayerMaskNames(LayerNames&) const {}
};

/// The shaders and materials that come with the pipeline.
class PipelineResources : public BasePipelineResources {
    VELLUM_CLASS(PipelineResources, BasePipelineResources)
public:
    struct DefaultMaterials {
        Handle<Material> pbrLit, phongLit, particle, terrainPbrLit, uiDefault;
    };
    struct FeatureMaterials {
        Handle<Material> blur, lensFlare, ssao;
    };
    struct PostShaders {
        Handle<Shader> bloom, depthOfField, colorLut, uber, ambientOcclusion;
    };
    struct BuiltinShaders {
        Handle<Shader> pbrLit, phongLit, blit, blendBlit, finalBlit, copyDepth, copyDepthCS;
    };
    struct TerrainShaders {
        Handle<Shader> grass;
    };

    DefaultMaterials defaultMaterials;
    FeatureMaterials featureMaterials;
    PostShaders postShaders;
    BuiltinShaders builtinShaders;
    TerrainShaders terrainShaders;
    std::vector<std::string> renderingLayerMaskNames;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
