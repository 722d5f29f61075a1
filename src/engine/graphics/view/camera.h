#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/enum_names.h"
#include "base/event.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/rect.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

class Material;
class RenderTexture;

LIGHTFOOT_ENUM(CameraClearFlags, uint8_t, Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4);

/// A view of the scenes. View space looks along -z. Screen points are pixels from the lower left corner of the target,
/// and viewport points shares of the camera's rectangle; the z of either is the distance ahead of the camera.
class Camera : public Behaviour {
    VELLUM_CLASS(Camera, Behaviour)
public:
    /// The first enabled camera that is tagged "MainCamera".
    static Handle<Camera> GetMain();
    /// The enabled cameras, in the order in which they were enabled. Good until one is switched.
    static std::span<const Handle<Camera>> GetAllCameras();

    /// Of the target texture, or else of the screen.
    Rect GetPixelRect() const;
    int GetPixelWidth() const { return RoundToInt(GetPixelRect().width); }
    int GetPixelHeight() const { return RoundToInt(GetPixelRect().height); }

    // Each of these four follows the camera until it is set, and again once it is reset.
    float GetAspect() const;
    void SetAspect(float value) { aspect = value; }
    void ResetAspect() { aspect.reset(); }
    Matrix4x4 GetWorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& value) { worldToCamera = value; }
    void ResetWorldToCameraMatrix() { worldToCamera.reset(); }
    Matrix4x4 GetProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& value) { projection = value; }
    void ResetProjectionMatrix() { projection.reset(); }
    Matrix4x4 GetCullingMatrix() const;
    void SetCullingMatrix(const Matrix4x4& value) { culling = value; }
    void ResetCullingMatrix() { culling.reset(); }

    Matrix4x4 GetCameraToWorldMatrix() const { return GetWorldToCameraMatrix().Inverse(); }
    FrustumPlanes GetFrustumPlanes() const;

    /// The projection with its near plane moved onto a plane in view space.
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

    Vector3 WorldToViewportPoint(const Vector3& point) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    Vector3 ViewportToScreenPoint(const Vector3& point) const;
    Vector3 ScreenToViewportPoint(const Vector3& point) const;
    Vector3 WorldToScreenPoint(const Vector3& point) const;
    Vector3 ScreenToWorldPoint(const Vector3& point) const;
    /// Rays start on the near plane.
    Ray ViewportPointToRay(Vector2 point) const;
    Ray ScreenPointToRay(Vector2 point) const;

    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    int cullingMask = -1;
    bool orthographic = false;
    /// Half the height of the view.
    float orthographicSize = 5.0f;
    /// Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// The share of the target that it draws into.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Cameras draw from the lowest depth up.
    float depth = 0.0f;
    Handle<RenderTexture> targetTexture;

    /// When set, the camera's finished image is copied back onto itself through this material.
    Handle<Material> imageEffect;

    /// Raised before the camera culls, and after it has drawn.
    Event<> onPreRender;
    Event<> onPostRender;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

private:
    std::optional<float> aspect;
    std::optional<Matrix4x4> worldToCamera;
    std::optional<Matrix4x4> projection;
    std::optional<Matrix4x4> culling;
};

/// The view matrix of a camera at that pose.
Matrix4x4 MakeViewMatrix(const Vector3& position, const Quaternion& rotation);

}  // namespace Vellum
