#pragma once

#include "client/render/features/feature_behaviour.h"
#include "client/render/settings/features_profile.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/render_texture.h"

namespace Lightfoot {

/// Says in a feature profile which of the water's textures are made, and how large. Set isDirty after an edit.
class SRPSceneReflectionSetting final : public SrpFeaturesComponent {
    VELLUM_CLASS(SRPSceneReflectionSetting, SrpFeaturesComponent)
public:
    bool useReflectionTex = false;
    bool useRefractionTex = false;
    bool useDepthTex = false;
    RtDimensionSize skyReflectionRtSize = RtDimensionSize::Percent50;
    RtDimensionSize reflectionRtSize = RtDimensionSize::Percent50;
    RtDimensionSize refractionRtSize = RtDimensionSize::Percent50;

private:
    void Fields(FieldArchive& archive) override;
};

/// Knows which reflecting surfaces are in view, by the bounds that they had when they were added.
class PlanarReflectionCullings {
public:
    /// One without a mesh renderer is ignored.
    void AddPlanar(const Handle<Transform>& transform);
    void RemovePlanar(const Handle<Transform>& transform);
    void RemoveAllPlanars() { planarReflectionInfos.clear(); }

    void FrustumCulling(PipelineContext& context);
    bool IsEnableReflection(const Handle<Transform>& transform) const;

private:
    struct PlanarReflectionInfo {
        Handle<Transform> transform;
        Bounds bounds;
        bool active = false;
    };

    std::vector<PlanarReflectionInfo> planarReflectionInfos;
};

/// Gives each level water surface that the main camera sees the mirror image of the scene, as its material's
/// "_WaterRefelctionTexture". All surfaces share the sky, "_SkyReflectionTexture", and the opaque image,
/// "_GrabTexture". Only "BaseOnly" passes on the rendering layer Reflection are mirrored.
class SRPScenePlanarReflections final : public FeatureBehaviour {
    VELLUM_CLASS(SRPScenePlanarReflections, FeatureBehaviour)
public:
    /// To be called after an edit.
    void OnValidate() { isDirty = true; }

    void Execute(ProcessStep step, PipelineContext& context) override;
    void Execute(PassEvent event, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext& context) override;

    std::vector<Handle<GameObject>> planars;

    /// Otherwise an override sky is drawn only once.
    bool isRealtimeSkyReflection = false;

private:
    struct PlanarRenderItem {
        /// Gives the renderer a material of its own, and takes that away again.
        void CloneMaterial();
        void RestoreMaterial() const;

        Handle<Transform> transform;
        Handle<MeshRenderer> renderer;
        Handle<Material> orignalMaterial;
        std::string reflectionTextureName;
        Handle<RenderTexture> reflectionTexture;
        Handle<Material> material;
        bool isTableMaterial = false;
    };

    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

    void TryAddSurface(const GameObject& object);
    void Dispose();
    void RenderSky(PipelineContext& context, RtDimensionSize size);
    static void RenderReflection(PipelineContext& context, PlanarRenderItem& item, RtDimensionSize size);

    std::vector<PlanarRenderItem> renderList;
    PlanarReflectionCullings cullings;
    Handle<RenderTexture> skyReflectionRt;
    bool isDirty = true;
    bool isMaterialEnaleDepthOn = false;
    bool hadSkyReflectonTexture = false;
};

}  // namespace Lightfoot
