/*
 * Draws objects a second time from the point of view of a projector, either to lay its material
 * over them or to cast shadows. The base class culls by the projector's frustum and draws in a
 * single step. The shadow class works in two steps within a frame: an early event renders casters
 * into a texture that is kept between frames, and a later one draws the receivers with it. Both
 * end in RenderInCullingResults, which gives the material its matrix first. SetProjector caches
 * the frustum matrices, while the pose is read anew at each use.
 */
#include "client/render/features/projection.h"

#include "client/render/frame/render_pipeline_util.h"
#include "client/render/frame/shader_names.h"
#include "client/render/targets/render_target.h"
#include "client/render/targets/render_textures.h"
#include "client/shell/objects/game_layers.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

const PropertyId kProjectionMatrixId = "_ProjectionMatrix";
const PropertyId kShadowTextureId = "_ProjectionShadowTexture";

// As a mask, -1 has every bit set.
constexpr int kAllLayers = -1;

/// A projector looks along its own z, and a view along -z.
Matrix4x4 MirrorZ() {
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

void DrawWith(const Handle<Material>& material, PipelineContext& context, const CullingResults& results,
              RenderQueueRange queues, int layerMask, RenderingLayerMask renderingLayers) {
    // A range counts as transparent only if it starts beyond the opaque queues, so kAll is sorted
    // like opaque objects.
    const bool isTransparent = queues.lowerBound > RenderQueue::kGeometryLast;
    DrawingSettings drawing = RenderPipelineUtil::CreateDrawingSettings(
        context, ShaderTagIds::kColorPasses,
        isTransparent ? SortingCriteria::CommonTransparent : SortingCriteria::CommonOpaque);
    drawing.perObjectData = PerObjectData::None;
    drawing.overrideMaterial = material;
    context.context.DrawRenderers(
        results, drawing, RenderPipelineUtil::CreateFilteringSettings(context, queues, layerMask, renderingLayers));
}

// The matrices stay in force for later draws, so whoever sets a projector's must put the camera's
// back.
void SetViewProjection(PipelineContext& context, const Matrix4x4& view, const Matrix4x4& projection) {
    context.RunCommands({}, [&](CommandBuffer& cmd) { cmd.SetViewProjectionMatrices(view, projection); });
}

}  // namespace

void Projection::SetProjector(const Handle<Projector>& value) {
    projector = value;
    if (projector) {
        // Applied first, the mirror turns the projector's +z into the -z that a projection matrix
        // expects ahead of a view.
        frustumMatrix = GetProjectionMatrix() * MirrorZ();
        UpdateProjectionMatrix();
    }
}

void Projection::Execute(PassEvent, PipelineContext& context) {
    if (projector && projector->material) {
        // ignoreLayers marks what to leave out, so it is inverted into a mask of what to draw:
        // ignoring layer 2 clears just that bit.
        RenderInCullingResults(context, context.context.Cull(GetCullingParameters(context)),
                               projectionMatrix * GetLocalToWorld().Inverse(), ~projector->ignoreLayers,
                               kAnyDetailLayers);
    }
}

Matrix4x4 Projection::GetLocalToWorld() const {
    if (!projector) {
        return Matrix4x4::kIdentity;
    }
    const Handle<Transform> transform = projector->GetTransform();
    return Matrix4x4::TRS(transform->GetPosition(), transform->GetRotation(), Vector3::kOne);
}

Matrix4x4 Projection::GetViewMatrix() const {
    return MirrorZ() * GetLocalToWorld().Inverse();
}

Matrix4x4 Projection::GetProjectionMatrix() const {
    const float near = projector->nearClipPlane;
    const float far = projector->farClipPlane;
    if (!projector->orthographic) {
        return Matrix4x4::Perspective(projector->fieldOfView, projector->aspectRatio, near, far);
    }
    // orthographicSize is half the height: a size of 5 at an aspect of 2 spans -10 to 10 across
    // and -5 to 5 up.
    const float halfHeight = projector->orthographicSize;
    const float halfWidth = halfHeight * projector->aspectRatio;
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, near, far);
}

void Projection::UpdateProjectionMatrix() {
    projectionMatrix = GetProjectionMatrix();
    // The perspective matrix divides by -z, so it mirrors what lies ahead of the projector; the other one does not.
    const float scale = projector->orthographic ? 0.5f : -0.5f;
    // Maps -1..1 to 0..1 after the division by w. In perspective, a point on the right edge at z =
    // 5 has x = 5 and w = -5: x becomes -2.5 - 2.5 = -5, and -5 / -5 = 1.
    for (const int axis : {0, 1}) {
        projectionMatrix.SetRow(axis, projectionMatrix.GetRow(axis) * scale + projectionMatrix.GetRow(3) * 0.5f);
    }
    const float depth = projector->farClipPlane - projector->nearClipPlane;
    // Gives 0 at the near plane and 1 at the far one, before any division by w: with planes at 1
    // and 11, z = 6 gives 0.6 - 0.1 = 0.5. The two planes must differ.
    projectionMatrix.SetRow(2, {0.0f, 0.0f, 1.0f / depth, -projector->nearClipPlane / depth});
}

