/*
 * Works out a camera's view, projection and culling matrices, and converts points between world,
 * viewport and screen. Matrices that are set explicitly replace those computed from the transform
 * and the lens fields. Viewport points run from 0 to 1 across the pixel rectangle and carry the
 * distance ahead of the camera in z; the screen methods wrap the viewport ones with the scaling of
 * GetPixelRect. Enabling and disabling keep up the shared list that GetMain and GetAllCameras
 * read.
 */
#include "engine/graphics/view/camera.h"

#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/shading/material.h"
#include "engine/platform/window.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

// What lies ahead has positive z for a transform but negative z in view space.
constexpr Vector3 kFlipZ{1.0f, 1.0f, -1.0f};

std::vector<Handle<Camera>> enabledCameras;

/// Two points, in view space, on the line of all that is seen at a viewport point. Any projection has them.
std::pair<Vector3, Vector3> GetSightLine(const Matrix4x4& projection, Vector2 point) {
    // At each of the two depths, x and y solve the two equations of the projection's first rows.
    const Vector4 horizontal = projection.GetRow(0) - projection.GetRow(3) * (point.x * 2.0f - 1.0f);
    // A point is seen at y when its clip y equals w times y's coordinate from -1 to 1. Row 1 less
    // row 3 times that coordinate must thus give zero for the point, and row 0 does the same for
    // x.
    const Vector4 vertical = projection.GetRow(1) - projection.GetRow(3) * (point.y * 2.0f - 1.0f);
    const float determinant = horizontal.x * vertical.y - horizontal.y * vertical.x;
    const auto at = [&](float z) {
        const float right = -(horizontal.z * z + horizontal.w);
        const float up = -(vertical.z * z + vertical.w);
        // Cramer's rule for the two equations, before the division by the determinant.
        const Vector2 solution{right * vertical.y - horizontal.y * up, horizontal.x * up - right * vertical.x};
        return ToVector3(determinant == 0.0f ? Vector2::kZero : solution / determinant, z);
    };
    // The points lie 0 and 1 ahead of the camera, so start + (ahead - start) * d lies at distance
    // d.
    return {at(0.0f), at(-1.0f)};
}

}  // namespace

Matrix4x4 MakeViewMatrix(const Vector3& position, const Quaternion& rotation) {
    const Quaternion inverse = rotation.Inverse();
    // Undoes the rotation and position, then flips z: for an unrotated camera at z = -10, the
    // world's origin moves to z = 10 and ends at -10. Scale plays no part.
    return Matrix4x4::Scale(kFlipZ) * Matrix4x4::TRS(-(inverse * position), inverse, Vector3::kOne);
}

Handle<Camera> Camera::GetMain() {
    // Among several tagged cameras, the one enabled first wins.
    const auto found = std::ranges::find_if(
        enabledCameras, [](const Handle<Camera>& camera) { return camera->GetGameObject()->CompareTag("MainCamera"); });
    return found == enabledCameras.end() ? Handle<Camera>() : *found;
}

// The span views the live list, so it must not be held while cameras are enabled or disabled.
std::span<const Handle<Camera>> Camera::GetAllCameras() {
    return enabledCameras;
}

Rect Camera::GetPixelRect() const {
    const PixelSize target =
        targetTexture ? PixelSize{targetTexture->GetWidth(), targetTexture->GetHeight()} : Window::GetSize();
    const auto toPixels = [&](Vector2 share) {
        // Rounds the edges and not the size, so that cameras sharing an edge meet without a gap or
        // an overlap.
        return Vector2{Round(Clamp01(share.x) * static_cast<float>(target.width)),
                       Round(Clamp01(share.y) * static_cast<float>(target.height))};
    };
    return Rect::FromMinMax(toPixels(rect.Min()), toPixels(rect.Max()));
}

