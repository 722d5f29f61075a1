#pragma once

#include "client/render/frame/execute.h"
#include "client/render/settings/render_enums.h"
#include "engine/graphics/pipeline/culling.h"
#include "engine/graphics/pipeline/drawing_settings.h"
#include "engine/graphics/renderers/projector.h"
#include "engine/graphics/resources/render_texture.h"

namespace Lightfoot {

/// Draws what lies in a projector's frustum again with the projector's material, whose "_ProjectionMatrix" leads from
/// the world to texture coordinates. The owner registers it with Features.
class Projection : public IFeature {
public:
    /// To be called again when the projector's frustum changes. Its pose is followed.
    void SetProjector(const Handle<Projector>& value);

    /// Without drawing, the material still gets the matrix.
    void SetIsDraw(bool value) { isDraw = value; }
    void SetIsInTransparent(bool value) { isTransparent = value; }

    /// By the projector's pose, without its scale.
    Vector3 LocalToWorld(Vector3 point) const { return GetLocalToWorld().MultiplyPoint3x4(point); }

    std::string_view GetFeatureTypeName() const override { return "Projection"; }
    using IFeature::Execute;
    void Execute(PassEvent event, PipelineContext& context) override;

protected:
    Matrix4x4 GetLocalToWorld() const;

    /// The projector's, as if it were a camera.
    Matrix4x4 GetViewMatrix() const;
    Matrix4x4 GetProjectionMatrix() const;
    CullingParameters GetCullingParameters(const PipelineContext& context) const;

    void RenderInCullingResults(PipelineContext& context, const CullingResults& results, const Matrix4x4& matrix,
                                int layerMask, RenderingLayerMask renderingLayers) const;

    Handle<Projector> projector;

private:
    void UpdateProjectionMatrix();

    /// From the projector's own space to clip space, and to its texture.
    Matrix4x4 frustumMatrix;
    Matrix4x4 projectionMatrix;
    bool isDraw = true;
    bool isTransparent = false;
};

/// Shadows from a projector: it draws the casters into "_ProjectionShadowTexture", and then the receivers with the
/// projector's material, whose "_ProjectionMatrix" leads to the projector's clip space. The owner registers it at
/// BeforeEarlyDrawPass, and at AfterRenderingOpaques or, in the interface, at BeforeRenderingTransparents.
class QXShadowProject final : public Projection {
public:
    QXShadowProject();
    QXShadowProject(const QXShadowProject&) = delete;
    QXShadowProject& operator=(const QXShadowProject&) = delete;
    ~QXShadowProject() override { Dispose(); }

    /// A new size counts from the next Dispose on.
    void SetProjector(const Handle<Projector>& value, const Handle<Material>& casterMaterial, RtDimensionSize size);
    void SetIsInUI(bool value) { isInUI = value; }

    /// Gives the shadow texture back.
    void Dispose();

    std::string_view GetFeatureTypeName() const override { return "QXShadowProject"; }
    using Projection::Execute;
    void Execute(PassEvent event, PipelineContext& context) override;

    /// The layers that cast shadows in the interface.
    int castShadowLayerMask;

private:
    void CullForInterface(PipelineContext& context);
    void RenderCasterShadow(PipelineContext& context, const CullingResults& results);

    Handle<RenderTexture> shadowRt;
    Handle<Material> overrideMaterial;
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;
    CullingResults cullingResults;
    bool isInUI = false;
};

}  // namespace Lightfoot
