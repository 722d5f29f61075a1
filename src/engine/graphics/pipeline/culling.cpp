/*
 * Tests the scene's lights and drawables against a camera's planes and layer mask, and keeps what
 * passes in pooled data that copies of a result share. Lights are gathered before drawables,
 * because the caster test looks for directional lights in the finished light list. A drawable is
 * kept for being seen, for casting a shadow into view, or for both. The shadow queries run later
 * on the kept casters, and use the same sphere test to fit a light's view around one slice of the
 * camera's view.
 */
#include "engine/graphics/pipeline/culling.h"

#include "engine/graphics/pipeline/culling_data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

/// Keeps a caster with boundless bounds from using up the shadow map's depth.
constexpr float kMaxCasterReach = 1000.0f;
/// Room for the border that a pipeline keeps around a cascade, and for snapping to texels.
constexpr float kCascadeMarginTexels = 6.0f;
/// Radii come in steps, so that rounding errors do not resize the texels as the camera turns.
constexpr float kRadiusStep = 1.0f / 16.0f;

/// Results go back to the pool by being let go of, and keep their memory.
std::shared_ptr<CullingData> TakeData() {
    static std::vector<std::shared_ptr<CullingData>> pool;
    // A count of one means that only the pool still holds the data, so no living result can be
    // overwritten. The lambda takes a reference because a copy would raise the count itself.
    const auto idle = std::ranges::find_if(pool, [](const auto& data) { return data.use_count() == 1; });
    return idle != pool.end() ? *idle : pool.emplace_back(std::make_shared<CullingData>());
}

// The light's forward axis. CullLights builds the matrix with a scale of one, so this has unit
// length, as the projections in MayShadow and GetCasterReach need.
Vector3 GetDirection(const VisibleLight& light) {
    return light.localToWorldMatrix.columns[2].XYZ();
}

/// The sphere around the part of the camera's view between two distances.
Vector4 GetSliceSphere(const Camera& camera, float from, float to) {
    const Vector3 center = camera.ViewportToWorldPoint({0.5f, 0.5f, (from + to) / 2.0f});
    float radius = 0.0f;
    for (const Vector2 corner : {Vector2::kZero, Vector2::kUp, Vector2::kRight, Vector2::kOne}) {
        for (const float distance : {from, to}) {
            radius =
                std::max(radius, Vector3::Distance(center, camera.ViewportToWorldPoint(ToVector3(corner, distance))));
        }
    }
    // Rounding up, never to the nearest step, keeps all eight corners inside: a radius of 10.01
    // becomes 161 sixteenths, or 10.0625.
    return ToVector4(center, std::ceil(radius / kRadiusStep) * kRadiusStep);
}

void CullLights(const CullingParameters& parameters, const PlaneSet& frustum, CullingData& data) {
    // Two passes put the directional lights first. CasterTest relies on this when it uses their
    // count as the end of their indices.
    for (const bool wantsDirectional : {true, false}) {
        for (const Handle<Light>& light : Light::GetAllLights()) {
            const bool isDirectional = light->type == LightType::Directional;
            const bool isInMask = (parameters.cullingMask >> light->GetGameObject()->GetLayer() & 1) != 0;
            const bool shines = light->intensity > 0.0f && light->lightmapBakeType != LightmapBakeType::Baked;
            if (isDirectional != wantsDirectional || !isInMask || !shines) {
                continue;
            }
            const Transform& transform = *light->GetTransform();
            if (isDirectional || frustum.TestAABB({transform.GetPosition(), Vector3::kOne * light->range})) {
                const Matrix4x4 pose = Matrix4x4::TRS(transform.GetPosition(), transform.GetRotation(), Vector3::kOne);
                // This must come before the light is added, while the count still equals the index
                // that the light is about to get.
                data.lightIndexMap.push_back(CountOf(data.lights));
                data.lights.push_back({light, light->type, light->GetFinalColor(), pose, light->range});
            }
        }
    }
}

/// Decides which drawables may throw a shadow into the part of the view that has shadows.
class CasterTest {
public:
    // Needs the lights to be culled already. If casters are not wanted or the shadow distance is
    // zero, the light count stays zero and Passes refuses every drawable.
    CasterTest(const CullingParameters& parameters, const CullingData& culled) : data(culled) {
        if (HasAny(parameters.cullingOptions, CullingOptions::ShadowCasters) && data.shadowDistance > 0.0f) {
            sphere = GetSliceSphere(*data.camera, data.camera->nearClipPlane, data.shadowDistance);
            lightCount =
                static_cast<int>(std::ranges::count(data.lights, LightType::Directional, &VisibleLight::lightType));
        }
    }

