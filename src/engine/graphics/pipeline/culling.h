#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/graphics/view/camera.h"
#include "engine/graphics/view/light.h"

namespace Vellum {

LIGHTFOOT_FLAGS(CullingOptions, int, None = 0, NeedsLighting = 4, ShadowCasters = 64);

/// What to cull against. Start from a camera's, and replace what differs.
struct CullingParameters {
    explicit CullingParameters(Camera& view);

    Handle<Camera> camera;
    FrustumPlanes planes;
    int cullingMask = -1;
    CullingOptions cullingOptions = CullingOptions::NeedsLighting | CullingOptions::ShadowCasters;
    float shadowDistance = 0.0f;
};

/// A light that may reach something in view, as it was when the culling ran.
struct VisibleLight {
    Handle<Light> light;
    LightType lightType = LightType::Point;
    Color finalColor;
    Matrix4x4 localToWorldMatrix;
    float range = 0.0f;
};

/// How to draw one cascade of a directional light's shadows.
struct ShadowCascade {
    Matrix4x4 viewMatrix;
    Matrix4x4 projectionMatrix;
    /// Centre and radius of the sphere around its slice of the camera's view.
    Vector4 cullingSphere;
};

struct CullingData;

/// What one culling found. Copies share it, and any number of results may live at once. A renderer that is disabled or
/// destroyed afterwards drops out. A new one is empty.
class CullingResults {
public:
    CullingResults() = default;
    explicit CullingResults(const CullingParameters& parameters);

    int GetVisibleRendererCount() const;

    /// Directional lights first.
    std::span<const VisibleLight> GetVisibleLights() const;

    /// For each visible light the index by which shaders find it, at first its own; -1 keeps it from all objects.
    std::span<int> GetLightIndexMap();

    /// Around all that may cast that light's shadows into view. Nothing when it has no shadows, or no casters.
    std::optional<Bounds> GetShadowCasterBounds(int lightIndex) const;

    /// The splits are the ends of the first three cascades, as shares of the shadow distance. The cascade is steady
    /// while the camera moves, and reaches back to every caster. Nothing unless the light is directional and has
    /// shadows.
    std::optional<ShadowCascade> ComputeDirectionalShadowCascade(int lightIndex, int cascade, int cascadeCount,
                                                                 Vector3 splits, int resolution, float nearPlane) const;

private:
    friend class RenderContext;

    std::shared_ptr<CullingData> data;
};

}  // namespace Vellum
