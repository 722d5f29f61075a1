#pragma once

#include "client/render/frame/pipeline_context.h"

namespace Lightfoot {

/// The matrices of a camera that is seen in a mirror. The mirror goes through the point, and its normal has length 1.
class ReflectionUtility {
public:
    struct Matrices {
        Matrix4x4 view;
        /// Its near plane lies on the mirror, so that nothing behind that is drawn.
        Matrix4x4 projection;
    };

    static Matrix4x4 CaculateReflectMatrix(Vector3 normal, Vector3 point);

    /// The offset moves the near plane along the normal.
    static Matrices GetMatrixs(const Camera& camera, Vector3 normal, Vector3 point, float clipPlaneOffset);
};

/// While it lasts, the context culls and draws through a mirror, into a target that it has cleared.
class MirroredView {
public:
    MirroredView(PipelineContext& context, const ReflectionUtility::Matrices& matrices, bool isSimpleCull,
                 const RenderTargetIdentifier& target, Color clearColor);
    MirroredView(const MirroredView&) = delete;
    MirroredView& operator=(const MirroredView&) = delete;
    ~MirroredView();

    static constexpr int kDepthBits = 16;

private:
    PipelineContext& context;
    CullingResults cameraResults;
};

}  // namespace Lightfoot