    bool Passes(const Drawable& drawable, const CulledDrawable& culled) const {
        for (int index = 0; index < lightCount && drawable.GetShadowCastingMode() != ShadowCastingMode::Off; ++index) {
            const VisibleLight* light = data.FindShadowLight(index);
            // One light is enough. Drawables that keep their item order are never casters.
            if (light && !drawable.KeepsItemOrder() && MayShadow(culled, *light, sphere)) {
                return true;
            }
        }
        return false;
    }

private:
    const CullingData& data;
    Vector4 sphere;
    int lightCount = 0;
};

void CullDrawables(const CullingParameters& parameters, const PlaneSet& frustum, CullingData& data) {
    Camera& camera = *parameters.camera;
    const CasterTest casterTest(parameters, data);
    const std::span<const DrawableRegistry::Slot> slots = DrawableRegistry::GetSlots();
    for (uint32_t index = 0; index < slots.size(); ++index) {
        const auto& [drawable, owner, generation] = slots[index];
        // The drawable is tested first, so that the owner of an empty slot is not read.
        if (drawable == nullptr || (parameters.cullingMask >> owner->GetLayer() & 1) == 0) {
            continue;
        }
        const CulledDrawable culled{index, generation, owner->GetLayer(), DrawableRegistry::GetBounds(index)};
        // The view does not limit casters: something behind the camera can still throw a shadow
        // into it, and a drawable that only casts shadows never counts as seen.
        const bool isSeen =
            drawable->GetShadowCastingMode() != ShadowCastingMode::ShadowsOnly && frustum.TestAABB(culled.bounds);
        const bool casts = casterTest.Passes(*drawable, culled);
        // The order matters: PrepareForCamera runs only for drawables that are needed and whose
        // detail is shown, and its refusal drops the drawable from both lists.
        if (!(isSeen || casts) || !drawable->IsDetailShown(camera) || !drawable->PrepareForCamera(camera)) {
            continue;
        }
        DrawableRegistry::MarkVisible(*drawable);
        if (isSeen) {
            data.visible.push_back(culled);
        }
        if (casts) {
            data.casters.push_back(culled);
        }
    }
}

/// How far towards the light from the sphere's centre the casters of its shadows reach.
float GetCasterReach(const CullingData& data, const VisibleLight& light, const Vector4& sphere) {
    const Vector3 toLight = -GetDirection(light);
    // Starting from the radius covers the sphere's near side even when no caster lies beyond it.
    float reach = sphere.w;
    for (const CulledDrawable& caster : data.casters) {
        if (MayShadow(caster, light, sphere)) {
            // The projected extents give the box's furthest point towards the light. With the
            // light straight above, a centre 30 higher than the sphere's and extents of (1, 2, 1)
            // reach 32.
            reach = std::max(reach, Vector3::Dot(caster.bounds.center - sphere.XYZ(), toLight) +
                                        Vector3::Dot(caster.bounds.extents, Vector3::Abs(toLight)));
        }
    }
    return std::min(reach, sphere.w + kMaxCasterReach);
}

}  // namespace

bool MayShadow(const CulledDrawable& caster, const VisibleLight& light, const Vector4& sphere) {
    const Vector3 toLight = -GetDirection(light);
    const Vector3 offset = caster.bounds.center - sphere.XYZ();
    // Drops the part of the offset that points towards the light, leaving the distance from the
    // ray. Clamping at zero makes casters beyond the sphere count their full distance. With the
    // light above, a radius of 10 and extents of length 2, an offset of (5, 50, 0) leaves 5 and
    // passes, while (0, -50, 0) leaves 50 and fails.
    const Vector3 fromRay = offset - toLight * std::max(Vector3::Dot(offset, toLight), 0.0f);
    return caster.IsIn(light.light->cullingMask) && fromRay.Magnitude() <= sphere.w + caster.bounds.extents.Magnitude();
}

const VisibleLight* CullingData::FindShadowLight(int lightIndex) const {
    if (!IsIndexOf(lightIndex, lights)) {
        return nullptr;
    }
    const VisibleLight& found = lights[lightIndex];
    // The type is the recorded one, but the shadow setting is read from the light now, so the
    // handle has to be tested first.
    const bool casts =
        found.lightType == LightType::Directional && found.light && found.light->shadows != LightShadows::None;
    return casts ? &found : nullptr;
}

// The shadow distance stays zero here, so no casters are found until the caller sets one.
CullingParameters::CullingParameters(Camera& view)
    : camera(&view), planes(CalculateFrustumPlanes(view.GetCullingMatrix())), cullingMask(view.cullingMask) {}