float Camera::GetAspect() const {
    const Rect pixels = GetPixelRect();
    // An aspect that was set wins; an empty rectangle gives 1 instead of a division by zero.
    return aspect.value_or(pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f);
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const {
    return worldToCamera ? *worldToCamera
                         : MakeViewMatrix(GetTransform()->GetPosition(), GetTransform()->GetRotation());
}

Matrix4x4 Camera::GetProjectionMatrix() const {
    if (projection) {
        return *projection;
    }
    if (!orthographic) {
        return Matrix4x4::Perspective(fieldOfView, GetAspect(), nearClipPlane, farClipPlane);
    }
    // The size is half the height: size 5 at aspect 2 shows 10 to each side and 5 up and down.
    const float halfWidth = orthographicSize * GetAspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::GetCullingMatrix() const {
    return culling ? *culling : GetProjectionMatrix() * GetWorldToCameraMatrix();
}

FrustumPlanes Camera::GetFrustumPlanes() const {
    return CalculateFrustumPlanes(GetProjectionMatrix() * GetWorldToCameraMatrix());
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    Matrix4x4 oblique = GetProjectionMatrix();
    // The far plane is tilted to pass through the corner of the frustum that lies opposite the new near plane.
    const Vector4 corner = oblique.Inverse() * Vector4{Sign(clipPlane.x), Sign(clipPlane.y), 1.0f, 1.0f};
    // A plane through that corner cannot be scaled to fit, so the projection is then returned as
    // it was.
    if (const float reach = Vector4::Dot(clipPlane, corner); reach != 0.0f) {
        // Near is where rows 2 and 3 add up to zero, which is now the clip plane. At the corner,
        // where w is 1, the scaled plane gives 2 and so depth is 2 - 1 = 1, still on the far
        // plane.
        oblique.SetRow(2, clipPlane * (2.0f / reach) - oblique.GetRow(3));
    }
    return oblique;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const {
    const Vector3 inView = GetWorldToCameraMatrix().MultiplyPoint3x4(point);
    const Vector4 clip = GetProjectionMatrix() * ToVector4(inView, 1.0f);
    // A point with w = 0 has no place in the picture and is put at its center.
    const Vector2 centered = clip.w == 0.0f ? Vector2::kZero : clip.XY() / clip.w;
    return ToVector3((centered + Vector2::kOne) / 2.0f, -inView.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    const auto [start, ahead] = GetSightLine(GetProjectionMatrix(), point.XY());
    return GetCameraToWorldMatrix().MultiplyPoint3x4(start + (ahead - start) * point.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& point) const {
    const Rect pixels = GetPixelRect();
    return ToVector3(pixels.Min() + point.XY() * pixels.Size(), point.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& point) const {
    const Rect pixels = GetPixelRect();
    // At least one pixel each way, so an empty rectangle does not divide by zero.
    return ToVector3((point.XY() - pixels.Min()) / Vector2::Max(pixels.Size(), Vector2::kOne), point.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const {
    return ViewportToScreenPoint(WorldToViewportPoint(point));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(point));
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    const auto [start, ahead] = GetSightLine(GetProjectionMatrix(), point);
    const Matrix4x4 toWorld = GetCameraToWorldMatrix();
    // The ray starts on the near plane. Its direction is a difference of points, so the camera's
    // position must not be added to it.
    return {toWorld.MultiplyPoint3x4(start + (ahead - start) * nearClipPlane), toWorld.MultiplyVector(ahead - start)};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    return ViewportPointToRay(ScreenToViewportPoint(ToVector3(point)).XY());
}

void Camera::OnEnable() {
    enabledCameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(enabledCameras, this);
}

// An aspect or matrix that was set explicitly is not stored.
void Camera::Fields(FieldArchive& archive) {
    archive.Value("clearFlags", clearFlags);
    archive.Value("backgroundColor", backgroundColor);
    archive.Value("cullingMask", cullingMask);
    archive.Value("orthographic", orthographic);
    archive.Value("orthographicSize", orthographicSize);
    archive.Value("fieldOfView", fieldOfView);
    archive.Value("nearClipPlane", nearClipPlane);
    archive.Value("farClipPlane", farClipPlane);
    archive.Value("rect", rect);
    archive.Value("depth", depth);
    archive.Value("targetTexture", targetTexture);
}

}  // namespace Vellum