CullingParameters Projection::GetCullingParameters(const PipelineContext& context) const {
    CullingParameters parameters(*context.camera);
    parameters.cullingOptions = CullingOptions::None;
    // The camera supplies the other parameters, but its planes give way to the projector's.
    // frustumMatrix already holds the mirror, so the plain inverse pose is enough here.
    parameters.planes = CalculateFrustumPlanes(frustumMatrix * GetLocalToWorld().Inverse());
    return parameters;
}

void Projection::RenderInCullingResults(PipelineContext& context, const CullingResults& results,
                                        const Matrix4x4& matrix, int layerMask,
                                        RenderingLayerMask renderingLayers) const {
    // Needs a projector with a material; both callers check for them.
    projector->material->SetMatrix(kProjectionMatrixId, matrix);
    if (isDraw) {
        const RenderQueueRange queues = isTransparent ? RenderQueueRange::kTransparent : RenderQueueRange::kOpaque;
        DrawWith(projector->material, context, results, queues, layerMask, renderingLayers);
    }
}

// A layer that does not exist has a negative index, which must not be shifted by; the mask is then
// empty. Layer 5 would give 32.
QXShadowProject::QXShadowProject() : castShadowLayerMask(RGameLayers::UI3D >= 0 ? 1 << RGameLayers::UI3D : 0) {}

void QXShadowProject::SetProjector(const Handle<Projector>& value, const Handle<Material>& casterMaterial,
                                   RtDimensionSize size) {
    Projection::SetProjector(value);
    overrideMaterial = casterMaterial;
    rtDimensionSize = size;
}

void QXShadowProject::Dispose() {
    // Leaves the handle empty, so the next caster pass takes a new texture in the size set by
    // then.
    RenderTextures::ReleaseTemporary(std::exchange(shadowRt, {}));
}

void QXShadowProject::Execute(PassEvent event, PipelineContext& context) {
    if (!projector) {
        return;
    }
    // A reference, not a copy: in the interface, CullForInterface fills cullingResults below, and
    // the caster pass must see the new content. The receiver event then reuses those results.
    const CullingResults& results = isInUI ? cullingResults : context.cullingResults;
    const PassEvent receiverEvent = isInUI ? PassEvent::BeforeRenderingTransparents : PassEvent::AfterRenderingOpaques;
    if (event == PassEvent::BeforeEarlyDrawPass) {
        if (isInUI) {
            CullForInterface(context);
        }
        RenderCasterShadow(context, results);
    } else if (event == receiverEvent && projector->material) {
        // All projectors publish their textures under one name.
        Shader::Globals().SetTexture(kShadowTextureId, shadowRt);
        RenderInCullingResults(context, results, GetProjectionMatrix() * GetViewMatrix(), kAllLayers,
                               RenderingLayerMask::ShadowReceive);
    }
}

void QXShadowProject::CullForInterface(PipelineContext& context) {
    CullingParameters parameters = GetCullingParameters(context);
    // The casters' layers are added back even if the projector ignores them, or they would be
    // culled before they could cast.
    parameters.cullingMask = ~projector->ignoreLayers | castShadowLayerMask;
    cullingResults = context.context.Cull(parameters);
}

void QXShadowProject::RenderCasterShadow(PipelineContext& context, const CullingResults& results) {
    if (!shadowRt) {
        RenderTextureDescriptor descriptor = RenderTextures::GetColorRtDescriptor(context, rtDimensionSize, false);
        descriptor.colorFormat = RenderTextureFormat::R8;
        shadowRt = RenderTextures::GetTemporary(descriptor);
        shadowRt->SetName(kShadowTextureId.GetName());
    }
    Shader::Globals().SetTexture(kShadowTextureId, shadowRt);
    // Casters are drawn as the projector sees them. The last line of this method restores the
    // camera's matrices, without which later passes would draw from the projector.
    SetViewProjection(context, GetViewMatrix(), GetProjectionMatrix());

    // Depth is cleared too, or a caster material that tests it would meet the last frame's.
    RenderBufferAction clear = RenderBufferAction::ColorOnlyStoreClearColor();
    clear.AddClear(ClearFlag::Depth, clear.GetClearColor());
    RenderTarget::PushColorRt(context, shadowRt, clear, RenderBufferAction::DepthMemoryless());
    // Interface casters are picked by layer among transparent queues; those in the world by the
    // ShadowCaster rendering layer, whatever their queue.
    if (isInUI) {
        DrawWith(overrideMaterial, context, results, RenderQueueRange::kTransparent, castShadowLayerMask,
                 kAnyDetailLayers);
    } else {
        DrawWith(overrideMaterial, context, results, RenderQueueRange::kAll, kAllLayers,
                 RenderingLayerMask::ShadowCaster);
    }
    RenderTarget::Pop(context);
    SetViewProjection(context, context.camera->GetWorldToCameraMatrix(), context.camera->GetProjectionMatrix());
}

}  // namespace Lightfoot