CullingResults::CullingResults(const CullingParameters& parameters) : data(TakeData()) {
    data->camera = parameters.camera;
    data->shadowDistance = std::min(parameters.shadowDistance, parameters.camera->farClipPlane);
    // Pooled data still holds an earlier culling's lists. Clearing them keeps their memory.
    data->visible.clear();
    data->casters.clear();
    data->lights.clear();
    data->lightIndexMap.clear();
    const PlaneSet frustum(parameters.planes);
    if (HasAny(parameters.cullingOptions, CullingOptions::NeedsLighting)) {
        CullLights(parameters, frustum, *data);
    }
    CullDrawables(parameters, frustum, *data);
}

int CullingResults::GetVisibleRendererCount() const {
    return data ? CountOf(data->visible) : 0;
}

std::span<const VisibleLight> CullingResults::GetVisibleLights() const {
    return data ? std::span(data->lights) : std::span<VisibleLight>();
}

// This is the shared data itself: what the caller writes shows in all copies of the result, and
// FindLights reads it when objects are drawn.
std::span<int> CullingResults::GetLightIndexMap() {
    return data ? std::span(data->lightIndexMap) : std::span<int>();
}

std::optional<Bounds> CullingResults::GetShadowCasterBounds(int lightIndex) const {
    const VisibleLight* light = data ? data->FindShadowLight(lightIndex) : nullptr;
    if (light == nullptr) {
        return std::nullopt;
    }
    std::optional<Bounds> bounds;
    for (const CulledDrawable& caster : data->casters) {
        if (caster.IsIn(light->light->cullingMask)) {
            // The first caster seeds the box, so that it does not stretch from a default one.
            bounds = bounds.value_or(caster.bounds);
            bounds->Encapsulate(caster.bounds);
        }
    }
    return bounds;
}

std::optional<ShadowCascade> CullingResults::ComputeDirectionalShadowCascade(int lightIndex, int cascade,
                                                                             int cascadeCount, Vector3 splits,
                                                                             int resolution, float nearPlane) const {
    constexpr int kMaxCascades = 4;
    const VisibleLight* light = data ? data->FindShadowLight(lightIndex) : nullptr;
    const float usableTexels = static_cast<float>(resolution) - 2.0f * kCascadeMarginTexels;
    // The cascade's range also rules out a count of zero or less. Four is the limit because three
    // splits and the full distance give four ends.
    if (!light || !data->camera || cascade < 0 || cascade >= cascadeCount || cascadeCount > kMaxCascades ||
        usableTexels <= 0.0f || data->shadowDistance <= data->camera->nearClipPlane) {
        return std::nullopt;
    }
    const auto getEnd = [&](int index) {
        // Index -1 stands for the near plane. With a near plane of 1, a shadow distance of 101 and
        // a first split of 0.1, two cascades cover 1 to 11 and 11 to 101.
        const float share = index < 0 ? 0.0f : (index == cascadeCount - 1 ? 1.0f : splits[index]);
        return Lerp(data->camera->nearClipPlane, data->shadowDistance, share);
    };
    const Vector4 sphere = GetSliceSphere(*data->camera, getEnd(cascade - 1), getEnd(cascade));
    // The sphere's diameter fills only the usable texels. At a resolution of 1024 and a radius of
    // 253, a texel is 506 / 1012 = 0.5 and half the side is 256, which leaves 6 texels on each
    // side.
    const float texel = 2.0f * sphere.w / usableTexels;
    const float halfSide = texel * static_cast<float>(resolution) / 2.0f;
    const float reach = GetCasterReach(*data, *light, sphere) + std::max(nearPlane, 0.0f);

    // Moving by whole texels keeps the edges of shadows from crawling.
    const Quaternion rotation = light->localToWorldMatrix.GetRotation();
    const Vector3 center = rotation.Inverse() * sphere.XYZ();
    // Snapping happens in the light's own axes, where x and y run along the map: with texels of
    // 0.5, 10.3 becomes 10.5. Depth is not snapped, and the eye sits back by the reach, so the
    // sphere's far side lies at the reach plus the radius.
    const Vector3 eye{Round(center.x / texel) * texel, Round(center.y / texel) * texel, center.z - reach};
    return ShadowCascade{MakeViewMatrix(rotation * eye, rotation),
                         Matrix4x4::Ortho(-halfSide, halfSide, -halfSide, halfSide, 0.0f, reach + sphere.w), sphere};
}

}  // namespace Vellum
