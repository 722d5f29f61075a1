#pragma once

#include <optional>

#include "client/render/features/feature_behaviour.h"
#include "client/render/passes/scriptable_render.h"

namespace Vellum {
class Collider;
}

namespace Lightfoot {

LIGHTFOOT_FLAGS(ReflectionDrawTag, int, Opaque = 1, Skybox = 2, Transparent = 4);

/// Draws what the interface camera would see in a mirror into a texture. The owner registers it with Features.
class UICloneReflection final : public RenderObjects {
public:
    std::string_view GetFeatureTypeName() const override { return "UICloneReflection"; }
    using RenderObjects::Execute;
    void Execute(PassEvent event, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return attributeFlag; }

    /// A point of the mirror. Its up direction is the mirror's normal, unless one is given.
    Handle<Transform> transform;
    std::optional<Vector3> normalDir;
    float clipPlaneOffset = 0.0f;

    RenderingLayerMask renderMask = RenderingLayerMask::Default;
    ReflectionDrawTag drawTag{};
    AttributeFlag attributeFlag{};

    /// Without a destination, it draws into a temporary target of that name and size.
    RenderTargetIdentifier overrideDestRt;
    RenderTargetHandle rtHandle;
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;

    /// Culls no lights, and draws without per-object data.
    bool isPerformance = false;

private:
    void Render(PipelineContext& context) override;
    void DrawOpaque(PipelineContext& context) override;
    void DrawTransparent(PipelineContext& context) override;
    void DrawStep(PipelineContext& context, RenderQueueRange queues, SortingCriteria criteria) const;
    RenderTargetIdentifier GetDestination(PipelineContext& context) const;
};

/// Stands on a reflecting surface of the interface. While it is enabled and its material can take a reflection, it
/// holds one of three texture names. It draws nothing itself.
class UIReflection final : public FeatureBehaviour {
    VELLUM_CLASS(UIReflection, FeatureBehaviour)
public:
    bool IsValid() const { return token.has_value(); }

    /// Empty unless it is valid.
    std::string GetRenderTextureName() const;

    /// Whether it is enabled and the interface camera has appeared.
    bool IsReady() const { return isEnable; }

    int reflectLayers = -1;
    float clipOffset = 0.0f;
    Handle<Collider> triggerCollider;

private:
    void Fields(FieldArchive& archive) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CheckValid();
    Routine WaitForUiCamera();

    Handle<Material> waterMaterial;
    std::optional<int> token;
    RoutineId wait = RoutineId::None;
    bool isStarted = false;
    bool isEnable = false;
};

}  // namespace Lightfoot
