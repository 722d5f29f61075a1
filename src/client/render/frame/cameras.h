#pragma once

#include "client/render/frame/execute.h"
#include "engine/graphics/view/camera.h"

namespace Lightfoot {

/// Left, right, bottom, top, near and far, each as its normal and its distance.
using FrustumVectors = std::array<Vector4, 6>;

/// Knows the frame's cameras by their kind, and keeps the main camera's values for use outside rendering. A restart
/// changes nothing here. Main thread only.
class Cameras {
public:
    /// As last rendered, or else the first enabled one of that kind. May be empty.
    static Handle<Camera> GetMainCamera();
    static Handle<Camera> GetUiCamera();

    static Handle<Camera> GetCameraInTag(CameraTag cameraTag);
    static CameraTag GetCameraTag(const Handle<Camera>& camera);

    /// Whether the last frame had a main camera, and that is still there.
    static bool IsMainCameraEnable();

    // The camera whose turn it is: the size at which it renders, and its full size.
    static int GetCameraWidth();
    static int GetCamerHeight();
    static int GetCameraPixelWidth();
    static int GetCameraPixelHeight();
    static Vector3 GetCameraCullingPosition();

    // The main camera at its last turn.
    static int GetMainCameraWidth();
    static int GetMainCamerHeight();
    static int GetMainCameraPixelWidth();
    static int GetMainCameraPixelHeight();
    static Vector3 GetMainCameraPosition();
    static float GetMainCameraFOV();

    /// Each replaces the quality setting's value for the main camera, for good.
    static void SetMainCameraIsUseHdr(bool isHdr);
    static void SetMainCameraScale(float scale);
    static float GetMainCameraScale();

    static bool GetCameraIsUseHdr(const PipelineContext& context);
    static int GetActiveCameraCount();

    /// Of the context's camera, computed once in its turn. The next turn overwrites them.
    static const FrustumVectors& GetFrustumPlanes(PipelineContext& context);

    // For the frame driver.
    static void SetCameras(std::span<const Handle<Camera>> cameras);
    static void SetCurrentCamera(const PipelineContext& context);

    /// Forgets everything, as the engine stops.
    static void Reset();

private:
    static Vector2Int GetCameraPixelSize(const PipelineContext& context);
};

/// What can be derived from any camera.
class CameraUtility {
public:
    /// Logs an error and writes nothing unless there is room for exactly six.
    static void GetFrustumPlanes(const Camera& camera, std::span<Vector4> frustumPlanes);

    /// From clip space to the world.
    static Matrix4x4 GetGpuInvVpMatrix(const Camera& camera);
};

}  // namespace Lightfoot
