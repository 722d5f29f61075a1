/*
 * Builds the camera matrices for a planar mirror and applies them to the pipeline for the lifetime
 * of a scope object. The view's constructor culls with the matrices, uploads them and pushes the
 * target. Draws made while it lives read the mirrored culling results from the context, and its
 * destructor puts the camera's state back.
 */
#include "client/render/reflections/reflection_utility.h"

#include "client/render/frame/render_pipeline_util.h"
#include "client/render/targets/render_target.h"

namespace Lightfoot {

Matrix4x4 ReflectionUtility::CaculateReflectMatrix(Vector3 normal, Vector3 point) {
    const Vector4 plane = ToVector4(normal, -Vector3::Dot(normal, point));
    Matrix4x4 matrix = Matrix4x4::kIdentity;
    for (int column = 0; column < CountOf(matrix.columns); ++column) {
        // Subtracts twice the signed distance to the plane along the normal. With normal (0, 1, 0)
        // and point (0, 3, 0) the plane is (0, 1, 0, -3), so y becomes 6 - y and a point at height
        // 5 lands at 1.
        matrix.columns[column] -= ToVector4(normal) * (2.0f * plane[column]);
    }
    return matrix;
}

ReflectionUtility::Matrices ReflectionUtility::GetMatrixs(const Camera& camera, Vector3 normal, Vector3 point,
                                                          float clipPlaneOffset) {
    const Matrix4x4 view = camera.GetWorldToCameraMatrix() * CaculateReflectMatrix(normal, point);
    const Vector4 plane = ToVector4(normal, -Vector3::Dot(normal, point) - clipPlaneOffset);
    // Planes transform by the inverse transpose, which takes this one from world space into the
    // mirrored view's space.
    return {view, camera.CalculateObliqueMatrix(view.Inverse().Transposed() * plane)};
}

MirroredView::MirroredView(PipelineContext& context, const ReflectionUtility::Matrices& matrices, bool isSimpleCull,
                           const RenderTargetIdentifier& target, Color clearColor)
    : context(context) {
    context.camera->SetCullingMatrix(matrices.projection * matrices.view);
    cameraResults = std::exchange(context.cullingResults, RenderPipelineUtil::GetCullingResults(context, isSimpleCull));
    context.camera->ResetCullingMatrix();

    context.RunCommands("Reflection", [&](CommandBuffer& cmd) {
        cmd.SetViewProjectionMatrices(matrices.view, matrices.projection);
        // A reflection reverses the winding of triangles, so without this the wrong faces would be
        // culled.
        cmd.SetInvertCulling(true);
    });
    RenderBufferAction colorAction = RenderBufferAction::ColorOnlyStoreClearAll();
    colorAction.AddClear(ClearFlag::Color, clearColor);
    RenderTarget::PushColorRt(context, target, colorAction, RenderBufferAction::DepthMemoryless());
}

MirroredView::~MirroredView() {
    context.cullingResults = std::move(cameraResults);
    RenderTarget::Pop(context);
    context.RunCommands({}, [&](CommandBuffer& cmd) {
        cmd.SetViewProjectionMatrices(context.camera->GetWorldToCameraMatrix(), context.camera->GetProjectionMatrix());
        cmd.SetInvertCulling(false);
    });
}

}  // namespace Lightfoot
